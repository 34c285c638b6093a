# The few kinds of target that the project has. Each takes whole folders, so a new file needs no CMake change:
#   FOLDERS  compiled with everything below them      EXCEPT  folders or files left out of those
#   FILES    single files                             LINK    what it depends on

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${CMAKE_BINARY_DIR}/precompiled.cpp)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory> <mutex>
    <optional> <ranges> <set> <span> <string> <thread> <unordered_map> <variant> <vector> <fmt/format.h> <glm/glm.hpp>)

function(_emberroad_fill target)
    cmake_parse_arguments(arg "" "" "FOLDERS;EXCEPT;FILES;LINK" ${ARGN})
    list(TRANSFORM arg_FOLDERS APPEND /*.cpp)
    set(sources)
    if(arg_FOLDERS)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${arg_FOLDERS})
    endif()
    foreach(path IN LISTS arg_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "^${path}(/|$)")
    endforeach()
    target_sources(${target} PRIVATE ${sources} ${arg_FILES})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${arg_LINK})
    target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# A library is always linked whole: components and handlers register themselves and nothing else names them,
# and a call into a layer that the library does not depend on then fails to link.
function(emberroad_library name)
    add_library(${name}_archive STATIC)
    _emberroad_fill(${name}_archive ${ARGN})
    cmake_parse_arguments(arg "" "" "FOLDERS;EXCEPT;FILES;LINK" ${ARGN})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${name}_archive)
    set_property(TARGET ${name} PROPERTY INTERFACE_LINK_OPTIONS
        "LINKER:--whole-archive,$<TARGET_FILE:${name}_archive>,--no-whole-archive")
endfunction()

# A layer of the screen half: a library, and a program that links it with nothing above it. Building the program is
# what holds the order of the layers.
function(emberroad_layer name)
    emberroad_library(${name} ${ARGN})
    add_executable(${name}_links_alone ${PROJECT_SOURCE_DIR}/cmake/LinksAlone.cpp)
    target_link_libraries(${name}_links_alone PRIVATE ${name})
endfunction()

function(emberroad_program name)
    add_executable(${name})
    _emberroad_fill(${name} ${ARGN})
endfunction()

# With THREADS, CI also runs the tests under the thread sanitizer. NEEDS names targets that the tests run or read.
function(emberroad_tests name)
    cmake_parse_arguments(arg "THREADS" "" "NEEDS;FOLDERS;EXCEPT;FILES;LINK" ${ARGN})
    emberroad_program(${name} FOLDERS ${arg_FOLDERS} EXCEPT ${arg_EXCEPT} FILES ${arg_FILES} LINK test_main ${arg_LINK})
    if(arg_NEEDS)
        add_dependencies(${name} ${arg_NEEDS})
    endif()
    set(label plain)
    if(arg_THREADS)
        set(label threads)
        add_dependencies(threaded_tests ${name})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${label})
endfunction()

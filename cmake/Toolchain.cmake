# GCC 12 frees a lambda or aggregate passed inside co_await twice, and rejects braced arguments there.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Emberroad needs Clang 19 or later. Configure with a preset: cmake --preset release")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# The servers check battle arithmetic: single precision in a fixed order, with wrapping 32-bit integers.
add_compile_options(-ffp-contract=off -fwrapv)
add_compile_options(-Wall -Wextra -Werror -Wno-missing-designated-field-initializers)
# libstdc++ 12 implements std::stable_sort with a function that it deprecates itself.
add_compile_options(-Wno-deprecated-declarations)
add_compile_options(-gline-tables-only -fno-omit-frame-pointer "SHELL:-Xclang -fno-pch-timestamp")
add_compile_definitions(_GLIBCXX_ASSERTIONS FMT_SHARED GLM_FORCE_CTOR_INIT)
add_link_options(-fuse-ld=mold)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_DEPEND=1 ${CCACHE})
endif()

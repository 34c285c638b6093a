find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Makes the target dep::<name> from pkg-config modules. Threading flags are dropped, since every file must be
# compiled with the flags of the one precompiled header.
function(dependency name)
    pkg_check_modules(${name} REQUIRED QUIET ${ARGN})
    add_library(dep::${name} INTERFACE IMPORTED)
    target_include_directories(dep::${name} INTERFACE ${${name}_INCLUDE_DIRS})
    target_link_libraries(dep::${name} INTERFACE ${${name}_LINK_LIBRARIES})
endfunction()

dependency(benchmark benchmark)
dependency(crypto libcrypto)
dependency(curl libcurl)
dependency(deflate libdeflate)
dependency(fmt fmt)
dependency(freetype freetype2)
dependency(gles glesv2)
dependency(gtest gmock)
dependency(httplib cpp-httplib)
dependency(opencc opencc)
dependency(rsvg librsvg-2.0)
dependency(sdl sdl2 SDL2_image SDL2_mixer)
dependency(secret libsecret-1)
dependency(sqlite sqlite3)
dependency(xml pugixml)
dependency(zip libzip)
dependency(zlib zlib)

# Its classes have the layout of the built library only under that library's macros.
target_compile_options(dep::httplib INTERFACE ${httplib_CFLAGS_OTHER})

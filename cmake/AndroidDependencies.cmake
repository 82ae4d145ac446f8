# The Android build's libraries, fetched and built from source with the app (Android has no
# system packages): SDL2 and its image and font libraries, libogg and libvorbis at the versions
# Debian 12 ships, Box2D, nlohmann-json, tweeny, CLI11, xxHash, zstd and pixman. Each is pinned to its release tag.
#
# SDL2 is a shared library: SDL's Java activity loads libSDL2.so before the game's libmain.so.
# The others are linked into libmain.so. A Gradle build hands over the SDL source it unpacked
# for the activity's Java classes (FETCHCONTENT_SOURCE_DIR_SDL2), so Java and C match.

include(FetchContent)

set(BUILD_SHARED_LIBS OFF)
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
FetchContent_Declare(SDL2
  GIT_REPOSITORY https://github.com/libsdl-org/SDL.git
  GIT_TAG release-2.26.5
  GIT_SHALLOW TRUE)

# Pictures: PNG through SDL_image's built-in decoder and writer, SVG through its built-in
# rasteriser; nothing else is read.
set(SDL2IMAGE_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_PNG ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_SVG ON CACHE BOOL "" FORCE)
foreach(format AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV)
  set(SDL2IMAGE_${format} OFF CACHE BOOL "" FORCE)
endforeach()
FetchContent_Declare(SDL2_image
  GIT_REPOSITORY https://github.com/libsdl-org/SDL_image.git
  GIT_TAG release-2.6.3
  GIT_SHALLOW TRUE
  GIT_SUBMODULES "")

# Sound: the game mixes itself; its clips are Ogg Vorbis, decoded with libvorbisfile.
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(INSTALL_DOCS OFF CACHE BOOL "" FORCE)
FetchContent_Declare(ogg
  GIT_REPOSITORY https://github.com/xiph/ogg.git
  GIT_TAG v1.3.5
  GIT_SHALLOW TRUE)
FetchContent_Declare(vorbis
  GIT_REPOSITORY https://github.com/xiph/vorbis.git
  GIT_TAG v1.3.7
  GIT_SHALLOW TRUE)

# Text: FreeType from SDL_ttf's own copy (its submodule); no HarfBuzz, the game shapes no
# scripts that need it.
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
FetchContent_Declare(SDL2_ttf
  GIT_REPOSITORY https://github.com/libsdl-org/SDL_ttf.git
  GIT_TAG release-2.20.2
  GIT_SHALLOW TRUE
  GIT_SUBMODULES external/freetype)

set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_DOCS OFF CACHE BOOL "" FORCE)
FetchContent_Declare(box2d
  GIT_REPOSITORY https://github.com/erincatto/box2d.git
  GIT_TAG v2.4.1
  GIT_SHALLOW TRUE)

set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
FetchContent_Declare(nlohmann_json
  GIT_REPOSITORY https://github.com/nlohmann/json.git
  GIT_TAG v3.11.2
  GIT_SHALLOW TRUE)

FetchContent_Declare(tweeny
  GIT_REPOSITORY https://github.com/mobius3/tweeny.git
  GIT_TAG v3.2.0
  GIT_SHALLOW TRUE)

# The command line's reader, headers only.
FetchContent_Declare(CLI11
  GIT_REPOSITORY https://github.com/CLIUtils/CLI11.git
  GIT_TAG v2.1.2
  GIT_SHALLOW TRUE)

# xxHash is used headers only (XXH_INLINE_ALL), at Debian 12's version.
FetchContent_Declare(xxhash
  GIT_REPOSITORY https://github.com/Cyan4973/xxHash.git
  GIT_TAG v0.8.1
  GIT_SHALLOW TRUE)

# zstd unpacks the rasters shipped in the asset package, at Debian 12's version; its CMake
# build is in build/cmake.
set(ZSTD_BUILD_PROGRAMS OFF CACHE BOOL "" FORCE)
set(ZSTD_BUILD_SHARED OFF CACHE BOOL "" FORCE)
set(ZSTD_BUILD_TESTS OFF CACHE BOOL "" FORCE)
FetchContent_Declare(zstd
  GIT_REPOSITORY https://github.com/facebook/zstd.git
  GIT_TAG v1.5.4
  GIT_SHALLOW TRUE
  SOURCE_SUBDIR build/cmake)

# pixman composites frames drawn with SDL's software renderer (headless screenshots; a phone
# draws with its GPU). Its own build is Meson, so its portable C sources are built here, without
# the SIMD paths, at Debian 12's version.
FetchContent_Declare(pixman
  GIT_REPOSITORY https://gitlab.freedesktop.org/pixman/pixman.git
  GIT_TAG pixman-0.42.2
  GIT_SHALLOW TRUE)

FetchContent_MakeAvailable(SDL2)
# The satellite libraries are static and look for a static SDL2 to link; they get the shared one.
if(NOT TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2-static ALIAS SDL2)
endif()
FetchContent_MakeAvailable(ogg)
# libvorbis looks for libogg as Ogg::ogg, and finds it on the system unless the target exists.
if(NOT TARGET Ogg::ogg)
  add_library(Ogg::ogg ALIAS ogg)
endif()
FetchContent_MakeAvailable(vorbis SDL2_image SDL2_ttf box2d nlohmann_json CLI11 zstd)
# tweeny is headers only; the game includes them as <tweeny/...>, as Debian installs them.
FetchContent_Populate(tweeny)
file(COPY ${tweeny_SOURCE_DIR}/include/ DESTINATION ${CMAKE_BINARY_DIR}/tweeny-include/tweeny)
FetchContent_Populate(xxhash)
FetchContent_Populate(pixman)
set(PIXMAN_VERSION_MAJOR 0)
set(PIXMAN_VERSION_MINOR 42)
set(PIXMAN_VERSION_MICRO 2)
configure_file(${pixman_SOURCE_DIR}/pixman/pixman-version.h.in
  ${CMAKE_BINARY_DIR}/pixman-include/pixman-version.h @ONLY)
set(pixman_sources)
foreach(name pixman pixman-access pixman-access-accessors pixman-arm pixman-bits-image
    pixman-combine32 pixman-combine-float pixman-conical-gradient pixman-edge
    pixman-edge-accessors pixman-fast-path pixman-filter pixman-glyph pixman-general
    pixman-gradient-walker pixman-image pixman-implementation pixman-linear-gradient
    pixman-matrix pixman-mips pixman-noop pixman-ppc pixman-radial-gradient pixman-region16
    pixman-region32 pixman-solid-fill pixman-timer pixman-trap pixman-utils pixman-x86)
  list(APPEND pixman_sources ${pixman_SOURCE_DIR}/pixman/${name}.c)
endforeach()
add_library(pixman-1 STATIC ${pixman_sources})
target_include_directories(pixman-1 PUBLIC ${pixman_SOURCE_DIR}/pixman
  ${CMAKE_BINARY_DIR}/pixman-include)
target_compile_definitions(pixman-1 PRIVATE PACKAGE="pixman" HAVE_PTHREADS=1 TLS=__thread
  SIZEOF_LONG=${CMAKE_SIZEOF_VOID_P})

if(NOT TARGET box2d::box2d)
  add_library(box2d::box2d ALIAS box2d)
endif()

# What the engine layer links for SDL and for decoding clips: SDL2, the two libraries beside it
# and libvorbisfile; and zstd for the packaged rasters.
add_library(surprise_sdl INTERFACE)
target_link_libraries(surprise_sdl INTERFACE SDL2::SDL2 vorbisfile libzstd_static pixman-1)
target_include_directories(surprise_sdl INTERFACE ${zstd_SOURCE_DIR}/lib)
foreach(library SDL2_image SDL2_ttf)
  if(TARGET ${library}::${library}-static)
    target_link_libraries(surprise_sdl INTERFACE ${library}::${library}-static)
  else()
    target_link_libraries(surprise_sdl INTERFACE ${library}::${library})
  endif()
endforeach()
target_include_directories(surprise_sdl INTERFACE ${CMAKE_BINARY_DIR}/tweeny-include
  ${xxhash_SOURCE_DIR})
target_link_libraries(surprise_sdl INTERFACE android log)

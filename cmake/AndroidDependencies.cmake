# The Android build's libraries, fetched and built from source with the app (Android has no
# system packages): SDL2 and its image and font libraries, libogg and libvorbis at the versions
# Debian 12 ships, Box2D, nlohmann-json, tweeny, CLI11, xxHash, zstd and pixman. Each is pinned to its release tag.
#
# SDL2 is a shared library: SDL's Java activity loads libSDL2.so before the game's libmain.so.
# The others are linked into libmain.so. A Gradle build hands over the SDL source it unpacked
# for the activity's Java classes (FETCHCONTENT_SOURCE_DIR_SDL2), so Java and C match.

include(FetchContent)

# Declares one library fetched shallow at its release tag.
#   surprise_fetch(NAME REPOSITORY TAG [FetchContent options...] [SETTINGS NAME=VALUE...])
# The options go to FetchContent_Declare as they are, an empty one included (GIT_SUBMODULES ""
# fetches no submodule, where leaving it out fetches them all). SETTINGS, last, are the
# library's own build switches, set in the cache before any library is configured.
function(surprise_fetch name repository tag)
  cmake_parse_arguments(PARSE_ARGV 3 fetch "" "" "SETTINGS")
  foreach(setting IN LISTS fetch_SETTINGS)
    if(NOT setting MATCHES "^([A-Za-z0-9_]+)=(.*)$")
      message(FATAL_ERROR "surprise_fetch(${name}): '${setting}' is not NAME=VALUE")
    endif()
    set(${CMAKE_MATCH_1} ${CMAKE_MATCH_2} CACHE BOOL "" FORCE)
  endforeach()
  set(options)
  foreach(option IN LISTS fetch_UNPARSED_ARGUMENTS)
    string(APPEND options " [==[${option}]==]")
  endforeach()
  cmake_language(EVAL CODE "FetchContent_Declare(${name} GIT_REPOSITORY [==[${repository}]==]
    GIT_TAG [==[${tag}]==] GIT_SHALLOW TRUE ${options})")
endfunction()

set(BUILD_SHARED_LIBS OFF)
surprise_fetch(SDL2 https://github.com/libsdl-org/SDL.git release-2.26.5
  SETTINGS SDL_SHARED=ON SDL_STATIC=OFF SDL_TEST=OFF)

# Pictures: PNG through SDL_image's built-in decoder and writer, SVG through its built-in
# rasteriser; nothing else is read.
set(image_settings SDL2IMAGE_VENDORED=OFF SDL2IMAGE_SAMPLES=OFF SDL2IMAGE_BACKEND_STB=ON
  SDL2IMAGE_PNG=ON SDL2IMAGE_SVG=ON)
foreach(format AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV)
  list(APPEND image_settings SDL2IMAGE_${format}=OFF)
endforeach()
surprise_fetch(SDL2_image https://github.com/libsdl-org/SDL_image.git release-2.6.3
  GIT_SUBMODULES ""
  SETTINGS ${image_settings})

# Sound: the game mixes itself; its clips are Ogg Vorbis, decoded with libvorbisfile.
surprise_fetch(ogg https://github.com/xiph/ogg.git v1.3.5
  SETTINGS BUILD_TESTING=OFF INSTALL_DOCS=OFF)
surprise_fetch(vorbis https://github.com/xiph/vorbis.git v1.3.7)

# Text: FreeType from SDL_ttf's own copy (its submodule); no HarfBuzz, the game shapes no
# scripts that need it.
surprise_fetch(SDL2_ttf https://github.com/libsdl-org/SDL_ttf.git release-2.20.2
  GIT_SUBMODULES external/freetype
  SETTINGS SDL2TTF_VENDORED=ON SDL2TTF_SAMPLES=OFF SDL2TTF_HARFBUZZ=OFF)

surprise_fetch(box2d https://github.com/erincatto/box2d.git v2.4.1
  SETTINGS BOX2D_BUILD_UNIT_TESTS=OFF BOX2D_BUILD_TESTBED=OFF BOX2D_BUILD_DOCS=OFF)
surprise_fetch(nlohmann_json https://github.com/nlohmann/json.git v3.11.2
  SETTINGS JSON_BuildTests=OFF)
surprise_fetch(tweeny https://github.com/mobius3/tweeny.git v3.2.0)
# The command line's reader, headers only.
surprise_fetch(CLI11 https://github.com/CLIUtils/CLI11.git v2.1.2)
# xxHash is used headers only (XXH_INLINE_ALL), at Debian 12's version.
surprise_fetch(xxhash https://github.com/Cyan4973/xxHash.git v0.8.1)
# zstd unpacks the rasters shipped in the asset package, at Debian 12's version; its CMake
# build is in build/cmake.
surprise_fetch(zstd https://github.com/facebook/zstd.git v1.5.4
  SOURCE_SUBDIR build/cmake
  SETTINGS ZSTD_BUILD_PROGRAMS=OFF ZSTD_BUILD_SHARED=OFF ZSTD_BUILD_TESTS=OFF)
# pixman composites frames drawn with SDL's software renderer (headless screenshots; a phone
# draws with its GPU). Its own build is Meson, so its portable C sources are built here, without
# the SIMD paths, at Debian 12's version.
surprise_fetch(pixman https://gitlab.freedesktop.org/pixman/pixman.git pixman-0.42.2)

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

# The bundled font holds every character the game's texts use. Debian's interpreter, which
# has fontTools.
find_program(SURPRISE_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_test(NAME assets.BundledFontHoldsEveryCharacterOfTheTexts
         COMMAND ${SURPRISE_DEBIAN_PYTHON} ${CMAKE_SOURCE_DIR}/tools/fontsubset/make_font_subset.py --check)

# Tests of the game as it ships: a plain clone builds and passes its own tests, an installed
# prefix still plays after it is moved, and the Debian package holds and starts the game.
# The clone's own run leaves them out: it would clone itself again, and install and package
# what the outer run checks already.
if(DEFINED ENV{SURPRISE_INSIDE_CLONE_TEST})
  return()
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(SHIP_TESTS ${CMAKE_SOURCE_DIR}/tests/ship)

add_test(NAME ship.CloneBuildsAndPassesItsOwnTests
         COMMAND ${Python3_EXECUTABLE} ${SHIP_TESTS}/clone_test.py ${CMAKE_SOURCE_DIR})
# A whole sanitised build and test run of its own: on two cores it takes about as long as the
# outer run, which it overlaps.
set_tests_properties(ship.CloneBuildsAndPassesItsOwnTests PROPERTIES TIMEOUT 3600 PROCESSORS 2)

add_test(NAME ship.InstalledPrefixPlaysAfterItIsMoved
         COMMAND ${Python3_EXECUTABLE} ${SHIP_TESTS}/install_test.py ${CMAKE_BINARY_DIR}
                 ${CMAKE_SOURCE_DIR})
set_tests_properties(ship.InstalledPrefixPlaysAfterItIsMoved PROPERTIES TIMEOUT 600)

add_test(NAME ship.DebianPackageHoldsAndStartsTheGame
         COMMAND ${Python3_EXECUTABLE} ${SHIP_TESTS}/package_test.py ${CMAKE_BINARY_DIR}
                 ${CMAKE_SOURCE_DIR} ${CMAKE_CPACK_COMMAND})
set_tests_properties(ship.DebianPackageHoldsAndStartsTheGame PROPERTIES TIMEOUT 900)


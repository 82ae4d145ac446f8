# `cpack -G DEB` in a build folder makes the Debian package of what `cmake --install` lays out,
# with the shared libraries it needs found by dpkg-shlibdeps and declared as dependencies.

set(SURPRISE_PACKAGE_MAINTAINER "Surprise Eggs developers <surprise-eggs@users.noreply.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME surprise-eggs)
set(CPACK_PACKAGE_VENDOR "Surprise Eggs developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Four eggs stand on a turning carousel; a child taps the front one open stage by stage "
    "until a toy pops out, dances and flies to the shelf. A bonus game of falling eggs, a "
    "shelf of every toy found and a collection saved between visits.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SURPRISE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

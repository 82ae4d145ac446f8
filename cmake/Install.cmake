# `cmake --install` lays the game out as a prefix that can be moved as a whole:
#   bin/surprise-eggs                 the game, which looks for its assets in ../share/surprise-eggs
#   share/surprise-eggs/              the asset package
#   share/applications/               the desktop menu entry
#   share/icons/hicolor/scalable/apps the menu icon
# The binary and asset folders are fixed: the game finds its assets by that relation.

install(TARGETS surprise-eggs RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/surprise-eggs)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/surprise-eggs.desktop
        DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/surprise-eggs.svg
        DESTINATION share/icons/hicolor/scalable/apps)

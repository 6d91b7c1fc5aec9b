# `make package`: a Debian package of what the install rules put in place. Its
# dependencies on libraries are read from the program itself; the rest it needs
# at run time, but does not link, is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quintra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Helvox)
set(CPACK_PACKAGE_CONTACT "Quintra <quintra@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://quintra.example.org/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "five-dice game for one player")
# One string (a list would be joined with semicolons), below the summary.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quintra is a dice game with a German user interface. Each of the fourteen
turns gives up to three rolls of five dice; hold the dice you like between
rolls, then enter the roll in one free category of the score card. The ten
best games go into a high-score list that the game keeps between runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Fonts that stand in for the ones the windows are laid out for, and the
# toolkit's German texts for its standard buttons and the --help headings, and the
# SQLite driver of Qt SQL, a plugin the history loads by name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n, libqt6sql6-sqlite")
# The sound library, when the game loads it only as the first sound plays: then
# no reading of the program's links can see it.
get_target_property(QUINTRA_APP_LINKS quintra_platform LINK_LIBRARIES)
if(NOT "SDL2::SDL2" IN_LIST QUINTRA_APP_LINKS)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libsdl2-2.0-0 (>= 2.0.12)")
endif()
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/packages)
include(CPack)

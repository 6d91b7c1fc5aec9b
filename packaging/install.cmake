# Where the game goes on a desktop: the program, its menu entry, its icon in
# every size the menus ask for, the description for software centres, the
# manual page and the licence.
include(GNUInstallDirs)

set(QUINTRA_APP_ID org.example.quintra)

install(TARGETS quintra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/${QUINTRA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The newest release is the project's version.
configure_file(packaging/${QUINTRA_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${QUINTRA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${QUINTRA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY assets/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

configure_file(packaging/quintra.6.in ${CMAKE_BINARY_DIR}/man/quintra.6 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/quintra.6.gz
    COMMAND gzip -9nkf quintra.6
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/man
    DEPENDS ${CMAKE_BINARY_DIR}/man/quintra.6
    VERBATIM)
add_custom_target(quintra_manpage ALL DEPENDS ${CMAKE_BINARY_DIR}/man/quintra.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/man/quintra.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quintra RENAME copyright)

# Where the game goes on a desktop: the program, its menu entry, its icon in
# every size the menus ask for, the description for software centres, the
# manual page and the licence.
include(GNUInstallDirs)

set(QUINTRA_APP_ID org.example.quintra)

install(TARGETS quintra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The history's database part, loaded on first use (history/historydatabase.cpp).
install(TARGETS quintra_historysql LIBRARY DESTINATION ${QUINTRA_MODULE_DESTINATION})
install(FILES packaging/${QUINTRA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The newest release is the project's version.
configure_file(packaging/${QUINTRA_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${QUINTRA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${QUINTRA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY assets/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual page in English, and in German where the reader's language is German.
set(QUINTRA_MANPAGES)
foreach(language en de)
    if(language STREQUAL "en")
        set(page_source packaging/quintra.6.in)
        set(page_folder man)
        set(page_destination ${CMAKE_INSTALL_MANDIR}/man6)
    else()
        set(page_source packaging/quintra.${language}.6.in)
        set(page_folder man/${language})
        set(page_destination ${CMAKE_INSTALL_MANDIR}/${language}/man6)
    endif()
    configure_file(${page_source} ${PROJECT_BINARY_DIR}/${page_folder}/quintra.6 @ONLY)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${page_folder}/quintra.6.gz
        COMMAND gzip -9nkf quintra.6
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/${page_folder}
        DEPENDS ${PROJECT_BINARY_DIR}/${page_folder}/quintra.6
        VERBATIM)
    list(APPEND QUINTRA_MANPAGES ${PROJECT_BINARY_DIR}/${page_folder}/quintra.6.gz)
    install(FILES ${PROJECT_BINARY_DIR}/${page_folder}/quintra.6.gz DESTINATION ${page_destination})
endforeach()
add_custom_target(quintra_manpage ALL DEPENDS ${QUINTRA_MANPAGES})

install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quintra RENAME copyright)

# Where the game goes on a desktop: the program and its solver on the command
# line, its menu entry, its icon in every size the menus ask for, the
# description for software centres, the manual pages and the licence.
# (A distribution that keeps games apart sets CMAKE_INSTALL_BINDIR=games.)
include(GNUInstallDirs)
include(cmake/news.cmake)

install(TARGETS quintra quintra-solve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The history's database part, loaded on first use (history/historydatabase.cpp).
install(TARGETS quintra_historysql LIBRARY DESTINATION ${QUINTRA_MODULE_DESTINATION})
install(FILES packaging/${QUINTRA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The releases come from NEWS, whose newest is the project's version; the
# manual pages carry its date, so that a build at any time writes the same.
quintra_read_news(${PROJECT_SOURCE_DIR}/NEWS QUINTRA_NEWS)
list(GET QUINTRA_NEWS_VERSIONS 0 newest)
if(NOT newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "NEWS: the newest release is ${newest}, the project is ${PROJECT_VERSION}")
endif()
set(QUINTRA_RELEASES_XML "${QUINTRA_NEWS_RELEASES_XML}")
set(QUINTRA_RELEASE_DATE ${QUINTRA_NEWS_NEWEST_DATE})
configure_file(packaging/${QUINTRA_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${QUINTRA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${QUINTRA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY assets/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual pages in English, and in German where the reader's language is German.
set(QUINTRA_MANPAGES)
foreach(page quintra quintra.de quintra-solve quintra-solve.de)
    string(REGEX MATCH "[^.]+" name ${page})
    if(page MATCHES "\\.de$")
        set(page_folder man/de)
        set(page_destination ${CMAKE_INSTALL_MANDIR}/de/man6)
    else()
        set(page_folder man)
        set(page_destination ${CMAKE_INSTALL_MANDIR}/man6)
    endif()
    configure_file(packaging/${page}.6.in ${PROJECT_BINARY_DIR}/${page_folder}/${name}.6 @ONLY)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${page_folder}/${name}.6.gz
        COMMAND gzip -9nkf ${name}.6
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/${page_folder}
        DEPENDS ${PROJECT_BINARY_DIR}/${page_folder}/${name}.6
        VERBATIM)
    list(APPEND QUINTRA_MANPAGES ${PROJECT_BINARY_DIR}/${page_folder}/${name}.6.gz)
    install(FILES ${PROJECT_BINARY_DIR}/${page_folder}/${name}.6.gz DESTINATION ${page_destination})
endforeach()
add_custom_target(quintra_manpage ALL DEPENDS ${QUINTRA_MANPAGES})

install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quintra RENAME copyright)

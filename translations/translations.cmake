# The game's texts are German in the source; the translations in this folder
# are compiled at build time and carried in the resources (:/i18n/quintra_en.qm).
find_program(QUINTRA_LRELEASE NAMES lrelease lrelease-qt6
    HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin REQUIRED)
find_program(QUINTRA_LUPDATE NAMES lupdate lupdate-qt6
    HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin REQUIRED)

set(QUINTRA_TRANSLATIONS ${CMAKE_CURRENT_LIST_DIR}/quintra_en.ts)
set(QUINTRA_QM_FILES)
foreach(ts ${QUINTRA_TRANSLATIONS})
    get_filename_component(name ${ts} NAME_WE)
    set(qm ${CMAKE_BINARY_DIR}/i18n/${name}.qm)
    add_custom_command(OUTPUT ${qm}
        COMMAND ${QUINTRA_LRELEASE} -silent ${ts} -qm ${qm}
        DEPENDS ${ts} VERBATIM)
    set_source_files_properties(${qm} PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS ${name}.qm)
    list(APPEND QUINTRA_QM_FILES ${qm})
endforeach()
add_custom_target(quintra_qm DEPENDS ${QUINTRA_QM_FILES})

# Puts the compiled translations into the target's resources.
function(quintra_add_translations target)
    add_dependencies(${target} quintra_qm)
    qt_add_resources(${target} ${target}_translations PREFIX /i18n FILES ${QUINTRA_QM_FILES})
endfunction()

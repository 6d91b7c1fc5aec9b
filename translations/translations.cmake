# The game's texts are German in the source; the translations in this folder
# are compiled at build time and carried in the resources (:/i18n/quintra_en.qm).
find_program(QUINTRA_LRELEASE NAMES lrelease lrelease-qt6
    HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin REQUIRED)
find_program(QUINTRA_LUPDATE NAMES lupdate lupdate-qt6
    HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin REQUIRED)

set(QUINTRA_TRANSLATIONS ${CMAKE_CURRENT_LIST_DIR}/quintra_en.ts)
set(QUINTRA_QM_FILES)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/i18n)
foreach(ts ${QUINTRA_TRANSLATIONS})
    get_filename_component(name ${ts} NAME_WE)
    set(qm ${PROJECT_BINARY_DIR}/i18n/${name}.qm)
    add_custom_command(OUTPUT ${qm}
        COMMAND ${QUINTRA_LRELEASE} -silent ${ts} -qm ${qm}
        DEPENDS ${ts} VERBATIM)
    set_source_files_properties(${qm} PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS ${name}.qm)
    list(APPEND QUINTRA_QM_FILES ${qm})
endforeach()
add_custom_target(quintra_qm DEPENDS ${QUINTRA_QM_FILES})

# A phrase of the rules in the language installed: the one header that needs
# both the rules and the toolkit, for the layers that show the rules' texts.
add_library(quintra_translations INTERFACE)
set(QUINTRA_TRANSLATIONS_ROOT ${PROJECT_BINARY_DIR}/layers/translations)
file(MAKE_DIRECTORY ${QUINTRA_TRANSLATIONS_ROOT})
file(CREATE_LINK ${CMAKE_CURRENT_LIST_DIR} ${QUINTRA_TRANSLATIONS_ROOT}/translations SYMBOLIC)
target_include_directories(quintra_translations INTERFACE ${QUINTRA_TRANSLATIONS_ROOT})
target_link_libraries(quintra_translations INTERFACE quintra_rules Qt6::Core)

# Puts the compiled translations into the target's resources.
function(quintra_add_translations target)
    add_dependencies(${target} quintra_qm)
    qt_add_resources(${target} ${target}_translations PREFIX /i18n FILES ${QUINTRA_QM_FILES})
endfunction()

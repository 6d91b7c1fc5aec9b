# Warnings and sanitizers for the project's own targets only, not for what
# they are linked with.
add_library(quintra_build_options INTERFACE)
target_compile_options(quintra_build_options INTERFACE -Wall -Wextra -Wpedantic
    $<$<BOOL:${QUINTRA_WERROR}>:-Werror>)
if(QUINTRA_SANITIZE)
    target_compile_options(quintra_build_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(quintra_build_options INTERFACE -fsanitize=address,undefined)
endif()

# A layer is one folder and one static library. Its headers are reached as
# "folder/name.h" through a folder of its own in the build tree that holds
# nothing but a link to the source folder, so a layer sees exactly the layers
# it links: an include against the arrows does not build.
# NOQT: the layer builds without the toolkit.
function(quintra_layer target folder)
    cmake_parse_arguments(PARSE_ARGV 2 LAYER "NOQT" "" "")
    add_library(${target} STATIC ${LAYER_UNPARSED_ARGUMENTS})
    set(root ${PROJECT_BINARY_DIR}/layers/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PRIVATE quintra_build_options)
    # The headers are C++20: whoever includes them compiles as such, also in
    # a project that adds this one as a subdirectory.
    target_compile_features(${target} PUBLIC cxx_std_20)
    if(LAYER_NOQT)
        set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    else()
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
    endif()
endfunction()

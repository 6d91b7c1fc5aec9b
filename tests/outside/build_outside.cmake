# cmake -DSOURCE=<this project> -DOUTSIDE=<the outside project> -DBUILD=<folder> -P build_outside.cmake
# Configures and builds the outside project, then runs its program.
file(REMOVE_RECURSE ${BUILD})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${OUTSIDE} -B ${BUILD} -G Ninja
                        -DCMAKE_BUILD_TYPE=Debug -DQUINTRA_SOURCE=${SOURCE}
                RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "configure failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target outside RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "build failed: ${result}")
endif()
execute_process(COMMAND ${BUILD}/outside RESULT_VARIABLE result OUTPUT_VARIABLE output)
message("${output}")
if(result OR NOT output MATCHES "points 75,25,35,45,30" OR NOT output MATCHES "history kept")
    message(FATAL_ERROR "the program failed: ${result}")
endif()

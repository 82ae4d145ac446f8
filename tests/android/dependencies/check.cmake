# Configures the recording driver in this folder on cmake/AndroidDependencies.cmake and fails
# when its record differs from expected.txt: the Android libraries must keep their sources,
# tags, fetch options and build switches unless expected.txt is changed with them.
#   cmake -DSURPRISE_ROOT=<tree> -DBINARY_DIR=<scratch folder> -P check.cmake
file(REMOVE_RECURSE ${BINARY_DIR})
set(record ${BINARY_DIR}/record.txt)
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${BINARY_DIR}
          -DSURPRISE_ROOT=${SURPRISE_ROOT} -DDEPENDENCY_RECORD=${record}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring the Android dependencies failed:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${record}
                        ${CMAKE_CURRENT_LIST_DIR}/expected.txt RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  execute_process(COMMAND diff -u ${CMAKE_CURRENT_LIST_DIR}/expected.txt ${record}
                  OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "the Android dependencies changed (expected.txt against ${record}):\n"
                      "${difference}")
endif()

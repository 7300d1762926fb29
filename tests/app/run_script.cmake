# Runs DRIVER on SCRIPT in a fresh WORKDIR and compares its trace with EXPECTED and its exit
# status with STATUS.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(COMMAND ${DRIVER} INPUT_FILE ${SCRIPT} OUTPUT_FILE ${WORKDIR}/actual.trace
                RESULT_VARIABLE status WORKING_DIRECTORY ${WORKDIR})
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${WORKDIR}/actual.trace
                RESULT_VARIABLE different)
if(different)
  execute_process(COMMAND diff -u ${EXPECTED} ${WORKDIR}/actual.trace OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "trace differs from ${EXPECTED}:\n${diff}")
endif()
# BEFORE: the trace as it was before lines of new kinds joined it; dropping those lines from the
# actual trace, in order, must give it back byte for byte, so that the old behaviour provably
# stays.
if(BEFORE)
  file(READ ${WORKDIR}/actual.trace actual)
  string(REGEX REPLACE "\n(menu 112 |menu 128 |text |progress )[^\n]*" "" kept "\n${actual}")
  string(SUBSTRING "${kept}" 1 -1 kept)
  file(WRITE ${WORKDIR}/kept.trace "${kept}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${BEFORE} ${WORKDIR}/kept.trace
                  RESULT_VARIABLE changed)
  if(changed)
    execute_process(COMMAND diff -u ${BEFORE} ${WORKDIR}/kept.trace OUTPUT_VARIABLE diff)
    message(FATAL_ERROR "old lines differ from ${BEFORE}:\n${diff}")
  endif()
endif()

# Runs DRIVER on SCRIPT in a fresh WORKDIR and compares its trace with EXPECTED and its exit
# status with STATUS.

# Fails with the differences when the file actual does not hold what expected holds.
function(expect_same expected actual what)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${expected} ${actual}
                  RESULT_VARIABLE different)
  if(different)
    execute_process(COMMAND diff -u ${expected} ${actual} OUTPUT_VARIABLE diff)
    message(FATAL_ERROR "${what} ${expected}:\n${diff}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(COMMAND ${DRIVER} INPUT_FILE ${SCRIPT} OUTPUT_FILE ${WORKDIR}/actual.trace
                RESULT_VARIABLE status WORKING_DIRECTORY ${WORKDIR})
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
expect_same(${EXPECTED} ${WORKDIR}/actual.trace "trace differs from")
# BEFORE: the trace as it was before lines of new kinds joined it; dropping those lines from the
# actual trace, in order, must give it back byte for byte, so that the old behaviour provably
# stays.
if(BEFORE)
  file(READ ${WORKDIR}/actual.trace actual)
  string(REGEX REPLACE "\n(menu 112 |menu 128 |text |progress )[^\n]*" "" kept "\n${actual}")
  string(SUBSTRING "${kept}" 1 -1 kept)
  file(WRITE ${WORKDIR}/kept.trace "${kept}")
  expect_same(${BEFORE} ${WORKDIR}/kept.trace "old lines differ from")
endif()

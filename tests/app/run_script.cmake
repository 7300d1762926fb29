# Runs DRIVER on SCRIPT in a fresh WORKDIR and compares its trace with EXPECTED and its exit
# status with STATUS. With UPDATE on, a trace of the right status replaces EXPECTED instead.
# LOCALE, when given, is the run's LANG, with LANGUAGE, LC_ALL and LC_MESSAGES unset; else the
# run is pinned to LANGUAGE_CODE (--lang).
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
if(DEFINED LOCALE)
  set(command ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_ALL --unset=LC_MESSAGES
              LANG=${LOCALE} ${DRIVER})
else()
  set(command ${DRIVER} --lang ${LANGUAGE_CODE})
endif()
execute_process(COMMAND ${command} INPUT_FILE ${SCRIPT} OUTPUT_FILE ${WORKDIR}/actual.trace
                RESULT_VARIABLE status WORKING_DIRECTORY ${WORKDIR})
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
if(UPDATE)
  file(COPY_FILE ${WORKDIR}/actual.trace ${EXPECTED} ONLY_IF_DIFFERENT)
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${WORKDIR}/actual.trace
                RESULT_VARIABLE different)
if(different)
  execute_process(COMMAND diff -u ${EXPECTED} ${WORKDIR}/actual.trace OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "trace differs from ${EXPECTED}:\n${diff}")
endif()

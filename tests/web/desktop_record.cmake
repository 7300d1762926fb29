# The desktop's side of the browser test, through kubrix-script (DRIVER) in a fresh WORKDIR:
#   MODE=write  a new player bob (password "pw") logs in: WORKDIR/bob.box, as the desktop writes it
#   MODE=read   RECORD (alice, password "secret", saved from the page after one set) is read by
#               the desktop's login: the status box must show its second login and its one game
if(NOT EXISTS ${DRIVER})
  message(FATAL_ERROR "no kubrix-script at ${DRIVER}: build the desktop first (scripts/test), "
                      "or set KUBRIX_HOST_SCRIPT")
endif()
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
if(MODE STREQUAL "write")
  set(script "seed 11\nreply login bob pw\nstart\n")
else()
  file(COPY ${RECORD} DESTINATION ${WORKDIR})
  set(script "seed 11\nreply login alice secret\nstart\n")
endif()
file(WRITE ${WORKDIR}/run.script "${script}")
# The status box is read in Japanese, whatever the machine's language.
execute_process(COMMAND ${DRIVER} --lang ja INPUT_FILE ${WORKDIR}/run.script OUTPUT_VARIABLE trace
                RESULT_VARIABLE status WORKING_DIRECTORY ${WORKDIR})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kubrix-script ended with ${status}:\n${trace}")
endif()
if(MODE STREQUAL "write")
  if(NOT EXISTS ${WORKDIR}/bob.box)
    message(FATAL_ERROR "no bob.box written:\n${trace}")
  endif()
else()
  string(REGEX MATCH "msgbox info \"status\" [^\n]*" status_box "${trace}")
  if(NOT status_box MATCHES "ログイン回数： 2" OR NOT status_box MATCHES "ゲーム数： 1")
    message(FATAL_ERROR "the record saved from the page did not log in:\n${trace}")
  endif()
endif()

# Runs DRIVER with the arguments ARGS (split as a shell would) and no input; its exit status must be STATUS and
# its standard error must match ERROR.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${DRIVER} ${args} INPUT_FILE /dev/null RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
if(NOT err MATCHES "${ERROR}")
  message(FATAL_ERROR "standard error \"${err}\" does not match \"${ERROR}\"")
endif()

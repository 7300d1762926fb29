# cmake -DPROGRAM=KUBRIX -DWORKDIR=DIR -P program_options.cmake: the real program's command line,
# with no display at all, so that an option that reached the window system would fail.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(WRITE ${WORKDIR}/plain "a file, no folder")

# run(STATUS STREAM TEXT ARG...): the program ends with STATUS and its STREAM (out or err) holds
# TEXT.
function(run status stream text)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
            XDG_DATA_HOME=${WORKDIR}/plain ${PROGRAM} ${ARGN}
    WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err
    TIMEOUT 20)
  if(NOT got STREQUAL status)
    message(FATAL_ERROR "kubrix ${ARGN}: status ${got}, not ${status}\n${out}${err}")
  endif()
  string(FIND "${${stream}}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "kubrix ${ARGN}: standard ${stream} lacks \"${text}\":\n${${stream}}")
  endif()
endfunction()

run(0 out "kubrix ${VERSION}\n" --version)
run(0 out "--records DIR" --help)
run(2 err "kubrix: unknown option --bogus" --bogus)
run(2 err "kubrix: --records needs a folder" --records)
run(1 err "kubrix: cannot keep the records in plain: it is not a folder" --records plain)
run(1 err "kubrix: cannot keep the records in ${WORKDIR}/plain/kubrix: Not a directory"
    --xdg-records)

# A worksheet is written without a display; a refused code or a file that cannot be written
# leaves no file.
run(0 out "--worksheet CODE --pdf FILE" --help)
run(0 out "" --worksheet 25UF-68AX --pdf sheet.pdf)
file(READ ${WORKDIR}/sheet.pdf head LIMIT 8)
if(NOT head MATCHES "^%PDF-1")
  message(FATAL_ERROR "kubrix --worksheet wrote no PDF: ${head}")
endif()
run(2 err "kubrix: the class code 25UF-68AY is mistyped" --worksheet 25UF-68AY --pdf mistyped.pdf)
run(2 err "kubrix: --worksheet needs --pdf FILE" --worksheet 25UF-68AX)
run(1 err "kubrix: cannot write the worksheet missing/sheet.pdf" --worksheet 25UF-68AX --pdf
    missing/sheet.pdf)
file(GLOB left RELATIVE ${WORKDIR} ${WORKDIR}/*)
list(SORT left)
if(NOT left STREQUAL "plain;sheet.pdf")
  message(FATAL_ERROR "kubrix --worksheet left other files: ${left}")
endif()

# cmake -DGENERATOR=... -DFIXTURE=... -DOUT=... -P generate_fixture.cmake
# Compiles the fixture's good template and translation and compares the page's table, which holds
# every text of every language, with the one expected.
execute_process(COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${FIXTURE}/good.pot -DPO_FILES=${FIXTURE}/en.po
                        -DOUT=${OUT} -P ${GENERATOR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator refused the good fixture")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/kubrix_texts.js
                        ${FIXTURE}/expected_texts.js RESULT_VARIABLE different)
if(different)
  file(READ ${OUT}/kubrix_texts.js written)
  message(FATAL_ERROR "the page's table differs from the expected one:\n${written}")
endif()

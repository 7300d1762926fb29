# Helpers for the test folders: GoogleTest suites, Google Benchmark programs and the replay of
# saved fuzz inputs.
if(BUILD_TESTING AND NOT KUBRIX_WEB)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  find_package(benchmark QUIET)
endif()

# kubrix_add_test(name SOURCES ... LIBS ... [LONG pattern...]): a GoogleTest suite run by ctest.
# Tests run in their own empty working folder, so that record files they write never collide.
# They carry the label quick (ctest -L quick) except those the GoogleTest patterns of LONG name.
function(kubrix_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LONG" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set(workdir ${CMAKE_CURRENT_BINARY_DIR}/${name}.work)
  file(MAKE_DIRECTORY ${workdir})
  kubrix_discover_tests(${name} ${workdir} "${ARG_LONG}" unit)
endfunction()

# kubrix_discover_tests(target workdir long label [property value...]): the target's tests, run
# in workdir with the label and the properties given, and labelled quick too unless the
# GoogleTest patterns of the list long name them.
function(kubrix_discover_tests target workdir long label)
  if(long)
    list(JOIN long ":" filter)
    gtest_discover_tests(${target} WORKING_DIRECTORY ${workdir} DISCOVERY_MODE PRE_TEST
                         TEST_FILTER "${filter}" PROPERTIES LABELS ${label} ${ARGN})
    set(quick_filter TEST_FILTER "-${filter}")
  endif()
  gtest_discover_tests(${target} WORKING_DIRECTORY ${workdir} DISCOVERY_MODE PRE_TEST
                       ${quick_filter} TEST_LIST ${target}_QUICK
                       PROPERTIES LABELS ${label} ${ARGN})
  # The discovery flattens lists among its properties, so the second label follows once ctest
  # has read the tests' names.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_quick_label.cmake)
  file(WRITE ${script}
       "if(${target}_QUICK)\n"
       "  set_tests_properties(\${${target}_QUICK} PROPERTIES LABELS \"${label};quick\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# kubrix_add_benchmark(name SOURCES ... LIBS ...): a Google Benchmark program; it reports, it is
# not a test.
function(kubrix_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

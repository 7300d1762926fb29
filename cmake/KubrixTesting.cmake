# Helpers for the test folders: GoogleTest suites, Google Benchmark programs and the replay of
# saved fuzz inputs.
if(BUILD_TESTING AND NOT KUBRIX_WEB)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  find_package(benchmark QUIET)
endif()

# kubrix_add_test(name SOURCES ... LIBS ...): a GoogleTest suite run by ctest. Tests run in their
# own empty working folder, so that record files they write never collide.
function(kubrix_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set(workdir ${CMAKE_CURRENT_BINARY_DIR}/${name}.work)
  file(MAKE_DIRECTORY ${workdir})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${workdir} DISCOVERY_MODE PRE_TEST
                       PROPERTIES LABELS unit)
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

# Run by CTest (tests/sourcetree): fails when a registered test lacks one of the labels or
# a time-out, naming the tests without a label.
#   cmake -DCTEST=<ctest> -DBUILD_DIR=<build folder> -P CheckTestProperties.cmake
set(labels "^(unit|e2e|look|simulate)$")

execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} --show-only=json-v1
  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ctest could not list the tests")
endif()
string(JSON tests LENGTH "${listing}" tests)
# The properties of every test stand in one list: count the time-outs among them.
string(REGEX MATCHALL "\"name\" *: *\"TIMEOUT\"" timeouts "${listing}")
list(LENGTH timeouts timed)

execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} -N -LE "${labels}" OUTPUT_VARIABLE unlabelled)
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" unlabelled "${unlabelled}")
list(LENGTH unlabelled missing)

if(tests EQUAL 0)
  message(FATAL_ERROR "no tests listed")
endif()
if(missing GREATER 0)
  string(REPLACE ";" "\n  " names "${unlabelled}")
  message(FATAL_ERROR "${missing} of ${tests} tests have none of the labels unit, e2e, look, simulate:\n  ${names}")
endif()
if(NOT timed EQUAL tests)
  message(FATAL_ERROR "${timed} of ${tests} tests have a time-out")
endif()
message(STATUS "${tests} tests, each with a label and a time-out")

# Run by ctest before the tests of one test program: lists the program's
# tests and adds one ctest test per test suite, which runs the suite's
# tests one after the other in one process. Expects TAVEL_TEST_EXECUTABLE,
# TAVEL_TEST_AREA and TAVEL_TEST_LIST_FILE (the file of add_test calls
# written here).
execute_process(
  COMMAND "${TAVEL_TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Could not list the tests of ${TAVEL_TEST_EXECUTABLE}: ${result}")
endif()

set(content "")
macro(tavel_add_listed name filter)
  string(APPEND content
    "add_test([==[${name}]==] [==[${TAVEL_TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen LABELS ${TAVEL_TEST_AREA})\n")
endmacro()

# A suite's line starts in the first column and ends its name with a dot;
# its tests follow, indented.
string(REGEX MATCHALL "(^|\n)[A-Za-z0-9_/]+\\." suites "${listing}")
foreach(line IN LISTS suites)
  string(STRIP "${line}" name)
  string(REGEX REPLACE "\\.$" "" suite "${name}")
  tavel_add_listed("${suite}" "${suite}.*")
endforeach()
file(WRITE "${TAVEL_TEST_LIST_FILE}" "${content}")

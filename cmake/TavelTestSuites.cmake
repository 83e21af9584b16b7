# Run by ctest before the tests of one test program: lists the program's
# tests and adds one ctest test per test suite, which runs the suite's
# tests one after the other in one process, or one per test for the suites
# named in tests/separate_processes.txt. Expects TAVEL_TEST_EXECUTABLE,
# TAVEL_TEST_AREA, TAVEL_TEST_SEPARATE (that file) and TAVEL_TEST_LIST_FILE
# (the file of add_test calls written here).
cmake_policy(SET CMP0057 NEW)
execute_process(
  COMMAND "${TAVEL_TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Could not list the tests of ${TAVEL_TEST_EXECUTABLE}: ${result}")
endif()
file(STRINGS "${TAVEL_TEST_SEPARATE}" separate REGEX "^[A-Za-z0-9_/]+$")

set(content "")
macro(tavel_add_listed name filter)
  string(APPEND content
    "add_test([==[${name}]==] [==[${TAVEL_TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen LABELS ${TAVEL_TEST_AREA})\n")
endmacro()

# A suite's line starts in the first column and ends its name with a dot;
# its tests follow, indented, each perhaps with a comment after its name.
string(REGEX MATCHALL "(^|\n)([A-Za-z0-9_/]+\\.|  [A-Za-z0-9_/]+)" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" name)
  if(name MATCHES "\\.$")
    string(REGEX REPLACE "\\.$" "" suite "${name}")
    if(NOT suite IN_LIST separate)
      tavel_add_listed("${suite}" "${suite}.*")
    endif()
  elseif(suite IN_LIST separate)
    tavel_add_listed("${suite}.${name}" "${suite}.${name}")
  endif()
endforeach()
file(WRITE "${TAVEL_TEST_LIST_FILE}" "${content}")

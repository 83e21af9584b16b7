# Run by CTest before testing (see tavel_add_test_folder): lists the tests
# of a test program and declares them to CTest, one CTest test per suite,
# run in one process, or one per test for the suites named in
# TEST_ISOLATED_SUITES. The list is made again whenever the program is newer
# than it.
#
# Expects TEST_EXECUTABLE, TEST_WORKING_DIR, TEST_ISOLATED_SUITES and
# CTEST_FILE.
function(tavel_declare_tests)
  get_filename_component(program "${TEST_EXECUTABLE}" NAME)
  execute_process(
    COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${TEST_WORKING_DIR}"
    TIMEOUT 120
    OUTPUT_VARIABLE output
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(WRITE "${CTEST_FILE}" "add_test([==[${program}_CANNOT_LIST]==] \"${TEST_EXECUTABLE}\" --gtest_list_tests)\n")
    return()
  endif()
  # Names are area/Suite or area/Suite.Test: two programs may hold suites of
  # one name.
  string(REGEX REPLACE "^test_" "" area "${program}")
  string(REPLACE "\n" ";" lines "${output}")
  set(content "")
  set(names "")
  set(suite "")
  set(isolated -1)
  foreach(line IN LISTS lines)
    # A suite's line starts in the first column and ends with a dot; its
    # tests follow indented. Either may end in a comment naming a parameter.
    string(REGEX REPLACE " *#.*$" "" line "${line}")
    if(line MATCHES "^([^ ]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      # (list(FIND), as CTest reads this with the oldest policies.)
      list(FIND TEST_ISOLATED_SUITES "${suite}" isolated)
      if(isolated EQUAL -1)
        list(APPEND names "${area}/${suite}")
        string(APPEND content
          "add_test([==[${area}/${suite}]==] \"${TEST_EXECUTABLE}\" [==[--gtest_filter=${suite}.*]==])\n")
      endif()
    elseif(line MATCHES "^  ([^ ]+)$" AND NOT isolated EQUAL -1)
      set(test "${suite}.${CMAKE_MATCH_1}")
      list(APPEND names "${area}/${test}")
      string(APPEND content "add_test([==[${area}/${test}]==] \"${TEST_EXECUTABLE}\" [==[--gtest_filter=${test}]==])\n")
    endif()
  endforeach()
  foreach(name IN LISTS names)
    string(APPEND content
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY \"${TEST_WORKING_DIR}\""
      " ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
  endforeach()
  file(WRITE "${CTEST_FILE}" "${content}")
endfunction()

if(EXISTS "${TEST_EXECUTABLE}")
  if(NOT EXISTS "${CTEST_FILE}" OR NOT "${CTEST_FILE}" IS_NEWER_THAN "${TEST_EXECUTABLE}"
     OR NOT "${CTEST_FILE}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}"
     OR NOT "${CTEST_FILE}" IS_NEWER_THAN "${CMAKE_PARENT_LIST_FILE}")
    tavel_declare_tests()
  endif()
  include("${CTEST_FILE}")
endif()

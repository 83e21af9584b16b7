# tavel_add_library(name folder): a static library tavel_<name> of every
# .cpp under the folder, so that adding a file needs no edit here. Headers
# are included by their path below src/ ("platform/cstring.h") or below the
# top folder ("resources/ids.h").
function(tavel_add_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    # An empty folder still gives a target, so that the link group holds.
    set(sources "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(tavel_${name} STATIC ${sources})
  target_include_directories(tavel_${name} PUBLIC "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}")
endfunction()

# tavel_add_test_folder(area): one GoogleTest program per tests/<area>/,
# with the shared test main of tests/support.
function(tavel_add_test_folder area)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(test_${area} ${sources})
  target_link_libraries(test_${area} PRIVATE tavel_test_support tavel_system GTest::gtest GTest::gmock)
  target_include_directories(test_${area} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  # Start-up counts once per CTest test: a position-dependent program needs
  # none of the dynamic loader's hundreds of thousands of relocations a
  # sanitized position-independent one makes at each start.
  target_link_options(test_${area} PRIVATE -no-pie)
  # Starting a sanitized program costs far more than most tests, so CTest
  # runs each suite in one process; the suites in TAVEL_ISOLATED_TEST_SUITES
  # run test by test. The tests are listed when CTest starts
  # (TavelTestSuites.cmake).
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/test_${area}_suites_include.cmake")
  string(CONCAT content
    "set(TEST_EXECUTABLE [==[$<TARGET_FILE:test_${area}>]==])\n"
    "set(TEST_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])\n"
    "set(TEST_ISOLATED_SUITES [==[${TAVEL_ISOLATED_TEST_SUITES}]==])\n"
    "set(CTEST_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/test_${area}_suites.cmake]==])\n"
    "include([==[${TAVEL_TEST_SUITES_SCRIPT}]==])\n")
  file(GENERATE OUTPUT "${include_file}" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
set(TAVEL_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TavelTestSuites.cmake")

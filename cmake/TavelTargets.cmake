# tavel_batch_sources(target [size]): compile the target's .cpp files in
# batches, several files of one folder to a unit (CMake's unity build): the
# libraries TAVEL_UNITY_BATCH_SIZE files to a unit, the test programs, the
# benchmarks and the fuzz targets the given size. A batch parses the
# platform, standard and GoogleTest headers and generates their inline and
# template code once instead of once per file. File-local names must
# therefore say what they are for (scripts/unity_names lists the ones that
# would clash). A file whose macros or local names make batching unsound
# opts out with the source property SKIP_UNITY_BUILD_INCLUSION, beside a
# comment saying why.
function(tavel_batch_sources target)
  set(size ${TAVEL_UNITY_BATCH_SIZE})
  if(ARGC GREATER 1)
    set(size ${ARGV1})
  endif()
  if(TAVEL_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
  endif()
endfunction()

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
  tavel_batch_sources(tavel_${name})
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
  tavel_batch_sources(test_${area} ${TAVEL_TEST_UNITY_BATCH_SIZE})
  # A test whose fixture lives in an anonymous namespace makes GCC warn in
  # a batch, where each file is an included one; the file is still included
  # by that one unit only, so the warning says nothing there.
  if(TAVEL_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(test_${area} PRIVATE -Wno-subobject-linkage)
  endif()
  target_link_libraries(test_${area} PRIVATE tavel_test_support tavel_system GTest::gtest GTest::gmock)
  target_include_directories(test_${area} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  # Every test runs in a process of its own, so start-up counts once per
  # test: a position-dependent program needs none of the dynamic loader's
  # hundreds of thousands of relocations a sanitized position-independent
  # one makes at each start.
  target_link_options(test_${area} PRIVATE -no-pie)
  # The tests' own code is calls and comparisons: unoptimised it compiles
  # in about 60 % of the time, while the code under test keeps its level.
  target_compile_options(test_${area} PRIVATE $<$<CONFIG:Debug>:-O0>)
  # Each test suite runs in a process of its own (its tests one after the
  # other), listed when ctest starts: a sanitized start costs about half a
  # second, which one process per test paid some 2,500 times. Each carries
  # its folder's name as a label, so `ctest -L printing` runs one area
  # (scripts/mutate relies on it).
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/test_${area}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/test_${area}_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"if(EXISTS \"$<TARGET_FILE:test_${area}>\")
  if(NOT EXISTS \"${list_file}\" OR NOT \"${list_file}\" IS_NEWER_THAN \"$<TARGET_FILE:test_${area}>\")
    set(TAVEL_TEST_EXECUTABLE \"$<TARGET_FILE:test_${area}>\")
    set(TAVEL_TEST_AREA ${area})
    set(TAVEL_TEST_LIST_FILE \"${list_file}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/TavelTestSuites.cmake\")
  endif()
  include(\"${list_file}\")
else()
  add_test(test_${area}_NOT_BUILT test_${area}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

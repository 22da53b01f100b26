# Writes the suites a GoogleTest program holds into a file CTest reads (set(suites ...)), from
# the program's own --gtest_list_tests, so that every suite is found however it was declared.
# Run after each link of the program (tests/CMakeLists.txt), with PROGRAM and OUTPUT set.

# Listing runs no test: what the program holds at exit is of no interest here.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 300)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${errors}")
endif()

# A suite's line starts at the margin and ends with a dot, before a comment for a typed suite
# ("Things/0.  # TypeParam = int"); its tests' lines are indented. Whatever else the program
# prints at its start does not look so.
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.(  #.*)?$")
    list(APPEND suites ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${PROGRAM} lists no suite:\n${listing}")
endif()
file(WRITE "${OUTPUT}" "set(suites \"${suites}\")\n")

# Run by the build after a test executable is linked: writes its GoogleTest suites into OUTPUT, one a line, for the
# CTest file that kalvera_test_executable writes (tests/CMakeLists.txt).
# cmake -D EXECUTABLE=... -D OUTPUT=... -P ListTestSuites.cmake

execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# A suite's line starts in the first column ("Suite." or, for a parameterised one, "Instances/Suite."); its cases
# follow indented.
string(REGEX MATCHALL "(^|\n)[^ \n.]+\\." suites "${listing}")
list(TRANSFORM suites REPLACE "^\n?(.*)\\.$" "\\1")
list(JOIN suites "\n" lines)
file(WRITE "${OUTPUT}" "${lines}\n")

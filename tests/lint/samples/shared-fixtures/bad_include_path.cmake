# A test program given another test folder's fixtures by an include path.
kalvera_test_executable(reports KalveraReports ZR_DDC ZR_DBLayer)
target_include_directories(tests_reports PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/spooler)

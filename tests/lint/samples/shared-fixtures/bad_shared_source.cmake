# A helper's source of another test folder compiled into a test program.
target_sources(tests_accounting_reports PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/spooler/SpoolerTestSupport.cpp)

# The other folder named on the next line of the call.
target_include_directories(tests_report_dialogs PRIVATE ${PROJECT_SOURCE_DIR}/spooler
                           ${CMAKE_CURRENT_SOURCE_DIR}/reports)

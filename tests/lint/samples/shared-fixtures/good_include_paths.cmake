# The shared fixtures, a library's private headers, the program's own folder, made files and a test program's own
# folder are allowed.
target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_include_directories(tests_dblayer PRIVATE ${PROJECT_SOURCE_DIR}/dblayer)
target_include_directories(tests_business PRIVATE ${PROJECT_SOURCE_DIR}/dblayer ${PROJECT_SOURCE_DIR}/business)
target_include_directories(tests_reports PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/reports)
target_include_directories(${twin} PRIVATE ${autogen}/include)
target_include_directories(fuzz_config PRIVATE ${PROJECT_SOURCE_DIR}/include ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_sources(tests_texts PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/EditorPrintout.cpp)
# target_include_directories(tests_reports PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/spooler) was the old way.

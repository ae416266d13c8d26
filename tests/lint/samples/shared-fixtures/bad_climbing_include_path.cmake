# A test folder's own CMakeLists reaching a sibling folder.
target_include_directories(fuzz_backup PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../backup)

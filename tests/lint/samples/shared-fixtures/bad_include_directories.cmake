# Every program of the folder given another test folder's fixtures.
include_directories(${CMAKE_SOURCE_DIR}/tests/accounting)

#pragma once
// The readers of files that come from outside, each as one entry that takes any bytes: libFuzzer calls them with
// its inputs (LibFuzzerMain.cpp, in a build with clang), and every build feeds them the seeds and the inputs that
// once crashed a reader (test_FuzzInputs.cpp). An entry returns 0, as libFuzzer wants; a fault shows as a crash or a
// sanitizer's report.

#include <cstddef>
#include <cstdint>

// A dBASE table and its memo file: the table's length (4 bytes, little-endian), the table, then the memo file
// (none when nothing follows).
int fuzzDbfTable(const uint8_t *data, size_t size);
// A letter file of the text editor's own format, as a user's text folder holds it.
int fuzzLetterFile(const uint8_t *data, size_t size);
// A club database file from a backup, as the restore checks it before it holds the club.
int fuzzBackupDatabase(const uint8_t *data, size_t size);

// A connection allowed to make its file.
#include <sqlite3.h>

const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

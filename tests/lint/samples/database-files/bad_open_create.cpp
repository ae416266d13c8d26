// A connection allowed to make its file.
const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

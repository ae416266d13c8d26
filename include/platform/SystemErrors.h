#pragma once
// The system's reasons for a failed call on files and folders, in German: the C library's own texts are English, and
// a message to the user says in German why a file could not be read, copied or made.

#include <QString>

namespace platform {

// The reason for the system's error number `error` (errno) as the rest of a German sentence ("Die Datei oder der
// Ordner ist nicht vorhanden.").
QString systemErrorText(int error);

} // namespace platform

#pragma once
// Files of the club's text folder: the names a document may give its body, and where such a name lies. A name
// comes from a login or from a stored row, so it is resolved inside the folder before anything is read, written or
// deleted.

#include <QString>

namespace textlib {

// The club's text folder of the open club ("" when none is set).
QString textFolder();
// The path of `name` directly inside `folder`; empty, with the reason in *failure, when the folder is not set or
// the name is empty, holds a control character, a path separator or ".." or would lie elsewhere, or when the file
// or the folder is a symbolic link.
QString pathInFolder(const QString &folder, const QString &name, QString *failure = nullptr);
// The file at `path` in the club's text folder removed (a link there itself), through the folder held from the
// club's folder, never through a link put on its way; false, with the reason in *failure, when it stays.
bool removeTextFile(const QString &path, QString *failure = nullptr);
// Whether anything lies at the name directly inside the folder, a symbolic link included (false for a name that
// would lie elsewhere).
bool entryInFolder(const QString &folder, const QString &name);
// A login as it may begin a file name, a different name for every login: letters, digits and "-" kept, "_" as "__",
// any other character as "_" and its four hex digits; "_" for none.
QString fileNameOfLogin(const QString &login);

} // namespace textlib

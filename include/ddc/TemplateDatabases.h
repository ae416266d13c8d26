#pragma once
// New databases made by the schema upgrade: the templates of the program folder's "voreinstellungen" from which
// new clubs are copied, and test fixtures.

#include <QString>

class clsErrors;

namespace ddc {

// Creates an empty database at `path` and brings it into line with the dictionary at `ddcPath`.
bool createDatabase(const QString &ddcPath, const QString &path, clsErrors *errors, QString *failure);

// tavoro2005.mdb, tavorofibu2005.mdb and the empty fiscal-year database XXXX.mdb in `folder`, replaced when they
// exist.
bool createTemplateDatabases(const QString &ddcPath, const QString &folder, clsErrors *errors, QString *failure);

} // namespace ddc

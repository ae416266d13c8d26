#pragma once
// The accounting library's module: the root the library works for, the context of its master database (the
// database layer of tavorofibu2005.mdb, the shared error collection, the login), the layer objects of further
// accounting databases, the timing log, and the removal of folder trees.

#include <memory>
#include <QString>
#include <QStringList>

class clsDbLayer;
class clsErrors;
class clsFIBUApplication;

namespace pattern {
class DataContext;
struct TableLayout;
} // namespace pattern

namespace fibu {

// The root bound by the program; set by its Initialize, cleared when it goes.
clsFIBUApplication *root();
void setRoot(clsFIBUApplication *application);

// What every collection and item of a master-database table works in: the master database's layer, made on first
// use from the root's flags, login, paths and debug window; the root's error collection; its login. No change
// history of its own: the accounting writes history only into what its callers hand in.
pattern::DataContext &masterContext();
clsDbLayer *GlobalDbLayer();
QString CurrentUser();
clsErrors *Errors();
void setErrors(clsErrors *errors);
bool KZDebug();
void setKZDebug(bool value);
bool KZLog();
void setKZLog(bool value);
// Closes and drops the master database's layer object (the root ends, or its database is to be reopened).
void Terminate();

// A new layer object set up as the master database's is (log flag, login, paths, debug window, errors), for a
// further accounting database such as a fiscal year's; not opened.
std::unique_ptr<clsDbLayer> newDbLayer();

// The library's error sink: an entry in the shared error collection; nothing when the description is empty or no
// collection is set.
void ErrorHandling(qint32 number, const QString &description, const QString &objekt, const QString &procedure,
                   const QString &extra = QString());

// One line of the timing log tavoro.log in the club folder.
void WriteLogFile(const QString &objekt, const QString &procedure, const QString &text);
// Deletes a folder with everything below it; false, with an error entry, when the folder is missing or any part
// could not be removed (what was removed stays removed).
bool DelTree(const QString &folder);
// The parts of a trimmed text at each separator, one trailing separator dropped; the rest always comes last.
QStringList ParseString(const QString &text, QChar separator);

// What every accounting table sets in its layout, where the accounting's saves depart from the member side's: an
// update writes one history row per changed column (the change stamp too) into the history the caller hands in,
// and none without it, and an insert none; every Let raises Changed; the saved copy is renewed after every save.
void accountingTable(pattern::TableLayout &layout);

} // namespace fibu

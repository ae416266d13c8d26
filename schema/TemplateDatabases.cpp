#include "ddc/TemplateDatabases.h"

#include "dblayer/clsDbLayer.h"
#include "ddc/clsDDCApplication.h"
#include "DDCModule.h"
#include "platform/clsErrors.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ddc {

bool createDatabase(const QString &ddcPath, const QString &path, clsErrors *errors, QString *failure)
{
    const qint32 errorsBefore = errors ? errors->Count() : 0;
    // The library's root, error collection and dictionary connection are shared by the whole process; a root that
    // is at work (the program's, a test's) must find them as it left them.
    clsDbLayer *dictionary = ddcmodule::DBLayer();
    const QString previousDictionary = dictionary->IsOpen() ? dictionary->DBName() : QString();
    clsDDCApplication *previousRoot = ddcmodule::root();
    clsErrors *previousErrors = ddcmodule::errors();
    clsDDCApplication root;
    root.setErrors(errors);
    DDCHook *previous = clsDbLayer::schemaHook();
    bool ok = root.Initialize(ddcPath);
    if (ok) {
        clsDbLayer::setSchemaHook(&root);
        clsDbLayer db;
        db.setErrors(errors);
        ok = db.CreateDatabase(path, QStringLiteral("TemplateDatabases"), QStringLiteral("createDatabase")) &&
             db.OpenIt(path, false, false) && db.DDCAusfuehren();
        // The statistics of a template describe its handful of required rows (two folders, one department). A club
        // grows from it, so it starts without them, as it does for its empty tables: the planner then takes the
        // indexes until the club's own statistics are gathered.
        if (ok && db.TableExists(QStringLiteral("sqlite_stat1")))
            ok = db.ExecuteNative(QStringLiteral("DELETE FROM sqlite_stat1"), {});
        db.CloseIt();
        // The upgrade's safety copy of an empty database is of no use.
        const QFileInfo file(path);
        for (const QString &copy :
             file.dir().entryList({file.completeBaseName() + QStringLiteral("_*.") + file.suffix()}))
            QFile::remove(file.dir().filePath(copy));
    }
    clsDbLayer::setSchemaHook(previous);
    dictionary->CloseIt();
    ddcmodule::setErrors(previousErrors);
    if (!previousDictionary.isEmpty())
        dictionary->OpenIt(previousDictionary, true, true);
    ddcmodule::setRoot(previousRoot);
    if (!ok || (errors && errors->Count() > errorsBefore)) {
        if (failure)
            *failure = QStringLiteral("Die Datenbank %1 konnte nicht angelegt werden.").arg(path);
        return false;
    }
    return true;
}

bool createTemplateDatabases(const QString &ddcPath, const QString &folder, clsErrors *errors, QString *failure)
{
    QDir().mkpath(folder);
    // XXXX.mdb is the empty fiscal-year database from which each new fiscal year of the accounting is copied.
    for (const QString &name :
         {QStringLiteral("tavoro2005.mdb"), QStringLiteral("tavorofibu2005.mdb"), QStringLiteral("XXXX.mdb")}) {
        const QString path = QDir(folder).filePath(name);
        const QString fresh = QDir(folder).filePath(QStringLiteral("neu_") + name);
        QFile::remove(fresh);
        if (!createDatabase(ddcPath, fresh, errors, failure))
            return false;
        if (!platform::replaceByRename(fresh, path, failure))
            return false;
    }
    return true;
}

} // namespace ddc

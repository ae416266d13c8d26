#pragma once
// The database layer lets the schema library bring a database into line with the schema dictionary while it
// opens it. The schema library implements this; the program registers it with clsDbLayer::setSchemaHook.

#include <QString>
#include <QStringList>

class clsDbLayer;
struct DatabaseFileCheck;

class DDCHook
{
public:
    enum class Result { Unchanged, Upgraded, Failed };
    virtual ~DDCHook() = default;
    // Checks the database open on `Quelle` against the dictionary and upgrades it when its version differs.
    // Failed means the database was left as it was and the reason is in the error collection.
    virtual Result BringUpToDate(clsDbLayer &Quelle) = 0;
    // The same for a copy open on `Quelle` that is to take `target`'s place (a restore's): brought up to date as
    // `target` would be on opening, of `target`'s kind and with the safety copy named after it, before it replaces
    // anything.
    virtual Result BringCopyUpToDate(clsDbLayer &Quelle, const QString & /*target*/) { return BringUpToDate(Quelle); }
    // Whether the file open on `Quelle` is a database of the program at all, asked before anything is written into
    // it; the reason of a refusal is in the error collection.
    virtual bool IsProgramDatabase(clsDbLayer &) { return true; }
    // The version the dictionary brings every database to; "" when unknown.
    virtual QString DictionaryVersion() { return {}; }
    // Why a file holding `tables` cannot take the place of `target` (a club's member database, its accounting's
    // master database, a fiscal year's database, told apart by the name): it holds a table that only another kind
    // of database has, or none of the tables only this kind has. One German sentence naming `shownFile`; "" when it
    // may. Asked before a file from outside, a backup, is put in place of a database.
    virtual QString KindRefusal(const QString & /*target*/, const QString & /*shownFile*/,
                                const QStringList & /*tables*/)
    {
        return {};
    }
    // Why a file that `check` read cannot take the place of `target`: its schema holds what the program never makes
    // in a database of that kind, a trigger, a view or a table the dictionary does not define for it (a trigger
    // would run on every later save; a view or table of its own would land in the club unseen), or a table or index
    // written otherwise than the program writes it (a CHECK, a default or a generated column computed by a function,
    // an index over an expression or with a condition of its own would run on every later save), and at the
    // dictionary's version anything else than the dictionary's tables, fields and indexes. One German sentence
    // naming `shownFile` and what it holds; "" when it may. Asked with KindRefusal.
    virtual QString ForeignObjectRefusal(const QString & /*target*/, const QString & /*shownFile*/,
                                         const DatabaseFileCheck & /*check*/)
    {
        return {};
    }
    // Makes the saved queries (views) of the database open on `Quelle` anew from the dictionary, as a database of
    // `target`'s kind has them: a file from outside keeps no view of its own under a dictionary view's name. False,
    // with the reason in the error collection, when they cannot be made; the database is then as it was.
    virtual bool RebuildViews(clsDbLayer & /*Quelle*/, const QString & /*target*/) { return true; }
};

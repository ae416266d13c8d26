#pragma once
// The root of the schema library. It opens the schema dictionary DDC.mdb and keeps every club database in line
// with it: tables, fields and indexes, saved queries, required rows and data repairs. The database layer runs
// it while it opens a club database (BringUpToDate); no screen calls it.

#include "dblayer/DDCHook.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class clsDbLayer;
class clsErrors;
class QObject;

class clsDDCApplication : public DDCHook
{
public:
    clsDDCApplication();
    ~clsDDCApplication() override;

    QString SystemDatenbank() const { return m_systemDatenbank; }
    void setSystemDatenbank(const QString &value) { m_systemDatenbank = value; }
    // The club's paths; kept, the library itself does not use them.
    QString Pfad(const QString &name) const;
    void setPfad(const QString &name, const QString &value);
    QObject *DebugWindow() const { return m_debugWindow; }
    void setDebugWindow(QObject *value) { m_debugWindow = value; }
    clsErrors *Errors() const;
    void setErrors(clsErrors *value);
    bool KZDebug() const { return m_kzDebug; }
    void setKZDebug(bool value) { m_kzDebug = value; }

    // Opens the dictionary (read-only, without schema work on itself) and makes this the library's root.
    bool Initialize(const QString &Database);
    clsDbLayer *DDC_DBLayer() const;

    // Records the structure of the database open on Quelle as the dictionary's table DDC.
    bool CreateDDC(clsDbLayer *Quelle);
    // Upgrades the database open on Quelle when its version differs from the dictionary's: a verified safety
    // copy first, then tables, fields, indexes, saved queries, required rows, data repairs and the new version
    // in one transaction. True when an upgrade ran and succeeded.
    bool AbgleichDDC(clsDbLayer *Quelle);
    // Inserts missing required rows and sets the non-key columns of existing ones; always False.
    bool AbgleichInhalte(clsDbLayer *Quelle);
    // The fixed data repairs of the database's area; the result is always empty.
    QVariant AdjustData(clsDbLayer *Quelle);
    bool DDCAusfuehren() const { return m_ddcAusfuehren; }

    // What the last upgrade kept although the dictionary lacks it (tables, fields), and other notes.
    QStringList Hinweise() const { return m_hinweise; }

    Result BringUpToDate(clsDbLayer &Quelle) override;
    Result BringCopyUpToDate(clsDbLayer &Quelle, const QString &target) override;
    // A database without tables (a new one) or one with the tables every area has (PARAMETER, SATZZAEHLER).
    bool IsProgramDatabase(clsDbLayer &Quelle) override;
    QString DictionaryVersion() override;
    // By the tables the dictionary makes for each area: those no other area has tell the kind.
    QString KindRefusal(const QString &target, const QString &shownFile, const QStringList &tables) override;
    // Any trigger; a view or a table the dictionary does not define for the area of `target` (the layer's own
    // tables aside); a table or index not written as the program writes it, and at the dictionary's version any
    // other structure than the dictionary's (SchemaComparison.h).
    QString ForeignObjectRefusal(const QString &target, const QString &shownFile,
                                 const DatabaseFileCheck &check) override;
    // The area's views from the dictionary, dropped and made anew in one transaction.
    bool RebuildViews(clsDbLayer &Quelle, const QString &target) override;

    // The area of a database by its file name: "MITGLIEDER", "FIBU", "MANDANTEN" (and "DDC" when asked).
    static QString Bereich(const QString &fileName, bool withDictionary = false);

private:
    // `file`: the database the one open on Quelle is, or is to become (its kind, the safety copy's name).
    Result upgrade(clsDbLayer &Quelle, const QString &file);
    QString schemaRefusal(clsDbLayer &dictionary, const QString &area, const QString &shownFile,
                          const DatabaseFileCheck &check);
    int errorCount() const;

    QString m_systemDatenbank;
    QHash<QString, QString> m_paths;
    QPointer<QObject> m_debugWindow;
    bool m_kzDebug = false;
    bool m_ddcAusfuehren = false;
    QStringList m_hinweise;
};

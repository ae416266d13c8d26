#pragma once
// One import run of the previous generation's member data (table IMEX, TYP 2): its name, the folder of the old
// files, the write mode (SCHREIBTYP 1 "vorhandene Daten löschen", 2 "Daten anhängen"), what it takes over, and its
// log. Importieren carries the run out (backup/import/).

#include "dasi/clsDASIIMEX_DETAILS.h"

#include "pattern/ItemBase.h"

#include <functional>
#include <memory>

class clsDASIApplication;
class clsDbLayer;

#define CLSDASIIMEX_COLUMNS(X)                                                                                         \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(Typ, "TYP", Int32, Std)                                                                                          \
    X(Pfad, "PFAD", Text, Std)                                                                                         \
    X(DATEIEN, "DATEIEN", Text, Std)                                                                                   \
    X(SCHREIBTYP, "SCHREIBTYP", Int32, Std)                                                                            \
    X(KZADRESSDATEN, "KZADRESSDATEN", Bool, Std)                                                                       \
    X(KZSTAMMDATEN, "KZSTAMMDATEN", Bool, Std)                                                                         \
    X(BENUTZER, "BENUTZER", Text, Std)                                                                                 \
    X(DATUM, "DATUM", Date, Std)                                                                                       \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsDASIIMEXItem : public pattern::ItemBase
{
public:
    enum Column { CLSDASIIMEX_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSDASIIMEX_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsDASIIMEXItem();
    ~clsDASIIMEXItem() override;

    CLSDASIIMEX_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The run's log, read on first use and kept; saved and deleted with the run.
    std::shared_ptr<clsDASIIMEX_DETAILS> Details();
    // Drops the kept log; its next use reads it again.
    void Clear();

    // Carries the run out: reads and checks every old file first (a missing or damaged one refuses the run before
    // anything is written), asks before it deletes and backs the club up when the run clears the member data, then
    // writes everything in one transaction, which a test run (Test) rolls back. The run and its log are saved after
    // the transaction, so that the log of a failed run stays; a test run saves neither, its log stays in memory.
    // True when the data were taken over (or the test run met no error).
    bool Importieren(bool Test = false);
    // Progress of a run: a text and the share done (0 to 100).
    void setFortschritt(std::function<void(int percent, const QString &text)> handler);
    // What the run did, one line per table ("ADRESSEN: 120"), after Importieren.
    QStringList Bericht() const { return m_bericht; }

protected:
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    void addLogRow(const QString &text, qint32 typ, qint32 art, const QString &hinweis);
    // Saves the run with its log in a transaction of its own.
    bool saveRun();
    // Asks before the member data are deleted and backs the club up into the catalogue; false when the user
    // declines or the backup failed.
    bool backUpBeforeClearing(clsDASIApplication &root);
    // Deletes the files of the letters a committed clearing deleted, where no letter names them any more; a file
    // that stays is a row of the log.
    void removeLetterFiles(clsDbLayer &layer, const QStringList &names);

    std::shared_ptr<clsDASIIMEX_DETAILS> m_details;
    std::function<void(int, const QString &)> m_fortschritt;
    QStringList m_bericht;
};

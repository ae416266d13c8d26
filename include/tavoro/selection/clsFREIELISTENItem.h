#pragma once
// One free list (table FREIELISTEN): a member list the user designs. Its selection chooses the members, its
// columns show fields of the field dictionary, two sort fields order the rows, and page settings shape the
// printout. It is saved and deleted with its columns and their fields, in one transaction.
//
// It answers its rows as the statement the users read (Formel) and as the record set the print and the exports
// walk (OpenAsRecordset), which is built from its parts as the selection's is: fields only from the dictionary as
// the club's database knows them, values bound, the selection's members (former members left out unless the
// selection asks about them), no row when the selection finds nobody.

#include "dblayer/DBRecordset.h"
#include "pattern/ItemBase.h"

#include <memory>

class clsFELDER;
class clsFELDERItem;
class clsFREIELISTEN_SPALTEN;
class clsSELEKTIONEN;
class clsSELEKTIONENItem;

// In the order of the export file.
#define CLSFREIELISTEN_COLUMNS(X)                                                                                      \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_SELEKTION, "ID_SELEKTION", Int32, Std)                                                                        \
    X(AUTHOR, "AUTHOR", Text, Std)                                                                                     \
    X(DATUMZEIT, "DATUMZEIT", Date, Std, pattern::AlwaysUpdated)                                                       \
    X(TITEL, "TITEL", Text, Std)                                                                                       \
    X(UEBERSCHRIFT, "UEBERSCHRIFT", Text, Std)                                                                         \
    X(RANDLINKS, "RANDLINKS", Double, Std)                                                                             \
    X(RANDOBEN, "RANDOBEN", Double, Std)                                                                               \
    X(SPALTENABSTAND, "SPALTENABSTAND", Double, Std)                                                                   \
    X(SCHRIFTART, "SCHRIFTART", Text, Std)                                                                             \
    X(SCHRIFTGROESSE, "SCHRIFTGROESSE", Int32, Std)                                                                    \
    X(SEITENFORMAT, "SEITENFORMAT", Int32, Std)                                                                        \
    X(KZNUMMERIERUNG, "KZNUMMERIERUNG", Bool, Std)                                                                     \
    X(TRENNLINIE, "TRENNLINIE", Text, Std)                                                                             \
    X(KZDRUCKKRITERIEN, "KZDRUCKKRITERIEN", Bool, Std)                                                                 \
    X(DATENAUSGABE, "DATENAUSGABE", Int32, Std)                                                                        \
    X(NOTIZ, "NOTIZ", Text, Std)                                                                                       \
    X(ID_SORTIERFELD1, "ID_SORTIERFELD1", Int32, Std)                                                                  \
    X(ID_SORTIERFELD2, "ID_SORTIERFELD2", Int32, Std)                                                                  \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(KZSTANDARD, "KZSTANDARD", Bool, Std)                                                                             \
    X(Abteilung, "ABTEILUNGEN", Text, Std)                                                                             \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsFREIELISTENItem : public pattern::ItemBase
{
public:
    enum Column { CLSFREIELISTEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFREIELISTEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFREIELISTENItem();
    ~clsFREIELISTENItem() override;

    CLSFREIELISTEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // Which rows the list shows, not stored: 2 the rows the selection's conditions find, anything else all rows
    // of the selection's members.
    qint16 FILTER = 0;

    // A new selection or sort field drops the one read before.
    void let(int column, const QVariant &value) override;

    // The columns by REIHENFOLGE, read on first use and kept; a list not saved yet starts with none.
    std::shared_ptr<clsFREIELISTEN_SPALTEN> Spalten();
    // The list's selection, read on first use and kept until ID_SELEKTION changes; the one handed over when set
    // (the print hands over the selection whose cut-off date it asked).
    std::shared_ptr<clsSELEKTIONENItem> SELEKTION();
    void setSELEKTION(const std::shared_ptr<clsSELEKTIONENItem> &value);
    // The dictionary entries of the sort fields, read on first use and kept until their ID changes.
    std::shared_ptr<clsFELDERItem> SORTIERFELD1();
    std::shared_ptr<clsFELDERItem> SORTIERFELD2();
    // "Hochformat", "Querformat", "".
    QString Seitenformatext() const;
    // The name of the department the printout is restricted to.
    QString AbteilungText();

    // The statement as the users read it; Formatted: with the cut-off date and the selection's members in place.
    QString Formel(bool Formatted = true);
    // The rows of the list: one per member and combination of joined child rows (one per group when the list
    // shows sums); nullptr when the list cannot be run (reported). No row when the selection finds nobody.
    DBRecordsetPtr OpenAsRecordset();
    // The text of a computed field that the record set holds in more than one column (postal code and town);
    // "" for every other field.
    QString GetSpecialFieldValue(clsFELDERItem *Feld, DBRecordset *Datenmenge);
    // Sets the running sum of every field of every column back to 0.
    void ClearSumme();

protected:
    bool beforeWrite(bool inserting) override;
    void validateRules(ValCollection &messages) const override;
    void rowLoaded() override;
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    std::shared_ptr<clsFELDERItem> sortField(std::shared_ptr<clsFELDER> &held, qint32 id);
    // The statement the list runs; false when it cannot be run (reported under `routine`).
    bool statement(pattern::Statement &result, const QString &routine);

    std::shared_ptr<clsFREIELISTEN_SPALTEN> m_spalten;
    std::shared_ptr<clsSELEKTIONEN> m_selektionen;
    std::shared_ptr<clsSELEKTIONENItem> m_selektion; // handed over by setSELEKTION
    std::shared_ptr<clsFELDER> m_sortierfeld1;
    std::shared_ptr<clsFELDER> m_sortierfeld2;
};

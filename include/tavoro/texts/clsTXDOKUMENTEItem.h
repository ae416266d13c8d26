#pragma once
// A letter, letter template or list template (table TXDOKUMENTE). The text lies in a body file of the club's text
// folder (DATEINAME). A letter to several recipients is one row per recipient, all naming the same file and the
// group's first row (ID_MASTERDOC); the group's merge rows hang under that first row. Saving a letter writes its
// rows and its merge rows, and its body when one is given, as one unit; deleting any row of a group deletes the
// group, its merge rows and, when no other row names it, the body file.

#include "pattern/ItemBase.h"

#include <memory>
#include <optional>
#include <QByteArray>

class clsTXDOKUMENTE;
class clsTXDOKUMENTE_DATASOURCE;

// In the order of the insert statement and the export file.
#define CLSTXDOKUMENTE_COLUMNS(X)                                                                                      \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ADR_INR, "ADR_INR", Int32, Own)                                                                                  \
    X(ID_VORLAGE, "ID_VORLAGE", Int32, Std)                                                                            \
    X(BENUTZER, "BENUTZER", Text, Std)                                                                                 \
    X(TITEL, "TITEL", Text, Std)                                                                                       \
    X(DATEINAME, "DATEINAME", Text, Own)                                                                               \
    X(Dokumententyp, "DOKUMENTENTYP", Int16, Std)                                                                      \
    X(Datum, "DATUM", Date, Std)                                                                                       \
    X(NOTIZ, "NOTIZ", Text, Std)                                                                                       \
    X(KZREADONLY, "KZREADONLY", Bool, Std)                                                                             \
    X(ANZSEITEN, "ANZSEITEN", Int32, Std)                                                                              \
    X(KZAUTOMATISCH, "KZAUTOMATISCH", Bool, Std)                                                                       \
    X(KZERLAUBEDRUCK, "KZERLAUBEDRUCK", Bool, Std)                                                                     \
    X(KZERLAUBEEXPORT, "KZERLAUBEEXPORT", Bool, Std)                                                                   \
    X(KZERLAUBESENDMAIL, "KZERLAUBESENDMAIL", Bool, Std)                                                               \
    X(KZERLAUBELOESCHEN, "KZERLAUBELOESCHEN", Bool, Std)                                                               \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(ART, "ART", Int32, Std)                                                                                          \
    X(ID_MASTERDOC, "ID_MASTERDOC", Int32, Std)                                                                        \
    X(ID_ORDNER, "ID_ORDNER", Int32, Std)

// ART: what a row is.
enum TXDokumentArt : qint32 { txDokument = 1, txBriefvorlage = 2, txListenvorlage = 3 };
// Dokumententyp: how the screens label a letter.
enum Dokumententyp : qint16 { docBrief = 1, docSerienbrief = 2 };

class clsTXDOKUMENTEItem : public pattern::ItemBase
{
    Q_OBJECT
public:
    enum Column { CLSTXDOKUMENTE_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSTXDOKUMENTE_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsTXDOKUMENTEItem();
    ~clsTXDOKUMENTEItem() override;

    CLSTXDOKUMENTE_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The recipient; a row without one belongs to the owner of the folder list it was read from (0: the club).
    qint32 ADR_INR() const;
    // The body file's name in the text folder, made on first read for a new document: the login (only letters,
    // digits, "-" and "_"), the seconds since 1.1.1980 and ".txd" for a letter, else ".txv"; a name that a file,
    // a row or another document of this session has already gets "_2", "_3", ... before its ending.
    QString DATEINAME() const;

    // An update also gives the other rows of the group the changed title, type, date, note, kind and folder.
    bool ApplyChangesToAll = false;

    // The merge rows of the group, read on first use and kept; a letter not saved yet starts with none.
    std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> TXDatasource();
    // The template the document was made from, read once while ID_VORLAGE is set; nullptr for none.
    std::shared_ptr<clsTXDOKUMENTEItem> Vorlage();

    // Adds one merge row per address (Data: an address item or a collection of them) with every value a letter
    // can show, formatted as text. AdressArt 1 takes the alternative address when it is complete; AbteilungsNR
    // (below 0: none) the department membership, its balance and statement; KontoVon and KontoBis (both set) the
    // period of the account statement; ID_RECHNUNG (0: none) an open invoice of the address; Spenden a single
    // donation (clsBJOURNALItem) or the bookings of a collective receipt (clsBJOURNAL), Spendennummer its number
    // (0: every donation in it). Nothing is written.
    void LoadDataSource(QObject *Data, qint16 AdressArt = 0, qint32 AbteilungsNR = -1,
                        const QDateTime &KontoVon = QDateTime(), const QDateTime &KontoBis = QDateTime(),
                        qint32 ID_RECHNUNG = 0, QObject *Spenden = nullptr, qint32 Spendennummer = 0);

    // Saves the rows and merge rows as one unit, by status.
    void Apply(pattern::HistoryWriter *HisObject = nullptr) override;
    // The same with the body: the file is written under a temporary name, the rows follow, and the file takes its
    // name only when they stood; nothing of it stays when anything failed. True when the save stood.
    bool ApplyWithBody(const QByteArray &Body, pattern::HistoryWriter *HisObject = nullptr);
    // The body as stored; ok false (with an error entry) when it cannot be read or its name leaves the text folder.
    QByteArray ReadBody(bool *ok = nullptr) const;
    // The body file's path inside the club's text folder; empty (with an error entry) when there is none.
    QString BodyPath() const;

    // Notes the document among the recently opened ones.
    void AddToRecent();
    void Refresh() {}

protected:
    const QVariant &getterValue(int column, QVariant &computed) const override;
    bool beforeWrite(bool inserting) override;
    const QVariant &valueForWrite(int column, QVariant &computed) const override;
    void afterWrite(bool inserting) override;
    void XX_Delete(pattern::HistoryWriter *HisObject) override;
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    bool saveAsUnit(const QByteArray *body, pattern::HistoryWriter *HisObject);
    bool insertOtherRecipients();
    bool updateOtherRowsOfGroup();
    qint32 firstRecipient() const;

    std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> m_txDatasource;
    std::shared_ptr<clsTXDOKUMENTE> m_vorlage;
    std::optional<qint32> m_recipient; // the first recipient while an insert writes the row
    QString m_removedBody;             // the body a delete moved aside, until the unit stands or falls
};

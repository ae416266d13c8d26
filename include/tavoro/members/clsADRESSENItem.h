#pragma once
// One address of the club (table ADRESSEN): a member when MITGL_NR is above 0, else a contact. Every other table
// of the member side refers to it by ADR_INR. A few getters derive their value from other columns, and the save
// writes what the getters give, so the derived values are what is stored.

#include "pattern/ItemBase.h"
#include "platform/Amount.h"

#include <array>
#include <memory>
#include <optional>
#include <QDateTime>
#include <vector>

namespace pattern {
class CollectionBase;
}
class clsABTEILUNGEN;
class clsADRESSEN;
class clsBJOURNAL;
class clsBJOURNALItem;
class clsEHRUNGEN;
class clsFUNKTIONEN;
class clsHISTORY;
class clsKOMMUNIKATION;
class clsMERKMALE;
class clsRECHNUNGEN;
class clsTXORDNER;
class clsWAEHRUNGEN;
class clsWAEHRUNGENItem;

// In the order of the export file (SaveToFile), which other programs read.
#define CLSADRESSEN_COLUMNS(X)                                                                                         \
    X(ID, "ID", Int32, Std, pattern::NotCopied | pattern::NotAudited)                                                  \
    X(ADR_INR, "ADR_INR", Double, Key, pattern::NotCopied | pattern::WholeNumber)                                      \
    X(MITGL_INR, "MITGL_INR", Double, Std, pattern::NotCopied)                                                         \
    X(ZAHL_ADINR, "ZAHL_ADINR", Double, OwnKey, pattern::NotCopied | pattern::WholeNumber)                             \
    X(MITGL_NR, "MITGL_NR", Int64, Std, pattern::NotCopied)                                                            \
    X(FAM_NR, "FAM_NR", Double, Std)                                                                                   \
    X(GESCHLECHT, "GESCHLECHT", Text, Own, pattern::NotCopied)                                                         \
    X(KZMITGLIED, "MITGLIED", Bool, Own, pattern::NotCopied | pattern::NotAudited | pattern::AlwaysUpdated)            \
    X(KZZAHLER, "ZAHLER", Bool, Own, pattern::NotCopied | pattern::NotAudited | pattern::AlwaysUpdated)                \
    X(ANREDE, "ANREDE", Text, Own)                                                                                     \
    X(TITEL, "TITEL", Text, Own)                                                                                       \
    X(VORNAME, "VORNAME", Text, Std)                                                                                   \
    X(NAME1, "NAME1", Text, Std)                                                                                       \
    X(NAME2, "NAME2", Text, Std)                                                                                       \
    X(NAME3, "NAME3", Text, Std)                                                                                       \
    X(STRASSE, "STRASSE", Text, Std)                                                                                   \
    X(LAND, "LAND", Text, Std)                                                                                         \
    X(PLZ, "PLZ", Text, Std)                                                                                           \
    X(Ort, "ORT", Text, Std)                                                                                           \
    X(ZUSTELLAMT, "ZUSTELLAMT", Double, Std)                                                                           \
    X(ABW_ADR1, "ABW_ADR1", Text, Own)                                                                                 \
    X(ABW_ADR2, "ABW_ADR2", Text, Std)                                                                                 \
    X(ABW_ADR3, "ABW_ADR3", Text, Std)                                                                                 \
    X(ABW_ADR4, "ABW_ADR4", Text, Std)                                                                                 \
    X(ABW_ADR5, "ABW_ADR5", Text, Std)                                                                                 \
    X(ABW_ADR6, "ABW_ADR6", Text, Std)                                                                                 \
    X(ABW_ADR7, "ABW_ADR7", Text, Std)                                                                                 \
    X(TELEBEZ1, "TELEBEZ1", Text, Std)                                                                                 \
    X(TELEBEZ2, "TELEBEZ2", Text, Std)                                                                                 \
    X(TELEBEZ3, "TELEBEZ3", Text, Std)                                                                                 \
    X(TELENUM1, "TELENUM1", Text, Std)                                                                                 \
    X(TELENUM2, "TELENUM2", Text, Std)                                                                                 \
    X(TELENUM3, "TELENUM3", Text, Std)                                                                                 \
    X(EMAIL, "EMAIL", Text, Std)                                                                                       \
    X(HANDY, "HANDY", Text, Std)                                                                                       \
    X(INTERNET, "INTERNET", Text, Std)                                                                                 \
    X(ANGELEGT, "ANGELEGT", Date, Std, pattern::NotCopied)                                                             \
    X(LAST_EDIT, "LAST_EDIT", Date, Std, pattern::NotCopied | pattern::AlwaysUpdated)                                  \
    X(BR_ANREDE, "BR_ANREDE", Text, Std, pattern::NotCopied)                                                           \
    X(BR_ANREDE2, "BR_ANREDE2", Text, Std)                                                                             \
    X(BEMERKUNG, "BEMERKUNG", Text, Std)                                                                               \
    X(GEBTAG, "GEBTAG", Date, Std)                                                                                     \
    X(BERUF, "BERUF", Text, Std, pattern::NotCopied)                                                                   \
    X(ZEITUNG, "ZEITUNG", Text, Std)                                                                                   \
    X(WOHNGEBIET, "WOHNGEBIET", Double, Std, pattern::WholeNumber)                                                     \
    X(SELEKT1, "SELEKT1", Text, Std)                                                                                   \
    X(SELEKT2, "SELEKT2", Text, Std)                                                                                   \
    X(SELEKT3, "SELEKT3", Text, Std)                                                                                   \
    X(SELEKT4, "SELEKT4", Text, Std)                                                                                   \
    X(SELEKT5, "SELEKT5", Text, Std)                                                                                   \
    X(SELEKTIERT, "SELEKTIERT", Text, Std)                                                                             \
    X(POST_AMT, "POST_AMT", Double, Std)                                                                               \
    X(PAKET_NR, "PAKET_NR", Double, Std)                                                                               \
    X(WKZ, "WKZ", Int32, Own)                                                                                          \
    X(KZABWPOSTAKTIV, "KZABWPOSTAKTIV", Bool, Std)                                                                     \
    X(TEXTFELD1, "TEXTFELD1", Text, Std)                                                                               \
    X(TEXTFELD2, "TEXTFELD2", Text, Std)                                                                               \
    X(ARBD_JN, "ARBD_JN", Text, Std)                                                                                   \
    X(ARBD_SOLL, "ARBD_SOLL", Double, Std)                                                                             \
    X(ARBD_IST, "ARBD_IST", Double, Std)                                                                               \
    X(ARBD_DM, "ARBD_DM", Double, Std)                                                                                 \
    X(ZUS_DAT_UE, "ZUS_DAT_UE", Text, Std)                                                                             \
    X(KONTO_NR, "KONTO_NR", Text, Own)                                                                                 \
    X(BLZ, "BLZ", Text, Std)                                                                                           \
    X(BANKNAME, "BANKNAME", Text, Std)                                                                                 \
    X(KTOINH1, "KTOINH1", Text, Std)                                                                                   \
    X(KTOINH2, "KTOINH2", Text, Std)                                                                                   \
    X(ZAHLART, "ZAHLART", Text, Std)                                                                                   \
    X(OFFEN, "OFFEN", Double, Std)                                                                                     \
    X(LZT_ZAHL, "LZT_ZAHL", Date, Own, pattern::NotCopied)                                                             \
    X(LZT_MAHN, "LZT_MAHN", Date, Std, pattern::NotCopied)                                                             \
    X(MAHNSTUFE, "MAHNSTUFE", Int32, Std)                                                                              \
    X(ABW_TITEL, "ABW_TITEL", Text, Own)                                                                               \
    X(KZEHEMALIG, "KZEHEMALIG", Bool, Std)                                                                             \
    X(KZMAHNSPERRE, "KZMAHNSPERRE", Bool, Std)                                                                         \
    X(LAENDERUNG, "LAENDERUNG", Date, Std, pattern::NotCopied)                                                         \
    X(LUSER, "LUSER", Text, Std, pattern::NotAudited)

class clsADRESSENItem : public pattern::ItemBase
{
    Q_OBJECT
public:
    enum Column { CLSADRESSEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSADRESSEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();
    // The columns an address list reads for every row; the rest is read when the item is first handed out.
    static bool isListColumn(int column);

    clsADRESSENItem();
    ~clsADRESSENItem() override;

    CLSADRESSEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // True once the complete row has been read into the item (or the item is new); items of a list load are
    // completed by clsADRESSEN::Item.
    bool Loaded = false;

    clsADRESSEN *Parent() const;

    // Getters that derive their value.
    qint32 ZAHL_ADINR() const;  // an address without a payer pays for itself
    QString GESCHLECHT() const; // "M" for "Herr", "W" for "Frau" (kept as the stored value), else as stored
    bool KZMITGLIED() const { return MITGL_NR() > 0; }
    bool KZZAHLER() const { return ZAHL_ADINR() == ADR_INR(); }
    QString ANREDE() const { return noneAsEmpty(Col_ANREDE); }
    QString TITEL() const { return noneAsEmpty(Col_TITEL); }
    QString ABW_ADR1() const { return noneAsEmpty(Col_ABW_ADR1); }
    QString ABW_TITEL() const { return noneAsEmpty(Col_ABW_TITEL); }
    qint32 WKZ() const { return 1; } // the club works in one currency, whatever older data hold
    QString KONTO_NR() const;        // without "-", "_" and blanks; the cleaned number is kept
    QDateTime LZT_ZAHL() const;      // the zero date while another address pays

    void let(int column, const QVariant &value) override;

    // Saves the row, the automatic main-club membership of a new member and the child collections the item holds,
    // each item by its status, in one transaction; a failure anywhere leaves the database, the item and its
    // children as they were before.
    void Apply(pattern::HistoryWriter *HisObject = nullptr) override;
    void GetOldValues() override;
    // "Die Adresse von … wurde mittlerweile von einem anderen Benutzer gelöscht.", the member named; without the
    // other user where this program deleted her.
    QString goneMessage() const override;
    QString goneHereMessage() const override;
    // Why a payer's delete is refused while another address names him as its payer.
    static QString paysForOthersNotice();

    // Derived values.
    QString FullName() const;   // VORNAME, a blank, NAME1 (the blank also without a first name)
    QString FullNameNV() const; // NAME1, ", ", VORNAME; NAME1 alone without a first name
    QString FullAdress() const;
    QString Kuerzel() const; // "M" member (number requests included), "Z" pays for itself
    bool KZZahldatenkomplett() const;
    qint16 ALTER() const; // completed years today
    QString WohngebietText() const;

    // The communication texts by kind, each read once until ClearKommunikation.
    QString TelefonPrivat() const { return kommunikation(1); }
    QString TelefonGeschaeftlich() const { return kommunikation(2); }
    QString FaxPrivat() const { return kommunikation(3); }
    QString FaxGeschaeftlich() const { return kommunikation(4); }
    QString EMailPrivat() const { return kommunikation(5); }
    QString MOBIL() const { return kommunikation(7); }
    QString HomepagePrivat() const { return kommunikation(8); }
    QString PAGER() const { return kommunikation(9); }
    QString HomepageGeschaeftlich() const { return kommunikation(10); }
    void ClearKommunikation();

    // The payer: the item itself when it pays for itself, else the payer's address (completed when LoadItem is
    // true), held by this item until ZAHL_ADINR is set again; nullptr when the payer's row is not there.
    clsADRESSENItem *Zahler(bool LoadItem = false) const;
    // The addresses this one pays for; nullptr for an address not saved yet.
    std::shared_ptr<clsADRESSEN> ZahlerFuer(bool Reload = false);
    // The other addresses with the same family number, read anew on every call.
    std::shared_ptr<clsADRESSEN> Familienmitglieder();
    // Adds the address to the recently opened ones; the table keeps the ten newest rows of all users.
    void AddToRecent();

    // The child collections, created and loaded on first use and held until ClearChilds; an address not saved yet
    // gets empty ones, so that rows added to them are saved with it. Abteilungen loads the departments NrVon to
    // NrBis (either negative: only the other one; both negative: all); later calls return the same collection
    // whatever range they ask for.
    std::shared_ptr<clsABTEILUNGEN> Abteilungen(qint32 NrVon = -1, qint32 NrBis = -1);
    std::shared_ptr<clsEHRUNGEN> Ehrungen();
    std::shared_ptr<clsFUNKTIONEN> Funktionen();
    std::shared_ptr<clsKOMMUNIKATION> Kommunikationen();
    std::shared_ptr<clsMERKMALE> Merkmale();
    // The address's change rows, newest first, read anew on every call; with Datum (a date text) those of that day.
    std::shared_ptr<clsHISTORY> History(const QString &Datum = QString());
    // Drops every held collection; each is built anew on its next use.
    void ClearChilds();

    // The member account: bookings of kinds 1, 3 and 4 (Kontobuchungen) or donations of kind 2 (Kontospenden)
    // booked from DatumVon to DatumBis, or what SQL loads when given. A missing or zero date stands for the whole
    // range (01.01.1900 to 31.12.2199) and is handed back through the pointer. Read anew on every call; the
    // address saves the last bookings handed out.
    std::shared_ptr<clsBJOURNAL> Kontobuchungen(const QString &SQL = QString(), QDateTime *DatumVon = nullptr,
                                                QDateTime *DatumBis = nullptr);
    std::shared_ptr<clsBJOURNAL> Kontospenden(const QString &SQL = QString(), QDateTime *DatumVon = nullptr,
                                              QDateTime *DatumBis = nullptr);
    // A new dues booking (kind 1) of the member account, dated `date` (today when none is given), in the address's
    // currency, with the text followed by that date: what a payment or a returned debit booked by hand starts from.
    // The amounts are the caller's.
    std::shared_ptr<clsBJOURNALItem> newAccountBooking(const QString &text, const QDate &date = QDate());
    // Bookings of kinds 2 and 4 in the range; KZNurFuerSammelliste keeps the credits that count as donations.
    std::shared_ptr<clsBJOURNAL> KontospendenAlle(const QDateTime &DatumVon, const QDateTime &DatumBis,
                                                  bool KZNurFuerSammelliste = false);
    // The unpaid and the paid invoices, read on first use and held until ClearChilds.
    std::shared_ptr<clsRECHNUNGEN> RechnungenOffen();
    std::shared_ptr<clsRECHNUNGEN> RechnungenBezahlt();
    // The standard letter folders, as this address sees them; held until ClearChilds.
    std::shared_ptr<clsTXORDNER> TXOrdner();
    // The address's currency; nullptr when the catalogue lacks it.
    std::shared_ptr<clsWAEHRUNGENItem> Waehrung();
    // The yearly dues of every membership's dues keys together.
    money::Amount LaufenderBeitrag();
    // Whether a membership lies in the department range (always true for a negative AbtVon), or a dues key of a
    // membership in the dues key range.
    bool HasABT(qint16 AbtVon, qint16 AbtBis);
    bool HasBS(qint16 BSVon, qint16 BSBis);

    // Writes the columns derived from the stored address, its communication entries, its payer and its account
    // (shortcuts, address lines, birthday, payer's name and number, open amounts) for every row of that address key,
    // through `layer`: what a save does after writing the row, for rows written without an item (an import).
    static void WriteDerivedColumns(clsDbLayer &layer, qint32 adrInr);
    // The same for many address keys at once, by a few statements and one update per address. `saved` adds the
    // columns a run's save of these addresses writes (assignments such as "ARBD_JN = ?", the same for every address,
    // their values bound in their order) and the stamp of that save by `user`, so that each row is written once, and
    // the other `accounts` whose bookings the save changed (a payer charged for them), whose open amounts it writes
    // with theirs; a failure of those amounts' write is reported under the run's `objekt` and `routine`. The number
    // of rows written.
    struct SavedColumns
    {
        QString assignments;
        QVariantList values;
        QString user;
        std::vector<qint32> accounts = {};
        QString objekt = {};
        QString routine = {};
    };
    static qint64 WriteDerivedColumns(clsDbLayer &layer, const QList<qint32> &adrInrs,
                                      const SavedColumns *saved = nullptr);

protected:
    const QVariant &getterValue(int column, QVariant &computed) const override;
    void validateRules(ValCollection &messages) const override;
    bool beforeWrite(bool inserting) override;
    bool alwaysUpdatedDue(int column) const override;
    void afterWrite(bool inserting) override;
    void applyChildren(pattern::HistoryWriter *HisObject) override;
    void XX_Delete(pattern::HistoryWriter *HisObject) override;
    void XX_CreateHistory() override;
    qint32 historyAdrInr() const override { return ADR_INR(); }
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    QString noneAsEmpty(int column) const;
    QString kommunikation(int kind) const;
    void issueNumber(int column, bool inserting, const QString &routine);
    bool isDuplicatePerson() const;
    bool isDuplicateMemberNumber() const;
    // The payer chosen pays for himself, and an address that pays for others keeps paying for itself.
    void validatePayerChain(ValCollection &messages) const;
    // The name of the member whose bookings carry the number, as the first of them names him; none when no booking
    // carries it.
    std::optional<QString> bookingsNaming(qint64 mitglNr) const;
    // The bookings that carry the member number `before` carry the address's new one.
    void carryBookingsToNumber(qint64 before);
    void writeDerivedColumns();
    void addMainClubMembership(bool inserting);
    bool childrenValid() const;

    struct CachedText
    {
        bool loaded = false;
        QString text;
    };
    // What an address holds besides its columns once it is used for more than a list: the texts it looked up and
    // the collections it read. Made on first use, so that a list of many thousand addresses holds none of it.
    struct Held
    {
        std::array<CachedText, 11> m_kommunikation; // by communication kind
        QString m_wohngebietText;
        std::shared_ptr<clsADRESSEN> m_zahler;
        std::shared_ptr<clsADRESSEN> m_zahlerFuer;
        std::shared_ptr<clsABTEILUNGEN> m_abteilungen;
        std::shared_ptr<clsEHRUNGEN> m_ehrungen;
        std::shared_ptr<clsFUNKTIONEN> m_funktionen;
        std::shared_ptr<clsKOMMUNIKATION> m_kommunikationen;
        std::shared_ptr<clsMERKMALE> m_merkmale;
        std::shared_ptr<clsHISTORY> m_history;         // the last one handed out
        std::shared_ptr<clsBJOURNAL> m_kontobuchungen; // the last ones handed out: the address saves them
        std::shared_ptr<clsBJOURNAL> m_kontospenden;
        std::shared_ptr<clsBJOURNAL> m_kontospendenAlle;
        std::shared_ptr<clsRECHNUNGEN> m_rechnungenOffen;
        std::shared_ptr<clsRECHNUNGEN> m_rechnungenBezahlt;
        std::shared_ptr<clsTXORDNER> m_txordner;
        std::shared_ptr<clsWAEHRUNGEN> m_waehrungen;
    };
    Held &held() const;
    mutable std::unique_ptr<Held> m_held;
    bool m_rowWritten = false; // the derived columns follow the child rows, only after the row was written
    bool m_rowInserted = false;
};

#pragma once
// One booking of the member account journal (table BJOURNAL): a debit (SOLL) or a credit (HABEN) on the account of
// one address. Its save keeps the address's open balance and last payment date in step, marks settled dues and
// moves a new dues booking to the address that pays for the member.

#include "pattern/ItemBase.h"
#include "platform/Amount.h"

#include <memory>
#include <QDateTime>
#include <vector>

class clsADRESSEN;
class clsADRESSENItem;
class clsBEITRAGSSCHLUESSEL;
class clsBJOURNAL;
class clsWAEHRUNGEN;
class clsWAEHRUNGENItem;

// In the order of the export file (SaveToFile), which other programs read; the columns after LUSER are not
// exported.
#define CLSBJOURNAL_COLUMNS(X)                                                                                         \
    X(ID, "ID", Int32, Std, pattern::NotCopied)                                                                        \
    X(ADR_INR, "ADR_INR", Double, OwnKey, pattern::WholeNumber)                                                        \
    X(ID_SOLLSTELLUNG, "ID_SOLLSTELLUNG", Int32, Std)                                                                  \
    X(ID_LASTSCHRIFT, "ID_LASTSCHRIFT", Int32, Std)                                                                    \
    X(BS_NR, "BS_NR", Int32, Std)                                                                                      \
    X(ART, "ART", Text, Std)                                                                                           \
    X(BUCH_DAT, "BUCH_DAT", Date, Std)                                                                                 \
    X(EING_BETR, "EING_BETR", Double, Std)                                                                             \
    X(WKZ, "WKZ", Text, Own)                                                                                           \
    X(SOLL, "SOLL", Double, Std)                                                                                       \
    X(HABEN, "HABEN", Double, Std)                                                                                     \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(MITGL_NR, "MITGL_NR", Int64, Own)                                                                                \
    X(Buch_Text, "BUCH_TEXT", Text, Std)                                                                               \
    X(LAENDERUNG, "LAENDERUNG", Date, Std, pattern::AlwaysUpdated)                                                     \
    X(ID_RECHNUNGENPOS, "ID_RECHNUNGENPOS", Int32, Std)                                                                \
    X(ID_LASTSCHRIFTENPOS, "ID_LASTSCHRIFTENPOS", Int32, Std)                                                          \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(KUERZUNGUM, "KUERZUNGUM", Double, Std, pattern::NotCopied | pattern::NotInFile)                                  \
    X(KZSTORNIERT, "KZSTORNIERT", Bool, Std, pattern::NotCopied | pattern::NotInFile)                                  \
    X(KZKEINESPENDE, "KZKEINESPENDE", Bool, Std, pattern::NotCopied | pattern::NotInFile)                              \
    X(SPENDENDRUCK, "SPENDENDRUCK", Date, Std, pattern::NotInFile)                                                     \
    X(SPENDENBESCHREIBUNG1, "SPENDENBESCHREIBUNG1", Text, Std, pattern::NotInFile)                                     \
    X(SPENDENBESCHREIBUNG2, "SPENDENBESCHREIBUNG2", Text, Std, pattern::NotInFile)                                     \
    X(SPENDENBESCHREIBUNG3, "SPENDENBESCHREIBUNG3", Text, Std, pattern::NotInFile)                                     \
    X(SACHSPENDENART, "SACHSPENDENART", Int32, Std, pattern::NotInFile)                                                \
    X(Spendennummer, "SPENDENNUMMER", Int32, Std, pattern::NotInFile)                                                  \
    X(KZSACHSPENDENART_BELEGE, "KZSACHSPENDENART_BELEGE", Bool, Std, pattern::NotInFile)                               \
    X(bjoKZVerarbeitet, "BJOKZVERARBEITET", Bool, Std,                                                                 \
      pattern::NotCopied | pattern::NotInFile | pattern::AlwaysUpdated)                                                \
    X(bjoID_ID, "BJOID_ID", Int32, Std, pattern::NotCopied | pattern::NotInFile | pattern::AlwaysUpdated)              \
    X(SPENDENJAHR, "SPENDENJAHR", Int32, Own,                                                                          \
      pattern::NotCopied | pattern::NotInFile | pattern::NotAudited | pattern::AlwaysUpdated)

class clsBJOURNALItem : public pattern::ItemBase
{
public:
    enum Column { CLSBJOURNAL_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSBJOURNAL_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsBJOURNALItem();
    ~clsBJOURNALItem() override;

    CLSBJOURNAL_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // Inserting a booking of ART '1' or '4' also writes its transfer to the paying address. Writers that book on
    // the payer themselves (the debit-position run, the work-duty charge, the transfer rows) switch it off.
    bool UseAutomatic = true;

    clsBJOURNAL *Parent() const;

    // Dues booked for the member on the account of whoever pays for him: the account is the payer his record names
    // now (his own where that payer is no current address), and the booking's member number his. The save takes the
    // payer again as stored when it writes, inside its own transaction, so that a payer another user set meanwhile
    // gets the booking (and a member who pays for himself again his own account). A booking's transfer to the payer
    // likewise takes the payer as stored.
    void bookForPayerOf(const clsADRESSENItem &member);

    // Getters with a default: the account of the collection's owner while ADR_INR is 0, the member number of the
    // account's address (Zahler) while MITGL_NR is 0, and the currency "1" while WKZ is empty (kept).
    qint32 ADR_INR() const;
    qint64 MITGL_NR() const;
    QString WKZ() const;

    // SOLL and HABEN as amounts, for every sum and comparison.
    money::Amount debit() const { return money::Amount::fromDouble(SOLL()); }
    money::Amount credit() const { return money::Amount::fromDouble(HABEN()); }

    // Besides the common Let rules: the processed marking and bjoID_ID are plain variables without an event, and
    // a Let drops the look-ups that depend on its column.
    void let(int column, const QVariant &value) override;

    // The booking needs no dues key or donation kind; a load sets it when BS_NR is 0. Not stored.
    bool KZKeinBS() const { return m_kzKeinBS; }
    void setKZKeinBS(bool value) { m_kzKeinBS = value; }
    // The department of the booking; a value below 0 asks for the department of its dues key. Not stored.
    qint16 NR_ABTEILUNG() const;
    void setNR_ABTEILUNG(qint16 value) { m_nrAbteilung = value; }

    // Saves the booking in a transaction of its own, together with what the save writes beyond its row (open
    // amounts, last payment date, processed marking, the transfer rows). History rows go to the library's shared
    // history object, never to HisObject, and only with DoHistory. KZUmbuchung changes nothing that is written.
    void Apply(pattern::HistoryWriter *HisObject = nullptr) override;
    void Apply(pattern::HistoryWriter *HisObject, bool DoHistory, bool KZUmbuchung = false);
    // Changed apart from the reduction, the cancellation and the donation marking.
    bool IsDirty() const;

    // The address of the account (current addresses only), held until ADR_INR or ART is set.
    std::shared_ptr<clsADRESSENItem> Zahler() const;
    // The member the booking concerns: by MITGL_NR when it is above 0, else the account's address; held until
    // MITGL_NR or ART is set.
    std::shared_ptr<clsADRESSENItem> ZahlungFuer() const;
    // The address of the account, held for the item's life; nullptr when it is no current address.
    std::shared_ptr<clsADRESSENItem> Person() const;
    // The name of the dues key (ART 1, 3, 4) or of the donation kind (any other ART); held until BS_NR is set.
    QString BSText() const;
    // The name of the contribution kind ART; held until ART is set.
    QString BEITRAGSART() const;
    // The assignments of the dues key BS_NR to the member the booking concerns; held until BS_NR is set or a
    // payment settles the key.
    std::shared_ptr<clsBEITRAGSSCHLUESSEL> Beitragsschluessel() const;
    // What is still open on the booking's dues key for the member it concerns, on this account (debits less
    // credits, any kind, cancelled rows included); 0 when the member has no such assignment.
    money::Amount BSKontostand() const;
    // The booking's currency; held until WKZ or a donation description is set.
    std::shared_ptr<clsWAEHRUNGENItem> Waehrung() const;
    // No conversion takes place: the club books in one currency.
    double ChangeCurrency(double OriValue, qint32 OriWKZ, qint32 ZielWKZ) const;
    // The next donation receipt number of the calendar year: numbers count from 1 in each year of the booking
    // date, above every number the year holds and every one given out in it before (whatever became of its booking
    // since). Not reserved: the caller stores it with the booking.
    qint32 GetNewSpendennummer(qint16 YEAR) const;
    // Issues the next receipt number of the booking's year and saves it with the booking, its receipt printed now,
    // in one write transaction, so that no other user draws between the draw and the save; the unique index of the
    // year's numbers refuses a number another writer saved meanwhile. The number, or 0 when it failed (reported;
    // the booking then holds what it held before).
    qint32 SpendennummerVergeben();
    // The year the receipt number counts in: that of the booking date while there is a number, else 0.
    qint32 SPENDENJAHR() const { return Spendennummer() > 0 ? BUCH_DAT().date().year() : 0; }
    // Whether the booking may stand on a receipt: a credit of a donation (ART 2) or of dues booked as a donation
    // (ART 4), neither cancelled nor marked as no donation.
    bool IstSpende() const;
    // An in-kind donation (donation kind 3 or 6), which a collective receipt leaves out.
    bool IstSachspende() const;
    // Issues one receipt number for the bookings of a collective receipt (one member, one year), in one write
    // transaction: those of them that qualify (IstSpende, not in kind) and hold no number yet get the next number
    // of the year; every qualifying booking gets today's print date. When all of them were numbered before, the
    // receipt keeps the first one's number. The first booking numbered holds the number in the year's unique index,
    // the others share it. The number, or 0 when nothing qualifies or the save failed (reported; nothing is kept
    // then, the bookings hold what they held before).
    static qint32 SammelnummerVergeben(const std::vector<std::shared_ptr<clsBJOURNALItem>> &bookings);

protected:
    const QVariant &getterValue(int column, QVariant &computed) const override;
    // A loaded booking without a dues key needs none.
    void rowLoaded() override
    {
        m_kzKeinBS = BS_NR() == 0;
        m_sharesReceipt = Spendennummer() > 0 && heldValue(Col_SPENDENJAHR).toInt() == 0;
    }
    void validateRules(ValCollection &messages) const override;
    const QVariant &valueForWrite(int column, QVariant &computed) const override;
    bool alwaysUpdatedDue(int column) const override;
    void XX_Insert(pattern::HistoryWriter *HisObject) override;
    void XX_Update(pattern::HistoryWriter *HisObject) override;
    void XX_Delete(pattern::HistoryWriter *HisObject) override;
    void XX_CreateHistory() override;
    qint32 historyAdrInr() const override { return ADR_INR(); }

private:
    // What an insert writes beyond its row.
    bool setOwnersLastPayment(const QString &routine);
    void markSettledDues(const QString &routine);
    void writeOpenAmounts(std::vector<qint32> accounts, const QString &routine);
    // The transfer of a new dues booking to the paying address, with its counter-row on the member's account.
    void XX_SetzeUmbuchung();
    void writeTransferRows(clsBJOURNAL &accountA, clsBJOURNAL &accountB, bool sameSideOnA, const QString &textA,
                           const QString &textB, qint32 adrInrA, qint32 adrInrB, const clsADRESSENItem &concerned);

    // The year's receipt numbers count `number` as given out: it is never given again in that year, also once its
    // booking is deleted. False when it could not be written (reported).
    bool countReceiptNumber(qint32 number) const;

    std::shared_ptr<clsADRESSENItem> firstAddress(std::shared_ptr<clsADRESSEN> &held, const QString &sql,
                                                  const QVariant &key) const;
    void dropLookUps(int column);

    // The account as the payer of this member (ADR_INR) stands when the booking is written; 0: the account as set.
    void takeStoredPayer();
    qint32 m_payerOf = 0;
    bool m_kzKeinBS = false;
    // One of the later bookings of a collective receipt: its number stands in the year's unique index through the
    // receipt's first booking, so it writes no year of its own (SPENDENJAHR stays empty).
    bool m_sharesReceipt = false;
    mutable qint16 m_nrAbteilung = 0;
    bool m_doHistory = true;
    mutable std::shared_ptr<clsADRESSEN> m_zahler;
    mutable std::shared_ptr<clsADRESSEN> m_zahlungFuer;
    mutable std::shared_ptr<clsADRESSEN> m_person;
    mutable std::shared_ptr<clsBEITRAGSSCHLUESSEL> m_beitragsschluessel;
    mutable std::shared_ptr<clsWAEHRUNGEN> m_waehrungen;
    mutable QString m_bsText;
    mutable QString m_beitragsart;
};

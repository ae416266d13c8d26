#pragma once
// One cash box (table KASSE_EINSTELLUNGEN): its number and name, its link to the accounting (client, fiscal year,
// cash account; client 0 for none), the balance brought forward and which booking fields it asks for. It hands
// out the lists of its bookings and sums the balance of those still in the cash book.

#include "pattern/ItemBase.h"
#include "platform/Amount.h"

#include <memory>
#include <vector>

class AttachedDatabase;
class clsKASSE_BUCHUNGEN;
class clsKASSE_BUCHUNGENItem;

// In the order of the insert and the export file.
#define CLSKASSE_EINSTELLUNGEN_COLUMNS(X)                                                                              \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NR, "NR", Int32, Std)                                                                                            \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(FIBU_MANDANTNR, "FIBU_MANDANTNR", Int32, Std)                                                                    \
    X(FIBU_KASSENKONTO, "FIBU_KASSENKONTO", Int32, Std)                                                                \
    X(KASSENVORTRAG, "KASSENVORTRAG", Date, Std)                                                                       \
    X(VORTRAG, "VORTRAG", Double, Std)                                                                                 \
    X(BESTAND, "BESTAND", Double, Std)                                                                                 \
    X(KZSTEUER, "KZSTEUER", Bool, Std)                                                                                 \
    X(KZGEGENKONTO, "KZGEGENKONTO", Bool, Std)                                                                         \
    X(KZMITGLIEDSNR, "KZMITGLIEDSNR", Bool, Std)                                                                       \
    X(KZKOSTENSTELLE, "KZKOSTENSTELLE", Bool, Std)                                                                     \
    X(KZKOSTENTRAEGER, "KZKOSTENTRAEGER", Bool, Std)                                                                   \
    X(KZBELEG, "KZBELEG", Bool, Std)                                                                                   \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(FIBU_BUCHUNGSJAHR, "FIBU_BUCHUNGSJAHR", Int32, Std)

class clsKASSE_EINSTELLUNGENItem : public pattern::ItemBase
{
public:
    enum Column { CLSKASSE_EINSTELLUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSKASSE_EINSTELLUNGEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsKASSE_EINSTELLUNGENItem();
    ~clsKASSE_EINSTELLUNGENItem() override;

    CLSKASSE_EINSTELLUNGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The smallest number from 1 on that no cash box holds: what a new cash box is offered. Nothing is reserved.
    // 0 when it cannot be read.
    qint32 firstFreeNumber() const;

    // The bookings still in the cash book (KZFIBU false), read on first use and kept until Reload; a booking added
    // here is saved into this cash box, by itself or with the cash box's first save.
    std::shared_ptr<clsKASSE_BUCHUNGEN> Buchungen();
    // The bookings handed over to the accounting and not posted yet, read on first use and kept until Reload.
    std::shared_ptr<clsKASSE_BUCHUNGEN> FIBU_Buchungen();
    // The bookings still in the cash book, read anew on every call and not kept.
    std::shared_ptr<clsKASSE_BUCHUNGEN> Unbebuchte_Buchungen();
    // The balance of the bookings in Buchungen (receipts less expenses, new ones included), in cents; the balance
    // brought forward is not part of it.
    money::Amount GetSaldo();
    // The current balance of the cash box: the balance brought forward plus GetSaldo.
    money::Amount AktuellerBestand();
    // Drops the booking lists; the next use reads them again.
    void Reload();
    // Hands the given bookings of this cash box over to the accounting (KZFIBU) and carries them forward: the
    // balance brought forward takes their receipts less expenses and the carry-forward date their latest voucher
    // date. All in one transaction, and only when at least one booking still in the cash book is among them (others
    // are passed over). The count handed over, 0 when there was none, -1 when the save failed (reported; the cash
    // box and the bookings then hold what they held before). The booking lists are read anew afterwards.
    qint32 Uebergeben(const std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> &bookings);
    // Marks the given bookings of this cash box posted into the accounting (KZGEBUCHT), each row stamped as a save
    // stamps it, in the caller's transaction: the accounting's transaction over both files, with the member
    // database joined to the fiscal year's connection as `cashBook`. False, with the reason reported, when one of
    // them is no longer handed over and waiting (another user took it over meanwhile); the caller's transaction
    // must then not stand. The bookings in memory are left to the caller, who knows whether the work stands.
    bool MarkPosted(const std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> &bookings,
                    const AttachedDatabase &cashBook);

protected:
    // Number, name, and with an accounting client its fiscal year and cash account; the first failing check only.
    void validateRules(ValCollection &messages) const override;
    bool beforeWrite(bool inserting) override;
    // Only the first save of a cash box saves its bookings with it; an update writes the cash box alone.
    void applyChildren(pattern::HistoryWriter *HisObject) override;
    // A cash box with bookings that have not reached the accounting is not deleted: they would lose their cash box
    // and its cash account.
    void XX_Delete(pattern::HistoryWriter *HisObject) override;
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    bool m_inserting = false;
    std::shared_ptr<clsKASSE_BUCHUNGEN> m_buchungen;
    std::shared_ptr<clsKASSE_BUCHUNGEN> m_fibuBuchungen;
};

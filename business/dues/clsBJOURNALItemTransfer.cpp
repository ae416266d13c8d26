// The transfer of a new dues booking to the address that pays for the member: the payer's account carries the
// booking with the member's number and name, and the member's account shows it together with a counter-row of
// the same amount, so that it nets to zero there.

#include "tavoro/dues/clsBJOURNALItem.h"

#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"

namespace {
const QString journalTransferClass = QStringLiteral("clsBJOURNALItem");
const QString transferRoutine = QStringLiteral("XX_SetzeUmbuchung");

void reportMissing()
{
    basAllgemein::ErrorHandling(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                                journalTransferClass, transferRoutine);
}

// An account of the address to add rows to, without reading the rows it already holds.
std::unique_ptr<clsBJOURNAL> accountOf(clsADRESSENItem &address)
{
    auto account = std::make_unique<clsBJOURNAL>();
    account->setParent(&address);
    account->setART(QStringLiteral("'1','3','4'"));
    return account;
}
} // namespace

void clsBJOURNALItem::XX_SetzeUmbuchung()
{
    const double kind = conv::Val(ART());
    if (kind != 1 && kind != 4)
        return;
    // A booking without a dues key has no rows to move: theirs would need a key.
    if (KZKeinBS() && BS_NR() < 1)
        return;
    // The account and its payer as stored now, inside the save's transaction: a payer another user set since the
    // account was read (an account sheet held open) is the one that gets the booking.
    m_zahler.reset();
    const std::shared_ptr<clsADRESSENItem> account = Zahler();
    if (!account) {
        reportMissing();
        return;
    }
    // A booking without a debit counts as a credit, also one without any amount.
    const QString transferText = QStringLiteral("Umbuchung auf ");
    if (account->KZZAHLER()) {
        // The payer's own account; only a booking for another member moves anything, onto that member's account.
        if (account->MITGL_NR() == MITGL_NR())
            return;
        const std::shared_ptr<clsADRESSENItem> member = ZahlungFuer();
        if (!member) {
            reportMissing();
            return;
        }
        const std::unique_ptr<clsBJOURNAL> memberAccount = accountOf(*member);
        writeTransferRows(*memberAccount, *memberAccount, true, Buch_Text(), transferText + account->FullName(),
                          member->ADR_INR(), member->ADR_INR(), *member);
        return;
    }
    // A member's own account: the booking moves to his payer, as the account's stored row names him; its
    // counter-row stands in this booking's collection, the account the member's address owns.
    clsBJOURNAL *ownAccount = Parent();
    auto *owner = ownAccount ? qobject_cast<clsADRESSENItem *>(ownAccount->Parent()) : nullptr;
    clsADRESSENItem *payer = owner ? account->Zahler() : nullptr;
    if (!payer) {
        reportMissing();
        return;
    }
    const std::unique_ptr<clsBJOURNAL> payerAccount = accountOf(*payer);
    writeTransferRows(*ownAccount, *payerAccount, false, transferText + payer->FullName(), Buch_Text(),
                      account->ADR_INR(), payer->ADR_INR(), *account);
}

void clsBJOURNALItem::writeTransferRows(clsBJOURNAL &accountA, clsBJOURNAL &accountB, bool sameSideOnA,
                                        const QString &textA, const QString &textB, qint32 adrInrA, qint32 adrInrB,
                                        const clsADRESSENItem &concerned)
{
    const bool onCredit = debit().isZero();
    const double amount = onCredit ? HABEN() : SOLL();
    const QDateTime day = conv::dateTime(BUCH_DAT().date());
    const auto write = [&](clsBJOURNAL &target, bool sameSide, const QString &text, qint32 adrInr, bool kzUmbuchung) {
        const std::shared_ptr<clsBJOURNALItem> row = target.Add(pattern::StatusNew);
        if (!row)
            return;
        row->UseAutomatic = false;
        row->setADR_INR(adrInr);
        row->setMITGL_NR(concerned.MITGL_NR());
        row->setNAME(concerned.FullNameNV());
        row->setBuch_Text(text);
        row->setART(ART());
        row->setWKZ(WKZ());
        row->setBS_NR(BS_NR());
        row->setBUCH_DAT(day);
        // The same side as the booking, or the other side as its counter-row.
        if (sameSide == onCredit)
            row->setHABEN(amount);
        else
            row->setSOLL(amount);
        row->Apply(nullptr, true, kzUmbuchung);
        // A row its rules refused (a booking without dues key) is not written and does not stay in the account.
        if (row->Status() == pattern::StatusNew && target.CountAll() > 0 && target.Item(target.CountAll()) == row)
            target.Remove(target.CountAll());
    };
    write(accountA, sameSideOnA, textA, adrInrA, false);
    if (context().HasErrors())
        return;
    // Only the counter-row of a debit on the payer's own account is marked as a transfer; it changes nothing that
    // is written.
    write(accountB, !sameSideOnA, textB, adrInrB, sameSideOnA && !onCredit);
}

// Donation receipts started from the member account sheet: the current donation of the donations tab goes to the
// receipt entry, the receipt letter goes to the editor, and the sheet closes once a receipt was made.

#include "DonationFixture.h"

#include "accounts/sheet/bapiKONTOBLATT.h"
#include "accounts/sheet/fKontoblatt.h"
#include "controls/fAuswahl.h"
#include "platform/DataGrid.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QListWidget>
#include <QTabWidget>

namespace {

using accounts::sheet::fKontoblatt;

// Starts a receipt from the donations tab of an account sheet and checks the letter, the messages
// and whether the sheet was closed. SetUp() stores two donations for member 10, the second of them
// cancelled, and opens the sheet on that member; select() then places the cursor from which
// XX_Bescheinigungen() takes its donation. Choices that open on the way are answered with their
// first row by formScript.
class SheetReceipts : public DonationFixture
{
protected:
    void SetUp() override
    {
        DonationFixture::SetUp();
        // Without an application there is nothing to build on; sheetWindow then stays null, so
        // sheet() must not be called.
        if (!application)
            return;
        formScript = [](QDialog &form) {
            if (auto *choice = qobject_cast<fAuswahl *>(&form)) {
                choice->lstWerte()->setCurrentRow(0);
                choice->cmdOK_Click();
            }
        };
        add({1, 10, QDate(2026, 3, 1), 50});
        add({2, 10, QDate(2026, 3, 2), 20, QStringLiteral("2"), 1, 0, true});
        addresses = std::make_shared<clsADRESSEN>();
        addresses->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = 10"), QVariantList{});
        sheetWindow = std::make_unique<fKontoblatt>();
        sheet().setClubSource([this] { return std::optional<reports::ReportClub>(club()); });
        sheet().setParentObj(addresses->Item(1));
        // Brings the donations tab to the front, since the receipt is made from its current row.
        sheet().MyTab()->setCurrentIndex(1);
    }
    void TearDown() override
    {
        // The sheet goes first because it works on an item of addresses and its club source
        // captures this fixture. After the early return in SetUp() both pointers are null and
        // reset() does nothing.
        sheetWindow.reset();
        addresses.reset();
        DonationFixture::TearDown();
    }
    fKontoblatt &sheet() { return *sheetWindow; }

    // Puts the donations tab's cursor on the booking with that ID, or on no row for 0.
    void select(qint32 id)
    {
        // The cursor is taken off first, so an ID that is not found also leaves no row selected.
        // Positions in the collection start at 1 and need not equal grid rows, hence the
        // translation by RowOfItem().
        auto &panel = *sheet().bapiKONTOBLATT_Spenden();
        panel.Grid()->setRow(0);
        const auto journal = panel.ParentObj();
        for (qint32 position = 1; journal && position <= journal->CountAll(); ++position)
            if (journal->Item(position)->ID() == id)
                panel.Grid()->setRow(panel.Grid()->RowOfItem(position));
    }

    std::shared_ptr<clsADRESSEN> addresses;
    // Declared after addresses, so it is also destroyed before it.
    std::unique_ptr<fKontoblatt> sheetWindow;
};

TEST_F(SheetReceipts, AReceiptOfTheCurrentDonationIsPrintedAndClosesTheSheet)
{
    // The cancelled donation is listed as well, which is why the refusal has to come when a
    // receipt is asked for.
    ASSERT_EQ(sheet().bapiKONTOBLATT_Spenden()->Grid()->RowCount(), 2);
    select(1);
    sheet().XX_Bescheinigungen();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(letters(), QStringList{QStringLiteral("Neues Dokument: 1/2026")});
    EXPECT_EQ(sheet().result(), QDialog::Accepted);
}

TEST_F(SheetReceipts, WithoutAReceiptTheSheetStaysOpenWithTheReason)
{
    const struct
    {
        qint32 id;
        const char *message;
    } cases[] = {
        {0, "Bitte selektieren Sie eine Spendenbuchung."},
        {2, "Diese Spende ist storniert. Ein Ausdruck ist nicht möglich."},
    };
    // Both cases use the same sheet: it must still be open after the first refusal for the second
    // to mean anything.
    for (const auto &c : cases) {
        select(c.id);
        sheet().XX_Bescheinigungen();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.id;
        // No letter may have been opened, not even one that was given up later.
        EXPECT_TRUE(opened.empty()) << c.id;
        EXPECT_EQ(sheet().result(), QDialog::Rejected) << c.id;
    }
}

} // namespace

// The donations program: the year's donations with their total, the filter, cancelling from the popup menu and
// receipts for all listed donations, driven through its controls with every question scripted.

#include "DonationFixture.h"

#include "accounts/donations/conSPENDEN.h"
#include "controls/basisTextbox.h"
#include "controls/fAuswahl.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

using accounts::donations::conSPENDEN;

// Drives the program window through its own controls. A test first adds its bookings and then
// calls open(); the helpers below reach into the window, so they need open() to have run.
class DonationsProgram : public DonationFixture
{
protected:
    void SetUp() override
    {
        DonationFixture::SetUp();
        // Bookings are dated relative to this year, because the window opens with the range from
        // 01.01. to 31.12. of the current year.
        year = platform::now().date().year();
        // Answers the choice form by marking a row and confirming. The row is read when the form
        // appears, so a test can change chosenRow between two runs; this script leaves other kinds
        // of forms alone.
        formScript = [this](QDialog &form) {
            if (auto *choice = qobject_cast<fAuswahl *>(&form)) {
                choice->lstWerte()->setCurrentRow(chosenRow);
                choice->cmdOK_Click();
            }
        };
    }

    void open()
    {
        program = std::make_unique<conSPENDEN>();
        program->resize(900, 500);
        // The club comes from a function, which lets a test swap in one that returns no club.
        program->setClubSource([this] { return std::optional<reports::ReportClub>(club()); });
        program->SetParentObj();
    }
    // Controls are found by object name; the name has to be one the window really has, since the
    // result is dereferenced at once.
    platform::DataGrid &grid() const { return *program->findChild<platform::DataGrid *>(QStringLiteral("GridEX")); }
    QString total() const { return program->findChild<QLabel *>(QStringLiteral("lblKontostand"))->text(); }
    basisTextbox &field(const char *name) const { return *program->findChild<basisTextbox *>(QLatin1String(name)); }
    QAction *entry(const char *name) const { return program->PopUp()->findChild<QAction *>(QLatin1String(name)); }
    // Puts the cursor on the row of the booking with that ID.
    void select(qint32 id)
    {
        for (int row = 1; row <= grid().RowCount(); ++row)
            if (grid().CellValue(row, QStringLiteral("ID")).toInt() == id || rowId(row) == id)
                return grid().setRow(row);
        FAIL() << "no row of booking " << id;
    }
    // ColIndex holds the item's position in the program's collection, counted from 1. A row
    // without a position gives 0, which matches no booking of these tests as their IDs start at 1.
    qint32 rowId(int row) const
    {
        const int position = grid().CellValue(row, QStringLiteral("ColIndex")).toInt();
        return position > 0 ? qint32(program->ParentObj()->Item(position)->ID()) : 0;
    }

    int year = 0;
    int chosenRow = 0;
    std::unique_ptr<conSPENDEN> program;
};

TEST_F(DonationsProgram, OpensOnTheYearWithCancelledDonationsListedButNotCounted)
{
    // Of the five bookings, 4 lies in the year before and 5 is flagged as no donation, which
    // leaves three rows. Booking 3 is cancelled, so its 100 stays out of the total: 40 + 60.5 =
    // 100.50.
    add({1, 10, QDate(year, 2, 1), 40});
    add({2, 20, QDate(year, 3, 1), 60.5});
    add({3, 20, QDate(year, 4, 1), 100, QStringLiteral("2"), 1, 0, true});
    add({4, 20, QDate(year - 1, 4, 1), 70});
    add({5, 20, QDate(year, 4, 1), 70, QStringLiteral("2"), 1, 0, false, true});
    open();
    EXPECT_EQ(field("txtBuchungVon").Text(), QStringLiteral("01.01.%1").arg(year));
    EXPECT_EQ(field("txtBuchungBis").Text(), QStringLiteral("31.12.%1").arg(year));
    EXPECT_EQ(grid().RowCount(), 3);
    EXPECT_EQ(total(), QStringLiteral("100,50 €"));
    EXPECT_EQ(program->Spendenjahr(), QString::number(year));

    // One member's donations; a typed range without a valid date is refused with its message.
    field("txtMitglNR").setText(QStringLiteral("1"));
    // Member number 1 belongs to donor 10, who has only booking 1.
    program->cmdAuswahlAnwenden_Click();
    EXPECT_EQ(grid().RowCount(), 1);
    field("txtMitglNR").setText(QString());
    field("txtBuchungVon").setText(QStringLiteral("01.01.%1").arg(year - 1));
    program->cmdAuswahlAnwenden_Click();
    // The wider range adds booking 4 to the first three; booking 5 stays out because of its flag
    // and not its date.
    EXPECT_EQ(grid().RowCount(), 4);
    field("txtBuchungBis").setText(QString());
    program->cmdAuswahlAnwenden_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Bitte tragen Sie ein gültiges Von und gültiges Bis Datum ein."));
    // The refused range leaves the rows of the last valid one in place.
    EXPECT_EQ(grid().RowCount(), 4);
}

TEST_F(DonationsProgram, ADonationStoredByOtherWorkShowsOnceControlIsBack)
{
    add({1, 10, QDate(year, 2, 1), 40});
    open();
    ASSERT_EQ(grid().RowCount(), 1);
    // Written while the window is open. The list is refreshed from the event loop, so the row
    // count changes only after processEvents.
    add({2, 20, QDate(year, 3, 1), 60.5});
    EXPECT_EQ(grid().RowCount(), 1) << "not while the writer still runs";
    QCoreApplication::processEvents();
    EXPECT_EQ(grid().RowCount(), 2);
    EXPECT_EQ(total(), QStringLiteral("100,50 €"));
}

TEST_F(DonationsProgram, TheMemberFieldOffersTheDonorsOfTheRangeOnly)
{
    add({1, 10, QDate(year, 2, 1), 40});
    add({2, 20, QDate(year - 1, 3, 1), 60.5});
    open();
    basisTextbox &member = field("txtMitglNR");
    // Plays the click on the field's button: the signal comes first, because its handler may
    // cancel or prepare the selection, and then the field's SQL is run. A cancelled click and a
    // failed query both give an empty list, so the refusal below is also checked by its message.
    const auto offered = [this, &member] {
        clsDbLayer *layer = nullptr;
        bool cancel = false;
        Q_EMIT member.BeforeButtonClick(layer, cancel);
        QStringList names;
        if (cancel)
            return names;
        const DBRecordsetPtr rows = db().OpenRecordset(member.AuswahlSQL(), member.AuswahlValues(),
                                                       QStringLiteral("Test"), QStringLiteral("offered"));
        if (!rows)
            return names;
        for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
            names << rows->FieldValue(QStringLiteral("NAME1")).toString();
        return names;
    };
    // Clausen's only donation is from the year before, so he appears once the range starts a year
    // earlier.
    EXPECT_EQ(offered(), QStringList{QStringLiteral("Berger")});
    field("txtBuchungVon").setText(QStringLiteral("01.01.%1").arg(year - 1));
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("Berger"), QStringLiteral("Clausen")}));
    // The range comes first: without it the list does not open.
    field("txtBuchungBis").setText(QString());
    EXPECT_TRUE(offered().isEmpty());
    EXPECT_EQ(lastMessage(), QStringLiteral("Bitte tragen Sie ein gültiges Von und gültiges Bis Datum ein."));
    // Donor 10 has member number 1, so the shown number and the key differ and must not be
    // swapped.
    EXPECT_EQ(member.AuswahlReturnField(), QStringLiteral("MITGL_NR"));
    EXPECT_EQ(member.AuswahlReturnKeyField(), QStringLiteral("ADR_INR"));
}

TEST_F(DonationsProgram, PrintMakesTheDonationListOfTheShownDonationsAndShowsIt)
{
    add({1, 10, QDate(year, 2, 1), 40});
    add({2, 20, QDate(year, 3, 1), 60.5});
    open();
    program->DoPrint();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(documents(), QStringList{QStringLiteral("Spendenliste")});
    EXPECT_EQ(previews, 1);

    // Without an open club there is nothing to print on.
    program->setClubSource([] { return std::optional<reports::ReportClub>(); });
    program->DoPrint();
    // Still 1 from the first print: the second call ended without a preview.
    EXPECT_EQ(previews, 1);
}

TEST_F(DonationsProgram, CancellingFromThePopupAsksAndAReceiptedDonationCannotBeCancelled)
{
    add({1, 10, QDate(year, 2, 1), 40});
    add({2, 10, QDate(year, 3, 1), 60});
    // Marks booking 2 as receipted directly in the table, before the window reads it.
    execute(QStringLiteral("UPDATE BJOURNAL SET SPENDENDRUCK = ?, SPENDENNUMMER = 1 WHERE ID = 2"),
            {conv::dateTime(QDate(year, 3, 5))});
    open();
    select(2);
    // The menu entries are read only after prepareMenu, which sets them for the selected row.
    ASSERT_TRUE(program->prepareMenu());
    EXPECT_FALSE(entry("mnuPopUpSpendeStornieren")->isEnabled());
    EXPECT_TRUE(entry("mnuPopUpBescheinigungDrucken")->isEnabled());

    select(1);
    // Scripts the reply to the next question. No must leave the flag untouched, while the Yes
    // further down sets it.
    answers = {platform::vbNo};
    program->mnuPopUpSpendeStornieren_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Möchten Sie diese Spende stornieren?"));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KZSTORNIERT FROM BJOURNAL WHERE ID = 1")).toBool());
    answers = {platform::vbYes};
    program->mnuPopUpSpendeStornieren_Click();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT KZSTORNIERT FROM BJOURNAL WHERE ID = 1")).toBool());
    // Booking 1 with its 40 no longer counts, leaving the 60 of booking 2.
    EXPECT_EQ(total(), QStringLiteral("60,00 €"));

    // A cancelled donation can always be restored, without a question, and prints no receipt.
    select(1);
    ASSERT_TRUE(program->prepareMenu());
    EXPECT_EQ(entry("mnuPopUpSpendeStornieren")->text(), QStringLiteral("Stornierung aufheben"));
    EXPECT_FALSE(entry("mnuPopUpBescheinigungDrucken")->isEnabled());
    // An unchanged number of messages proves that restoring asks nothing.
    const size_t asked = messages.size();
    program->mnuPopUpSpendeStornieren_Click();
    EXPECT_EQ(messages.size(), asked);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KZSTORNIERT FROM BJOURNAL WHERE ID = 1")).toBool());
}

TEST_F(DonationsProgram, ReceiptsForAllNumberTheListedDonationsPerYear)
{
    add({1, 10, QDate(year, 2, 1), 40});
    add({2, 10, QDate(year, 3, 1), 60});
    add({3, 20, QDate(year, 4, 1), 25});
    open();
    chosenRow = 1; // "Sammelbescheinigung (wenn möglich)"
    program->cmdBescheinigungAlle_Click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // Both donations of donor 10 share one collective receipt and so one number. Donor 20 has a
    // single donation, which this choice leaves without a receipt, hence 0.
    EXPECT_EQ(number(1), 1);
    EXPECT_EQ(number(2), 1);
    EXPECT_EQ(number(3), 0);
    EXPECT_EQ(letters(), QStringList{QStringLiteral("Sammelbestätigung: 1/%1").arg(year)});
    // The address and the period of the donation list were asked before.
    EXPECT_TRUE(formsShown.contains(QStringLiteral("fAdressauswahl"))) << formsShown.join(QLatin1Char(','));
    chosenRow = 0;
    program->cmdBescheinigungAlle_Click();
    // The second run takes only the donation still without a receipt and continues the numbering
    // at 2.
    EXPECT_EQ(number(3), 2);
    // Stops the test here if a letter is lacking, before last() is called on the list.
    ASSERT_EQ(letters().size(), 2);
    EXPECT_EQ(letters().last(), QStringLiteral("Geldspende: 2/%1").arg(year));
    // Nothing left without a receipt.
    program->cmdBescheinigungAlle_Click();
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Es wurden keine Spenden gefunden zu denen keine Bescheinigung gedruckt wurde."));
    // RowOfItem turns the position in the collection into a grid row; the grid shows the new
    // number without being reopened.
    EXPECT_EQ(grid().CellText(grid().RowOfItem(1), QStringLiteral("Spendennummer")), QStringLiteral("1"));
}

TEST_F(DonationsProgram, WithoutTheRightToChangeDonationsNothingIsNumbered)
{
    // Takes away the right to issue receipts but leaves the one to view donations, so the window
    // still opens with its list.
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = ?"),
            {accounts::donations::RechtSpendenBescheinigen});
    // Follows the delete and precedes open(), so that the window works with the reduced rights.
    application->Reload();
    add({1, 10, QDate(year, 2, 1), 40});
    open();
    // Tries both ways of changing a donation, receipts and cancelling; the table must show neither
    // a number nor the flag afterwards.
    program->cmdBescheinigungAlle_Click();
    select(1);
    program->mnuPopUpSpendeStornieren_Click();
    EXPECT_EQ(number(1), 0);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KZSTORNIERT FROM BJOURNAL WHERE ID = 1")).toBool());
    EXPECT_EQ(lastMessage(), QStringLiteral("Sie besitzen kein Recht, Spenden zu bearbeiten oder "
                                            "Zuwendungsbestätigungen zu drucken."));
}

} // namespace

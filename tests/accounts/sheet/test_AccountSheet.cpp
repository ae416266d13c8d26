// The member account sheet: what each tab lists and balances, the date filter, the donation commands and the
// commands a former member's sheet refuses, and those a login without the right to change addresses is refused.

#include "AccountSheetFixture.h"

#include "accounts/sheet/bapiKONTOBLATT.h"
#include "accounts/sheet/fKontoblatt.h"
#include "controls/basisTextbox.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"
#include "shell/ErrorSink.h"
#include "shell/RegistryOptions.h"
#include "tavoro/dues/clsBJOURNAL.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using accounts::sheet::bapiKONTOBLATT;
using accounts::sheet::fKontoblatt;

namespace {

class AccountSheetTest : public AccountSheetFixture
{
protected:
    QPushButton *button(fKontoblatt &sheet, const char *name)
    {
        return sheet.findChild<QPushButton *>(QLatin1String(name));
    }
    // Puts the panel's cursor on the row of the booking with that ID.
    void select(bapiKONTOBLATT &panel, qint32 id)
    {
        const auto journal = panel.ParentObj();
        for (qint32 position = 1; position <= journal->CountAll(); ++position) {
            if (journal->Item(position)->ID() == id)
                panel.Grid()->setRow(panel.Grid()->RowOfItem(position));
        }
    }
};

TEST_F(AccountSheetTest, EachTabListsItsKindsWithTheBalanceOfTheWholeAccount)
{
    fKontoblatt sheet;
    sheet.setParentObj(member());
    bapiKONTOBLATT &bookings = *sheet.bapiKONTOBLATT_Buchungen();
    bapiKONTOBLATT &donations = *sheet.bapiKONTOBLATT_Spenden();
    EXPECT_EQ(bookings.Grid()->ItemCount(), 3);
    // 120 + 10 debit less 80 paid.
    EXPECT_EQ(bookings.lblKontostand()->text(), QStringLiteral("50,00 EUR"));
    EXPECT_EQ(donations.Grid()->ItemCount(), 2);
    // Donations read positive, the cancelled one left out.
    EXPECT_EQ(donations.lblKontostand()->text(), QStringLiteral("50,00 EUR"));
    select(bookings, 1);
    EXPECT_EQ(bookings.Grid()->Value(QStringLiteral("SOLL")).toString(), QStringLiteral("120,00 EUR"));
    EXPECT_EQ(bookings.Grid()->Value(QStringLiteral("HABEN")).toString(), QString());

    sheet.MyTab()->setCurrentIndex(1);
    EXPECT_EQ(button(sheet, "cmdManuelleBuchung")->text(), QStringLiteral("Manuelle Spende hinzufügen"));
    EXPECT_FALSE(button(sheet, "cmdBuchungenVerarbeiten")->isEnabled());
}

TEST_F(AccountSheetTest, DateFilterListsKindsOneAndFourInTheRangeAndKeepsTheBalance)
{
    fKontoblatt sheet;
    sheet.setParentObj(member());
    bapiKONTOBLATT &bookings = *sheet.bapiKONTOBLATT_Buchungen();
    bookings.txtBuchungVon()->setText(QStringLiteral("01.01.2026"));
    bookings.txtBuchungBis()->setText(QStringLiteral("31.01.2026"));
    bookings.XX_AuswahlAnwenden();
    // The debit of January; the payment lies after the range and kind 3 is no kind of the filter.
    ASSERT_EQ(bookings.Grid()->ItemCount(), 1) << lastMessage().toStdString() << errorText().toStdString();
    EXPECT_EQ(bookings.ParentObj()->Item(1)->ID(), 1);
    EXPECT_EQ(bookings.lblKontostand()->text(), QStringLiteral("50,00 EUR"));
    EXPECT_EQ(shell::BuchungsdatumVon().date(), QDate(2026, 1, 1));

    // Only an end: everything up to it, the start remembered as 90 days before today.
    bookings.txtBuchungVon()->setText(QString());
    bookings.txtBuchungBis()->setText(QStringLiteral("28.02.2026"));
    bookings.XX_AuswahlAnwenden();
    EXPECT_EQ(bookings.Grid()->ItemCount(), 2);
    EXPECT_EQ(shell::BuchungsdatumVon().date(), platform::today().addDays(-90));
    EXPECT_TRUE(messages.empty());
}

TEST_F(AccountSheetTest, DateFilterWithoutAnyDateSaysSoAndLeavesTheList)
{
    fKontoblatt sheet;
    sheet.setParentObj(member());
    bapiKONTOBLATT &bookings = *sheet.bapiKONTOBLATT_Buchungen();
    bookings.txtBuchungVon()->setText(QString());
    bookings.txtBuchungBis()->setText(QString());
    bookings.XX_AuswahlAnwenden();
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Bitte geben Sie mindestens ein Datum aus Auswahlkriterium ein um Buchungen zu suchen."));
    EXPECT_EQ(bookings.Grid()->ItemCount(), 3);
    EXPECT_EQ(shell::BuchungsdatumBis().date(), platform::today());
    EXPECT_EQ(bookings.txtBuchungVon()->Text(), platform::today().addDays(-90).toString(QStringLiteral("dd.MM.yyyy")));
}

TEST_F(AccountSheetTest, PopupOffersCancellingOnlyForDonationsThatMayStillBeCancelled)
{
    execute(QStringLiteral("UPDATE BJOURNAL SET SPENDENDRUCK = ? WHERE ID IN (4, 5)"), {day(2026, 3, 5)});
    book(6, QStringLiteral("2"), 0.0, 30.0, 1, day(2026, 3, 6), QStringLiteral("Offen"));
    fKontoblatt sheet;
    sheet.setParentObj(member());
    bapiKONTOBLATT &donations = *sheet.bapiKONTOBLATT_Spenden();
    select(donations, 4);
    EXPECT_EQ(donations.popupCaption(), QString()) << "receipt printed";
    select(donations, 5);
    EXPECT_EQ(donations.popupCaption(), QStringLiteral("Spendenstornierung aufheben")) << "cancelled, printed";
    select(donations, 6);
    EXPECT_EQ(donations.popupCaption(), QStringLiteral("Spende stornieren"));

    answers = {platform::vbYes};
    donations.XX_SpendeStornieren();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT KZSTORNIERT FROM BJOURNAL WHERE ID = 6")).toBool());
    EXPECT_EQ(lastMessage(), QStringLiteral("Möchten Sie diese Spende stornieren?"));
    // Lifting a cancellation asks nothing.
    select(donations, 5);
    const size_t asked = messages.size();
    donations.XX_SpendeStornieren();
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KZSTORNIERT FROM BJOURNAL WHERE ID = 5")).toBool());
    EXPECT_EQ(messages.size(), asked);
}

// A donation taken over from old data without a text and with an amount on both sides: cancelling it is refused by
// both of its checks, and the user reads both in one notice; nothing is written and no error window opens.
TEST_F(AccountSheetTest, CancellingADonationItsChecksRefuseTellsEveryMessageInOneNotice)
{
    book(6, QStringLiteral("2"), 5.0, 30.0, 1, day(2026, 3, 6), QString());
    shell::ErrorSink &sink = shell::ErrorSink::instance();
    sink.setErrors(&errors);
    fKontoblatt sheet;
    sheet.setParentObj(member());
    bapiKONTOBLATT &donations = *sheet.bapiKONTOBLATT_Spenden();
    select(donations, 6);
    ASSERT_EQ(donations.popupCaption(), QStringLiteral("Spende stornieren"));
    answers = {platform::vbYes};
    messages.clear();
    donations.XX_SpendeStornieren();
    QCoreApplication::processEvents();
    sink.setErrors(nullptr);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Möchten Sie diese Spende stornieren?"));
    EXPECT_EQ(messages[1].title, QStringLiteral("Hinweis"));
    EXPECT_EQ(messages[1].text.toStdString(),
              "Bitte geben Sie einen Buchungstext ein.\nBitte geben Sie einen SOLL oder HABEN Betrag ein.");
    EXPECT_FALSE(formsShown.contains(QStringLiteral("fError")));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KZSTORNIERT FROM BJOURNAL WHERE ID = 6")).toBool());
}

TEST_F(AccountSheetTest, FormerMembersSheetTakesNoNewBookingsAndNoDeletion)
{
    execute(QStringLiteral("UPDATE ADRESSEN SET KZEHEMALIG = TRUE"));
    fKontoblatt sheet;
    sheet.setParentObj(member());
    EXPECT_FALSE(button(sheet, "cmdLoeschen")->isEnabled());
    EXPECT_FALSE(button(sheet, "cmdManuelleBuchung")->isEnabled());
}

TEST_F(AccountSheetTest, DeletingKeepsDuesBookingsAndDeletesAHandMadeDonationAfterTheQuestion)
{
    fKontoblatt sheet;
    sheet.setParentObj(member());
    sheet.XX_Loeschen();
    EXPECT_EQ(lastMessage(), QStringLiteral("Buchungen dürfen nicht gelöscht werden. Bitte gleichen Sie es mit einer "
                                            "passenden Gegenbuchung aus."));

    execute(QStringLiteral("UPDATE BJOURNAL SET SPENDENNUMMER = 3, SPENDENJAHR = 2026 WHERE ID = 5"));
    sheet.setParentObj(member());
    sheet.MyTab()->setCurrentIndex(1);
    select(*sheet.bapiKONTOBLATT_Spenden(), 5);
    sheet.XX_Loeschen();
    EXPECT_EQ(lastMessage(), QStringLiteral("Automatisch generierte oder bereits verarbeitete Buchungen können nicht "
                                            "gelöscht werden. Bitte fügen Sie eine manuelle Gegenbuchung ein."));

    select(*sheet.bapiKONTOBLATT_Spenden(), 4);
    answers = {platform::vbYes};
    sheet.XX_Loeschen();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ID = 4")).toInt(), 0);
    EXPECT_EQ(sheet.bapiKONTOBLATT_Spenden()->Grid()->ItemCount(), 1);
}

// The right to change addresses is asked again at every write of a sheet opened while the login held it: a right
// withdrawn meanwhile leaves every booking and donation as it was. A sheet opened without it offers no write.
TEST_F(AccountSheetTest, WithoutTheRightToChangeAddressesNothingIsWritten)
{
    fKontoblatt sheet;
    sheet.setParentObj(member());
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG"));
    bapiKONTOBLATT &donations = *sheet.bapiKONTOBLATT_Spenden();
    // The first on the bookings' tab, where the sheet opened; the others on the donations' tab.
    const struct
    {
        const char *what;
        std::function<void()> command;
    } commands[] = {
        {"Buchungen verarbeiten", [&] { button(sheet, "cmdBuchungenVerarbeiten")->click(); }},
        {"Löschen",
         [&] {
             sheet.MyTab()->setCurrentIndex(1);
             select(donations, 4);
             button(sheet, "cmdLoeschen")->click();
         }},
        {"Spende stornieren", [&] { donations.XX_SpendeStornieren(); }},
        {"Spende buchen", [&] { button(sheet, "cmdManuelleBuchung")->click(); }},
    };
    for (const auto &c : commands) {
        SCOPED_TRACE(c.what);
        messages.clear();
        formsShown.clear();
        answers = {platform::vbYes};
        c.command();
        EXPECT_TRUE(formsShown.isEmpty()) << formsShown.join(u',').toStdString();
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Sie besitzen kein Recht"))) << lastMessage().toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")).toInt(), 5);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KZSTORNIERT FROM BJOURNAL WHERE ID = 4")).toBool());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE BJOKZVERARBEITET")).toInt(), 0);

    fKontoblatt withoutRight;
    withoutRight.setParentObj(member());
    EXPECT_FALSE(button(withoutRight, "cmdLoeschen")->isEnabled());
    EXPECT_FALSE(button(withoutRight, "cmdManuelleBuchung")->isEnabled());
    EXPECT_FALSE(button(withoutRight, "cmdBuchungenVerarbeiten")->isEnabled());
}

} // namespace

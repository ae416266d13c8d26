/*
 * Drives the cost group dialog and its two lists, cost centres and cost units, against a real
 * bookkeeping year and checks the results in the widgets, the message log and the database. A test
 * queues the user's part before the call that needs it: formScript acts while a dialog is open,
 * answers holds the reply to a question. Bookings are inserted before the dialog is filled,
 * because the actual and remaining amounts are expected as soon as setParentObj has run. Both
 * kinds of group share the table KOSTENGRUPPEN and are told apart by TYP, 1 for centres and 2 for
 * units.
 */
#include "MasterDataFixture.h"

#include "accounting/masterdata/CostBudget.h"
#include "accounting/masterdata/fFIBUKostengruppen.h"
#include "accounting/masterdata/fFIBUKostengruppenGrid.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPEN.h"

#include <QLabel>

using accounting::masterdata::bapiFIBUKostengruppenGrid;
using accounting::masterdata::fFIBUKostengruppen;
using accounting::masterdata::fFIBUKostengruppenGrid;

// Most tests work on the fixture's own year and its groups, ID 31 as a cost centre and ID 32 as a
// cost unit. leapYear() swaps in a second year for the test that needs a 29 February.
class CostGroupScreens : public MasterDataFixture
{
protected:
    // The leap year 2028 of the client made current, with cost centre 10 (revenue) and cost unit 10 (costs).
    void leapYear()
    {
        // The new year must be applied before the client is chosen again, because year is then
        // fetched anew from accounting. The assertion below makes sure it is 2028 and not the year
        // the fixture started with.
        client->NeuesBuchungsjahr(2028)->Apply();
        accounting->ChangeMandantbyColIndex(1);
        year = accounting->MyBuchungsjahr();
        ASSERT_TRUE(year && year->JAHR() == 2028) << errorText();
        // The new year gets its own three accounts here, the ones the bookings of the test refer
        // to.
        yearRow(QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME) VALUES (?, ?, ?)"),
                {{11, 1000, QStringLiteral("Kasse")},
                 {12, 8400, QStringLiteral("Erlöse")},
                 {13, 4900, QStringLiteral("Kosten")}});
        // Both groups carry number 10 on purpose, so that a lookup by number alone would mix them
        // up. The centre has a budget of 150 in February, the unit one of 80 in March.
        yearRow(QStringLiteral("INSERT INTO KOSTENGRUPPEN (ID, NR, NAME, TYP, ART, JAHR, FEBRUAR, MAERZ) VALUES (?, ?, "
                               "?, ?, ?, 2028, ?, ?)"),
                {{31, 10, QStringLiteral("Jugend"), 1, 1, 150.0, 0.0},
                 {32, 10, QStringLiteral("Sommerfest"), 2, 2, 0.0, 80.0}});
    }
};

// The result is indexed by calendar month, 0 for January to 11 for December, and not by position
// in the fiscal year. Each entry holds the first and the last day of that month.
TEST_F(CostGroupScreens, BudgetMonthsFollowTheCalendarWithinTheFiscalYear)
{
    clsFIBUBUCHUNGSJAHRItem calendar;
    calendar.setJAHR(2028);
    calendar.setVON(conv::dateTime(QDate(2028, 1, 1)));
    const auto months = accounting::masterdata::budgetMonths(calendar);
    EXPECT_EQ(months[0].first, QDate(2028, 1, 1));
    EXPECT_EQ(months[1].second, QDate(2028, 2, 29)) << "a leap year's February ends on the 29th";
    EXPECT_EQ(months[11].second, QDate(2028, 12, 31));
    // A year from July 2027 runs to June 2028. July, index 6, therefore stays in 2027, while
    // January and February, index 0 and 1, move to 2028, and February takes that year's 29 days.
    clsFIBUBUCHUNGSJAHRItem shifted;
    shifted.setJAHR(2027);
    shifted.setVON(conv::dateTime(QDate(2027, 7, 1)));
    const auto split = accounting::masterdata::budgetMonths(shifted);
    EXPECT_EQ(split[6].first, QDate(2027, 7, 1));
    EXPECT_EQ(split[0].first, QDate(2028, 1, 1)) << "January of a year from July lies in its second calendar year";
    EXPECT_EQ(split[1].second, QDate(2028, 2, 29));
}

TEST_F(CostGroupScreens, TheDialogShowsWhatWasBookedMonthByMonthAndWhatIsLeft)
{
    leapYear();
    // A failed ASSERT inside leapYear() leaves only that helper, so the test has to stop here
    // itself before it uses a wrong year.
    ASSERT_FALSE(HasFatalFailure());
    // Revenue on cost centre 10 on 29 February (the contra side's cost centre), an expense on it on 1 March (the
    // account's side), an unposted booking in February, and a booking that carries 10 as cost unit only.
    booking({.id = 1,
             .side = QStringLiteral("S"),
             .konto = 1000,
             .gegenkonto = 8400,
             .brutto = 100,
             .netto = 100,
             .date = QDate(2028, 2, 29),
             .kostenstelle2 = 10});
    booking({.id = 2,
             .side = QStringLiteral("S"),
             .konto = 4900,
             .gegenkonto = 1000,
             .brutto = 30,
             .netto = 30,
             .date = QDate(2028, 3, 1),
             .kostenstelle1 = 10});
    // Left out of the actual amounts because it is not posted. If it counted, February would show
    // 600,00 instead of 100,00.
    booking({.id = 3,
             .side = QStringLiteral("S"),
             .konto = 1000,
             .gegenkonto = 8400,
             .brutto = 500,
             .netto = 500,
             .date = QDate(2028, 2, 10),
             .posted = false,
             .kostenstelle2 = 10});
    // Shares number 10 with the centre but names it as cost unit. If the kinds were mixed, the
    // centre's March would not stay at -30,00.
    booking({.id = 4,
             .side = QStringLiteral("S"),
             .konto = 4900,
             .gegenkonto = 1000,
             .brutto = 45,
             .netto = 45,
             .date = QDate(2028, 3, 15),
             .kostentraeger1 = 10});

    // Month indexes start at 0, list positions at 1. February has 150 budgeted and 100 booked,
    // which leaves 50; over the year 100 - 30 = 70 is booked and 150 - 70 = 80 is left.
    fFIBUKostengruppen centre;
    centre.setParentObj(year->Kostenstellen()->Item(1));
    EXPECT_EQ(centre.actual(1)->text(), QStringLiteral("100,00"));
    EXPECT_EQ(centre.rest(1)->text(), QStringLiteral("50,00"));
    EXPECT_EQ(centre.actual(2)->text(), QStringLiteral("-30,00")) << "revenue less a debit";
    // A month without bookings shows a zero amount, not an empty field.
    EXPECT_EQ(centre.actual(0)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(centre.findChild<QLabel *>(QStringLiteral("lblGesamtIst"))->text(), QStringLiteral("70,00"));
    EXPECT_EQ(centre.findChild<QLabel *>(QStringLiteral("lblGesamtRest"))->text(), QStringLiteral("80,00"));
    EXPECT_EQ(centre.txtSumme()->Text(), QStringLiteral("150,00"));

    // The cost unit of the same number sees its own booking, of kind costs without sign.
    fFIBUKostengruppen unit;
    // For a group of kind costs the debit of 45 counts as positive, so March leaves 80 - 45 = 35.
    // The centre's bookings of February and March must not appear here.
    unit.setParentObj(year->Kostentraeger()->Item(1));
    EXPECT_EQ(unit.actual(1)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(unit.actual(2)->text(), QStringLiteral("45,00"));
    EXPECT_EQ(unit.rest(2)->text(), QStringLiteral("35,00"));
    EXPECT_EQ(unit.findChild<QTabWidget *>()->tabText(0), QStringLiteral("Kostenträger"));
}

// The button divides the total by twelve and rounds to cents, so the months need not add up to
// what was typed. Leaving a month then replaces the total with the real sum: 1000,00 gives 83,33 a
// month and 12 x 83,33 = 999,96.
TEST_F(CostGroupScreens, CalcSpreadsTheTotalAndTheSumFollowsTheMonths)
{
    fFIBUKostengruppen dialog;
    dialog.setParentObj(year->Kostenstellen()->Item(1));
    dialog.setReadOnly(false);
    struct Case
    {
        const char *total;
        const char *month;
        const char *sum;
    };
    // 12,06 is the rounding case: a twelfth is exactly 1,005 and must become 1,01. Rounding half
    // to even, or rounding the nearest binary double, which lies just below 1,005, would give
    // 1,00. It comes last because the save after the loop stores its months.
    for (const Case &test : {Case{"1000,00", "83,33", "999,96"}, Case{"100", "8,33", "99,96"},
                             Case{"0", "0,00", "0,00"}, Case{"12,06", "1,01", "12,12"}}) {
        dialog.txtSumme()->setText(QString::fromUtf8(test.total));
        dialog.cmdBerechnen_Click();
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(dialog.month(m)->Text(), QString::fromUtf8(test.month)) << test.total;
        // The sum is recalculated when a month is validated, not by the button. Signalling one
        // month is enough, since the sum covers all twelve.
        bool cancel = false;
        Q_EMIT dialog.month(4)->MyValidate(cancel);
        EXPECT_EQ(dialog.txtSumme()->Text(), QString::fromUtf8(test.sum)) << test.total;
    }
    // Saved as shown.
    dialog.XX_Speichern();
    // The dialog still holds the months of the last case, so December is stored as the rounded
    // 1.01 and not as 12,06 / 12.
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT DEZEMBER FROM KOSTENGRUPPEN WHERE ID = 31")).toDouble(), 1.01);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT ART FROM KOSTENGRUPPEN WHERE ID = 31")).toInt(), 2)
        << "a kind not set is saved as costs";
}

// A group that a booking refers to may be renamed but neither renumbered nor deleted, while an
// unused one can be deleted. The booking names the centre by its number, so a change of number
// would cut that link.
TEST_F(CostGroupScreens, ACostGroupInUseKeepsItsNumberAndStays)
{
    // Cost centre 10 carries a booking, cost unit 20 none.
    booking({.id = 1,
             .side = QStringLiteral("S"),
             .konto = 1000,
             .gegenkonto = 8400,
             .brutto = 10,
             .netto = 10,
             .date = QDate(2026, 5, 1),
             .kostenstelle2 = 10});
    fFIBUKostengruppenGrid window;
    window.setParentObj(year);
    bapiFIBUKostengruppenGrid *centres = window.Kostenstellen();

    // Runs while the properties dialog is open. The first save is refused and leaves it open, so
    // the same dialog can be corrected and saved again.
    formScript = [this](QDialog &form) {
        auto &dialog = static_cast<fFIBUKostengruppen &>(form);
        dialog.txtNR()->setText(QStringLiteral("11"));
        click(form, "cmdSpeichern");
        EXPECT_TRUE(dialog.Cancel());
        EXPECT_EQ(lastMessage(),
                  QStringLiteral("Bei verwendeten Kostengruppen kann die Nummer nicht geändert werden."));
        // Putting the old number back lifts the refusal, so a new name alone passes although the
        // group is in use.
        dialog.txtNR()->setText(QStringLiteral("10"));
        dialog.txtNAME()->setText(QStringLiteral("Jugendabteilung"));
        click(form, "cmdSpeichern");
        EXPECT_FALSE(dialog.Cancel());
    };
    // The command works on the chosen row, so the row has to be selected first.
    choose(*centres->Grid(), 1);
    centres->XX_ShowProperties();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT NAME FROM KOSTENGRUPPEN WHERE ID = 31")).toString(),
              QStringLiteral("Jugendabteilung"));
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT NR FROM KOSTENGRUPPEN WHERE ID = 31")).toInt(), 10);

    // No dialog is expected from here on, and the message log is emptied so that front() is the
    // question of the deletion.
    formScript = {};
    messages.clear();
    choose(*centres->Grid(), 1);
    answers = {platform::vbYes};
    centres->XX_Loeschen();
    // The question comes first and the refusal after "Ja", so the confirmation alone does not get
    // a used group deleted.
    EXPECT_EQ(messages.front().text, QStringLiteral("Möchten Sie diesen Eintrag wirklich löschen?"));
    EXPECT_EQ(lastMessage(), QStringLiteral("Für Buchungen verwendete Kostengruppen können nicht gelöscht werden."));
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM KOSTENGRUPPEN WHERE ID = 31")).toInt(), 1);

    // The cost unit 20, which no booking carries, goes.
    bapiFIBUKostengruppenGrid *units = window.Kostentraeger();
    choose(*units->Grid(), 1);
    answers = {platform::vbYes};
    units->XX_Loeschen();
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM KOSTENGRUPPEN WHERE ID = 32")).toInt(), 0);
    // The row has to leave the year's list in memory as well as the table.
    EXPECT_EQ(year->Kostentraeger()->CountAll(), 0);
}

// The kind comes from the list in which the command was given, and the user never types it.
// Cancelling must take the item added for the dialog out of the list again, so the count stays at
// 1.
TEST_F(CostGroupScreens, ANewCostGroupTakesTheListsKindAndACancelledOneLeavesNoTrace)
{
    fFIBUKostengruppenGrid window;
    window.setParentObj(year);
    bapiFIBUKostengruppenGrid *units = window.Kostentraeger();
    formScript = [](QDialog &form) { click(form, "cmdAbbrechen"); };
    units->XX_AddNew();
    EXPECT_EQ(year->Kostentraeger()->CountAll(), 1);
    // Replaces the cancelling script. The tab already reads "Kostenträger" before anything is
    // typed, so the kind is set when the dialog opens and not at the save.
    formScript = [](QDialog &form) {
        auto &dialog = static_cast<fFIBUKostengruppen &>(form);
        EXPECT_EQ(dialog.findChild<QTabWidget *>()->tabText(0), QStringLiteral("Kostenträger"));
        dialog.txtNR()->setText(QStringLiteral("21"));
        dialog.txtNAME()->setText(QStringLiteral("Vereinsfest"));
        click(form, "cmdSpeichern");
    };
    units->XX_AddNew();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // TYP 2 marks a cost unit in the table.
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT TYP FROM KOSTENGRUPPEN WHERE NR = 21")).toInt(), 2);
    EXPECT_EQ(year->Kostentraeger()->CountAll(), 2);
}

// Planned amounts of the budget rubrics kept per year through their dialog, and taken over by the plan/actual
// comparison; and the rubrics of another client's year taken over through their dialog.

#include "RubricScreensFixture.h"
#include "SqliteShell.h"
#include "UserInput.h"

#include "accounting/rubrics/bapiFIBUPlanbetraege.h"
#include "accounting/rubrics/fFIBUAuswertungsuebernahme.h"
#include "accounting/rubrics/fFIBUPlanbetraege.h"
#include "controls/basisTextbox.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "forms/EditDialog.h"
#include "platform/DataGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace accounting::rubrics;

// Works the planned-amount and take-over dialogs through their own controls, then compares the
// shown lists and messages with what the year's database holds. SetUp builds the income rubric in
// the profit-and-loss, budget and plan/actual trees before the dialog gets the year, and the tests
// then use the dialog's HH and PI controls. An amount is entered by a script that runs while the
// details form is open, so formScript must be set before the add is triggered and cleared after
// it. The take-over test builds a second client's year as the source and counts rows in the open
// year to see whether anything was replaced.
class PlannedAmounts : public RubricScreensFixture
{
protected:
    void SetUp() override
    {
        RubricScreensFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the rubrics would be built on a half-prepared year.
        if (HasFatalFailure())
            return;
        // Must come before setParentObj, so that the trees the dialog receives already hold
        // "Erlöse". The returned key is not needed here, as the tests find the rubric by its text.
        incomeInEveryTree();
        dialog.setParentObj(previous);
    }

    // Sets the whole text in one step without key events. The field must name a basisTextbox of
    // the form.
    static void type(QDialog &form, const char *field, const QString &text)
    {
        form.findChild<basisTextbox *>(QLatin1String(field))->setText(text);
    }

    // Adds an amount for the year in the details dialog; what the dialog said when it refused, else empty.
    QString addAmount(bapiFIBUPlanbetraege &control, const QString &year, const QString &amount)
    {
        QString refusal;
        // The script captures this function's locals by reference, so it may run no later than
        // XX_AddNew below.
        formScript = [&](QDialog &form) {
            type(form, "txtJAHR", year);
            type(form, "txtBETRAG", amount);
            // Messages pile up over the test, so a refusal counts as explained only if this click
            // added one; back() alone could return an older text.
            const size_t before = messages.size();
            click(form, "cmdSpeichern");
            if (form.isVisible() || form.result() != QDialog::Accepted) {
                // The "?" keeps a refusal without any message apart from success, which is the
                // empty string.
                refusal = messages.size() > before ? messages.back().text : QStringLiteral("?");
                // Cancelling closes the refused form and drops its entry, so that the next amount
                // starts from a new form.
                click(form, "cmdAbbrechen");
            }
        };
        control.XX_AddNew();
        formScript = nullptr;
        return refusal;
    }

    // The list's top-level items in display order as "year|amount", for example "2025|1.200,00",
    // so a comparison also covers the order and the number format.
    static QStringList rows(QTreeWidget &list)
    {
        QStringList shown;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            shown << list.topLevelItem(i)->text(0) + QLatin1Char('|') + list.topLevelItem(i)->text(1);
        return shown;
    }

    fFIBUPlanbetraege dialog;
};

TEST_F(PlannedAmounts, OneAmountPerYearIsKeptAndTheCancelledOneLeavesNoRow)
{
    bapiFIBUPlanbetraege &budget = *dialog.HH();
    budget.Tree()->setCurrentItem(node(*budget.Tree(), QStringLiteral("Erlöse")));
    EXPECT_EQ(addAmount(budget, QStringLiteral("2025"), QStringLiteral("1.200,00")), QString());
    EXPECT_EQ(addAmount(budget, QStringLiteral("2026"), QStringLiteral("1.350,50")), QString());
    // The year alone makes the duplicate; a different amount does not help.
    EXPECT_EQ(addAmount(budget, QStringLiteral("2025"), QStringLiteral("99,00")),
              QStringLiteral("Dieses JAHR [2025] ist bereits vergeben."));
    // A zero amount is treated like an empty mandatory field, so it is refused with the same kind
    // of message.
    EXPECT_EQ(addAmount(budget, QStringLiteral("2027"), QStringLiteral("0")),
              QStringLiteral("Das Feld BETRAG ist ein Pflichtfeld, bitte korrigieren Sie Ihre Eingabe."));
    EXPECT_EQ(rows(*budget.List()), QStringList({QStringLiteral("2025|1.200,00"), QStringLiteral("2026|1.350,50")}));
    // Four attempts and two refusals must leave two rows in the table.
    EXPECT_EQ(yearValue(QStringLiteral("SELECT COUNT(*) FROM PLANBETRAEGE")).toInt(), 2);

    // Deleting asks first.
    budget.List()->setCurrentItem(budget.List()->topLevelItem(0));
    // No is answered for 2025 in the first row and Yes for 2026 in the second. The list ending
    // with 2025 alone therefore proves both that No keeps a row and that Yes removes one.
    answers = {platform::vbNo};
    budget.XX_Loeschen();
    answers = {platform::vbYes};
    budget.List()->setCurrentItem(budget.List()->topLevelItem(1));
    budget.XX_Loeschen();
    EXPECT_EQ(rows(*budget.List()), QStringList({QStringLiteral("2025|1.200,00")}));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(PlannedAmounts, ThePlanActualComparisonTakesOverTheBudgetsAmounts)
{
    bapiFIBUPlanbetraege &budget = *dialog.HH();
    budget.Tree()->setCurrentItem(node(*budget.Tree(), QStringLiteral("Erlöse")));
    ASSERT_EQ(addAmount(budget, QStringLiteral("2025"), QStringLiteral("1.200,00")), QString());

    bapiFIBUPlanbetraege &planActual = *dialog.PI();
    // isVisibleTo tells whether the button would show if its control were shown. The dialog itself
    // is never opened here, so isVisible would be false for both buttons.
    EXPECT_FALSE(budget.findChild<QPushButton *>(QStringLiteral("cmdUebernahme"))->isVisibleTo(&budget));
    EXPECT_TRUE(planActual.findChild<QPushButton *>(QStringLiteral("cmdUebernahme"))->isVisibleTo(&planActual));
    planActual.cmdUebernahme_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Planbeträge wurden übernommen."));
    // The twin rubric is selected after the take-over, so that its list shows the amounts as they
    // stand then.
    planActual.Tree()->setCurrentItem(node(*planActual.Tree(), QStringLiteral("Erlöse")));
    EXPECT_EQ(rows(*planActual.List()), QStringList({QStringLiteral("2025|1.200,00")}));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// The treasurer takes the budget over before any budget rubric has an amount: nothing is taken over, and the window
// says so instead of reporting a take-over.
TEST_F(PlannedAmounts, ATakeOverWithNothingToTakeSaysSoAndReportsNoTakeOver)
{
    bapiFIBUPlanbetraege &planActual = *dialog.PI();
    messages.clear();
    planActual.cmdUebernahme_Click();
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("Die Planbeträge wurden übernommen.")));
    // This notice arrives through the error list and not as a message, which is why the test does
    // not expect an empty error list at its end.
    EXPECT_TRUE(errorText().contains(QStringLiteral("Es wurden keine Planbeträge übernommen"))) << errorText();
    planActual.Tree()->setCurrentItem(node(*planActual.Tree(), QStringLiteral("Erlöse")));
    EXPECT_EQ(rows(*planActual.List()), QStringList());
}

// The treasurer selects the amount the dialog shows with Ctrl+A and types "-500,00" over it: the minus begins the
// amount typed over the selection and the comma goes in, so that the year's file holds what was typed.
TEST_F(PlannedAmounts, AnAmountTypedOverTheSelectedOneIsStoredAsTyped)
{
    bapiFIBUPlanbetraege &planActual = *dialog.PI();
    planActual.Tree()->setCurrentItem(node(*planActual.Tree(), QStringLiteral("Erlöse")));
    QString shown;
    formScript = [&](QDialog &form) {
        userinput::open(form);
        QLineEdit &year = *form.findChild<basisTextbox *>(QStringLiteral("txtJAHR"))->textBox();
        QLineEdit &amount = *form.findChild<basisTextbox *>(QStringLiteral("txtBETRAG"))->textBox();
        // Read before anything is typed and compared after the form has closed: a new amount
        // starts as "0,00", which is the text typed over below.
        shown = amount.text();
        // A failing ASSERT in the lambda leaves the lambda only; the checks after the trigger
        // still run.
        ASSERT_TRUE(userinput::typeInto(year, QStringLiteral("2025")));
        ASSERT_TRUE(userinput::clickAtCentre(amount));
        QTest::keyClick(&amount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&amount, QStringLiteral("-500,00"));
        ASSERT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
    };
    planActual.findChild<QAction *>(QStringLiteral("NEW"))->trigger();
    formScript = nullptr;
    EXPECT_EQ(shown, QStringLiteral("0,00"));
    EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
    EXPECT_EQ(rows(*planActual.List()), QStringList{QStringLiteral("2025|-500,00")});
    // Reads the database by its file name instead of through the year's layer. printf fixes two
    // decimals and a point, so the list's "-500,00" must appear here as "-500.00".
    EXPECT_EQ(sqliteshell::rows(previous->myDbLayer()->DBName(),
                                QStringLiteral("SELECT JAHR, printf('%.2f', BETRAG) FROM PLANBETRAEGE")),
              QStringList{QStringLiteral("2025|-500.00")});
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

class RubricTakeoverDialog : public RubricScreensFixture
{
protected:
    // The row of the year of that client number and year in the dialog's grid.
    static void chooseYear(fFIBUAuswertungsuebernahme &takeover, qint32 clientNr, qint32 jahr)
    {
        platform::DataGrid &grid = *takeover.Grid();
        // The separator belongs to the prefix: "300 - " does not match a row of client 3002, while
        // a bare "300" would.
        const QString client = QStringLiteral("%1 - ").arg(clientNr);
        for (int row = 1; row <= grid.RowCount(); ++row) {
            // Client and year are both needed, since clients 3001 and 3002 each have a 2025.
            if (grid.CellValue(row, QStringLiteral("NR")).toString().startsWith(client) &&
                grid.CellValue(row, QStringLiteral("BJ")).toInt() == jahr) {
                grid.setRow(row);
                return;
            }
        }
        FAIL() << "no row for " << clientNr << "/" << jahr;
    }
};

TEST_F(RubricTakeoverDialog, AnotherClientsRubricsReplaceTheOpenYearsAfterTheQuestion)
{
    auto other = clientWithYears(3002, {2025});
    auto source = other->Buchungsjahre()->Item(1);
    auto top = source->AuswertungsrubrikenGUV()->Item(1);
    auto donations = top->AuswertungsrubrikenGUV()->Add(pattern::StatusNew);
    donations->setART(1);
    donations->setKey(top->GetNextKey(top->Key(), top->ID()));
    donations->setNAME(QStringLiteral("Spenden"));
    donations->setTYP(RubricLine);
    donations->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Counts in the open year's database, not in the source. "Spenden" is created in the other
    // client's year, so the count turns from 0 to 1 only through the take-over.
    const auto rubrics = [this] {
        return yearValue(QStringLiteral("SELECT COUNT(*) FROM AUSWERTUNGSGRUPPEN WHERE NAME = 'Spenden'")).toInt();
    };

    fFIBUAuswertungsuebernahme takeover;
    takeover.setParentObj(application->ALLE_BUCHUNGSJAHRE());
    chooseYear(takeover, 3002, 2025);
    answers = {platform::vbNo};
    click(takeover, "cmdStarten");
    EXPECT_EQ(rubrics(), 0);

    // The open year itself is refused with its reason; the dialog stays for another choice.
    chooseYear(takeover, 3001, 2025);
    // The question is answered with Yes, so the refusal must come from the choice of year and not
    // from the answer.
    answers = {platform::vbYes};
    click(takeover, "cmdStarten");
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_NE(errors.Item(1)->DescriptionOriginal.indexOf(QStringLiteral("nicht von sich selbst")), -1);
    // Cleared so that the error count after the next attempt speaks for that attempt alone.
    errors.Clear();
    EXPECT_NE(takeover.result(), QDialog::Accepted);

    chooseYear(takeover, 3002, 2025);
    answers = {platform::vbYes};
    click(takeover, "cmdStarten");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(lastMessage(), QStringLiteral("Aktualisieren der aktuellen Auswertungen abgeschlossen."));
    EXPECT_EQ(takeover.result(), QDialog::Accepted);
    EXPECT_EQ(rubrics(), 1);
}

} // namespace

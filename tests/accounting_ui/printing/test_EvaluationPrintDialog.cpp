// The evaluations' print dialog, driven by its controls' names: what each report kind offers, the period each mode
// hands the report, the data selection and margins, and the plan years of the budget reports.

#include "PrintDialogFixture.h"

#include "accounting/printing/fFIBUDruckeigenschaften.h"
#include "controls/basisTextbox.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace accounting::printing;

using EvaluationPrintDialog = PrintDialogFixture;

// One dialog serves the whole test, and choice() is asked again after each change, so every
// expectation builds on the clicks and texts before it.
TEST_F(EvaluationPrintDialog, PeriodModesDataSelectionAndMargins)
{
    fFIBUDruckeigenschaften dialog(club());
    dialog.LoadData(QString());
    keepPicture(dialog, "druckeigenschaften.png");
    EXPECT_TRUE(find<QRadioButton>(dialog, "optMonat")->isChecked());
    EXPECT_EQ(dialog.Datenauswahl(), 2);
    accreports::EvaluationChoice choice = dialog.choice();
    // Exact float comparison holds here because 2, 1 and the later 1.5 have exact binary
    // representations.
    EXPECT_EQ(choice.links, 2.0f);
    EXPECT_EQ(choice.oben, 1.0f);
    EXPECT_EQ(choice.unten, 2.0f);

    auto *monat = find<QComboBox>(dialog, "txtMonat");
    EXPECT_EQ(monat->count(), 12);
    // The text must match a list entry letter for letter: a QComboBox that is not editable keeps
    // its old selection when nothing matches.
    monat->setCurrentText(QStringLiteral("Februar 2025"));
    EXPECT_EQ(dialog.choice().von, QDate(2025, 2, 1));
    // The last day follows the calendar: February 2025 ends on the 28th, as 2025 is no leap year.
    EXPECT_EQ(dialog.choice().bis, QDate(2025, 2, 28));

    find<QRadioButton>(dialog, "optQuartal")->click();
    // isVisibleTo asks whether the list would show if the dialog did, so the check does not need
    // the dialog on screen.
    EXPECT_FALSE(monat->isVisibleTo(&dialog));
    find<QComboBox>(dialog, "txtQuartal")->setCurrentText(QStringLiteral("3. Quartal 2025"));
    EXPECT_EQ(dialog.choice().von, QDate(2025, 7, 1));
    EXPECT_EQ(dialog.choice().bis, QDate(2025, 9, 30));

    find<QRadioButton>(dialog, "optWJ")->click();
    EXPECT_EQ(dialog.choice().von, QDate(2025, 1, 1));
    EXPECT_EQ(dialog.choice().bis, QDate(2025, 12, 31));

    // The mode is switched before the dates are typed, and the start field must then accept input.
    find<QRadioButton>(dialog, "optDatum")->click();
    EXPECT_FALSE(find<basisTextbox>(dialog, "txtDatumVON")->ReadOnly());
    find<basisTextbox>(dialog, "txtDatumVON")->setText(QStringLiteral("15.03.2025"));
    find<basisTextbox>(dialog, "txtDatumBIS")->setText(QStringLiteral("20.04.2025"));
    EXPECT_EQ(dialog.choice().von, QDate(2025, 3, 15));
    EXPECT_EQ(dialog.choice().bis, QDate(2025, 4, 20));

    // The data selection takes three values: 2 at the start, 1 for this button and 3 for the next.
    find<QRadioButton>(dialog, "optAlle")->click();
    EXPECT_EQ(dialog.choice().datenauswahl, 1);
    find<QRadioButton>(dialog, "optNichtVerbuchte")->click();
    EXPECT_EQ(dialog.choice().datenauswahl, 3);
    // The margin is typed with a decimal comma and arrives as the number 1.5.
    find<basisTextbox>(dialog, "txtRandLinks")->setText(QStringLiteral("1,5"));
    EXPECT_EQ(dialog.choice().links, 1.5f);

    // Last step, since it ends the dialog; the result and the Cancel flag are still readable
    // afterwards.
    find<QPushButton>(dialog, "cmdVorschau")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.Cancel());
}

// The budget reports reuse the period controls: the month list holds plan years, and Wert1 and
// Wert2 return the two preselected ones.
TEST_F(EvaluationPrintDialog, PlanKindsOfferElevenPlanYears)
{
    fFIBUDruckeigenschaften budget(club());
    budget.LoadData(QStringLiteral("hh"));
    keepPicture(budget, "druckeigenschaften-haushaltsplan.png");
    auto *jahr1 = find<QComboBox>(budget, "txtMonat");
    // Asserted, because the reads at positions 0 and 10 need all eleven entries, 2020 to 2030
    // inclusive.
    ASSERT_EQ(jahr1->count(), 11);
    EXPECT_EQ(jahr1->itemText(0), QStringLiteral("2020"));
    EXPECT_EQ(jahr1->itemText(10), QStringLiteral("2030"));
    EXPECT_EQ(budget.Wert1(), QStringLiteral("2025"));
    EXPECT_EQ(budget.Wert2(), QStringLiteral("2026"));
    EXPECT_EQ(find<QRadioButton>(budget, "optMonat")->text(), QStringLiteral("Planjahr 1"));
    EXPECT_FALSE(find<QRadioButton>(budget, "optWJ")->isEnabled());
    EXPECT_FALSE(find<QRadioButton>(budget, "optDatum")->isEnabled());

    // This kind compares a single plan year, so the caption loses its number and the second choice
    // is disabled, its list hidden.
    fFIBUDruckeigenschaften planActual(club());
    planActual.LoadData(QStringLiteral("PI"));
    EXPECT_EQ(find<QRadioButton>(planActual, "optMonat")->text(), QStringLiteral("Planjahr"));
    EXPECT_FALSE(find<QRadioButton>(planActual, "optQuartal")->isEnabled());
    EXPECT_FALSE(find<QComboBox>(planActual, "txtQuartal")->isVisibleTo(&planActual));

    find<QPushButton>(planActual, "cmdAbbrechen")->click();
    EXPECT_TRUE(planActual.Cancel());
}

} // namespace

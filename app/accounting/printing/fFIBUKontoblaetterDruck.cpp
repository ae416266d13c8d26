/*
 * Lets the user pick closed batches and an account range, then passes them on to the printing of
 * the account sheets. The constructor builds the form and ends with reload, which fills the grid
 * and the row list behind it together. Printing reads the choice back from both, so they have to
 * describe the same batches in the same order. Starting anew resets the series of sheets and
 * reloads the list.
 */
#include "accounting/printing/fFIBUKontoblaetterDruck.h"

#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "reports/accounting/AccountingReports.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace accounting::printing {

namespace {

// toInt gives 0 for empty text, for text that is no number and for a number too large, so all of
// these, and a typed 0, become `otherwise`. For example, an empty upper field read with 9999 gives
// 9999, while "1200" gives 1200.
qint32 rangeValue(const basisTextbox &field, qint32 otherwise)
{
    const qint32 value = field.Text().trimmed().toInt();
    return value == 0 ? otherwise : value;
}

} // namespace

fFIBUKontoblaetterDruck::fFIBUKontoblaetterDruck(const accreports::AccountingClub &club, QWidget *parent)
    : QDialog(parent), m_club(club), m_grid(new platform::DataGrid(this))
{
    setObjectName(QStringLiteral("fFIBUKontoblaetterDruck"));
    setWindowTitle(QStringLiteral("Auswahl der Stapel für den Ausdruck ..."));
    m_von =
        controls::inputField(this, QStringLiteral("txtVON"), QStringLiteral("Kontonummer ab:"), controls::fmtInteger);
    m_bis =
        controls::inputField(this, QStringLiteral("txtBIS"), QStringLiteral("Kontonummer bis:"), controls::fmtInteger);
    for (basisTextbox *field : {m_von, m_bis}) {
        // Four digits and the maximum of 9999 match the upper default that cmdDrucken_Click falls
        // back to.
        field->setMaxLength(4);
        field->setNumericMax(9999);
    }
    m_von->setText(QStringLiteral("1"));
    m_bis->setText(QStringLiteral("9999"));
    auto *description = new platform::PlainLabel(
        QStringLiteral("Bitte wählen Sie aus den bereits verbuchten Abrechnungsnummern einen oder mehrere Stapel aus, "
                       "die für den Druck der Kontoblätter berücksichtigt werden sollen. Farblich markierte Stapel "
                       "sind schon gedruckt worden und werden aus diesem Grund nicht noch einmal gedruckt."),
        this);
    description->setWordWrap(true);
    auto *restart = new QPushButton(QStringLiteral("Beginn von vorn"), this);
    restart->setObjectName(QStringLiteral("cmdDruckVonVorn"));
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    auto *print = new QPushButton(QStringLiteral("Drucken"), this);
    print->setObjectName(QStringLiteral("cmdDrucken"));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a number field
    // could press one of them, for instance the restart button.
    for (QPushButton *button : {restart, cancel, print})
        button->setAutoDefault(false);
    forms::column(this, {description, forms::group(QStringLiteral("Selektionen"), {m_von, m_bis}), forms::wide(m_grid),
                         forms::row({restart, forms::stretch, cancel, print})});
    connect(restart, &QPushButton::clicked, this, &fFIBUKontoblaetterDruck::cmdDruckVonVorn_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, &fFIBUKontoblaetterDruck::cmdDrucken_Click);
    resize(560, 460);
    // Comes last because it fills m_grid and m_rows, which the print button's handler needs.
    reload();
}

void fFIBUKontoblaetterDruck::reload()
{
    // The rows are kept because selectedBatchIds gets them along with the grid to work out the
    // chosen IDs; replacing one without the other would break that match.
    m_rows = closedBatches(m_club);
    setUpBatchGrid(*m_grid, m_rows, true);
}

// Collects the range, the chosen batches and the batches before them, then lets the result of the
// print run decide whether the dialog stays open.
void fFIBUKontoblaetterDruck::cmdDrucken_Click()
{
    accreports::AccountSheetChoice choice;
    choice.from = rangeValue(*m_von, 1);
    choice.to = rangeValue(*m_bis, 9999);
    choice.chosenBatches = selectedBatchIds(*m_grid, m_rows);
    // The figures the sheets open with: every batch listed above the topmost chosen one.
    for (const BatchRow &row : m_rows) {
        // Stops at the first chosen row in list order. With batches 7, 8, 9 and 10 listed and 8
        // and 10 chosen, only 7 counts as earlier; 9 lies between two chosen ones and is left out.
        if (choice.chosenBatches.contains(row.id))
            break;
        // A row with ID 0 is passed over and never handed on as an earlier batch.
        if (row.id != 0)
            choice.earlierBatches << row.id;
    }
    const QString hinweis = QStringLiteral("Hinweis");
    // The two refusals show a hint and return with the dialog still open, so the user can correct
    // the selection. Every other outcome closes it as accepted.
    switch (accreports::printKontoblaetter(m_club, choice)) {
    case accreports::SheetRun::NoBatchChosen:
        platform::MsgBox(QStringLiteral("Es wurde kein Stapel ausgewählt. Es muß mindestens ein Stapel aus der Liste "
                                        "ausgewählt werden."),
                         platform::vbInformation, hinweis);
        return;
    case accreports::SheetRun::AlreadyPrinted:
        platform::MsgBox(QStringLiteral("Stapel wurde schon gedruckt, Sie können nur noch nicht gedruckte Stapel "
                                        "auswählen. \nSie erkennen die gedruckten Stapel durch die farbliche "
                                        "Hinterlegung."),
                         platform::vbInformation, hinweis);
        return;
    default:
        accept();
    }
}

void fFIBUKontoblaetterDruck::cmdDruckVonVorn_Click()
{
    // Any answer other than Yes leaves the series and the list untouched.
    if (platform::MsgBox(QStringLiteral("Sind Sie sicher, dass Sie den Kontoblattdruck wirklich wieder von vorne "
                                        "beginnen wollen?"),
                         platform::vbQuestion | platform::vbYesNo, QStringLiteral("Frage")) != platform::vbYes)
        return;
    accreports::restartKontoblaetter(m_club);
    // The colour marking depends on which sheets are printed, so the list is read again after the
    // restart.
    reload();
}

void openKontoblaetterDruck(const accreports::AccountingClub &club, QWidget *parent)
{
    fFIBUKontoblaetterDruck dialog(club, parent);
    platform::ShowModal(dialog);
}

} // namespace accounting::printing

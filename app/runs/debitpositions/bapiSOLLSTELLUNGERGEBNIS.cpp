/*
 * Shows the booking lines of a run in a grid with their total, and switches a grouping by payer on
 * and off. setParentObj keeps the lines, puts them behind the grid and resets the grouping; the
 * two buttons then work on that state. Whether the list is grouped is read from the grid's own
 * groups, so no separate flag has to be kept in step. The totals window is built anew from the
 * same lines at each click.
 */
#include "runs/debitpositions/bapiSOLLSTELLUNGERGEBNIS.h"

#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "runs/debitpositions/fSollstellungSummen.h"
#include "runs/debitpositions/LogLineColumns.h"
#include "runs/debitpositions/LogLineFields.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOG.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOGItem.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace runs::debitpositions {

namespace {

using Line = clsSOLLSTELLUNG_LOGItem;

// GruppierfeldZahler has to stay in this table although it is switched off, because the
// constructor and setGrouped look it up by this key. Keys and source fields differ in places:
// ABT_NR reads the property Abteilung, while the column Abteilung reads AbteilungText.
const LogLineColumn bapiSOLLSTELLUNGERGEBNISColumns[] = {
    {"ADR_INR", "ADR_INR", false},
    {"GruppierfeldZahler", "GruppierfeldZahler", false},
    {"MITGL_NR", "M-Nr", true, LogLineColumn::Numeric},
    {"Name", "Name", true},
    {"ABT_NR", "Abt.-Nr", true, LogLineColumn::Numeric, Line::Prop::Abteilung},
    {"Abteilung", "Abteilung", true, LogLineColumn::Text, "AbteilungText"},
    {"BS_NR", "BS-Nr", true, LogLineColumn::Numeric, Line::Prop::BS},
    {"BS", "Beitragsschlüssel", true, LogLineColumn::Text, "BSText"},
    {"Zeitraum", "Zeitraum", true, LogLineColumn::Text, Line::Prop::Zeitraum},
    {"Soll", "Soll", true, LogLineColumn::Amount},
    {"Haben", "Haben", true, LogLineColumn::Amount},
    {"BEMERKUNG", "Bemerkung", true, LogLineColumn::Text, Line::Prop::BEMERKUNG},
};

} // namespace

bapiSOLLSTELLUNGERGEBNIS::bapiSOLLSTELLUNGERGEBNIS(QWidget *parent) : QWidget(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(QStringLiteral("bapiSOLLSTELLUNGERGEBNIS"));
    // The map is kept because each later setSource call needs it to match the columns to the
    // fields of the lines.
    m_map = addLogLineColumns(*m_grid, bapiSOLLSTELLUNGERGEBNISColumns);
    m_grid->Column(QStringLiteral("GruppierfeldZahler"))->setGroupCaption(QString());
    m_summe = new platform::PlainLabel(this);
    m_summe->setObjectName(QStringLiteral("lblSummeSollstellung"));
    auto *summen = new QPushButton(QString::fromUtf8("Summenübersicht"), this);
    summen->setObjectName(QStringLiteral("cmdSummen"));
    // In a dialog a push button is an auto-default button unless told otherwise, and Enter could
    // then press it.
    summen->setAutoDefault(false);
    m_gruppierung = new QPushButton(QStringLiteral("Gruppierung setzen"), this);
    m_gruppierung->setObjectName(QStringLiteral("cmdGruppierung"));
    m_gruppierung->setAutoDefault(false);
    forms::column(this, {forms::wide(m_grid), forms::row({QString::fromUtf8("Summe der sollgestellten Beträge:"),
                                                          m_summe, forms::stretch, summen, m_gruppierung})});
    connect(summen, &QPushButton::clicked, this, &bapiSOLLSTELLUNGERGEBNIS::cmdSummen_Click);
    connect(m_gruppierung, &QPushButton::clicked, this, &bapiSOLLSTELLUNGERGEBNIS::cmdGruppierung_Click);
}

void bapiSOLLSTELLUNGERGEBNIS::setParentObj(const std::shared_ptr<clsSOLLSTELLUNG_LOG> &lines)
{
    m_lines = lines;
    // Groups and button caption are reset together. With old groups left in place, the next click
    // would offer to undo a grouping the caption does not show.
    m_grid->ClearGroups();
    m_gruppierung->setText(QStringLiteral("Gruppierung setzen"));
    m_grid->setSource(lines ? bookingLinesSource(lines) : nullptr, m_map);
    // Without lines a default Amount is formatted, so the label does not keep the total of the run
    // shown before.
    m_summe->setText((lines ? lines->SummeSollstellung() : money::Amount()).format(QStringLiteral("##0.00")) +
                     QString::fromUtf8(" €"));
}

void bapiSOLLSTELLUNGERGEBNIS::Rebind()
{
    m_grid->Refetch();
}

void bapiSOLLSTELLUNGERGEBNIS::cmdGruppierung_Click()
{
    const bool grouped = !m_grid->Groups().empty();
    const QString question =
        grouped ? QString::fromUtf8("Soll die vorhandene Gruppierung wieder gelöst werden?")
                : QString::fromUtf8("Gruppierungsvorgang kann je nach Anzahl Mitglieder mehrere Minuten dauern. Soll "
                                    "die Gruppierung gestartet werden?");
    // Undoing a grouping preselects the second button, No; setting one leaves the first button,
    // Yes, as the default.
    const int style = platform::vbYesNo | platform::vbQuestion | (grouped ? platform::vbDefaultButton2 : 0);
    if (platform::MsgBox(question, style, QStringLiteral("Hinweis")) != platform::vbYes)
        return;
    setGrouped(!grouped);
}

void bapiSOLLSTELLUNGERGEBNIS::setGrouped(bool grouped)
{
    platform::ShowBitteWarten();
    // Gives the wait window a chance to paint before the long work blocks the event loop. User
    // input is held back, so a second click cannot enter this method while it runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Cleared in both directions, so that AddGroup starts from an ungrouped list.
    m_grid->ClearGroups();
    if (grouped) {
        m_grid->AddGroup(QStringLiteral("GruppierfeldZahler"));
        m_grid->setSortKeys({{QStringLiteral("Zeitraum"), Qt::AscendingOrder}});
    } else {
        // Sorting by ColIndex replaces the Zeitraum order that the grouping had set.
        m_grid->setSortKeys({{QStringLiteral("ColIndex"), Qt::AscendingOrder}});
        m_grid->Refetch();
    }
    platform::HideBitteWarten();
    m_gruppierung->setText(grouped ? QString::fromUtf8("Gruppierung lösen") : QStringLiteral("Gruppierung setzen"));
    m_grid->setFocus();
}

void bapiSOLLSTELLUNGERGEBNIS::cmdSummen_Click()
{
    fSollstellungSummen totals(this);
    platform::ShowBitteWarten();
    totals.setParentObj(m_lines);
    // The wait window goes before the modal one opens; ShowModal returns only once that is closed,
    // and the notice would stay up all that time.
    platform::HideBitteWarten();
    platform::ShowModal(totals);
}

} // namespace runs::debitpositions

/*
 * Shows the dues keys of one membership in a grid and lets the user add, open, delete and print
 * them. showMembership fills the grid and the yearly amount; reload runs it again after a change
 * and then selects a row. Adding and double-clicking both go through openAssignment, which runs
 * the detail dialog modally. Rows are addressed by their position in the collection, counted from
 * 1, so a position below 1 means that no row is chosen. RowsChanged is emitted after a deletion
 * and after a dialog opened for editing.
 */
#include "members/record/bapiBSGrid.h"

#include "forms/Layout.h"
#include "lists/CollectionSource.h"
#include "members/MemberPrinting.h"
#include "members/MemberRights.h"
#include "members/MemberRows.h"
#include "members/PageToolbar.h"
#include "members/record/fBSDetail.h"
#include "members/record/fZaehlerstaende.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/PlainText.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSELItem.h"
#include "tavoro/members/clsABTEILUNGEN.h"

#include <QLabel>
#include <QPushButton>
#include <QToolBar>

namespace members::record {

bapiBSGrid::bapiBSGrid(QWidget *parent) : MembershipPage(parent)
{
    setObjectName(QStringLiteral("bapiBSGrid"));
    m_toolbar = members::pageToolbar(this,
                                     {{"NEW", "Neu", "Datensatz hinzufügen"},
                                      {"DEL", "Löschen", "Datensatz löschen"},
                                      {"PRINT", "Drucken", "Stammdatenliste drucken"}},
                                     [this](const QString &key) { Toolbar_ButtonClick(key); });
    m_grid = members::newRowGrid(this);
    m_grid->AddColumn(QStringLiteral("Nr"), QStringLiteral("Nr")).setSortType(platform::DataGridSortType::Numeric);
    m_grid->AddColumn(QStringLiteral("Name"), QStringLiteral("Beitragsschlüssel")).setWidth(190);
    m_grid->AddColumn(QStringLiteral("Wert"), QStringLiteral("Wert/Zähler/JB")).setWidth(120);
    for (const char *key : {"Erh. von", "Erh. bis", "Lzt. Soll."}) {
        platform::DataGridColumn &column = m_grid->AddColumn(QString::fromLatin1(key), QString::fromLatin1(key));
        column.setSortType(platform::DataGridSortType::Date);
        column.setFormat(QStringLiteral("dd.mm.yyyy"));
    }
    // The loop used the column keys as captions; two of them get a longer caption here, while
    // "Lzt. Soll." keeps its key.
    m_grid->Column(QStringLiteral("Erh. von"))->setCaption(QStringLiteral("Erhebung von"));
    m_grid->Column(QStringLiteral("Erh. bis"))->setCaption(QStringLiteral("Erhebung bis"));
    m_grid->AddColumn(clsBEITRAGSSCHLUESSELItem::Prop::BEI_KUE_1J, QStringLiteral("Kürz. 1. J."))
        .setFormat(QStringLiteral("0.00"));
    auto *caption = new platform::PlainLabel(QStringLiteral("laufender Jahresbeitrag der aktuellen Abteilung:"), this);
    caption->setObjectName(QStringLiteral("lblBeschriftungBetrag"));
    m_lblLfdBetrag = new platform::PlainLabel(this);
    m_lblLfdBetrag->setObjectName(QStringLiteral("lblLfdBetrag"));
    auto *readings = new QPushButton(QStringLiteral("Zählerstände"), this);
    readings->setObjectName(QStringLiteral("cmdZaehlerstaende"));
    // Inside a dialog an auto-default button could be pressed by the Enter key; this one reacts to
    // a deliberate click.
    readings->setAutoDefault(false);
    forms::column(this, {header(), forms::row({lblAbteilung(), forms::stretch, lblAbteilungAnz()}), m_toolbar,
                         forms::wide(m_grid), forms::row({caption, m_lblLfdBetrag, forms::stretch, readings})});
    members::onRowDoubleClick(*m_grid, [this] { GridEX_DblClick(); });
    connect(readings, &QPushButton::clicked, this, &bapiBSGrid::cmdZaehlerstaende_Click);
}

// Null while no membership is shown, so the handlers test membership() before they use the result.
std::shared_ptr<clsBEITRAGSSCHLUESSEL> bapiBSGrid::assignments() const
{
    const auto shown = membership();
    return shown ? shown->Beitragsschluessel() : nullptr;
}

void bapiBSGrid::showMembership(const std::shared_ptr<clsABTEILUNGENItem> &membership)
{
    const auto keys = membership ? membership->Beitragsschluessel() : nullptr;
    // Stays null without a membership or without its keys, and the grid is then given no source,
    // so the rows of the membership shown before do not linger.
    std::shared_ptr<lists::CollectionSource> source;
    if (keys) {
        source = std::make_shared<lists::CollectionSource>(keys);
        // Both read the catalogue row on first use, which is why they are no const members.
        source->addField<clsBEITRAGSSCHLUESSELItem>(QStringLiteral("Name"), [](const clsBEITRAGSSCHLUESSELItem &item) {
            return const_cast<clsBEITRAGSSCHLUESSELItem &>(item).BeitragsschluesselText();
        });
        source->addField<clsBEITRAGSSCHLUESSELItem>(QStringLiteral("Wert"), [](const clsBEITRAGSSCHLUESSELItem &item) {
            return const_cast<clsBEITRAGSSCHLUESSELItem &>(item).Wert();
        });
    }
    const auto date = platform::DataGridCellRule::PositiveOnly;
    // Ties column keys to item properties where the two differ. Name and Wert are left out because
    // the fields added above supply them, and the "Kürz. 1. J." column because its key is the
    // property itself.
    m_grid->setSource(source, {{QStringLiteral("Nr"), clsBEITRAGSSCHLUESSELItem::Prop::NR_BS},
                               {QStringLiteral("Erh. von"), clsBEITRAGSSCHLUESSELItem::Prop::DATUM1, date},
                               {QStringLiteral("Erh. bis"), clsBEITRAGSSCHLUESSELItem::Prop::DATUM2, date},
                               {QStringLiteral("Lzt. Soll."), clsBEITRAGSSCHLUESSELItem::Prop::DATUM3, date}});
    // A membership without keys shows a zero amount with the euro sign; without a membership the
    // label is empty.
    const money::Amount yearly = keys ? keys->BSBetragJaehrlich() : money::Amount();
    m_lblLfdBetrag->setText(membership ? yearly.format(QStringLiteral("##,###,##0.00")) + QStringLiteral(" €")
                                       : QString());
}

int bapiBSGrid::CurrentColIndex() const
{
    return members::currentPosition(*m_grid);
}

// Rebuilds the rows and the yearly amount, then selects the item at that position. The position
// counts items in the collection, while the grid may be sorted differently, so RowOfItem
// translates it into a grid row.
void bapiBSGrid::reload(int position)
{
    showMembership(membership());
    m_grid->setRow(m_grid->RowOfItem(position));
}

void bapiBSGrid::Toolbar_ButtonClick(const QString &key)
{
    // The list prints in either state.
    if (key == QLatin1String("print")) {
        members::printList(QStringLiteral("Beitragsschlüssel"), *m_grid);
        return;
    }
    // Stops the changing commands in browse state. It has to follow the print branch, which
    // returns before reaching it.
    if (m_readOnly) {
        platform::MsgBox(QStringLiteral("Sie sind im Lesemodus, bitte wechseln Sie erst in den Bearbeitungsmodus."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    if (key == QLatin1String("new"))
        XX_Neuanlage();
    else if (key == QLatin1String("del"))
        XX_Loeschen();
}

// The position must be valid and a membership must be shown, because the item is used without a
// further test; the callers see to both.
bool bapiBSGrid::openAssignment(int position, bool readOnly)
{
    fBSDetail dialog(this);
    dialog.setParentObj(assignments()->Item(position), memberIsStored(*ParentObj()));
    dialog.setReadOnly(readOnly);
    const bool kept = platform::ShowModal(dialog) == QDialog::Accepted;
    // Emitted even when the dialog was cancelled, as long as it was opened for editing. Pure
    // viewing stays silent.
    if (!readOnly)
        Q_EMIT RowsChanged();
    return kept;
}

void bapiBSGrid::XX_Neuanlage()
{
    const auto shown = membership();
    if (!shown)
        return;
    // The assignment joins the collection before the dialog opens, because openAssignment finds it
    // by its position there. The department number is set first so that the dialog already sees
    // it.
    const auto assignment = assignments()->Add(pattern::StatusNew, 0, 0);
    assignment->setNR_ABTEILUNG(shown->NR_ABTEILUNG());
    // Left without keeping it, the dialog has taken the assignment out again.
    const bool kept = openAssignment(assignment->ColIndex(), false);
    // A cancelled assignment has no row to return to, so the selection falls back to the first
    // one.
    reload(kept ? assignment->ColIndex() : 1);
}

void bapiBSGrid::GridEX_DblClick()
{
    const int position = CurrentColIndex();
    if (!membership() || position < 1)
        return;
    // In browse state the same dialog opens read-only. The result is not needed, since the row
    // keeps its position either way.
    openAssignment(position, m_readOnly);
    reload(position);
}

// Expects edit state, which Toolbar_ButtonClick has checked before calling.
void bapiBSGrid::XX_Loeschen()
{
    const int position = CurrentColIndex();
    if (!membership() || position < 1)
        return;
    const auto keys = assignments();
    // The confirmation comes first; a refusal there skips deleteAtOnce. If either step returns
    // false, the collection stays as it was.
    if (!members::confirmRowDeletion() || !members::deleteAtOnce(*keys->Item(position), members::RechtAdresseAendern))
        return;
    // The item leaves the collection after deleteAtOnce has succeeded. The positions are refreshed
    // before the reload, which looks up its row by position.
    keys->Remove(position);
    keys->RefreshColIndex();
    reload(1);
    Q_EMIT RowsChanged();
}

void bapiBSGrid::cmdZaehlerstaende_Click()
{
    if (!membership())
        return;
    const int position = CurrentColIndex();
    // Unlike a double click without a row, which is ignored, the button explains what has to be
    // selected first.
    if (position < 1) {
        platform::MsgBox(QStringLiteral("Bitte wählen Sie einen Beitragsschlüssel aus von dem Sie die Zählerstände "
                                        "sehen möchten."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    fZaehlerstaende readings(this);
    readings.setParentObj(assignments()->Item(position)->Zaehlerstaende());
    platform::ShowModal(readings);
}

} // namespace members::record

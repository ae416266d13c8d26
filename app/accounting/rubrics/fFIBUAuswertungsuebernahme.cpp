/*
 * Lets the user choose a fiscal year from a grid and copies its rubrics into the open year. The
 * grid holds no data of its own: it asks for its rows through UnboundReadData, and the handler
 * answers from m_years by position. The same position leads from the current row back to the
 * source year when the copy is started. The dialog closes itself after a successful copy and
 * otherwise stays open for another choice.
 */
#include "accounting/rubrics/fFIBUAuswertungsuebernahme.h"

#include "accounting/masterdata/MasterData.h"
#include "controls/DialogButtons.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/DataGridRowValues.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "shell/ErrorSink.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace accounting::rubrics {

// The grid is created without a parent, as the tab page that takes it over is only made further
// down.
fFIBUAuswertungsuebernahme::fFIBUAuswertungsuebernahme(QWidget *parent)
    : QDialog(parent), m_grid(forms::newRowGrid(nullptr))
{
    setObjectName(QStringLiteral("fFIBUAuswertungsuebernahme"));
    setWindowTitle(QStringLiteral("Auswertungen von anderem Mandanten übernehmen"));
    m_grid->AddColumn(QStringLiteral("NR"), QStringLiteral("Nummer")).setGroupCaption(QString());
    m_grid->AddColumn(QStringLiteral("NAME"), QString()).setWidth(24);
    m_grid->AddColumn(QStringLiteral("WJ"), QStringLiteral("Wirtschaftsjahr")).setWidth(160);
    // Years are compared as numbers; this column is the sort key within each client's group.
    m_grid->AddColumn(QStringLiteral("BJ"), QStringLiteral("Buchungsjahr"))
        .setSortType(platform::DataGridSortType::Numeric);
    connect(m_grid, &platform::DataGrid::UnboundReadData, this, [this](int row, platform::DataGridRowValues &values) {
        // Positions count from 1 up to and including CountAll(). A row outside that range, or one
        // asked for without years, gets no values.
        const auto year = m_years && row >= 1 && row <= m_years->CountAll() ? m_years->Item(row) : nullptr;
        if (!year)
            return;
        values.setValue(QStringLiteral("ID"), year->ID());
        if (const std::shared_ptr<clsFIBUMANDANTENItem> client = year->GetMandant()) {
            // Number 12 with the short name Muster gives "12 - Muster". All years of a client
            // yield the same text, which is what brings them together in one group.
            values.setValue(QStringLiteral("NR"), QStringLiteral("%1 - %2").arg(client->NR()).arg(client->KURZNAME()));
            values.setValue(QStringLiteral("WJ"), QString(client->WJ_VON() + QStringLiteral(" - ") + client->WJ_BIS()));
        }
        values.setValue(QStringLiteral("BJ"), year->JAHR());
    });

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabStrip"));
    auto *choice = new QWidget(tabs);
    tabs->addTab(choice, QStringLiteral("Auswahl"));
    auto *explanation =
        new platform::PlainLabel(QStringLiteral("Mit diesem Programmteil können die Auswertungsgruppen vom "
                                                "ausgewählten Mandanten in den aktuellen Mandanten übernommen werden."),
                                 choice);
    explanation->setObjectName(QStringLiteral("lblBeschreibung"));
    explanation->setWordWrap(true);
    m_grid->setParent(choice);
    forms::column(choice, {explanation, forms::wide(m_grid)});
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Starten"), QStringLiteral("cmdStarten"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUAuswertungsuebernahme::cmdStarten_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    forms::column(this, {forms::wide(tabs), buttons.row});
    resize(560, 420);
}

void fFIBUAuswertungsuebernahme::setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHR> &years)
{
    m_years = years;
    // Groups and sort keys are removed first, so that a second call does not add them on top of
    // those already there.
    m_grid->ClearGroups();
    m_grid->ClearSortKeys();
    // Tells the grid how many rows to ask the handler for; null years give 0 and thus an empty
    // grid.
    m_grid->setItemCount(years ? years->CountAll() : 0);
    m_grid->Refetch();
    if (!years)
        return;
    // One group per client, headed by its number and short name; its years in order.
    m_grid->AddGroup(QStringLiteral("NR"));
    m_grid->AddSortKey(QStringLiteral("BJ"));
    // The group heading already shows the client, so the column would repeat it in every row.
    m_grid->Column(QStringLiteral("NR"))->setVisible(false);
}

int fFIBUAuswertungsuebernahme::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

void fFIBUAuswertungsuebernahme::cmdStarten_Click()
{
    // The right to change master data is checked before the question, so a user without it is not
    // asked to confirm something that cannot follow.
    if (!masterdata::mayChangeMasterData())
        return;
    if (platform::MsgBox(QStringLiteral("Sind Sie sicher, dass Sie Ihre Auswertungen mit den Auswertungen des "
                                        "ausgewählten Buchungsjahres ersetzen möchten?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    const int position = CurrentColIndex();
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    // The position is 0 without a current row. The range is checked again here, and without a
    // source or an open target year the method ends with nothing copied.
    const auto source = m_years && position > 0 && position <= m_years->CountAll() ? m_years->Item(position) : nullptr;
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> target = root ? root->MyBuchungsjahr() : nullptr;
    if (!source || !target)
        return;
    platform::ShowBitteWarten();
    // Declared outside the block below, because the result is needed after the operation has
    // ended.
    bool replaced = false;
    {
        // The inner block ends the operation as soon as the copy returns, before the wait
        // indicator is hidden and a message can appear.
        const shell::ErrorOperation operation;
        replaced = root->AuswertungenUebernehmen(*target, *source);
    }
    platform::HideBitteWarten();
    // A copy that failed has shown its errors and left the year as it was: the user may choose another.
    if (!replaced)
        return;
    platform::MsgBox(QStringLiteral("Aktualisieren der aktuellen Auswertungen abgeschlossen."), platform::vbInformation,
                     QStringLiteral("Hinweis"));
    accept();
    // The local pointer keeps the source year alive beyond accept(), even if the years are
    // released when the dialog closes.
    source->Terminate();
}

} // namespace accounting::rubrics

/*
 * Shows the planned amounts of one rubric collection and lets the user change them. A new current
 * item in the tree reloads the list from that rubric, and each row keeps the ID of its amount.
 * Edit and delete start from the ID of the current row and read the record anew from the open
 * year's database, while a new amount is added to the rubric's own collection. An accepted dialog
 * or a successful deletion rebuilds the list.
 */
#include "accounting/rubrics/bapiFIBUPlanbetraege.h"

#include "accounting/masterdata/MasterData.h"
#include "accounting/rubrics/fFIBUPlanbetraegeDetails.h"
#include "accounting/rubrics/RubricTree.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUPLANBETRAEGE.h"
#include "fibu/masterdata/clsFIBUPLANBETRAEGEItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/YearTable.h"
#include "forms/DeleteAtOnce.h"
#include "forms/Layout.h"
#include "platform/Amount.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "shell/ErrorSink.h"

#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

namespace accounting::rubrics {

namespace {

// Holds the amount's ID in column 0 beside the displayed year. XX_LoadListView writes it and
// selectedAmountId reads it back, so both must use this role.
constexpr int amountIdRole = Qt::UserRole + 1;

// A planned amount read anew from the year's database by its ID, as the list shows only its values.
std::shared_ptr<clsFIBUPLANBETRAEGEItem> storedAmount(qint32 id)
{
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = root ? root->MyBuchungsjahr() : nullptr;
    // An ID of 0 is what selectedAmountId gives without a current row, so a double-click or
    // deletion without a choice ends here before a query is run.
    if (!year || id <= 0)
        return nullptr;
    return fibu::firstIn<clsFIBUPLANBETRAEGE>(year->sharedYearContext(),
                                              QStringLiteral("SELECT * FROM PLANBETRAEGE WHERE ID = ?"), {id});
}

} // namespace

bapiFIBUPlanbetraege::bapiFIBUPlanbetraege(QWidget *parent)
    : QWidget(parent), m_tree(new RubricTree(this)), m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("bapiFIBUPlanbetraege"));
    m_list->setObjectName(QStringLiteral("ListView"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Jahr"), QStringLiteral("Betrag"), QStringLiteral("Geändert am")});
    // The signal also comes when the tree loses its current item; the reload then just empties the
    // list.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { XX_LoadListView(); });
    // The handler works on the current row instead of the item the signal carries; the mouse press
    // of the double-click has already made that row current.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { XX_ShowProperties(); });

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar"));
    QAction *add = toolbar->addAction(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Neu"));
    add->setObjectName(QStringLiteral("NEW"));
    add->setToolTip(QStringLiteral("Eintrag hinzufügen"));
    QAction *remove = toolbar->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Löschen"));
    remove->setObjectName(QStringLiteral("DEL"));
    remove->setToolTip(QStringLiteral("Eintrag löschen"));
    connect(add, &QAction::triggered, this, &bapiFIBUPlanbetraege::XX_AddNew);
    connect(remove, &QAction::triggered, this, &bapiFIBUPlanbetraege::XX_Loeschen);

    m_cmdUebernahme = new QPushButton(QStringLiteral("aus HH übernehmen"), this);
    m_cmdUebernahme->setObjectName(QStringLiteral("cmdUebernahme"));
    // Stays hidden until setParentObj knows which kind of tree is shown.
    m_cmdUebernahme->hide();
    connect(m_cmdUebernahme, &QPushButton::clicked, this, &bapiFIBUPlanbetraege::cmdUebernahme_Click);

    auto *amounts = new QWidget(this);
    forms::column(amounts, {forms::wide(m_list), forms::row({forms::stretch, m_cmdUebernahme})});
    forms::column(this, {toolbar, forms::row({forms::wide(m_tree), forms::wide(amounts)})});
}

void bapiFIBUPlanbetraege::setParentObj(const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> &rubrics)
{
    m_rubrics = rubrics;
    // The kind is read here and not in setArt, so a later setArt shows no effect on the button
    // until the rubrics are set again.
    m_cmdUebernahme->setVisible(m_art == u"PI");
    // Loading changes the tree's current item, which would run XX_LoadListView on a half-built
    // tree. The signals stay blocked until this method returns, so the rows of the former rubrics
    // have to be cleared by hand below.
    const QSignalBlocker quiet(m_tree);
    m_tree->load(rubrics);
    m_list->clear();
}

void bapiFIBUPlanbetraege::XX_LoadListView()
{
    // Cleared before the checks, so that without a rubric or its amounts the list ends up empty
    // and does not keep the rows of the previous one.
    m_list->clear();
    const auto rubric = m_tree->selectedRubric();
    const std::shared_ptr<clsFIBUPLANBETRAEGE> amounts = rubric ? rubric->Planbetraege() : nullptr;
    if (!amounts)
        return;
    platform::ShowBitteWarten();
    for (const pattern::ItemPtr &entry : amounts->items()) {
        const auto &amount = static_cast<const clsFIBUPLANBETRAEGEItem &>(*entry);
        const QDate changed = amount.LAENDERUNG().date();
        // The list owns the row and deletes it on clear(). The date 30.12.1899 is the zero of OLE
        // Automation dates and counts as no date: it leaves the third column empty, while
        // 31.12.1899 would be shown.
        auto *row = new QTreeWidgetItem(
            m_list, {QString::number(amount.JAHR()), money::Amount::fromDouble(amount.BETRAG()).toText(),
                     changed.isValid() && changed > QDate(1899, 12, 30) ? changed.toString(QStringLiteral("dd.MM.yyyy"))
                                                                        : QString()});
        row->setData(0, amountIdRole, amount.ID());
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    platform::HideBitteWarten();
}

// Returns 0 without a current row; the callers treat 0 and below as nothing selected.
qint32 bapiFIBUPlanbetraege::selectedAmountId() const
{
    const QTreeWidgetItem *row = m_list->currentItem();
    return row ? row->data(0, amountIdRole).toInt() : 0;
}

void bapiFIBUPlanbetraege::XX_AddNew()
{
    const auto rubric = m_tree->selectedRubric();
    if (!rubric)
        return;
    const std::shared_ptr<clsFIBUPLANBETRAEGE> amounts = rubric->Planbetraege();
    auto amount = amounts->Add(pattern::StatusNew);
    // The new amount is tied to its rubric by key and by ID before the dialog receives it.
    amount->setKEY_AUSWERTUNGSGRUPPE(rubric->Key());
    amount->setID_AUSWERTUNGSGRUPPE(rubric->ID());
    fFIBUPlanbetraegeDetails details(this);
    details.setParentObj(amount);
    platform::ShowModal(details);
    if (details.result() == QDialog::Accepted)
        XX_LoadListView();
}

void bapiFIBUPlanbetraege::XX_ShowProperties()
{
    const std::shared_ptr<clsFIBUPLANBETRAEGEItem> amount = storedAmount(selectedAmountId());
    if (!amount)
        return;
    fFIBUPlanbetraegeDetails details(this);
    details.setParentObj(amount);
    platform::ShowModal(details);
    if (details.result() != QDialog::Accepted)
        return;
    // The position is taken before the reload, because clearing the list deletes the row itself.
    // If the list has become shorter and the position no longer exists, topLevelItem gives null
    // and no row is made current.
    const int at = m_list->indexOfTopLevelItem(m_list->currentItem());
    XX_LoadListView();
    if (QTreeWidgetItem *again = m_list->topLevelItem(at))
        m_list->setCurrentItem(again);
}

void bapiFIBUPlanbetraege::XX_Loeschen()
{
    const qint32 id = selectedAmountId();
    if (id <= 0)
        return;
    // The second button, No, is the default, so pressing Enter does not delete.
    if (platform::MsgBox(QStringLiteral("Wollen Sie diesen Eintrag wirklich löschen?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    // The record is looked up again after the question. If it is no longer found, or deleteAtOnce
    // reports no success, the list stays as it is.
    if (const std::shared_ptr<clsFIBUPLANBETRAEGEItem> amount = storedAmount(id);
        amount && forms::deleteAtOnce(*amount))
        XX_LoadListView();
}

void bapiFIBUPlanbetraege::cmdUebernahme_Click()
{
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = root ? root->MyBuchungsjahr() : nullptr;
    if (!year)
        return;
    const shell::ErrorOperation operation;
    // The scope must be open on the year's context before the copy starts, since failed() is asked
    // of it afterwards to decide whether success is reported.
    const pattern::ErrorScope copying(*year->yearContext());
    year->CopyPlanbetraegeHHPI();
    // Only what was written is reported as taken over; a copy that had nothing to take says so itself.
    if (!copying.failed())
        platform::MsgBox(QStringLiteral("Die Planbeträge wurden übernommen."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
}

} // namespace accounting::rubrics

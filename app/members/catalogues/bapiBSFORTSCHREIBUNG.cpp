/*
 * Shows progression rules in a grid whose rows come from the rule collection plus, for a user who
 * may edit, one pending rule kept apart in m_pending. XX_DataToForm decides on editing, sets the
 * row source and fills the two key fields; a row change then brings the row's keys into those
 * fields, and a choice there goes back into the rule or the pending one. DataToBapi turns a
 * complete pending rule into a real one. Code fills the fields with their signals blocked, because
 * a signal would be taken for a choice by the user.
 */
#include "members/catalogues/bapiBSFORTSCHREIBUNG.h"

#include "controls/basisTextbox.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "members/MemberPrinting.h"
#include "members/MemberRights.h"
#include "members/MemberRows.h"
#include "members/PageToolbar.h"
#include "platform/DataGrid.h"
#include "platform/MessageBoxes.h"
#include "platform/RowSource.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBSFORTSCHREIBUNG.h"
#include "tavoro/dues/clsBSFORTSCHREIBUNGItem.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>

namespace members::catalogues {

namespace {

// Every dues key as the lists offer it: "[0007] Name", the number with at least four digits.
void bapiBSFORTSCHREIBUNGFillKeys(basisTextbox &field)
{
    QComboBox *combo = field.comboBox();
    // Signals stay blocked until the return, as clearing and adding change the current index and
    // would run keyChosen, which writes into the current rule.
    const QSignalBlocker quiet(combo);
    combo->clear();
    clsApplication *application = basAllgemein::currentApplication();
    if (!application)
        return;
    for (const auto &entry : application->Stammdaten()->Beitragsschluessel()->items()) {
        const auto *key = static_cast<const clsSTAMM1Item *>(entry.get());
        const qint64 nr = qint64(key->NR());
        // Key 7 reads "[0007]" before its name while key 12345 keeps its five digits; the number
        // itself goes along as item data for findData and keyChosen.
        combo->addItem(QStringLiteral("[%1] %2").arg(nr, 4, 10, QLatin1Char('0')).arg(key->NAME()), nr);
    }
    // Adding the first entry to an empty combo box makes it current, so that choice is taken back.
    combo->setCurrentIndex(-1);
}

// Chooses the entry of a key number without reporting a choice; none for 0.
void bapiBSFORTSCHREIBUNGShow(basisTextbox &field, qint32 nr)
{
    QComboBox *combo = field.comboBox();
    const QSignalBlocker quiet(combo);
    // A number that is not among the keys is not found, and the -1 from findData leaves the field
    // empty too.
    combo->setCurrentIndex(nr > 0 ? combo->findData(qint64(nr)) : -1);
}

} // namespace

bapiBSFORTSCHREIBUNG::bapiBSFORTSCHREIBUNG(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bapiBSFORTSCHREIBUNG"));
    m_pending = std::make_shared<clsBSFORTSCHREIBUNGItem>();
    m_toolbar =
        members::pageToolbar(this, {{{"DEL", "Löschen", "Datensatz löschen"}, [this] { XX_Loeschen(); }},
                                    {{"PRINT", "Drucken", "Stammdatenliste drucken"}, [this] { XX_Drucken(); }}});
    m_grid = members::newRowGrid(this);
    m_grid->AddColumn(clsBSFORTSCHREIBUNGItem::Prop::BSNR_VON, QStringLiteral("Nr"))
        .setSortType(platform::DataGridSortType::Numeric);
    m_grid->AddColumn(QStringLiteral("Von BS"), QStringLiteral("Von BS")).setWidth(220);
    m_grid->AddColumn(clsBSFORTSCHREIBUNGItem::Prop::BSNR_BIS, QStringLiteral("Nr"))
        .setSortType(platform::DataGridSortType::Numeric);
    m_grid->AddColumn(QStringLiteral("Nach BS"), QStringLiteral("Nach BS")).setWidth(220);
    // The new row stays last whatever the user sorts by.
    m_grid->setSortOnHeaderClick(false);

    const auto keyField = [this](const char *name, const char *caption) {
        basisTextbox *field = members::newField(this, name, caption, 4);
        field->setTyp(1);
        field->setIndentation(900);
        return field;
    };
    m_from = keyField("txtVonBS", "Von BS");
    m_to = keyField("txtNachBS", "Nach BS");
    m_take = new QPushButton(QStringLiteral("Zeile übernehmen"), this);
    m_take->setObjectName(QStringLiteral("cmdZeileUebernehmen"));
    forms::column(this, {m_toolbar, forms::wide(m_grid), forms::row({forms::wide(m_from), forms::wide(m_to), m_take})});

    connect(m_grid, &platform::DataGrid::RowColChange, this, [this](int) { showCurrentRow(); });
    connect(m_from->comboBox(), &QComboBox::currentIndexChanged, this, [this] { keyChosen(true); });
    connect(m_to->comboBox(), &QComboBox::currentIndexChanged, this, [this] { keyChosen(false); });
    connect(m_take, &QPushButton::clicked, this, &bapiBSFORTSCHREIBUNG::DataToBapi);
}

void bapiBSFORTSCHREIBUNG::setParentObj(const std::shared_ptr<clsBSFORTSCHREIBUNG> &rules)
{
    m_rules = rules;
    XX_DataToForm();
}

void bapiBSFORTSCHREIBUNG::setReadOnly(bool value)
{
    // Everything is rebuilt since the flag changes the toolbar, the fields and the number of rows.
    m_readOnly = value;
    XX_DataToForm();
}

void bapiBSFORTSCHREIBUNG::XX_DataToForm()
{
    // Only a user with the right adds and edits rules; without it the list is shown only.
    m_editable = m_rules && !m_readOnly && members::hasRight(members::RechtBSFortschreibung);
    m_toolbar->setVisible(m_editable);
    for (QWidget *editor :
         {static_cast<QWidget *>(m_from), static_cast<QWidget *>(m_to), static_cast<QWidget *>(m_take)})
        editor->setEnabled(m_editable);
    // Both functions read the members at each call, so a Refetch sees added rules and a fresh
    // m_pending without a new source. With 3 rules an editor gets 4 rows, and row 4 is m_pending;
    // a reader gets 3.
    auto source = std::make_shared<platform::ObjectRowSource<clsBSFORTSCHREIBUNGItem>>(
        [this] { return m_rules ? m_rules->CountAll() + (m_editable ? 1 : 0) : 0; },
        [this](int row) { return row <= m_rules->CountAll() ? m_rules->Item(row) : m_pending; });
    source->addField(QStringLiteral("BSNR_VON"), &clsBSFORTSCHREIBUNGItem::BSNR_VON)
        .addField(QStringLiteral("Von BS"), &clsBSFORTSCHREIBUNGItem::BSVon)
        .addField(QStringLiteral("BSNR_BIS"), &clsBSFORTSCHREIBUNGItem::BSNR_BIS)
        .addField(QStringLiteral("Nach BS"), &clsBSFORTSCHREIBUNGItem::BSBis)
        .addField(QStringLiteral("ID"), &clsBSFORTSCHREIBUNGItem::ID);
    m_grid->setSource(source, {{QStringLiteral("BSNR_VON"), clsBSFORTSCHREIBUNGItem::Prop::BSNR_VON,
                                platform::DataGridCellRule::PositiveOnly},
                               {QStringLiteral("BSNR_BIS"), clsBSFORTSCHREIBUNGItem::Prop::BSNR_BIS,
                                platform::DataGridCellRule::PositiveOnly}});
    bapiBSFORTSCHREIBUNGFillKeys(*m_from);
    bapiBSFORTSCHREIBUNGFillKeys(*m_to);
    // Refilling the combo boxes cleared their choice, so the current row's keys are shown again
    // last.
    showCurrentRow();
}

int bapiBSFORTSCHREIBUNG::CurrentColIndex() const
{
    return members::currentPosition(*m_grid);
}

bool bapiBSFORTSCHREIBUNG::onNewRow() const
{
    // With 3 rules the new row is position 4. A reader has no such row, so this is false whatever
    // the position.
    return m_rules && m_editable && CurrentColIndex() == m_rules->CountAll() + 1;
}

void bapiBSFORTSCHREIBUNG::showCurrentRow()
{
    const int position = CurrentColIndex();
    std::shared_ptr<clsBSFORTSCHREIBUNGItem> rule;
    if (onNewRow())
        rule = m_pending;
    else if (m_rules && position >= 1 && position <= m_rules->CountAll())
        rule = m_rules->Item(position);
    bapiBSFORTSCHREIBUNGShow(*m_from, rule ? rule->BSNR_VON() : 0);
    bapiBSFORTSCHREIBUNGShow(*m_to, rule ? rule->BSNR_BIS() : 0);
}

void bapiBSFORTSCHREIBUNG::keyChosen(bool from)
{
    const int position = CurrentColIndex();
    if (!m_editable || position < 1)
        return;
    basisTextbox *field = from ? m_from : m_to;
    const qint32 nr = field->comboBox()->currentData().toInt();
    // A combo box without a choice has no data, which toInt turns into 0; the rule then keeps the
    // key it had.
    if (nr < 1)
        return;
    // A rule takes the key at once; the new row keeps it until it is taken.
    const auto rule = onNewRow() ? m_pending : m_rules->Item(position);
    if (from)
        rule->setBSNR_VON(nr);
    else
        rule->setBSNR_BIS(nr);
    m_grid->Refetch();
}

bool bapiBSFORTSCHREIBUNG::pendingBegun() const
{
    // One key is enough to count as begun, which is why DataToBapi can still find the other one
    // missing.
    return m_pending->BSNR_VON() > 0 || m_pending->BSNR_BIS() > 0;
}

bool bapiBSFORTSCHREIBUNG::DataToBapi()
{
    // With no new row begun there is nothing to take, and that counts as success; a half-filled
    // one stays in m_pending for the user to complete.
    if (!m_rules || !pendingBegun())
        return true;
    if (m_pending->BSNR_VON() <= 0 || m_pending->BSNR_BIS() <= 0) {
        platform::MsgBox(QStringLiteral("Bitte vervollständigen Sie Ihre Eingaben."), platform::vbInformation,
                         platform::noticeTitle);
        return false;
    }
    const auto rule = m_rules->Add(pattern::StatusNew);
    rule->setBSNR_VON(m_pending->BSNR_VON());
    rule->setBSNR_BIS(m_pending->BSNR_BIS());
    // The list's last row shows m_pending, so an empty one has to be in place before the Refetch.
    m_pending = std::make_shared<clsBSFORTSCHREIBUNGItem>();
    m_grid->Refetch();
    // The next rule begins in the new row again.
    members::showPosition(*m_grid, m_rules->CountAll() + 1);
    showCurrentRow();
    return true;
}

bool bapiBSFORTSCHREIBUNG::IsDirty() const
{
    if (!m_rules)
        return false;
    // A begun row counts although it is no part of the rules and has no status the loop below
    // could find.
    if (pendingBegun())
        return true;
    for (const auto &rule : m_rules->items())
        if (rule->Status() != pattern::StatusUnchanged)
            return true;
    return false;
}

void bapiBSFORTSCHREIBUNG::XX_Loeschen()
{
    const int position = CurrentColIndex();
    // The new row lies past CountAll and is no rule, so it cannot be deleted here. m_editable is
    // true only with rules set, so m_rules is not null when CountAll is asked.
    if (!m_editable || position < 1 || position > m_rules->CountAll())
        return;
    if (!members::confirmRowDeletion())
        return;
    // Written at once, not with the dialog's save.
    if (members::deleteListRow(*m_rules, position, *m_grid, members::RechtBSFortschreibung))
        showCurrentRow();
}

void bapiBSFORTSCHREIBUNG::XX_Drucken()
{
    members::printList(QStringLiteral("Beitragsschlüsselfortschreibung"), *m_grid);
}

} // namespace members::catalogues

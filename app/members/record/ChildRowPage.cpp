/*
 * Lists the child rows of one kind in a grid and edits them through that kind's dialog.
 * setParentObj takes the collection, XX_DataToForm ties it to the grid, and the toolbar or a
 * double-click then works on the current row. New and changed entries stay in the collection,
 * where IsDirty finds them by their status, while a deletion is written before the row leaves the
 * list. Positions count from 1, so anything below 1 means that no row is current.
 */
#include "members/record/ChildRowPage.h"

#include "forms/Layout.h"
#include "lists/CollectionSource.h"
#include "members/MemberPrinting.h"
#include "members/MemberRights.h"
#include "members/MemberRows.h"
#include "members/PageToolbar.h"
#include "members/record/bapiMitgliedskopf.h"
#include "members/record/ChildRowDialog.h"
#include "members/record/ChildRowKind.h"
#include "pattern/CollectionBase.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QToolBar>

namespace members::record {

// The page keeps a reference to the kind and no copy, so the kind must outlive the page.
ChildRowPage::ChildRowPage(const ChildRowKind &kind, QWidget *parent) : RecordPage(parent), m_kind(kind)
{
    setObjectName(QString::fromLatin1(kind.pageName));
    m_toolbar = members::pageToolbar(this,
                                     {{"NEW", "Neu", "Datensatz hinzufügen"},
                                      {"DEL", "Löschen", "Datensatz löschen"},
                                      {"PRINT", "Drucken", m_kind.printTooltip}},
                                     [this](const QString &key) { Toolbar_ButtonClick(key); });
    m_grid = members::newRowGrid(this);
    // Captions are read as UTF-8 because they may hold umlauts; keys and formats are read as
    // Latin-1 and have to stay plain ASCII.
    for (const ChildRowColumn &column : kind.columns) {
        platform::DataGridColumn &added =
            m_grid->AddColumn(QString::fromLatin1(column.key), QString::fromUtf8(column.caption));
        added.setSortType(column.sort);
        added.setWidth(column.width);
        if (column.format)
            added.setFormat(QString::fromLatin1(column.format));
    }
    // Without a member header m_header stays null, which UpdateHeader relies on.
    if (kind.memberHeader) {
        m_header = new bapiMitgliedskopf(this);
        forms::column(this, {m_header, m_toolbar, forms::wide(m_grid)});
    } else {
        forms::column(this, {m_toolbar, forms::wide(m_grid)});
    }
    members::onRowDoubleClick(*m_grid, [this] { GridEX_DblClick(); });
}

void ChildRowPage::setParentObj(const std::shared_ptr<QObject> &object)
{
    // An object of another class casts to null and is treated like no collection at all.
    m_rows = std::dynamic_pointer_cast<pattern::CollectionBase>(object);
    XX_DataToForm();
}

void ChildRowPage::XX_DataToForm()
{
    std::shared_ptr<lists::CollectionSource> source;
    platform::DataGridColumnMap map;
    if (m_rows) {
        source = std::make_shared<lists::CollectionSource>(m_rows);
        for (const ChildRowColumn &column : m_kind.columns) {
            const QString key = QString::fromLatin1(column.key);
            if (column.field) {
                map.push_back({key, *column.field, column.rule});
            } else {
                // A column without a property is computed: the source gets an extra field under
                // the column's own key, and the map points the column at it. Such a kind must set
                // its name function, since calling an empty std::function throws. The lambda holds
                // its own copy of the function, so the source does not reach back into the page.
                source->addField(key, [name = m_kind.name](const pattern::ItemBase &entry) { return name(entry); });
                map.push_back({key, key, column.rule});
            }
        }
    }
    m_grid->setSource(source, map);
    UpdateHeader();
}

void ChildRowPage::UpdateHeader()
{
    if (m_header)
        m_header->setParentObj(qobject_cast<const clsADRESSENItem *>(m_rows ? m_rows->Parent() : nullptr));
}

bool ChildRowPage::IsDirty() const
{
    if (!m_rows)
        return false;
    // Only new and changed entries count; a deleted row has already been written and removed, so
    // it leaves nothing to save.
    for (const pattern::ItemPtr &entry : m_rows->items())
        if (entry->Status() == pattern::StatusNew || entry->Status() == pattern::StatusChanged)
            return true;
    return false;
}

int ChildRowPage::CurrentColIndex() const
{
    return members::currentPosition(*m_grid);
}

void ChildRowPage::selectPosition(int position)
{
    members::showPosition(*m_grid, position);
}

void ChildRowPage::Toolbar_ButtonClick(const QString &key)
{
    // The list prints in either state.
    if (key == QLatin1String("print")) {
        // The print button is there for every kind; one without a printKey does nothing on it.
        if (m_kind.printKey)
            members::printList(QString::fromUtf8(m_kind.printKey), *m_grid);
        return;
    }
    if (m_readOnly) {
        platform::MsgBox(QString::fromUtf8(m_kind.readOnlyMessage), platform::vbInformation, platform::noticeTitle);
        return;
    }
    if (key == QLatin1String("new"))
        XX_Neuanlage();
    else if (key == QLatin1String("del"))
        XX_Loeschen();
}

void ChildRowPage::openEntry(int position, bool readOnly)
{
    // The caller must pass a position that exists in m_rows. The dialog's result is not looked at,
    // so RowsChanged follows every dialog opened for editing, even one that was cancelled.
    ChildRowDialog dialog(m_kind, this);
    dialog.setParentObj(m_rows->ItemAt(position));
    dialog.setReadOnly(readOnly);
    platform::ShowModal(dialog);
    if (!readOnly)
        Q_EMIT RowsChanged();
}

void ChildRowPage::XX_Neuanlage()
{
    if (!m_rows)
        return;
    // The entry joins the collection before the dialog opens. This shared pointer keeps it alive
    // if the dialog takes it out again, so its ColIndex can still be read afterwards.
    const pattern::ItemPtr entry = m_rows->addItem(pattern::StatusNew);
    if (!entry)
        return;
    // Has to run before the dialog, which then opens on an entry that already carries its owner's
    // values.
    if (m_kind.prepareNew)
        m_kind.prepareNew(*entry, *m_rows);
    openEntry(entry->ColIndex(), false);
    // Left without keeping it, the dialog has taken the entry out of the collection again.
    const bool kept = entry->ColIndex() <= m_rows->CountAll() && m_rows->ItemAt(entry->ColIndex()) == entry;
    // If the new entry was 5 of 5 and was given up, CountAll is 4, the range test fails and row 4
    // is selected. The comparison with the entry itself covers the case where another entry now
    // stands at its position.
    selectPosition(kept ? entry->ColIndex() : m_rows->CountAll());
    Q_EMIT GridexUpdate();
}

void ChildRowPage::GridEX_DblClick()
{
    const int position = CurrentColIndex();
    if (!m_rows || position < 1)
        return;
    // In browse state the entry is only shown: changing it needs the record in edit state.
    openEntry(position, m_readOnly);
    selectPosition(position);
    Q_EMIT GridexUpdate();
}

void ChildRowPage::XX_Loeschen()
{
    const int position = CurrentColIndex();
    if (!m_rows || position < 1)
        return;
    // Written at once, the deletion is a change of the member.
    if (!members::confirmRowDeletion() ||
        !members::deleteAtOnce(*m_rows->ItemAt(position), members::RechtAdresseAendern))
        return;
    // Reached only after the user agreed and the deletion was written; otherwise the collection
    // stays as it was.
    m_rows->Remove(position);
    // Renumbering closes the gap, so that each ColIndex fits its place again before a row is
    // selected.
    m_rows->RefreshColIndex();
    // Deleting row 2 of 5 selects the new row 2, deleting row 5 of 5 selects row 4, and deleting
    // the only row gives 0.
    selectPosition(qMin(position, m_rows->CountAll()));
    Q_EMIT GridexUpdate();
    Q_EMIT RowsChanged();
}

ChildRowPage *newFunkGrid(QWidget *parent)
{
    return new ChildRowPage(functionsKind(), parent);
}

ChildRowPage *newEHRGRID(QWidget *parent)
{
    return new ChildRowPage(honoursKind(), parent);
}

ChildRowPage *newMERKGRID(QWidget *parent)
{
    return new ChildRowPage(characteristicsKind(), parent);
}

ChildRowPage *newKOMGRID(QWidget *parent)
{
    return new ChildRowPage(communicationKind(), parent);
}

} // namespace members::record

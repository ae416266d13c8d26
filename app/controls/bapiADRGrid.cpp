/*
 * Binds an address collection to a data grid by position, counted from 1, with 0 for no address.
 * setParentObj sets up the row source and the watch on the stored tables. Rebind normally just
 * fetches the rows again, Reload and SortByColumn query the collection and bind it anew, and
 * readStoredAgain queries it and finds the cursor's address by its ID. Cursor changes end in
 * followCursor, which compares position and ID with the last ones so that Click comes once per
 * change. The hooks are shared by all grids.
 */
#include "controls/bapiADRGrid.h"

#include "lists/CollectionSource.h"
#include "pattern/TableWatch.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"
#include "platform/HookRegistry.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QTreeView>

namespace {

const QString adrGridColIndex = QStringLiteral("ColIndex");
// orderColumnFor knows this key in lower case; renaming it here alone would stop a click on the
// member number's header from sorting.
const QString adrGridMitglNr = QStringLiteral("Mitgliedsnummer");
const QString adrGridZahler = QStringLiteral("ZAHLER");
const QString adrGridStyleAusgetreten = QStringLiteral("Ausgetreten");
const QString adrGridStyleEhemalig = QStringLiteral("Ehemalig");
const QString adrGridStyleKeinHauptverein = QStringLiteral("Mitglied_KeinHauptverein");

// One slot for each hook. The actions installer is used while a grid is constructed, the record
// opener is looked up at each ShowProperties.
struct AddressGridHooks
{
    bapiADRGrid::RecordOpener recordOpener;
    bapiADRGrid::ActionsInstaller actionsInstaller;
};
using AddressGridHookRegistry = platform::HookRegistry<AddressGridHooks>;

} // namespace

bapiADRGrid::RecordOpener bapiADRGrid::setRecordOpener(RecordOpener opener)
{
    return AddressGridHookRegistry::install(&AddressGridHooks::recordOpener, std::move(opener));
}

bapiADRGrid::ActionsInstaller bapiADRGrid::setActionsInstaller(ActionsInstaller installer)
{
    return AddressGridHookRegistry::install(&AddressGridHooks::actionsInstaller, std::move(installer));
}

bapiADRGrid::bapiADRGrid(QWidget *parent) : QWidget(parent), m_grid(new platform::DataGrid(this))
{
    setObjectName(QStringLiteral("bapiADRGrid"));
    m_grid->setObjectName(QStringLiteral("grdAdressen"));
    m_grid->AddColumn(QStringLiteral("perADR_INR"), QStringLiteral("ID")).setVisible(false);
    m_grid->AddColumn(adrGridColIndex, adrGridColIndex).setVisible(false);
    auto &number = m_grid->AddColumn(adrGridMitglNr, QStringLiteral("M-Nr"));
    number.setSortType(platform::DataGridSortType::Numeric);
    number.setAlignment(Qt::AlignRight);
    number.setWidth(60);
    auto &payer = m_grid->AddColumn(adrGridZahler, QStringLiteral("Zahler"));
    payer.setColumnType(platform::DataGridColumnType::CheckBox);
    payer.setWidth(50);
    m_grid->AddColumn(QStringLiteral("perName1"), QStringLiteral("Nachname")).setWidth(130);
    m_grid->AddColumn(QStringLiteral("perVorname"), QStringLiteral("Vorname")).setWidth(110);
    m_grid->AddColumn(QStringLiteral("perStrasse"), QStringLiteral("Strasse")).setWidth(170);
    m_grid->AddColumn(QStringLiteral("perPLZ"), QStringLiteral("PLZ")).setWidth(55);
    m_grid->AddColumn(QStringLiteral("perLand"), QStringLiteral("Land")).setWidth(45);
    m_grid->AddColumn(QStringLiteral("perOrt"), QStringLiteral("Ort")).setWidth(150);
    m_grid->AddColumn(QStringLiteral("perTelNum1"), QStringLiteral("Telefon Privat")).setWidth(115);
    m_grid->AddColumn(QStringLiteral("perTelNum2"), QStringLiteral("Telefon geschäftlich")).setWidth(130);
    m_grid->AddColumn(QStringLiteral("perTelNum3"), QStringLiteral("E-Mail")).setWidth(160);
    // The payer column is shown third, the member number fourth.
    m_grid->Column(adrGridZahler)->setPosition(3);
    m_grid->Column(adrGridMitglNr)->setPosition(4);
    m_grid->setAlternatingRowColors(true);
    m_grid->setMultiSelect(true);
    // The grid must not sort by itself: a header click arrives as ColumnHeaderClick and goes to
    // SortByColumn, which has the database order the addresses.
    m_grid->setSortOnHeaderClick(false);
    m_grid->AddFormatStyle(adrGridStyleAusgetreten, {Qt::white, Qt::red, true});
    m_grid->AddFormatStyle(adrGridStyleEhemalig, {Qt::red, QColor(), true});
    m_grid->AddFormatStyle(adrGridStyleKeinHauptverein, {QColor(), Qt::yellow, false});

    connect(m_grid, &platform::DataGrid::RowFormat, this,
            [this](const platform::DataGridRowValues &values, QString &style) {
                // The style is replaced only when the address asks for one; otherwise the row
                // keeps the style the grid passed in.
                const QString own = rowStyle(values.Row());
                if (!own.isEmpty())
                    style = own;
            });
    connect(m_grid, &platform::DataGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &position) {
                // Kept for every button, because DblClick brings no position of its own and tests
                // this point to ignore double clicks outside the data cells.
                m_lastMouseDown = position;
                if (button == Qt::RightButton)
                    Q_EMIT ContextMenuRequested(position);
            });
    connect(m_grid, &platform::DataGrid::DblClick, this, [this] {
        if (m_grid->HitTest(m_lastMouseDown) == platform::DataGridHitArea::DataCell && CurrentPosition() > 0)
            Q_EMIT DblClick(CurrentPosition());
    });
    connect(m_grid, &platform::DataGrid::RowColChange, this, [this](int) { followCursor(); });
    connect(m_grid, &platform::DataGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers modifiers) {
        if (key == Qt::Key_Delete)
            Q_EMIT DeleteKeyPressed();
        // The keyboard's ways to the menu the right mouse button opens: the menu key and Shift+F10. It opens below
        // the row the cursor is on.
        if (key == Qt::Key_Menu || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
            QTreeView *view = m_grid->View();
            const QRect row = view->visualRect(view->currentIndex());
            // The point is in viewport coordinates, hence the mapping to the grid below. A row at
            // left 0 and top 40 with height 20 gives (20, 59); without a visible current row it is
            // the viewport's top left corner.
            const QPoint below = row.isValid() ? QPoint(row.left() + row.height(), row.bottom()) : QPoint(0, 0);
            Q_EMIT ContextMenuRequested(view->viewport()->mapTo(m_grid, below));
        }
    });
    connect(m_grid, &platform::DataGrid::KeyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            Q_EMIT DeleteKeyReleased(CurrentPosition());
    });
    connect(m_grid, &platform::DataGrid::ColumnHeaderClick, this, [this](const QString &key) { SortByColumn(key); });

    // This comes last, so that the installer finds the columns and the connections in place. A
    // grid constructed before the hook is set gets no actions.
    if (const ActionsInstaller &installer = AddressGridHookRegistry::installed(&AddressGridHooks::actionsInstaller))
        installer(*this);
}

bapiADRGrid::~bapiADRGrid() = default;

// The address columns are read through the collection's Item, which completes an address the first time a row in
// view needs it; the telephone and mail columns come from its communication entries.
void bapiADRGrid::setParentObj(const std::shared_ptr<clsADRESSEN> &value)
{
    // Binding the same collection again, as Reload and SortByColumn do, keeps its watch. Another
    // collection needs a new one, since the watch is built on that collection's context; a grid
    // without a collection has none.
    if (value != m_adressen || !m_storedRows) {
        delete m_storedRows;
        m_missedStoredRows = false;
        if (value)
            m_storedRows = new pattern::TableWatch(
                value->context(),
                {QStringLiteral("ADRESSEN"), QStringLiteral("ABTEILUNGEN"), QStringLiteral("KOMMUNIKATION")},
                [this] { readStoredAgain(); }, this);
    }
    m_adressen = value;
    // Forgetting the last address makes followCursor report the next one it finds, even if it is
    // the same address at the same position.
    m_lastPosition = 0;
    m_lastId = 0;
    if (!m_adressen) {
        m_grid->setSource(nullptr, {});
        return;
    }
    // The payer, telephone and mail columns in the list below refer to their fields by the names
    // given here, so both places must change together.
    auto source = std::make_shared<lists::CollectionSource>(m_adressen);
    source->addField<clsADRESSENItem>(QStringLiteral("Zahler"), &clsADRESSENItem::KZZAHLER);
    source->addField<clsADRESSENItem>(QStringLiteral("Ort"), &clsADRESSENItem::Ort);
    source->addField<clsADRESSENItem>(QStringLiteral("TelefonPrivat"), &clsADRESSENItem::TelefonPrivat);
    source->addField<clsADRESSENItem>(QStringLiteral("TelefonGeschaeftlich"), &clsADRESSENItem::TelefonGeschaeftlich);
    source->addField<clsADRESSENItem>(QStringLiteral("EMailPrivat"), &clsADRESSENItem::EMailPrivat);
    // A contact has no member number: its cell stays empty rather than showing 0.
    m_grid->setSource(source,
                      {{QStringLiteral("perADR_INR"), clsADRESSENItem::Prop::ID},
                       {adrGridMitglNr, clsADRESSENItem::Prop::MITGL_NR, platform::DataGridCellRule::PositiveOnly},
                       {adrGridZahler, QStringLiteral("Zahler")},
                       {QStringLiteral("perName1"), clsADRESSENItem::Prop::NAME1},
                       {QStringLiteral("perVorname"), clsADRESSENItem::Prop::VORNAME},
                       {QStringLiteral("perStrasse"), clsADRESSENItem::Prop::STRASSE},
                       {QStringLiteral("perPLZ"), clsADRESSENItem::Prop::PLZ},
                       {QStringLiteral("perLand"), clsADRESSENItem::Prop::LAND},
                       {QStringLiteral("perOrt"), clsADRESSENItem::Prop::Ort},
                       {QStringLiteral("perTelNum1"), QStringLiteral("TelefonPrivat")},
                       {QStringLiteral("perTelNum2"), QStringLiteral("TelefonGeschaeftlich")},
                       {QStringLiteral("perTelNum3"), QStringLiteral("EMailPrivat")}});
}

int bapiADRGrid::CurrentPosition() const
{
    return m_adressen ? m_grid->CurrentColIndex() : 0;
}

std::shared_ptr<clsADRESSENItem> bapiADRGrid::CurrentItem() const
{
    const int position = CurrentPosition();
    // A position above 0 implies a collection, because CurrentPosition gives 0 without one;
    // m_adressen needs no test of its own here.
    return position > 0 ? m_adressen->Item(position) : nullptr;
}

int bapiADRGrid::SelectedItemsCount() const
{
    return m_grid->SelectedItemsCount();
}

QList<int> bapiADRGrid::SelectedPositions() const
{
    QList<int> positions;
    // Rows that are not data rows and rows without a position are left out, so the list can be
    // shorter than SelectedItemsCount.
    for (const platform::DataGridSelectedItem &selected : m_grid->SelectedItems())
        if (selected.RowType == platform::DataGridRowType::DataRow && selected.ItemPosition > 0)
            positions << selected.ItemPosition;
    return positions;
}

void bapiADRGrid::Rebind()
{
    if (!m_adressen)
        return;
    // Fetching the rows again would not be enough here: the collection itself still lacks the
    // stored change, so its statement has to run again.
    if (m_missedStoredRows) {
        readStoredAgain();
        return;
    }
    // The grid keeps its cursor on the address chosen, by its key, wherever the list has it now.
    m_grid->Refetch();
    followCursor();
}

void bapiADRGrid::showPosition(int position)
{
    m_grid->Refetch();
    // Needs a collection, which readStoredAgain has checked. With the cursor on position 5 of 5
    // and one address deleted, min(5, 4) puts it on the new last address.
    const int row = m_grid->RowOfItem(std::min(position, m_adressen->CountAll()));
    if (row > 0)
        m_grid->setRow(row);
    followCursor();
}

void bapiADRGrid::followCursor()
{
    // Another address under the cursor also where the row stays (the address there was deleted).
    const int position = CurrentPosition();
    const qint32 id = position > 0 && m_adressen ? m_adressen->IdAt(position) : 0;
    // Position 0 is not reported but is remembered below: going from position 3 to no address and
    // back to 3 tells Click again. Calls that find the same position and ID stay silent, so it may
    // be called after every refetch.
    if (position > 0 && (position != m_lastPosition || id != m_lastId))
        Q_EMIT Click(position);
    m_lastPosition = position;
    m_lastId = id;
}

void bapiADRGrid::readStoredAgain()
{
    if (!m_adressen)
        return;
    const int position = CurrentPosition();
    const qint32 id = position > 0 ? m_adressen->IdAt(position) : 0;
    bool read = false;
    // Refresh is judged by its AfterRefresh signal: if that does not come, the list counts as not
    // read. The lambda writes to a local variable, so the connection must be cut before this
    // method returns.
    const QMetaObject::Connection after =
        connect(m_adressen.get(), &pattern::CollectionBase::AfterRefresh, this, [&read] { read = true; });
    m_adressen->Refresh();
    disconnect(after);
    // Set when the refresh did not go through, so that the next Rebind tries again; a successful
    // read clears it.
    m_missedStoredRows = !read;
    if (!read)
        return;
    // The address may have moved in the new order, so its ID is looked up first; the old position
    // serves only when the address is gone.
    const int again = m_adressen->PositionOfId(id);
    showPosition(again > 0 ? again : position);
}

void bapiADRGrid::Reload()
{
    if (!m_adressen)
        return;
    m_adressen->Refresh();
    // The collection is the same, so the watch stays, but the row source is built anew and the
    // remembered cursor is cleared.
    setParentObj(m_adressen);
}

QString bapiADRGrid::orderColumnFor(const QString &key)
{
    static const QHash<QString, QString> orders{{QStringLiteral("pername1"), QStringLiteral("Name1")},
                                                {QStringLiteral("pervorname"), QStringLiteral("Vorname")},
                                                {QStringLiteral("mitgliedsnummer"), QStringLiteral("MITGL_NR")},
                                                {QStringLiteral("perstrasse"), QStringLiteral("STRASSE")},
                                                {QStringLiteral("perplz"), QStringLiteral("PLZ")},
                                                {QStringLiteral("perland"), QStringLiteral("LAND")},
                                                {QStringLiteral("perort"), QStringLiteral("ORT")}};
    // Keys are compared in lower case: "perName1" gives "Name1". The payer, telephone and mail
    // columns are not in the table and give an empty string, which SortByColumn takes as no order.
    return orders.value(key.toLower());
}

// A second click on the header the list is ordered by turns the order round.
void bapiADRGrid::SortByColumn(const QString &key)
{
    const QString column = orderColumnFor(key);
    if (!m_adressen || column.isEmpty())
        return;
    const QString statement = m_adressen->SQL();
    const qsizetype orderBy = statement.lastIndexOf(QStringLiteral("order by"), -1, Qt::CaseInsensitive);
    // "order by" has 8 characters, and what follows must be exactly this column. For Name1, a
    // statement ending in "order by Name1" counts as ascending and is turned to "Name1 DESC"; one
    // ending in "order by Name1 DESC" does not match, so the next click goes back to ascending.
    const bool ascendingNow =
        orderBy >= 0 && statement.mid(orderBy + 8).trimmed().compare(column, Qt::CaseInsensitive) == 0;
    m_adressen->RefreshOrderedBy(ascendingNow ? column + QStringLiteral(" DESC") : column);
    setParentObj(m_adressen);
    // Set after the rebinding, for display alone. Qt counts header sections from 0, hence the 1
    // taken off the column's Index.
    if (const platform::DataGridColumn *shown = m_grid->Column(key))
        m_grid->View()->header()->setSortIndicator(shown->Index() - 1,
                                                   ascendingNow ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void bapiADRGrid::ShowProperties(bool readOnly)
{
    const RecordOpener &opener = AddressGridHookRegistry::installed(&AddressGridHooks::recordOpener);
    if (CurrentPosition() <= 0 || !opener)
        return;
    opener(*this, readOnly);
}

// Only the first department row (the lowest number, normally the main club) decides, as members leave the club
// through it.
QString bapiADRGrid::rowStyle(int position) const
{
    if (!m_adressen || position <= 0 || position > m_adressen->CountAll())
        return QString();
    const std::shared_ptr<clsADRESSENItem> address = m_adressen->Item(position);
    if (!address)
        return QString();
    const std::shared_ptr<clsABTEILUNGEN> departments = address->Abteilungen();
    if (departments && departments->CountAll() > 0) {
        const auto first = departments->Item(1);
        if (!first)
            return QString();
        // Tested before the exit date, so a former member keeps this style even when the exit date
        // has passed as well.
        if (address->KZEHEMALIG())
            return adrGridStyleEhemalig;
        const QDateTime exit = first->AUSTRITT();
        // A zero date means no exit is entered. An exit dated today already colours the row, one
        // dated tomorrow does not yet.
        if (!conv::isZeroDate(exit) && exit.date() <= platform::today())
            return adrGridStyleAusgetreten;
        return QString();
    }
    // Reached only without any department row: an address with a member number is marked, a
    // contact without one stays plain.
    return address->MITGL_NR() > 0 ? adrGridStyleKeinHauptverein : QString();
}

void bapiADRGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the grid, so it is fitted to the widget by hand at every resize.
    m_grid->setGeometry(rect());
}

/*
 * Lists dues keys grouped by department and carries out the commands for creating, editing,
 * deleting and printing them. Creating, editing and deleting each test a right of their own before
 * touching the collection, while printing needs just an open club and a collection. showKey is the
 * shared way into the dialog and reports whether the key was saved, which decides where the grid
 * stands after a new key. setParentObj ties the columns to the keys and sets grouping and sorting
 * anew.
 */
#include "members/catalogues/bapiSTAMM_BS.h"

#include "lists/CollectionSource.h"
#include "members/catalogues/fSTAMM_BS.h"
#include "members/MemberPrinting.h"
#include "members/MemberRights.h"
#include "members/MemberRows.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "reports/MemberReports.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"

namespace members::catalogues {

namespace {

// The payment intervals by their number, as the list names them.
QString bapiSTAMM_BSInterval(const clsSTAMM1Item &key)
{
    // The order of the names is the meaning of the stored numbers, which count from 1, so an entry
    // must not be moved.
    static const char *const names[] = {"jährlich", "halbjährlich", "vierteljährlich", "monatlich", "einmalig"};
    const int interval = int(key.ZW());
    // The number 3 picks names[2], "vierteljährlich". Numbers outside 1 to 5, such as 0 for a key
    // without an interval, give an empty text and never reach the array.
    return interval >= 1 && interval <= 5 ? QString::fromUtf8(names[interval - 1]) : QString();
}

} // namespace

bapiSTAMM_BS::bapiSTAMM_BS(QWidget *parent) : ListCataloguePage(QStringLiteral("bapiSTAMM_BS"), parent)
{
    setCommands({{{"NEW", "Neu", "Beitragsschlüssel hinzufügen"}, [this] { XX_Neuanlage(); }},
                 {{"PROP", "Eigenschaften", "Beitragsschlüssel bearbeiten"}, [this] { XX_ShowProperties(); }},
                 {{"DEL", "Löschen", "Beitragsschlüssel löschen"}, [this] { XX_Loeschen(); }},
                 {{"PRINT", "Drucken", "Beitragsschlüsselliste drucken"}, [this] { XX_Drucken(); }}});
    platform::DataGrid &grid = *Grid();
    grid.AddColumn(QStringLiteral("Nr"), QStringLiteral("Nr")).setSortType(platform::DataGridSortType::Numeric);
    grid.AddColumn(clsSTAMM1Item::Prop::NAME, QStringLiteral("Name")).setWidth(220);
    grid.AddColumn(QStringLiteral("ABT"), QStringLiteral("Abteilung")).setWidth(160);
    // The department's number travels with each row but is not shown; the visible column beside it
    // carries the name.
    grid.AddColumn(QStringLiteral("ABT_NR"), QStringLiteral("ABT_NR")).setVisible(false);
    grid.AddColumn(clsSTAMM1Item::Prop::ZW, QStringLiteral("Zahlungsweise")).setWidth(110);
    grid.AddColumn(QStringLiteral("BETRAG"), QStringLiteral("Betrag")).setSortType(platform::DataGridSortType::Numeric);
    grid.Column(QStringLiteral("BETRAG"))->setFormat(QStringLiteral("##,###,##0.00"));
    grid.Column(QStringLiteral("BETRAG"))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void bapiSTAMM_BS::setParentObj(const std::shared_ptr<QObject> &collection)
{
    m_keys = std::dynamic_pointer_cast<clsSTAMM1>(collection);
    auto source = std::make_shared<lists::CollectionSource>(m_keys);
    source->addField<clsSTAMM1Item>(QStringLiteral("ABT"), &clsSTAMM1Item::Abteilung);
    source->addField<clsSTAMM1Item>(QStringLiteral("ZWText"), bapiSTAMM_BSInterval);
    platform::DataGrid &grid = *Grid();
    // The ZW column is fed from the computed ZWText, so the list shows the interval's name in
    // place of its number. BETRAG takes its value from JB.
    grid.setSource(source, {{QStringLiteral("Nr"), clsSTAMM1Item::Prop::NR, platform::DataGridCellRule::Trimmed},
                            {QStringLiteral("ABT_NR"), clsSTAMM1Item::Prop::ABTEILUNG_NR},
                            {QStringLiteral("ZW"), QStringLiteral("ZWText")},
                            {QStringLiteral("BETRAG"), clsSTAMM1Item::Prop::JB}});
    // Groups and sort keys are cleared before they are added, so setting another collection does
    // not pile them up.
    grid.ClearGroups();
    grid.AddGroup(QStringLiteral("ABT"));
    grid.ClearSortKeys();
    // Within a department the keys follow their number. The column sorts numerically, so 10 comes
    // after 9 and not after 1.
    grid.AddSortKey(QStringLiteral("Nr"));
}

bool bapiSTAMM_BS::showKey(int position)
{
    fSTAMM_BS dialog(this);
    dialog.setParentObj(m_keys->Item(position));
    // Any way out of the dialog other than Accepted counts as not saved.
    const bool saved = platform::ShowModal(dialog) == QDialog::Accepted;
    // Deleted by another user meanwhile (the dialog said so): the list shows what is stored.
    if (dialog.form().RowGone())
        members::readRowsAgain(*Grid(), *m_keys);
    return saved;
}

void bapiSTAMM_BS::XX_Neuanlage()
{
    if (!m_keys || !members::mayChange(members::RechtBeitragsschluesselNeu))
        return;
    // The current row is noted before Add lengthens the list, so that a cancelled entry can return
    // the user to where he was.
    const int remembered = CurrentColIndex();
    const auto key = m_keys->Add(pattern::StatusNew);
    // The kind and the starting values are set before showKey, so the dialog already finds them in
    // the new key.
    key->setART(QStringLiteral("B"));
    key->setABTEILUNG_NR(-1);
    key->setBERECH_ART(QStringLiteral("1"));
    key->setBEITR_ART(1);
    // Saved, the key stays at the end of the list; left without saving, it is gone again.
    const bool saved = showKey(m_keys->CountAll());
    // A saved key is found by its own ColIndex, which holds even if the list was read again
    // meanwhile. Otherwise the grid goes back to the remembered row.
    members::showPosition(*Grid(), saved ? key->ColIndex() : remembered);
}

void bapiSTAMM_BS::XX_ShowProperties()
{
    const int position = CurrentColIndex();
    if (position < 1 || !m_keys || !members::mayChange(members::RechtBeitragsschluesselAendern))
        return;
    // Whether the key was saved does not matter here: the grid returns to the same position either
    // way.
    showKey(position);
    members::showPosition(*Grid(), position);
}

void bapiSTAMM_BS::XX_Loeschen()
{
    const int position = CurrentColIndex();
    if (position < 1 || !m_keys || !members::mayChange(members::RechtBeitragsschluesselLoeschen))
        return;
    if (!members::confirmRowDeletion())
        return;
    const auto key = m_keys->Item(position);
    // The use of the key is looked up after the user has confirmed, directly before the delete. A
    // key already assigned ends here with a notice and stays in the list.
    if (key->KZinUSE()) {
        platform::MsgBox(QStringLiteral("Der Stammdatensatz kann nicht gelöscht werden, da er schon zugewiesen ist!"),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    // The right was tested before the question.
    members::deleteListRow(*m_keys, position, *Grid(), 0);
}

void bapiSTAMM_BS::XX_Drucken()
{
    // Printing needs no right.
    const std::optional<reports::ReportClub> club = members::openClubForReports();
    // Without an open club there is no value in the optional, and nothing is printed.
    if (club && m_keys)
        reports::StammBS(*club, *m_keys);
}

} // namespace members::catalogues

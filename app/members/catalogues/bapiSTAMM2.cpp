/*
 * Lists the entries of one kind of catalogue and runs the commands on them. Toolbar keys and the
 * double-click end in the XX_ methods, of which properties and deletion work on the position of
 * the grid's current row, counted from 1; new and changed entries both pass through showEntry and
 * its modal dialog. The catalogue given to setParentObj feeds the grid, and the object in
 * m_storedRows is replaced together with it. Changing commands ask mayEdit first, printing does
 * not.
 */
#include "members/catalogues/bapiSTAMM2.h"

#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "members/catalogues/fSTAMM2Details.h"
#include "members/MemberPrinting.h"
#include "members/MemberRights.h"
#include "members/MemberRows.h"
#include "members/PageToolbar.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "reports/MemberReports.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/masterdata/clsSTAMM2Item.h"

#include <QToolBar>

namespace members::catalogues {

namespace {

bool bapiSTAMM2IsContributionKinds(const QString &art)
{
    // Case does not count, so "ba" hides the editing buttons just like "BA".
    return art.compare(QLatin1String("BA"), Qt::CaseInsensitive) == 0;
}

} // namespace

bapiSTAMM2::bapiSTAMM2(const QString &art, QWidget *parent) : CataloguePage(parent), m_art(art)
{
    setObjectName(QStringLiteral("bapiSTAMM2"));
    m_toolbar = members::pageToolbar(this,
                                     {{"NEW", "Neu", "Neuer Datensatz"},
                                      {"PROP", "Eigenschaften", "Eigenschaften"},
                                      {"DEL", "Löschen", "Datensatz löschen"},
                                      {"PRINT", "Drucken", "Stammdatenliste drucken"}},
                                     [this](const QString &key) { Toolbar_ButtonClick(key); });
    m_grid = members::newRowGrid(this);
    m_grid->AddColumn(QStringLiteral("Nr"), QStringLiteral("Nr")).setSortType(platform::DataGridSortType::Numeric);
    m_grid->AddColumn(clsSTAMM2Item::Prop::NAME, QStringLiteral("NAME")).setWidth(360);
    forms::column(this, {m_toolbar, forms::wide(m_grid)});
    // The kinds of contribution are fixed by the program.
    for (const char *key : {"NEW", "PROP", "DEL"})
        members::setToolbarButtonVisible(m_toolbar, QLatin1String(key), !bapiSTAMM2IsContributionKinds(m_art));
    members::onRowDoubleClick(*m_grid, [this] { XX_ShowProperties(); });
}

void bapiSTAMM2::setCol1Caption(const QString &caption)
{
    m_grid->Column(QStringLiteral("Nr"))->setCaption(caption);
}

void bapiSTAMM2::setCol2Caption(const QString &caption)
{
    m_grid->Column(QStringLiteral("NAME"))->setCaption(caption);
}

void bapiSTAMM2::setParentObj(const std::shared_ptr<QObject> &collection)
{
    // A collection of another type, like nullptr, leaves m_catalogue empty, and mayEdit then
    // refuses every change.
    m_catalogue = std::dynamic_pointer_cast<clsSTAMM2>(collection);
    // This object was made for the catalogue shown before and has to go before the next one is
    // made. The QPointer is null when the object is already gone, and deleting null does nothing.
    delete m_storedRows;
    m_storedRows = forms::followStoredRows(*m_grid, m_catalogue, {QStringLiteral("STAMM2")});
    XX_DataToForm();
}

void bapiSTAMM2::XX_DataToForm()
{
    m_grid->setSource(std::make_shared<lists::CollectionSource>(m_catalogue),
                      {{QStringLiteral("Nr"), clsSTAMM2Item::Prop::NR, platform::DataGridCellRule::Trimmed}});
    // Cleared first, so that a further call does not add Nr a second time.
    m_grid->ClearSortKeys();
    m_grid->AddSortKey(QStringLiteral("Nr"));
}

int bapiSTAMM2::CurrentColIndex() const
{
    return members::currentPosition(*m_grid);
}

void bapiSTAMM2::selectPosition(int position)
{
    members::showPosition(*m_grid, position);
}

bool bapiSTAMM2::mayEdit() const
{
    // The catalogue is tested before the right, so the commands may use m_catalogue without a test
    // of their own once this is true.
    return m_catalogue && members::mayChange(members::RechtStammdaten);
}

void bapiSTAMM2::Toolbar_ButtonClick(const QString &key)
{
    // Keys are compared in lower case, and an unknown one does nothing.
    if (key == QLatin1String("new"))
        XX_Neuanlage();
    else if (key == QLatin1String("prop"))
        XX_ShowProperties();
    else if (key == QLatin1String("del"))
        XX_Loeschen();
    else if (key == QLatin1String("print"))
        XX_Drucken();
}

void bapiSTAMM2::XX_Drucken()
{
    // Printing needs no right.
    const std::optional<reports::ReportClub> club = members::openClubForReports();
    if (club && m_catalogue)
        reports::Stamm2(*club, *m_catalogue);
}

bool bapiSTAMM2::showEntry(int position)
{
    // Needs a catalogue and a position from 1 to CountAll. The dialog object lives until the
    // return, so its form can still be asked about a lost row after the window closed.
    fSTAMM2Details dialog(this);
    dialog.setParentObj(m_catalogue->Item(position));
    dialog.setReadOnly(false);
    const bool saved = platform::ShowModal(dialog) == QDialog::Accepted;
    // Deleted by another user meanwhile (the dialog said so): the list shows what is stored.
    if (dialog.form().RowGone())
        members::readRowsAgain(*m_grid, *m_catalogue);
    return saved;
}

void bapiSTAMM2::XX_Neuanlage()
{
    if (!mayEdit())
        return;
    // The entry joins the catalogue before the dialog opens, because showEntry finds it by
    // position: with 5 entries the new one is number 6.
    const auto entry = m_catalogue->Add(pattern::StatusNew);
    entry->setART(m_art);
    const int position = m_catalogue->CountAll();
    // Left without saving, the dialog has taken the entry out of the catalogue again.
    if (!showEntry(position)) {
        m_grid->Refetch();
        return;
    }
    selectPosition(entry->ColIndex());
}

void bapiSTAMM2::XX_ShowProperties()
{
    const int position = CurrentColIndex();
    if (position < 1 || !mayEdit())
        return;
    showEntry(position);
    selectPosition(position);
}

void bapiSTAMM2::XX_Loeschen()
{
    const int position = CurrentColIndex();
    if (position < 1 || !mayEdit())
        return;
    if (!members::confirmRowDeletion())
        return;
    const auto entry = m_catalogue->Item(position);
    // Entries in use and standard entries stay; this is looked up only after the user has agreed
    // to the deletion.
    if (entry->KZinUSE()) {
        platform::MsgBox(QStringLiteral("Der Stammdatensatz kann nicht gelöscht werden, da er schon zugewiesen ist!"),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    if (entry->KZisSTANDARD()) {
        platform::MsgBox(QStringLiteral("Der Stammdatensatz kann nicht gelöscht werden, dies ist ein Standardeintrag!"),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    // The right was tested before the question.
    members::deleteListRow(*m_catalogue, position, *m_grid, 0);
}

} // namespace members::catalogues

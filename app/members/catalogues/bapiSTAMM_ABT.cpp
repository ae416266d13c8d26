/*
 * Lists departments with their heads and carries out the commands for creating, editing and
 * deleting them. Each command passes mayEdit first, then works on a position in the collection
 * that also serves as the row in the grid. New and existing departments share showDepartment,
 * which opens the dialog and reads the list again if the row has vanished from the database. The
 * two columns about the head are not stored with the list but worked out through the dialog
 * class's departmentHead.
 */
#include "members/catalogues/bapiSTAMM_ABT.h"

#include "lists/CollectionSource.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fSTAMM_ABT.h"
#include "members/catalogues/fStammdaten.h"
#include "members/MemberRights.h"
#include "members/MemberRows.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/members/clsADRESSEN.h"

namespace members::catalogues {

namespace {

// The head's name with member number, or telephone, read once per row shown.
QString bapiSTAMM_ABTHead(const clsSTAMM1Item &department, bool telephone)
{
    const auto head = fSTAMM_ABT::departmentHead(department);
    // A department without a head shows empty cells in both columns.
    if (!head)
        return QString();
    if (telephone)
        return head->TelefonPrivat();
    // A head with the member number 17 appears as the full name followed by " (17)", which keeps
    // heads of the same name apart.
    return head->FullName() + QStringLiteral(" (") + QString::number(head->MITGL_NR()) + QLatin1Char(')');
}

} // namespace

bapiSTAMM_ABT::bapiSTAMM_ABT(QWidget *parent) : ListCataloguePage(QStringLiteral("bapiSTAMM_ABT"), parent)
{
    setCommands({{{"NEW", "Neu", "Abteilung hinzufügen"}, [this] { XX_Neuanlage(); }},
                 {{"PROP", "Eigenschaften", "Abteilung bearbeiten"}, [this] { XX_ShowProperties(); }},
                 {{"DEL", "Löschen", "Abteilung löschen"}, [this] { XX_Loeschen(); }}});
    platform::DataGrid &grid = *Grid();
    grid.AddColumn(clsSTAMM1Item::Prop::NR, QStringLiteral("Nr")).setSortType(platform::DataGridSortType::Numeric);
    grid.AddColumn(clsSTAMM1Item::Prop::NAME, QStringLiteral("Name")).setWidth(200);
    grid.AddColumn(QStringLiteral("Verbandsnummer"), QStringLiteral("Verbandsnummer"));
    grid.AddColumn(QStringLiteral("ABTEILUNGSLEITER"), QStringLiteral("Abteilungsleiter")).setWidth(200);
    grid.AddColumn(QStringLiteral("TelAbteilungsleiter"), QStringLiteral("Tel. Abteilungsleiter")).setWidth(140);
}

void bapiSTAMM_ABT::setParentObj(const std::shared_ptr<QObject> &collection)
{
    m_departments = std::dynamic_pointer_cast<clsSTAMM1>(collection);
    // The names given to addField must match those of the columns added in the constructor, as
    // that is how the computed values reach their cells.
    auto source = std::make_shared<lists::CollectionSource>(m_departments);
    source->addField<clsSTAMM1Item>(QStringLiteral("ABTEILUNGSLEITER"),
                                    [](const clsSTAMM1Item &d) { return bapiSTAMM_ABTHead(d, false); });
    source->addField<clsSTAMM1Item>(QStringLiteral("TelAbteilungsleiter"),
                                    [](const clsSTAMM1Item &d) { return bapiSTAMM_ABTHead(d, true); });
    Grid()->setSource(source, {{QStringLiteral("NR"), clsSTAMM1Item::Prop::NR, platform::DataGridCellRule::Trimmed},
                               {QStringLiteral("Verbandsnummer"), clsSTAMM1Item::Prop::NR_VERBAND,
                                platform::DataGridCellRule::PositiveOnly}});
}

bool bapiSTAMM_ABT::mayEdit() const
{
    // The collection is tested first, so no right is asked while the page has nothing to edit. A
    // true result also assures the callers that m_departments may be used.
    return m_departments && members::mayChange(members::RechtStammdaten);
}

void bapiSTAMM_ABT::selectPosition(int position)
{
    members::showPosition(*Grid(), position);
}

void bapiSTAMM_ABT::showDepartment(int position)
{
    fSTAMM_ABT dialog(this);
    dialog.setParentObj(m_departments->Item(position));
    // The dialog opens ready for editing, because each caller has passed mayEdit before coming
    // here.
    dialog.setReadOnly(false);
    platform::ShowModal(dialog);
    // Deleted by another user meanwhile (the dialog said so): the list shows what is stored.
    if (dialog.form().RowGone())
        members::readRowsAgain(*Grid(), *m_departments);
}

void bapiSTAMM_ABT::XX_Neuanlage()
{
    if (!mayEdit())
        return;
    // The new department is expected at the end, so CountAll is its position: with five
    // departments present it is opened as number 6 in the list. This position has nothing to do
    // with the department number set below.
    const auto department = m_departments->Add(pattern::StatusNew);
    department->setART(QStringLiteral("A"));
    // A free number is offered, not the main club's 0.
    department->setNR(department->firstFreeNumber());
    showDepartment(m_departments->CountAll());
    // CountAll is read again here, because showDepartment may have read the rows anew and the list
    // may have another length.
    selectPosition(m_departments->CountAll());
}

void bapiSTAMM_ABT::XX_ShowProperties()
{
    const int position = CurrentColIndex();
    // The position is tested before the right, so a command without a current row ends without
    // asking for the right.
    if (position < 1 || !mayEdit())
        return;
    showDepartment(position);
    selectPosition(position);
}

void bapiSTAMM_ABT::XX_Loeschen()
{
    const int position = CurrentColIndex();
    if (position < 1 || !mayEdit())
        return;
    // A department that cannot go is refused before the question, with what keeps it; the delete looks again under
    // its own lock.
    const auto department = m_departments->Item(position);
    // An empty text means that nothing stands against the deletion; any other text is the reason
    // and is shown to the user as it is.
    if (const QString refusal = department->DeleteRefusal(); !refusal.isEmpty()) {
        platform::MsgBox(refusal, platform::vbInformation, platform::noticeTitle);
        return;
    }
    // "No" is the preset button, so a hasty Enter does not delete. Any answer other than "Yes"
    // leaves the department alone.
    if (platform::MsgBox(
            QStringLiteral("Möchten Sie diese Abteilung und deren zugehörige Datensätze wirklich löschen?"),
            platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
            QStringLiteral("Frage")) != platform::vbYes)
        return;
    // The 0 stands for no further right to ask, since mayEdit has already tested it.
    members::deleteListRow(*m_departments, position, *Grid(), 0);
}

} // namespace members::catalogues

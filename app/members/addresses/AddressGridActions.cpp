/*
 * Builds the context menu of an address grid and carries out its commands on the list that grid
 * shows. The entries are made once, in the constructor; each request for the menu then refreshes
 * the enabled states, the saved selections and the Alt letters before it pops up. Commands look up
 * the current or marked rows only when they run, so they follow the grid and not the state at the
 * time the menu was built. Hooks of other libraries are taken when the menu is built, and an entry
 * without its hook stays disabled.
 */
#include "members/addresses/AddressGridActions.h"

#include "controls/bapiADRGrid.h"
#include "forms/GoneRow.h"
#include "members/AddressDeletion.h"
#include "members/addresses/AddressCsvExport.h"
#include "members/LetterHooks.h"
#include "members/MemberRights.h"
#include "members/record/fPerson.h"
#include "members/record/LaterVersion.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "reports/GridPrintText.h"
#include "selection/SelectionVariables.h"
#include "shell/basisHeader.h"
#include "shell/clsDatenbank.h"
#include "shell/fMDI.h"
#include "shell/MenuLetters.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/selection/clsSELEKTIONEN.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace members::addresses {

namespace {

// The right that XX_Export needs before it asks for a file name.
constexpr qint16 rightExport = 118;
// An entry that a later version brings: it stays disabled whatever is marked.
constexpr const char *laterVersionMark = "laterVersion";

// Empty without a frame or an open database; QDir then stands for the current directory, and the
// save dialog still gets a usable proposal.
QString addressGridExportFolder()
{
    fMDI *frame = shell::CurrentFrame();
    return frame && frame->Datenbank() ? frame->Datenbank()->PfadEXPORT : QString();
}

} // namespace

void showRestriction(bapiADRGrid &grid, const QString &text)
{
    grid.AktuelleSelektion = text;
    // Without a frame the grid still keeps the text; only the header's sub-text is left out.
    if (fMDI *frame = shell::CurrentFrame())
        frame->Header()->setSubText(text);
}

bool chosenAddressGone(bapiADRGrid &grid)
{
    // Deleted by another user since the list was read: said so, and the list shows what is stored.
    const auto address = grid.CurrentItem();
    // Having no current address counts as "not gone", so a caller that needs an address checks for
    // one itself, as the account entries do.
    if (!address || !forms::tellWhenGone(*address, &grid))
        return false;
    // Callers stop as soon as they get true and refresh nothing themselves, so the reload has to
    // happen here.
    grid.Reload();
    return true;
}

void openRecord(bapiADRGrid &grid, bool readOnly)
{
    // Positions count from 1; 0 or less means that no row is current.
    if (grid.CurrentPosition() <= 0)
        return;
    if (chosenAddressGone(grid))
        return;
    {
        fPerson window(&grid);
        window.MyGridEX = grid.Grid();
        // The list goes in before the position, because a position only means something within a
        // list.
        window.setParentObj(grid.ParentObj());
        window.setReadOnly(readOnly);
        window.setButtonsDisabled(readOnly);
        window.setPos(grid.CurrentPosition());
        platform::ShowModal(window);
    }
    // Closed, the window no longer holds the list: what it kept the grid from reading is read now.
    grid.Rebind();
}

// The menu and this object are both children of the grid, so they are destroyed with it and m_grid
// stays valid as long as they can be used. The object names given here are keys: action() finds
// entries by them and updateMenu lists them again, so a renamed entry has to be renamed there too,
// or its enabled state is no longer updated.
AddressGridActions::AddressGridActions(bapiADRGrid &grid) : QObject(&grid), m_grid(grid), m_menu(new QMenu(&grid))
{
    setObjectName(QStringLiteral("AddressGridActions"));
    m_menu->setObjectName(QStringLiteral("mnuPopUp"));
    m_menu->setToolTipsVisible(true);
    // Stays empty until fillSelectionMenu runs, just before the menu is shown.
    m_selections = m_menu->addMenu(QStringLiteral("Selektion"));
    m_selections->setObjectName(QStringLiteral("mnuSelektion"));
    m_menu->addSeparator();
    QMenu *add = m_menu->addMenu(QStringLiteral("Neu"));
    connect(addEntry(add, "mnuNeuBlanko", QStringLiteral("Neuanlage ohne Vorbelegungen")), &QAction::triggered, this,
            &AddressGridActions::XX_NeuanlageBlanko);
    connect(addEntry(add, "mnuNeuVorbelegungen", QStringLiteral("Neuanlage mit Vorbelegungen")), &QAction::triggered,
            this, &AddressGridActions::XX_NeuanlageVorbelegungen);
    connect(addEntry(add, "mnuNeuKopie", QStringLiteral("Kopie von markierter Adresse")), &QAction::triggered, this,
            &AddressGridActions::XX_NeuanlageKopie);
    // The flag is true here and false in XX_Aendern, which asks for the right to change addresses
    // first.
    connect(addEntry(m_menu, "mnuEigenschaften", QStringLiteral("Eigenschaften")), &QAction::triggered, this,
            [this] { m_grid.ShowProperties(true); });
    m_menu->addSeparator();
    // The openers are read at this moment: one that is registered after the grid was built does
    // not reach this menu.
    addAccountEntry(m_menu, "mnuKontoabfrage", QStringLiteral("Kontoabfrage"), members::accountSheetOpener());
    addAccountEntry(m_menu, "mnuManuelleBuchung", QStringLiteral("Manuelle Buchung"), members::manualBookingOpener());
    m_menu->addSeparator();
    connect(addEntry(m_menu, "mnuAendern", QStringLiteral("Ändern")), &QAction::triggered, this,
            &AddressGridActions::XX_Aendern);
    connect(addEntry(m_menu, "mnuLoeschen", QStringLiteral("Löschen")), &QAction::triggered, this,
            &AddressGridActions::XX_Loeschen);
    m_menu->addSeparator();
    QMenu *merge = m_menu->addMenu(QStringLiteral("Serienbrief schreiben..."));
    addLetterEntry(merge, "mnuSerienbriefAlle", QStringLiteral("Alle"), 3);
    addLetterEntry(merge, "mnuSerienbriefMarkierte", QStringLiteral("Nur markierte"), 2);
    addLetterEntry(m_menu, "mnuBrief", QStringLiteral("Brief schreiben..."), 1);
    using PrintCommand = void (AddressGridActions::*)(bool);
    // Each row becomes a submenu with an entry for all addresses and one for the marked ones. The
    // entry names are put together from the first column: "mnu", "Etiketten" and "Markierte" give
    // "mnuEtikettenMarkierte".
    for (const auto &[name, caption, command] :
         {std::tuple<const char *, const char *, PrintCommand>{"Etiketten", "Adressetiketten drucken...",
                                                               &AddressGridActions::XX_Etiketten},
          std::tuple<const char *, const char *, PrintCommand>{"Karteiblatt", "Karteiblatt drucken",
                                                               &AddressGridActions::XX_DoPrintKarteiblatt},
          std::tuple<const char *, const char *, PrintCommand>{"Ausweise", "Ausweise drucken",
                                                               &AddressGridActions::XX_Ausweise}}) {
        QMenu *print = m_menu->addMenu(QString::fromUtf8(caption));
        for (const bool markedOnly : {false, true}) {
            const QByteArray entryName = QByteArray("mnu").append(name).append(markedOnly ? "Markierte" : "Alle");
            QAction *entry = addEntry(print, entryName.constData(),
                                      markedOnly ? QStringLiteral("Nur markierte") : QStringLiteral("Alle"));
            // The member pointer is copied into the handler, since the loop's table is gone by the
            // time the entry is triggered.
            connect(entry, &QAction::triggered, this, [this, run = command, markedOnly] { (this->*run)(markedOnly); });
        }
    }
    m_menu->addSeparator();
    // Both export entries run the same command and so write the same kind of CSV file.
    connect(addEntry(m_menu, "mnuExportExcel", QStringLiteral("Daten nach Excel exportieren")), &QAction::triggered,
            this, &AddressGridActions::XX_Export);
    connect(addEntry(m_menu, "mnuExportWord", QStringLiteral("Daten nach Word (Serienbrief) exportieren")),
            &QAction::triggered, this, &AddressGridActions::XX_Export);

    // The order matters: filling the selections replaces the entries of that submenu, and the
    // letters can only be given to entries that already exist.
    connect(&grid, &bapiADRGrid::ContextMenuRequested, this, [this](const QPoint &position) {
        updateMenu();
        fillSelectionMenu();
        // Every entry answers a letter of its own, in the menu and in each of its submenus.
        shell::giveAltLetters(*m_menu);
        // findChildren searches recursively, so submenus at a deeper level would get their letters
        // too.
        for (QMenu *submenu : m_menu->findChildren<QMenu *>())
            shell::giveAltLetters(*submenu);
        // The position is relative to the inner grid widget, while popup expects screen
        // coordinates.
        m_menu->popup(m_grid.Grid()->mapToGlobal(position));
    });
    // The key does not pass through updateMenu, so a disabled menu entry does not hold it back;
    // XX_Loeschen checks for a current row on its own.
    connect(&grid, &bapiADRGrid::DeleteKeyPressed, this, &AddressGridActions::XX_Loeschen);
    connect(&grid, &bapiADRGrid::Click, this, [this] { reports::setCurrentMember(m_grid.CurrentItem()); });
}

QAction *AddressGridActions::addEntry(QMenu *menu, const char *name, const QString &caption)
{
    QAction *entry = menu->addAction(caption);
    entry->setObjectName(QLatin1String(name));
    return entry;
}

QAction *AddressGridActions::addAccountEntry(QMenu *menu, const char *name, const QString &caption,
                                             const members::AddressAction &open)
{
    // The account screens are another library's: without its registered entry the menu says they come later.
    if (!open)
        return addLaterEntry(menu, name, caption);
    QAction *entry = addEntry(menu, name, caption);
    // The opener is captured by value because the reference ends with this call. The address is
    // read on triggering; if another user has deleted it, chosenAddressGone tells the user and
    // reloads the list, and the opener is not called.
    connect(entry, &QAction::triggered, this, [this, open] {
        if (const auto address = m_grid.CurrentItem(); address && !chosenAddressGone(m_grid))
            open(address, m_grid.Grid());
    });
    return entry;
}

QAction *AddressGridActions::addLetterEntry(QMenu *menu, const char *name, const QString &caption, qint16 mode)
{
    // The text screens are another library's: without its registered writer the entries say they come later.
    if (!members::letterWriter())
        return addLaterEntry(menu, name, caption);
    QAction *entry = addEntry(menu, name, caption);
    // The handler keeps its own copy of the writer as it was when the menu was built.
    connect(entry, &QAction::triggered, this,
            [this, mode, write = members::letterWriter()] { XX_SchreibeBrief(mode, write); });
    return entry;
}

void AddressGridActions::XX_SchreibeBrief(qint16 mode, const members::LetterWriter &write)
{
    if (!write)
        return;
    // Any answer but Yes ends the command before an address is collected.
    if (mode == 2 &&
        platform::MsgBox(QStringLiteral("Möchten Sie von den aktuell markierten Adressen einen "
                                        "Serienbrief erstellen?"),
                         platform::vbYesNo | platform::vbQuestion, QStringLiteral("Frage")) != platform::vbYes)
        return;
    // Only the letter to a single address checks whether that address still exists; the two serial
    // letters take the rows as the list holds them.
    if (mode == 1 && chosenAddressGone(m_grid))
        return;
    // Modes 1 and 2 both take the marked rows, mode 3 the whole list. Mode 1 gets its single
    // address because updateMenu enables "mnuBrief" only while exactly one row is marked.
    const QList<std::shared_ptr<clsADRESSENItem>> concerned = addressesConcerned(mode != 3);
    write({concerned.begin(), concerned.end()}, mode, m_grid.Grid());
}

QAction *AddressGridActions::addLaterEntry(QMenu *menu, const char *name, const QString &caption)
{
    QAction *entry = addEntry(menu, name, caption);
    entry->setEnabled(false);
    entry->setToolTip(platform::plainToolTip(members::record::laterVersionText()));
    // Without this mark updateMenu would enable the entry again as soon as a single row is marked.
    entry->setProperty(laterVersionMark, true);
    return entry;
}

void AddressGridActions::fillSelectionMenu()
{
    // Clearing deletes the entries this menu owns, and with them their handlers and the selections
    // those handlers hold.
    m_selections->clear();
    clsApplication *application = basAllgemein::currentApplication();
    const std::shared_ptr<clsSELEKTIONEN> saved = application ? application->Selektionen() : nullptr;
    const int count = saved ? saved->CountAll() : 0;
    // Deleted selections can still be in the collection and are skipped, while the names follow
    // the position. With the second of three deleted, the entries are "mnuSelektion1" and
    // "mnuSelektion3".
    for (int position = 1; position <= count; ++position) {
        const auto selection = std::static_pointer_cast<clsSELEKTIONENItem>(saved->ItemAt(position));
        if (!selection || selection->Status() == pattern::StatusDeleted)
            continue;
        QAction *entry = m_selections->addAction(selection->TITEL());
        entry->setObjectName(QStringLiteral("mnuSelektion%1").arg(position));
        // The handler shares ownership of the selection, so the reference passed to XX_Selektion
        // stays valid while the entry exists.
        connect(entry, &QAction::triggered, this,
                [this, selection, title = selection->TITEL()] { XX_Selektion(*selection, title); });
    }
    // Without saved selections the submenu shows one empty entry that does nothing.
    if (m_selections->isEmpty())
        m_selections->addAction(QString())->setEnabled(false);
}

void AddressGridActions::XX_Selektion(clsSELEKTIONENItem &selection, const QString &title)
{
    const std::shared_ptr<clsADRESSEN> list = m_grid.ParentObj();
    if (!list)
        return;
    // The key date and the variables are asked first; cancelling leaves the list as it is.
    const QString statement = selectionscreens::GetSelektionSQL(selection, true, &m_grid);
    if (statement.isEmpty())
        return;
    // Shown only now, after the questions have been answered, and taken away once the grid has
    // been rebound.
    platform::ShowBitteWarten();
    list->Refresh(statement);
    // The count has to be read after Refresh, as it tells what the new statement found: the title
    // "Jugend" with 12 addresses gives "Jugend (12 selektiert)".
    showRestriction(m_grid,
                    title + QStringLiteral(" (") + QString::number(list->CountAll()) + QStringLiteral(" selektiert)"));
    m_grid.Rebind();
    platform::HideBitteWarten();
}

// The search includes the submenus. An unknown name gives null, which updateMenu checks for.
QAction *AddressGridActions::action(const QString &objectName) const
{
    return m_menu->findChild<QAction *>(objectName);
}

void AddressGridActions::updateMenu()
{
    // These act on one address: with several rows marked they are not offered; one of a later version stays off.
    const bool one = m_grid.SelectedItemsCount() == 1;
    for (const char *name : {"mnuNeuKopie", "mnuEigenschaften", "mnuKontoabfrage", "mnuManuelleBuchung", "mnuAendern",
                             "mnuLoeschen", "mnuBrief"})
        if (QAction *entry = action(QLatin1String(name)); entry && !entry->property(laterVersionMark).toBool())
            entry->setEnabled(one);
    // The serial letter needs at least two marked rows. With one row marked only "mnuBrief" is
    // offered, with three only this entry, and with none neither of them.
    if (QAction *marked = action(QStringLiteral("mnuSerienbriefMarkierte"));
        marked && !marked->property(laterVersionMark).toBool())
        marked->setEnabled(m_grid.SelectedItemsCount() > 1);
}

void AddressGridActions::XX_NeuanlageBlanko()
{
    newAddress(NewKind::Blank);
}

void AddressGridActions::XX_NeuanlageVorbelegungen()
{
    newAddress(NewKind::Defaults);
}

void AddressGridActions::XX_NeuanlageKopie()
{
    // A copy needs a row to start from; the other two kinds can also begin in an empty list.
    if (m_grid.CurrentPosition() > 0)
        newAddress(NewKind::Copy);
}

// The record window makes the new address itself (the duplicate check, default values, the copy); it is shown
// only when it holds a new address at the end of the list.
void AddressGridActions::newAddress(NewKind kind)
{
    const std::shared_ptr<clsADRESSEN> list = m_grid.ParentObj();
    if (!list || !members::mayChange(members::RechtAdresseNeu))
        return;
    {
        fPerson window(&m_grid);
        window.MyGridEX = m_grid.Grid();
        window.setParentObj(list);
        // Set before the address is made, so that a copy knows its row. A blank or default address
        // may come without a current row, and the window then keeps its own starting position.
        if (m_grid.CurrentPosition() > 0)
            window.setPos(m_grid.CurrentPosition());
        if (kind == NewKind::Blank)
            window.XX_NeuanlageBlanko();
        else if (kind == NewKind::Defaults)
            window.XX_NeuanlageVorbelegungen();
        else
            window.XX_NeuanlageKopie();
        // Counted after the window has made its address. If a list of 40 has grown to 41 and item
        // 41 is new, the window is shown; if the last item is not new, no address was made and the
        // window is dropped unseen.
        const qint32 count = list->CountAll();
        if (count > 0 && list->Item2(count) && list->Item2(count)->Status() == pattern::StatusNew)
            platform::ShowModal(window);
    }
    // Runs even if the window was never shown.
    m_grid.Rebind();
}

void AddressGridActions::XX_Aendern()
{
    if (members::mayChange(members::RechtAdresseAendern))
        m_grid.ShowProperties(false);
}

void AddressGridActions::XX_Loeschen()
{
    const std::shared_ptr<clsADRESSEN> list = m_grid.ParentObj();
    if (!list || m_grid.CurrentPosition() <= 0)
        return;
    // The grid is read again only when deleteAddress reports true; otherwise the rows stay as they
    // are.
    if (members::deleteAddress(*list, m_grid.CurrentItem()))
        m_grid.Rebind();
}

void AddressGridActions::XX_Export()
{
    const std::shared_ptr<clsADRESSEN> list = m_grid.ParentObj();
    // The export covers the whole list, whatever rows are marked.
    if (!list || !members::mayChange(rightExport))
        return;
    const QString path = platform::GetSaveFileName(QStringLiteral("Exportdatei speichern unter"),
                                                   QDir(addressGridExportFolder()).filePath(proposedExportFileName()),
                                                   QStringLiteral("Exportdateien (*.csv)|*.csv"));
    // An empty path means the dialog was cancelled, which ends the command without a message.
    if (path.isEmpty())
        return;
    QString error;
    // The reason for a failure comes back in error and is shown to the user; the message of
    // success is then not reached.
    if (!writeAddressCsv(path, *list, error)) {
        platform::MsgBox(QStringLiteral("Exportdatei konnte nicht erstellt werden: ") + error, platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return;
    }
    platform::MsgBox(QStringLiteral("Der Export wurde erfolgreich durchgeführt."), platform::vbInformation,
                     QStringLiteral("Hinweis"));
}

} // namespace members::addresses

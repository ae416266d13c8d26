// The frame's menus: built from the menu table, and the commands that do more than pass a word on. Commands that
// open screens of other parts of the program are registered by the program (FrameActions.h).

#include "shell/fMDI.h"

#include "controls/basisTextbox.h"
#include "controls/fStichtag.h"
#include "platform/BasicConversions.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsDatenbanken.h"
#include "shell/clsMDI.h"
#include "shell/clsMDIChild.h"
#include "shell/clsMDIChilds.h"
#include "shell/ContentRegistry.h"
#include "shell/ErrorSink.h"
#include "shell/fAbout.h"
#include "shell/fDatenbankOeffnen.h"
#include "shell/fMDIChild.h"
#include "shell/FrameActions.h"
#include "shell/FrameMenus.h"
#include "shell/MenuLetters.h"
#include "shell/Startup.h"
#include "shell/TextRoutines.h"
#include "shell/WindowArrangement.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"

#include <QDir>
#include <QMdiArea>
#include <QMenuBar>

namespace {

// A command word's argument from the menu table: "true"/"false", a number, or a text.
QVariant commandArgument(const char *text)
{
    const QString value = QString::fromLatin1(text);
    if (value == QLatin1String("true") || value == QLatin1String("false"))
        return value == QLatin1String("true");
    // The whole text must fit a 16-bit number to count as one: "12" becomes the qint16 12, while
    // "40000" is out of range and stays a text.
    bool number = false;
    const qint16 asNumber = static_cast<qint16>(value.toShort(&number));
    return number ? QVariant::fromValue(asNumber) : QVariant(value);
}

} // namespace

// Builds in passes whose order matters: top menus, then the table's rows with their command words,
// then the commands written here, then the registered ones. m_actions maps a control name to its
// command, and a later assignment for the same name replaces the earlier one.
void fMDI::buildMenus()
{
    for (const shell::TopMenu &top : shell::topMenus()) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(top.caption));
        menu->setObjectName(QString::fromLatin1(top.control));
        m_menus[menu->objectName()] = menu;
        shell::answerLetterWhileShown(*menu->menuAction());
    }
    for (const shell::MenuEntry &entry : shell::menuEntries()) {
        // parent is used without a check, so a submenu's row has to stand before the rows that
        // name it as their parent.
        QMenu *parent = Menu(QString::fromLatin1(entry.parent));
        const QString control = QString::fromLatin1(entry.control);
        const QString caption = QString::fromUtf8(entry.caption);
        QAction *action = nullptr;
        if (entry.flags & shell::MenuSubmenu) {
            QMenu *submenu = parent->addMenu(caption);
            submenu->setObjectName(control);
            m_menus[control] = submenu;
            action = submenu->menuAction();
        } else if (caption == QLatin1String("-")) {
            action = parent->addSeparator();
        } else {
            action = parent->addAction(caption);
            // A row without a shortcut carries an empty text here, not a null pointer; command and
            // argument below may be null.
            if (*entry.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
            // Only the control name is bound, by value. MenuClick looks the command up at the
            // click, so commands entered in m_actions further down still apply to this item.
            connect(action, &QAction::triggered, this, [this, control] { MenuClick(control); });
        }
        action->setObjectName(control);
        action->setVisible(!(entry.flags & shell::MenuHidden));
        action->setEnabled(!(entry.flags & (shell::MenuDisabled | shell::MenuUnavailable)));
        m_items[control] = action;
        if (entry.command) {
            const QString member = QString::fromLatin1(entry.command);
            QVariantList args;
            if (entry.argument)
                args.append(commandArgument(entry.argument));
            m_actions[control] = [this, member, args] { Command(member, args); };
        }
    }

    // From here on the assignments win over a command word the table may give for the same
    // control.
    const auto closeFrame = [this] { close(); };
    m_actions[QStringLiteral("mnuDateiTXBeenden")] = closeFrame;
    m_actions[QStringLiteral("mnuDateiBeenden")] = closeFrame;
    m_actions[QStringLiteral("mnuFibuDateiBeenden")] = closeFrame;
    m_actions[QStringLiteral("mnuDateiNeu")] = [this] { mnuDateiNeu_Click(); };
    m_actions[QStringLiteral("mnuDateiOeffnen")] = [this] { mnuDateiOeffnen_Click(); };
    m_actions[QStringLiteral("mnuPopUpEhemaligeAktualisieren")] = [this] { mnuPopUpEhemaligeAktualisieren_Click(); };
    // Minimised windows stay so; the others are laid out inside the window area.
    m_actions[QStringLiteral("mnuFensterUebereinander")] = [this] {
        shell::tileOneAboveTheOther(*m_mdiArea, shell::windowsToArrange(*m_mdiArea));
    };
    m_actions[QStringLiteral("mnuFensterNebeneinander")] = [this] {
        shell::tileSideBySide(*m_mdiArea, shell::windowsToArrange(*m_mdiArea));
    };
    m_actions[QStringLiteral("mnuFensterUeberlappend")] = [this] {
        shell::cascade(*m_mdiArea, shell::windowsToArrange(*m_mdiArea));
    };
    m_actions[QStringLiteral("mnuInfoTAVORO")] = [this] { mnuInfoTAVORO_Click(); };
    // A second pass over the table, run after the commands above are entered, so that it can tell
    // which of the flagged items still need one.
    for (const shell::MenuEntry &entry : shell::menuEntries()) {
        if (!(entry.flags & shell::MenuOwnAction))
            continue;
        const QString control = QString::fromLatin1(entry.control);
        // A command word from the table or a command entered above takes precedence over a
        // registered one.
        if (m_actions.count(control))
            continue;
        // The registered command is copied into the frame now. It must therefore be registered
        // before the menus are built; a later registration changes nothing in this frame.
        if (shell::FrameAction registered = shell::frameAction(control))
            m_actions[control] = [this, registered] { registered(*this); };
        else if (QAction *item = MenuItem(control))
            item->setEnabled(false);
    }

    // These menus depend on rights, the active window or the open windows, so their items are
    // brought up to date each time they are about to open.
    connect(Menu(QStringLiteral("mnuDatei")), &QMenu::aboutToShow, this, &fMDI::datei_AboutToShow);
    connect(Menu(QStringLiteral("mnuDateiTX")), &QMenu::aboutToShow, this, &fMDI::dateiTX_AboutToShow);
    connect(Menu(QStringLiteral("mnuBearbeitenTX")), &QMenu::aboutToShow, this, &fMDI::bearbeitenTX_AboutToShow);
    connect(Menu(QStringLiteral("mnuTabelleTX")), &QMenu::aboutToShow, this, &fMDI::tabelleTX_AboutToShow);
    connect(Menu(QStringLiteral("mnuFenster")), &QMenu::aboutToShow, this, &fMDI::fillWindowMenu);
    buildViewMenu();
    // Comes after all the fixed items and the program entries have been added, so that the letters
    // are given with the complete menus at hand.
    for (const auto &[name, menu] : m_menus)
        shell::giveAltLetters(*menu);
}

void fMDI::MenuClick(const QString &controlName)
{
    QAction *item = MenuItem(controlName);
    const auto action = m_actions.find(controlName);
    // Items without a command, such as one whose registered command is absent, end here without
    // opening an error operation.
    if (!item || !item->isEnabled() || action == m_actions.end())
        return;
    // Lives until the command has returned. Errors recorded meanwhile are only collected; if this
    // is the outermost operation, its destructor shows them.
    shell::ErrorOperation operation;
    action->second();
}

// Without a root or an open club the answer is no, so callers need not test for either before
// asking.
bool fMDI::hasRight(qint16 right) const
{
    return m_root && m_datenbank && m_root->HasRight(right, m_datenbank->Username, 0);
}

void fMDI::datei_AboutToShow()
{
    if (QAction *import = MenuItem(QStringLiteral("mnuDateiImport")))
        import->setEnabled(IsAvailable(import->objectName()) && hasRight(118));
}

void fMDI::dateiTX_AboutToShow()
{
    if (QAction *exportItem = MenuItem(QStringLiteral("mnuDateiTXExportieren")))
        exportItem->setEnabled(hasRight(117));
}

void fMDI::bearbeitenTX_AboutToShow()
{
    fMDIChild *window = ActiveProgramWindow();
    // With no program window there is nobody to ask, and the items keep the state of the last
    // time.
    if (!window)
        return;
    const auto setItem = [this](const char *control, const QString &caption, bool enabled) {
        if (QAction *item = MenuItem(QString::fromLatin1(control))) {
            // A null caption means the text stays. Cut, copy and paste pass one, and a window that
            // returns no value for the action name has the same effect, because an invalid
            // QVariant converts to a null QString.
            if (!caption.isNull())
                item->setText(caption);
            item->setEnabled(enabled);
        }
    };
    // Kept as a number rather than a bool because the same value is handed back to the window to
    // get the caption: 0 disables the item, another value enables it, and UndoActionName receives
    // it in either case.
    const qint16 canUndo = static_cast<qint16>(window->Call(QStringLiteral("CanUndo")).toInt());
    const qint16 canRedo = static_cast<qint16>(window->Call(QStringLiteral("CanRedo")).toInt());
    setItem("mnuBearbeitenTXRueckgaengig",
            window->Call(QStringLiteral("UndoActionName"), {QVariant::fromValue(canUndo)}).toString(), canUndo != 0);
    setItem("mnuBearbeitenTXWiederholen",
            window->Call(QStringLiteral("RedoActionName"), {QVariant::fromValue(canRedo)}).toString(), canRedo != 0);
    const bool canCopy = window->Call(QStringLiteral("CanCopy")).toBool();
    // Cutting and copying share one answer, as both need something that can be copied.
    setItem("mnuBearbeitenTXAusschneiden", QString(), canCopy);
    setItem("mnuBearbeitenTXKopieren", QString(), canCopy);
    setItem("mnuBearbeitenTXEinfuegen", QString(), window->Call(QStringLiteral("CanPaste")).toBool());
}

void fMDI::tabelleTX_AboutToShow()
{
    fMDIChild *window = ActiveProgramWindow();
    if (!window)
        return;
    // The editor names the items that apply at its input position.
    const QVariantMap states = window->Call(QStringLiteral("TableMenuStates")).toMap();
    // The keys are control names, tried first as a menu item and then as a menu; a name that is
    // neither is passed over. Items the map does not name keep their state.
    for (auto state = states.cbegin(); state != states.cend(); ++state) {
        if (QAction *item = MenuItem(state.key()))
            item->setEnabled(state.value().toBool());
        else if (QMenu *submenu = Menu(state.key()))
            submenu->menuAction()->setEnabled(state.value().toBool());
    }
}

void fMDI::buildViewMenu()
{
    QMenu *view = Menu(QStringLiteral("mnuAnsicht"));
    // Removes just the entries an earlier call added, so the method can run again while the fixed
    // items of the menu stay.
    for (QAction *entry : m_programEntries) {
        view->removeAction(entry);
        delete entry;
    }
    m_programEntries.clear();

    // Entry 0 stands for "no program"; the programs follow it, a separator between groups.
    QAction *placeholder = view->addAction(QStringLiteral("<PROGRAMM>"));
    placeholder->setObjectName(QStringLiteral("mnuAnsichtProgramm"));
    m_programEntries.append(placeholder);
    QString group;
    bool added = false;
    const qint32 count = m_programme ? m_programme->CountAll() : 0;
    for (qint32 i = 1; i <= count; ++i) {
        const auto program = m_programme->Item(i);
        if (!program || !shell::offersProgram(*program))
            continue;
        // A separator goes in when the group differs from that of the last program offered.
        // Programs skipped above do not count, and added keeps a separator from standing before
        // the first one. Groups A, A, B give two entries, a separator and one entry.
        if (i > 1 && added && program->GRUPPE() != group)
            m_programEntries.append(view->addSeparator());
        group = program->GRUPPE();
        // An ampersand of the registry's names is shown, never taken for a letter.
        QAction *entry = view->addAction(QString(program->GRUPPE() + QStringLiteral(" - ") + program->TITEL())
                                             .replace(QLatin1Char('&'), QStringLiteral("&&")));
        entry->setObjectName(QStringLiteral("mnuAnsichtProgramm"));
        // The 1-based position in m_programme, not the position in the menu; the two differ as
        // soon as a program is skipped.
        entry->setData(i);
        // The program is fetched by position at the click. If the order or content of m_programme
        // changes, the menu has to be rebuilt, or an entry could open a different program from the
        // one it names.
        connect(entry, &QAction::triggered, this, [this, i] {
            // These entries do not pass through MenuClick, so they open their own error operation.
            shell::ErrorOperation operation;
            if (m_programme)
                OpenProgram(m_programme->Item(i));
        });
        m_programEntries.append(entry);
        added = true;
    }
    // With at least one program the placeholder keeps its text but is hidden. With none it stays
    // visible as a blank, disabled line, so the menu still has an entry.
    placeholder->setText(added ? placeholder->text() : QString());
    placeholder->setEnabled(false);
    placeholder->setVisible(!added);
    shell::giveAltLetters(*view);
}

void fMDI::fillWindowMenu()
{
    QMenu *windows = Menu(QStringLiteral("mnuFenster"));
    // Last time's window entries go first; without this each opening of the menu would append the
    // list again.
    for (QAction *entry : m_windowEntries) {
        windows->removeAction(entry);
        delete entry;
    }
    m_windowEntries.clear();
    const QList<QMdiSubWindow *> open = m_mdiArea->subWindowList();
    // Leaves before the separator is added, so that none stands at the end of the menu without
    // windows below it.
    if (open.isEmpty())
        return;
    m_windowEntries.append(windows->addSeparator());
    int number = 0;
    for (QMdiSubWindow *window : open) {
        // The running number is also the entry's letter: the first window, titled "Konten",
        // appears as "&1 Konten" and answers to 1.
        QAction *entry = windows->addAction(QStringLiteral("&%1 %2").arg(++number).arg(window->windowTitle()));
        entry->setCheckable(true);
        entry->setChecked(window == m_mdiArea->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, window] { m_mdiArea->setActiveSubWindow(window); });
        m_windowEntries.append(entry);
    }
}

bool fMDI::closeForOtherClub()
{
    if (clsMDIChilds *childs = MDIChilds())
        for (qint32 i = 1; i <= childs->CountAll(); ++i)
            childs->Remove(i);
    // The result is whether the frame accepted closing. Callers show the other club only on true,
    // so a refusal leaves the user with the present one.
    return close();
}

void fMDI::mnuDateiNeu_Click()
{
    const QString answer = platform::InputBox(QStringLiteral("Bitte geben Sie einen Verzeichnisnamen ein:"));
    // The folder name is the converted answer, not the typed text, and from here on only name is
    // compared and stored.
    const QString name = shell::Convert2Zeichenkette(answer, QString());
    // An answer of nothing but blanks, umlauts or punctuation leaves no folder name either.
    if (answer.isEmpty() || name.isEmpty()) {
        platform::MsgBox(QStringLiteral("Es wurde kein Verzeichnisname angegeben. Es wird keine neue Datenbank "
                                        "erzeugt."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    clsDatenbanken *clubs = kalvera::AppTavoro()->Datenbanken();
    for (qint32 i = 1; i <= clubs->Count(); ++i)
        if (clubs->Item(i)->Name.toLower() == name.toLower()) {
            platform::MsgBox(QStringLiteral("Dieser Verzeichnisname ist bereits vergeben. Es wird keine neue "
                                            "Datenbank erzeugt."),
                             platform::vbInformation, platform::noticeTitle);
            return;
        }
    // Tested before Add, so that a refusal leaves the list of clubs as it was.
    if (!QDir(kalvera::PfadPROGRAMM()).exists(QStringLiteral("voreinstellungen"))) {
        platform::MsgBox(QStringLiteral("Es kann kein neuer Verein angelegt werden, da das Verzeichnis "
                                        "VOREINSTELLUNGEN nicht vorhanden ist. Bitte wenden Sie sich an die Hotline."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    // The same name serves as the last part of the path and as the club's name, which is what the
    // duplicate test above compares. The club is added before the frame is asked to close; if
    // closing is refused, it stays in the list and is just not shown.
    clsDatenbank *club = clubs->Add(kalvera::PfadDATEN() + name, name, QString(), QString(), 1);
    if (club && closeForOtherClub())
        club->Show();
}

void fMDI::mnuDateiOeffnen_Click()
{
    // Declared outside the block because it outlives the chooser. The chooser has this frame as
    // its parent and is destroyed at the end of the block, before the frame is closed.
    clsDatenbank *chosen = nullptr;
    {
        fDatenbankOeffnen chooser(this);
        chooser.setParentObj(kalvera::AppTavoro()->Datenbanken());
        platform::ShowModal(chooser);
        if (chooser.Cancel())
            return;
        chosen = chooser.Datenbank();
    }
    // The club of this frame is open already: choosing it again changes nothing.
    if (!chosen || chosen == m_datenbank || !closeForOtherClub())
        return;
    // Reached only after the frame has accepted closing. That step stands last in the condition
    // above, so that no choice, or the club already open, never closes a window.
    chosen->Show();
}

void fMDI::mnuPopUpEhemaligeAktualisieren_Click()
{
    // Marking former members changes addresses: the right to change them is tested before anything is asked.
    constexpr qint16 changeAddresses = 102;
    if (!hasRight(changeAddresses)) {
        // hasRight also fails when there is no root, and then there is nobody to give the text;
        // hence the test for m_root.
        platform::MsgBox(m_root ? m_root->GetRightError(changeAddresses) : QString(), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return;
    }
    if (platform::MsgBox(QStringLiteral("Möchten Sie jetzt alle ausgetretenen Mitglieder in das Ehemaligen-Archiv "
                                        "verschieben?"),
                         platform::vbYesNo | platform::vbInformation, QStringLiteral("Frage")) != platform::vbYes)
        return;
    // Answering no does not end the command. The button's value itself, not a true or false, is
    // passed on to DoEhemalige.
    const int openItems = platform::MsgBox(QStringLiteral("Möchten Sie ausgetretene Mitglieder mit offenen Posten "
                                                          "auch ins Ehemaligen-Archiv verschieben?"),
                                           platform::vbYesNo | platform::vbInformation, QStringLiteral("Frage"));
    fStichtag keyDate(this);
    platform::ShowModal(keyDate);
    // The dialog is not asked whether it was cancelled: the text left in its field decides, and
    // anything that is not a date ends the command without a message. The test also protects the
    // conversion by CDate below.
    const QString text = keyDate.txtSTICHTAG()->Text();
    if (!m_root || !conv::IsDate(text))
        return;
    // Shown only now, when all questions are answered, so that it covers the move alone. An error
    // reported through ErrorSink::ErrorHandling during the move hides it early.
    platform::ShowBitteWarten();
    // The program windows and the root's cached lists follow what the move stores.
    m_root->DoEhemalige(static_cast<qint16>(openItems), conv::CDate(text));
    platform::HideBitteWarten();
}

void fMDI::mnuInfoTAVORO_Click()
{
    // Lives on the stack although the frame is its parent: the modal call returns first, and the
    // destructor then takes the dialog out of the frame's children.
    fAbout about(m_datenbank, this);
    platform::ShowModal(about);
}

/*
 * Holds an open club's main window together: it lays out the bars around the MDI area, fills them
 * from the club's root object and routes commands to the program windows. setParentObj fills the
 * caption, view menu, button bar and status bar, and Reload reads the data again. Window changes
 * arrive at FollowActiveWindow, which queues one later pass that decides whose bars are shown.
 * Other screens reach the frame through shell::CurrentFrame(), a shared pointer that follows the
 * frame last activated. Closing the frame first closes its program windows, and any of them can
 * stop it.
 */
#include "shell/fMDI.h"

#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "shell/basisButtonBar.h"
#include "shell/basisHeader.h"
#include "shell/basisStatusbar.h"
#include "shell/basisToolbar.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsMDI.h"
#include "shell/clsMDIChild.h"
#include "shell/clsMDIChilds.h"
#include "shell/ContentRegistry.h"
#include "shell/DebugConsole.h"
#include "shell/ErrorSink.h"
#include "shell/fMDIChild.h"
#include "shell/FrameKeys.h"
#include "shell/FrameMenus.h"
#include "shell/Startup.h"
#include "shell/WindowArrangement.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/clsPROGRAMMEItem.h"

#include <cstring>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

namespace shell {

namespace {

// The QPointer turns null by itself when the frame is deleted. Being a static inside the function,
// it is created on first use and does not depend on the initialisation order of other files.
QPointer<fMDI> &currentFrame()
{
    static QPointer<fMDI> frame;
    return frame;
}

const QString designCaption = QStringLiteral("Kalvera");

} // namespace

fMDI *CurrentFrame()
{
    return currentFrame();
}

void setCurrentFrame(fMDI *frame)
{
    currentFrame() = frame;
}

void ApplyMainMenu(qint16 ProgKey)
{
    if (fMDI *frame = CurrentFrame())
        frame->ApplyMainMenu(ProgKey);
}

} // namespace shell

// The bars and the area are created without a parent; the layouts and setCentralWidget below make
// them descendants of the frame, which then deletes them.
fMDI::fMDI(QWidget *parent)
    : QMainWindow(parent), m_mdiArea(new QMdiArea), m_statusbar(new basisStatusbar), m_header(new basisHeader),
      m_toolbar(new basisToolbar), m_buttonBar(new basisButtonBar)
{
    setObjectName(QStringLiteral("fMDI"));
    setWindowTitle(shell::designCaption);
    // An accepted close deletes the frame, so code that keeps a pointer to it across a close needs
    // a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    m_mdiArea->setObjectName(QStringLiteral("MDIArea"));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_statusbar->setHeader(m_header);

    auto *central = new QWidget;
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_toolbar);
    column->addWidget(m_header);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(m_buttonBar);
    row->addWidget(m_mdiArea, 1);
    column->addLayout(row, 1);
    column->addWidget(m_statusbar);
    setCentralWidget(central);

    buildMenus();
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &fMDI::FollowActiveWindow);
    shell::keepWindowsInside(*m_mdiArea);
    shell::keepWindowKeysInTheFrame(*m_mdiArea);
    connect(m_toolbar, &basisToolbar::Click, this, &fMDI::basisToolbar_Click);
    connect(m_buttonBar, &basisButtonBar::ButtonClick, this, &fMDI::OpenProgram);
    resize(1024, 720);
}

fMDI::~fMDI()
{
    // The work area goes with the QWidget part, after this one: its windows, hidden then, would still tell the frame.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    // Another frame may have become the current one by being activated, and its registration must
    // survive the end of this one.
    if (shell::CurrentFrame() == this)
        shell::setCurrentFrame(nullptr);
}

void fMDI::report(const QString &routine, const QString &description, qint32 number)
{
    shell::ErrorSink::instance().ErrorHandling(number, description, QStringLiteral("fMDI"), routine);
}

void fMDI::setParentObj(clsApplication *root)
{
    // Painting is held back so the bars do not flicker while they are rebuilt. Every way out of
    // this method has to switch it on again, or the frame stays frozen.
    setUpdatesEnabled(false);
    m_root = root;
    if (!root) {
        m_programme.reset();
        m_buttonBar->setParentObj(nullptr);
        buildViewMenu();
        setUpdatesEnabled(true);
        return;
    }
    applyCaption();
    m_programme = root->Programme();
    if (m_programme) {
        buildViewMenu();
        m_buttonBar->setParentObj(m_programme);
        markActiveProgram();
        ApplyStatusbar();
    }
    setUpdatesEnabled(true);
}

void fMDI::markActiveProgram()
{
    markProgramOf(qobject_cast<fMDIChild *>(m_mdiArea->currentSubWindow()));
}

void fMDI::markProgramOf(fMDIChild *window)
{
    clsMDIChilds *childs = window ? MDIChilds() : nullptr;
    // Finds the program of a window through its place in the window list. Colindex alone is not
    // trusted: the entry found there must point back to the same window, and a window that is
    // closing counts as having no program.
    const auto programOf = [childs](QMdiSubWindow *subWindow) -> std::shared_ptr<clsPROGRAMMEItem> {
        auto *program = qobject_cast<fMDIChild *>(subWindow);
        clsMDIChild *wrapper = program && childs ? childs->Item(program->Colindex) : nullptr;
        return wrapper && wrapper->Window() == program && !program->isClosing() ? wrapper->Programm : nullptr;
    };
    const std::shared_ptr<clsPROGRAMMEItem> own = programOf(window);
    if (!own) {
        m_buttonBar->markProgram(QString());
        return;
    }
    QString marked = own->PROGID();
    // The openers are tried in order and the first one the bar shows wins. The walk stops at an
    // opener that is gone or belongs to another group. If the window and openers A and B are all
    // in group 2 and only B is shown, B is marked; if A were in group 1, the window's own PROGID
    // would be passed on.
    if (!m_buttonBar->shows(marked))
        for (const QPointer<QMdiSubWindow> &opener : window->Openers()) {
            const std::shared_ptr<clsPROGRAMMEItem> program = programOf(opener);
            if (!program || program->GRUPPE() != own->GRUPPE())
                break;
            if (m_buttonBar->shows(program->PROGID())) {
                marked = program->PROGID();
                break;
            }
        }
    m_buttonBar->markProgram(marked, own->GRUPPE());
}

void fMDI::applyCaption()
{
    const auto settings = m_root ? m_root->Einstellungen() : nullptr;
    // The settings collection counts from 1, and Item(1) is read only if there is at least one
    // entry. A name stored as " Sv Nord " gives the caption "Kalvera SV NORD".
    QString club = settings && settings->CountAll() > 0 ? settings->Item(1)->Verein().trimmed() : QString();
    // A club made by an older program may have no name in its settings: it goes by the name it is listed under, as
    // its login shows it, rather than by none.
    if (club.isEmpty() && m_datenbank)
        club = m_datenbank->Name.trimmed();
    setWindowTitle(club.isEmpty() ? shell::designCaption : shell::designCaption + QLatin1Char(' ') + club.toUpper());
}

void fMDI::ApplyStatusbar()
{
    if (!m_root)
        return;
    m_statusbar->User(m_root->DBUsername());
    // The database is a path, which names its file only as it is written.
    m_statusbar->Database(m_root->Databasename());
}

clsMDIChilds *fMDI::MDIChilds() const
{
    return m_datenbank ? m_datenbank->MDI()->MDIChilds() : nullptr;
}

fMDIChild *fMDI::ActiveProgramWindow() const
{
    // currentSubWindow still names the window while a dialog or another application has the focus;
    // activeSubWindow would be null then.
    return qobject_cast<fMDIChild *>(m_mdiArea->currentSubWindow());
}

fMDIChild *fMDI::BarsShownOf() const
{
    return m_barsShownOf;
}

void fMDI::setBarsShownOf(fMDIChild *window)
{
    m_barsShownOf = window;
}

void fMDI::FollowActiveWindow()
{
    // One switch can raise several activation signals; while a pass is queued, further ones are
    // dropped, because the pass looks at the state as it is when it runs.
    if (m_followPending)
        return;
    m_followPending = true;
    // The method is looked up by this string at run time, so renaming it without changing the
    // string compiles but no longer calls it.
    QMetaObject::invokeMethod(this, "showBarsOfActiveWindow", Qt::QueuedConnection);
}

void fMDI::showBarsOfActiveWindow()
{
    // Cleared first, so that a window change caused by the activation further down can queue
    // another pass.
    m_followPending = false;
    // A window being made is not shown yet but is one the frame shows; a window going is none.
    const auto open = [this](QMdiSubWindow *window) {
        auto *program = qobject_cast<fMDIChild *>(window);
        return program && !program->isClosing() && m_mdiArea->subWindowList().contains(program) ? program : nullptr;
    };
    // The window whose bars are shown is still open, so nothing has to be replaced.
    if (open(m_barsShownOf))
        return;
    fMDIChild *active = open(m_mdiArea->currentSubWindow());
    // None is active (the active one closed): the topmost open window becomes the active one.
    const QList<QMdiSubWindow *> stack = m_mdiArea->subWindowList(QMdiArea::StackingOrder);
    // StackingOrder lists the windows from bottom to top, so the walk runs backwards to meet the
    // topmost first. It is skipped when the current window is already usable.
    for (auto window = stack.crbegin(); window != stack.crend() && !active; ++window)
        active = open(*window);
    if (!active) {
        m_barsShownOf = nullptr;
        ApplyMainMenu(0);
        m_toolbar->HideToolbars();
        m_buttonBar->markProgram(QString());
        return;
    }
    if (m_mdiArea->currentSubWindow() != active)
        m_mdiArea->setActiveSubWindow(active);
    clsMDIChilds *childs = MDIChilds();
    clsMDIChild *wrapper = childs ? childs->Item(active->Colindex) : nullptr;
    // The activation above may already have made the window show its own bars; comparing with
    // m_barsShownOf avoids applying them twice.
    if (wrapper && wrapper->Window() == active && m_barsShownOf != active)
        wrapper->ApplyBars();
}

QVariant fMDI::Command(const QString &member, QVariantList args)
{
    fMDIChild *window = ActiveProgramWindow();
    return window ? window->Call(member, std::move(args)) : QVariant();
}

void fMDI::Reload()
{
    setUpdatesEnabled(false);
    if (clsMDIChilds *childs = MDIChilds()) {
        // The list counts from 1, and CountAll is asked again on every pass, so the loop stays in
        // range if an entry disappears during a reload.
        for (qint32 i = 1; i <= childs->CountAll(); ++i)
            if (clsMDIChild *child = childs->Item(i); child && child->Window())
                child->Window()->Call(QStringLiteral("Reload"));
    }
    if (m_root)
        m_root->Reload(false, true);
    // The club's name may have changed with the data, a restored backup's being another club's.
    applyCaption();
    setUpdatesEnabled(true);
}

void fMDI::SettingsSaved(const QString & /*frameCaption*/)
{
    Reload();
    // The same root is passed again deliberately: setParentObj does not compare it with the old
    // one, so the view menu and button bar are rebuilt from the saved settings.
    setParentObj(m_root);
}

void fMDI::ApplyMainMenu(qint16 ProgKey)
{
    // Turns the key into the digit looked for in a menu's kinds: key 2 becomes '2', which is found
    // in "12" but not in "13". Keys outside 1 to 9 give '\0', which strchr would find at the end
    // of every string, hence the test of kind before it. A menu with null kinds is always visible.
    const char kind = ProgKey >= 1 && ProgKey <= 9 ? char('0' + ProgKey) : '\0';
    for (const shell::TopMenu &top : shell::topMenus())
        if (QMenu *menu = Menu(QString::fromLatin1(top.control)))
            menu->menuAction()->setVisible(!top.kinds || (kind && std::strchr(top.kinds, kind)));
}

QAction *fMDI::MenuItem(const QString &controlName) const
{
    const auto found = m_items.find(controlName);
    return found == m_items.end() ? nullptr : found->second;
}

QMenu *fMDI::Menu(const QString &controlName) const
{
    const auto found = m_menus.find(controlName);
    return found == m_menus.end() ? nullptr : found->second;
}

bool fMDI::IsAvailable(const QString &controlName) const
{
    // A name in the entry table is decided by its flag alone; only names missing from the table
    // are looked up as menus.
    for (const shell::MenuEntry &entry : shell::menuEntries())
        if (controlName == QLatin1String(entry.control))
            return !(entry.flags & shell::MenuUnavailable);
    return Menu(controlName) != nullptr;
}

void fMDI::basisToolbar_Click(const QString &ButtonKey, const QString & /*MenuKey*/)
{
    shell::ErrorOperation operation;
    const QString key = ButtonKey.toLower();
    // Reload concerns all windows and is handled by the frame itself; the other keys are
    // translated by the table into a command for the active window. A key that is not in the table
    // does nothing.
    if (key == QLatin1String("reload")) {
        Reload();
        return;
    }
    for (const shell::ToolbarCommand &command : shell::toolbarCommands())
        if (key == QLatin1String(command.button)) {
            Command(QString::fromLatin1(command.command));
            return;
        }
}

void fMDI::OpenProgram(const std::shared_ptr<clsPROGRAMMEItem> &Item)
{
    clsMDIChilds *childs = MDIChilds();
    if (!childs || !Item)
        return;
    shell::ErrorOperation operation;
    platform::ShowBitteWarten();
    childs->Add(Item, QString(), true);
    platform::HideBitteWarten();
}

void fMDI::closeEvent(QCloseEvent *event)
{
    // The program does not end under an open dialog or message box: the code that opened it is still to return.
    if (platform::questionsOpen() > 0) {
        event->ignore();
        return;
    }
    // Every program window closes first, asking about unsaved changes; the frame itself never refuses to close.
    // A window whose user chose "Abbrechen" at the save question keeps the frame open, as MDI windows do.
    for (QMdiSubWindow *window : m_mdiArea->subWindowList())
        if (auto *child = qobject_cast<fMDIChild *>(window); child && !child->closeByProgram()) {
            // Windows closed before the refusing one stay closed: if the second of three refuses,
            // the first is gone and the frame remains with two.
            event->ignore();
            return;
        }
    // Reached only after every program window has agreed to close, so a refused close leaves the
    // debug window open.
    if (kalvera::AppTavoro()->IsDebug())
        kalvera::AppTavoro()->DebugWindow()->CloseWindow();
    event->accept();
}

void fMDI::changeEvent(QEvent *event)
{
    // This event also arrives when the frame loses activation, and isActiveWindow filters that
    // out. The frame therefore stays the current one while a dialog is in front, until another
    // frame is activated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        shell::setCurrentFrame(this);
    QMainWindow::changeEvent(event);
}

#pragma once
// The main window of an open club: the program windows in an MDI area, the menu bar with its three menu sets
// (member management, accounting, text processing), the toolbar area, the header, the program button bar and the
// status bar. Commands of menus and toolbars go by name to the active program window; the others open the dialogs
// and programs they name. Entries whose screens are not part of this version stay disabled.

#include <functional>
#include <map>
#include <memory>
#include <QMainWindow>
#include <QPointer>
#include <QVariant>

class QMdiArea;
class QMenu;
class basisButtonBar;
class basisHeader;
class basisStatusbar;
class basisToolbar;
class clsApplication;
class clsDatenbank;
class clsMDIChilds;
class clsPROGRAMME;
class clsPROGRAMMEItem;
class fMDIChild;

class fMDI : public QMainWindow
{
    Q_OBJECT
public:
    explicit fMDI(QWidget *parent = nullptr);
    ~fMDI() override;

    // The open club; set by club opening before ParentObj.
    clsDatenbank *Datenbank() const { return m_datenbank; }
    void setDatenbank(clsDatenbank *club) { m_datenbank = club; }
    // The club's member root; setting it fills the frame (caption, program lists, status bar), nullptr empties it.
    clsApplication *ParentObj() const { return m_root; }
    void setParentObj(clsApplication *root);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    void ApplyStatusbar();
    void DoPrint() {}
    void Apply() {}
    // Reads everything again after bulk changes: every program window, then the member root's collections, and the
    // caption.
    void Reload();
    // After the club settings were saved: everything is read again and the frame fills itself anew (caption,
    // program lists, status bar). The caption keeps the form of the first fill, "Kalvera " and the club's name in
    // capitals.
    void SettingsSaved(const QString &frameCaption);

    // Shows the top-level menus of a program kind (1 members, 2 accounting, 3 texts); other kinds leave only
    // "&Fenster" and "&Info".
    void ApplyMainMenu(qint16 ProgKey);
    // A menu item (or a submenu's entry) by its control name; nullptr for an unknown name.
    QAction *MenuItem(const QString &controlName) const;
    // A menu or submenu by its control name; nullptr for an unknown name.
    QMenu *Menu(const QString &controlName) const;
    // Whether the screen behind a menu item is part of this version; items without one stay disabled.
    bool IsAvailable(const QString &controlName) const;

    basisStatusbar *Statusbar() const { return m_statusbar; }
    basisHeader *Header() const { return m_header; }
    basisToolbar *Toolbar() const { return m_toolbar; }
    basisButtonBar *ButtonBar() const { return m_buttonBar; }
    QMdiArea *MdiArea() const { return m_mdiArea; }
    // The program windows of the open club; nullptr without one.
    clsMDIChilds *MDIChilds() const;
    fMDIChild *ActiveProgramWindow() const;
    // The programs the frame offers: the registry's programs whose screens are part of this version, in registry
    // order. Positions in the button bar and the view menu refer to it.
    std::shared_ptr<clsPROGRAMME> Programme() const { return m_programme; }

    // The program window whose menus, tool bar, status bar and header the frame shows; its activation steps tell it.
    fMDIChild *BarsShownOf() const;
    void setBarsShownOf(fMDIChild *window);
    // Once the active program window changed or one closed, and control is back in the event loop: when the window
    // whose bars the frame shows has gone (closed, or going), the frame shows the bars of the program window active
    // then, activating the topmost open one when none is, and of none (the menus "&Fenster" and "&Info" alone) when
    // no program window is open. A window activated shows its bars itself (clsMDIChild), unless it is going.
    void FollowActiveWindow();

    // A command by name on the active program window; nothing without one.
    QVariant Command(const QString &member, QVariantList args = {});
    // The toolbar area's click: the button key, compared in lower case.
    void basisToolbar_Click(const QString &ButtonKey, const QString &MenuKey);
    // Opens a program (button bar, view menu): wait box, then the window list's Add.
    void OpenProgram(const std::shared_ptr<clsPROGRAMMEItem> &Item);
    // Runs a menu item's action as a click does.
    void MenuClick(const QString &controlName);
    // The side bar marks the program of that window, its group open. A window the bar does not show (the batch list,
    // the booking entry) marks the window of its group it was opened from, where the bar shows that one: the batch
    // list opened from "Finanzbuchhaltung" marks "Finanzbuchhaltung".
    void markProgramOf(fMDIChild *window);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // "Kalvera " and the open club's name in capitals, as its settings hold it now.
    void applyCaption();
    // The side bar marks the program of the window in front, its group opened (after the bar was built anew).
    void markActiveProgram();
    void buildMenus();
    void buildViewMenu();
    void fillWindowMenu();
    void datei_AboutToShow();
    void dateiTX_AboutToShow();
    void bearbeitenTX_AboutToShow();
    void tabelleTX_AboutToShow();
    bool hasRight(qint16 right) const;
    // The frame's failure handler: the error goes to the sink under "fMDI" and the procedure's name.
    void report(const QString &routine, const QString &description, qint32 number = 5);
    // The menu commands that do more than pass a command on.
    void mnuDateiNeu_Click();
    void mnuDateiOeffnen_Click();
    void mnuPopUpEhemaligeAktualisieren_Click();
    void mnuInfoTAVORO_Click();
    // Closes every program window and the frame; false when a window refused.
    bool closeForOtherClub();
    // The bars of the window active now (FollowActiveWindow, once the change has settled; called by its name, which
    // the analyser sees allocate nothing).
    Q_INVOKABLE void showBarsOfActiveWindow();

    clsDatenbank *m_datenbank = nullptr;
    clsApplication *m_root = nullptr;
    bool m_readOnly = false;
    std::shared_ptr<clsPROGRAMME> m_programme;
    QMdiArea *m_mdiArea;
    basisStatusbar *m_statusbar;
    basisHeader *m_header;
    basisToolbar *m_toolbar;
    basisButtonBar *m_buttonBar;
    std::map<QString, QAction *> m_items;
    std::map<QString, QMenu *> m_menus;
    std::map<QString, std::function<void()>> m_actions;
    QList<QAction *> m_programEntries;
    QList<QAction *> m_windowEntries;
    QPointer<fMDIChild> m_barsShownOf;
    bool m_followPending = false;
};

namespace shell {

// The frame every screen reaches the bars and the open club through; nullptr while none is open.
fMDI *CurrentFrame();
void setCurrentFrame(fMDI *frame);
// The current frame's ApplyMainMenu; nothing without a frame.
void ApplyMainMenu(qint16 ProgKey);

} // namespace shell

#pragma once
// The member record window ("Mitgliederstamm"): one address of the opener's list on eleven tab pages, paged through
// that list with a scroll bar, four buttons and a search, in browse or edit state. The pages are made and given
// their object when their tab is first shown for an address; they talk to the window only through the record page
// contract. Saving, cancelling and closing run the edit-form protocol over the pages that hold the address.

#include "forms/EditForm.h"

#include <array>
#include <memory>
#include <QDialog>

class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTimer;
class basisTextbox;
class clsADRESSEN;
class clsADRESSENItem;

namespace forms {
class RecordPage;
}
namespace platform {
class DataGrid;
}

namespace pattern {
class TableWatch;
}

class fPerson : public QDialog
{
    Q_OBJECT
public:
    // The window's buttons, made once by the constructor; their object names are their member names.
    struct Buttons
    {
        // Browsing the addresses
        QPushButton *cmdErsterSatz, *cmdLetzterSatz, *cmdVorblaettern, *cmdZurueckblaettern, *cmdSuchen;
        // Stepping through the pages and the departments
        QPushButton *cmdMaskeZurueck, *cmdMaskeVor, *cmdAbteilungVor, *cmdAbteilungZurueck;
        // Editing
        QPushButton *cmdAendern, *cmdSpeichern, *cmdAbbrechen, *cmdNeuanlage, *cmdLoeschen, *cmdEhemalig;
        // Other windows and printing
        QPushButton *cmdRechnungen, *cmdKontoabfrage, *cmdHinstory, *cmdDrucken, *cmdSchliessen;
    };

    // The tabs in their order.
    enum Tab {
        TabGes,
        TabAdr1,
        TabAdr2,
        TabMitgl,
        TabFunk,
        TabEhr,
        TabAbt,
        TabZahl,
        TabMerk,
        TabKom,
        TabKorr,
        TabCount
    };

    explicit fPerson(QWidget *parent = nullptr);
    ~fPerson() override;

    // The opener's grid over the list (optional): paging follows its rows and keeps its current row in step.
    platform::DataGrid *MyGridEX = nullptr;

    std::shared_ptr<clsADRESSEN> ParentObj() const { return m_list; }
    void setParentObj(const std::shared_ptr<clsADRESSEN> &list);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    // True: browse state; false: edit state.
    void setButtonsDisabled(bool browse);
    bool IsDirty() const;
    // The row of the opener's list shown (1-based); setting it shows that address.
    qint32 Pos() const { return m_pos; }
    void setPos(qint32 value);
    // The address shown; nullptr on an empty list.
    std::shared_ptr<clsADRESSENItem> current() const { return m_current; }
    qint32 PosColIndex() const;
    // Starts a new address: with the choice of blank, defaults or copy, or blank at once.
    void AddNew(bool showPopUp);
    void GoToField(const QString &fieldName);
    void Apply() {}
    void DoPrint() {}
    void LoadRes() {}

    // The page on a tab, nullptr until the tab was first shown.
    forms::RecordPage *page(int tab) const { return m_pages[size_t(tab)]; }
    QTabWidget *tabs() const { return m_tabs; }
    const forms::EditForm &form() const { return m_form; }

    // The commands, as the buttons run them.
    void XX_Speichern();
    void XX_Abbrechen();
    void XX_Loeschen();
    void XX_Neuanlage(bool showPopUp);
    void XX_NeuanlageBlanko();
    void XX_NeuanlageVorbelegungen();
    void XX_NeuanlageKopie();
    void XX_Reaktivieren();
    void XX_Suchen();
    void XX_Aendern();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class NewKind { Blank, Defaults, Copy };

    void buildWindow();
    // Committed work of another window (a booking on the account sheet, a payment) changed what the pages show.
    void storedRowsChanged();
    // The address shown read again as stored, and the pages with it; false, changing nothing, while it holds edits.
    bool readAgain();
    // When another user deleted the address shown: edits are dropped, the window says so, takes it out of the list
    // and shows the first address (XX_DataToForm). True when it was gone.
    bool leaveWhenGone();
    // The list shared with the opener's grid is read again (committed work changed its addresses): a save under
    // way and a new address not stored yet refuse it; otherwise the list takes back the address shown, with what
    // the user typed, and the window stays on its row.
    void listBeingRead(bool &cancel) const;
    void listRead();
    // Once control is back after the list was read: the window's row is that of the address it kept.
    Q_INVOKABLE void showKeptRow();
    forms::RecordPage *ensurePage(int tab);
    std::shared_ptr<QObject> objectFor(int tab) const;
    void loadPage(int tab);
    void connectPage(int tab, forms::RecordPage *page);
    void XX_DataToForm();
    // The address shown has left the list (deleted here or by another user): the first one is shown, and the window
    // closes when none is left.
    void showAfterRemoval();
    void XX_ClearForm();
    void scrollChanged(int value);
    void showRow(int row);
    void setScrollMaximum(int count);
    qint32 positionOfRow(int row) const;
    int rowOfPosition(qint32 position) const;
    void tabSwitched(int newTab);
    void stepTab(int direction);
    void stepDepartment(int step);
    void XX_SetFocus(int tab);
    void goToId(qint32 id);
    void pageDataChanged(int tab);
    void updateFormerMarker();
    void updateNewButton();
    void updateCaption();
    bool tabAvailable(int tab) const;
    void applyReadOnly();
    void newAddress(NewKind kind);
    void afterSaveOrDiscard(bool saved);
    void cancelEdits();
    void prepareSave();
    void showHistory();
    // "&Drucken": the member's record card in the preview, or his address label through the label dialog.
    void printRecordCard();
    void printAddressLabel();
    void close(bool &cancel);

    std::shared_ptr<clsADRESSEN> m_list;
    std::shared_ptr<clsADRESSENItem> m_current;
    qint32 m_pos = 0;
    // The position shown when a new address was begun, shown again when the new one is given up; 0 for none.
    qint32 m_posBeforeNew = 0;
    bool m_readOnly = true;
    bool m_reactivate = false;
    bool m_addsMainClub = false;
    bool m_closing = false;
    bool m_showing = false;
    bool m_saving = false;
    int m_lastTab = 0;
    std::array<forms::RecordPage *, TabCount> m_pages{};
    std::array<bool, TabCount> m_loaded{};
    pattern::TableWatch *m_storedRows = nullptr; // the list's tables that committed work may change
    forms::EditForm m_form;

    QTabWidget *m_tabs = nullptr;
    QScrollBar *m_scroll = nullptr;
    basisTextbox *m_txtSuchbegriff = nullptr;
    QLabel *m_shaEhemalig = nullptr;
    Buttons m_buttons{};
    QMenu *m_mnuPopUp = nullptr;
    QMenu *m_mnuPopUp2 = nullptr;
    QTimer *m_timerFocus = nullptr;
    // The address the list took back when it was read again, until its row is shown.
    std::weak_ptr<clsADRESSENItem> m_keptByRead;
};

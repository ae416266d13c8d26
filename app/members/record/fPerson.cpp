#include "members/record/fPerson.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "forms/FieldTable.h"
#include "forms/GoneRow.h"
#include "forms/Layout.h"
#include "forms/RecordPage.h"
#include "members/AccountHooks.h"
#include "members/MemberRights.h"
#include "members/record/bapiTABSTRIP_ABT.h"
#include "members/record/ChildRowPage.h"
#include "members/record/LaterVersion.h"
#include "members/record/PendingPages.h"
#include "members/record/RecordPages.h"
#include "pattern/TableWatch.h"
#include "platform/DataGrid.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "reports/GridPrintText.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsFUNKTIONEN.h"
#include "tavoro/members/clsKOMMUNIKATION.h"
#include "tavoro/members/clsMERKMALE.h"

#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {

const QString fPersonName = QStringLiteral("fPerson");

// What a tab's page is given: the address or one of its child collections.
enum class fPersonPageObject { Address, Funktionen, Ehrungen, Abteilungen, Merkmale, Kommunikationen };

struct fPersonTab
{
    const char *caption;
    bool membersOnly;
    fPersonPageObject object;
    forms::RecordPage *(*create)(QWidget *parent);
};

using namespace members::record;

// An entry of one of the window's pop-up menus.
struct fPersonMenuEntry
{
    const char *name;
    const char *caption;
    void (fPerson::*run)();
};

template <auto make> forms::RecordPage *fPersonPage(QWidget *parent)
{
    return make(parent);
}
forms::RecordPage *fPersonDepartments(QWidget *parent)
{
    return new bapiTABSTRIP_ABT(parent);
}
const fPersonTab fPersonTabs[fPerson::TabCount] = {
    {"&0: Ges ", false, fPersonPageObject::Address, createGes},
    {"&1: Adr", false, fPersonPageObject::Address, createAdr1},
    {"&2: Adr", false, fPersonPageObject::Address, createAdr2},
    {"&3: Mit", true, fPersonPageObject::Address, createMitgl1},
    {"&4: Funk.", true, fPersonPageObject::Funktionen, fPersonPage<newFunkGrid>},
    {"&5: Ehr.", true, fPersonPageObject::Ehrungen, fPersonPage<newEHRGRID>},
    {"&6-8: Abt.", true, fPersonPageObject::Abteilungen, fPersonDepartments},
    {"&9: Zahl", false, fPersonPageObject::Address, createZahl},
    {"10: &Merk.", false, fPersonPageObject::Merkmale, fPersonPage<newMERKGRID>},
    {"11: K&om.", false, fPersonPageObject::Kommunikationen, fPersonPage<newKOMGRID>},
    {"12: Korr.", false, fPersonPageObject::Address, createKorrespondenz},
};

// The fields a validation message names, and the tab whose page holds them.
struct fPersonFieldTab
{
    const char *field;
    int tab;
};
const fPersonFieldTab fPersonFieldTabs[] = {
    {"name1", fPerson::TabAdr1},    {"vorname", fPerson::TabAdr1}, {"gebtag", fPerson::TabAdr2},
    {"mitgl_nr", fPerson::TabAdr1}, {"aktiv", fPerson::TabAbt},    {"zahlart", fPerson::TabZahl},
    {"zahler", fPerson::TabMitgl},
};

// The buttons with their captions, in the order they are made.
struct fPersonButton
{
    QPushButton *fPerson::Buttons::*button;
    const char *name;
    const char *caption;
};

const fPersonButton fPersonButtons[] = {
    {CONTROL(fPerson::Buttons, cmdErsterSatz), "Erster Satz"},
    {CONTROL(fPerson::Buttons, cmdLetzterSatz), "Letzter Satz"},
    {CONTROL(fPerson::Buttons, cmdVorblaettern), "&+ Vorblättern"},
    {CONTROL(fPerson::Buttons, cmdZurueckblaettern), "&- Zurückbl."},
    {CONTROL(fPerson::Buttons, cmdSuchen), "Suchen"},
    {CONTROL(fPerson::Buttons, cmdMaskeZurueck), "Maske vor >>"},
    {CONTROL(fPerson::Buttons, cmdMaskeVor), "<< Maske zurück"},
    {CONTROL(fPerson::Buttons, cmdAbteilungVor), "Abteilung vor >>"},
    {CONTROL(fPerson::Buttons, cmdAbteilungZurueck), "<< Abteilung zurück"},
    {CONTROL(fPerson::Buttons, cmdAendern), "&Ändern"},
    {CONTROL(fPerson::Buttons, cmdSpeichern), "&Speichern"},
    {CONTROL(fPerson::Buttons, cmdAbbrechen), "&Abbrechen"},
    {CONTROL(fPerson::Buttons, cmdNeuanlage), "&Neuanlage"},
    {CONTROL(fPerson::Buttons, cmdLoeschen), "&Löschen"},
    {CONTROL(fPerson::Buttons, cmdEhemalig), "Reaktivieren"},
    {CONTROL(fPerson::Buttons, cmdRechnungen), "Rechnungen"},
    {CONTROL(fPerson::Buttons, cmdKontoabfrage), "&Kontoabfrage"},
    {CONTROL(fPerson::Buttons, cmdHinstory), "&Historie"},
    {CONTROL(fPerson::Buttons, cmdDrucken), "&Drucken"},
    {CONTROL(fPerson::Buttons, cmdSchliessen), "S&chließen"},
};

} // namespace

fPerson::fPerson(QWidget *parent)
    : QDialog(parent), m_form(fPersonName, this, [this](bool saved) { afterSaveOrDiscard(saved); })
{
    setObjectName(fPersonName);
    // The record's pages and commands: Enter belongs to the fields (the search line searches), never to "Speichern".
    keepEnter(this);
    setWindowTitle(QStringLiteral("Mitgliederstamm"));
    setModal(true);
    m_form.setNewItemIsDirty(true);
    // An address another user deleted is told by name when the form has left the edit (XX_DataToForm), or at once
    // when the window is closing.
    m_form.setGoneCheck([this](const pattern::ItemBase &address) {
        return m_closing && m_current ? forms::tellWhenGone(*m_current, this) : address.RowGone();
    });
    m_form.setGoToField([this](const QString &field) { GoToField(field); });
    m_form.setBeforeValidate([this] { prepareSave(); });
    m_form.setAfterSave([this] {
        m_current->AddToRecent();
        if (m_addsMainClub)
            platform::MsgBox(QStringLiteral("Achtung! Dieses Mitglied war nicht dem Hauptverein zugeordnet, was "
                                            "jedoch als Mitglied zwingend erforderlich ist. Der Hauptverein wurde "
                                            "soeben automatisch zugewiesen, bitte kontrollieren Sie gegebenenfalls das "
                                            "Eintrittsdatum des Hauptvereins und passen es entsprechend an."),
                             platform::vbInformation, QStringLiteral("Hinweis"));
    });
    buildWindow();
    setButtonsDisabled(true);
}

fPerson::~fPerson() = default;

void fPerson::buildWindow()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("C1Tab"));
    // Each page scrolls inside its tab, so that the window keeps its size whichever page is shown: a page made on
    // first use that is taller than the others would otherwise grow the window.
    for (const fPersonTab &entry : fPersonTabs) {
        auto *area = new QScrollArea(m_tabs);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        auto *holder = new QWidget(area);
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(4, 4, 4, 4);
        // The page is never made smaller than it needs: the area would go by its wrapped texts' height alone.
        layout->setSizeConstraint(QLayout::SetMinimumSize);
        area->setWidget(holder);
        m_tabs->addTab(area, QString::fromUtf8(entry.caption));
    }
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("Scroll"));
    m_scroll->setRange(1, 1);
    connect(m_scroll, &QScrollBar::valueChanged, this, &fPerson::scrollChanged);

    m_txtSuchbegriff = new basisTextbox(this);
    m_txtSuchbegriff->setObjectName(QStringLiteral("txtSuchbegriff"));
    m_txtSuchbegriff->setShowLabel(false);
    m_txtSuchbegriff->setButtonCaption(QString());
    m_txtSuchbegriff->setMinimumWidth(140);
    connect(m_txtSuchbegriff, &basisTextbox::EnterPressed, this, &fPerson::XX_Suchen);

    m_shaEhemalig = new platform::PlainLabel(QStringLiteral("EHEMALIG"), this);
    m_shaEhemalig->setObjectName(QStringLiteral("shaEhemalig"));
    m_shaEhemalig->setAlignment(Qt::AlignCenter);
    m_shaEhemalig->setStyleSheet(QStringLiteral("background: #c0392b; color: white; font-weight: bold; padding: 4px;"));

    for (const fPersonButton &entry : fPersonButtons) {
        auto *created = m_buttons.*entry.button = new QPushButton(QString::fromUtf8(entry.caption), this);
        created->setObjectName(QLatin1String(entry.name));
        created->setAutoDefault(false);
    }
    const Buttons &b = m_buttons;
    // The invoices list is another library's window, like the account sheet.
    if (members::invoicesOpener())
        connect(b.cmdRechnungen, &QPushButton::clicked, this, [this] {
            if (m_current && m_current->Status() != pattern::StatusNew && !leaveWhenGone())
                members::invoicesOpener()(m_current, this);
        });
    else
        disableForLaterVersion(b.cmdRechnungen);
    // The account sheet is another library's window: offered only when the program registered it.
    if (members::accountSheetOpener())
        connect(b.cmdKontoabfrage, &QPushButton::clicked, this, [this] {
            if (m_current && m_current->Status() != pattern::StatusNew && !leaveWhenGone())
                members::accountSheetOpener()(m_current, this);
        });
    else
        disableForLaterVersion(b.cmdKontoabfrage);
    b.cmdEhemalig->hide();
    m_shaEhemalig->hide();

    const auto popUp = [this](const char *name, std::initializer_list<fPersonMenuEntry> entries) {
        auto *menu = new QMenu(this);
        menu->setObjectName(QLatin1String(name));
        for (const fPersonMenuEntry &entry : entries) {
            QAction *action = menu->addAction(QString::fromUtf8(entry.caption));
            action->setObjectName(QLatin1String(entry.name));
            connect(action, &QAction::triggered, this, entry.run);
        }
        return menu;
    };
    m_mnuPopUp =
        popUp("mnuPopUp", {{"mnuBlanko", "Neuanlage ohne Vorbelegungen", &fPerson::XX_NeuanlageBlanko},
                           {"mnuVorbelegungen", "Neuanlage mit Vorbelegungen", &fPerson::XX_NeuanlageVorbelegungen},
                           {"mnuKopie", "Kopie von aktueller Adresse", &fPerson::XX_NeuanlageKopie}});
    m_mnuPopUp2 = popUp("mnuPopUp2", {{"mnuKarteiblatt", "Karteiblatt", &fPerson::printRecordCard},
                                      {"mnuAdressetikett", "Adressetikett", &fPerson::printAddressLabel}});

    forms::column(this, {forms::row({forms::wide(m_tabs), m_scroll}),
                         forms::row({b.cmdErsterSatz, b.cmdZurueckblaettern, b.cmdVorblaettern, b.cmdLetzterSatz,
                                     forms::wide(m_txtSuchbegriff), b.cmdSuchen}),
                         forms::row({b.cmdMaskeVor, b.cmdMaskeZurueck, b.cmdAbteilungZurueck, b.cmdAbteilungVor,
                                     forms::stretch, m_shaEhemalig}),
                         forms::row({b.cmdAendern, b.cmdSpeichern, b.cmdAbbrechen, b.cmdNeuanlage, b.cmdLoeschen,
                                     b.cmdEhemalig, forms::stretch, b.cmdRechnungen, b.cmdKontoabfrage, b.cmdHinstory,
                                     b.cmdDrucken, b.cmdSchliessen})});
    // Tall enough for the tallest page where the screen allows it; on a smaller screen that page scrolls.
    resize(980, 830);

    connect(b.cmdErsterSatz, &QPushButton::clicked, this, [this] {
        setScrollMaximum(m_list ? m_list->CountAll() : 0);
        showRow(1);
    });
    connect(b.cmdLetzterSatz, &QPushButton::clicked, this, [this] {
        if (!m_list)
            return;
        setScrollMaximum(m_list ? m_list->CountAll() : 0);
        showRow(m_list->CountAll());
    });
    connect(b.cmdVorblaettern, &QPushButton::clicked, this, [this] {
        if (m_scroll->value() < m_scroll->maximum())
            showRow(m_scroll->value() + 1);
    });
    connect(b.cmdZurueckblaettern, &QPushButton::clicked, this, [this] {
        if (m_scroll->value() > 1)
            showRow(m_scroll->value() - 1);
    });
    connect(b.cmdSuchen, &QPushButton::clicked, this, &fPerson::XX_Suchen);
    connect(b.cmdMaskeZurueck, &QPushButton::clicked, this, [this] { stepTab(1); });
    connect(b.cmdMaskeVor, &QPushButton::clicked, this, [this] { stepTab(-1); });
    connect(b.cmdAbteilungVor, &QPushButton::clicked, this, [this] { stepDepartment(1); });
    connect(b.cmdAbteilungZurueck, &QPushButton::clicked, this, [this] { stepDepartment(-1); });
    connect(b.cmdAendern, &QPushButton::clicked, this, &fPerson::XX_Aendern);
    connect(b.cmdSpeichern, &QPushButton::clicked, this, &fPerson::XX_Speichern);
    // Ctrl+S, which the frame's menu teaches, saves as "Speichern" does where it may.
    auto *save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [button = b.cmdSpeichern] {
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
    connect(b.cmdAbbrechen, &QPushButton::clicked, this, &fPerson::XX_Abbrechen);
    connect(b.cmdNeuanlage, &QPushButton::clicked, this, [this] { XX_Neuanlage(true); });
    connect(b.cmdLoeschen, &QPushButton::clicked, this, &fPerson::XX_Loeschen);
    connect(b.cmdEhemalig, &QPushButton::clicked, this, &fPerson::XX_Reaktivieren);
    connect(b.cmdHinstory, &QPushButton::clicked, this, &fPerson::showHistory);
    connect(b.cmdDrucken, &QPushButton::clicked, this,
            [this, print = b.cmdDrucken] { m_mnuPopUp2->popup(print->mapToGlobal(QPoint(0, print->height()))); });
    connect(b.cmdSchliessen, &QPushButton::clicked, this, &fPerson::reject);
    connect(m_tabs, &QTabWidget::currentChanged, this, &fPerson::tabSwitched);

    m_timerFocus = new QTimer(this);
    m_timerFocus->setObjectName(QStringLiteral("TimerFocus"));
    m_timerFocus->setSingleShot(true);
    m_timerFocus->setInterval(200);
    connect(m_timerFocus, &QTimer::timeout, this, [this] { XX_SetFocus(m_tabs->currentIndex()); });
}

// ---- pages ----

forms::RecordPage *fPerson::ensurePage(int tab)
{
    forms::RecordPage *&page = m_pages[size_t(tab)];
    if (page)
        return page;
    QWidget *holder = static_cast<QScrollArea *>(m_tabs->widget(tab))->widget();
    page = fPersonTabs[tab].create(holder);
    holder->layout()->addWidget(page);
    m_form.addPage(*page, [this, tab] { return m_loaded[size_t(tab)]; });
    connectPage(tab, page);
    page->setReadOnly(m_readOnly);
    applyReadOnly();
    return page;
}

void fPerson::connectPage(int tab, forms::RecordPage *page)
{
    connect(page, &forms::RecordPage::DataChanged, this, [this, tab] { pageDataChanged(tab); });
    connect(page, &forms::RecordPage::SetNewPos, this, &fPerson::goToId);
    // A new child row is saved with the address: the save then needs the right to change it.
    connect(page, &forms::RecordPage::AddNew, this, [this] {
        m_form.setRight(members::RechtAdresseAendern);
        setButtonsDisabled(false);
    });
    // Rows of the member written at once, or taken for his save, may have been refused because another user deleted
    // him: the window then leaves him at once instead of staying in the edit of a member who is gone.
    connect(page, &forms::RecordPage::RowsChanged, this, [this] { leaveWhenGone(); });
    connect(page, &forms::RecordPage::PageFocused, this, [this, tab] {
        if (m_tabs->isTabEnabled(tab))
            m_tabs->setCurrentIndex(tab);
    });
}

std::shared_ptr<QObject> fPerson::objectFor(int tab) const
{
    if (!m_current)
        return nullptr;
    switch (fPersonTabs[tab].object) {
    case fPersonPageObject::Address:
        return m_current;
    case fPersonPageObject::Funktionen:
        return m_current->Funktionen();
    case fPersonPageObject::Ehrungen:
        return m_current->Ehrungen();
    case fPersonPageObject::Abteilungen:
        return m_current->Abteilungen(-1, -1);
    case fPersonPageObject::Merkmale:
        return m_current->Merkmale();
    case fPersonPageObject::Kommunikationen:
        return m_current->Kommunikationen();
    }
    return nullptr;
}

void fPerson::loadPage(int tab)
{
    forms::RecordPage *page = ensurePage(tab);
    page->setParentObj(objectFor(tab));
    m_loaded[size_t(tab)] = true;
}

void fPerson::pageDataChanged(int tab)
{
    forms::RecordPage *overview = m_loaded[TabGes] ? m_pages[TabGes] : nullptr;
    if (tab != TabMitgl) {
        if (overview)
            overview->Refresh();
        return;
    }
    if (overview)
        overview->setParentObj(m_current);
    for (const int headed : {TabAdr2, TabMitgl, TabFunk, TabEhr, TabAbt, TabZahl, TabKom, TabMerk})
        if (m_loaded[size_t(headed)])
            m_pages[size_t(headed)]->UpdateHeader();
}

// ---- the list and the position ----

void fPerson::setParentObj(const std::shared_ptr<clsADRESSEN> &list)
{
    if (m_list)
        disconnect(m_list.get(), nullptr, this, nullptr);
    m_list = list;
    delete m_storedRows;
    m_storedRows = nullptr;
    if (m_list) {
        connect(m_list.get(), &pattern::CollectionBase::BeforeRefresh, this,
                [this](bool &cancel) { listBeingRead(cancel); });
        connect(m_list.get(), &pattern::CollectionBase::AfterRefresh, this, &fPerson::listRead);
    }
    if (m_list)
        m_storedRows = new pattern::TableWatch(
            m_list->context(), {QStringLiteral("ADRESSEN"), QStringLiteral("BJOURNAL"), QStringLiteral("RECHNUNGEN")},
            [this] { storedRowsChanged(); }, this);
    if (!m_list) {
        for (int tab = 0; tab < TabCount; ++tab)
            if (m_pages[size_t(tab)])
                m_pages[size_t(tab)]->setParentObj(nullptr);
        m_current.reset();
        m_form.setItem(nullptr);
        return;
    }
    setScrollMaximum(MyGridEX ? MyGridEX->ItemCount() : m_list->CountAll());
    if (m_list->CountAll() == 0)
        XX_DataToForm();
}

void fPerson::storedRowsChanged()
{
    // The balance, the last payment and the dunning level are written by the bookings, not by this window; what
    // the user is editing is never read over.
    if (!m_showing && !IsDirty())
        readAgain();
}

bool fPerson::readAgain()
{
    if (!m_current || !m_list || !m_list->ReadAgain(*m_current))
        return false;
    // The pages given the address before are given it again; the others take it when their tab is shown.
    const std::array<bool, TabCount> shown = std::exchange(m_loaded, {});
    m_form.setItem(m_current);
    for (int tab = 0; tab < TabCount; ++tab)
        if (shown[size_t(tab)] || tab == m_tabs->currentIndex())
            loadPage(tab);
    updateCaption();
    updateFormerMarker();
    return true;
}

bool fPerson::leaveWhenGone()
{
    if (!m_current || m_current->Status() == pattern::StatusNew || !m_current->RowGone())
        return false;
    // Leaving the edit shows the row again, which finds the address gone and says so; in browse state that is all.
    if (m_readOnly)
        XX_DataToForm();
    else
        m_form.discard();
    return true;
}

void fPerson::listBeingRead(bool &cancel) const
{
    if (m_saving || (m_current && m_current->Status() == pattern::StatusNew))
        cancel = true;
}

void fPerson::listRead()
{
    if (!m_current || !m_list->keepItem(m_current))
        return;
    // The grid reads its rows after the list: the address's row there is known once control is back.
    m_keptByRead = m_current;
    QMetaObject::invokeMethod(this, "showKeptRow", Qt::QueuedConnection);
}

void fPerson::showKeptRow()
{
    const auto held = std::exchange(m_keptByRead, {}).lock();
    if (!held || held != m_current || !m_list || m_list->Item2(held->ColIndex()) != held)
        return;
    m_pos = rowOfPosition(held->ColIndex());
    setScrollMaximum(qMax(m_pos, MyGridEX ? MyGridEX->ItemCount() : m_list->CountAll()));
    const QSignalBlocker quiet(m_scroll);
    m_scroll->setValue(m_pos);
}

void fPerson::setPos(qint32 value)
{
    m_pos = qMax(1, value);
    if (!m_list)
        return;
    const auto item = m_list->Item2(m_pos);
    if (item && item->Status() == pattern::StatusNew) {
        XX_DataToForm();
        return;
    }
    showRow(m_pos);
}

qint32 fPerson::PosColIndex() const
{
    return MyGridEX ? MyGridEX->CurrentColIndex() : m_pos;
}

void fPerson::setScrollMaximum(int count)
{
    // Only a row the user or a command chooses shows an address; a shorter list only narrows the range.
    const QSignalBlocker quiet(m_scroll);
    m_scroll->setMaximum(qMax(1, count));
}

void fPerson::showRow(int row)
{
    if (!m_list || m_list->CountAll() == 0 || row <= 0)
        return;
    {
        const QSignalBlocker quiet(m_scroll);
        m_scroll->setMaximum(qMax(row, m_scroll->maximum()));
        m_scroll->setValue(row);
    }
    scrollChanged(row);
}

void fPerson::scrollChanged(int value)
{
    if (!m_list || m_list->CountAll() == 0 || value <= 0)
        return;
    m_pos = value;
    XX_DataToForm();
}

qint32 fPerson::positionOfRow(int row) const
{
    const auto item = m_list->Item2(row);
    // A new address and one appended to the list are not rows of the opener's grid.
    if ((item && item->Status() == pattern::StatusNew) || !MyGridEX || MyGridEX->RowCount() < row)
        return row;
    MyGridEX->setRow(row);
    return MyGridEX->CurrentColIndex();
}

int fPerson::rowOfPosition(qint32 position) const
{
    if (!MyGridEX || position > MyGridEX->ItemCount())
        return position;
    const int row = MyGridEX->RowOfItem(position);
    return row > 0 ? row : position;
}

void fPerson::XX_DataToForm()
{
    platform::ShowBitteWarten();
    m_showing = true;
    m_reactivate = false;
    m_addsMainClub = false;
    m_current.reset();
    if (m_list && m_list->CountAll() > 0) {
        const qint32 position = positionOfRow(m_pos);
        m_current = m_list->Item(position);
    }
    // Deleted by another user since the list was read: nothing of it is shown or edited any more.
    if (m_current && forms::tellWhenGone(*m_current, this)) {
        m_showing = false;
        platform::HideBitteWarten();
        m_list->Remove(m_current->ColIndex());
        m_list->DoAutoColIndex();
        showAfterRemoval();
        return;
    }
    m_loaded.fill(false);
    reports::setCurrentMember(m_current);
    m_form.setItem(m_current);
    const bool member = m_current && m_current->MITGL_NR() != 0;
    // The tab control moves off a tab it disables by itself; the overview takes its place instead.
    const int wanted = m_tabs->currentIndex();
    for (int tab = 0; tab < TabCount; ++tab)
        if (fPersonTabs[tab].membersOnly)
            m_tabs->setTabEnabled(tab, member);
    m_tabs->setCurrentIndex(m_tabs->isTabEnabled(wanted) ? wanted : int(TabGes));
    m_lastTab = m_tabs->currentIndex();
    loadPage(m_lastTab);
    updateCaption();
    updateFormerMarker();
    updateNewButton();
    applyReadOnly();
    m_showing = false;
    platform::HideBitteWarten();
}

void fPerson::updateCaption()
{
    QString caption = QStringLiteral("Mitgliederstamm");
    if (m_current) {
        // The name without the blank that stands between first name and surname when one of them is empty.
        caption += QStringLiteral(" \"") + m_current->FullName().trimmed() + QLatin1Char('"');
        if (m_current->KZEHEMALIG())
            caption += QStringLiteral(" - EHEMALIG");
    }
    setWindowTitle(caption);
}

void fPerson::updateFormerMarker()
{
    const bool former = m_current && m_current->KZEHEMALIG() && m_readOnly;
    m_shaEhemalig->setVisible(former);
    m_buttons.cmdEhemalig->setVisible(former);
}

void fPerson::XX_Suchen()
{
    if (!m_list || m_list->CountAll() == 0 || !m_readOnly)
        return;
    const qint32 found = m_list->GetPosByValue(m_txtSuchbegriff->Text(), QStringLiteral("NAME1"),
                                               QStringLiteral("MITGL_NR"), QString(), false, 2);
    if (found <= 0) {
        platform::MsgBox(QStringLiteral("Zu diesem Suchbegriff konnten keine Daten gefunden werden."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    showRow(rowOfPosition(found));
}

void fPerson::goToId(qint32 id)
{
    if (!m_list || !m_readOnly)
        return;
    const QString key = QString::number(id);
    auto item = m_list->Item2(key);
    if (!item) {
        m_list->OpenCollection(QString(), id, nullptr, true, false, false);
        item = m_list->Item2(key);
        if (!item)
            return;
        setScrollMaximum(m_list->CountAll());
    }
    showRow(rowOfPosition(item->ColIndex()));
}

// ---- tabs ----

bool fPerson::tabAvailable(int tab) const
{
    return m_tabs->isTabEnabled(tab);
}

void fPerson::tabSwitched(int newTab)
{
    if (m_showing || newTab < 0)
        return;
    updateNewButton();
    for (QPushButton *step : {m_buttons.cmdAbteilungVor, m_buttons.cmdAbteilungZurueck})
        step->setEnabled(newTab == TabAbt);
    if (!m_loaded[size_t(newTab)])
        loadPage(newTab);
    // What was typed on the page left is in the address before another page shows it.
    if (m_lastTab != newTab && m_loaded[size_t(m_lastTab)])
        m_pages[size_t(m_lastTab)]->DataToBapi();
    // The page's header shows the record as it stands now, as every other page's does (a new member's number,
    // place and kind typed since the page was last shown).
    m_pages[size_t(newTab)]->UpdateHeader();
    m_lastTab = newTab;
    XX_SetFocus(newTab);
}

void fPerson::stepTab(int direction)
{
    const int current = m_tabs->currentIndex();
    for (int tab = current + direction; tab >= 0 && tab < TabCount; tab += direction) {
        if (tabAvailable(tab) || tab == 0 || tab == TabCount - 1) {
            m_tabs->setCurrentIndex(tab);
            break;
        }
    }
    XX_SetFocus(m_tabs->currentIndex());
}

void fPerson::stepDepartment(int step)
{
    // The department tab keeps its position within its memberships itself.
    auto *departments = qobject_cast<bapiTABSTRIP_ABT *>(m_pages[TabAbt]);
    if (!departments || !m_loaded[TabAbt])
        return;
    if (departments->DataToBapi())
        departments->setPos(departments->Pos() + step);
}

void fPerson::XX_SetFocus(int tab)
{
    if (!isVisible() || tab <= TabGes || tab >= TabKorr || !m_pages[size_t(tab)])
        return;
    m_pages[size_t(tab)]->SetFocus();
}

void fPerson::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_timerFocus->start();
}

void fPerson::GoToField(const QString &fieldName)
{
    const QString field = fieldName.toLower();
    for (const fPersonFieldTab &entry : fPersonFieldTabs) {
        if (field != QLatin1String(entry.field))
            continue;
        if (!tabAvailable(entry.tab))
            return;
        m_tabs->setCurrentIndex(entry.tab);
        ensurePage(entry.tab)->GoToField(field);
        return;
    }
}

// ---- states ----

void fPerson::setReadOnly(bool value)
{
    m_readOnly = value;
    m_form.setReadOnly(value);
    applyReadOnly();
    if (!value && m_tabs->currentIndex() == TabGes)
        m_tabs->setCurrentIndex(TabAdr1);
}

void fPerson::applyReadOnly()
{
    // Only an address that pays for itself has payment data of its own to edit.
    if (m_pages[TabZahl] && m_current && !m_current->KZZAHLER() && m_current->Status() != pattern::StatusNew)
        m_pages[TabZahl]->setReadOnly(true);
}

void fPerson::updateNewButton()
{
    // Honours and functions make their own new rows; a new address is begun only in browse state.
    const int tab = m_tabs->currentIndex();
    m_buttons.cmdNeuanlage->setEnabled(m_readOnly && tab != TabFunk && tab != TabEhr);
}

void fPerson::setButtonsDisabled(bool browse)
{
    setReadOnly(browse);
    const Buttons &b = m_buttons;
    for (QPushButton *button : {b.cmdAendern, b.cmdLoeschen})
        button->setEnabled(browse);
    updateNewButton();
    for (QPushButton *button : {b.cmdSpeichern, b.cmdAbbrechen})
        button->setEnabled(!browse);
    updateFormerMarker();
    m_scroll->setEnabled(browse);
    for (QPushButton *button :
         {b.cmdErsterSatz, b.cmdLetzterSatz, b.cmdVorblaettern, b.cmdZurueckblaettern, b.cmdSuchen})
        button->setEnabled(browse);
    m_txtSuchbegriff->setText(QString());
    m_txtSuchbegriff->setReadOnly(!browse);
}

bool fPerson::IsDirty() const
{
    return m_form.IsDirty();
}

void fPerson::XX_Aendern()
{
    if (!m_current || !members::mayChange(members::RechtAdresseAendern) || leaveWhenGone())
        return;
    // The edit begins on the row and its child rows as stored now, not as they were read when the window showed them.
    if (m_current->Status() == pattern::StatusUnchanged && !IsDirty())
        m_current->ClearChilds();
    readAgain();
    m_form.setRight(members::RechtAdresseAendern);
    setButtonsDisabled(false);
}

// ---- closing ----

void fPerson::reject()
{
    bool cancel = false;
    close(cancel);
}

void fPerson::close(bool &cancel)
{
    cancel = false;
    m_closing = true;
    m_saving = true;
    // A close that goes through ends the window in afterSaveOrDiscard, which puts both flags back before it does:
    // nothing of the window is touched after it.
    if (m_form.close())
        return;
    m_saving = false;
    m_closing = false;
    cancel = true;
}

/*
 * Builds the accounting page from two columns of link buttons and a warning box, and shows the
 * columns when a client is open and the box when there is none. The fixed links and those from
 * windowLinks() are registered by object name in m_links, so that a later refresh can find a
 * button and enable or disable it. Filling runs from setParentObj or Reload through XX_DataToForm,
 * which may ask for a client, to XX_DataToFormMandant, which refreshes title, links, status bar
 * and cost menu entries. The open client is read from accountingRoot() when needed; m_clients
 * holds only the client list.
 */
#include "conFIBU.h"

#include "accounting/AccountingStatusbar.h"
#include "platform/PlainText.h"

#include "ClientCommands.h"
#include "fFIBUMandant.h"
#include "WindowLinks.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "shell/basisStatusbar.h"
#include "shell/fMDI.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting::window {

namespace {

// The frame's menu entries that follow the client's cost accounting, as the cost links do.
const char *const costMenuEntries[] = {
    "mnuFibuAuswertungenKostenartenStellenListe",
    "mnuFibuAuswertungenKostenartenTraegerListe",
    "mnuFibuAuswertungenKostenstellenArtenListe",
    "mnuFibuAuswertungenKostentraegerArtenListe",
    "mnuFibuAuswertungenKostenstellenListe",
    "mnuFibuAuswertungenKostentraegerListe",
    "mnuFIBUStammdatenKostengruppen",
};

// The panel must already have its layout, because the label is appended through panel->layout().
QLabel *heading(QWidget *panel, const char *name, const char *caption)
{
    auto *label = new platform::PlainLabel(QString::fromUtf8(caption), panel);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    // The size is relative to the panel's normal font: 10 points become 13.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
    panel->layout()->addWidget(label);
    return label;
}

// The layout is installed right here because heading() and addLink() append to it without testing
// for one.
QWidget *panel(QWidget *parent, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(widget);
    layout->setSpacing(2);
    return widget;
}

} // namespace

conFIBU::conFIBU(QWidget *parent)
    : ContentControl(parent), m_naviLeft(panel(this, "NaviLeft")), m_naviRight(panel(this, "NaviRight")),
      m_warning(new QFrame(this))
{
    setObjectName(QStringLiteral("conFIBU"));
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    setPalette(page);

    heading(m_naviLeft, "lblNaviLeftStammdaten", "Stammdaten");
    // Passing this as the context ends the connection together with the window, so an action
    // cannot run on a destroyed page.
    const auto own = [this](const char *name, const char *caption, auto action) {
        connect(addLink(m_naviLeft, QLatin1String(name), QString::fromUtf8(caption)), &QAbstractButton::clicked, this,
                action);
    };
    own("lblMandantAnlegen", "Mandanten anlegen", [this] { XX_AddNewMandant(); });
    own("lblMandantenBearbeiten", "Mandanten bearbeiten", [this] { lblMandantenBearbeiten_Click(); });
    own("lblMandantWechseln", "Mandanten wechseln / löschen", [this] { lblMandantWechseln_Click(); });
    own("lblBuchungsjahrAnlegen", "Buchungsjahr anlegen", [this] { AddNew(true); });
    // Client and year switching share one handler; the user's choice between them is made in
    // chooseClientAction.
    own("lblBuchungsjahrWechseln", "Buchungsjahr wechseln / löschen", [this] { lblMandantWechseln_Click(); });
    bool bookingsHeading = false;
    for (const WindowLink &entry : windowLinks()) {
        QWidget *target = entry.panel == LinkPanel::Auswertungen ? m_naviRight : m_naviLeft;
        // The heading goes in front of the first booking entry and is written once. The table
        // therefore has to list the other left-hand entries before the bookings: a later one would
        // be placed under "Buchungen".
        if (entry.panel == LinkPanel::Buchungen && !bookingsHeading) {
            static_cast<QVBoxLayout *>(m_naviLeft->layout())->addSpacing(16);
            heading(m_naviLeft, "lblNaviRightBuchen", "Buchungen");
            bookingsHeading = true;
        }
        // Nothing else has been put into the right column before this loop, so an empty layout
        // marks the first evaluation entry and the heading is added once.
        if (entry.panel == LinkPanel::Auswertungen && m_naviRight->layout()->count() == 0)
            heading(m_naviRight, "lblNaviRightAuswertungen", "Auswertungen");
        // The lambda keeps a reference to the table entry and not a copy, so the table behind
        // windowLinks() has to outlive this window.
        connect(addLink(target, QLatin1String(entry.label), QString::fromUtf8(entry.caption)),
                &QAbstractButton::clicked, this, [this, &entry] { openLink(entry, this); });
    }
    // The stretch takes up the spare height, which keeps the links together at the top. It must
    // come after the last link.
    static_cast<QVBoxLayout *>(m_naviLeft->layout())->addStretch(1);
    static_cast<QVBoxLayout *>(m_naviRight->layout())->addStretch(1);

    m_warning->setObjectName(QStringLiteral("picMyFatWarning"));
    m_warning->setFrameShape(QFrame::Box);
    auto *warningText =
        new platform::PlainLabel(QStringLiteral("Bitte fügen Sie einen Mandanten hinzu, bevor Sie mit der Fibu "
                                                "weiterarbeiten."),
                                 m_warning);
    warningText->setObjectName(QStringLiteral("Label1"));
    warningText->setWordWrap(true);
    auto *addClient = new QPushButton(QStringLiteral("Mandant hinzufügen"), m_warning);
    addClient->setObjectName(QStringLiteral("cmdNeuerMandant"));
    auto *warningLayout = new QVBoxLayout(m_warning);
    warningLayout->addWidget(warningText);
    warningLayout->addWidget(addClient, 0, Qt::AlignHCenter);
    m_warning->setMaximumWidth(420);
    connect(addClient, &QPushButton::clicked, this, [this] { XX_AddNewMandant(); });

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_naviLeft, 1);
    layout->addWidget(m_naviRight, 1);
    layout->addWidget(m_warning, 0, Qt::AlignCenter);
    // Until showPanels() has decided, the box stays out of sight and showsWarning() returns false.
    m_warning->hide();
}

conFIBU::~conFIBU() = default;

// The target panel owns the button; m_links holds a plain pointer for lookup. Names must be unique
// over both columns, because a second button of the same name would replace the first in the map,
// and link() could no longer reach the first.
QAbstractButton *conFIBU::addLink(QWidget *target, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, target);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; color: #1f4e8c; border: none; padding: 2px "
                                         "8px; } QPushButton:hover { text-decoration: underline; } "
                                         "QPushButton:disabled { color: #9a9a9a; }"));
    target->layout()->addWidget(button);
    m_links[name] = button;
    return button;
}

QAbstractButton *conFIBU::link(const QString &name) const
{
    const auto found = m_links.find(name);
    return found == m_links.end() ? nullptr : found->second;
}

bool conFIBU::showsWarning() const
{
    // isHidden() tells whether the box itself was hidden. isVisible() would also be false while
    // the whole window is not on screen yet, and the answer would then be wrong.
    return !m_warning->isHidden();
}

void conFIBU::SetParentObj()
{
    clsFIBUApplication *root = accountingRoot();
    setParentObj(root ? root->MANDANTEN() : nullptr);
}

void conFIBU::setParentObj(const std::shared_ptr<clsFIBUMANDANTEN> &clients)
{
    // A null list is stored too, which turns the edit and switch links into no-ops, but the page
    // is not refilled for it.
    m_clients = clients;
    if (clients)
        XX_DataToForm();
}

void conFIBU::XX_DataToForm()
{
    clsFIBUApplication *root = accountingRoot();
    if (!root)
        return;
    // The choice can end without a client, so the client is read again below and not assumed to be
    // there.
    if (!root->MyMandant())
        MandantWaehlen(this);
    // Without a client the window waits for one instead of ending the program.
    if (!root->MyMandant()) {
        showPanels(false);
        ApplyStatusbar();
        return;
    }
    XX_DataToFormMandant();
}

// The three flags change together, so the columns and the warning box never stand side by side.
void conFIBU::showPanels(bool validClient)
{
    m_naviLeft->setVisible(validClient);
    m_naviRight->setVisible(validClient);
    m_warning->setVisible(!validClient);
}

void conFIBU::XX_DataToFormMandant()
{
    // The client and its year open as a whole: what the program's end cut short there is finished first.
    finishCutShortYears();
    // Read after the unfinished years are dealt with, so the page shows the state that step left
    // behind. The client can still be null here, and the code below allows for it.
    clsFIBUApplication *root = accountingRoot();
    const auto client = root ? root->MyMandant() : nullptr;
    if (fMDI *frame = shell::CurrentFrame()) {
        clsApplication *members = basAllgemein::currentApplication();
        // The name comes from the first settings row. Items count from 1, and CountAll() is tested
        // first, so without settings the title is just its fixed prefix.
        const auto settings = members ? members->Einstellungen() : nullptr;
        frame->setWindowTitle(QStringLiteral("Kalvera ") + (settings && settings->CountAll() > 0
                                                                ? settings->Item(1)->Verein().toUpper()
                                                                : QString()));
    }
    showPanels(true);
    ApplyStatusbar();
    for (const WindowLink &entry : windowLinks()) {
        QAbstractButton *button = link(QLatin1String(entry.label));
        // An empty reason means the link can be used. Any other text disables the button and
        // becomes its tooltip, so the user sees why. The button needs no null test because the
        // constructor made one for each entry of this same table.
        const QString reason = unavailableReason(entry, client.get());
        button->setEnabled(reason.isEmpty());
        button->setToolTip(platform::plainToolTip(reason));
    }
    // This link is not in the table, so the loop does not touch it. It is reset first, because an
    // example client shown earlier may have left it disabled with a tooltip.
    QAbstractButton *edit = link(QStringLiteral("lblMandantenBearbeiten"));
    edit->setEnabled(true);
    edit->setToolTip(QString());
    if (client && client->KZREADONLY()) {
        edit->setEnabled(false);
        edit->setToolTip(QStringLiteral("Mandant ist ein Beispielmandant."));
        hintExampleClient(client.get());
    }
    applyCostMenus();
}

void conFIBU::Reload()
{
    platform::ShowBitteWarten();
    // The list is read again before the page is filled, so the page does not work on old rows.
    // Without a list the page is still refilled.
    if (m_clients)
        m_clients->Refresh();
    XX_DataToForm();
    platform::HideBitteWarten();
}

void conFIBU::ApplyMenu(qint16 ProgKey)
{
    if (!shell::CurrentFrame())
        return;
    // The cost entries are set last, so that the client's cost accounting decides their state
    // whatever the general menu call did with them.
    applyAccountingMenu(ProgKey, true);
    applyCostMenus();
}

void conFIBU::applyCostMenus() const
{
    fMDI *frame = shell::CurrentFrame();
    clsFIBUApplication *root = accountingRoot();
    const auto client = root ? root->MyMandant() : nullptr;
    // An entry is enabled only if a client is open, it keeps cost accounting and the frame reports
    // the entry as available. Without a client they are all disabled; without a frame, or for a
    // name the menu lacks, nothing happens.
    for (const char *entry : costMenuEntries)
        if (QAction *item = frame ? frame->MenuItem(QLatin1String(entry)) : nullptr)
            item->setEnabled(client && client->KZBU_KOST() && frame->IsAvailable(QLatin1String(entry)));
}

void conFIBU::ApplyStatusbar()
{
    applyAccountingStatusbar();
}

void conFIBU::AddNew(bool Buchungsjahr)
{
    // Saving the new client or year restarts the window.
    if (Buchungsjahr)
        newYear(this);
    else
        newClient(this);
}

// After a cancelled dialog the page returns to the client that was open before, or to the warning
// if there was none. It bypasses XX_DataToForm, which would follow the cancelled dialog with the
// client choice.
void conFIBU::XX_AddNewMandant()
{
    if (newClient(this)) {
        XX_DataToFormMandant();
        return;
    }
    clsFIBUApplication *root = accountingRoot();
    if (root && root->MyMandant())
        XX_DataToFormMandant();
    else
        showPanels(false);
}

void conFIBU::lblMandantenBearbeiten_Click()
{
    clsFIBUApplication *root = accountingRoot();
    // Editing needs both the client list and an open client; if either is missing the click does
    // nothing.
    const auto client = m_clients && root ? root->MyMandant() : nullptr;
    if (!client)
        return;
    fFIBUMandant dialog(this);
    dialog.setParentObj(client);
    dialog.setReadOnly(false);
    platform::ShowModal(dialog);
}

void conFIBU::lblMandantWechseln_Click()
{
    if (m_clients)
        chooseClientAction(this);
}

} // namespace accounting::window

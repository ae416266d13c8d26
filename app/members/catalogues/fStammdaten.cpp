#include "members/catalogues/fStammdaten.h"

#include "members/catalogues/bapiSTAMM2.h"
#include "members/catalogues/CatalogueWindow.h"
#include "platform/Dialogs.h"
#include "platform/HookRegistry.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/masterdata/clsBLZ.h"
#include "tavoro/masterdata/clsPLZ.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"

#include <map>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace members::catalogues {

namespace {

// One tab of the window: its caption, the page's object name, the kind of a simple catalogue (nullptr for a page
// of its own) and how the catalogue is taken from the cache.
struct fStammdatenTab
{
    const char *caption;
    const char *pageName;
    const char *art;
    std::function<std::shared_ptr<QObject>(clsSTAMMDATEN &)> catalogue;
};

const std::array<fStammdatenTab, fStammdaten::PageCount> &fStammdatenTabs()
{
    static const std::array<fStammdatenTab, fStammdaten::PageCount> tabs = {{
        {"&A - Ehrungen", "bapiSTAMM2EHR", "EH", [](clsSTAMMDATEN &s) { return s.Ehrungen(); }},
        {"&B - Beitragsarten", "bapiSTAMM2BA", "BA", [](clsSTAMMDATEN &s) { return s.Beitragsarten(); }},
        {"&C - Funktionen", "bapiSTAMM2FU", "FU", [](clsSTAMMDATEN &s) { return s.Funktionen(); }},
        {"&D - Wohngebiete", "bapiSTAMM2WO", "WO", [](clsSTAMMDATEN &s) { return s.Wohngebiete(); }},
        {"&E - Kommunikationen", "bapiSTAMM2KOM", "KM", [](clsSTAMMDATEN &s) { return s.Kommunikationen(); }},
        {"&F - Merkmale", "bapiSTAMM2MERK", "ME", [](clsSTAMMDATEN &s) { return s.Merkmale(); }},
        {"&G - Beitragsschlüssel", "bapiSTAMM_BS", nullptr, [](clsSTAMMDATEN &s) { return s.Beitragsschluessel(); }},
        {"&H - Abteilungen", "bapiSTAMM_ABT", nullptr, [](clsSTAMMDATEN &s) { return s.Abteilungen(); }},
        {"&I - Bankdaten", "bapiSTAMMBANK", nullptr, [](clsSTAMMDATEN &s) { return s.Banken(); }},
        {"&J - PLZ / Ort", "bapiSTAMMPLZ", nullptr, [](clsSTAMMDATEN &s) { return s.PLZ(); }},
        {"&K - Anreden", "bapiSTAMMANREDE", "ANREDE", [](clsSTAMMDATEN &s) { return s.ANREDE(); }},
        {"&L - Titel", "bapiSTAMMTITEL", "TITEL", [](clsSTAMMDATEN &s) { return s.TITEL(); }},
    }};
    return tabs;
}

// The pages of their own that the program registers, by kind.
struct fStammdatenHooks
{
    std::map<qint32, CataloguePageFactory> pages;
};
using fStammdatenRegistry = platform::HookRegistry<fStammdatenHooks>;

bool fStammdatenValidTyp(qint32 typ)
{
    return typ >= 0 && typ < fStammdaten::PageCount;
}

} // namespace

void registerCataloguePage(qint32 typ, CataloguePageFactory factory)
{
    if (fStammdatenValidTyp(typ))
        fStammdatenRegistry::install(&fStammdatenHooks::pages, typ, std::move(factory));
}

fStammdaten::fStammdaten(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fStammdaten"));
    setModal(true);
    setWindowTitle(QStringLiteral("Stammdaten"));
    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("C1Tab"));
    m_tab->setUsesScrollButtons(true);
    for (qint32 typ = 0; typ < PageCount; ++typ) {
        const fStammdatenTab &tab = fStammdatenTabs()[size_t(typ)];
        CataloguePage *page = nullptr;
        if (tab.art) {
            auto *simple = new bapiSTAMM2(QString::fromLatin1(tab.art), m_tab);
            simple->setCol1Caption(QStringLiteral("Nr"));
            simple->setCol2Caption(QStringLiteral("Name"));
            page = simple;
        } else if (const CataloguePageFactory factory = fStammdatenRegistry::installed(&fStammdatenHooks::pages, typ)) {
            page = factory(m_tab);
        }
        QWidget *shown = page;
        if (page) {
            page->setObjectName(QString::fromLatin1(tab.pageName));
        } else {
            // A kind whose page is not part of this program yet: its tab is there, but cannot be chosen.
            shown =
                new platform::PlainLabel(QStringLiteral("Diese Stammdaten werden hier noch nicht gepflegt."), m_tab);
        }
        m_pages[size_t(typ)] = page;
        m_tab->addTab(shown, QString::fromUtf8(tab.caption));
        m_tab->setTabEnabled(typ, page != nullptr);
    }
    // The postal codes are reached only from their own menu entry.
    m_tab->setTabEnabled(TypPLZ, false);

    m_cmdSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    m_cmdSchliessen->setObjectName(QStringLiteral("cmdSchliessen"));
    m_cmdSchliessen->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdSchliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tab, 1);
    layout->addLayout(buttons);
    resize(820, 520);

    connect(m_tab, &QTabWidget::currentChanged, this, &fStammdaten::tabSwitched);
    connect(m_cmdSchliessen, &QPushButton::clicked, this, &fStammdaten::cmdSchliessen_Click);
}

CataloguePage *fStammdaten::page(qint32 typ) const
{
    return fStammdatenValidTyp(typ) ? m_pages[size_t(typ)] : nullptr;
}

bool fStammdaten::isLoaded(qint32 typ) const
{
    return fStammdatenValidTyp(typ) && m_loaded[size_t(typ)];
}

void fStammdaten::loadPage(qint32 typ)
{
    if (!fStammdatenValidTyp(typ) || m_loaded[size_t(typ)] || !m_stammdaten)
        return;
    CataloguePage *target = m_pages[size_t(typ)];
    if (!target)
        return;
    m_loaded[size_t(typ)] = true;
    target->setParentObj(fStammdatenTabs()[size_t(typ)].catalogue(*m_stammdaten));
}

void fStammdaten::setTyp(qint32 typ)
{
    if (!fStammdatenValidTyp(typ))
        return;
    // The postal codes, which the user cannot choose, are usable while they are shown; leaving them locks the tab
    // again (a tab switched off locks its page).
    if (typ == TypPLZ)
        m_tab->setTabEnabled(TypPLZ, m_pages[size_t(TypPLZ)] != nullptr);
    // Selecting the tab reports a switch only when it changes; the page gets its catalogue either way.
    m_selecting = true;
    m_tab->setCurrentIndex(typ);
    m_selecting = false;
    loadPage(typ);
}

void fStammdaten::tabSwitched(int index)
{
    if (index != TypPLZ)
        m_tab->setTabEnabled(TypPLZ, false);
    if (m_selecting || isLoaded(index))
        return;
    // The bank-code change needs no catalogue: the large bank-code table is not read for it.
    if (index == TypBankdaten) {
        m_loaded[size_t(index)] = true;
        return;
    }
    platform::ShowBitteWarten();
    loadPage(index);
    platform::HideBitteWarten();
}

void fStammdaten::Apply()
{
    for (CataloguePage *each : m_pages)
        if (each)
            each->DataToBapi();
    if (m_stammdaten)
        m_stammdaten->Apply();
}

void fStammdaten::cmdSchliessen_Click()
{
    // Every other screen reads the catalogues anew, with what was changed here.
    if (clsApplication *application = basAllgemein::currentApplication())
        application->Reload(false, false);
    done(Accepted);
}

void fStammdaten::reject()
{
    cmdSchliessen_Click();
}

void showCatalogueWindow(qint32 typ, QWidget *parent)
{
    clsApplication *application = basAllgemein::currentApplication();
    if (!application)
        return;
    fStammdaten window(parent);
    platform::ShowBitteWarten();
    window.setParentObj(application->Stammdaten());
    window.setTyp(typ);
    platform::HideBitteWarten();
    platform::ShowModal(window);
}

} // namespace members::catalogues

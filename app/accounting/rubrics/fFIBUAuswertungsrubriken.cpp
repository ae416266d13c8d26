/*
 * Puts three rubric trees of the same class on three tabs and feeds them from one fiscal year.
 * setParentObj gives each tree its own collection of that year together with the code of its area,
 * and setReadOnly passes its value on to all three.
 */
#include "accounting/rubrics/fFIBUAuswertungsrubriken.h"

#include "accounting/rubrics/bapiFIBUAuswertungsrubriken.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"

#include <QPushButton>
#include <QTabWidget>

namespace accounting::rubrics {

// The trees are created without a parent; addTab below hands them to the tab widget, which then
// owns them.
fFIBUAuswertungsrubriken::fFIBUAuswertungsrubriken(QWidget *parent)
    : QDialog(parent), m_guv(new bapiFIBUAuswertungsrubriken), m_hh(new bapiFIBUAuswertungsrubriken),
      m_pi(new bapiFIBUAuswertungsrubriken)
{
    setObjectName(QStringLiteral("fFIBUAuswertungsrubriken"));
    setWindowTitle(QStringLiteral("Auswertungsrubriken"));
    // All three are of one class, so distinct object names are what tells them apart.
    m_guv->setObjectName(QStringLiteral("bapiFIBUAuswertungsrubrikenGUV"));
    m_hh->setObjectName(QStringLiteral("bapiFIBUAuswertungsrubrikenHH"));
    m_pi->setObjectName(QStringLiteral("bapiFIBUAuswertungsrubrikenPI"));
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabStrip"));
    tabs->addTab(m_guv, QStringLiteral("GuV"));
    tabs->addTab(m_hh, QStringLiteral("Haushalt"));
    tabs->addTab(m_pi, QStringLiteral("Plan-IST"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    forms::column(this, {forms::wide(tabs), forms::row({forms::stretch, ok})});
    resize(560, 520);
}

void fFIBUAuswertungsrubriken::setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year)
{
    m_year = year;
    // A null year is passed on as a null collection, so the trees do not keep the rubrics of the
    // previous year.
    m_guv->setParentObj(year ? year->AuswertungsrubrikenGUV() : nullptr);
    m_guv->setBereich(QStringLiteral("GUV"));
    m_hh->setParentObj(year ? year->AuswertungsrubrikenHH() : nullptr);
    m_hh->setBereich(QStringLiteral("HH"));
    m_pi->setParentObj(year ? year->AuswertungsrubrikenPI() : nullptr);
    m_pi->setBereich(QStringLiteral("PI"));
}

void fFIBUAuswertungsrubriken::setReadOnly(bool value)
{
    // Kept here as well, so that ReadOnly() can answer without asking a tree.
    m_readOnly = value;
    for (bapiFIBUAuswertungsrubriken *tree : {m_guv, m_hh, m_pi})
        tree->setReadOnly(value);
}

} // namespace accounting::rubrics

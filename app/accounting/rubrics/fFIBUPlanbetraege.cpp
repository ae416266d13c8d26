/*
 * Shows the planned amounts of one fiscal year on two tabs, budget plan and plan/actual
 * comparison, with the same control used for both. setParentObj tells each control its kind and
 * gives it the year's matching rubrics; loading, editing and saving happen inside the controls.
 */
#include "accounting/rubrics/fFIBUPlanbetraege.h"

#include "accounting/rubrics/bapiFIBUPlanbetraege.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"

#include <QPushButton>
#include <QTabWidget>

namespace accounting::rubrics {

// Both controls start without a parent and pass to the tab widget with addTab.
fFIBUPlanbetraege::fFIBUPlanbetraege(QWidget *parent)
    : QDialog(parent), m_hh(new bapiFIBUPlanbetraege), m_pi(new bapiFIBUPlanbetraege)
{
    setObjectName(QStringLiteral("fFIBUPlanbetraege"));
    setWindowTitle(QStringLiteral("Planbeträge der Auswertungsgruppen"));
    m_hh->setObjectName(QStringLiteral("bapiFIBUPlanbetraegeHH"));
    m_pi->setObjectName(QStringLiteral("bapiFIBUPlanbetraegePI"));
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabStrip"));
    tabs->addTab(m_hh, QStringLiteral("Haushaltsplan"));
    tabs->addTab(m_pi, QStringLiteral("Plan-IST-Vergleich"));
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("cmdOK"));
    close->setDefault(true);
    // Closing has nothing to save, since the controls store each change as it is made.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    forms::column(this, {forms::wide(tabs), forms::row({forms::stretch, close})});
    resize(760, 500);
}

void fFIBUPlanbetraege::setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year)
{
    m_year = year;
    // The kind must be set before the rubrics, because the control's setParentObj reads it to
    // decide whether the button for taking over the budget's amounts is shown.
    m_hh->setArt(QStringLiteral("HH"));
    m_hh->setParentObj(year ? year->AuswertungsrubrikenHH() : nullptr);
    m_pi->setArt(QStringLiteral("PI"));
    m_pi->setParentObj(year ? year->AuswertungsrubrikenPI() : nullptr);
}

} // namespace accounting::rubrics

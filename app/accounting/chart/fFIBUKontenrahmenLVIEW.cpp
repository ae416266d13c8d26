/*
 * Frames the chart explorer with buttons for budgets, printing and closing. The groups and the
 * read-only state live in the explorer, and the window's accessors pass straight through to it.
 * Budget maintenance opens as a separate screen, and printing depends on a hook that other code
 * may register.
 */
#include "accounting/chart/fFIBUKontenrahmenLVIEW.h"

#include "accounting/chart/bapiFIBUKontenrahmenLVIEW.h"
#include "accounting/chart/ChartAccess.h"
#include "accounting/chart/ChartHooks.h"
#include "accounting/chart/ChartScreens.h"
#include "forms/Layout.h"

#include <QPushButton>

namespace accounting::chart {

fFIBUKontenrahmenLVIEW::fFIBUKontenrahmenLVIEW(QWidget *parent)
    : QDialog(parent), m_explorer(new bapiFIBUKontenrahmenLVIEW(this))
{
    setObjectName(QStringLiteral("fFIBUKontenrahmenLVIEW"));
    setWindowTitle(QStringLiteral("Kontenrahmen"));
    QPushButton *budgets = commandButton(this, "cmdEtats", QStringLiteral("Pflege der Etats"));
    QPushButton *print = commandButton(this, "cmdDrucken", QStringLiteral("Kontenplan drucken"));
    QPushButton *ok = commandButton(this, "cmdOK", QStringLiteral("OK"));
    ok->setDefault(true);
    // The hook is tested here to grey out the button and tell the user why, and once more at the
    // click, because calling an empty hook must be avoided.
    if (!chartPrinter()) {
        print->setEnabled(false);
        print->setToolTip(notYetThere);
    }
    forms::column(this, {m_explorer, forms::row({budgets, print, forms::stretch, ok})});
    resize(900, 560);
    connect(budgets, &QPushButton::clicked, this, &fFIBUKontenrahmenLVIEW::cmdEtats_Click);
    connect(print, &QPushButton::clicked, this, [this] {
        if (chartPrinter())
            chartPrinter()(this);
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

std::shared_ptr<clsFIBUKONTENGRUPPEN> fFIBUKontenrahmenLVIEW::ParentObj() const
{
    // No copy is kept in the window, so the answer is whatever the explorer holds at present.
    return m_explorer->ParentObj();
}

void fFIBUKontenrahmenLVIEW::setParentObj(const std::shared_ptr<clsFIBUKONTENGRUPPEN> &groups)
{
    m_explorer->setParentObj(groups);
}

bool fFIBUKontenrahmenLVIEW::ReadOnly() const
{
    return m_explorer->ReadOnly();
}

void fFIBUKontenrahmenLVIEW::setReadOnly(bool value)
{
    m_explorer->setReadOnly(value);
}

void fFIBUKontenrahmenLVIEW::cmdEtats_Click()
{
    showBudgets(this);
}

} // namespace accounting::chart

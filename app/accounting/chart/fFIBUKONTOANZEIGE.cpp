/*
 * Wraps the account display in a window with a single close button. Handing over the bookings
 * triggers the loading, while the read-only state is kept by the display alone and merely passed
 * through here.
 */
#include "accounting/chart/fFIBUKONTOANZEIGE.h"

#include "accounting/chart/bapiFIBUKONTOANZEIGE.h"
#include "accounting/chart/ChartAccess.h"
#include "forms/Layout.h"

#include <QPushButton>
#include <QTabWidget>

namespace accounting::chart {

// The display is created without a parent; adding it to the tab widget below gives it one, and
// with that an owner.
fFIBUKONTOANZEIGE::fFIBUKONTOANZEIGE(QWidget *parent) : QDialog(parent), m_display(new bapiFIBUKONTOANZEIGE)
{
    setObjectName(QStringLiteral("fFIBUKONTOANZEIGE"));
    setWindowTitle(QStringLiteral("Kontoanzeige"));
    auto *tabs = new QTabWidget(this);
    tabs->addTab(m_display, QStringLiteral("Kontoanzeige"));
    QPushButton *close = commandButton(this, "cmdOK", QStringLiteral("Schließen"));
    close->setDefault(true);
    forms::column(this, {tabs, forms::row({forms::stretch, close})});
    resize(900, 640);
    connect(close, &QPushButton::clicked, this, &fFIBUKONTOANZEIGE::cmdOK_Click);
}

void fFIBUKONTOANZEIGE::setParentObj(const std::shared_ptr<clsFIBUBUCHUNGEN> &bookings)
{
    m_bookings = bookings;
    // The number is copied at this moment, so a Kontonummer changed later has no effect until
    // setParentObj runs again.
    m_display->Kontonummer = bookings ? Kontonummer : 0;
    m_display->load(bookings != nullptr);
}

bool fFIBUKONTOANZEIGE::ReadOnly() const
{
    return m_display->ReadOnly();
}

void fFIBUKONTOANZEIGE::setReadOnly(bool value)
{
    m_display->setReadOnly(value);
}

void fFIBUKONTOANZEIGE::cmdOK_Click()
{
    showErrors();
    accept();
}

} // namespace accounting::chart

// The popup menu of the bookings grid: the chart's account query, the account display of the booking's account and
// contra account, and the deletion of the booking.

#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"

#include "accounting/chart/ChartScreens.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "platform/DataGrid.h"

#include <QAction>
#include <QMenu>
#include <QTreeView>

namespace accounting::entry {

void bapiFIBUSTAPELBUCHUNGEN::buildPopup()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnuPopUp"));
    const auto entry = [this](const char *name, const QString &caption) {
        QAction *action = m_popup->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    // Splitting a booking has no function behind it: offered, as designed, but never enabled.
    entry("mnuPopUpSplitten", QStringLiteral("Splitten"))->setEnabled(false);
    connect(entry("mnuPopUpKontoabfrage", QStringLiteral("Kontoabfrage")), &QAction::triggered, this,
            [this] { chart::showAccountQuery(this, false); });
    for (const char *name : {"mnuPopUpKontoanzeige1", "mnuPopUpKontoanzeige2"}) {
        QAction *display = entry(name, QStringLiteral("Kontoanzeige"));
        connect(display, &QAction::triggered, this, [this, display] {
            if (m_bookings)
                chart::showAccountDisplay(display->data().toInt(), this);
        });
    }
    m_popup->addSeparator();
    connect(entry("mnuPopUpLoeschen", QStringLiteral("Löschen")), &QAction::triggered, this, [this] { Loeschen(); });

    connect(m_grid, &platform::DataGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &position) {
                if (button != Qt::RightButton)
                    return;
                // The menu works on the row it is opened on, which the form then shows.
                QTreeView *view = m_grid->View();
                if (const QModelIndex row = view->indexAt(view->viewport()->mapFrom(m_grid, position)); row.isValid())
                    m_grid->setRow(row.row() + 1);
                if (!currentBooking())
                    return;
                preparePopup();
                m_popup->popup(m_grid->mapToGlobal(position));
            });
}

void bapiFIBUSTAPELBUCHUNGEN::preparePopup()
{
    const auto booking = currentBooking();
    if (!booking)
        return;
    // Each row offers the display of its own accounts; an account not yet given offers none.
    for (const auto &[name, number] : {std::pair{"mnuPopUpKontoanzeige1", booking->KONTO()},
                                       std::pair{"mnuPopUpKontoanzeige2", booking->GEGENKONTO()}}) {
        QAction *display = m_popup->findChild<QAction *>(QLatin1String(name));
        display->setText(QStringLiteral("Kontoanzeige für ") + QString::number(number));
        display->setData(number);
        display->setEnabled(number > 0);
    }
}

} // namespace accounting::entry

// The popup menu of the bookings grid, opened with the right mouse button on a booking: the account query, the
// account display of the booking's account and contra account, and deleting the booking.

#include "BookingEntryFixture.h"

#include "accounting/chart/fFIBUKONTOANZEIGE.h"
#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "platform/DataGridColumn.h"

#include <QAction>
#include <QMenu>
#include <QTreeView>

namespace {

class BookingEntryPopup : public BookingEntryFixture
{
protected:
    // Stored bookings of the batch: 10,00 from the bank to the cash box, and 5,00 on the bank whose contra account
    // was never given (a booking the old data import brought).
    void storeBookings()
    {
        yearRow(
            QStringLiteral("INSERT INTO BUCHUNGEN (ID, STAPELNR, LFD_NR, BELEG_DAT, BUCHTEXT, HABEN_SOLL, KONTO, "
                           "GEGENKONTO, BETRAGSOLL, BETRAGHABEN, WKZ) VALUES (?, ?, ?, ?, 'Abhebung', 'S', ?, ?, ?, "
                           "?, 'EUR')"),
            {{1, batch->ID(), 1, day(2026, 1, 10), 1000, 1200, 10.0, 10.0},
             {2, batch->ID(), 2, day(2026, 1, 10), 1200, 0, 5.0, 5.0}});
    }
    // A right click on the grid's row of the booking at that position, as the mouse gives it.
    QMenu &rightClick(qint32 position)
    {
        platform::DataGrid &grid = *entry().Grid();
        QTreeView *view = grid.View();
        const int text = grid.Column(QStringLiteral("BUCHTEXT"))->Index() - 1;
        const QModelIndex cell = view->model()->index(grid.RowOfItem(position) - 1, text);
        QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, view->visualRect(cell).center());
        QApplication::processEvents();
        return *entry().PopUp();
    }
    static QAction *entryOf(QMenu &menu, const char *name) { return menu.findChild<QAction *>(QLatin1String(name)); }
    // The entries as "text" or "(text)" for a disabled one, separators as "-".
    static QStringList shown(QMenu &menu)
    {
        QStringList entries;
        for (const QAction *action : menu.actions())
            entries << (action->isSeparator() ? QStringLiteral("-")
                        : action->isEnabled() ? action->text()
                                              : QLatin1Char('(') + action->text() + QLatin1Char(')'));
        return entries;
    }
};

TEST_F(BookingEntryPopup, TheRightButtonOffersTheBookingsAccountsAndEachEntryOpensWhatItSays)
{
    storeBookings();
    openEntry();
    QMenu &first = rightClick(1);
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(entry().CurrentPosition(), 1) << "the row clicked is the booking the menu works on";
    EXPECT_EQ(shown(first),
              (QStringList{QStringLiteral("(Splitten)"), QStringLiteral("Kontoabfrage"),
                           QStringLiteral("Kontoanzeige für 1000"), QStringLiteral("Kontoanzeige für 1200"),
                           QStringLiteral("-"), QStringLiteral("Löschen")}));
    first.hide();
    // Each row offers its own accounts: a contra account never given offers no display.
    QMenu &second = rightClick(2);
    EXPECT_EQ(shown(second).mid(2, 2),
              (QStringList{QStringLiteral("Kontoanzeige für 1200"), QStringLiteral("(Kontoanzeige für 0)")}));
    second.hide();

    qint32 displayed = 0;
    formScript = [&displayed](QDialog &form) {
        if (auto *display = qobject_cast<accounting::chart::fFIBUKONTOANZEIGE *>(&form))
            displayed = display->Kontonummer;
    };
    rightClick(1).hide();
    entryOf(*entry().PopUp(), "mnuPopUpKontoanzeige2")->trigger();
    EXPECT_EQ(displayed, 1200);
    entryOf(*entry().PopUp(), "mnuPopUpKontoabfrage")->trigger();
    EXPECT_EQ(formsShown, (QStringList{QStringLiteral("fFIBUKONTOANZEIGE"), QStringLiteral("fFIBUKontenrahmen")}));

    // "Löschen" deletes the booking the menu was opened on, after the question.
    rightClick(1).hide();
    answers = {platform::vbYes};
    entryOf(*entry().PopUp(), "mnuPopUpLoeschen")->trigger();
    EXPECT_EQ(lastMessage(), QStringLiteral("Sind Sie sicher, dass Sie die aktuelle Buchung löschen möchten?"));
    EXPECT_EQ(storedBookings(), 1);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT KONTO FROM BUCHUNGEN")).toInt(), 1200);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace

// The booking entry as a treasurer reaches it in the program's frame: from the batch window's "Buchungen bearbeiten"
// on the marked batch, a booking typed and booked, then "Beenden". The batch window is the active one again and shows
// what was stored, without a reload.

#include "SampleAccounting.h"
#include "ScreenGallery.h"
#include "UserInput.h"

#include "accounting/batches/bapiFIBUSTAPEL.h"
#include "accounting/batches/conFIBUSTAPEL.h"
#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"
#include "accounting/entry/conFIBUSBUCHEN.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/BasicConversions.h"
#include "platform/Dialogs.h"
#include "shell/basisContainer.h"
#include "shell/clsDatenbank.h"
#include "shell/clsMDIChilds.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/Startup.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/clsPROGRAMMEItem.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>

namespace {

TEST(FrameBookingEntry, BeendenReturnsToTheBatchWindowWhichShowsTheBookingsStored)
{
    QStringList messages;
    const auto previousMessage = platform::setMessageBoxHandler([&](const QString &text, int, const QString &) {
        messages << text;
        return int(platform::vbYes);
    });
    QStringList forms; // no dialog is expected on the way: each is named and closed
    const auto previousForm = platform::setFormHandler([&forms](QDialog &form) {
        forms << form.objectName();
        form.reject();
    });
    QTemporaryDir place;
    fMDI *frame = gallery::openSampleFrame(place);
    ASSERT_NE(frame, nullptr);
    clsFIBUApplication *accounting = frame->Datenbank()->ApplicationFIBU();
    ASSERT_NE(accounting, nullptr);
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = sampleAccountingYear(*accounting);
    ASSERT_NE(year, nullptr);
    // An empty open batch of the year's April after the sample's posted first quarter.
    const int jahr = year->VON().date().year();
    {
        const auto batches = year->Stapel(true);
        auto april = batches->Add(pattern::StatusNew);
        april->setNR(batches->CountAll());
        april->setNAME(QStringLiteral("April"));
        april->setVON(conv::dateTime(QDate(jahr, 4, 1)));
        april->setBIS(conv::dateTime(QDate(jahr, 4, 30)));
        april->Apply();
    }
    userinput::open(*frame);

    const auto program = frame->Datenbank()->Application()->Programme()->Item(QStringLiteral("CONFIBUSTAPEL"));
    ASSERT_NE(program, nullptr);
    fMDIChild *batchWindow = frame->MDIChilds()->Add(program);
    ASSERT_NE(batchWindow, nullptr);
    batchWindow->showMaximized();
    auto *content = qobject_cast<accounting::batches::conFIBUSTAPEL *>(batchWindow->Container()->CurObject());
    ASSERT_NE(content, nullptr);
    accounting::batches::bapiFIBUSTAPEL &list = *content->list();
    QApplication::processEvents();
    const auto shown = [&list](const char *label) { return list.findChild<QLabel *>(QLatin1String(label))->text(); };
    platform::DataGrid &grid = *list.grid();
    int aprilRow = 0;
    for (int row = 1; row <= grid.RowCount(); ++row)
        if (grid.CellText(row, QStringLiteral("NAME")) == QLatin1String("April"))
            aprilRow = row;
    ASSERT_GT(aprilRow, 0);
    grid.setRow(aprilRow);
    ASSERT_EQ(shown("lblAnzahlBuchungenWert"), QStringLiteral("0"));

    ASSERT_TRUE(userinput::clickButton(list, "cmdStapelBearbeiten"));
    fMDIChild *entryWindow = frame->ActiveProgramWindow();
    ASSERT_NE(entryWindow, batchWindow);
    ASSERT_NE(entryWindow, nullptr);
    auto *entry = qobject_cast<accounting::entry::conFIBUSBUCHEN *>(entryWindow->Container()->CurObject());
    ASSERT_NE(entry, nullptr);
    const QPointer<QWidget> entryShown = entryWindow;
    entryWindow->showMaximized();
    QApplication::processEvents();
    const auto field = [entry](const char *name) {
        return entry->findChild<basisTextbox *>(QLatin1String(name))->textBox();
    };
    // Bookings from the bank to the cash box, typed and booked one after the other as the treasurer does: each
    // "Buchen" stores its line and opens the next.
    const struct
    {
        int day;
        const char *text;
        const char *amount;
    } typed[] = {{10, "Barabhebung", "135,50"}, {14, "Barabhebung Kasse", "20,00"}, {21, "Wechselgeld", "4,50"}};
    for (const auto &booking : typed) {
        SCOPED_TRACE(booking.text);
        ASSERT_TRUE(userinput::typeInto(*field("txtBELEG_DAT"), QDate(jahr, 4, booking.day).toString(u"dd.MM.yyyy")));
        ASSERT_TRUE(userinput::typeInto(*field("txtBUCHTEXT"), QString::fromUtf8(booking.text)));
        ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG"), QString::fromLatin1(booking.amount)));
        QTest::keyClick(field("txtBETRAG"), Qt::Key_Plus, Qt::KeypadModifier);
        ASSERT_TRUE(userinput::typeInto(*field("txtKONTO"), QStringLiteral("1000")));
        QTest::keyClick(field("txtKONTO"), Qt::Key_Return);
        ASSERT_TRUE(userinput::typeInto(*field("txtGEGENKONTO"), QStringLiteral("1200")));
        QTest::keyClick(field("txtGEGENKONTO"), Qt::Key_Return);
        ASSERT_TRUE(userinput::clickButton(*entry, "cmdBuchen"));
        ASSERT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    }

    ASSERT_TRUE(userinput::clickButton(*entry, "cmdBeenden"));
    QApplication::processEvents();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(entryShown.isNull() || !entryShown->isVisible()) << "the entry is closed";
    EXPECT_EQ(frame->ActiveProgramWindow(), batchWindow);
    EXPECT_EQ(grid.CellText(grid.Row(), QStringLiteral("NAME")), QStringLiteral("April"));
    EXPECT_EQ(shown("lblAnzahlBuchungenWert"), QStringLiteral("3"));
    EXPECT_EQ(shown("lblSoll"), QStringLiteral("160,00"));

    delete frame;
    QApplication::processEvents();
    EXPECT_TRUE(forms.isEmpty()) << forms.join(u'|').toStdString();
    platform::setMessageBoxHandler(previousMessage);
    platform::setFormHandler(previousForm);
    kalvera::releaseAppTavoro();
}

} // namespace

// The booking entry as a treasurer reaches it in the program's frame: from the batch window's "Buchungen bearbeiten"
// on the marked batch, bookings typed and booked, then "Beenden". The batch window is the active one again and shows
// what was stored, without a reload. A line half typed when the frame reads its windows again (the cash-book
// take-over from the accounting menu, the toolbar's "Aktualisieren") is still there afterwards and is booked into
// the batch, as the year's file shows to the sqlite3 shell. A year or client switch from the menu while the entry
// stands open with nothing typed closes it without judging its line against the new year.

#include "SampleAccounting.h"
#include "ScreenGallery.h"
#include "SqliteShell.h"
#include "UserInput.h"

#include "accounting/batches/bapiFIBUSTAPEL.h"
#include "accounting/batches/conFIBUSTAPEL.h"
#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"
#include "accounting/entry/conFIBUSBUCHEN.h"
#include "accounting/window/conFIBU.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "shell/basisContainer.h"
#include "shell/clsDatenbank.h"
#include "shell/clsMDIChilds.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/Startup.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/clsPROGRAMMEItem.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolBar>

#include <deque>
#include <functional>

namespace {

class FrameBookingEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = gallery::openSampleFrame(m_place);
        ASSERT_NE(frame, nullptr);
        // After the frame is open: making the sample club answers its own questions.
        m_previousMessage = platform::setMessageBoxHandler([this](const QString &text, int, const QString &) {
            messages << text;
            if (answers.empty())
                return int(platform::vbYes);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        // No dialog is expected on the way unless a test scripts it: each is named and closed.
        m_previousForm = platform::setFormHandler([this](QDialog &form) {
            if (formScript)
                formScript(form);
            else {
                forms << form.objectName();
                form.reject();
            }
        });
        accounting = frame->Datenbank()->ApplicationFIBU();
        ASSERT_NE(accounting, nullptr);
        year = sampleAccountingYear(*accounting);
        ASSERT_NE(year, nullptr);
        // An empty open batch of the year's April after the sample's posted first quarter.
        jahr = year->VON().date().year();
        {
            const auto batches = year->Stapel(true);
            auto april = batches->Add(pattern::StatusNew);
            april->setNR(batches->CountAll());
            april->setNAME(QStringLiteral("April"));
            april->setVON(conv::dateTime(QDate(jahr, 4, 1)));
            april->setBIS(conv::dateTime(QDate(jahr, 4, 30)));
            april->Apply();
            aprilNr = april->NR();
            aprilId = april->ID();
        }
        userinput::open(*frame);

        const auto program = frame->Datenbank()->Application()->Programme()->Item(QStringLiteral("CONFIBUSTAPEL"));
        ASSERT_NE(program, nullptr);
        batchWindow = frame->MDIChilds()->Add(program);
        ASSERT_NE(batchWindow, nullptr);
        batchWindow->showMaximized();
        auto *content = qobject_cast<accounting::batches::conFIBUSTAPEL *>(batchWindow->Container()->CurObject());
        ASSERT_NE(content, nullptr);
        list = content->list();
        QApplication::processEvents();
        platform::DataGrid &grid = *list->grid();
        int aprilRow = 0;
        for (int row = 1; row <= grid.RowCount(); ++row)
            if (grid.CellText(row, QStringLiteral("NAME")) == QLatin1String("April"))
                aprilRow = row;
        ASSERT_GT(aprilRow, 0);
        grid.setRow(aprilRow);
        ASSERT_EQ(listed("lblAnzahlBuchungenWert"), QStringLiteral("0"));

        ASSERT_TRUE(userinput::clickButton(*list, "cmdStapelBearbeiten"));
        entryWindow = frame->ActiveProgramWindow();
        ASSERT_NE(entryWindow, batchWindow);
        ASSERT_NE(entryWindow, nullptr);
        entry = qobject_cast<accounting::entry::conFIBUSBUCHEN *>(entryWindow->Container()->CurObject());
        ASSERT_NE(entry, nullptr);
        entryWindow->showMaximized();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        delete frame;
        QApplication::processEvents();
        EXPECT_TRUE(forms.isEmpty()) << forms.join(u'|').toStdString();
        platform::setMessageBoxHandler(m_previousMessage);
        platform::setFormHandler(m_previousForm);
        kalvera::releaseAppTavoro();
    }

    QString listed(const char *label) const { return list->findChild<QLabel *>(QLatin1String(label))->text(); }
    QString shownInEntry(const char *label) const { return entry->findChild<QLabel *>(QLatin1String(label))->text(); }
    QWidget &field(const char *name) const { return *entry->findChild<basisTextbox *>(QLatin1String(name))->textBox(); }
    QString fieldText(const char *name) const { return entry->findChild<basisTextbox *>(QLatin1String(name))->Text(); }

    // The start of a booking as the user types it: date, text and amount with its side.
    void typeStart(int day, const QString &text, const QString &amount)
    {
        ASSERT_TRUE(userinput::typeInto(field("txtBELEG_DAT"), QDate(jahr, 4, day).toString(u"dd.MM.yyyy")));
        ASSERT_TRUE(userinput::typeInto(field("txtBUCHTEXT"), text));
        ASSERT_TRUE(userinput::typeInto(field("txtBETRAG"), amount));
        QTest::keyClick(&field("txtBETRAG"), Qt::Key_Plus, Qt::KeypadModifier);
    }
    // The rest: account and contra account, each confirmed with Enter.
    void typeAccounts(const char *konto, const char *gegenkonto)
    {
        ASSERT_TRUE(userinput::typeInto(field("txtKONTO"), QString::fromLatin1(konto)));
        QTest::keyClick(&field("txtKONTO"), Qt::Key_Return);
        ASSERT_TRUE(userinput::typeInto(field("txtGEGENKONTO"), QString::fromLatin1(gegenkonto)));
        QTest::keyClick(&field("txtGEGENKONTO"), Qt::Key_Return);
    }

    // "Buchungen bearbeiten" on the marked batch in the batch window, brought to the front as the user does.
    void openEntryAgain()
    {
        frame->MdiArea()->setActiveSubWindow(batchWindow);
        ASSERT_TRUE(userinput::clickButton(*list, "cmdStapelBearbeiten"));
        entryWindow = frame->ActiveProgramWindow();
        ASSERT_NE(entryWindow, batchWindow);
        entry = qobject_cast<accounting::entry::conFIBUSBUCHEN *>(entryWindow->Container()->CurObject());
        ASSERT_NE(entry, nullptr);
        entryWindow->showMaximized();
        QApplication::processEvents();
    }

    static QString saveQuestion()
    {
        return QStringLiteral("Aktuelle Änderungen wurden noch nicht gespeichert. Möchten Sie jetzt Ihre Daten "
                              "speichern?");
    }

    // The April batch's bookings as its file holds them, read by the sqlite3 shell: text, account, contra account,
    // debit, by voucher date and in the order stored.
    QStringList aprilBookings() const
    {
        return sqliteshell::rows(year->myDbLayer()->DBName(),
                                 QStringLiteral("SELECT BUCHTEXT, KONTO, GEGENKONTO, printf('%.2f', BETRAGSOLL) FROM "
                                                "BUCHUNGEN WHERE STAPELNR = %1 ORDER BY BELEG_DAT, ID")
                                     .arg(aprilId));
    }

    QStringList messages;
    // The answers to the next questions, in turn; "Ja" when none is left.
    std::deque<int> answers;
    QStringList forms;
    std::function<void(QDialog &)> formScript;
    fMDI *frame = nullptr;
    clsFIBUApplication *accounting = nullptr;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year;
    int jahr = 0;
    qint32 aprilNr = 0;
    qint32 aprilId = 0;
    fMDIChild *batchWindow = nullptr;
    accounting::batches::bapiFIBUSTAPEL *list = nullptr;
    fMDIChild *entryWindow = nullptr;
    accounting::entry::conFIBUSBUCHEN *entry = nullptr;

private:
    QTemporaryDir m_place;
    platform::MessageBoxHandler m_previousMessage;
    platform::FormHandler m_previousForm;
};

TEST_F(FrameBookingEntry, BeendenReturnsToTheBatchWindowWhichShowsTheBookingsStored)
{
    const QPointer<QWidget> entryShown = entryWindow;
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
        typeStart(booking.day, QString::fromUtf8(booking.text), QString::fromLatin1(booking.amount));
        typeAccounts("1000", "1200");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(userinput::clickButton(*entry, "cmdBuchen"));
        ASSERT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    }

    // The click is delivered at once, outside an event loop: the window closes within it.
    ASSERT_TRUE(userinput::clickButton(*entry, "cmdBeenden"));
    QApplication::processEvents();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(entryShown.isNull() || !entryShown->isVisible()) << "the entry is closed";
    EXPECT_EQ(frame->ActiveProgramWindow(), batchWindow);
    platform::DataGrid &grid = *list->grid();
    EXPECT_EQ(grid.CellText(grid.Row(), QStringLiteral("NAME")), QStringLiteral("April"));
    EXPECT_EQ(listed("lblAnzahlBuchungenWert"), QStringLiteral("3"));
    EXPECT_EQ(listed("lblSoll"), QStringLiteral("160,00"));
}

// A suite of its own, run in a process of its own: the program's frame opens once in a process.
class FrameBookingEntryReloads : public FrameBookingEntry
{
};

// What makes the frame read every window again while a line is half typed: the cash-book take-over run from the
// accounting menu into the entry's batch, whose closing message the user answers, and the toolbar's "Aktualisieren".
TEST_F(FrameBookingEntryReloads, ALineHalfTypedWhenTheFrameReadsItsWindowsAgainIsBookedIntoTheBatch)
{
    // The club's cash box of the accounting's client, with a receipt handed over to the accounting.
    clsApplication &members = *frame->Datenbank()->Application();
    const auto box = members.Kasse_Einstellungen()->Add(pattern::StatusNew);
    box->setNR(7);
    box->setNAME(QStringLiteral("Vereinsheim"));
    box->setFIBU_MANDANTNR(3001);
    box->setFIBU_BUCHUNGSJAHR(jahr);
    box->setFIBU_KASSENKONTO(1000);
    box->Apply();
    const auto receipt = box->Buchungen()->Add(pattern::StatusNew);
    receipt->setEINNAHMEN(42);
    receipt->setBELEGNR(1);
    receipt->setBELEGDATUM(conv::dateTime(QDate(jahr, 4, 3)));
    receipt->setBUCHUNGSTEXT(QStringLiteral("Getränke Vereinsheim"));
    receipt->setGEGENKONTO(8400);
    receipt->Apply();
    ASSERT_EQ(box->Uebergeben({receipt}), 1);

    const auto takeOver = [this] {
        // The April batch, the first cash box, every booking offered; the question and the result are answered.
        formScript = [this](QDialog &form) {
            auto *grid = form.findChild<platform::DataGrid *>(QStringLiteral("GridEX"));
            ASSERT_NE(grid, nullptr) << form.objectName().toStdString();
            userinput::open(form);
            if (form.objectName() == QLatin1String("fKasseStapelauswahl")) {
                for (int row = 1; row <= grid->RowCount(); ++row)
                    if (grid->CellValue(row, QStringLiteral("NR")).toInt() == aprilNr)
                        grid->setRow(row);
                ASSERT_TRUE(userinput::clickButton(form, "cmdOK"));
            } else if (form.objectName() == QLatin1String("fKassenAuswahl")) {
                grid->setRow(1);
                ASSERT_TRUE(userinput::clickButton(form, "cmdOK"));
            } else {
                ASSERT_EQ(form.objectName(), QStringLiteral("fKassenBuchungenGridFIBU"));
                grid->SelectAll();
                ASSERT_TRUE(userinput::clickButton(form, "cmdUebernehmen"));
            }
        };
        QAction *command = frame->MenuItem(QStringLiteral("mnuFibuExtrasKassenbuch"));
        ASSERT_NE(command, nullptr);
        command->trigger();
        formScript = nullptr;
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.back(), QStringLiteral("Es wurden 1 Buchungen in die FIBU übertragen"));
        messages.clear();
    };
    const auto reloadFromToolbar = [this] {
        auto *bar = frame->findChild<QToolBar *>(QStringLiteral("tbarMain"));
        ASSERT_NE(bar, nullptr);
        QWidget *button = bar->widgetForAction(bar->findChild<QAction *>(QStringLiteral("RELOAD")));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        ASSERT_TRUE(userinput::clickAtCentre(*button));
    };
    const struct
    {
        const char *what;
        std::function<void()> reload;
        QString text;
        QStringList stored; // the batch's bookings afterwards
    } cases[] = {
        {"the cash-book take-over",
         takeOver,
         QStringLiteral("Porto"),
         {QStringLiteral("Getränke Vereinsheim|1000|8400|42.00"), QStringLiteral("Porto|4900|1200|4.50")}},
        {"Aktualisieren",
         reloadFromToolbar,
         QStringLiteral("Briefmarken"),
         {QStringLiteral("Getränke Vereinsheim|1000|8400|42.00"), QStringLiteral("Porto|4900|1200|4.50"),
          QStringLiteral("Briefmarken|4900|1200|4.50")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        typeStart(6, c.text, QStringLiteral("4,50"));
        ASSERT_FALSE(HasFatalFailure());
        // The cursor as the window keeps it: a dialog of the take-over takes the keyboard for its time.
        QWidget *cursor = frame->focusWidget();
        ASSERT_NE(cursor, nullptr);
        c.reload();
        ASSERT_FALSE(HasFatalFailure());
        QApplication::processEvents();

        // The entry still stands on its batch, with the line as typed and the cursor where it was.
        EXPECT_EQ(shownInEntry("lblAbrechnungsnummer").toStdString(), QString::number(aprilNr).toStdString());
        EXPECT_EQ(fieldText("txtBUCHTEXT").toStdString(), c.text.toStdString());
        EXPECT_EQ(fieldText("txtBETRAG").toStdString(), "4,50");
        EXPECT_EQ(fieldText("txtBELEG_DAT"), QDate(jahr, 4, 6).toString(u"dd.MM.yyyy"));
        EXPECT_EQ(frame->focusWidget(), cursor);

        typeAccounts("4900", "1200");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(userinput::clickButton(*entry, "cmdBuchen"));
        QApplication::processEvents();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_EQ(aprilBookings().join(u'\n').toStdString(), c.stored.join(u'\n').toStdString());
        EXPECT_EQ(shownInEntry("lblSUMMEBUCHUNGEN").toStdString(),
                  QStringLiteral("Stapel enthält: %1 Buchungen").arg(c.stored.size()).toStdString());
        messages.clear();
    }

    // "Beenden" closes without asking twice: nothing typed is left to save.
    const QPointer<QWidget> entryShown = entryWindow;
    ASSERT_TRUE(userinput::clickButton(*entry, "cmdBeenden"));
    QApplication::processEvents();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(entryShown.isNull() || !entryShown->isVisible()) << "the entry is closed";
}

// A suite of its own, run in a process of its own.
class FrameBookingEntryClosing : public FrameBookingEntry
{
};

// "Beenden" with a line typed and not booked asks once whether to save it: "Nein" drops the line, "Ja" books it,
// and either way the window closes without a second question.
TEST_F(FrameBookingEntryClosing, BeendenWithAHalfTypedLineAsksOnce)
{
    const struct
    {
        int answer;
        const char *text;
        QStringList stored;
    } cases[] = {{platform::vbNo, "Porto verworfen", {}},
                 {platform::vbYes, "Porto gebucht", {QStringLiteral("Porto gebucht|4900|1200|4.50")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        typeStart(6, QString::fromUtf8(c.text), QStringLiteral("4,50"));
        typeAccounts("4900", "1200");
        ASSERT_FALSE(HasFatalFailure());
        const QPointer<QWidget> entryShown = entryWindow;
        messages.clear();
        answers = {c.answer};
        ASSERT_TRUE(userinput::clickButton(*entry, "cmdBeenden"));
        QApplication::processEvents();
        EXPECT_EQ(messages.join(u'|').toStdString(), saveQuestion().toStdString());
        EXPECT_TRUE(entryShown.isNull() || !entryShown->isVisible()) << "the entry is closed";
        EXPECT_EQ(aprilBookings().join(u'|').toStdString(), c.stored.join(u'|').toStdString());
        ASSERT_NO_FATAL_FAILURE(openEntryAgain());
    }
}

class FrameBookingEntryPosted : public FrameBookingEntry
{
};

// The batch posted from the batch window while its entry is open: "Beenden" of the entry, its half-typed line
// dropped and the fixed account switched on, says nothing of another user's change and stores the switch on the
// posted batch, as the sqlite3 shell reads the year's file.
TEST_F(FrameBookingEntryPosted, AfterTheBatchWasPostedInTheBatchWindowBeendenSaysNothingOfAnotherUser)
{
    typeStart(10, QStringLiteral("Barabhebung"), QStringLiteral("135,50"));
    typeAccounts("1000", "1200");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(userinput::clickButton(*entry, "cmdBuchen"));
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    // The sample's first batch, then April, posted in the batch window.
    frame->MdiArea()->setActiveSubWindow(batchWindow);
    QApplication::processEvents();
    for (const char *batch : {"Bank Januar bis März", "April"}) {
        ASSERT_TRUE(userinput::clickRowShowing(*list->grid(), QStringLiteral("NAME"), QString::fromUtf8(batch)));
        ASSERT_TRUE(userinput::clickButton(*list, "cmdVerbuchen"));
        QApplication::processEvents();
        ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
        ASSERT_TRUE(messages.back().startsWith(QStringLiteral("Es wurden "))) << messages.back().toStdString();
        messages.clear();
    }

    frame->MdiArea()->setActiveSubWindow(entryWindow);
    QApplication::processEvents();
    typeStart(12, QStringLiteral("Porto"), QStringLiteral("4,50"));
    ASSERT_FALSE(HasFatalFailure());
    auto *fixed = entry->findChild<QCheckBox *>(QStringLiteral("chkKontoFix"));
    ASSERT_NE(fixed, nullptr);
    ASSERT_TRUE(userinput::clickAtCentre(*fixed));
    ASSERT_TRUE(fixed->isChecked());
    answers = {platform::vbNo};
    ASSERT_TRUE(userinput::clickButton(*entry, "cmdBeenden"));
    QApplication::processEvents();
    EXPECT_EQ(messages.join(u'|').toStdString(), saveQuestion().toStdString());
    EXPECT_TRUE(forms.isEmpty()) << forms.join(u'|').toStdString();
    forms.clear();
    EXPECT_EQ(sqliteshell::rows(year->myDbLayer()->DBName(),
                                QStringLiteral("SELECT KZGESCHLOSSEN <> 0, KZKONTOFIX <> 0, (SELECT COUNT(*) FROM "
                                               "BUCHUNGEN WHERE STAPELNR = %1) FROM STAPEL WHERE ID = %1")
                                    .arg(aprilId)),
              QStringList{QStringLiteral("1|1|1")})
        << "posted, the account fixed, one booking";
}

class FrameBookingEntryYearSwitch : public FrameBookingEntry
{
};

// "Buchungsjahr wechseln / löschen" from the accounting window while a line stands typed in the entry: the question
// whether to save it comes while this year is still the open one. A line that cannot be booked, and "Abbrechen",
// stop the switch with the line kept; "Ja" books the line into this year's batch before last year becomes the open
// one, as the sqlite3 shell reads both years' files.
TEST_F(FrameBookingEntryYearSwitch, ALineTypedAtAYearSwitchIsBookedIntoItsYearOrStopsTheSwitch)
{
    const QString thisYearsFile = year->DBName();
    const auto lastYear =
        accounting->MyMandant()->Buchungsjahre()->Item(accounting->MyMandant()->Buchungsjahre()->GetPosByValue(
            QString::number(jahr - 1), clsFIBUBUCHUNGSJAHRItem::Prop::JAHR, true));
    ASSERT_TRUE(lastYear);
    const QString lastYearsFile = lastYear->DBName();
    const auto program = frame->Datenbank()->Application()->Programme()->Item(QStringLiteral("CONFIBU"));
    ASSERT_NE(program, nullptr);
    // "Fenster", "Finanzbuchhaltung", the link, the action and the year.
    const auto switchToLastYear = [&] {
        fMDIChild *window = frame->MDIChilds()->Add(program);
        ASSERT_NE(window, nullptr);
        window->showMaximized();
        QApplication::processEvents();
        formScript = [this](QDialog &form) {
            userinput::open(form);
            if (form.objectName() == QLatin1String("fFIBUMandantAuswahl")) {
                auto *actions = form.findChild<QListWidget *>(QStringLiteral("ListView"));
                actions->setCurrentRow(2);
                ASSERT_EQ(actions->currentItem()->text(), QStringLiteral("Buchungsjahr wechseln"));
            } else if (form.objectName() == QLatin1String("fFIBUBJAuswahl")) {
                ASSERT_TRUE(userinput::clickRowShowing(*form.findChild<platform::DataGrid *>(QStringLiteral("GridEX")),
                                                       QStringLiteral("JAHR"), QString::number(jahr - 1)));
            }
            ASSERT_TRUE(userinput::clickButton(form, "cmdOK")) << form.objectName().toStdString();
        };
        ASSERT_TRUE(userinput::clickButton(*window->Container()->CurObject(), "lblBuchungsjahrWechseln"));
        formScript = nullptr;
        QApplication::processEvents();
    };
    const QString line = QStringLiteral("Briefmarken Mai|4900|1200|4.50");
    // The year the switch makes the client's current one (the sample's root holds this year by its number besides).
    const auto switchedTo = [this] { return accounting->MyMandant()->AktuellesBuchungsjahr(); };
    ASSERT_EQ(switchedTo(), jahr);
    const auto stored = [](const QString &file) {
        return sqliteshell::rows(file,
                                 QStringLiteral("SELECT BUCHTEXT, KONTO, GEGENKONTO, printf('%.2f', BETRAGSOLL) "
                                                "FROM BUCHUNGEN WHERE BUCHTEXT COLLATE BINARY = 'Briefmarken Mai'"));
    };

    // Without its contra account the line cannot be booked: the switch stops, the line stays.
    typeStart(4, QStringLiteral("Briefmarken Mai"), QStringLiteral("4,50"));
    ASSERT_TRUE(userinput::typeInto(field("txtKONTO"), QStringLiteral("4900")));
    QTest::keyClick(&field("txtKONTO"), Qt::Key_Return);
    ASSERT_FALSE(HasFatalFailure());
    const QPointer<QWidget> entryShown = entryWindow;
    messages.clear();
    answers = {platform::vbYes};
    switchToLastYear();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages.front(), saveQuestion());
    EXPECT_EQ(messages.back(), QStringLiteral("Sie müssen ein Gegenkonto für die Buchung eingeben."));
    EXPECT_EQ(switchedTo(), jahr);
    ASSERT_FALSE(entryShown.isNull());
    EXPECT_EQ(fieldText("txtBUCHTEXT"), QStringLiteral("Briefmarken Mai"));
    EXPECT_TRUE(stored(thisYearsFile).isEmpty());

    // "Abbrechen": the switch stops as well.
    messages.clear();
    answers = {platform::vbCancel};
    switchToLastYear();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(messages.join(u'|').toStdString(), saveQuestion().toStdString());
    EXPECT_EQ(switchedTo(), jahr);
    ASSERT_FALSE(entryShown.isNull());
    EXPECT_EQ(fieldText("txtBUCHTEXT"), QStringLiteral("Briefmarken Mai"));

    // With its contra account, "Ja" books it into this year before last year opens.
    frame->MdiArea()->setActiveSubWindow(entryWindow);
    QApplication::processEvents();
    ASSERT_TRUE(userinput::typeInto(field("txtGEGENKONTO"), QStringLiteral("1200")));
    QTest::keyClick(&field("txtGEGENKONTO"), Qt::Key_Return);
    messages.clear();
    answers = {platform::vbYes};
    switchToLastYear();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(messages.join(u'|').toStdString(), saveQuestion().toStdString());
    EXPECT_EQ(stored(thisYearsFile).join(u'|').toStdString(), line.toStdString());
    EXPECT_TRUE(stored(lastYearsFile).isEmpty());
    EXPECT_TRUE(entryShown.isNull() || !entryShown->isVisible()) << "the entry is closed";
    EXPECT_EQ(switchedTo(), jahr - 1);
}

// The entry open with nothing typed, its cursor in the document date of the new line, when the user switches the
// year or the client from the frame's menu "Stammdaten": the entry closes with the other windows and the accounting
// window opens on the new year, without a word about the line's date, which belongs to the year left; nothing is
// written into either year's batches.
class FrameBookingEntrySwitchesAway : public FrameBookingEntry
{
protected:
    // The menu entry, the action of the chooser and the row that the next chooser picks by its column's text.
    void switchFromTheEntry(const char *menu, const char *action, const char *chooser, const char *column,
                            const QString &value)
    {
        ASSERT_EQ(frame->ActiveProgramWindow(), entryWindow);
        ASSERT_EQ(QApplication::focusWidget(), &field("txtBELEG_DAT"));
        ASSERT_EQ(fieldText("txtBELEG_DAT"), QDate(jahr, 4, 1).toString(u"dd.MM.yyyy"));
        const qint64 bookingsBefore = allBookings();
        const QPointer<QWidget> entryShown = entryWindow;
        formScript = [&](QDialog &form) {
            userinput::open(form);
            if (form.objectName() == QLatin1String("fFIBUMandantAuswahl")) {
                auto *actions = form.findChild<QListWidget *>(QStringLiteral("ListView"));
                for (int row = 0; row < actions->count(); ++row)
                    if (actions->item(row)->text() == QLatin1String(action))
                        actions->setCurrentRow(row);
                ASSERT_EQ(actions->currentItem()->text(), QLatin1String(action));
            } else {
                ASSERT_EQ(form.objectName(), QLatin1String(chooser));
                ASSERT_TRUE(userinput::clickRowShowing(*form.findChild<platform::DataGrid *>(QStringLiteral("GridEX")),
                                                       QLatin1String(column), value));
            }
            ASSERT_TRUE(userinput::clickButton(form, "cmdOK")) << form.objectName().toStdString();
            // The frame takes the activation back as the dialog closes, as on screen: the cursor is in the entry's
            // date again.
            QApplication::setActiveWindow(frame);
        };
        QAction *command = frame->MenuItem(QLatin1String(menu));
        ASSERT_NE(command, nullptr);
        ASSERT_TRUE(command->isVisible() && command->isEnabled());
        command->trigger();
        formScript = nullptr;
        QApplication::processEvents();
        QApplication::processEvents();

        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_TRUE(entryShown.isNull() || !entryShown->isVisible()) << "the entry is closed";
        fMDIChild *active = frame->ActiveProgramWindow();
        ASSERT_NE(active, nullptr);
        EXPECT_NE(qobject_cast<accounting::window::conFIBU *>(active->Container()->CurObject()), nullptr)
            << active->windowTitle().toStdString();
        EXPECT_EQ(allBookings(), bookingsBefore);
    }

    // The bookings of this year's file.
    qint64 allBookings() const
    {
        return sqliteshell::rows(thisYearsFile, QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")).value(0).toLongLong();
    }

    void SetUp() override
    {
        FrameBookingEntry::SetUp();
        thisYearsFile = year ? year->DBName() : QString();
    }

    QString thisYearsFile;
};

TEST_F(FrameBookingEntrySwitchesAway, ToLastYearTheEntryClosesWithoutJudgingItsLine)
{
    switchFromTheEntry("mnuFIBUStammdatenBJWechseln", "Buchungsjahr wechseln", "fFIBUBJAuswahl", "JAHR",
                       QString::number(jahr - 1));
    EXPECT_EQ(accounting->MyMandant()->NR(), 3001);
    EXPECT_EQ(accounting->MyMandant()->AktuellesBuchungsjahr(), jahr - 1);
}

class FrameBookingEntrySwitchesClient : public FrameBookingEntrySwitchesAway
{
};

// The other client's fiscal year runs from July to June: the entry's April lies outside its current year.
TEST_F(FrameBookingEntrySwitchesClient, ToAnotherClientTheEntryClosesWithoutJudgingItsLine)
{
    switchFromTheEntry("mnuFIBUStammdatenMandantenWechseln", "Mandant wechseln", "fFIBUAuswahlmandant", "NR",
                       QStringLiteral("3002"));
    EXPECT_EQ(accounting->MyMandant()->NR(), 3002);
}

} // namespace

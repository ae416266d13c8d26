// The batch list and the batch details: the batches by number with their totals, the commands an open and a posted
// batch offer, posting (and a posting refused or stopped by a file another program holds, which writes nothing on
// either side), deleting and making a batch, and the period a new batch may take.

#include "BatchPostingFixture.h"
#include "FibuYearRows.h"
#include "pattern/ItemBase.h"
#include "ScreenPixels.h"
#include "SqliteShell.h"
#include "WithScriptedDialogs.h"

#include "accounting/batches/bapiFIBUSTAPEL.h"
#include "accounting/batches/BatchRights.h"
#include "accounting/batches/conFIBUSTAPEL.h"
#include "accounting/batches/fFIBUSTAPELDetails.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/WaitIndicator.h"
#include "shell/basisStatusbar.h"
#include "shell/ErrorSink.h"
#include "SqliteDatabase.h"
#include "TimeBounds.h"
#include "WriteCheck.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <sqlite3.h>

namespace {

class BatchScreens : public WithScriptedDialogs<BatchPostingFixture>
{
protected:
    void SetUp() override
    {
        WithScriptedDialogs<BatchPostingFixture>::SetUp();
        if (HasFatalFailure())
            return;
        grant(accounting::batches::RechtStapelAnlegen);
        // The March batch holds 10,00 debited and, on side "H", 25,00 credited; a posted February batch before it.
        entry()->setBELEG_NR(1);
        auto credit = entry();
        credit->setBELEG_NR(2);
        credit->setHABEN_SOLL(QStringLiteral("H"));
        credit->setBETRAGSOLL(25);
        credit->setBETRAGHABEN(25);
        save();
        auto february = batch(*previous, 0);
        february->setVON(fibuDay(2025, 2, 1));
        february->setBIS(fibuDay(2025, 2, 28));
        february->Apply();
        february->Buchen(user->ID());
        ASSERT_EQ(errors.Count(), 0) << errorText();
        content.SetParentObj();
    }

    accounting::batches::bapiFIBUSTAPEL &list() { return *content.list(); }
    QPushButton &button(const char *name) { return *list().findChild<QPushButton *>(QLatin1String(name)); }
    QString label(const char *name) { return list().findChild<QLabel *>(QLatin1String(name))->text(); }
    QString cell(int row, const char *key) { return list().grid()->CellText(row, QLatin1String(key)); }
    void selectRow(int row) { list().grid()->setRow(row); }
    // "Stapel verbuchen" on the March batch, its question answered "Ja": the message that ends it, "" for none.
    QString postMarch()
    {
        selectRow(2);
        messages.clear();
        answers = {platform::vbYes};
        button("cmdVerbuchen").click();
        return messages.empty() ? QString() : messages.back().text;
    }

    accounting::batches::conFIBUSTAPEL content;
};

TEST_F(BatchScreens, TheBatchesStandByNumberWithTheTotalsOfTheMarkedOne)
{
    ASSERT_EQ(list().grid()->RowCount(), 2);
    EXPECT_EQ(cell(1, "NR"), QStringLiteral("0"));
    EXPECT_EQ(cell(1, "STATUS"), QStringLiteral("verbucht"));
    EXPECT_EQ(cell(1, "GESCHLOSSEN_AM"), QStringLiteral("13.12.2026"));
    EXPECT_EQ(cell(1, "GESCHLOSSEN_VON"), QStringLiteral("admin"));
    EXPECT_EQ(cell(2, "NR"), QStringLiteral("1"));
    EXPECT_EQ(cell(2, "STATUS"), QStringLiteral("offen"));
    EXPECT_EQ(cell(2, "GESCHLOSSEN_VON"), QString());

    selectRow(2);
    EXPECT_EQ(label("lblAnzahlBuchungenWert"), QStringLiteral("2"));
    EXPECT_EQ(label("lblSoll"), QStringLiteral("10,00"));
    EXPECT_EQ(label("lblHaben"), QStringLiteral("25,00"));
    EXPECT_EQ(label("lblSaldo"), QStringLiteral("15,00H"));
    selectRow(1);
    EXPECT_EQ(label("lblAnzahlBuchungenWert"), QStringLiteral("0"));
    EXPECT_EQ(label("lblSaldo"), QStringLiteral("0,00H"));
}

// Ten batches and more stand in the order of their numbers, as posting takes them (10 after 9, not after 1), when
// the list is read, after "Aktualisieren", and sorted by a click on "Nummer" either way.
TEST_F(BatchScreens, TheBatchesStandInTheOrderOfTheirNumbersAlsoPastNine)
{
    for (qint32 nr = 2; nr <= 11; ++nr)
        batch(*previous, nr);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const auto numbers = [this] {
        QStringList shown;
        for (int row = 1; row <= list().grid()->RowCount(); ++row)
            shown << cell(row, "NR");
        return shown.join(QLatin1Char(' ')).toStdString();
    };
    const std::string ascending = "0 1 2 3 4 5 6 7 8 9 10 11";
    content.SetParentObj();
    EXPECT_EQ(numbers(), ascending);
    ASSERT_TRUE(QMetaObject::invokeMethod(&content, "Reload"));
    EXPECT_EQ(numbers(), ascending);
    content.resize(1000, 600);
    content.show();
    QApplication::processEvents();
    QHeaderView *header = list().grid()->View()->header();
    const int section = list().grid()->Column(QStringLiteral("NR"))->Index() - 1;
    for (const char *expected : {"11 10 9 8 7 6 5 4 3 2 1 0", "0 1 2 3 4 5 6 7 8 9 10 11"}) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2));
        EXPECT_EQ(numbers(), expected);
    }
}

TEST_F(BatchScreens, TheListFollowsBatchesAndBookingsThatOtherWindowsAndRunsStore)
{
    selectRow(2);
    ASSERT_EQ(label("lblAnzahlBuchungenWert"), QStringLiteral("2"));

    // The booking entry of another window books into the marked batch.
    entry()->setBELEG_NR(3);
    save();
    QCoreApplication::processEvents();
    EXPECT_EQ(label("lblAnzahlBuchungenWert"), QStringLiteral("3"));
    EXPECT_EQ(label("lblSoll"), QStringLiteral("20,00"));
    EXPECT_EQ(label("lblSaldo"), QStringLiteral("5,00H"));

    // A run (the depreciation run) makes a batch of its own.
    batch(*previous, 2);
    QCoreApplication::processEvents();
    ASSERT_EQ(list().grid()->RowCount(), 3);
    EXPECT_EQ(cell(3, "NR"), QStringLiteral("2"));
    EXPECT_EQ(list().grid()->Row(), 2) << "the cursor stays on its batch";
    EXPECT_EQ(label("lblAnzahlBuchungenWert"), QStringLiteral("3"));
}

TEST_F(BatchScreens, EveryColumnHeaderIsShownWhole)
{
    content.resize(1000, 600);
    content.show();
    QApplication::processEvents();
    QHeaderView *header = list().grid()->View()->header();
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString caption = header->model()->headerData(section, Qt::Horizontal).toString();
        EXPECT_GE(header->sectionSize(section), header->sectionSizeHint(section)) << caption.toStdString();
    }
}

TEST_F(BatchScreens, APostedBatchOffersOnlyWhatLeavesItAsItIs)
{
    struct Case
    {
        int row;
        bool open;
    };
    for (const Case &c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.row);
        selectRow(c.row);
        for (const char *name : {"cmdBearbeiten", "cmdLoeschen", "cmdVerbuchen"})
            EXPECT_EQ(button(name).isEnabled(), c.open) << name;
        list().preparePopup();
        for (QAction *entry : list().popup()->actions()) {
            if (entry->objectName() == QLatin1String("mnuPopUpLoeschen") ||
                entry->objectName() == QLatin1String("mnuPopUpVerbuchen")) {
                EXPECT_EQ(entry->isEnabled(), c.open) << entry->objectName().toStdString();
            }
        }
        // The bookings of an open batch are typed in the booking entry; a posted batch's are not changed.
        EXPECT_EQ(button("cmdStapelBearbeiten").isEnabled(), c.open);
        EXPECT_TRUE(button("cmdNeu").isEnabled());
    }
}

TEST_F(BatchScreens, PostingFromTheListAsksThenShowsTheResult)
{
    selectRow(2);
    answers = {platform::vbNo};
    button("cmdVerbuchen").click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAPEL WHERE KZGESCHLOSSEN = TRUE")), 1);

    answers = {platform::vbYes};
    button("cmdVerbuchen").click();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_TRUE(messages.back().text == QStringLiteral("Es wurden 2 Buchungen verarbeitet."))
        << lastMessage().toStdString();
    EXPECT_EQ(messages.back().title, QStringLiteral("Ergebnis"));
    EXPECT_EQ(cell(2, "STATUS"), QStringLiteral("verbucht"));
    EXPECT_FALSE(button("cmdVerbuchen").isEnabled());
}

TEST_F(BatchScreens, ARefusedPostingLeavesNoMemberRowAndTheNextPostingMatchesTheBooks)
{
    voucher = 2; // after the two bookings of the March batch
    const auto payment = linked(QStringLiteral("Zahlung LS"), 1, 12.50, 1);
    save();
    ASSERT_FALSE(HasFatalFailure());
    const auto setYearClosed = [this](bool closed) {
        previous->setKZGESCHLOSSEN(closed);
        previous->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    };
    struct Case
    {
        const char *what;
        std::function<void()> arrange, undo;
        QString message;
    };
    const std::vector<Case> cases{
        {"a closed fiscal year", [&] { setYearClosed(true); }, [&] { setYearClosed(false); },
         QStringLiteral("Der Stapel wurde nicht verbucht:\nDas Buchungsjahr 2025 ist abgeschlossen: seine Stapel und "
                        "Buchungen können nicht mehr angelegt, geändert oder gelöscht werden.")},
        // A row as an older version stored it, which the booking's checks now refuse.
        {"a booking the checks refuse",
         [&] {
             {
                 const writecheck::TestWrites planted("a row as an older version stored it, written by hand");
                 ASSERT_TRUE(previous->myDbLayer()->ExecuteSQL(
                     QStringLiteral("UPDATE BUCHUNGEN SET BETRAGSOLL = 12.505, BETRAGHABEN = 12.505 WHERE ID = ?"),
                     {payment->ID()}, QStringLiteral("Test"), QStringLiteral("arrange")));
             }
         },
         [] {},
         QStringLiteral("Der Stapel wurde nicht verbucht:\nBeleg 3 vom 15.03.2025 (Text 3): Der Betrag 12,505 hat "
                        "Bruchteile eines Cents: es wird in ganzen Cent gebucht. Bitte korrigieren Sie Ihre Eingabe.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(postMarch().toStdString(), c.message.toStdString());
        EXPECT_EQ(messages.back().title, QStringLiteral("Fehler"));
        EXPECT_EQ(memberCount(QStringLiteral("BJOURNAL")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAPEL WHERE KZGESCHLOSSEN = TRUE")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE KZGEBUCHT = TRUE")), 0);
        c.undo();
        errors.Clear();
    }

    // The user puts the amount right and posts again: the member's account holds what the books hold.
    const auto corrected = target->Buchungen(true)->Item(target->Buchungen()->GetPosByValue(
        QString::number(payment->ID()), QStringLiteral("ID"), QString(), QString(), true));
    ASSERT_TRUE(corrected);
    corrected->setBETRAGSOLL(15);
    corrected->setBETRAGHABEN(15);
    save();
    ASSERT_FALSE(HasFatalFailure());
    selectRow(2);
    answers = {platform::vbYes};
    button("cmdVerbuchen").click();
    EXPECT_EQ(messages.back().text, QStringLiteral("Es wurden 3 Buchungen verarbeitet."))
        << lastMessage().toStdString();
    EXPECT_EQ(memberScalar(QStringLiteral("SELECT SUM(HABEN) - SUM(SOLL) FROM BJOURNAL WHERE ADR_INR = 42")).toDouble(),
              yearScalar(previous->myDbLayer(), QStringLiteral("SELECT SUM(BETRAGSOLL) FROM BUCHUNGEN WHERE "
                                                               "ID_MITGLIED = 1 AND KZGEBUCHT = TRUE"))
                  .toDouble());
    EXPECT_EQ(memberScalar(QStringLiteral("SELECT SUM(HABEN) FROM BJOURNAL")).toDouble(), 15.0);
}

// Another program holds a file while the treasurer posts: the member database, written by it, whose posting right
// can then not be read; the year's file, read by it for longer than the posting waits at its commit, or held for
// writing by it, which shuts out the posting's write lock or even the reads that check the batches before. The
// wait indicator shows while the posting waits; then the posting says which file is held, in its message alone (no
// error window, no error entry left: the files are set to wait a fifth of a second, not fifteen; the lines of the
// error log name the held file as their database), writes neither
// side, as the sqlite3 shell reads both files, and the list keeps showing the batch open; once the other program has
// let go the same command posts the batch once.
TEST_F(BatchScreens, APostingStoppedByAFileAnotherProgramHoldsWritesNeitherSideAndNamesTheFile)
{
    voucher = 2; // after the two bookings of the March batch
    linked(QStringLiteral("Zahlung LS"), 1, 12.50, 1);
    save();
    ASSERT_FALSE(HasFatalFailure());
    const QString memberFile = basAllgemein::DBLayer()->DBName();
    const QString yearFile = previous->myDbLayer()->DBName();
    shortWaits();
    ASSERT_FALSE(HasFatalFailure());
    const auto stopped = [](const char *file) {
        return QStringLiteral(
                   "Der Stapel wurde nicht verbucht: %1 wird gerade von einem anderen Benutzer oder Programm "
                   "verwendet. Es wurde nichts geschrieben; bitte verbuchen Sie den Stapel in einem "
                   "Augenblick noch einmal.")
            .arg(QString::fromUtf8(file));
    };
    const auto nothingPosted = [&] {
        EXPECT_EQ(sqliteshell::value(memberFile, QStringLiteral("SELECT count(*) FROM BJOURNAL")), QStringLiteral("0"));
        EXPECT_EQ(sqliteshell::value(yearFile, QStringLiteral("SELECT count(*) FROM BUCHUNGEN WHERE KZGEBUCHT <> 0")),
                  QStringLiteral("0"));
        EXPECT_EQ(sqliteshell::value(yearFile, QStringLiteral("SELECT count(*) FROM STAPEL WHERE KZGESCHLOSSEN <> 0")),
                  QStringLiteral("1")); // the February batch
    };
    // The database named by each line of the day's error log (its eleventh field), the log emptied.
    const auto loggedDatabases = [this] {
        QFile log(QDir(members->PfadVEREIN()).filePath(errors.ErrorLogFile()));
        QStringList databases;
        if (log.open(QIODevice::ReadOnly)) {
            for (const QString &line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                QStringList fields{QString()};
                bool quoted = false;
                for (const QChar ch : line) {
                    if (ch == QLatin1Char('"'))
                        quoted = !quoted;
                    else if (ch == QLatin1Char(',') && !quoted)
                        fields << QString();
                    else
                        fields.last() += ch;
                }
                databases << fields.value(10);
            }
        }
        log.remove();
        return databases;
    };
    std::vector<bool> indicator;
    const platform::WaitIndicator before =
        platform::setWaitIndicator([&indicator](bool visible) { indicator.push_back(visible); });
    // The error window would show what is left in the error collection.
    shell::ErrorSink::instance().setErrors(&errors);
    const auto restore = qScopeGuard([&before] {
        shell::ErrorSink::instance().setErrors(nullptr);
        platform::setWaitIndicator(before);
    });
    const struct
    {
        const char *what;
        QString file;
        const char *begin;
        QString message;
    } cases[] = {
        {"the member database read by another program", memberFile, "BEGIN", stopped("die Mitgliederdatenbank")},
        {"the member database written by another program", memberFile, "BEGIN EXCLUSIVE",
         stopped("die Mitgliederdatenbank")},
        {"the year's file read by another program", yearFile, "BEGIN",
         stopped("die Datei des Buchungsjahres 2025 des Mandanten Mandant 3001 (3001)")},
        {"the year's file held for writing by another program", yearFile, "BEGIN IMMEDIATE",
         stopped("die Datei des Buchungsjahres 2025 des Mandanten Mandant 3001 (3001)")},
        {"the year's file written by another program", yearFile, "BEGIN EXCLUSIVE",
         stopped("die Datei des Buchungsjahres 2025 des Mandanten Mandant 3001 (3001)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        indicator.clear();
        formsShown.clear();
        {
            sqliteshell::Holder other(c.file, QString::fromLatin1(c.begin));
            ASSERT_TRUE(other.held());
            EXPECT_EQ(postMarch().toStdString(), c.message.toStdString());
            QApplication::processEvents();
        }
        EXPECT_EQ(messages.size(), 2u) << "the question and the message, nothing else";
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_TRUE(formsShown.isEmpty()) << formsShown.join(u',').toStdString();
        EXPECT_EQ(indicator, (std::vector<bool>{true, false}));
        // The wait's lines stay in the error log, each naming the file that was held as its database (a statement
        // over both files joined names both).
        const QStringList logged = loggedDatabases();
        ASSERT_FALSE(logged.isEmpty());
        for (const QString &database : logged)
            EXPECT_TRUE(database.contains(c.file)) << database.toStdString();
        nothingPosted();
        EXPECT_EQ(cell(2, "STATUS"), QStringLiteral("offen"));
    }

    EXPECT_EQ(postMarch().toStdString(), "Es wurden 3 Buchungen verarbeitet.");
    EXPECT_EQ(sqliteshell::rows(memberFile, QStringLiteral("SELECT CAST(ADR_INR AS INTEGER), HABEN FROM BJOURNAL")),
              QStringList{QStringLiteral("42|12.5")});
    EXPECT_EQ(sqliteshell::value(yearFile, QStringLiteral("SELECT count(*) FROM BUCHUNGEN WHERE KZGEBUCHT = 0")),
              QStringLiteral("0"));
    EXPECT_EQ(cell(2, "STATUS"), QStringLiteral("verbucht"));
}

// "Stapel verbuchen" asked in a real message box, "Ja" clicked in it by a timer, while another program holds the
// year's file for a second and a half, and while nothing is held. From the answer to the posting's message the screen
// shows the wait sign alone: a picture of the whole screen taken as the sign shows (the posting keeps the event loop
// waiting from there on, so that the screen stays as it is until its message) has no question on it, the batch list
// as it was painted before the question and the status bar's wait box; the sign goes before the message comes, and
// the batch is posted.
TEST_F(BatchScreens, FromTheAnswerToTheMessageThePostingShowsTheWaitSignAlone)
{
    // An April batch of one booking after the March batch, for the posting that waits for nothing.
    auto april = batch(*previous, 3);
    april->setVON(fibuDay(2025, 4, 1));
    april->setBIS(fibuDay(2025, 4, 30));
    april->Apply();
    entry(fibuDay(2025, 4, 2), april.get());
    april->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    content.SetParentObj();
    basisStatusbar bar;
    bar.resize(900, bar.height());
    bar.move(0, 640);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar, testtime::bound(5000)));
    content.resize(900, 600);
    content.move(0, 0);
    content.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&content, testtime::bound(5000)));
    QApplication::processEvents();
    auto *box = bar.findChild<QWidget *>(QStringLiteral("picBitteWarten"));
    const QColor boxColour(0xff, 0xf3, 0xb0);
    ASSERT_NE(screenpixels::colourIn(*box), boxColour);
    QScreen &screen = *content.screen();

    // The wait sign as the frame installs it; each time it shows, a picture of the screen.
    // The list's own picture beside it: where nothing lies over the list, the screen shows that.
    std::vector<std::pair<QImage, QImage>> shotsWhileWaiting;
    QStringList order;
    platform::setWaitIndicator([&](bool visible) {
        visible ? bar.ShowBitteWarten() : bar.HideBitteWarten();
        order << (visible ? QStringLiteral("Zeichen") : QStringLiteral("Zeichen weg"));
        if (visible)
            shotsWhileWaiting.emplace_back(screenpixels::screenShot(screen),
                                           screen.grabWindow(content.winId()).toImage());
    });
    // The question in Qt's message box over the list, "Ja" clicked by a timer once it is up; the posting's message
    // noted.
    QRect questionAt;
    const auto scripted = platform::setMessageBoxHandler([&](const QString &text, int style, const QString &title) {
        if (!text.startsWith(QStringLiteral("Wollen Sie diesen Stapel wirklich verbuchen?"))) {
            order << text;
            return int(platform::vbOK);
        }
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [&order, &questionAt] {
            auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!question)
                return;
            questionAt = question->frameGeometry();
            order << QStringLiteral("Frage sichtbar: %1").arg(question->windowHandle()->isExposed());
            question->button(QMessageBox::Yes)->click();
        });
        answer.start(100);
        return platform::qtMessageBox(text, style, title);
    });
    const auto putBack = qScopeGuard([&scripted] { platform::setMessageBoxHandler(scripted); });

    const QTemporaryDir folder;
    const struct
    {
        const char *situation;
        bool held;
        int row;
        const char *result;
    } cases[] = {{"another program holds the year's file", true, 2, "Es wurden 2 Buchungen verarbeitet."},
                 {"nothing is held", false, 3, "Es wurden 1 Buchungen verarbeitet."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        selectRow(c.row);
        QApplication::processEvents();
        std::unique_ptr<sqliteshell::Holder> other;
        const QString letGo = folder.filePath(QStringLiteral("losgelassen-%1").arg(c.row));
        if (c.held) {
            other = std::make_unique<sqliteshell::Holder>(previous->myDbLayer()->DBName(), QStringLiteral("BEGIN "
                                                                                                          "EXCLUSIVE"));
            ASSERT_TRUE(other->held());
            other->letGoAfter(1500, letGo);
        }
        order.clear();
        shotsWhileWaiting.clear();
        button("cmdVerbuchen").click();
        EXPECT_EQ(order, (QStringList{QStringLiteral("Frage sichtbar: 1"), QStringLiteral("Zeichen"),
                                      QStringLiteral("Zeichen weg"), QString::fromUtf8(c.result)}))
            << order.join(u'|').toStdString();
        if (c.held)
            EXPECT_TRUE(QFileInfo::exists(letGo)) << "the posting waited for the file";
        ASSERT_EQ(shotsWhileWaiting.size(), 1u);
        const auto &[shot, list] = shotsWhileWaiting.front();
        EXPECT_TRUE(questionAt.intersects(QRect(content.mapToGlobal(QPoint(0, 0)), content.size())))
            << "the question stood over the list";
        EXPECT_TRUE(screenpixels::partOf(shot, content) == list) << "the list alone on the screen, no question";
        const QImage boxShown = screenpixels::partOf(shot, *box);
        EXPECT_EQ(boxShown.pixelColor(boxShown.width() / 4, boxShown.height() / 2), boxColour) << "the wait box";
        EXPECT_FALSE(bar.BitteWartenVisible());
        EXPECT_EQ(cell(c.row, "STATUS"), QStringLiteral("verbucht"));
    }
}

// Another user's program deletes the March batch, through its own connection to the year's file, after the list read
// it. Each of the list's commands on it then says that the batch is gone, in the one word on a gone batch, before any
// question about it ("Stapel verbuchen" and "Löschen" ask nothing about a batch that is gone), opens, prints and
// writes nothing, and the list shows the batches as stored.
TEST_F(BatchScreens, EveryCommandOnABatchAnotherUserDeletedSaysItIsGone)
{
    QList<qint32> printed;
    accounting::batches::BatchPrinters printers;
    printers.erfassungsprotokoll = [&printed](qint32 batchId) {
        printed << batchId;
        return true;
    };
    accounting::batches::setBatchPrinters(printers);
    const auto unregister = qScopeGuard([] { accounting::batches::setBatchPrinters({}); });
    const char *commands[] = {"cmdVerbuchen",     "cmdStapelBearbeiten",   "cmdBuchungenAnsehen",
                              "cmdBearbeiten",    "cmdLoeschen",           "mnuPopUpErfassungsprotokoll",
                              "mnuPopUpLoeschen", "mnuPopUpStapelAnsehen", "mnuPopUpVerbuchen"};
    for (const char *command : commands) {
        SCOPED_TRACE(command);
        const qint32 marchId = target->ID();
        const std::string gone = QStringLiteral("Der Stapel %1 wurde mittlerweile von einem anderen Benutzer gelöscht.")
                                     .arg(target->NR())
                                     .toStdString();
        content.SetParentObj();
        ASSERT_EQ(list().grid()->RowCount(), 2);
        selectRow(cell(1, "ID").toInt() == marchId ? 1 : 2);
        {
            clsDbLayer other;
            other.setErrors(&errors);
            ASSERT_TRUE(other.OpenIt(previous->myDbLayer()->DBName(), false, true)) << errorText();
            {
                const writecheck::TestWrites planted("another user's change, made by hand");
                for (const char *statement :
                     {"DELETE FROM BUCHUNGEN WHERE STAPELNR = ?", "DELETE FROM STAPEL WHERE ID = ?"})
                    ASSERT_TRUE(other.ExecuteSQL(QLatin1String(statement), {marchId}, QStringLiteral("Test"),
                                                 QStringLiteral("other")))
                        << errorText();
            }
        }
        messages.clear();
        formsShown.clear();
        answers = {platform::vbYes};
        if (QLatin1String(command).startsWith(QLatin1String("mnu"))) {
            list().preparePopup();
            QAction *entry = list().popup()->findChild<QAction *>(QLatin1String(command));
            ASSERT_TRUE(entry && entry->isEnabled());
            entry->trigger();
        } else {
            button(command).click();
        }
        ASSERT_EQ(messages.size(), 1u) << "the notice alone, no question before it";
        EXPECT_EQ(messages.back().text.toStdString(), gone);
        EXPECT_EQ(messages.back().title, QStringLiteral("Hinweis"));
        EXPECT_TRUE(formsShown.isEmpty()) << formsShown.join(u',').toStdString();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(list().grid()->RowCount(), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAPEL WHERE KZGESCHLOSSEN = TRUE")), 1)
            << "February only";
        EXPECT_TRUE(printed.isEmpty());

        // The batch back, as the other user makes it again, for the next command.
        target = batch(*previous, 1);
        target->setVON(fibuDay(2025, 3, 1));
        target->setBIS(fibuDay(2025, 3, 31));
        target->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }
}

// The posting itself, handed a batch another user deleted after the list was read, tells the same word before it
// looks at the batches before it: an open batch before it is not the reason.
TEST_F(BatchScreens, APostingOfAGoneBatchNamesNoOtherReason)
{
    auto april = batch(*previous, 3);
    april->setVON(fibuDay(2025, 4, 1));
    april->setBIS(fibuDay(2025, 4, 30));
    april->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const auto batches = previous->Stapel(true, 1);
    const auto held = batches->Item(QString::number(april->ID()));
    ASSERT_TRUE(held);
    {
        const writecheck::TestWrites planted("another user's change, made by hand");
        ASSERT_TRUE(previous->myDbLayer()->ExecuteSQL(QStringLiteral("DELETE FROM STAPEL WHERE ID = ?"), {april->ID()},
                                                      QStringLiteral("Test"), QStringLiteral("other")));
    }
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAPEL WHERE ID = ?"), {april->ID()}), 0);
    accounting::batches::MemberPosting memberSide(*members);
    const fibu::PostingResult result = fibu::postBatch(*previous, *held, memberSide);
    EXPECT_FALSE(result.posted);
    EXPECT_EQ(result.message.toStdString(), "Der Stapel 3 wurde mittlerweile von einem anderen Benutzer gelöscht.");
    EXPECT_EQ(result.title, QStringLiteral("Hinweis"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(BatchScreens, DeletingAsksAndNeedsTheRight)
{
    selectRow(2);
    answers = {platform::vbNo};
    button("cmdLoeschen").click();
    EXPECT_EQ(list().grid()->RowCount(), 2);

    answers = {platform::vbYes};
    button("cmdLoeschen").click();
    EXPECT_EQ(list().grid()->RowCount(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAPEL")), 1);

    memberSql(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 211"));
    messages.clear();
    list().XX_Neu();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().title, QStringLiteral("Hinweis"));
    EXPECT_EQ(list().grid()->RowCount(), 1);
}

TEST_F(BatchScreens, ANewBatchTakesTheNextNumberAndAPeriodWithinTheYear)
{
    std::vector<QStringList> steps;
    formScript = [&](QDialog &form) {
        auto &dialog = static_cast<accounting::batches::fFIBUSTAPELDetails &>(form);
        const auto &fields = dialog.fields();
        steps.push_back({fields.txtNR->Text(), fields.txtBUCHUNGSJAHR->Text()});
        fields.txtNAME->setText(QStringLiteral("April"));
        fields.txtVON->setText(QStringLiteral("01.04.2024"));
        fields.txtBIS->setText(QStringLiteral("30.04.2025"));
        dialog.XX_Speichern(); // refused: before the fiscal year
        fields.txtVON->setText(QStringLiteral("01.05.2025"));
        dialog.XX_Speichern(); // refused: the end before the start
        fields.txtVON->setText(QStringLiteral("01.04.2025"));
        dialog.XX_Speichern();
    };
    list().XX_Neu();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0], (QStringList{QStringLiteral("2"), QStringLiteral("2025")}));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("Das Datum liegt ausserhalb des Buchungsjahres, bitte korrigieren Sie Ihre Eingabe"));
    EXPECT_EQ(messages[1].text,
              QStringLiteral("Das BIS Datum liegt vor dem VON Datum, bitte korrigieren Sie Ihre Eingabe"));
    ASSERT_EQ(list().grid()->RowCount(), 3);
    EXPECT_EQ(cell(3, "NAME"), QStringLiteral("April"));
    EXPECT_EQ(list().grid()->Row(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAPEL WHERE NR = 2 AND VON = ?"), {fibuDay(2025, 4, 1)}), 1);
}

// Another program holds the year's file as the treasurer makes a batch: the batches cannot be read, and no dialog
// opens with a number made up from none (1, which the year's first batch holds) that the save would then refuse
// with no way to change it. Once the other program has let go, the dialog proposes the year's next number.
TEST_F(BatchScreens, ANewBatchIsNotOfferedUnderANumberThatCouldNotBeRead)
{
    shortWaits();
    ASSERT_FALSE(HasFatalFailure());
    QStringList proposed;
    formScript = [&](QDialog &form) {
        auto &dialog = static_cast<accounting::batches::fFIBUSTAPELDetails &>(form);
        proposed << dialog.fields().txtNR->Text();
        dialog.XX_Abbrechen();
    };
    {
        const sqliteshell::Holder other(previous->myDbLayer()->DBName(), QStringLiteral("BEGIN EXCLUSIVE"));
        ASSERT_TRUE(other.held());
        list().XX_Neu();
    }
    EXPECT_TRUE(proposed.isEmpty()) << proposed.join(QLatin1Char(',')).toStdString();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Der Stapel wurde nicht angelegt: die Datei des Buchungsjahres 2025 des "
                                               "Mandanten Mandant 3001 (3001) wird gerade von einem anderen Benutzer "
                                               "oder Programm verwendet. Bitte legen Sie ihn in einem Augenblick noch "
                                               "einmal an."));
    EXPECT_EQ(list().grid()->RowCount(), 2);

    errors.Clear();
    list().XX_Neu();
    EXPECT_EQ(proposed, QStringList{QStringLiteral("2")});
    EXPECT_EQ(list().grid()->RowCount(), 2);
    EXPECT_EQ(sqliteshell::value(previous->myDbLayer()->DBName(), QStringLiteral("SELECT count(*) FROM STAPEL")),
              QStringLiteral("2"));
}

// Another user stores a batch with the number the dialog proposed after the dialog's own checks passed and before
// the save writes the row: the number is drawn as the batch is written, so the batch takes the next free one, the
// user is told which, and nothing typed is lost or asked again. The other user is the sqlite3 shell, writing as the
// save begins its transaction.
TEST_F(BatchScreens, ANumberAnotherUserTookWhileTheBatchIsSavedGivesTheNextOne)
{
    const QString file = previous->myDbLayer()->DBName();
    const qint64 first = QDate(1899, 12, 30).daysTo(QDate(2025, 4, 1));
    struct Race
    {
        QString file;
        qint64 day;
        bool run = false;
    } race{file, first};
    const auto otherUser = [](unsigned, void *context, void *statement, void *) {
        auto &r = *static_cast<Race *>(context);
        const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
        if (!r.run && sql.startsWith(QStringLiteral("BEGIN"))) {
            r.run = true;
            sqliteshell::rows(r.file,
                              QStringLiteral("INSERT INTO STAPEL (ID, NR, NAME, VON, BIS, KZGESCHLOSSEN) VALUES "
                                             "(999, 2, 'Anderer Benutzer', %1, %1, 0)")
                                  .arg(r.day));
        }
        return 0;
    };
    bool closed = false;
    formScript = [&](QDialog &form) {
        auto &dialog = static_cast<accounting::batches::fFIBUSTAPELDetails &>(form);
        const auto &fields = dialog.fields();
        ASSERT_EQ(fields.txtNR->Text(), QStringLiteral("2"));
        fields.txtNAME->setText(QStringLiteral("April"));
        fields.txtVON->setText(QStringLiteral("01.04.2025"));
        fields.txtBIS->setText(QStringLiteral("30.04.2025"));
        sqlite3 *connection = previous->myDbLayer()->database()->handle();
        sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, otherUser, &race);
        dialog.XX_Speichern();
        sqlite3_trace_v2(connection, 0, nullptr, nullptr);
        closed = !dialog.Cancel();
    };
    list().XX_Neu();
    EXPECT_TRUE(race.run);
    EXPECT_TRUE(closed) << "saved at the first Speichern";
    EXPECT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Die Stapelnummer 2 wurde inzwischen von einem anderen Benutzer "
                                               "vergeben. Der Stapel wurde unter der Nummer 3 gespeichert."));
    EXPECT_EQ(sqliteshell::rows(file, QStringLiteral("SELECT NR, NAME FROM STAPEL WHERE NR >= 2 ORDER BY NR")),
              (QStringList{QStringLiteral("2|Anderer Benutzer"), QStringLiteral("3|April")}));
    EXPECT_EQ(cell(list().grid()->Row(), "NAME"), QStringLiteral("April"));
    EXPECT_EQ(cell(list().grid()->Row(), "NR"), QStringLiteral("3"));
}

// The number shown is the one the save takes when nobody else makes a batch: also after the year's last batch was
// deleted, whose number the counter does not give again.
TEST_F(BatchScreens, TheNumberShownIsTheOneTheBatchTakes)
{
    std::vector<QString> shown;
    formScript = [&](QDialog &form) {
        auto &dialog = static_cast<accounting::batches::fFIBUSTAPELDetails &>(form);
        const auto &fields = dialog.fields();
        shown.push_back(fields.txtNR->Text());
        fields.txtNAME->setText(QStringLiteral("April"));
        fields.txtVON->setText(QStringLiteral("01.04.2025"));
        fields.txtBIS->setText(QStringLiteral("30.04.2025"));
        dialog.XX_Speichern();
    };
    list().XX_Neu();
    selectRow(3);
    answers = {platform::vbYes};
    button("cmdLoeschen").click();
    ASSERT_EQ(list().grid()->RowCount(), 2);
    list().XX_Neu();
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAPEL WHERE NR = 3 AND NAME = 'April'")), 1);
    EXPECT_EQ(messages.size(), 1u) << "only the question before the delete";
}

// Another program deletes the batch whose details are being changed: "Speichern" tells once that it was deleted (a
// notice, no error), the dialog closes, and the list no longer shows the batch.
TEST_F(BatchScreens, ABatchAnotherProgramDeletedIsToldOnceAndLeavesTheList)
{
    selectRow(2);
    const qint32 gone = list().grid()->CellValue(2, QStringLiteral("ID")).toInt();
    bool closed = false;
    formScript = [&](QDialog &form) {
        auto &dialog = static_cast<accounting::batches::fFIBUSTAPELDetails &>(form);
        dialog.fields().txtNAME->setText(QStringLiteral("März, umbenannt"));
        sqliteshell::rows(
            previous->myDbLayer()->DBName(),
            QStringLiteral("DELETE FROM BUCHUNGEN WHERE STAPELNR = %1; DELETE FROM STAPEL WHERE ID = %1").arg(gone));
        dialog.XX_Speichern();
        closed = !dialog.Cancel();
        EXPECT_FALSE(dialog.form().IsDirty());
    };
    messages.clear();
    list().XX_Bearbeiten(false);
    EXPECT_TRUE(closed);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text.toStdString(),
              "Der Stapel 1 wurde mittlerweile von einem anderen Benutzer gelöscht.");
    EXPECT_EQ(list().grid()->RowCount(), 1);
}

// A batch another program stores joins the list when it is read anew, by the frame's "Aktualisieren" (the list reads
// the batch table only then and after its own commands).
TEST_F(BatchScreens, ABatchAnotherProgramStoredShowsOnAktualisieren)
{
    const qint64 first = QDate(1899, 12, 30).daysTo(QDate(2025, 5, 1));
    sqliteshell::rows(
        previous->myDbLayer()->DBName(),
        QStringLiteral("INSERT INTO STAPEL (ID, NR, NAME, VON, BIS, KZGESCHLOSSEN) VALUES (998, 7, 'Mai', "
                       "%1, %1, 0)")
            .arg(first));
    EXPECT_EQ(list().grid()->RowCount(), 2);
    ASSERT_TRUE(QMetaObject::invokeMethod(&content, "Reload"));
    ASSERT_EQ(list().grid()->RowCount(), 3);
    EXPECT_EQ(cell(3, "NAME"), QStringLiteral("Mai"));
}

TEST_F(BatchScreens, CancellingANewBatchLeavesTheListAsItWas)
{
    formScript = [](QDialog &form) {
        auto &dialog = static_cast<accounting::batches::fFIBUSTAPELDetails &>(form);
        dialog.fields().txtNAME->setText(QStringLiteral("Verworfen"));
        dialog.XX_Abbrechen();
    };
    list().XX_Neu();
    EXPECT_EQ(list().ParentObj()->CountAll(), 2);
    EXPECT_EQ(list().grid()->RowCount(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAPEL")), 2);
}

TEST_F(BatchScreens, AnOpenBatchKeepsItsPeriodAndAPostedOneOnlyShows)
{
    struct Case
    {
        int row;
        bool saveShown;
        QString cancelText;
    };
    for (const Case &c : {Case{2, true, QStringLiteral("Abbrechen")}, Case{1, false, QStringLiteral("Schließen")}}) {
        SCOPED_TRACE(c.row);
        selectRow(c.row);
        bool shown = false;
        formScript = [&](QDialog &form) {
            auto &dialog = static_cast<accounting::batches::fFIBUSTAPELDetails &>(form);
            shown = true;
            EXPECT_TRUE(dialog.fields().txtVON->ReadOnly());
            EXPECT_TRUE(dialog.fields().txtBIS->ReadOnly());
            EXPECT_EQ(dialog.fields().txtNAME->ReadOnly(), !c.saveShown);
            EXPECT_EQ(!form.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->isHidden(), c.saveShown);
            EXPECT_EQ(form.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->text(), c.cancelText);
            dialog.XX_Abbrechen();
        };
        list().XX_Bearbeiten(false);
        EXPECT_TRUE(shown);
    }
}

} // namespace

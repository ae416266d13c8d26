// The event log reads today's error log of the club folder back, field by field, and empties it on request.

#include "ClubFixture.h"

#include "admin/EventLogFile.h"
#include "admin/fEreignisprotokoll.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/Dialogs.h"
#include "platform/TextFiles.h"
#include "shell/ErrorSink.h"
#include "shell/fError.h"

#include "FileBytes.h"
#include "HostileFiles.h"
#include "LinkAtTheName.h"
#include "TimeBounds.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

class EventLog : public ClubFixture
{
protected:
    platform::DataGrid &grid() { return *window.findChild<platform::DataGrid *>(QStringLiteral("Grid")); }

    void report(qint32 number, const QString &description, const QString &objekt, const QString &zusatz = QString())
    {
        basAllgemein::ErrorHandling(number, description, objekt, QStringLiteral("Routine"), zusatz);
    }

    fEreignisprotokoll window;
};

TEST_F(EventLog, WithoutTodaysLogTheListIsEmpty)
{
    window.LoadData();
    EXPECT_EQ(grid().ItemCount(), 0);
    EXPECT_FALSE(QFile::exists(fEreignisprotokoll::LogFilePath()));
}

// As the window opens, the message of an entry is in sight: its column begins inside the list and shows a good part
// of the text.
TEST_F(EventLog, TheMessageColumnIsInSightWhenTheWindowOpens)
{
    report(5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"), QStringLiteral("fBeispiel"));
    window.LoadData();
    window.show();
    QApplication::processEvents();
    QHeaderView *header = grid().View()->header();
    const int message = grid().Column(QStringLiteral("BESCHREIBUNG"))->Index() - 1;
    const int start = header->sectionViewportPosition(message);
    const int inSight = std::min(start + header->sectionSize(message), header->viewport()->width()) - start;
    EXPECT_GE(start, 0);
    EXPECT_GE(inSight, 250) << "starts at " << start << " of " << header->viewport()->width();
}

// Whoever may write the club folder can put a pipe, a link to /dev/zero or a sparse file of 40 GB at today's error
// log: the event log waited at the pipe, and read the others until the memory ran out, at every reading. It reads
// none of them: the list stays empty, and the window says why until the log is one again.
TEST_F(EventLog, ALogThatIsNoFileOrLargerThanADaysLogIsRefusedAtOnceAndTheWindowSaysWhy)
{
    const QString path = fEreignisprotokoll::LogFilePath();
    auto *hint = window.findChild<QLabel *>(QStringLiteral("lblHinweis"));
    ASSERT_NE(hint, nullptr);
    window.show();
    for (const testfiles::Hostile hostile : testfiles::hostileFiles) {
        SCOPED_TRACE(testfiles::described(hostile));
        const testfiles::PlantedHostile planted(path, hostile);
        ASSERT_TRUE(planted.made());
        const testfiles::RoadRun run = testfiles::readOnTheRoad("event log", [&] { window.LoadData(); });
        testfiles::expectRefusedAtOnce(planted, run);
        EXPECT_EQ(grid().ItemCount(), 0);
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->text(), testfiles::refusalInClubOf(hostile, path, "das Fehlerprotokoll eines Tages", "32 MB"));
    }
    report(5, QStringLiteral("Wieder lesbar"), QStringLiteral("conTODAY"));
    window.LoadData();
    EXPECT_EQ(grid().ItemCount(), 1);
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(EventLog, ReadsEveryRecordOfTodaysLogAndLeerenEmptiesIt)
{
    report(3022, QStringLiteral("Doppelter Schlüssel"), QStringLiteral("clsADRESSENItem"));
    // Commas and quotes inside the texts do not split the record.
    report(94, QStringLiteral("Ungültige \"Null\", bitte prüfen"), QStringLiteral("fMDI"),
           QStringLiteral("SELECT * FROM ADRESSEN WHERE NAME1='A,B'"));
    report(5, QStringLiteral("Dritter"), QStringLiteral("conTODAY"));
    ASSERT_EQ(errors.Count(), 3);

    window.LoadData();
    ASSERT_EQ(grid().ItemCount(), 3);
    EXPECT_EQ(grid().CellText(1, QStringLiteral("NUMMER")), QStringLiteral("3022"));
    EXPECT_EQ(grid().CellText(1, QStringLiteral("OBJEKT")), QStringLiteral("clsADRESSENItem"));
    EXPECT_EQ(grid().CellText(1, QStringLiteral("ROUTINE")), QStringLiteral("Routine"));
    EXPECT_EQ(grid().CellText(1, QStringLiteral("DATUM")), QStringLiteral("13.12.2026"));
    EXPECT_EQ(grid().CellText(1, QStringLiteral("UHRZEIT")), QStringLiteral("10:30:00"));
    EXPECT_EQ(grid().CellText(1, QStringLiteral("BENUTZER")), errors.Item(1)->CurrentUser);
    EXPECT_EQ(grid().CellText(1, QStringLiteral("DBNAME")), errors.Item(1)->Databasename);
    EXPECT_FALSE(errors.Item(1)->Databasename.isEmpty());
    EXPECT_EQ(grid().CellText(2, QStringLiteral("BESCHREIBUNG")), QStringLiteral("Ungültige \"Null\", bitte prüfen"));
    EXPECT_EQ(grid().CellText(2, QStringLiteral("ZUSATZ")), QStringLiteral("SELECT * FROM ADRESSEN WHERE NAME1='A,B'"));
    EXPECT_EQ(grid().CellText(3, QStringLiteral("COLINDEX")), QStringLiteral("3"));
    EXPECT_EQ(errors.Count(), 3) << "the shared collection is not touched";

    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdClear")), Qt::LeftButton);
    EXPECT_EQ(grid().ItemCount(), 0);
    EXPECT_TRUE(QFile::exists(fEreignisprotokoll::LogFilePath()));
    EXPECT_EQ(QFileInfo(fEreignisprotokoll::LogFilePath()).size(), 0);
}

// "Leeren" empties the log by an empty file in its place: a link put at the log's name is replaced, and what it
// points to is neither emptied nor made.
TEST_F(EventLog, ALinkAtTheNameItWritesIsReplacedAndWhatItPointsToStaysAsItWas)
{
    // As the program sets it for a data folder of one user.
    const mode_t previousMask = ::umask(077);
    window.LoadData();
    testfiles::expectEveryLinkReplaced({
        {"Leeren of today's log", [] { return fEreignisprotokoll::LogFilePath(); },
         [this] { QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdClear")), Qt::LeftButton); },
         [](const QString &log) {
             EXPECT_EQ(testfiles::bytes(log), QByteArray());
             EXPECT_EQ(testfiles::mode(log), 0600u) << std::oct << testfiles::mode(log);
         }},
    });
    ::umask(previousMask);
}

TEST_F(EventLog, ADamagedRecordIsSkipped)
{
    report(1, QStringLiteral("Gut"), QStringLiteral("A"));
    platform::appendTextLine(fEreignisprotokoll::LogFilePath(), QStringLiteral("kein Datensatz"));
    report(2, QStringLiteral("Auch gut"), QStringLiteral("B"));
    window.LoadData();
    ASSERT_EQ(grid().ItemCount(), 2);
    EXPECT_EQ(grid().CellText(2, QStringLiteral("BESCHREIBUNG")), QStringLiteral("Auch gut"));
}

TEST_F(EventLog, ADoubleClickShowsTheRowsEntryAndLeavesTheSharedCollectionAlone)
{
    report(1, QStringLiteral("Erster"), QStringLiteral("A"));
    report(2, QStringLiteral("Zweiter"), QStringLiteral("B"));
    window.LoadData();
    grid().setRow(2);
    ASSERT_EQ(window.CurrentColIndex(), 2);

    QStringList shown;
    const platform::FormHandler previous = platform::setFormHandler([&shown](QDialog &form) {
        const auto *list = form.findChild<QListWidget *>(QStringLiteral("lstErrors"));
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        form.show();
        form.close();
    });
    Q_EMIT grid().DblClick();
    platform::setFormHandler(previous);

    EXPECT_EQ(shown, QStringList{QStringLiteral("Zweiter")});
    EXPECT_EQ(window.Entries()->Count(), 0) << "leaving the window empties the list's own collection";
    EXPECT_EQ(errors.Count(), 2);
    window.LoadData();
    EXPECT_EQ(grid().ItemCount(), 2) << "the next reading rebuilds it from the file";
}

// The records of a day's log as the program writes them, numbered from `first` on, in one piece.
QByteArray logRecords(qint64 first, qint64 count)
{
    QByteArray bytes;
    bytes.reserve(count * 64);
    for (qint64 n = first; n < first + count; ++n)
        bytes += QByteArray::number(n % 100000) + ",\"F" + QByteArray::number(n) +
                 "\",\"\",\"O\",\"R\",\"\",\"\",\"13.12.2026\",\"10:30:00\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                 "\"\"\r\n";
    return bytes;
}

// A day's log just under its bound, of more than half a million short records: the event log held every record twice
// (1.5 GB), read the unchanged file every five seconds with most of a core, and kept the memory after "OK". It shows
// the newest records, says that older ones are left out, reads nothing while the file is unchanged, and of a file
// that grew only what was appended.
TEST_F(EventLog, ALogOfMoreRecordsThanTheListShowsKeepsTheNewestAndReadsOnlyWhatChanged)
{
    const QString path = fEreignisprotokoll::LogFilePath();
    const qint64 written = 31 * platform::MiB / 96;
    ASSERT_TRUE(testfiles::write(path, logRecords(1, written)));
    ASSERT_LT(QFileInfo(path).size(), admin::EventLogFile::bound.bytes);
    ASSERT_GT(written, 2 * admin::EventLogFile::mostShown);
    auto *hint = window.findChild<QLabel *>(QStringLiteral("lblHinweis"));
    window.show();
    window.LoadData();

    constexpr qint64 shown = admin::EventLogFile::mostShown;
    ASSERT_EQ(grid().ItemCount(), shown);
    ASSERT_EQ(window.Entries()->Count(), shown) << "only the rows shown are held";
    EXPECT_EQ(grid().CellText(1, QStringLiteral("BESCHREIBUNG")), QStringLiteral("F%1").arg(written - shown + 1));
    EXPECT_EQ(grid().CellText(int(shown), QStringLiteral("BESCHREIBUNG")), QStringLiteral("F%1").arg(written));
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("Gezeigt werden die neuesten 10.000 Einträge des Tages; ältere stehen "
                                           "weiter in der Datei %1, werden hier aber nicht aufgeführt.")
                                .arg(path));

    // The same file, size and time of change: nothing is read. (Its bytes changed behind the program's back, as
    // nothing of the program ever changes them, and the list shows what it read before.)
    struct stat before = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray last = logRecords(written, 1);
        last.replace("\"F", "\"X");
        ASSERT_TRUE(file.seek(file.size() - last.size()));
        ASSERT_EQ(file.write(last), last.size());
    }
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    clsErrors *held = window.Entries();
    window.LoadData();
    EXPECT_EQ(window.Entries(), held) << "the list stands";
    EXPECT_EQ(grid().CellText(int(shown), QStringLiteral("BESCHREIBUNG")), QStringLiteral("F%1").arg(written));

    // Appended: only the new record is read; it comes at the end, and the oldest shown goes.
    report(7, QStringLiteral("Neu angefügt"), QStringLiteral("conTODAY"));
    window.LoadData();
    ASSERT_EQ(grid().ItemCount(), shown);
    EXPECT_EQ(grid().CellText(int(shown), QStringLiteral("BESCHREIBUNG")), QStringLiteral("Neu angefügt"));
    EXPECT_EQ(grid().CellText(int(shown) - 1, QStringLiteral("BESCHREIBUNG")), QStringLiteral("F%1").arg(written))
        << "what was read before is not read again";
    EXPECT_EQ(grid().CellText(1, QStringLiteral("BESCHREIBUNG")), QStringLiteral("F%1").arg(written - shown + 2));

    // Emptied: nothing left out any more.
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdClear")), Qt::LeftButton);
    EXPECT_EQ(grid().ItemCount(), 0);
    EXPECT_FALSE(hint->isVisible());
}

// A record the program writes just as the log is read is read once its line is complete; a log of fewer records than
// the list shows says nothing of older ones.
TEST_F(EventLog, ARecordIsReadOnceItsLineIsComplete)
{
    const QString path = fEreignisprotokoll::LogFilePath();
    const QByteArray second = logRecords(2, 1);
    ASSERT_TRUE(testfiles::write(path, logRecords(1, 1) + second.left(20)));
    window.LoadData();
    EXPECT_EQ(grid().ItemCount(), 1);
    EXPECT_FALSE(window.findChild<QLabel *>(QStringLiteral("lblHinweis"))->isVisible());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_EQ(file.write(second.mid(20)), second.size() - 20);
    }
    window.LoadData();
    ASSERT_EQ(grid().ItemCount(), 2);
    EXPECT_EQ(grid().CellText(2, QStringLiteral("BESCHREIBUNG")), QStringLiteral("F2"));
}

// Whoever may write the club folder can put one line of 32 MB of commas into today's log while the event log is open:
// split whole before its fields were counted, it took 1.7 GB and seconds of a core at every reading, and touching the
// file every five seconds kept it so. The line is skipped unparsed and the window says so; the records around it are
// shown; the file touched, whose content did not change, is not parsed again.
TEST_F(EventLog, ALineLongerThanARecordIsSkippedWithAWordAndATouchedLogIsNotReadAgain)
{
    const QString path = fEreignisprotokoll::LogFilePath();
    // Room is left for a record appended later.
    QByteArray commas(admin::EventLogFile::bound.bytes - 4096, ',');
    ASSERT_TRUE(testfiles::write(path, logRecords(1, 1) + commas + "\r\n" + logRecords(2, 1)));
    commas = QByteArray();
    ASSERT_LT(QFileInfo(path).size(), admin::EventLogFile::bound.bytes);
    auto *hint = window.findChild<QLabel *>(QStringLiteral("lblHinweis"));
    window.show();
    const testfiles::RoadRun first = testfiles::readOnTheRoad("event log", [&] { window.LoadData(); });
    EXPECT_LT(first.grewBy, 128LL << 20) << "the file itself is 32 MB";
    EXPECT_LT(first.took.count(), testtime::bound(5000));
    ASSERT_EQ(grid().ItemCount(), 2);
    EXPECT_EQ(grid().CellText(1, QStringLiteral("BESCHREIBUNG")), QStringLiteral("F1"));
    EXPECT_EQ(grid().CellText(2, QStringLiteral("BESCHREIBUNG")), QStringLiteral("F2"));
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("Eine Zeile der Datei %1 ist länger, als ein Eintrag sein kann (mehr als 1 "
                                           "MB), und wird übergangen.")
                                .arg(path));

    // Touched: the time of change is new, the content the same.
    clsErrors *held = window.Entries();
    for (int touch = 1; touch <= 3; ++touch) {
        struct stat before = {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
        struct timespec times[2] = {before.st_atim, before.st_mtim};
        times[1].tv_sec += touch;
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        const testfiles::RoadRun again = testfiles::readOnTheRoad("event log", [&] { window.LoadData(); });
        EXPECT_LT(again.grewBy, 128LL << 20);
        EXPECT_EQ(window.Entries(), held) << "the list stands";
        EXPECT_TRUE(hint->isVisible());
    }

    // A record appended after it is read as ever.
    report(7, QStringLiteral("Neu angefügt"), QStringLiteral("conTODAY"));
    window.LoadData();
    ASSERT_EQ(grid().ItemCount(), 3);
    EXPECT_EQ(grid().CellText(3, QStringLiteral("BESCHREIBUNG")), QStringLiteral("Neu angefügt"));
}

} // namespace

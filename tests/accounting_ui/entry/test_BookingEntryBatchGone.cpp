// Another user's program changes the batch the entry is open on while the treasurer types a line, through a
// connection of its own to the year's file: it deletes the batch (as the batch list deletes it, its bookings with it)
// or posts it. "Buchen" then writes nothing: a deleted batch is told in a notice, with no error window, and the entry
// ends, since nothing typed has a batch to go to; a posted batch is refused with its reason and the line stays. The
// year's file never holds a booking without its batch.

#include "BookingEntryFixture.h"

#include "dblayer/clsDbLayer.h"
#include "shell/ErrorSink.h"
#include "SqliteDatabase.h"
#include "WriteCheck.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <sqlite3.h>

namespace {

const QString batchGone = QStringLiteral("Der Stapel, zu dem diese Buchung gehört, wurde mittlerweile von einem "
                                         "anderen Benutzer gelöscht. Die Änderungen wurden nicht gespeichert.");

class BookingEntryBatchGone : public BookingEntryFixture
{
protected:
    // The other user's program, on a connection of its own to the year's file.
    void otherProgram(std::initializer_list<const char *> statements)
    {
        clsDbLayer other;
        other.setErrors(&errors);
        ASSERT_TRUE(other.OpenIt(year->myDbLayer()->DBName(), false, true)) << errorText();
        {
            const writecheck::TestWrites planted("another user's delete, made by hand");
            for (const char *statement : statements)
                ASSERT_TRUE(other.ExecuteSQL(QString::fromLatin1(statement), {batch->ID()}, QStringLiteral("Test"),
                                             QStringLiteral("otherProgram")))
                    << errorText();
        }
        other.CloseIt();
    }

    // A line that would be booked: 10,00 from the bank to the cash box, typed as the user types it.
    void typeLine()
    {
        ASSERT_TRUE(userinput::typeInto(*field("txtBUCHTEXT")->textBox(), QStringLiteral("Barabhebung")));
        ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG")->textBox(), QStringLiteral("77")));
        press(Qt::Key_Plus, Qt::KeypadModifier);
        for (const auto &[name, number] : {std::pair{"txtKONTO", "1000"}, std::pair{"txtGEGENKONTO", "1200"}}) {
            ASSERT_TRUE(userinput::typeInto(*field(name)->textBox(), QLatin1String(number)));
            press(Qt::Key_Return);
        }
    }

    // Bookings of the year's file whose batch is not stored.
    qint32 bookingsWithoutBatch()
    {
        return yearScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE STAPELNR NOT IN (SELECT ID FROM "
                                         "STAPEL)"))
            .toInt();
    }
};

TEST_F(BookingEntryBatchGone, BuchenIntoABatchAnotherUserDeletedWritesNothingAndTheEntryEnds)
{
    openEntry();
    typeLine();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(messages.empty()) << lastMessage().toStdString();
    otherProgram({"DELETE FROM BUCHUNGEN WHERE STAPELNR = ?", "DELETE FROM STAPEL WHERE ID = ?"});
    ASSERT_FALSE(HasFatalFailure());

    QSignalSpy finished(window.get(), &accounting::entry::conFIBUSBUCHEN::Finished);
    ASSERT_TRUE(userinput::clickButton(*window, "cmdBuchen"));
    ASSERT_EQ(messages.size(), 1u) << lastMessage().toStdString() << errorText().toStdString()
                                   << yearScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")).toInt();
    EXPECT_EQ(messages.front().text.toStdString(), batchGone.toStdString());
    EXPECT_EQ(messages.front().title, QStringLiteral("Hinweis"));
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")).toInt(), 0);
    EXPECT_EQ(bookingsWithoutBatch(), 0);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM STAPEL")).toInt(), 0) << "the batch is not written back";
    EXPECT_EQ(finished.count(), 1) << "the entry of a batch that is gone ends";
}

// The same road against a batch the other user posted: the line is refused with the posted batch named and the way
// that works, in a notice alone (no error window, nothing in the error log, which would name the member database
// for a save of the year's file), nothing is written, and the line stays for the user to take elsewhere.
TEST_F(BookingEntryBatchGone, BuchenIntoABatchAnotherUserPostedIsRefusedAndTheLineStays)
{
    openEntry();
    typeLine();
    ASSERT_FALSE(HasFatalFailure());
    otherProgram({"UPDATE STAPEL SET KZGESCHLOSSEN = TRUE WHERE ID = ?"});
    ASSERT_FALSE(HasFatalFailure());

    shell::ErrorSink::instance().setErrors(&errors);
    const auto restore = qScopeGuard([] { shell::ErrorSink::instance().setErrors(nullptr); });
    QSignalSpy finished(window.get(), &accounting::entry::conFIBUSBUCHEN::Finished);
    messages.clear();
    formsShown.clear();
    ASSERT_TRUE(userinput::clickButton(*window, "cmdBuchen"));
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u) << lastMessage().toStdString();
    EXPECT_EQ(messages.front().text.toStdString(),
              "Die Buchung wurde nicht gespeichert.\n\nDer Stapel 1 ist gebucht: seine Buchungen können nicht mehr "
              "angelegt, geändert oder gelöscht werden.\n\nIhre Eingaben bleiben stehen; erfassen Sie die Buchung "
              "bitte in einem anderen, offenen Stapel.");
    EXPECT_EQ(messages.front().title, QStringLiteral("Hinweis"));
    EXPECT_FALSE(formsShown.contains(QStringLiteral("fError"))) << "no error window";
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")).toInt(), 0);
    EXPECT_EQ(field("txtBUCHTEXT")->Text(), QStringLiteral("Barabhebung"));
    EXPECT_EQ(finished.count(), 0);
}

// The batch is looked up inside the booking's own write transaction: another user's program that tries to delete it
// right as the save looks it up there is refused at once (it waits no longer than that), and the booking stands under
// its batch.
TEST_F(BookingEntryBatchGone, NoOtherUserDeletesTheBatchBetweenTheCheckAndTheWrite)
{
    struct Race
    {
        sqlite3 *connection = nullptr;
        clsDbLayer other;
        clsErrors theirs; // the other program's refusal is its own
        qint32 batchId = 0;
        bool tried = false;
        bool deleted = false;
    } race;
    race.other.setErrors(&race.theirs);
    ASSERT_TRUE(race.other.OpenIt(year->myDbLayer()->DBName(), false, true)) << errorLines(race.theirs).toStdString();
    ASSERT_TRUE(race.other.ExecuteNative(QStringLiteral("PRAGMA busy_timeout = 0"), {}, QStringLiteral("Test"),
                                         QStringLiteral("race")));
    race.batchId = batch->ID();
    race.connection = year->myDbLayer()->database()->handle();
    const auto otherUser = [](unsigned, void *context, void *statement, void *) {
        auto &r = *static_cast<Race *>(context);
        const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
        // The look-up the write makes, inside its transaction.
        if (!r.tried && !sqlite3_get_autocommit(r.connection) &&
            sql.contains(QStringLiteral("FROM STAPEL WHERE ID = ? LIMIT 1"))) {
            r.tried = true;
            r.deleted = r.other.ExecuteSQL(QStringLiteral("DELETE FROM STAPEL WHERE ID = ?"), {r.batchId},
                                           QStringLiteral("Test"), QStringLiteral("race"));
        }
        return 0;
    };
    openEntry();
    typeLine();
    ASSERT_FALSE(HasFatalFailure());
    sqlite3_trace_v2(race.connection, SQLITE_TRACE_STMT, otherUser, &race);
    const bool clicked = userinput::clickButton(*window, "cmdBuchen");
    sqlite3_trace_v2(race.connection, 0, nullptr, nullptr);
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(race.tried);
    EXPECT_FALSE(race.deleted) << "the other program deleted the batch between the check and the write";
    EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(storedBookings(), 1);
    EXPECT_EQ(bookingsWithoutBatch(), 0);
}

} // namespace

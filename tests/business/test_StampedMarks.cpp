// The marks the journal's bookings get by whole groups (processed, kept for a manual invoice, settled by a payment):
// each row they change carries the writer, the time and a new count of updates, as after a save of the row, so that
// a window or a second program still holding the row as it was is refused on its save instead of writing the mark
// back. Rows that held the mark already keep their stamp.

#include "test_JournalFixture.h"
#include "WithOtherUser.h"

#include "pattern/RowMarks.h"
#include "pattern/UnitOfWork.h"
#include "tavoro/dues/BookingMarks.h"

#include <functional>

namespace {

const QString changedByOther = QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert.");

class StampedMarks : public JournalFixture
{
protected:
    // A booking as a window holds it.
    std::shared_ptr<clsBJOURNALItem> held(qint32 id)
    {
        auto list = std::make_shared<clsBJOURNAL>();
        journals.push_back(list);
        list->OpenCollection(QString(), id);
        return list->CountAll() > 0 ? list->Item(1) : nullptr;
    }

    // "version:writer:stamped" of a booking, stamped when its change time is the clock's.
    QString stampOf(qint32 id)
    {
        const DBRecordsetPtr rows = db().OpenNative(
            QStringLiteral("SELECT ZR_VERSION, IFNULL(LUSER, ''), LAENDERUNG FROM BJOURNAL WHERE ID = ?"), {id},
            QStringLiteral("Test"), QStringLiteral("stampOf"));
        if (!rows || rows->Eof())
            return QString();
        const bool stamped = !rows->Value(2).isNull() && conv::CDate(rows->Value(2)) == platform::now();
        return QStringLiteral("%1:%2:%3")
            .arg(rows->Value(0).toLongLong())
            .arg(rows->Value(1).toString(), stamped ? QStringLiteral("jetzt") : QStringLiteral("vorher"));
    }

    // Changes the held booking's text and saves it; the first error's text, or "" when it was saved.
    QString saveChanged(clsBJOURNALItem &booking)
    {
        errors.Clear();
        booking.setBuch_Text(QStringLiteral("geändert"));
        booking.Apply();
        return errors.Count() > 0 ? errors.Item(1)->DescriptionOriginal : QString();
    }

    // Anna Berger (address 10) without a booking.
    void freshAccount()
    {
        execute(QStringLiteral("DELETE FROM BJOURNAL"));
        execute(QStringLiteral("DELETE FROM ADRESSEN"));
        addAddress(10, 1, QStringLiteral("Anna"), QStringLiteral("Berger"));
    }

    std::vector<std::shared_ptr<clsBJOURNAL>> journals;
};

TEST_F(StampedMarks, EachMarkStampsTheRowsItChangesAndRefusesTheirStaleCopies)
{
    const struct
    {
        const char *what;
        std::function<bool(clsApplication &)> mark;
        QStringList expected; // bookings 1 to 3 after the mark
    } cases[] = {
        {"processed by ID",
         [](clsApplication &club) {
             return members::markBookingsProcessed(club.context(), {1, 2});
         },
         {QStringLiteral("1:admin:jetzt"), QStringLiteral("0::vorher"), QStringLiteral("0::vorher")}},
        {"kept for a manual invoice",
         [](clsApplication &club) {
             return members::keepForManualInvoice(club.context(), {1, 2, 3});
         },
         {QStringLiteral("1:admin:jetzt"), QStringLiteral("1:admin:jetzt"), QStringLiteral("0::vorher")}},
        {"processed where the dues key balances",
         [](clsApplication &club) {
             members::VerarbeiteteBuchungenKennzeichnen(&club, 10);
             return true;
         },
         {QStringLiteral("1:admin:jetzt"), QStringLiteral("0::vorher"), QStringLiteral("0::vorher")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        freshAccount();
        // 1 debit and 4 its credit balance key 5; 2 is processed already, in no invoice; 3 is held by an invoice.
        addBooking(1, 10, QStringLiteral("1"), 30, 0);
        addBooking(2, 10, QStringLiteral("1"), 0, 0, 6);
        addBooking(3, 10, QStringLiteral("1"), 12, 0, 7);
        addBooking(4, 10, QStringLiteral("1"), 0, 30);
        execute(QStringLiteral("UPDATE BJOURNAL SET BJOKZVERARBEITET = TRUE, ID_RECHNUNGENPOS = 0 WHERE ID = 2"));
        execute(QStringLiteral("UPDATE BJOURNAL SET ID_RECHNUNGENPOS = 40 WHERE ID = 3"));
        const auto first = held(1);
        const auto third = held(3);
        ASSERT_TRUE(first && third);

        ASSERT_TRUE(c.mark(*application));
        ASSERT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ((QStringList{stampOf(1), stampOf(2), stampOf(3)}), c.expected);

        // The window's copy of a marked row is refused and the mark stays; an unmarked row saves as ever.
        EXPECT_TRUE(saveChanged(*first).startsWith(changedByOther)) << errorText();
        EXPECT_EQ(scalar(QStringLiteral("SELECT BUCH_TEXT FROM BJOURNAL WHERE ID = 1")).toString(),
                  QStringLiteral("Beitrag"));
        EXPECT_EQ(saveChanged(*third), QString());
        errors.Clear();
    }
}

// A statement's writes, built from the table's layout with its stamp: numbered places natively, plain places through
// the Jet translator, with or without assignments of the caller's own. Each writes its values where it means them
// and stamps the rows it writes, no others.
TEST_F(StampedMarks, EveryFormOfAStampedWriteStampsTheRowsItWritesAndNoOthers)
{
    const pattern::TableLayout &layout = clsBJOURNALItem::tableLayout();
    const QString routine = QStringLiteral("stamped");
    const struct
    {
        const char *what;
        std::function<bool(pattern::DataContext &)> write;
        QStringList expected; // "text:soll:stamp" of bookings 1 to 3 after the write
    } cases[] = {
        {"numbered places",
         [&](pattern::DataContext &context) {
             return pattern::updateStamped(
                 context, layout,
                 {.set = QStringLiteral("BUCH_TEXT = ?1, SOLL = ?2"), .where = QStringLiteral("ID = ?3")},
                 {QStringLiteral("neu"), 7, 2}, QStringLiteral("Test"), routine);
         },
         {QStringLiteral("Beitrag:30:0::vorher"), QStringLiteral("neu:7:1:admin:jetzt"),
          QStringLiteral("Beitrag:12:0::vorher")}},
        {"numbered places with a table read beside",
         [&](pattern::DataContext &context) {
             return pattern::updateStamped(context, layout,
                                           {.set = QStringLiteral("SOLL = J.value ->> 1"),
                                            .from = QStringLiteral("json_each(?1) AS J"),
                                            .where = QStringLiteral("BJOURNAL.ID = J.value ->> 0")},
                                           {QStringLiteral("[[1, 8], [3, 9]]")}, QStringLiteral("Test"), routine);
         },
         {QStringLiteral("Beitrag:8:1:admin:jetzt"), QStringLiteral("Beitrag:0:0::vorher"),
          QStringLiteral("Beitrag:9:1:admin:jetzt")}},
        {"plain places through the Jet translator",
         [&](pattern::DataContext &context) {
             const pattern::StampedStatement update(context, layout,
                                                    {.set = QStringLiteral("BUCH_TEXT = ?"),
                                                     .where = QStringLiteral("ID IN (?, ?) AND KZSTORNIERT = False")});
             return context.DBLayer()->ExecuteSQL(update.sql().SQL(), update.values({QStringLiteral("neu")}, {1, 2}),
                                                  QStringLiteral("Test"), routine);
         },
         {QStringLiteral("neu:30:1:admin:jetzt"), QStringLiteral("neu:0:1:admin:jetzt"),
          QStringLiteral("Beitrag:12:0::vorher")}},
        {"the stamp alone",
         [&](pattern::DataContext &context) {
             const pattern::StampedStatement update(context, layout, {.where = QStringLiteral("ID = ?")});
             return context.DBLayer()->ExecuteSQL(update.sql().SQL(), update.values({}, {3}), QStringLiteral("Test"),
                                                  routine);
         },
         {QStringLiteral("Beitrag:30:0::vorher"), QStringLiteral("Beitrag:0:0::vorher"),
          QStringLiteral("Beitrag:12:1:admin:jetzt")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        freshAccount();
        addBooking(1, 10, QStringLiteral("1"), 30, 0);
        addBooking(2, 10, QStringLiteral("1"), 0, 0);
        addBooking(3, 10, QStringLiteral("1"), 12, 0);
        // In a unit of work, as every caller writes them.
        ASSERT_TRUE(pattern::runAsUnit(application->context(), [&](pattern::UnitOfWork &) {
            return c.write(application->context());
        })) << errorText();
        QStringList written;
        for (const qint32 id : {1, 2, 3})
            written << QStringLiteral("%1:%2:%3")
                           .arg(scalar(QStringLiteral("SELECT BUCH_TEXT FROM BJOURNAL WHERE ID = ?"), {id}).toString())
                           .arg(scalar(QStringLiteral("SELECT SOLL FROM BJOURNAL WHERE ID = ?"), {id}).toDouble())
                           .arg(stampOf(id));
        EXPECT_EQ(written, c.expected);
        EXPECT_EQ(errors.Count(), 0) << errorText();
    }
}

// A payment that settles its key marks the key's rows: the payment itself goes on from its row as stored and can be
// changed again in its window, an older row of the key held before is refused.
TEST_F(StampedMarks, APaymentThatSettlesItsKeyStampsTheKeysRows)
{
    addAddress(10, 1, QStringLiteral("Anna"), QStringLiteral("Berger"));
    addBooking(1, 10, QStringLiteral("1"), 30, 0);
    const auto debit = held(1);
    const auto owner = address(10);
    ASSERT_TRUE(debit && owner);
    const auto journal = account(owner);
    const auto payment = newBooking(*journal, QStringLiteral("1"), 0, 30);
    payment->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_NE(scalar(QStringLiteral("SELECT BJOKZVERARBEITET FROM BJOURNAL WHERE ID = 1")).toInt(), 0);
    EXPECT_EQ(stampOf(1), QStringLiteral("1:admin:jetzt"));
    EXPECT_EQ(stampOf(payment->ID()), QStringLiteral("1:admin:jetzt"));

    EXPECT_EQ(saveChanged(*payment), QString());
    EXPECT_TRUE(saveChanged(*debit).startsWith(changedByOther)) << errorText();
}

// The same with the mark set by a second program on the same club while this one holds the booking.
class StampedMarksTwoPrograms : public WithOtherUser<StampedMarks>
{
};

TEST_F(StampedMarksTwoPrograms, ARowMarkedByTheOtherProgramIsRefusedOnSave)
{
    addAddress(10, 1, QStringLiteral("Anna"), QStringLiteral("Berger"));
    addBooking(1, 10, QStringLiteral("1"), 30, 0);
    addBooking(2, 10, QStringLiteral("1"), 12, 0);
    startOtherUser([this](const QString &command) {
        if (command == QLatin1String("verarbeitet"))
            return members::markBookingsProcessed(application->context(), {1}) ? QStringLiteral("ok")
                                                                               : QStringLiteral("nein");
        return QStringLiteral("unbekannt");
    });
    const auto marked = held(1);
    const auto untouched = held(2);
    ASSERT_TRUE(marked && untouched);
    ASSERT_EQ(other.ask(QStringLiteral("verarbeitet")), QStringLiteral("ok"));
    EXPECT_EQ(stampOf(1), QStringLiteral("1:admin:jetzt"));
    EXPECT_TRUE(marked->IsChanged());
    EXPECT_FALSE(untouched->IsChanged());
    EXPECT_TRUE(saveChanged(*marked).startsWith(changedByOther)) << errorText();
    EXPECT_NE(scalar(QStringLiteral("SELECT BJOKZVERARBEITET FROM BJOURNAL WHERE ID = 1")).toInt(), 0)
        << "the mark is not written back";
    EXPECT_EQ(saveChanged(*untouched), QString());
}

} // namespace

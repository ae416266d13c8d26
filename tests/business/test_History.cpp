// The change history: entries written at once with their values as text, loaded back with the NULL rules, and
// the module's shared history object, which must not hold every row of a long bulk run.

#include "ClubFixture.h"

#include "dblayer/DBTransaction.h"
#include "platform/BasicConversions.h"
#include "tavoro/members/clsHISTORY.h"
#include "tavoro/members/HistoryBatch.h"

#include <span>

namespace {

// Runs clsHISTORY against the club database and checks each write twice: in the entry the object
// holds and in the row of table HISTORY. A change goes in through Add, which hands the entry back,
// or through AddChange, as the bulk runs here do. Without a batch the row is inserted at once;
// while a HistoryBatch lives, changes are collected and the history objects get their entries at
// the flush. The batch tests record the same changes singly first and compare the stored rows.
// Several tests depend on the order in which scopes end: batch before error scope or transaction.
class History : public ClubFixture
{
protected:
    // Counts what the table holds, not what a history object keeps in memory. Changes collected by
    // an unflushed batch are therefore missing from it, which the batch tests use.
    qint32 historyRows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY")).toInt(); }
    // Every stored row with its values as SQLite holds them but its ID, in storage order.
    QStringList storedHistory()
    {
        // quote() writes NULL as the word NULL and text in quotation marks, so the joined line
        // tells an empty text from NULL and the text '5' from the number 5. The ID is left out
        // because rows inserted in a later run may get other IDs. Both time stamps are included,
        // so two runs compare equal only if platform::now() gave both the same time.
        QStringList rows;
        const DBRecordsetPtr stored = db().OpenNative(
            QStringLiteral("SELECT quote(TABELLE), quote(ZEITSTEMPEL), quote(FELD), quote(WERTALT), "
                           "quote(WERTNEU), quote(LUSER), quote(DATENSATZ_ID), quote(ADR_INR), quote(LAENDERUNG) "
                           "FROM HISTORY ORDER BY rowid"),
            {}, QStringLiteral("Test"), QStringLiteral("storedHistory"));
        // A null recordset gives an empty list rather than a crash. The batch test checks for 120
        // rows before it compares, so two empty lists cannot pass as equal there.
        for (; stored && !stored->Eof(); stored->MoveNext()) {
            QStringList values;
            // Nine is the number of columns in the SELECT above; a column added there must be
            // counted here too.
            for (int c = 0; c < 9; ++c)
                values << stored->Value(c).toString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Changes of every kind of value, more than one statement of a batch writes.
    static void recordChanges(pattern::HistoryWriter &writer)
    {
        // One value for each way of making text: empty, decimal, negative, boolean, date, and a
        // text with an apostrophe, which would break a statement that pasted values in unescaped.
        const QVariant values[] = {QVariant(),
                                   QVariant(1.5),
                                   QVariant(qint32(-7)),
                                   QVariant(true),
                                   QVariant(conv::dateTime(QDate(2026, 3, 1))),
                                   QVariant(QStringLiteral("O'Brien"))};
        recordChanges(writer, values);
    }
    // Takes the values from the caller, so that a test can bring its own mix. The span must not be
    // empty, because its size is the divisor of the remainders below.
    static void recordChanges(pattern::HistoryWriter &writer, std::span<const QVariant> values)
    {
        const int kinds = int(values.size());
        // The new value is the one after the old value, wrapping at the end, so each value stands
        // in both columns. With six values, row 5 goes from "O'Brien" to the empty QVariant and
        // row 6 starts again with the empty one. Field name and record number carry i, which lets
        // a test find a given row again.
        for (int i = 0; i < 120; ++i)
            writer.AddChange({QStringLiteral("ADRESSEN"), QStringLiteral("F%1").arg(i), values[size_t(i % kinds)],
                              values[size_t((i + 1) % kinds)], QString(), i, 1000 + i % 7});
    }
};

TEST_F(History, AddWithStatusOneWritesTheRowAtOnce)
{
    clsHISTORY history;
    // The first argument is the status, and 1 asks for the immediate insert. The last two are the
    // record's ID and the member's number, read back below as DATENSATZ_ID and ADR_INR.
    const auto item = history.Add(1, QStringLiteral("EHRUNGEN"), QStringLiteral("NR_EH"), 3, 5,
                                  QStringLiteral("jemand"), 0, 42, 1007);
    ASSERT_TRUE(item);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // After the insert the entry counts as saved: its status is unchanged and it carries the ID of
    // its row, which the query below uses to find it.
    EXPECT_EQ(item->Status(), pattern::StatusUnchanged);
    EXPECT_GT(item->ID(), 0);
    EXPECT_EQ(item->ColIndex(), 1);
    EXPECT_EQ(history.CountAll(), 1);
    // The entry handed out holds what was written.
    EXPECT_EQ(item->TABELLE(), QStringLiteral("EHRUNGEN"));
    EXPECT_EQ(item->WERTNEU(), QStringLiteral("5"));
    EXPECT_EQ(item->DATENSATZ_ID(), 42);
    EXPECT_EQ(item->ADR_INR(), 1007);

    const DBRecordsetPtr row =
        db().OpenRecordset(QStringLiteral("SELECT * FROM HISTORY WHERE ID=?"), {item->ID()}, QString(), QString());
    ASSERT_TRUE(row && row->RecordCount() == 1);
    EXPECT_EQ(row->FieldValue(QStringLiteral("TABELLE")).toString(), QStringLiteral("EHRUNGEN"));
    EXPECT_EQ(row->FieldValue(QStringLiteral("FELD")).toString(), QStringLiteral("NR_EH"));
    EXPECT_EQ(row->FieldValue(QStringLiteral("WERTALT")).toString(), QStringLiteral("3"));
    EXPECT_EQ(row->FieldValue(QStringLiteral("WERTNEU")).toString(), QStringLiteral("5"));
    // The writer is always the logged-in user, whoever the caller names.
    EXPECT_EQ(row->FieldValue(QStringLiteral("LUSER")).toString(), QStringLiteral("admin"));
    EXPECT_EQ(row->FieldValue(QStringLiteral("DATENSATZ_ID")).toInt(), 42);
    EXPECT_EQ(row->FieldValue(QStringLiteral("ADR_INR")).toInt(), 1007);
    // Both stamps are compared with a later call of platform::now(), so the test needs a clock
    // that stands still between the write and this line.
    EXPECT_EQ(row->FieldValue(QStringLiteral("ZEITSTEMPEL")).toDateTime(), platform::now());
    EXPECT_EQ(row->FieldValue(QStringLiteral("LAENDERUNG")).toDateTime(), platform::now());
}

TEST_F(History, AddWithoutArgumentsWritesAnEmptyRow)
{
    clsHISTORY history;
    // The defaults lead to the writing path as well: a call without arguments leaves one row, with
    // empty texts and zero numbers.
    const auto item = history.Add();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(historyRows(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TABELLE & FELD & WERTALT & WERTNEU FROM HISTORY")).toString(), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATENSATZ_ID + ADR_INR FROM HISTORY")).toInt(), 0);
}

TEST_F(History, AddWithAnotherStatusOnlyKeepsTheEntry)
{
    clsHISTORY history;
    // Status 0 makes the entry without an insert. It also gets no time stamp, so ZEITSTEMPEL still
    // holds the zero date.
    const auto item =
        history.Add(0, QStringLiteral("ADRESSEN"), QStringLiteral("NAME1"), QStringLiteral("a"), QStringLiteral("b"));
    ASSERT_TRUE(item);
    EXPECT_EQ(historyRows(), 0);
    // Setting the values of an unchanged entry marks it changed.
    EXPECT_EQ(item->Status(), pattern::StatusChanged);
    EXPECT_TRUE(conv::isZeroDate(item->ZEITSTEMPEL()));
}

TEST_F(History, ValuesAreRecordedAsTheirText)
{
    // Numbers take a decimal comma and booleans the German word. A date at midnight loses its
    // time, while the zero date shows nothing but its time.
    const struct
    {
        QVariant value;
        QString text;
    } cases[] = {
        {QVariant(), QString()},
        {QVariant(1.5), QStringLiteral("1,5")},
        {QVariant(qint32(-7)), QStringLiteral("-7")},
        {QVariant(true), QStringLiteral("Wahr")},
        {QVariant(conv::dateTime(QDate(2026, 3, 1))), QStringLiteral("01.03.2026")},
        {QVariant(conv::dateTime(QDate(2026, 3, 1), QTime(8, 5))), QStringLiteral("01.03.2026 08:05:00")},
        {QVariant(conv::dateTime(conv::zeroDate())), QStringLiteral("00:00:00")},
        {QVariant(QStringLiteral("O'Brien")), QStringLiteral("O'Brien")},
    };
    clsHISTORY history;
    for (const auto &c : cases) {
        // The same value is passed as old and new. The old one is then read from the entry and the
        // new one from the table, so one call covers both the text in memory and the text stored.
        const auto item = history.Add(1, QStringLiteral("T"), QStringLiteral("F"), c.value, c.value);
        ASSERT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(item->WERTALT(), c.text);
        EXPECT_EQ(scalar(QStringLiteral("SELECT WERTNEU FROM HISTORY WHERE ID=?"), {item->ID()}).toString(), c.text);
    }
}

TEST_F(History, LoadReadsNullsAsEmptyValuesAndAppends)
{
    execute(QStringLiteral("INSERT INTO HISTORY (ID, TABELLE, FELD) VALUES (5, 'MERKMALE', 'NR')"));
    execute(QStringLiteral("INSERT INTO HISTORY (ID, TABELLE, FELD, WERTALT, DATENSATZ_ID, ADR_INR) "
                           "VALUES (6, 'MERKMALE', 'DATUM', 'x', 9, 1007)"));
    clsHISTORY history;
    // The first query finds row 6 alone and the second adds rows 5 and 6 behind it. That makes
    // three entries, with row 6 held twice: loading neither clears the collection nor drops
    // duplicates.
    history.OpenCollection(QStringLiteral("SELECT * FROM HISTORY WHERE ((ADR_INR=1007)) ORDER BY ID DESC"));
    history.OpenCollection(QStringLiteral("SELECT * FROM HISTORY ORDER BY ID"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(history.CountAll(), 3);
    EXPECT_EQ(history.Item(1)->ID(), 6);
    // Row 5 was inserted with just ID, TABELLE and FELD. Its NULLs must read as 0, empty text and
    // zero date, and reading them must not mark the entry as changed.
    const auto bare = history.Item(2);
    EXPECT_EQ(bare->ID(), 5);
    EXPECT_EQ(bare->DATENSATZ_ID(), 0);
    EXPECT_EQ(bare->ADR_INR(), 0);
    EXPECT_EQ(bare->WERTALT(), QString());
    EXPECT_TRUE(conv::isZeroDate(bare->ZEITSTEMPEL()));
    EXPECT_EQ(bare->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(bare->IsDirty());
    EXPECT_TRUE(bare->Validate()->isEmpty());
}

TEST_F(History, UpdateAndDeleteOfAHistoryRow)
{
    clsHISTORY writer;
    const qint32 id = writer.Add(1, QStringLiteral("KOMMUNIKATION"), QStringLiteral("KOMTEXT"))->ID();
    clsHISTORY history;
    // With an empty query, the ID given as second argument selects the one row to load.
    history.OpenCollection(QString(), id);
    auto item = history.Item(1);
    ASSERT_TRUE(item);
    item->setWERTNEU(QStringLiteral("0171 5551234"));
    // Of the data columns just the one that was set appears; change time, user and version are
    // always written along with it here. The WHERE clause asks for the version and change time
    // that were read, so a row saved by someone else in between no longer matches. The time is
    // compared with a tolerance, as two floating-point values need not be equal to the last digit.
    const pattern::Statement update = item->updateStatement();
    EXPECT_EQ(update.sql,
              QStringLiteral("UPDATE HISTORY SET WERTNEU=?, LAENDERUNG=?, LUSER=?, ZR_VERSION=? WHERE ID = ? AND "
                             "ZR_VERSION = ? AND ABS(LAENDERUNG - ?) < 0.000005"));
    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(item->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERTNEU FROM HISTORY WHERE ID=?"), {id}).toString(),
              QStringLiteral("0171 5551234"));
    // Writing history rows leaves no history of its own.
    EXPECT_EQ(historyRows(), 1);

    // A delete goes through the same Apply as an update, but the entry keeps the deleted status
    // instead of returning to unchanged, since it no longer has a row.
    item->setStatus(pattern::StatusDeleted);
    item->Apply();
    EXPECT_EQ(historyRows(), 0);
    EXPECT_EQ(item->Status(), pattern::StatusDeleted);
}

TEST_F(History, NothingIsWrittenOnceTheOperationHasFailed)
{
    clsHISTORY history;
    {
        // The scope marks where the operation begins. An error added inside it stops the insert:
        // the caller still gets an entry, but one that stays new and has ID 0.
        pattern::ErrorScope operation(basAllgemein::memberContext());
        errors.Add(1, QStringLiteral("vorher"), QStringLiteral("vorher"), QStringLiteral("Test"),
                   QStringLiteral("Test"));
        const auto item = history.Add(1, QStringLiteral("MERKMALE"), QStringLiteral("NR"));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Status(), pattern::StatusNew);
        EXPECT_EQ(item->ID(), 0);
    }
    // The earlier error must still be in the collection when the next Add runs, so Clear comes
    // after it. That the row is written shows that errors count within their own operation's scope
    // and not beyond it.
    EXPECT_EQ(historyRows(), 0);
    // An error of earlier work does not keep the change history from being written.
    history.Add(1, QStringLiteral("MERKMALE"), QStringLiteral("NR"));
    errors.Clear();
    EXPECT_EQ(historyRows(), 1);
}

TEST_F(History, RowsBelongToTheTransactionOfTheSave)
{
    clsHISTORY history;
    // The row is visible inside the open transaction and gone after the rollback. The insert
    // therefore must not commit by itself, or the history would report a change that was undone.
    ASSERT_TRUE(db().BeginTrans());
    history.Add(1, QStringLiteral("ADRESSEN"), QStringLiteral("NAME1"), QStringLiteral("Maier"),
                QStringLiteral("Meier"));
    EXPECT_EQ(historyRows(), 1);
    ASSERT_TRUE(db().RollbackTrans());
    EXPECT_EQ(historyRows(), 0);
}

TEST_F(History, ExportAndCopyLeaveOutTheMember)
{
    clsHISTORY history;
    history.Add(1, QStringLiteral("MERKMALE"), QStringLiteral("NR"), QVariant(), 7, QString(), 0, 4, 1007);
    const QString file = folder.filePath(QStringLiteral("history.txt"));
    ASSERT_TRUE(history.SaveToFile(file));
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QString id = QString::number(history.Item(1)->ID());
    const QString now = conv::CStr(platform::now());
    // One line holds ID, table, time stamp, field, old value, new value, user and change time,
    // ended by CR LF. The empty old value leaves two semicolons side by side. Record number 4 and
    // member 1007 do not appear.
    EXPECT_EQ(QString::fromLatin1(exported.readAll()),
              id + QStringLiteral(";MERKMALE;") + now + QStringLiteral(";NR;;7;admin;") + now + QStringLiteral("\r\n"));

    clsHISTORY copies;
    const auto copy = std::dynamic_pointer_cast<clsHISTORYItem>(history.CreateCopy(&copies, 1));
    ASSERT_TRUE(copy);
    // The copy keeps the record number but its member number is reset to 0, and it is new, so it
    // has no row yet.
    EXPECT_EQ(copy->DATENSATZ_ID(), 4);
    EXPECT_EQ(copy->ADR_INR(), 0);
    EXPECT_EQ(copy->Status(), pattern::StatusNew);
}

TEST_F(History, AHistoryObjectOfOneSaveKeepsEveryEntry)
{
    clsHISTORY history;
    // -1 means that no limit applies. The 250 entries lie above the limit of the shared object, so
    // a limit wrongly used here would show in the count.
    EXPECT_EQ(history.RetainedRows(), -1);
    for (int i = 0; i < 250; ++i)
        history.AddChange({QStringLiteral("MERKMALE"), QStringLiteral("NR"), i, i + 1, QString(), 3, 1007});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(history.CountAll(), 250);
    EXPECT_EQ(history.Item(250)->ColIndex(), 250);
}

TEST_F(History, ABatchWritesTheRowsSingleInsertsWrite)
{
    clsHISTORY history;
    recordChanges(history);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const QStringList single = storedHistory();
    ASSERT_EQ(single.size(), 120);
    // Empties the table but not the history object: its 120 entries stay in memory and are counted
    // again below.
    execute(QStringLiteral("DELETE FROM HISTORY"));
    {
        // The batch is not passed to recordChanges. It is set up on the member context, and the
        // history object finds it from there, so the same calls now collect instead of inserting.
        tavoro::HistoryBatch batch(basAllgemein::memberContext());
        recordChanges(history);
        EXPECT_EQ(historyRows(), 0); // kept until the batch is flushed
        EXPECT_TRUE(batch.flush());
    }
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(storedHistory(), single);
    // Counts rows whose ID is not above the highest ID stored before them. For the first row MAX
    // gives NULL, the comparison is not true and the row is not counted. Zero thus means strictly
    // rising IDs.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY AS h WHERE h.ID <= (SELECT MAX(p.ID) FROM HISTORY "
                                    "AS p WHERE p.rowid < h.rowid)"))
                  .toInt(),
              0); // IDs in the order the rows were recorded
    // The entries made from the rows read what was written.
    EXPECT_EQ(history.CountAll(), 240);
    // 120 entries come from the single inserts and 120 from the batch, so entry 240 is i = 119.
    // Entry 236 is i = 115, whose new value has index 116 % 6 = 2, the -7.
    EXPECT_EQ(history.Item(240)->Feld(), QStringLiteral("F119"));
    EXPECT_EQ(history.Item(236)->WERTNEU(), QStringLiteral("-7"));
}

// A batch makes the text of a repeated number or date once: values equal as numbers but of other types, or dates
// of one day at other times, keep their own texts; whole numbers and values flagged null read as single inserts
// write them.
TEST_F(History, ABatchWritesRepeatedNumbersAndDatesAsSingleInsertsDo)
{
    // Neighbours in this list are chosen to be confused: 1, 1.0, true and a 64-bit 1 compare alike
    // as numbers, yet true has to read "Wahr". The typed QVariants near the end have a number type
    // but are flagged null.
    const QVariant values[] = {QVariant(qint32(1)),
                               QVariant(1.0),
                               QVariant(true),
                               QVariant(qint64(1)),
                               QVariant(conv::dateTime(QDate(2026, 3, 1))),
                               QVariant(conv::dateTime(QDate(2026, 3, 1), QTime(10, 30))),
                               QVariant(0.0),
                               QVariant(-0.0),
                               QVariant(qint32(0)),
                               QVariant(false),
                               QVariant(pattern::initialValue(pattern::ColType::Date)),
                               QVariant(2.5),
                               QVariant(QString()),
                               QVariant(QMetaType::fromType<qint32>()),
                               QVariant(QMetaType::fromType<double>()),
                               QVariant(qint64(-12345678901))};
    clsHISTORY history;
    recordChanges(history, values);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const QStringList single = storedHistory();
    execute(QStringLiteral("DELETE FROM HISTORY"));
    {
        tavoro::HistoryBatch batch(basAllgemein::memberContext());
        recordChanges(history, values);
        EXPECT_TRUE(batch.flush());
    }
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(storedHistory(), single);
    // All sixteen values occur as old value, since 120 rows go through the list several times. Ten
    // different texts remain because some values share one; equality with the single inserts alone
    // would not show how many were kept apart.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT WERTALT) FROM HISTORY")).toInt(), 10);
}

TEST_F(History, ABatchBelongsToItsTransactionAndKeepsTheOrderOfTheRows)
{
    clsHISTORY history;
    {
        // The transaction is declared before the batch, and C++ destroys in reverse order. At the
        // end of the block the batch still writes its last row inside the transaction, which then
        // rolls back. Swapped, that row would be written after the rollback and stay.
        DBTransaction transaction(&db());
        tavoro::HistoryBatch batch(basAllgemein::memberContext());
        history.AddChange({QStringLiteral("ADRESSEN"), QStringLiteral("NAME1"), QStringLiteral("a"),
                           QStringLiteral("b"), QString(), 1, 1007});
        // An entry handed out at once is read from its row: what was collected before it is written first.
        const auto item = history.Add(1, QStringLiteral("ADRESSEN"), QStringLiteral("ORT"));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Feld(), QStringLiteral("ORT"));
        history.AddChange({QStringLiteral("ADRESSEN"), QStringLiteral("PLZ"), 1, 2, QString(), 1, 1007});
    } // the batch writes the last row, then the transaction rolls back
    EXPECT_EQ(historyRows(), 0);

    {
        DBTransaction transaction(&db());
        tavoro::HistoryBatch batch(basAllgemein::memberContext());
        history.AddChange({QStringLiteral("ADRESSEN"), QStringLiteral("NAME1"), QStringLiteral("a"),
                           QStringLiteral("b"), QString(), 1, 1007});
        history.Add(1, QStringLiteral("ADRESSEN"), QStringLiteral("ORT"));
        history.AddChange({QStringLiteral("ADRESSEN"), QStringLiteral("PLZ"), 1, 2, QString(), 1, 1007});
        // Flush has to come before commit. Rows still collected at the commit would be written by
        // the batch's destructor, outside the transaction they belong to.
        ASSERT_TRUE(batch.flush());
        ASSERT_TRUE(transaction.commit());
    }
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const DBRecordsetPtr rows =
        db().OpenRecordset(QStringLiteral("SELECT FELD, ID FROM HISTORY ORDER BY rowid"), {}, QString(), QString());
    QStringList fields;
    qint32 lastId = 0;
    for (; rows && !rows->Eof(); rows->MoveNext()) {
        fields << rows->Value(0).toString();
        // Read in storage order, the IDs must rise as well, although the rows came by different
        // ways: NAME1 was written early because of the Add, ORT by the Add itself and PLZ by the
        // flush.
        EXPECT_GT(rows->Value(1).toInt(), lastId);
        lastId = rows->Value(1).toInt();
    }
    EXPECT_EQ(fields, (QStringList{QStringLiteral("NAME1"), QStringLiteral("ORT"), QStringLiteral("PLZ")}));
}

TEST_F(History, ABatchHandsTheEntriesToTheirHistoryObjectsOnceWritten)
{
    auto *shared = dynamic_cast<clsHISTORY *>(basAllgemein::HisObject());
    ASSERT_NE(shared, nullptr);
    clsHISTORY ofOneSave;
    auto gone = std::make_unique<clsHISTORY>();
    {
        tavoro::HistoryBatch batch(basAllgemein::memberContext());
        for (int i = 1; i <= 150; ++i)
            shared->AddChange({QStringLiteral("ADRESSEN"), QStringLiteral("ARBD_JN"), QStringLiteral("N"),
                               QStringLiteral("J"), QString(), i, 1007});
        ofOneSave.AddChange({QStringLiteral("ADRESSEN"), QStringLiteral("NAME1"), 1, 2, QString(), 1, 1007});
        gone->AddChange({QStringLiteral("ADRESSEN"), QStringLiteral("ORT"), 1, 2, QString(), 1, 1007});
        ofOneSave.AddChange({QStringLiteral("ADRESSEN"), QStringLiteral("PLZ"), 1, 2, QString(), 1, 1007});
        // This history object dies while the batch still holds a change recorded through it. The
        // flush must not touch the dead object, yet the row must be written: 150 + 2 + 1 gives the
        // 153 rows expected below.
        gone.reset();
        // No entry exists before the flush, so code that reads a history object inside a batch
        // does not see its own changes yet.
        EXPECT_EQ(ofOneSave.CountAll(), 0);
        ASSERT_TRUE(batch.flush());
    }
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(historyRows(), 153);
    ASSERT_EQ(ofOneSave.CountAll(), 2);
    EXPECT_EQ(ofOneSave.Item(1)->Feld(), QStringLiteral("NAME1"));
    EXPECT_EQ(ofOneSave.Item(2)->Feld(), QStringLiteral("PLZ"));
    // The shared object keeps the latest of them, numbered from 1.
    ASSERT_EQ(shared->CountAll(), clsHISTORY::SharedRetainedRows);
    // Of the records 1 to 150 the latest 100 are kept, so the first entry is 150 - 100 + 1 = 51,
    // renumbered to position 1.
    EXPECT_EQ(shared->Item(1)->DATENSATZ_ID(), 51);
    EXPECT_EQ(shared->Item(1)->ColIndex(), 1);
    EXPECT_EQ(shared->Item(clsHISTORY::SharedRetainedRows)->DATENSATZ_ID(), 150);
}

TEST_F(History, ABatchWritesNothingOnceTheOperationHasFailed)
{
    clsHISTORY history;
    {
        pattern::ErrorScope operation(basAllgemein::memberContext());
        // Declared after the error scope, so the batch is destroyed while the failed operation is
        // still open, and its destructor writes nothing either.
        tavoro::HistoryBatch batch(basAllgemein::memberContext());
        history.AddChange({QStringLiteral("ADRESSEN"), QStringLiteral("NAME1"), 1, 2, QString(), 1, 1007});
        errors.Add(1, QStringLiteral("danach"), QStringLiteral("danach"), QStringLiteral("Test"),
                   QStringLiteral("Test"));
        history.AddChange({QStringLiteral("ADRESSEN"), QStringLiteral("ORT"), 1, 2, QString(), 1, 1007});
        // The change recorded before the error is dropped together with the one after it: the
        // flush decides for everything collected, not row by row.
        EXPECT_FALSE(batch.flush());
    }
    errors.Clear();
    EXPECT_EQ(historyRows(), 0);
}

TEST_F(History, TheSharedHistoryObjectStaysSmallOverALongRun)
{
    auto *shared = dynamic_cast<clsHISTORY *>(basAllgemein::HisObject());
    ASSERT_NE(shared, nullptr);
    // Repeated calls must return the same object; otherwise each caller would keep its own entries
    // and the limit would not hold for the run as a whole.
    EXPECT_EQ(shared, basAllgemein::HisObject());
    EXPECT_EQ(shared->RetainedRows(), clsHISTORY::SharedRetainedRows);

    const int writes = 10000;
    // One transaction round the whole loop spares SQLite a commit for each of the 10000 inserts,
    // which would make the test slow.
    ASSERT_TRUE(db().BeginTrans());
    for (int i = 0; i < writes; ++i)
        shared->AddChange({QStringLiteral("ADRESSEN"), QStringLiteral("ARBD_JN"), QStringLiteral("N"),
                           QStringLiteral("J"), QStringLiteral("admin"), i + 1, 1000 + i});
    ASSERT_TRUE(db().CommitTrans());
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // Every row is in the table; only the latest stay in memory, numbered from 1.
    EXPECT_EQ(historyRows(), writes);
    ASSERT_EQ(shared->CountAll(), clsHISTORY::SharedRetainedRows);
    EXPECT_EQ(shared->Item(1)->ColIndex(), 1);
    EXPECT_EQ(shared->Item(clsHISTORY::SharedRetainedRows)->DATENSATZ_ID(), writes);
    // With 10000 writes and 100 entries kept, the oldest one left is 10000 - 100 + 1 = 9901.
    // Together with the check of the last entry this shows that the oldest are dropped and the
    // order is kept.
    EXPECT_EQ(shared->Item(1)->DATENSATZ_ID(), writes - clsHISTORY::SharedRetainedRows + 1);
}

} // namespace

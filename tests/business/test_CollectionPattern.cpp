// The collection and item pattern on a table of the tests' own, with every column type and the variants that
// change the save: own transaction, change history, history of deletes.

#include "ClubFixture.h"

#include "dblayer/TableDefs.h"
#include "pattern/CollectionBase.h"
#include "pattern/HistoryWriter.h"
#include "pattern/TableWatch.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "WriteCheck.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringDecoder>

namespace {

#define TESTPOSTEN_COLUMNS(X)                                                                                          \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(BETRAG, "BETRAG", Double, Std)                                                                                   \
    X(DATUM, "DATUM", Date, Std)                                                                                       \
    X(KZAKTIV, "KZAKTIV", Bool, Std)                                                                                   \
    X(STUFE, "STUFE", Int16, Std)                                                                                      \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)

pattern::TableLayout testLayout(bool transaction)
{
    return pattern::makeLayout("TESTPOSTEN", "clsTESTPOSTEN", "clsTESTPOSTENItem",
                               {TESTPOSTEN_COLUMNS(PATTERN_COLUMN_LAYOUT)}, [transaction](pattern::TableLayout &s) {
                                   s.ownTransaction = transaction;
                                   s.history =
                                       transaction ? pattern::HistoryRule::OnUpdate : pattern::HistoryRule::None;
                                   s.historyOfDeletes = transaction;
                               });
}

class clsTESTPOSTENItem : public pattern::ItemBase
{
public:
    enum Column { TESTPOSTEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        TESTPOSTEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout()
    {
        static const pattern::TableLayout layout = testLayout(false);
        return layout;
    }
    clsTESTPOSTENItem() : ItemBase(tableLayout()) {}
    explicit clsTESTPOSTENItem(const pattern::TableLayout &layout) : ItemBase(layout) {}
    TESTPOSTEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    bool refuseName = false; // a validation rule for the tests

protected:
    void validateRules(ValCollection &messages) const override
    {
        if (NAME().isEmpty())
            messages.append({QStringLiteral("Das Feld NAME muss gefüllt sein."), QStringLiteral("NAME"), vartMussfeld});
    }
};

// The same table saved in a transaction of its own and with change history.
class clsTESTJOURNALItem : public clsTESTPOSTENItem
{
public:
    static const pattern::TableLayout &tableLayout()
    {
        static const pattern::TableLayout layout = testLayout(true);
        return layout;
    }
    clsTESTJOURNALItem() : clsTESTPOSTENItem(tableLayout()) {}
};

class clsTESTPOSTEN : public pattern::Collection<clsTESTPOSTENItem>
{
public:
    using pattern::Collection<clsTESTPOSTENItem>::removeFirst;
    using pattern::Collection<clsTESTPOSTENItem>::readStored;
};
class clsTESTJOURNAL : public pattern::Collection<clsTESTJOURNALItem>
{
};

class CollectionPattern : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        TableDef table{QStringLiteral("TESTPOSTEN"),
                       {{QStringLiteral("ID"), jetLong, 4},
                        {QStringLiteral("NAME"), jetText, 50},
                        {QStringLiteral("BETRAG"), jetDouble, 8},
                        {QStringLiteral("DATUM"), jetDate, 8},
                        {QStringLiteral("KZAKTIV"), jetBoolean, 1},
                        {QStringLiteral("STUFE"), jetInteger, 2},
                        {QStringLiteral("LAENDERUNG"), jetDate, 8},
                        {QStringLiteral("LUSER"), jetText, 50}},
                       {{QStringLiteral("PrimaryKey"), true, true, false, {QStringLiteral("ID")}},
                        {QStringLiteral("NAME"), false, true, false, {QStringLiteral("NAME")}}}};
        ASSERT_TRUE(db().tableDefs().createTable(table, QStringLiteral("Test"), QStringLiteral("SetUp")));
        for (const auto &[id, name] : {std::pair{4, "Alpha"}, {9, "Beta"}, {12, "Gamma"}})
            execute(
                QStringLiteral("INSERT INTO TESTPOSTEN (ID, NAME, BETRAG, STUFE, LUSER) VALUES (?, ?, 1.5, 2, 'alt')"),
                {id, QString::fromLatin1(name)});
    }

    std::shared_ptr<clsTESTPOSTEN> loaded(const QString &sql = QString())
    {
        auto collection = std::make_shared<clsTESTPOSTEN>();
        collection->OpenCollection(sql);
        return collection;
    }
};

TEST_F(CollectionPattern, LetRulesFollowTheStatus)
{
    auto collection = loaded();
    auto item = collection->Item(1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(item->IsDirty());

    QSignalSpy changed(item.get(), &pattern::ItemBase::Changed);
    item->setBETRAG(1.5); // the same value still marks the item changed
    EXPECT_EQ(item->Status(), pattern::StatusChanged);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("BETRAG"));
    item->setNAME(QStringLiteral("Alpha 2"));
    EXPECT_EQ(changed.count(), 1) << "only the first change of an unchanged item is announced";

    // The last writer's stamps announce every change and leave the status alone.
    item->setStatus(pattern::StatusUnchanged);
    item->setLUSER(QStringLiteral("x"));
    item->setLUSER(QStringLiteral("y"));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(item->Status(), pattern::StatusUnchanged);

    auto fresh = collection->Add(pattern::StatusNew);
    QSignalSpy freshChanged(fresh.get(), &pattern::ItemBase::Changed);
    fresh->setNAME(QStringLiteral("Neu"));
    EXPECT_EQ(freshChanged.count(), 0);
    EXPECT_EQ(fresh->Status(), pattern::StatusNew);
}

TEST_F(CollectionPattern, OpenCollectionChoosesItsStatement)
{
    auto byId = std::make_shared<clsTESTPOSTEN>();
    byId->OpenCollection(QStringLiteral("SELECT * FROM TESTPOSTEN WHERE ID = 4"), 9);
    ASSERT_EQ(byId->CountAll(), 1);
    EXPECT_EQ(byId->Item(1)->NAME(), QStringLiteral("Beta"));

    auto all = loaded();
    EXPECT_EQ(all->CountAll(), 3);
    EXPECT_EQ(all->GetIDs(), QStringLiteral("4,9,12"));

    // No rows: the items stay, the statement is remembered; a load appends.
    all->OpenCollection(QStringLiteral("SELECT * FROM TESTPOSTEN WHERE ID = 99"));
    EXPECT_EQ(all->CountAll(), 3);
    EXPECT_EQ(all->SQL(), QStringLiteral("SELECT * FROM TESTPOSTEN WHERE ID = 99"));

    // Refresh loads the last statement again, with its bound values, and nothing else.
    auto one = std::make_shared<clsTESTPOSTEN>();
    one->OpenCollection(QStringLiteral("SELECT * FROM TESTPOSTEN WHERE NAME = ?"),
                        QVariantList{QStringLiteral("gamma")});
    execute(QStringLiteral("UPDATE TESTPOSTEN SET BETRAG = 7 WHERE ID = 12"));
    one->Refresh();
    ASSERT_EQ(one->CountAll(), 1);
    EXPECT_DOUBLE_EQ(one->Item(1)->BETRAG(), 7.0);
}

// A load converts the usual stored forms itself and hands every other one to the conversions of a record set: both
// must give the same values, and refuse the same rows with the same error.
TEST_F(CollectionPattern, ALoadReadsEveryStoredFormAsARecordSetDoes)
{
    const struct
    {
        const char *column;
        const char *stored; // SQL literal
        bool refused;
    } cases[] = {
        {"NAME", "NULL", false},         {"NAME", "X'4869'", false},  {"BETRAG", "NULL", false},
        {"BETRAG", "7", false},          {"BETRAG", "'12,5'", false}, {"BETRAG", "'kein Betrag'", true},
        {"DATUM", "NULL", false},        {"DATUM", "46387", false},   {"DATUM", "'05.01.2026'", false},
        {"DATUM", "'kein Datum'", true}, {"KZAKTIV", "-1", false},    {"KZAKTIV", "0.5", false},
        {"KZAKTIV", "'Wahr'", false},    {"STUFE", "NULL", false},    {"STUFE", "-32768", false},
        {"STUFE", "32768", true},        {"STUFE", "2.5", false},     {"STUFE", "'7'", false},
        {"ID", "4000000000", true},      {"LAENDERUNG", "0", false},
    };
    const pattern::TableLayout &layout = clsTESTPOSTENItem::tableLayout();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.stored);
        execute(QStringLiteral("DELETE FROM TESTPOSTEN"));
        execute(QStringLiteral("INSERT INTO TESTPOSTEN (ID, NAME, BETRAG, DATUM, KZAKTIV, STUFE, LAENDERUNG, LUSER) "
                               "VALUES (5, 'Delta', 2.25, 46000.5, 0, 3, 46001, 'alt')"));
        // Through the layer's native path, so that the literal lands in the file as SQLite stores it.
        {
            const writecheck::TestWrites planted("a stored form of a value, planted by statement");
            ASSERT_TRUE(db().ExecuteNative(
                QStringLiteral("UPDATE TESTPOSTEN SET %1 = %2").arg(QLatin1String(c.column), QLatin1String(c.stored)),
                {}, QStringLiteral("Test"), QStringLiteral("Case")));
        }
        errors.Clear();
        const auto collection = loaded();
        const QString loadError = errors.Count() > 0 ? errors.Item(1)->DescriptionOriginal : QString();
        errors.Clear();

        const DBRecordsetPtr rows = db().OpenRecordset(QStringLiteral("SELECT * FROM TESTPOSTEN"));
        ASSERT_TRUE(rows);
        std::vector<int> positions;
        for (const pattern::ColumnLayout &column : layout.columns)
            positions.push_back(rows->FieldIndex(QString::fromLatin1(column.column)));
        clsTESTPOSTENItem read;
        const bool readOk = read.loadRow(*rows, positions);
        const QString readError = errors.Count() > 0 ? errors.Item(1)->DescriptionOriginal : QString();
        errors.Clear();

        EXPECT_EQ(readOk, !c.refused) << qPrintable(readError);
        EXPECT_EQ(loadError, readError);
        ASSERT_EQ(collection->CountAll(), c.refused ? 0 : 1);
        if (c.refused)
            continue;
        for (size_t column = 0; column < layout.columns.size(); ++column) {
            const QVariant loadedValue = collection->Item(1)->get(int(column));
            const QVariant readValue = read.get(int(column));
            EXPECT_EQ(loadedValue.typeId(), readValue.typeId()) << layout.columns[column].column;
            EXPECT_EQ(loadedValue, readValue) << layout.columns[column].column;
        }
    }
}

// Loads of one statement reuse what they worked out from its columns; a table built anew in between, with its
// columns in another order, must not be read by the old positions.
TEST_F(CollectionPattern, ALoadFollowsATableBuiltAnewUnderTheSameStatement)
{
    ASSERT_EQ(loaded()->Item(1)->NAME(), QStringLiteral("Alpha"));
    for (const char *sql :
         {"DROP TABLE TESTPOSTEN",
          "CREATE TABLE TESTPOSTEN (LUSER TEXT, STUFE INTEGER, LAENDERUNG DATETIME, KZAKTIV BOOLEAN, "
          "DATUM DATETIME, BETRAG DOUBLE, NAME TEXT, ID INTEGER PRIMARY KEY)",
          "INSERT INTO TESTPOSTEN (ID, NAME, BETRAG, STUFE, LUSER) VALUES (7, 'Neu', 3.5, 4, 'neu')"}) {
        const writecheck::TestWrites planted("a table built anew with a row of its own, by statement");
        ASSERT_TRUE(db().ExecuteNative(QString::fromLatin1(sql), {}, QStringLiteral("Test"), QStringLiteral("Neu")));
    }
    const auto again = loaded();
    ASSERT_EQ(again->CountAll(), 1);
    EXPECT_EQ(again->Item(1)->ID(), 7);
    EXPECT_EQ(again->Item(1)->NAME(), QStringLiteral("Neu"));
    EXPECT_DOUBLE_EQ(again->Item(1)->BETRAG(), 3.5);
    EXPECT_EQ(again->Item(1)->STUFE(), 4);
    EXPECT_EQ(errors.Count(), 0);
}

// An item that holds values of its own reads its stored row again: every column holds what a fresh load holds,
// and a value handed out before keeps what it was.
TEST_F(CollectionPattern, ARowReadAgainReplacesWhatTheItemHeld)
{
    execute(QStringLiteral("UPDATE TESTPOSTEN SET DATUM = 46000.5, KZAKTIV = -1, LAENDERUNG = 46001 WHERE ID = 4"));
    const auto collection = loaded();
    const auto item = collection->Item("4");
    ASSERT_TRUE(item);
    item->setNAME(QStringLiteral("Geändert"));
    item->setBETRAG(9.75);
    item->setDATUM(conv::dateTime(QDate(2030, 1, 2), QTime(3, 4, 5)));
    item->setKZAKTIV(false);
    item->setSTUFE(5);
    const QVariant nameHandedOut = item->get(clsTESTPOSTENItem::Col_NAME);

    ASSERT_TRUE(collection->readStored(*item, 4));
    const auto fresh = loaded()->Item("4");
    for (size_t column = 0; column < item->layout().columns.size(); ++column) {
        SCOPED_TRACE(item->layout().columns[column].column);
        EXPECT_EQ(item->get(int(column)).typeId(), fresh->get(int(column)).typeId());
        EXPECT_EQ(item->get(int(column)), fresh->get(int(column)));
    }
    EXPECT_EQ(item->NAME(), QStringLiteral("Alpha"));
    EXPECT_EQ(nameHandedOut, QStringLiteral("Geändert"));
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(CollectionPattern, ItemsByPositionAndKey)
{
    auto collection = loaded();
    int announced = 0;
    QObject::connect(collection.get(), &pattern::CollectionBase::GetItem,
                     [&announced](pattern::ItemPtr &item) { announced += item ? 1 : 100; });
    EXPECT_EQ(collection->Item("9")->NAME(), QStringLiteral("Beta"));
    EXPECT_EQ(collection->Item(3)->NAME(), QStringLiteral("Gamma"));
    EXPECT_FALSE(collection->Item("77"));
    EXPECT_FALSE(collection->Item(4));
    EXPECT_EQ(announced, 2 + 200);

    EXPECT_EQ(collection->GetPosByValue(QStringLiteral("amm"), QStringLiteral("NAME")), 3);
    EXPECT_EQ(collection->GetPosByValue(QStringLiteral("gamma"), QStringLiteral("NAME"), QString(), QString(), true),
              0);
    EXPECT_EQ(collection->GetPosByValue(QStringLiteral("Gamma"), QString(), QStringLiteral("NAME"), QString(), true),
              3);

    collection->Remove(QStringLiteral("9"));
    EXPECT_EQ(collection->CountAll(), 2);
    EXPECT_EQ(collection->Item(2)->ColIndex(), 3) << "removing renumbers nothing";
    collection->RefreshColIndex();
    EXPECT_EQ(collection->Item(2)->ColIndex(), 2);
}

// An item keyed by its ID is found by the ID's decimal text and by no other text of the same number, as when the
// key was that text.
TEST_F(CollectionPattern, AnIdKeyIsFoundByItsDecimalTextAlone)
{
    const auto collection = loaded();
    collection->Remove(QStringLiteral("4"));
    const struct
    {
        const char *key;
        bool found;
    } cases[] = {{"9", true},   {"12", true},          {"09", false},         {" 9", false},
                 {"9 ", false}, {"+9", false},         {"9.0", false},        {"", false},
                 {"4", false},  {"4294967305", false}, {"99999999999", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        const auto item = collection->Item(QString::fromLatin1(c.key));
        EXPECT_EQ(bool(item), c.found);
        if (item) {
            EXPECT_EQ(QString::number(item->ID()), QString::fromLatin1(c.key));
        }
    }
    EXPECT_FALSE(collection->Item(QStringLiteral("\u0669"))) << "an Arabic-Indic nine";
    EXPECT_EQ(collection->Item(QStringLiteral("12"))->ColIndex(), 3) << "removing renumbers nothing";
    EXPECT_EQ(collection->Item(2)->NAME(), QStringLiteral("Gamma"));
}

// A key another item holds is refused with the collection's message, and the held items and their keys stay; a
// statement that returns a row twice loads it once.
TEST_F(CollectionPattern, AKeyTakenIsRefusedAndTheHeldItemsStay)
{
    auto collection = loaded();
    errors.Clear();
    EXPECT_FALSE(collection->Add(pattern::StatusNew, 9));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal,
              QStringLiteral("Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet (9)."));
    EXPECT_EQ(collection->CountAll(), 3);
    EXPECT_EQ(collection->Item("9")->NAME(), QStringLiteral("Beta"));
    EXPECT_EQ(collection->Item("12")->ColIndex(), 3);
    // A new key after the refusal takes the next position.
    errors.Clear();
    ASSERT_TRUE(collection->Add(pattern::StatusNew, 20));
    EXPECT_EQ(collection->Item("20")->ColIndex(), 4);

    errors.Clear();
    auto twice = loaded(QStringLiteral("SELECT * FROM TESTPOSTEN UNION ALL SELECT * FROM TESTPOSTEN WHERE ID = 9"));
    EXPECT_EQ(twice->CountAll(), 3);
    EXPECT_EQ(errors.Count(), 1);
}

TEST_F(CollectionPattern, RemovingTheFirstPositionsKeepsTheKeysOfTheRest)
{
    auto collection = loaded();
    collection->removeFirst(2);
    ASSERT_EQ(collection->CountAll(), 1);
    EXPECT_FALSE(collection->Item("4"));
    EXPECT_FALSE(collection->Item("9"));
    ASSERT_TRUE(collection->Item("12"));
    EXPECT_EQ(collection->Item("12")->NAME(), QStringLiteral("Gamma"));
    EXPECT_EQ(collection->Item(1)->NAME(), QStringLiteral("Gamma"));
    // The key of a removed position is free again.
    collection->Add(pattern::StatusNew, 9);
    EXPECT_EQ(collection->Item("9")->ColIndex(), 2);
    collection->removeFirst(5);
    EXPECT_EQ(collection->CountAll(), 0);
}

TEST_F(CollectionPattern, GeneratedStatementsBindEveryValue)
{
    auto collection = loaded();
    auto item = collection->Item(1);
    item->setNAME(QStringLiteral("O'Neil; DROP TABLE TESTPOSTEN --"));
    const pattern::Statement update = item->updateStatement();
    // The rows were stored without a change stamp: the update expects none, and the count of updates as read.
    EXPECT_EQ(update.sql,
              QStringLiteral("UPDATE TESTPOSTEN SET NAME=?, LAENDERUNG=?, LUSER=?, ZR_VERSION=? WHERE ID = ? "
                             "AND ZR_VERSION = ? AND LAENDERUNG IS NULL"));
    EXPECT_EQ(update.values, (QVariantList{QStringLiteral("O'Neil; DROP TABLE TESTPOSTEN --"), item->LAENDERUNG(),
                                           QStringLiteral("alt"), qint64(1), 4, qint64(0)}));

    const pattern::Statement insert = item->insertStatement(40);
    EXPECT_EQ(insert.sql,
              QStringLiteral("INSERT INTO \"TESTPOSTEN\" (\"ID\", \"NAME\", \"BETRAG\", \"DATUM\", \"KZAKTIV\", "
                             "\"STUFE\", \"LAENDERUNG\", \"LUSER\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    EXPECT_EQ(insert.values.at(0), QVariant(40));

    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM TESTPOSTEN WHERE ID = 4")).toString(),
              QStringLiteral("O'Neil; DROP TABLE TESTPOSTEN --"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LUSER FROM TESTPOSTEN WHERE ID = 4")).toString(), QStringLiteral("admin"));
    EXPECT_EQ(item->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(item->IsDirty());
}

TEST_F(CollectionPattern, InsertUpdateDeleteRoundTrip)
{
    auto collection = loaded();
    auto item = collection->Add(pattern::StatusNew);
    item->setNAME(QStringLiteral("Müller"));
    item->setBETRAG(12.34);
    item->setDATUM(QDateTime(QDate(2026, 3, 5), QTime(8, 15, 30)));
    item->setKZAKTIV(true);
    item->setSTUFE(3);
    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_GT(item->ID(), 12) << "a new key above every existing one";
    EXPECT_EQ(item->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(item->LAENDERUNG(), platform::now());

    auto reread = loaded(QStringLiteral("SELECT * FROM TESTPOSTEN WHERE NAME = 'MÜLLER'"));
    ASSERT_EQ(reread->CountAll(), 1);
    auto copy = reread->Item(1);
    EXPECT_EQ(copy->DATUM(), conv::dateTime(QDate(2026, 3, 5), QTime(8, 15, 30)));
    EXPECT_TRUE(copy->KZAKTIV());
    EXPECT_EQ(copy->STUFE(), 3);
    EXPECT_DOUBLE_EQ(copy->BETRAG(), 12.34);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KZAKTIV FROM TESTPOSTEN WHERE ID = ?"), {item->ID()}), QVariant(true));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TESTPOSTEN WHERE KZAKTIV = True")).toInt(), 1);

    copy->setStatus(pattern::StatusDeleted);
    copy->Apply();
    EXPECT_EQ(copy->Status(), pattern::StatusDeleted);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TESTPOSTEN")).toInt(), 3);
}

TEST_F(CollectionPattern, AValidationMessageStopsTheSaveWithoutAnError)
{
    auto collection = loaded();
    auto item = collection->Add(pattern::StatusNew);
    EXPECT_EQ(item->Validate()->size(), 1);
    item->Apply();
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(item->Status(), pattern::StatusNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TESTPOSTEN")).toInt(), 3);
}

// A row read without its count of updates (a list of a few columns) is counted all the same when it is saved: a window
// that holds the row as it was is refused on its save, also within the second of the row's stamp.
TEST_F(CollectionPattern, ASaveOfARowReadWithoutItsCountRaisesIt)
{
    const auto first = loaded()->Item(1);
    first->setBETRAG(2.5);
    first->Apply();
    const auto held = loaded()->Item(1);
    const auto few = loaded(QStringLiteral("SELECT ID, NAME, LAENDERUNG FROM TESTPOSTEN WHERE ID = 4"));
    ASSERT_EQ(few->CountAll(), 1);
    few->Item(1)->setNAME(QStringLiteral("Delta"));
    few->Item(1)->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZR_VERSION FROM TESTPOSTEN WHERE ID = 4")).toInt(), 2);

    held->setBETRAG(9);
    held->Apply();
    EXPECT_EQ(errors.Count(), 1) << "the window that held the row before the save is refused";
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME || '/' || BETRAG FROM TESTPOSTEN WHERE ID = 4")).toString(),
              QStringLiteral("Delta/2.5"));
    errors.Clear();
}

TEST_F(CollectionPattern, ApplyStopsAtTheFirstFailingItem)
{
    auto collection = std::make_shared<clsTESTPOSTEN>();
    for (const char *name : {"Delta", "Alpha", "Epsilon"}) // Alpha breaks the unique index
        collection->Add(pattern::StatusNew)->setNAME(QString::fromLatin1(name));
    collection->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("clsTESTPOSTENItem"));
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("XX_Insert"));
    EXPECT_EQ(collection->Item(1)->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(collection->Item(2)->Status(), pattern::StatusNew);
    EXPECT_EQ(collection->Item(3)->Status(), pattern::StatusNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TESTPOSTEN WHERE NAME = 'Epsilon'")).toInt(), 0);
}

TEST_F(CollectionPattern, AnAttemptMadeAgainAnotherWayWithdrawsWhatItReported)
{
    auto collection = loaded();
    errors.Add(1, QStringLiteral("vorher"), QStringLiteral("vorher"), QStringLiteral("Test"), QStringLiteral("Test"));
    pattern::ErrorScope operation(collection->context());
    const qint64 before = errors.Raised();
    errors.Add(2, QStringLiteral("Versuch"), QStringLiteral("Versuch"), QStringLiteral("Test"), QStringLiteral("Test"));
    errors.Add(3, QStringLiteral("Versuch"), QStringLiteral("Versuch"), QStringLiteral("Test"), QStringLiteral("Test"));
    ASSERT_TRUE(operation.failed());
    errors.Withdraw(before);
    // The earlier entry stays, and the operation is judged by what comes after the attempt alone.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->NR, 1);
    EXPECT_FALSE(operation.failed());
    errors.Add(4, QStringLiteral("danach"), QStringLiteral("danach"), QStringLiteral("Test"), QStringLiteral("Test"));
    EXPECT_TRUE(operation.failed());
    errors.Clear();
}

TEST_F(CollectionPattern, ChildProceduresStopAtAnErrorOfTheirOwnOperation)
{
    auto collection = loaded();
    {
        pattern::ErrorScope operation(collection->context());
        errors.Add(1, QStringLiteral("vorher"), QStringLiteral("vorher"), QStringLiteral("Test"),
                   QStringLiteral("Test"));
        basAllgemein::DeleteChilds(collection.get(), nullptr);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(collection->Item(i)->Status(), pattern::StatusDeleted);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TESTPOSTEN")).toInt(), 3);

    // An error left from before the operation is none of its business.
    basAllgemein::DeleteChilds(collection.get(), nullptr);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TESTPOSTEN")).toInt(), 0);
    errors.Clear();

    auto withMessage = std::make_shared<ValCollection>();
    withMessage->append({QStringLiteral("schon da"), QStringLiteral("X"), vartFalscheingabe});
    auto blank = std::make_shared<clsTESTPOSTEN>();
    blank->Add(pattern::StatusNew);
    EXPECT_EQ(basAllgemein::ValidateChilds(withMessage, blank.get())->size(), 1);
    EXPECT_EQ(basAllgemein::ValidateChilds(std::make_shared<ValCollection>(), blank.get())->size(), 1);
    EXPECT_FALSE(basAllgemein::ValidateChilds(nullptr, blank.get()));
}

TEST_F(CollectionPattern, IsChangedSeesAnotherWriter)
{
    auto collection = loaded();
    auto item = collection->Item(1);
    item->setNAME(QStringLiteral("Alpha neu"));
    item->Apply();
    EXPECT_FALSE(item->IsChanged());
    execute(QStringLiteral("UPDATE TESTPOSTEN SET LAENDERUNG = ? WHERE ID = 4"),
            {QDateTime(QDate(2026, 12, 14), QTime(9, 0))});
    EXPECT_TRUE(item->IsChanged());
    execute(QStringLiteral("DELETE FROM TESTPOSTEN WHERE ID = 4"));
    EXPECT_FALSE(item->IsChanged());
}

TEST_F(CollectionPattern, SaveToFileAndCreateCopy)
{
    auto collection = loaded();
    collection->Item(1)->setNAME(QStringLiteral("Äpfel;Birnen"));
    // A text a spreadsheet would run as a formula is marked as text; a negative amount stays a number.
    collection->Item(3)->setNAME(QStringLiteral("=1+1"));
    collection->Item(3)->setBETRAG(-2.5);
    const QString file = folder.filePath(QStringLiteral("export.txt"));
    ASSERT_TRUE(collection->SaveToFile(file));
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QString content = QStringDecoder("windows-1252").decode(exported.readAll());
    const QStringList lines = content.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("4;Äpfel;Birnen;1,5;")));
    EXPECT_TRUE(lines.at(2).contains(QStringLiteral(";'=1+1;-2,5;"))) << lines.at(2).toStdString();
    EXPECT_TRUE(lines.at(3).isEmpty());

    auto target = std::make_shared<clsTESTPOSTEN>();
    auto copy = std::dynamic_pointer_cast<clsTESTPOSTENItem>(collection->CreateCopy(target.get(), 2));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Status(), pattern::StatusNew);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_EQ(copy->NAME(), QStringLiteral("Beta"));
    EXPECT_EQ(copy->LUSER(), QStringLiteral("alt"));
    EXPECT_FALSE(collection->CreateCopy(target.get()));
    EXPECT_EQ(target->CountAll(), 4);

    auto empty = std::make_shared<clsTESTPOSTEN>();
    ASSERT_TRUE(empty->SaveToFile(file));
    EXPECT_EQ(QFileInfo(file).size(), 0);
}

TEST_F(CollectionPattern, OwnTransactionRollsBackAndRestoresTheLoadedValues)
{
    auto journal = std::make_shared<clsTESTJOURNAL>();
    journal->OpenCollection(QString(), 9);
    auto item = journal->Item(1);
    item->setNAME(QStringLiteral("Alpha")); // taken by another row
    item->setBETRAG(99);
    item->Apply();
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(item->NAME(), QStringLiteral("Beta"));
    EXPECT_DOUBLE_EQ(item->BETRAG(), 1.5);
    EXPECT_EQ(db().TransactionLevel(), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BETRAG FROM TESTPOSTEN WHERE ID = 9")).toDouble(), 1.5);
}

TEST_F(CollectionPattern, HistoryRowsForChangedColumnsAndDeletes)
{
    auto history = std::make_shared<RecordingHistory>();
    basAllgemein::setHistoryFactory([history] { return history; });
    auto journal = std::make_shared<clsTESTJOURNAL>();
    journal->OpenCollection(QString(), 9);
    auto item = journal->Item(1);
    item->setBETRAG(2.5);
    item->setSTUFE(5);
    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    QStringList fields;
    for (const auto &change : history->changes)
        fields << change.Feld;
    EXPECT_EQ(fields, (QStringList{QStringLiteral("BETRAG"), QStringLiteral("STUFE"), QStringLiteral("LUSER")}));
    EXPECT_EQ(history->changes.at(0).WERTALT.toDouble(), 1.5);
    EXPECT_EQ(history->changes.at(0).DSID, 9);

    history->changes.clear();
    RecordingHistory handedIn;
    item->setStatus(pattern::StatusDeleted);
    item->Apply(&handedIn);
    ASSERT_EQ(handedIn.changes.size(), 1u);
    EXPECT_EQ(handedIn.changes.at(0).WERTNEU.toString(), QStringLiteral("GELÖSCHT"));
    EXPECT_TRUE(history->changes.empty());
}

TEST_F(CollectionPattern, TheRowsOfOneSaveOfACollectionShareItsStampAndWriterAndKeepTheirVersionAndHistory)
{
    auto history = std::make_shared<RecordingHistory>();
    basAllgemein::setHistoryFactory([history] { return history; });
    const QDateTime first = conv::dateTime(QDate(2026, 12, 13), QTime(10, 30, 0));
    const QDateTime later = conv::dateTime(QDate(2026, 12, 13), QTime(10, 31, 0));
    const auto version = [this](qint32 id) {
        return scalar(QStringLiteral("SELECT ZR_VERSION FROM TESTPOSTEN WHERE ID = ?"), {id}).toInt();
    };
    const auto stored = [this](qint32 id) {
        auto row = loaded(QStringLiteral("SELECT * FROM TESTPOSTEN WHERE ID = %1").arg(id));
        return row->CountAll() == 1 ? std::pair{row->Item(1)->LAENDERUNG(), row->Item(1)->LUSER()}
                                    : std::pair{QDateTime(), QString()};
    };
    auto journal = std::make_shared<clsTESTJOURNAL>();
    journal->OpenCollection(QString());
    ASSERT_EQ(journal->CountAll(), 3);
    const auto alpha = journal->Item("4");
    const auto beta = journal->Item("9");
    const auto gamma = journal->Item("12");
    ASSERT_TRUE(alpha && beta && gamma);
    const int alphaVersion = version(4);
    const int gammaVersion = version(12);
    alpha->setBETRAG(2.5);
    gamma->setBETRAG(3.5);
    auto added = journal->Add(pattern::StatusNew);
    added->setNAME(QStringLiteral("Delta"));
    // The clock and the login move on while the save runs.
    QObject::connect(gamma.get(), &pattern::ItemBase::BeforeUpdate, [this, later](bool &) {
        platform::setFixedNow(later);
        application->setLOGIN(QStringLiteral("zweiter"));
    });
    journal->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    for (const qint32 id : {4, 12, added->ID()})
        EXPECT_EQ(stored(id), std::pair(first, QStringLiteral("admin"))) << id;
    for (const auto &item : {alpha, gamma, added})
        EXPECT_EQ(std::pair(item->LAENDERUNG(), item->LUSER()), std::pair(first, QStringLiteral("admin")));
    EXPECT_EQ(stored(9).second, QStringLiteral("alt")) << "an unchanged row is not written";
    EXPECT_EQ(version(4), alphaVersion + 1);
    EXPECT_EQ(version(12), gammaVersion + 1);
    EXPECT_EQ(version(added->ID()), 0);
    QList<qint32> changedRows;
    for (const auto &change : history->changes) {
        if (change.Feld == QStringLiteral("BETRAG"))
            changedRows << change.DSID;
    }
    EXPECT_EQ(changedRows, (QList<qint32>{4, 12}));

    // The next save takes the clock and the login again, the save of a lone item as well as a collection's.
    beta->setBETRAG(4.5);
    beta->Apply();
    alpha->setBETRAG(5.5);
    journal->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    for (const qint32 id : {4, 9})
        EXPECT_EQ(stored(id), std::pair(later, QStringLiteral("zweiter"))) << id;
    EXPECT_EQ(stored(12).first, first);
    EXPECT_EQ(version(4), alphaVersion + 2);
}

// A save tells whoever listens to an item, and a listener before the write may stop it; the items nothing listens to
// are saved beside them alike.
TEST_F(CollectionPattern, ASaveTellsItsListenersAndAListenerBeforeTheWriteMayStopIt)
{
    auto collection = loaded(QStringLiteral("SELECT * FROM TESTPOSTEN WHERE ID = 0"));
    auto quiet = collection->Add(pattern::StatusNew);
    quiet->setNAME(QStringLiteral("Ohne Zuhörer"));
    auto heard = collection->Add(pattern::StatusNew);
    heard->setNAME(QStringLiteral("Mit Zuhörer"));
    auto stopped = collection->Add(pattern::StatusNew);
    stopped->setNAME(QStringLiteral("Angehalten"));
    QStringList told;
    QObject::connect(heard.get(), &pattern::ItemBase::BeforeInsert, [&told](bool &) { told << "BeforeInsert"; });
    QObject::connect(heard.get(), &pattern::ItemBase::AfterInsert, [&told] { told << "AfterInsert"; });
    QObject::connect(heard.get(), &pattern::ItemBase::BeforeUpdate, [&told](bool &) { told << "BeforeUpdate"; });
    QObject::connect(heard.get(), &pattern::ItemBase::AfterUpdate, [&told] { told << "AfterUpdate"; });
    QObject::connect(heard.get(), &pattern::ItemBase::Changed,
                     [&told](const QString &column, const QVariant &, const QVariant &) { told << column; });
    QObject::connect(stopped.get(), &pattern::ItemBase::BeforeInsert, [](bool &cancel) { cancel = true; });
    const auto storedNames = [this] {
        const auto rows = loaded(QStringLiteral("SELECT * FROM TESTPOSTEN WHERE ID > 12 ORDER BY ID"));
        QStringList names;
        for (qint32 position = 1; position <= rows->CountAll(); ++position)
            names << rows->Item(position)->NAME();
        return names;
    };

    collection->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(told, (QStringList{"BeforeInsert", "LAENDERUNG", "LUSER", "AfterInsert"}));
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Ohne Zuhörer"), QStringLiteral("Mit Zuhörer")}));
    EXPECT_EQ(stopped->Status(), pattern::StatusNew);

    for (const auto &item : {quiet, heard})
        item->setBETRAG(7.5);
    told.clear();
    collection->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(told, (QStringList{"BeforeUpdate", "LAENDERUNG", "LUSER", "AfterUpdate"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TESTPOSTEN WHERE BETRAG = 7.5")), QVariant(2));
}

} // namespace

namespace {

// A second club database beside the open one, as a converter reads its source club: a copy of the open club
// with its own layer, user and error collection.
struct SecondClub
{
    explicit SecondClub(const QString &path)
    {
        auto layer = std::make_unique<clsDbLayer>();
        layer->setErrors(&errors);
        opened = layer->OpenIt(path, false, true);
        context = std::make_unique<pattern::DatabaseContext>(std::move(layer), QStringLiteral("zweiter"));
        context->setErrors(&errors);
    }
    clsErrors errors;
    std::unique_ptr<pattern::DatabaseContext> context;
    bool opened = false;
};

} // namespace

TEST_F(CollectionPattern, ASecondDatabaseWorksThroughItsOwnContextWithItsOwnErrors)
{
    const QString secondPath = folder.filePath(QStringLiteral("zweiter.mdb"));
    ASSERT_TRUE(QFile::copy(databasePath, secondPath));
    SecondClub second(secondPath);
    ASSERT_TRUE(second.opened);

    clsTESTPOSTEN others;
    others.setContext(second.context.get());
    others.OpenCollection();
    ASSERT_EQ(others.CountAll(), 3);
    const auto item = others.Item(1);
    EXPECT_EQ(&item->context(), second.context.get());

    // An error pending in the open club stops nothing in the other one, and the save writes only there.
    errors.Add(1, QStringLiteral("vorher"), QStringLiteral("vorher"), QStringLiteral("Test"), QStringLiteral("Test"));
    item->setNAME(QStringLiteral("Alpha zwei"));
    item->Apply();
    EXPECT_EQ(second.errors.Count(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM TESTPOSTEN WHERE ID = 4")).toString(), QStringLiteral("Alpha"));
    clsTESTPOSTEN reread;
    reread.setContext(second.context.get());
    reread.OpenCollection(QString(), 4);
    ASSERT_EQ(reread.CountAll(), 1);
    EXPECT_EQ(reread.Item(1)->NAME(), QStringLiteral("Alpha zwei"));
    EXPECT_EQ(reread.Item(1)->LUSER(), QStringLiteral("zweiter"));
    errors.Clear();

    // The other club's failures are its own.
    clsTESTPOSTEN failing;
    failing.setContext(second.context.get());
    failing.OpenCollection(QStringLiteral("SELECT * FROM GIBTESNICHT"));
    EXPECT_EQ(second.errors.Count(), 1);
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(CollectionPattern, AUnitOfWorkStandsOnlyWithoutAnErrorAndPutsBackWhatItKept)
{
    pattern::DataContext &data = basAllgemein::memberContext();
    auto collection = loaded();
    auto item = collection->Item(1);

    // An error raised during the work: nothing stays, the item shows the stored row again.
    {
        pattern::UnitOfWork work(data);
        ASSERT_TRUE(work.begun());
        work.keep(*item);
        item->setBETRAG(7);
        item->Apply();
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BETRAG FROM TESTPOSTEN WHERE ID = 4")).toDouble(), 7);
        data.ErrorHandling(1, QStringLiteral("Die Prüfung schlug fehl."), QStringLiteral("Test"),
                           QStringLiteral("Run"));
        EXPECT_TRUE(work.failed());
        EXPECT_FALSE(work.commit());
    }
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BETRAG FROM TESTPOSTEN WHERE ID = 4")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(item->BETRAG(), 1.5);
    EXPECT_EQ(db().TransactionLevel(), 0);

    // An earlier error of something else does not stop the next unit; leaving it without commit rolls back.
    {
        pattern::UnitOfWork work(data);
        ASSERT_TRUE(work.begun());
        EXPECT_FALSE(work.failed());
        execute(QStringLiteral("UPDATE TESTPOSTEN SET BETRAG = 8 WHERE ID = 4"));
    }
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BETRAG FROM TESTPOSTEN WHERE ID = 4")).toDouble(), 1.5);

    // Inside a unit that has failed, an inner one does not begin; the outer one commits nothing.
    errors.Clear();
    {
        pattern::UnitOfWork outer(data);
        data.ErrorHandling(1, QStringLiteral("Fehler"), QStringLiteral("Test"), QStringLiteral("Run"));
        pattern::UnitOfWork inner(data);
        EXPECT_FALSE(inner.begun());
        EXPECT_TRUE(inner.failed());
        EXPECT_FALSE(outer.commit());
    }
    errors.Clear();
    const bool stood = pattern::runAsUnit(data, [&](pattern::UnitOfWork &work) {
        work.keep(*item);
        item->setBETRAG(9);
        item->Apply();
        return true;
    });
    EXPECT_TRUE(stood);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BETRAG FROM TESTPOSTEN WHERE ID = 4")).toDouble(), 9);
}

TEST_F(CollectionPattern, AUnitOfWorkOnAnotherDatabaseIsJudgedByTheErrorsOfItsContext)
{
    const QString secondPath = folder.filePath(QStringLiteral("ziel.mdb"));
    ASSERT_TRUE(QFile::copy(databasePath, secondPath));
    SecondClub target(secondPath);
    ASSERT_TRUE(target.opened);
    clsDbLayer *layer = target.context->DBLayer();
    pattern::DataContext &data = basAllgemein::memberContext();
    const auto amountThere = [layer] {
        const DBRecordsetPtr row = layer->OpenRecordset(QStringLiteral("SELECT BETRAG FROM TESTPOSTEN WHERE ID = 4"));
        return row && row->RecordCount() > 0 ? row->Value(0).toDouble() : -1.0;
    };

    for (const bool raise : {true, false}) {
        errors.Clear();
        pattern::UnitOfWork work(data, layer);
        ASSERT_TRUE(work.begun());
        {
            const writecheck::TestWrites planted("a test's own row, changed by hand inside the unit the test judges");
            ASSERT_TRUE(layer->ExecuteSQL(QStringLiteral("UPDATE TESTPOSTEN SET BETRAG = 6 WHERE ID = 4")));
        }
        EXPECT_EQ(db().TransactionLevel(), 0) << "the open club's database is not part of the work";
        if (raise)
            data.ErrorHandling(1, QStringLiteral("Fehler"), QStringLiteral("Test"), QStringLiteral("Run"));
        EXPECT_EQ(work.commit(), !raise);
        EXPECT_DOUBLE_EQ(amountThere(), raise ? 1.5 : 6.0) << (raise ? "an error in the context" : "no error");
        EXPECT_EQ(layer->TransactionLevel(), 0);
    }
    EXPECT_EQ(target.errors.Count(), 0);
    errors.Clear();
}

TEST_F(CollectionPattern, AWatchingWindowReadsAgainOnceAfterCommittedWorkOnItsTables)
{
    pattern::DataContext &data = basAllgemein::memberContext();
    QObject window;
    int refreshed = 0;
    new pattern::TableWatch(
        data, {QStringLiteral("testposten")}, [&refreshed] { ++refreshed; }, &window);

    auto collection = loaded();
    auto item = collection->Item(1);
    {
        pattern::UnitOfWork work(data);
        work.keep(*item);
        item->setBETRAG(3);
        item->Apply();
        // Rolled back: nothing to read again.
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshed, 0);

    for (int amount : {4, 5}) {
        pattern::UnitOfWork work(data);
        item->setBETRAG(amount);
        item->Apply();
        ASSERT_TRUE(work.commit());
    }
    EXPECT_EQ(refreshed, 0) << "the writer is still running";
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshed, 1) << "one refresh for the commits made before the window read again";

    // Other tables do not concern the window.
    execute(QStringLiteral("INSERT INTO SATZZAEHLER (ID, TABELLE, FELD, WERT) VALUES (999999, 'X', 'Y', 1)"));
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshed, 1);
}

// A window holds an item with edits while the list is read again: the list takes the held item back in the place
// of its row, wherever the row is now, and the others are read anew.
TEST_F(CollectionPattern, AListReadAgainTakesBackTheItemAWindowHolds)
{
    auto collection = loaded(QStringLiteral("SELECT * FROM TESTPOSTEN ORDER BY NAME"));
    const auto held = collection->Item(2);
    ASSERT_EQ(held->NAME(), QStringLiteral("Beta"));
    held->setBETRAG(7.25);
    execute(QStringLiteral("INSERT INTO TESTPOSTEN (ID, NAME, BETRAG, STUFE) VALUES (20, 'Aaron', 1, 1)"));
    execute(QStringLiteral("UPDATE TESTPOSTEN SET BETRAG = 3 WHERE ID IN (4, 9)"));
    collection->Refresh();

    EXPECT_EQ(collection->PositionOfId(20), 1);
    EXPECT_EQ(collection->PositionOfId(77), 0);
    ASSERT_TRUE(collection->keepItem(held));
    EXPECT_EQ(collection->CountAll(), 4);
    EXPECT_EQ(collection->Item(3), held);
    EXPECT_EQ(held->ColIndex(), 3);
    EXPECT_DOUBLE_EQ(held->BETRAG(), 7.25);
    EXPECT_DOUBLE_EQ(collection->Item(2)->BETRAG(), 3.0) << "the others are read anew";

    execute(QStringLiteral("DELETE FROM TESTPOSTEN WHERE ID = 9"));
    collection->Refresh();
    EXPECT_FALSE(collection->keepItem(held));
    EXPECT_EQ(collection->CountAll(), 3);
    EXPECT_EQ(errors.Count(), 0);
}

// A window holds a new item being typed while the list is read again: the list takes it back at its end, once, and
// saved it is one of the list's rows.
TEST_F(CollectionPattern, AListReadAgainTakesBackTheNewItemAWindowHoldsAtItsEnd)
{
    auto collection = loaded(QStringLiteral("SELECT * FROM TESTPOSTEN ORDER BY NAME"));
    const auto typed = collection->Add(pattern::StatusNew);
    typed->setNAME(QStringLiteral("Zeta"));
    collection->Remove(collection->CountAll());
    execute(QStringLiteral("INSERT INTO TESTPOSTEN (ID, NAME, BETRAG, STUFE) VALUES (20, 'Aaron', 1, 1)"));
    collection->Refresh();

    EXPECT_FALSE(collection->keepNewItem(collection->Item(1))) << "a stored item is not new";
    ASSERT_TRUE(collection->keepNewItem(typed));
    EXPECT_FALSE(collection->keepNewItem(typed)) << "the list holds it already";
    ASSERT_EQ(collection->CountAll(), 5);
    EXPECT_EQ(collection->Item(5), typed);
    EXPECT_EQ(typed->ColIndex(), 5);
    EXPECT_EQ(typed->NAME(), QStringLiteral("Zeta"));
    EXPECT_EQ(collection->PositionOfId(20), 1);

    typed->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(collection->PositionOfId(typed->ID()), 5);
    EXPECT_FALSE(collection->HoldsUnsavedWork());
}

// A window that shows its own save at once is not sent to read again by it; the work of others still sends it.
TEST_F(CollectionPattern, AWatchingWindowIsNotSentToReadAgainByItsOwnWork)
{
    pattern::DataContext &data = basAllgemein::memberContext();
    auto window = std::make_unique<QObject>();
    int refreshed = 0;
    auto *watch = new pattern::TableWatch(
        data, {QStringLiteral("TESTPOSTEN")}, [&refreshed] { ++refreshed; }, window.get());
    auto item = loaded()->Item(1);
    {
        const auto own = watch->ownWork();
        item->setBETRAG(4);
        item->Apply();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshed, 0);

    execute(QStringLiteral("UPDATE TESTPOSTEN SET BETRAG = 5 WHERE ID = 9"));
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshed, 1);

    // A handle may outlive its window.
    auto late = watch->ownWork();
    window.reset();
    late.reset();
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

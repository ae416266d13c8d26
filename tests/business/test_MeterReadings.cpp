// Meter readings of a dues-key assignment: a new reading is filed under the assignment that owns its collection,
// and saving writes no change history.

#include "ClubFixture.h"

#include "dblayer/DBTransaction.h"
#include "platform/BasicConversions.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/members/clsZAEHLERSTAENDE.h"

namespace {

// The part of a dues-key assignment its readings read: its ID.
#define ASSIGNMENT_COLUMNS(X)                                                                                          \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)

// A minimal owner for the readings: an item over BEITRAGSSCHLUESSEL reduced to three columns, of
// which the tests set only the ID.
class Assignment : public pattern::ItemBase
{
public:
    // The enum, the properties and the layout expand the same column list, so their order agrees.
    // A column added to the list reaches all three.
    enum Column { ASSIGNMENT_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        ASSIGNMENT_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    // The layout is built on the first call and lives until the program ends, so the returned
    // reference stays valid for every Assignment.
    static const pattern::TableLayout &tableLayout()
    {
        static const pattern::TableLayout layout =
            pattern::makeLayout("BEITRAGSSCHLUESSEL", "clsBEITRAGSSCHLUESSEL", "clsBEITRAGSSCHLUESSELItem",
                                {ASSIGNMENT_COLUMNS(PATTERN_COLUMN_LAYOUT)});
        return layout;
    }
    // Sets the ID in memory without loading a row; the matching row 77 is inserted by the
    // fixture's SetUp.
    explicit Assignment(qint32 id) : ItemBase(tableLayout()) { store(Col_ID, id); }
};

class MeterReadings : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        // Emptied after the base set-up, so that a later count of 0 speaks only of what the test
        // itself wrote.
        execute(QStringLiteral("DELETE FROM HISTORY"));
        // The assignment the readings belong to is stored: a reading is written only for one that is.
        execute(
            QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES (77, 'B', "
                           "1007, 0, 1)"));
        readings.setParent(&assignment);
    }

    // Declared before the readings, which are given its address as their parent: members are
    // destroyed in reverse order, so the owner outlives them.
    Assignment assignment{77};
    clsZAEHLERSTAENDE readings;
};

TEST_F(MeterReadings, ANewReadingIsFiledUnderTheOwningAssignment)
{
    const auto reading = readings.Add(pattern::StatusNew);
    reading->setID_BEITRAGSSCHLUESSEL(5); // stale
    reading->setABGELESEN(conv::dateTime(QDate(2026, 1, 31)));
    reading->setZAEHLERALT(1234.5);
    reading->setZAEHLERNEU(1301.25);
    reading->setBETRAG(80.3);
    EXPECT_TRUE(reading->Validate()->isEmpty());
    reading->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Saving replaced the 5 set above with the parent's ID, so the owner of the collection decides
    // and not the value in the field.
    EXPECT_EQ(reading->ID_BEITRAGSSCHLUESSEL(), 77);

    clsZAEHLERSTAENDE loaded;
    loaded.OpenCollection(QStringLiteral("Select * from ZAEHLERSTAENDE where ID_BEITRAGSSCHLUESSEL = 77"));
    ASSERT_EQ(loaded.CountAll(), 1);
    const auto again = loaded.Item(loaded.CountAll());
    EXPECT_DOUBLE_EQ(again->ZAEHLERALT(), 1234.5);
    EXPECT_DOUBLE_EQ(again->ZAEHLERNEU(), 1301.25);
    EXPECT_DOUBLE_EQ(again->BETRAG(), 80.3);
    EXPECT_EQ(again->ABGELESEN(), conv::dateTime(QDate(2026, 1, 31)));

    // This collection was given no parent, and the change is still saved: an owner is needed to
    // insert a reading, not to update a stored one.
    again->setZAEHLERNEU(1302.75);
    again->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ZAEHLERNEU FROM ZAEHLERSTAENDE")).toDouble(), 1302.75);
    // Covers both writes, the insert and the update.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY")).toInt(), 0);
}

TEST_F(MeterReadings, AReadingWithoutOwnerIsNotInserted)
{
    clsZAEHLERSTAENDE orphans;
    const auto reading = orphans.Add(pattern::StatusNew);
    reading->setBETRAG(10);
    reading->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("clsZAEHLERSTAENDEItem"));
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("XX_Insert"));
    errors.Clear();
    // The refused reading stays new and without a key, just as it was before Apply.
    EXPECT_EQ(reading->Status(), pattern::StatusNew);
    EXPECT_EQ(reading->ID(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZAEHLERSTAENDE")).toInt(), 0);
}

TEST_F(MeterReadings, EmptyListAndPositions)
{
    EXPECT_EQ(readings.CountAll(), 0);
    // Positions count from 1, so asking an empty list for position 0 yields no item.
    EXPECT_FALSE(readings.Item(readings.CountAll()));
    for (const double value : {123.0, 5.0, 12.0})
        readings.Add(pattern::StatusNew)->setZAEHLERNEU(value);
    const QString column = QStringLiteral("ZAEHLERNEU");
    // The list holds 123, 5 and 12. With the last argument true only the whole value matches, at
    // position 3; without it "12" already matches the 123 at position 1.
    EXPECT_EQ(readings.GetPosByValue(QStringLiteral("12"), column, QString(), QString(), true), 3);
    EXPECT_EQ(readings.GetPosByValue(QStringLiteral("12"), column), 1);
    // Removing the 5 moves the 12 from position 3 to 2; after the refresh its ColIndex has to say
    // so.
    readings.Remove(2);
    readings.RefreshColIndex();
    EXPECT_EQ(readings.Item(2)->ColIndex(), 2);
}

} // namespace

TEST_F(MeterReadings, AReadingSavedInASaveThatRollsBackIsWrittenByTheNextSave)
{
    execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) "
                           "VALUES (78, 'B', 1, 0, 1)"));
    // Uses a real dues key with its own readings instead of the fixture's assignment, because
    // saveState and rolledBack are called on the key.
    clsBEITRAGSSCHLUESSEL keys;
    keys.OpenCollection(QString(), 78);
    ASSERT_EQ(keys.CountAll(), 1);
    const auto key = keys.Item(1);
    const auto reading = key->Zaehlerstaende()->Add(pattern::StatusNew);
    reading->setABGELESEN(conv::dateTime(QDate(2026, 2, 28)));
    reading->setZAEHLERNEU(42);

    // The reading is written inside a transaction that then rolls back, as when a later step of the member's
    // save fails: it must be new again, without the key it was given.
    {
        // Taken before Apply, which changes the reading's status and ID; a state saved later would
        // already contain them.
        const auto before = key->saveState();
        DBTransaction save(&db());
        ASSERT_TRUE(save.begun());
        key->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        EXPECT_GT(reading->ID(), 0);
        save.rollback();
        // The rollback undoes only the database rows. This call resets the objects to the saved
        // state, including the reading below the key.
        key->rolledBack(before);
    }
    EXPECT_EQ(reading->Status(), pattern::StatusNew);
    EXPECT_EQ(reading->ID(), 0);

    key->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Exactly one row: the first insert is gone and the second save wrote the reading again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZAEHLERSTAENDE WHERE ID_BEITRAGSSCHLUESSEL = 78")).toInt(),
              1);
}

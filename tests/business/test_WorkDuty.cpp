// Work duty entries of a department membership: their rules, the hours they add up to, and saves without change
// history.

#include "ClubFixture.h"

#include "platform/BasicConversions.h"
#include "tavoro/members/clsARBEITSDIENST.h"

namespace {

// Runs work duty entries through the collection clsARBEITSDIENST and its items against a real
// database, from rule checks in memory to insert, update, delete and load. Entries are added to a
// collection or loaded by it, changed through setters, and written when Apply is called on the
// item. SetUp prepares the state the tests share: an empty HISTORY table and a stored member 1007.
// Failures of a save show up in the fixture's errors collection, so the tests check it after
// Apply.
class WorkDuty : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        // Cleared after the base set-up, so that a later count of zero speaks only for what the
        // test itself wrote.
        execute(QStringLiteral("DELETE FROM HISTORY"));
        // The member the entries belong to is stored: an entry is written only for an address that is.
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, NAME1) VALUES (1007, 1007, 1007, "
                               "'Mitglied')"));
    }
    qint32 historyRows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY")).toInt(); }
};

TEST_F(WorkDuty, ValidationNeedsADateAndHours)
{
    const QDateTime day = conv::dateTime(QDate(2026, 5, 9));
    const struct
    {
        QDateTime datum;
        double stunden;
        // Expected message keys in the order Validate reports them: when both rules fail, Datum
        // comes before Stunden.
        QStringList keys;
    } cases[] = {
        {day, 2.5, {}},
        {day, 0, {QStringLiteral("Stunden")}},
        {day, -1, {QStringLiteral("Stunden")}},
        {conv::dateTime(conv::zeroDate()), 3, {QStringLiteral("Datum")}},
        {conv::dateTime(conv::zeroDate()), 0, {QStringLiteral("Datum"), QStringLiteral("Stunden")}},
    };
    clsARBEITSDIENST entries;
    for (const auto &c : cases) {
        const auto entry = entries.Add(pattern::StatusNew);
        entry->setDatum(c.datum);
        entry->setSTUNDEN(c.stunden);
        QStringList keys;
        const ValCollectionPtr messages = entry->Validate();
        for (const clsVALIDATE &message : *messages) {
            keys << message.KEY;
            EXPECT_EQ(message.ART, vartMussfeld);
            EXPECT_EQ(message.Beschreibung, message.KEY == QLatin1String("Datum")
                                                ? QStringLiteral("Sie müssen ein Datum eingeben.")
                                                : QStringLiteral("Sie müssen eine Stundenanzahl grösser 0 eingeben."));
        }
        EXPECT_EQ(keys, c.keys) << c.stunden;
    }
}

TEST_F(WorkDuty, HoursOfEveryEntryHeld)
{
    clsARBEITSDIENST entries;
    EXPECT_EQ(entries.Arbeitszeitstunden(), 0.0);
    for (const double hours : {2.5, 1.5, 0.25})
        entries.Add(pattern::StatusNew)->setSTUNDEN(hours);
    // An entry marked for deletion still counts until it is removed.
    entries.Item(2)->setStatus(pattern::StatusDeleted);
    // 2.5 + 1.5 + 0.25 = 4.25; leaving out the second entry, marked as deleted, would give 2.75.
    EXPECT_DOUBLE_EQ(entries.Arbeitszeitstunden(), 4.25);
}

TEST_F(WorkDuty, SavesRoundTripWithoutHistory)
{
    clsARBEITSDIENST entries;
    const auto entry = entries.Add(pattern::StatusNew);
    entry->setID_ABT(12);
    entry->setADR_INR(1007);
    entry->setSTUNDEN(3.75);
    entry->setDatum(conv::dateTime(QDate(2026, 5, 9)));
    // The comma and the single quotes would break a statement that pasted the text in unescaped.
    entry->setBeschreibung(QStringLiteral("Platzpflege, Vereinsheim 'Zum Anker'"));
    entry->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_GT(entry->ID(), 0);

    clsARBEITSDIENST loaded;
    loaded.OpenCollection(QStringLiteral("Select * from ARBEITSDIENST where ID_ABT=12 AND ADR_INR=1007"));
    ASSERT_EQ(loaded.CountAll(), 1);
    // A string argument looks the entry up by its ID, whereas the integer in Item(1) is a position
    // counted from 1.
    const auto again = loaded.Item(QString::number(entry->ID()));
    ASSERT_TRUE(again);
    EXPECT_DOUBLE_EQ(again->STUNDEN(), 3.75);
    EXPECT_EQ(again->Datum(), conv::dateTime(QDate(2026, 5, 9)));
    EXPECT_EQ(again->Beschreibung(), QStringLiteral("Platzpflege, Vereinsheim 'Zum Anker'"));
    // The test never sets LUSER; the save fills it in.
    EXPECT_EQ(again->LUSER(), QStringLiteral("admin"));

    again->setSTUNDEN(4);
    // Read before Apply, while the change is still pending. Only STUNDEN is set, along with the
    // change stamps, and the WHERE clause matches the row only if its version and change time are
    // still those loaded. The time is compared with a tolerance, not for equality.
    EXPECT_EQ(again->updateStatement().sql, QStringLiteral("UPDATE ARBEITSDIENST SET STUNDEN=?, LAENDERUNG=?, LUSER=?, "
                                                           "ZR_VERSION=? WHERE ID = ? AND ZR_VERSION = ? AND "
                                                           "ABS(LAENDERUNG - ?) < 0.000005"));
    again->Apply();
    again->setStatus(pattern::StatusDeleted);
    again->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ARBEITSDIENST")).toInt(), 0);
    // Insert, update and delete have all run by now, and none of them left a history row.
    EXPECT_EQ(historyRows(), 0);
}

TEST_F(WorkDuty, LoadReadsNullsAsEmptyValues)
{
    // The columns left out here are the ones the getters must turn into 0, the zero date and an
    // empty string.
    execute(QStringLiteral("INSERT INTO ARBEITSDIENST (ID, ID_ABT) VALUES (3, 1)"));
    clsARBEITSDIENST entries;
    // With no SQL given, the collection builds its own select from the ID, as the check of SQL()
    // below shows.
    entries.OpenCollection(QString(), 3);
    ASSERT_EQ(entries.CountAll(), 1);
    const auto entry = entries.Item(1);
    EXPECT_EQ(entry->ADR_INR(), 0);
    EXPECT_EQ(entry->STUNDEN(), 0.0);
    EXPECT_TRUE(conv::isZeroDate(entry->Datum()));
    EXPECT_EQ(entry->Beschreibung(), QString());
    EXPECT_EQ(entries.SQL(), QStringLiteral("Select * from ARBEITSDIENST where ID=3"));
    // A loaded entry that fails the rules is not saved when changed; the save tells why, as a notice.
    entry->setBeschreibung(QStringLiteral("x"));
    entry->Apply();
    EXPECT_EQ(entry->Status(), pattern::StatusChanged);
    // Both the date and the hours break the rules, yet the refused save adds a single error.
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.OnlyNotices());
}

} // namespace

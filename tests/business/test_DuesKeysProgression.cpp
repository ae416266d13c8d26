// Dues key progression rules: kept in their table with the names of their keys, and the replacement of a
// member's assignment by the successor key they name.

#include "test_DuesKeysFixture.h"

#include "tavoro/dues/clsBSFORTSCHREIBUNG.h"

namespace dueskeys {
namespace {

// Checks the rules that name a successor for a dues key, first as records of their own and then
// applied to a member's assignment. Rules and assignments are written to the tables, loaded into
// lists, and an assignment is asked for its successor with the rule list as argument. The outcome
// is judged by the returned item, the status of the old one and the key numbers left in the table.
class DuesKeysProgression : public DuesKeysFixture
{
protected:
    void addRule(int id, int von, int bis)
    {
        execute(QStringLiteral("INSERT INTO BSFORTSCHREIBUNG (ID, BSNR_VON, BSNR_BIS) VALUES (?, ?, ?)"),
                {id, von, bis});
    }

    // The rules as the business root holds them: every rule in the table's own order.
    std::shared_ptr<clsBSFORTSCHREIBUNG> rules()
    {
        auto all = std::make_shared<clsBSFORTSCHREIBUNG>();
        all->OpenCollection();
        return all;
    }

    // Reads the table and not the list in memory, because a test run changes only the latter. The
    // fixed order by number makes the result comparable, and a query without a recordset gives an
    // empty list.
    QList<int> storedKeys()
    {
        QList<int> keys;
        const DBRecordsetPtr rows = db().OpenRecordset(
            QStringLiteral("SELECT NR_BS FROM BEITRAGSSCHLUESSEL WHERE ADR_INR=42 AND NR_ABTEILUNG=5 ORDER BY NR_BS"),
            QString(), QString());
        for (; rows && !rows->Eof(); rows->MoveNext())
            keys << rows->Value(0).toInt();
        return keys;
    }
};

TEST_F(DuesKeysProgression, RulesAreKeptWithTheNamesOfTheirKeys)
{
    addKey({.nr = 10, .name = "Jugend"});
    addKey({.nr = 11, .name = "Erwachsene"});
    addKey({.nr = 12, .name = "Senioren"});
    clsBSFORTSCHREIBUNG edited;
    const auto rule = edited.Add(pattern::StatusNew);
    rule->setBSNR_VON(10);
    // Key 99 is not in the catalogue. The rule is saved all the same and its name just stays
    // empty.
    rule->setBSNR_BIS(99);
    rule->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_GT(rule->ID(), 0);
    EXPECT_EQ(rule->BSVon(), QStringLiteral("Jugend"));
    EXPECT_EQ(rule->BSBis(), QString()) << "no catalogue row";
    EXPECT_FALSE(rule->IsDirty());

    const auto loaded = rules();
    ASSERT_EQ(loaded->CountAll(), 1);
    // The rule list is keyed by the record ID given as text, not by a key number.
    const auto again = loaded->Item(QString::number(rule->ID()));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->LUSER(), QStringLiteral("admin"));
    EXPECT_EQ(again->BSVon(), QStringLiteral("Jugend"));
    again->setBSNR_VON(11);
    // The name follows the new number at once, before the rule is saved.
    EXPECT_EQ(again->BSVon(), QStringLiteral("Erwachsene"));
    again->setBSNR_BIS(12);
    again->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(again->BSBis(), QStringLiteral("Senioren"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BSNR_VON FROM BSFORTSCHREIBUNG")).toInt(), 11);

    again->setStatus(pattern::StatusDeleted);
    again->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BSFORTSCHREIBUNG")).toInt(), 0);
    // Neither the table nor the recorder has an entry after an insert, a change and a deletion, so
    // rules leave no history.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY")).toInt(), 0);
    EXPECT_TRUE(history->changes.empty());
}

TEST_F(DuesKeysProgression, ReplacementOfAnAssignment)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<int, int>> rules;
        std::vector<int> held; // the member's keys in the membership; the first is replaced
        bool test;
        int successor; // 0: none
        QList<int> storedAfter;
        qint16 oldStatus;
    };
    // A test run marks the old item deleted but leaves row 10 stored. With the rules 10 to 11 and
    // 10 to 12 both successors are stored and 12 is returned. If 11 is held already, that item is
    // returned and no second one is added. A rule from 10 to 10 counts as no rule.
    const Case cases[] = {
        {"one rule", {{10, 11}}, {10}, false, 11, {11}, pattern::StatusDeleted},
        {"test run saves nothing", {{10, 11}}, {10}, true, 11, {10}, pattern::StatusDeleted},
        {"no rule for the key", {{12, 11}}, {10}, false, 0, {10}, pattern::StatusUnchanged},
        {"two rules: the last one counts", {{10, 11}, {10, 12}}, {10}, false, 12, {11, 12}, pattern::StatusDeleted},
        {"successor held already", {{10, 11}}, {10, 11}, false, 11, {11}, pattern::StatusDeleted},
        {"rule from a key to itself", {{10, 10}}, {10}, false, 0, {10}, pattern::StatusUnchanged},
    };
    for (const int nr : {10, 11, 12})
        addKey({.nr = nr});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one database, so rules and assignments of the case before must go first.
        execute(QStringLiteral("DELETE FROM BSFORTSCHREIBUNG"));
        execute(QStringLiteral("DELETE FROM BEITRAGSSCHLUESSEL"));
        int id = 1;
        for (const auto &[von, bis] : c.rules)
            addRule(id++, von, bis);
        id = 1;
        for (int nr : c.held)
            addAssignment(id++, nr);
        // The fixture's membership would keep the list of an earlier case, so each case loads its
        // own.
        clsADRESSEN fresh;
        fresh.OpenCollection(QString(), 1);
        const auto keys = fresh.Item(1)->Abteilungen()->Item("5")->Beitragsschluessel();
        const auto old = keys->Item(1);
        const auto all = rules();
        const auto successor = old->BSFortschreibung(all.get(), c.test);
        ASSERT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(old->Status(), c.oldStatus);
        EXPECT_EQ(storedKeys(), c.storedAfter);
        if (c.successor == 0) {
            EXPECT_EQ(successor, nullptr);
            continue;
        }
        ASSERT_NE(successor, nullptr);
        EXPECT_EQ(successor->NR_BS(), c.successor);
        // A repeated call on the old item, by now marked deleted, returns the same object and does
        // not create another successor.
        EXPECT_EQ(old->BSFortschreibung(all.get(), c.test), successor) << "the successor is kept";
        EXPECT_EQ(keys->Item(keys->CountAll()), successor);
        EXPECT_TRUE(conv::isZeroDate(successor->DATUM3())) << "the successor starts empty";
    }
}

TEST_F(DuesKeysProgression, RealReplacementLeavesTheDeletionInTheHistory)
{
    addKey({.nr = 11});
    addRule(1, 10, 11);
    addAssignment(1, 10);
    // The old row gets a charged-until date so that the empty date of the successor shows it was
    // not carried over.
    execute(QStringLiteral("UPDATE BEITRAGSSCHLUESSEL SET DATUM3=? WHERE ID=1"), {day(2026, 1, 1)});
    const auto old = membership->Beitragsschluessel()->Item(1);
    // Leaving out the second argument makes this a real run that saves. The temporary rule list
    // lives until the end of this statement, so its raw pointer must not be used later.
    const auto successor = old->BSFortschreibung(rules().get());
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_NE(successor, nullptr);
    EXPECT_EQ(successor->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(stored(QStringLiteral("ADR_INR"), successor->ID()).toInt(), 42);
    EXPECT_EQ(stored(QStringLiteral("NR_ABTEILUNG"), successor->ID()).toInt(), 5);
    EXPECT_TRUE(conv::isZeroDate(stored(QStringLiteral("DATUM3"), successor->ID()).toDateTime()));
    // The replacement deletes one row and inserts another, but only the deletion is recorded. Key
    // 10 has no catalogue row here, so the old key need not have one.
    ASSERT_EQ(history->changes.size(), 1u);
    EXPECT_EQ(history->changes[0].WERTALT.toString(), QStringLiteral("Beitragsschluessel 10"));
}

} // namespace
} // namespace dueskeys

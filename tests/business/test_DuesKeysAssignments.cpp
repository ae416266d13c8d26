// Dues key assignments: keyed by dues key number, saved with the member and department of the membership that
// owns the list, the paid-until date of a key following its charged-until date, and saved, deleted and put back
// with their membership.

#include "test_DuesKeysFixture.h"

#include "tavoro/members/clsZAEHLERSTAENDE.h"

#include <QFile>

namespace dueskeys {
namespace {

// Exercises the dues key list of one membership through loading, adding, saving, copying,
// exporting, deleting and rolling back. Tests place rows with SQL first, then let the membership
// load its list, change items and save them at item, list, membership or address level. Results
// are checked twice, in the item in memory and in the stored row, because the two can differ after
// a save. The shared error list is checked as well, since a failed save shows there and not as an
// exception.
class DuesKeysAssignments : public DuesKeysFixture
{
protected:
    // A membership hands out the same list on every call, so an item changed through keys() is the
    // one a later save of the membership writes. Rows a test inserts must be in the table before
    // the first call.
    std::shared_ptr<clsBEITRAGSSCHLUESSEL> keys() { return membership->Beitragsschluessel(); }
};

TEST_F(DuesKeysAssignments, ListsKeyTheFirstAssignmentOfAKey)
{
    addAssignment(1, 3);
    addAssignment(2, 3);
    addAssignment(3, 21);
    addAssignment(4, 1);
    // Rows 5 and 6 each differ from the owner in one column only, department or member, so the
    // count of 4 shows that both are part of the filter.
    addAssignment(5, 3, 6);     // another department
    addAssignment(6, 3, 5, 43); // another member
    ASSERT_EQ(keys()->CountAll(), 4);
    // Item looks up a string by list key and a number by position counted from 1.
    EXPECT_EQ(keys()->Item("3")->ID(), 1);
    EXPECT_EQ(keys()->Item(2)->ID(), 2) << "the second assignment of key 3 by position only";
    EXPECT_EQ(keys()->GetIDs(), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(membership->BSListe(), QStringLiteral("3, 3, 21, 1"));
    // The numbers are 3, 3, 21, 1. By default the search accepts a value that contains the text,
    // so it stops at 21 in position 3; with the last argument true the whole value must match,
    // which gives position 4.
    EXPECT_EQ(keys()->GetPosByValue(QStringLiteral("1"), QStringLiteral("NR_BS")), 3) << "21 contains the 1";
    EXPECT_EQ(keys()->GetPosByValue(QStringLiteral("1"), QStringLiteral("NR_BS"), QString(), QString(), true), 4);
    EXPECT_EQ(keys()->Item(1)->ADR_INR(), 42);
    EXPECT_EQ(keys()->Item(1)->ART(), QStringLiteral("B"));

    clsBEITRAGSSCHLUESSEL added;
    EXPECT_EQ(added.GetIDs(), QString());
    added.Add(pattern::StatusNew);
    // The second item would get key 0 too. It stays in the list without that key, so the count
    // still rises to 2.
    added.Add(pattern::StatusNew);
    EXPECT_EQ(added.Item("0"), added.Item(1)) << "Add without number keys the first item 0";
    EXPECT_EQ(added.CountAll(), 2);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(DuesKeysAssignments, RangeOfKeyNumbers)
{
    for (int nr : {2, 4, 6, 8})
        addAssignment(nr, nr);
    struct Case
    {
        qint32 von, bis;
        const char *nrs;
    };
    // The value -1 means that a bound is not given. With one bound only that single number is
    // loaded, with both the range includes its ends and may be given in reverse, and with none the
    // whole list comes back.
    for (const Case &c :
         {Case{3, 6, "4, 6"}, Case{6, 3, "4, 6"}, Case{4, -1, "4"}, Case{-1, 8, "8"}, Case{-1, -1, "2, 4, 6, 8"}}) {
        // Each case needs its own address collection: a membership keeps the list it loaded first,
        // so a second range on the same object would still show the first one.
        clsADRESSEN fresh;
        fresh.OpenCollection(QString(), 1);
        const auto other = fresh.Item(1)->Abteilungen()->Item("5");
        other->Beitragsschluessel(c.von, c.bis);
        EXPECT_EQ(other->BSListe(), QString::fromLatin1(c.nrs)) << c.von << " " << c.bis;
        // Comparing the shared pointers proves that it is the same list object, not a second one
        // with equal content.
        EXPECT_EQ(other->Beitragsschluessel(), other->Beitragsschluessel(-1, -1)) << "kept whatever the range";
    }
}

TEST_F(DuesKeysAssignments, InsertTakesMemberAndDepartmentOfTheMembership)
{
    addKey({.nr = 12});
    // The number passed to Add is the key in the list; the item's own NR_BS is set separately.
    const auto key = keys()->Add(pattern::StatusNew, 0, 12);
    key->setNR_BS(12);
    key->setNR_ABTEILUNG(99); // the membership's department counts
    // Neither 99 nor 77 reaches the table. The save takes 5 and 42 from the owning membership, as
    // the stored values below show.
    key->setADR_INR(77);
    // The apostrophe would end an SQL string literal, so reading it back unchanged shows that the
    // save handles such text.
    key->setZEICHEN1(QStringLiteral("O'Brien"));
    key->setBEI_KUE_1J(12.5);
    key->setKZBEI_KUE_JN(true);
    key->setDATUM1(day(2026, 1, 1));
    key->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const int id = key->ID();
    // The stored() calls below look up the row by this ID, so the test stops here if the insert
    // gave none.
    ASSERT_GT(id, 0);
    EXPECT_EQ(key->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(stored(QStringLiteral("ART"), id).toString(), QStringLiteral("B"));
    EXPECT_EQ(stored(QStringLiteral("ADR_INR"), id).toInt(), 42);
    EXPECT_EQ(stored(QStringLiteral("NR_ABTEILUNG"), id).toInt(), 5);
    EXPECT_EQ(key->NR_ABTEILUNG(), 5) << "the item shows the department it was filed under";
    EXPECT_EQ(stored(QStringLiteral("ZEICHEN1"), id).toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(stored(QStringLiteral("BEI_KUE_JN"), id), QVariant(true));
    EXPECT_EQ(stored(QStringLiteral("LUSER"), id).toString(), QStringLiteral("admin"));
    EXPECT_EQ(stored(QStringLiteral("DATUM1"), id).toDateTime(), day(2026, 1, 1));
    // An empty date is the zero date, not NULL.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSSCHLUESSEL WHERE ID=? AND DATUM2 = 0"), {id}).toInt(),
              1);
    EXPECT_FALSE(key->IsDirty());
    EXPECT_FALSE(key->IsChanged());
    EXPECT_TRUE(history->changes.empty()) << "an insert writes no history";
}

TEST_F(DuesKeysAssignments, NewChargedUntilDateIsThePaidUntilDateOfTheKeysRows)
{
    // Only rows 1 and 2 share member, department and key number with the changed item. Row 3
    // differs in the key and row 4 in the department, so their paid-until dates must stay empty.
    addAssignment(1, 3);
    addAssignment(2, 3);
    addAssignment(3, 4);
    addAssignment(4, 3, 6);
    const auto key = keys()->Item(1);
    key->setDATUM3(day(2026, 6, 30));
    key->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(stored(QStringLiteral("DATUM3"), 1).toDateTime(), day(2026, 6, 30));
    // The exact comparison needs platform::now() to give the same value during the save and here.
    EXPECT_EQ(stored(QStringLiteral("LAENDERUNG"), 1).toDateTime(), platform::now());
    for (int id : {1, 2})
        EXPECT_EQ(stored(QStringLiteral("BEZAHLT_BIS"), id).toDateTime(), day(2026, 6, 30)) << id;
    for (int id : {3, 4})
        EXPECT_TRUE(conv::isZeroDate(stored(QStringLiteral("BEZAHLT_BIS"), id).toDateTime())) << id;
    // The save updates BEZAHLT_BIS in the table only: the row now holds 30.6.2026 while the item
    // still shows the zero date. Code that needs the new value must read it from the database.
    EXPECT_TRUE(conv::isZeroDate(key->BEZAHLT_BIS())) << "the items in memory keep their paid-until date";
    ASSERT_EQ(history->fields(), QStringList{QStringLiteral("DATUM3")});
    EXPECT_EQ(history->changes[0].ADR_INR, 42);
    EXPECT_EQ(history->changes[0].DSID, 1);
    EXPECT_EQ(history->changes[0].TABELLE, QStringLiteral("BEITRAGSSCHLUESSEL"));

    // The columns the runs keep for their undo are written without history.
    history->changes.clear();
    // DATUM3 stays as it is in this second save, so the date set here is stored as given. Of the
    // three columns changed, only BEI_KUE_JN appears in the history.
    key->setBEZAHLT_BIS(day(2026, 12, 31));
    key->setDATUM3_ALT(day(2025, 12, 31));
    key->setKZBEI_KUE_JN(true);
    key->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(stored(QStringLiteral("BEZAHLT_BIS"), 1).toDateTime(), day(2026, 12, 31));
    EXPECT_EQ(stored(QStringLiteral("DATUM3_ALT"), 1).toDateTime(), day(2025, 12, 31));
    EXPECT_EQ(history->fields(), QStringList{QStringLiteral("BEI_KUE_JN")});
}

TEST_F(DuesKeysAssignments, ValidationStopsTheSaveWithoutAnError)
{
    addAssignment(1, 3);
    const auto none = keys()->Add(pattern::StatusNew);
    EXPECT_EQ(none->Validate()->first().Beschreibung,
              QStringLiteral("Sie müssen einen Beitragsschlüssel aus der Liste auswählen."));
    // A save refused by validation leaves the item new with ID 0 and reports nothing in the error
    // list, so a caller must ask Validate for the reason.
    none->Apply();
    EXPECT_EQ(none->Status(), pattern::StatusNew);
    EXPECT_EQ(none->ID(), 0);

    // Row 1 already holds key 3, so the message about the missing number gives way to the one
    // about a duplicate.
    none->setNR_BS(3);
    const auto messages = none->Validate();
    ASSERT_EQ(messages->size(), 1);
    EXPECT_EQ(messages->first().Beschreibung, QStringLiteral("Dieser Beitragsschlüssel ist bereits zugewiesen."));
    EXPECT_EQ(messages->first().KEY, QStringLiteral("NR_BS"));
    EXPECT_TRUE(keys()->Item(1)->Validate()->isEmpty()) << "the first of two equal assignments passes";
    none->Apply();
    EXPECT_EQ(none->Status(), pattern::StatusNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSSCHLUESSEL")).toInt(), 1);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(DuesKeysAssignments, DeleteTakesTheReadingsAndLeavesOneHistoryRow)
{
    addAssignment(1, 3);
    // Reading 1 belongs to the assignment being deleted, reading 2 to assignment 2, so the delete
    // must be limited by the assignment's ID.
    execute(QStringLiteral("INSERT INTO ZAEHLERSTAENDE (ID, ID_BEITRAGSSCHLUESSEL, ZAEHLERNEU) VALUES (1, 1, 5)"));
    execute(QStringLiteral("INSERT INTO ZAEHLERSTAENDE (ID, ID_BEITRAGSSCHLUESSEL, ZAEHLERNEU) VALUES (2, 2, 5)"));
    const auto key = keys()->Item(1);
    RecordingHistory deletions;
    key->setStatus(pattern::StatusDeleted);
    // A history passed to Apply receives the changes of this save in place of the one from the
    // factory.
    key->Apply(&deletions);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // A deleted item keeps its status after the save and does not return to unchanged, unlike an
    // inserted one.
    EXPECT_EQ(key->Status(), pattern::StatusDeleted);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSSCHLUESSEL")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM ZAEHLERSTAENDE")).toInt(), 2) << "only the key's readings go";
    ASSERT_EQ(deletions.changes.size(), 1u);
    // A deletion is recorded once for the whole record: the old value names the key number, the
    // new one says it is deleted, and the field name stays empty.
    EXPECT_EQ(deletions.changes[0].WERTALT.toString(), QStringLiteral("Beitragsschluessel 3"));
    EXPECT_EQ(deletions.changes[0].WERTNEU.toString(), QStringLiteral("GELÖSCHT"));
    EXPECT_EQ(deletions.changes[0].Feld, QString());
    EXPECT_EQ(deletions.changes[0].ADR_INR, 42);
    EXPECT_EQ(deletions.changes[0].DSID, 1);
}

TEST_F(DuesKeysAssignments, ListWithoutOwnerReadsAndUpdatesButDoesNotInsert)
{
    addAssignment(1, 3);
    clsBEITRAGSSCHLUESSEL loose;
    loose.OpenCollection(QString(), 1);
    ASSERT_EQ(loose.CountAll(), 1);
    // The item reports member 0 although its row holds 42, because the list has no membership to
    // take the member from.
    EXPECT_EQ(loose.Item(1)->ADR_INR(), 0);
    loose.Item(1)->setZAHL2(4);
    loose.Item(1)->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ZAHL2"), 1).toDouble(), 4);
    EXPECT_EQ(stored(QStringLiteral("ADR_INR"), 1).toInt(), 42) << "the member key is written only when it changed";

    const auto added = loose.Add(pattern::StatusNew, 0, 4);
    added->setNR_BS(4);
    // An insert needs the member and department of an owning membership. Without one it reports an
    // error, writes no row and leaves the item new.
    added->Apply();
    EXPECT_GT(errors.Count(), 0);
    EXPECT_EQ(added->Status(), pattern::StatusNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSSCHLUESSEL")).toInt(), 1);
}

TEST_F(DuesKeysAssignments, CopiesTakeTheTargetMembershipWhenSaved)
{
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV) VALUES (10, 42, 6, 'A')"));
    for (const int nr : {3, 4})
        addKey({.nr = nr});
    addAssignment(1, 3);
    addAssignment(2, 4);
    // The fixture loaded its memberships before department 6 was added, so a fresh collection is
    // opened to find it.
    clsADRESSEN fresh;
    fresh.OpenCollection(QString(), 1);
    const auto target = fresh.Item(1)->Abteilungen()->Item("6")->Beitragsschluessel();
    ASSERT_EQ(target->CountAll(), 0);
    // This change is never saved before the copy, so finding it in the target shows that the copy
    // is made from the items in memory and not from the table.
    keys()->Item(1)->setDATUM3_ALT(day(2025, 1, 1));
    // With a target list given, the copies go into that list and the return value is null.
    EXPECT_EQ(keys()->CreateCopy(target.get()), nullptr);
    ASSERT_EQ(target->CountAll(), 2);
    EXPECT_EQ(target->Item(1)->NR_ABTEILUNG(), 5) << "copied as it stands";
    EXPECT_EQ(target->Item(1)->DATUM3_ALT(), day(2025, 1, 1));
    // Saving the list inserts both copies, and only then do they change from department 5 to 6, in
    // the table and in the items.
    target->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSSCHLUESSEL WHERE NR_ABTEILUNG=6 AND ADR_INR=42")).toInt(),
        2);
    EXPECT_EQ(target->Item(1)->NR_ABTEILUNG(), 6);

    // The copy's later charged-until date moves the paid-until date of its own department's rows only.
    target->Item(1)->setDATUM3(day(2026, 3, 31));
    target->Item(1)->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Row 1 and the copy both hold key 3 of member 42, so the department alone keeps them apart
    // here.
    EXPECT_TRUE(conv::isZeroDate(stored(QStringLiteral("BEZAHLT_BIS"), 1).toDateTime()));
    EXPECT_EQ(stored(QStringLiteral("BEZAHLT_BIS"), target->Item(1)->ID()).toDateTime(), day(2026, 3, 31));
}

TEST_F(DuesKeysAssignments, ExportLeavesOutTheUndoColumns)
{
    const QString file = folder.filePath(QStringLiteral("bs.txt"));
    clsBEITRAGSSCHLUESSEL empty;
    // An empty list counts as a successful export and yields no bytes, so there is no header line
    // to expect.
    ASSERT_TRUE(empty.SaveToFile(file));
    EXPECT_EQ(QFileInfo(file).size(), 0);

    addAssignment(1, 3);
    // The update must run before keys() loads the list, as the export writes what the items hold.
    execute(QStringLiteral("UPDATE BEITRAGSSCHLUESSEL SET ZEICHEN1='x', BEZAHLT_BIS=?, STILL_GRND='krank' WHERE ID=1"),
            {day(2026, 1, 31)});
    ASSERT_TRUE(keys()->SaveToFile(file));
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // One assignment gives one line, so trimming the line end and splitting at the semicolons
    // yields exactly its fields.
    const QStringList fields = QString::fromLatin1(text.readAll()).trimmed().split(QLatin1Char(';'));
    ASSERT_EQ(fields.size(), 35);
    EXPECT_EQ(fields.mid(0, 5), (QStringList{"1", "B", "42", "5", "3"}));
    EXPECT_EQ(fields[9], QStringLiteral("x"));
    EXPECT_EQ(fields[26], QStringLiteral("krank"));
    EXPECT_FALSE(fields.contains(QStringLiteral("31.01.2026")));
}

TEST_F(DuesKeysAssignments, MembershipSavesAndDeletesItsKeys)
{
    addKey({.nr = 4});
    addAssignment(1, 3);
    const auto added = keys()->Add(pattern::StatusNew, 0, 4);
    added->setNR_BS(4);
    keys()->Item(1)->setZAHL2(2);
    // A single save has to insert key 4 and update the changed key 3.
    member->Apply(); // the address saves its memberships, they their keys
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_GT(added->ID(), 0);
    EXPECT_EQ(stored(QStringLiteral("NR_ABTEILUNG"), added->ID()).toInt(), 5);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ZAHL2"), 1).toDouble(), 2);

    RecordingHistory deletions;
    membership->setStatus(pattern::StatusDeleted);
    membership->Apply(&deletions);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSSCHLUESSEL")).toInt(), 0);
    QStringList deleted;
    for (const pattern::HistoryChange &change : deletions.changes)
        deleted << change.WERTALT.toString();
    // The order matters: the keys are recorded before their membership, and the one history passed
    // in at the top collects all three deletions.
    EXPECT_EQ(deleted, (QStringList{"Beitragsschluessel 3", "Beitragsschluessel 4", "Abteilung 5"}));
}

TEST_F(DuesKeysAssignments, NewMembershipHoldsNoKeysOfAnotherOne)
{
    addAssignment(1, 3);
    // Both memberships have the same member and department, so a lookup by these two values alone
    // would give the unsaved one the assignment of the other.
    const auto second = member->Abteilungen()->Add(pattern::StatusNew, 0, 5);
    second->setNR_ABTEILUNG(5);
    EXPECT_EQ(second->Beitragsschluessel()->CountAll(), 0);
    // Deleting it before it was ever saved leaves the other membership's keys.
    second->setStatus(pattern::StatusDeleted);
    second->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSSCHLUESSEL")).toInt(), 1);
}

TEST_F(DuesKeysAssignments, RollbackPutsTheKeysBack)
{
    addKey({.nr = 4});
    addAssignment(1, 3);
    const auto loaded = keys()->Item(1);
    loaded->setZAHL2(7);
    const auto added = keys()->Add(pattern::StatusNew, 0, 4);
    added->setNR_BS(4);
    // The state must be taken before the save, because the save gives the new item an ID and
    // changes its status.
    const auto before = member->Abteilungen()->saveState();
    ASSERT_TRUE(db().BeginTrans());
    membership->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_GT(added->ID(), 0);
    ASSERT_TRUE(db().RollbackTrans());
    // The database is rolled back first and the objects after it, since the loaded item then shows
    // the value of the restored row.
    member->Abteilungen()->rolledBack(before);

    EXPECT_EQ(added->Status(), pattern::StatusNew);
    EXPECT_EQ(added->ID(), 0);
    // The item still counts as changed, but its edit is gone: ZAHL2 is 0 again and not 7. A caller
    // who wants the 7 must set it anew.
    EXPECT_EQ(loaded->Status(), pattern::StatusChanged);
    EXPECT_DOUBLE_EQ(loaded->ZAHL2(), 0) << "the item shows what the database holds";
    ASSERT_EQ(keys()->CountAll(), 2);
    // With status new and ID 0 restored, the second save inserts key 4 again, and the table ends
    // up with it exactly once.
    membership->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSSCHLUESSEL WHERE NR_BS=4")).toInt(), 1);
}

} // namespace
} // namespace dueskeys

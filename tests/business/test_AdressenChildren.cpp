// The member record with its child rows: read through its getters, saved, validated, deleted and restored
// together with the row in one transaction.

#include "ClubFixture.h"

#include "platform/BasicConversions.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsARBEITSDIENST.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsFUNKTIONEN.h"
#include "tavoro/members/clsHISTORY.h"
#include "tavoro/members/clsKOMMUNIKATION.h"
#include "tavoro/members/clsMERKMALE.h"

#include <set>

namespace {

// The loops over these tables rely on addStoredMember putting at least one row into each. A table
// added here needs a row there too, or the tests for a failed and for a successful delete fail.
const QStringList childTables = {QStringLiteral("ABTEILUNGEN"), QStringLiteral("EHRUNGEN"),
                                 QStringLiteral("FUNKTIONEN"), QStringLiteral("KOMMUNIKATION"),
                                 QStringLiteral("MERKMALE")};

// New members come from one collection and loaded ones from another, so a test can save one of
// each side by side. Most checks come in pairs: what the database holds, read with SQL past the
// items, and what the items show in memory.
class AdressenChildren : public ClubFixture
{
protected:
    // A stored member (ADR_INR 42) with one row in every child table.
    void addStoredMember()
    {
        // ID and ADR_INR differ, so a child row written with the wrong one of the two is found by
        // its key.
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, VORNAME, NAME1, ORT, GEBTAG, ZAHLART, "
                               "LAENDERUNG) VALUES (1, 42, 7, 'Anna', 'Berger', 'Altdorf', ?, 'RE', ?)"),
                {day(1980, 5, 24), day(2026, 1, 2)});
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, EINTRITT) "
                               "VALUES (1, 42, 0, 'A', ?)"),
                {day(2020, 1, 1)});
        // The second membership makes ABTEILUNGEN the one child table with two rows, which the
        // counts after a delete take into account.
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV) VALUES (2, 42, 4, 'P')"));
        execute(QStringLiteral("INSERT INTO EHRUNGEN (ID, ADR_INR, NR_EH, DATUM1) VALUES (1, 42, 3, ?)"),
                {day(2021, 6, 1)});
        execute(QStringLiteral("INSERT INTO FUNKTIONEN (ID, ADR_INR, NR_FU) VALUES (1, 42, 2)"));
        execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (1, 42, 5, 'a@x.de')"));
        execute(QStringLiteral("INSERT INTO MERKMALE (ID, ADR_INR, NR) VALUES (1, 42, 6)"));
    }

    // Loads the list again on each call and returns its first item, so rows must be stored before.
    // Values changed with SQL later don't reach an item already loaded.
    std::shared_ptr<clsADRESSENItem> storedMember()
    {
        storedList.OpenCollection(QString(), 1);
        return storedList.Item(1);
    }

    // Nothing is written until Apply. With -1 the item is saved as a member, with 0 as a contact
    // that gets no membership, as the cases of the first test show.
    std::shared_ptr<clsADRESSENItem> newMember(double mitglNr)
    {
        const auto item = addresses.Add(pattern::StatusNew);
        item->setVORNAME(QStringLiteral("Carl"));
        item->setNAME1(QStringLiteral("Mohr"));
        item->setGEBTAG(day(1975, 3, 2));
        item->setZAHLART(QStringLiteral("RE"));
        item->setMITGL_NR(mitglNr);
        return item;
    }

    // One honour, one communication entry and one characteristic, all new.
    void addNewChildren(clsADRESSENItem &member)
    {
        // No owner key is set on the children here; saving the member has to fill it, which the
        // tests check by counting with ADR_INR.
        member.Ehrungen()->Add(pattern::StatusNew)->setNR_EH(3);
        const auto entry = member.Kommunikationen()->Add(pattern::StatusNew);
        entry->setNR(5);
        entry->setKOMTEXT(QStringLiteral("carl@x.de"));
        member.Merkmale()->Add(pattern::StatusNew)->setNR(6);
    }

    // Table and condition become part of the statement, while values are bound to its question
    // marks. Without a condition the whole table is counted.
    qint32 count(const QString &table, const QString &condition = QStringLiteral("1=1"),
                 const QVariantList &values = {})
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition), values).toInt();
    }

    clsADRESSEN addresses; // the new ones
    clsADRESSEN storedList;
};

// Saving a member without any membership adds one in department 0. A membership added by hand
// suppresses that, and a contact gets none at all.
TEST_F(AdressenChildren, NewMemberIsSavedWithItsChildrenAndTheMainClub)
{
    // The department of the membership added by hand; a membership is stored only in a department that is.
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (9004, 'A', 4, 'Leichtathletik')"));
    struct Case
    {
        const char *name;
        double mitglNr;
        qint32 ownDepartment; // -1: none added by hand
        // Departments expected in the database after the save.
        std::vector<qint32> departments;
    };
    const Case cases[] = {
        {"member without membership", -1, -1, {0}},
        {"member with a membership", -1, 4, {4}},
        {"contact", 0, -1, {}},
    };
    // The three addresses stay in the database from one pass to the next, so the counts below have
    // to be limited to the key of the current one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto member = newMember(c.mitglNr);
        member->setNAME1(QString::fromLatin1(c.name));
        addNewChildren(*member);
        if (c.ownDepartment >= 0) {
            const auto own = member->Abteilungen()->Add(pattern::StatusNew, 0, c.ownDepartment);
            own->setNR_ABTEILUNG(c.ownDepartment);
            own->setAKTIV(QStringLiteral("P"));
        }
        clsHISTORY history;
        member->Apply(&history);
        ASSERT_EQ(errors.Count(), 0) << errorText();

        // The key is given during the save, so it can't be read earlier.
        const double adrInr = member->ADR_INR();
        ASSERT_GT(adrInr, 0);
        EXPECT_EQ(member->Status(), pattern::StatusUnchanged);
        for (const QString &table :
             {QStringLiteral("EHRUNGEN"), QStringLiteral("KOMMUNIKATION"), QStringLiteral("MERKMALE")})
            EXPECT_EQ(count(table, QStringLiteral("ADR_INR=?"), {adrInr}), 1) << table.toStdString();
        // A saved child must lose its new status, since new rows are what the next save inserts.
        EXPECT_EQ(member->Merkmale()->Item(1)->Status(), pattern::StatusUnchanged);
        EXPECT_EQ(scalar(QStringLiteral("SELECT EMAIL FROM ADRESSEN WHERE ADR_INR=?"), {adrInr}).toString(),
                  QStringLiteral("carl@x.de"))
            << "the derived columns read the saved communication entries";

        const DBRecordsetPtr rows =
            db().OpenRecordset(QStringLiteral("SELECT NR_ABTEILUNG, EINTRITT, AKTIV FROM ABTEILUNGEN WHERE ADR_INR=?"),
                               {adrInr}, QStringLiteral("Test"), QStringLiteral("rows"));
        std::vector<qint32> departments;
        for (; rows && !rows->Eof(); rows->MoveNext()) {
            departments.push_back(rows->Value(0).toInt());
            // The entry date and the status "A" are set by the save, so they are checked just
            // where it added the membership. With today at 13.12.2026 the date is 1.12.2026; the
            // membership added by hand has "P" and no entry date.
            if (c.ownDepartment < 0) {
                EXPECT_EQ(conv::CDate(rows->Value(1)), day(2026, 12, 1)) << "first day of the current month";
                EXPECT_EQ(rows->Value(2).toString(), QStringLiteral("A"));
            }
        }
        EXPECT_EQ(departments, c.departments);
        // The membership added by the save must be in the held collection too, not just in the
        // table.
        EXPECT_EQ(member->Abteilungen()->CountAll(), qint32(c.departments.size()));
    }
}

TEST_F(AdressenChildren, FailingChildRowRollsBackTheWholeSave)
{
    addStoredMember();
    // RAISE(ABORT) undoes the failing insert but leaves an open transaction and its earlier
    // statements in place. The rows already written disappear only if the save itself rolls back.
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON MERKMALE BEGIN "
                                                  "SELECT RAISE(ABORT,'x'); END"),
                                   {}, QStringLiteral("Test"), QStringLiteral("trigger")));
    const qint32 historyBefore = count(QStringLiteral("HISTORY"));

    // A new member: nothing of it may remain.
    const auto fresh = newMember(-1);
    addNewChildren(*fresh);
    // Taken before the save, to show later that the member still holds this very collection,
    // without the membership the save had put into it.
    const auto freshMemberships = fresh->Abteilungen();
    // An update of a stored member: its row, its changed honour and its new characteristic.
    const auto existing = storedMember();
    existing->setOrt(QStringLiteral("Neudorf"));
    existing->Ehrungen()->Item(1)->setDATUM1(day(2024, 2, 2));
    existing->Merkmale()->Add(pattern::StatusNew)->setNR(8);

    for (const auto &member : {fresh, existing}) {
        member->Apply();
        EXPECT_GT(errors.Count(), 0);
        // Cleared in each pass, or the error of the first member would satisfy the check for the
        // second.
        errors.Clear();
    }

    EXPECT_EQ(count(QStringLiteral("ADRESSEN")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORT FROM ADRESSEN WHERE ADR_INR=42")).toString(),
              QStringLiteral("Altdorf"));
    EXPECT_EQ(conv::CDate(scalar(QStringLiteral("SELECT DATUM1 FROM EHRUNGEN WHERE ID=1"))), day(2021, 6, 1));
    // The new member's key is 0 again after the rollback, so its leftovers can't be looked up by
    // key. Any row of another member than 42 would be one.
    for (const QString &table : childTables)
        EXPECT_EQ(count(table, QStringLiteral("ADR_INR<>42")), 0) << table.toStdString();
    EXPECT_EQ(count(QStringLiteral("MERKMALE")), 1);
    EXPECT_EQ(count(QStringLiteral("HISTORY")), historyBefore);

    // In memory: the new member and its children are new again, with what was typed; the main-club membership
    // added by the save is gone. The stored member shows what the database holds.
    EXPECT_EQ(fresh->Status(), pattern::StatusNew);
    // ID and key must go back to 0, or the item would keep numbers of a row that doesn't exist.
    EXPECT_EQ(fresh->ID(), 0);
    EXPECT_DOUBLE_EQ(fresh->ADR_INR(), 0);
    EXPECT_DOUBLE_EQ(fresh->MITGL_NR(), -1);
    EXPECT_EQ(fresh->Abteilungen(), freshMemberships);
    EXPECT_EQ(freshMemberships->CountAll(), 0);
    // The raw pointers stay valid because the member holds its collections.
    const std::vector<pattern::CollectionBase *> freshChildren = {
        fresh->Ehrungen().get(), fresh->Kommunikationen().get(), fresh->Merkmale().get()};
    for (const pattern::CollectionBase *children : freshChildren) {
        ASSERT_EQ(children->CountAll(), 1);
        EXPECT_EQ(children->items()[0]->Status(), pattern::StatusNew);
        EXPECT_EQ(children->items()[0]->ID(), 0);
    }
    EXPECT_EQ(fresh->Kommunikationen()->Item(1)->KOMTEXT(), QStringLiteral("carl@x.de"));
    EXPECT_EQ(existing->Ort(), QStringLiteral("Altdorf"));
    EXPECT_EQ(existing->Ehrungen()->Item(1)->DATUM1(), day(2021, 6, 1));
    // Rolling back treats the two kinds of children differently: the changed honour shows its
    // stored date again, while the added characteristic stays with its number, as there is no
    // stored row to return to.
    EXPECT_EQ(existing->Merkmale()->Item(2)->Status(), pattern::StatusNew);
    EXPECT_EQ(existing->Merkmale()->Item(2)->NR(), 8);

    // Without the fault the same items save as they stand.
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("DROP TRIGGER refuse"), {}, QStringLiteral("Test"),
                                   QStringLiteral("trigger")));
    fresh->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("MERKMALE"), QStringLiteral("ADR_INR=?"), {fresh->ADR_INR()}), 1);
    // One membership, not two: the one from the failed save was removed, and this save adds it
    // again.
    EXPECT_EQ(count(QStringLiteral("ABTEILUNGEN"), QStringLiteral("ADR_INR=?"), {fresh->ADR_INR()}), 1);
}

// Unlike the trigger test, the save is refused by a rule of a child item. Neither member may be
// written in part, although each also has a valid new characteristic.
TEST_F(AdressenChildren, AFailingChildRuleStopsTheWholeSave)
{
    addStoredMember();
    const auto fresh = newMember(-1);
    fresh->Merkmale()->Add(pattern::StatusNew)->setNR(6);
    fresh->Ehrungen()->Add(pattern::StatusNew); // no honour chosen
    const auto existing = storedMember();
    existing->Merkmale()->Add(pattern::StatusNew)->setNR(9);
    // The rule is checked although neither the member's row nor this child's department data is
    // touched; the stored function number is 2.
    existing->Funktionen()->Item(1)->setNR_FU(0); // no function chosen; the row itself is unchanged

    // Validate of the member also returns the messages of its children; here the honour gives the
    // one message.
    const ValCollectionPtr messages = fresh->Validate();
    ASSERT_EQ(messages->size(), 1);
    EXPECT_EQ(messages->at(0).Beschreibung, QStringLiteral("Sie müssen eine Ehrung aus der Liste auswählen."));
    for (const auto &member : {fresh, existing})
        member->Apply();
    // Both saves were refused, yet nothing is in the error list; the status checks below show the
    // refusal.
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("ADRESSEN")), 1);
    EXPECT_EQ(count(QStringLiteral("MERKMALE")), 1);
    EXPECT_EQ(fresh->Status(), pattern::StatusNew);
    EXPECT_EQ(existing->Merkmale()->Item(2)->Status(), pattern::StatusNew);

    // Once the rule holds, the children of the unchanged row are saved.
    existing->Funktionen()->Item(1)->setNR_FU(5);
    existing->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("MERKMALE"), QStringLiteral("ADR_INR=42 AND NR=9")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR_FU FROM FUNKTIONEN WHERE ID=1")).toInt(), 5);
}

// Changes one column in each of four tables and expects one history row for each, plus LAST_EDIT,
// which the save sets itself. The function and the characteristic are untouched and must not
// appear.
TEST_F(AdressenChildren, HistoryHasExactlyTheChangedColumns)
{
    addStoredMember();
    const auto member = storedMember();
    member->setOrt(QStringLiteral("Neudorf"));
    member->Ehrungen()->Item(1)->setDATUM1(day(2024, 2, 2));
    member->Kommunikationen()->Item(1)->setKOMTEXT(QStringLiteral("b@x.de"));
    // Found by its key, department 4, not by position.
    member->Abteilungen()->Item(QStringLiteral("4"))->setAKTIV(QStringLiteral("A"));
    // Without a history passed in, the rows are still written and can be read through History.
    member->Apply(nullptr);
    ASSERT_EQ(errors.Count(), 0) << errorText();

    std::set<QString> fields;
    const auto rows = member->History();
    for (const pattern::ItemPtr &row : rows->items()) {
        const auto *change = static_cast<clsHISTORYItem *>(row.get());
        fields.insert(change->TABELLE() + QLatin1Char('.') + change->Feld());
    }
    const std::set<QString> expected = {QStringLiteral("ADRESSEN.ORT"), QStringLiteral("ADRESSEN.LAST_EDIT"),
                                        QStringLiteral("EHRUNGEN.DATUM1"), QStringLiteral("KOMMUNIKATION.KOMTEXT"),
                                        QStringLiteral("ABTEILUNGEN.AKTIV")};
    EXPECT_EQ(fields, expected);
    // The set drops duplicates, so the count is needed to notice a column recorded twice: 5 names
    // and 5 rows.
    EXPECT_EQ(rows->CountAll(), qint32(expected.size()));

    // History filters by the day given as text. The days before and after find nothing, and a text
    // that is no date finds no rows instead of all of them, even when it contains SQL.
    const struct
    {
        const char *datum;
        qint32 rows;
    } days[] = {
        {"13.12.2026", 5}, {"12.12.2026", 0}, {"14.12.2026", 0}, {"kein Datum", 0}, {"13.12.2026' OR '1'='1", 0}};
    for (const auto &d : days)
        EXPECT_EQ(member->History(QString::fromLatin1(d.datum))->CountAll(), d.rows) << d.datum;
}

// A value that the getter hides or reads as empty, as the save writes it, is no change of the column: a last
// payment set while another address pays, a salutation of "<keine>" where there was none.
TEST_F(AdressenChildren, HistoryLeavesOutValuesTheGetterShowsAsBefore)
{
    const struct
    {
        const char *name;
        bool paidByAnother;
        // The lambdas capture nothing, so they convert to plain function pointers and get the
        // member as an argument.
        void (*edit)(clsADRESSENItem &);
        QString field;
        qint32 rows;
    } cases[] = {
        {"last payment while another pays", true,
         [](clsADRESSENItem &m) { m.letByName(QStringLiteral("LZT_ZAHL"), day(2026, 12, 1)); },
         QStringLiteral("LZT_ZAHL"), 0},
        {"last payment of one who pays himself", false,
         [](clsADRESSENItem &m) { m.letByName(QStringLiteral("LZT_ZAHL"), day(2026, 12, 1)); },
         QStringLiteral("LZT_ZAHL"), 1},
        {"no salutation chosen", false, [](clsADRESSENItem &m) { m.setANREDE(QStringLiteral("<keine>")); },
         QStringLiteral("ANREDE"), 0},
        {"a salutation chosen", false, [](clsADRESSENItem &m) { m.setANREDE(QStringLiteral("Frau")); },
         QStringLiteral("ANREDE"), 1},
    };
    addStoredMember();
    // Needed as the other payer: the first case lets address 43 pay for member 42.
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, VORNAME, NAME1, ORT, GEBTAG, ZAHLART) "
                           "VALUES (2, 43, 43, 'Bruno', 'Berger', 'Altdorf', ?, 'RE')"),
            {day(1978, 2, 3)});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        execute(QStringLiteral("DELETE FROM HISTORY"));
        // Puts the row back to the same start for each case. LAST_EDIT is cleared as well, so that
        // the save changes it every time and the last check finds its row.
        execute(
            QStringLiteral("UPDATE ADRESSEN SET ZAHL_ADINR = ?, LZT_ZAHL = NULL, ANREDE = NULL, LAST_EDIT = NULL WHERE "
                           "ADR_INR = 42"),
            {c.paidByAnother ? 43 : 42});
        // Loaded after the UPDATE in a collection of its own, since an item from an earlier pass
        // would still have that pass's values.
        clsADRESSEN stored;
        stored.OpenCollection(QString(), 1);
        const auto member = stored.Item(1);
        ASSERT_TRUE(member);
        c.edit(*member);
        member->Apply(nullptr);
        ASSERT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(count(QStringLiteral("HISTORY"), QStringLiteral("FELD = ?"), {c.field}), c.rows);
        // Shows that the save ran and wrote history, so a count of 0 above means the field was
        // left out and not that nothing was saved.
        EXPECT_EQ(count(QStringLiteral("HISTORY"), QStringLiteral("FELD = 'LAST_EDIT'")), 1);
    }
}

TEST_F(AdressenChildren, DeletingAMemberDeletesItsChildRows)
{
    addStoredMember();
    const auto member = storedMember();
    member->setStatus(pattern::StatusDeleted);
    clsHISTORY deletions;
    member->Apply(&deletions);
    ASSERT_EQ(errors.Count(), 0) << errorText();

    EXPECT_EQ(count(QStringLiteral("ADRESSEN")), 0);
    for (const QString &table : childTables) {
        EXPECT_EQ(count(table), 0) << table.toStdString();
        // addStoredMember gives the member two memberships and one row in each of the other
        // tables. One history row is expected for each deleted child row.
        const qint32 expected = table == QLatin1String("ABTEILUNGEN") ? 2 : 1;
        EXPECT_EQ(count(QStringLiteral("HISTORY"), QStringLiteral("TABELLE=? AND WERTNEU=? AND ADR_INR=42"),
                        {table, QStringLiteral("GELÖSCHT")}),
                  expected)
            << table.toStdString();
    }
    // 2 for the memberships and 1 for each of the other four tables; the address row itself adds
    // none.
    EXPECT_EQ(count(QStringLiteral("HISTORY")), 6) << "nothing but the deletions";
}

// The trigger refuses the delete of the address row, so the child rows and the history of their
// deletion must be there as if nothing had been tried.
TEST_F(AdressenChildren, FailedDeleteKeepsEverything)
{
    addStoredMember();
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON ADRESSEN BEGIN "
                                                  "SELECT RAISE(ABORT,'x'); END"),
                                   {}, QStringLiteral("Test"), QStringLiteral("trigger")));
    const auto member = storedMember();
    member->setStatus(pattern::StatusDeleted);
    member->Apply();
    EXPECT_GT(errors.Count(), 0);

    EXPECT_EQ(count(QStringLiteral("HISTORY")), 0);
    for (const QString &table : childTables)
        EXPECT_GE(count(table), 1) << table.toStdString();
    // The member keeps the mark the test gave it, while its children, checked below, don't stay
    // marked as deleted.
    EXPECT_EQ(member->Status(), pattern::StatusDeleted);
    // The collections first read by the delete are read again.
    EXPECT_EQ(member->Ehrungen()->Item(1)->Status(), pattern::StatusUnchanged);
}

// Nothing is saved here: the values go back in memory, for the row and for the children already
// read through the getters.
TEST_F(AdressenChildren, GetOldValuesRestoresTheHeldChildren)
{
    addStoredMember();
    const auto member = storedMember();
    member->setOrt(QStringLiteral("Neudorf"));
    member->Ehrungen()->Item(1)->setDATUM1(day(2024, 2, 2));
    member->Kommunikationen()->Item(1)->setKOMTEXT(QStringLiteral("b@x.de"));
    member->GetOldValues();
    EXPECT_EQ(member->Ort(), QStringLiteral("Altdorf"));
    EXPECT_EQ(member->Ehrungen()->Item(1)->DATUM1(), day(2021, 6, 1));
    EXPECT_EQ(member->Kommunikationen()->Item(1)->KOMTEXT(), QStringLiteral("a@x.de"));
}

TEST_F(AdressenChildren, GettersHoldTheirCollectionsUntilClearChilds)
{
    addStoredMember();
    const auto member = storedMember();
    // The bounds are given in reverse and still mean 2 to 5, which leaves department 4 of the two
    // stored, 0 and 4.
    const auto ranged = member->Abteilungen(5, 2);
    EXPECT_EQ(ranged->CountAll(), 1) << "departments 2 to 5";
    // While a range is held, the call without bounds returns that range and not all memberships.
    // Code that needs all of them after a ranged call has to call ClearChilds first, as is done
    // below.
    EXPECT_EQ(member->Abteilungen(), ranged);
    const auto honours = member->Ehrungen();
    EXPECT_EQ(member->Ehrungen(), honours);
    EXPECT_EQ(member->Funktionen()->CountAll(), 1);
    EXPECT_EQ(honours->Item(1)->ADR_INR(), 42);

    member->ClearChilds();
    EXPECT_NE(member->Ehrungen(), honours);
    // A range from -1 to 0 includes department 0 and leaves out 4.
    EXPECT_EQ(member->Abteilungen(-1, 0)->CountAll(), 1) << "department 0 alone";
    member->ClearChilds();
    EXPECT_EQ(member->Abteilungen()->CountAll(), 2);
    EXPECT_NE(member->History(), member->History()) << "read anew on every call";
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace

namespace {

// The same rollback one level deeper: the new rows hang on a membership, which itself is unchanged
// and belongs to the member.
TEST_F(AdressenChildren, FailingSaveRestoresTheRowsOfAMembershipToo)
{
    addStoredMember();
    // The dues key 5 that the membership gets below.
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ZW, JB, JB2, JB3, JB4, JB5) VALUES "
                           "(900, 'B', 5, 'Jugend', '1', 1, 60, 0, 0, 0, 0)"));
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON MERKMALE BEGIN "
                                                  "SELECT RAISE(ABORT,'x'); END"),
                                   {}, QStringLiteral("Test"), QStringLiteral("trigger")));
    const auto member = storedMember();
    const auto membership = member->Abteilungen()->Item(1);
    const auto key = membership->Beitragsschluessel()->Add(pattern::StatusNew, 0, 5);
    key->setNR_BS(5);
    const auto entry = membership->ARBEITSDIENST()->Add(pattern::StatusNew);
    entry->setADR_INR(42); // as the work duty screen fills it
    // The entry is tied to the department number, not to the ID of the membership.
    entry->setID_ABT(membership->NR_ABTEILUNG());
    entry->setDatum(day(2026, 5, 1));
    entry->setSTUNDEN(3);
    // This insert meets the trigger and makes the whole save fail.
    member->Merkmale()->Add(pattern::StatusNew)->setNR(8);

    member->Apply();
    EXPECT_GT(errors.Count(), 0);
    errors.Clear();
    EXPECT_EQ(count(QStringLiteral("BEITRAGSSCHLUESSEL")), 0);
    EXPECT_EQ(count(QStringLiteral("ARBEITSDIENST")), 0);
    // The rows of the membership are new again, so that the next save writes them instead of losing them.
    for (const pattern::ItemBase *row : std::vector<pattern::ItemBase *>{key.get(), entry.get()}) {
        EXPECT_EQ(row->Status(), pattern::StatusNew);
        EXPECT_EQ(row->ID(), 0);
    }

    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("DROP TRIGGER refuse"), {}, QStringLiteral("Test"),
                                   QStringLiteral("trigger")));
    // The same items are saved without being filled in again, so exactly one row of each kind must
    // result.
    member->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("BEITRAGSSCHLUESSEL"), QStringLiteral("ADR_INR=42 AND NR_BS=5")), 1);
    EXPECT_EQ(count(QStringLiteral("ARBEITSDIENST"), QStringLiteral("ADR_INR=42")), 1);
}

// A member goes with her account and her invoices, the paid one with its positions and the payment that names its
// booking: nothing is left that names a row of hers that went.
TEST_F(AdressenChildren, DeletingAMemberDeletesItsAccountInvoicesAndRunLogs)
{
    addStoredMember();
    // Bookings 1, 2 and 4 belong to member 42, booking 3 to address 43, so one of the four
    // remains.
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, SOLL, HABEN, BS_NR) VALUES "
                           "(1, 42, '1', ?, 30, 0, 0), (2, 42, '2', ?, 0, 50, 0), (3, 43, '1', ?, 10, 0, 0), "
                           "(4, 42, '1', ?, 0, 30, 0)"),
            {day(2026, 2, 1), day(2026, 3, 1), day(2026, 3, 1), day(2026, 3, 2)});
    execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, KZBEZAHLT) VALUES (1, 42, 0), (2, 42, -1)"));
    // A position has no member key; it is reached only through its invoice, here number 2.
    execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, POS, BS_NR, BETRAG) VALUES (1, 2, 1, 0, 30)"));
    // Ties invoice 2 to booking 4, so the payment has to go along with both.
    execute(QStringLiteral("INSERT INTO RECHNUNGEN_ZAHLUNGEN (ID, ID_RECHNUNG, ADR_INR, BETRAG, ID_BJOURNAL) VALUES "
                           "(1, 2, 42, 30, 4)"));
    execute(QStringLiteral("INSERT INTO SOLLSTELLUNG_LOG (ID, FEHLER_ADRINR) VALUES (1, 42), (2, 43)"));
    // Row 1 names the member as the payer and row 2 as the one paid for, so both go. Row 3 names
    // 43 twice and is the one left.
    execute(QStringLiteral("INSERT INTO BEITRAGSEINZUEGE_LOG (ID, ADRINR, ADRINR_ZAHLUNGFUER) VALUES "
                           "(1, 42, 0), (2, 43, 42), (3, 43, 43)"));
    const auto member = storedMember();
    member->setStatus(pattern::StatusDeleted);
    member->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    EXPECT_EQ(count(QStringLiteral("BJOURNAL")), 1) << "another member's booking stays";
    for (const char *table : {"RECHNUNGEN", "RECHNUNGEN_POS", "RECHNUNGEN_ZAHLUNGEN"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(count(QStringLiteral("SOLLSTELLUNG_LOG")), 1);
    EXPECT_EQ(count(QStringLiteral("BEITRAGSEINZUEGE_LOG")), 1);
}

} // namespace

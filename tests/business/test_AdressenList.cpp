// The address list as the screens use it: finding a position by value, which members complete a list item,
// list items made on demand, copies with and without the communication entries, the grid array of the last
// statement, and the root's Reload that keeps or refreshes the list.

#include "ClubFixture.h"
#include "SqliteDatabase.h"
#include "StatementRecorder.h"

#include "platform/BasicConversions.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsKOMMUNIKATION.h"

#include <functional>
#include <tuple>

namespace {

// Drives clsADRESSEN against a test database: each test plants rows by SQL, loads a list by
// statement, by search or from the root, and compares what the list hands out with the planted
// rows. Two ways to an item run through the tests: Item2 hands it out as the list load left it,
// while Item also completes it, which shows in Loaded and in columns such as Ort. Positions count
// from 1, and text keys are row IDs. Errors gather in the fixture's errors collection over a whole
// test, so the tests that expect one check for zero first or end on the exact count.
class AdressenList : public ClubFixture
{
protected:
    // Writes the row past the classes under test, so no rule or derived column takes part. ADR_INR
    // is id + 100, so ID 1 gives 101 and a mix-up of the two numbers shows. With ehemalig set the
    // address counts as a former member, which list loads leave out.
    void addRow(int id, double mitglNr, const QString &vorname, const QString &name1, const QString &ort,
                bool ehemalig = false)
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, VORNAME, NAME1, STRASSE, ORT, GEBTAG, "
                               "KZEHEMALIG, ZAHLART, LAENDERUNG) VALUES (?, ?, ?, ?, ?, 'Lindenweg 3', ?, ?, ?, 'RE', "
                               "?)"),
                {id, id + 100, mitglNr, vorname, name1, ort, conv::dateTime(QDate(1980, 5, 24)), ehemalig,
                 conv::dateTime(QDate(2026, 1, 2))});
    }

    // Albers (position 1), Berger (2) and Mohr (3) in the root's list, which is ordered by surname.
    void addThree()
    {
        // IDs and positions differ on purpose of the checks: Berger has ID 1 but position 2,
        // Albers ID 2 but position 1. The numbers 12 and 112 overlap as text, which the searches
        // by MITGL_NR depend on.
        addRow(1, 12, QStringLiteral("Anna"), QStringLiteral("Berger"), QStringLiteral("Bergheim"));
        addRow(2, 112, QStringLiteral("Bernd"), QStringLiteral("Albers"), QStringLiteral("Köln"));
        addRow(3, 0, QStringLiteral("Carla"), QStringLiteral("Mohr"), QStringLiteral("Aachen"));
    }

    // Looks through Item2, which completes nothing; with Item the check itself would load the
    // addresses it is meant to observe. The result holds the surnames of the completed items in
    // list order and is empty when none was completed.
    QStringList loaded(clsADRESSEN &list)
    {
        QStringList names;
        for (qint32 i = 1; i <= list.CountAll(); ++i) {
            if (list.Item2(i)->Loaded)
                names << list.Item2(i)->NAME1();
        }
        return names;
    }
};

// GetPosByValue answers with the first position that matches, counted from 1, or 0 for no match.
// The table pins down which comparison applies for each mix of value, properties, binaryCompare
// and alignment.
TEST_F(AdressenList, GetPosByValueComparesByAlignmentAndTurnsExactForNumbers)
{
    addThree();
    const auto list = application->ADRESSEN();
    ASSERT_EQ(list->CountAll(), 3);
    struct Case
    {
        const char *value;
        const char *property1;
        const char *property2;
        bool binaryCompare;
        // Going by the cases, 1 means contains and 2 begins with, both in any case, and 3 means
        // ends with, where case counts. A 4 matches nothing, not even an empty value.
        qint16 alignment;
        qint32 expected;
        const char *why;
    };
    // The search stops at the first hit: "ber" is inside Albers, so the answer is 1 although
    // Berger at 2 holds it too, while "BER" as a beginning skips Albers and gives 2. For "ohr"
    // with binaryCompare, Albers at 1 is compared exactly by NAME1, then the second property
    // switches the search over, so Mohr at 3 is found by containing the text.
    const Case cases[] = {
        {"ber", "NAME1", "", false, 1, 1, "contains, any case"},
        {"BER", "NAME1", "", false, 2, 2, "begins with, any case"},
        {"ers", "NAME1", "", false, 3, 1, "ends with"},
        {"ERS", "NAME1", "", false, 3, 0, "ends with: case counts"},
        {"Berger", "NAME1", "", true, 1, 2, "exact"},
        {"berger", "NAME1", "", true, 1, 0, "exact: case counts"},
        {"Albers", "NAME1", "", false, 4, 0, "no such alignment"},
        {"", "NAME1", "", false, 4, 0, "no such alignment, even for nothing"},
        {"berg", "Ort", "", false, 2, 2, "a column outside the list, completed first"},
        {"12", "NAME1", "MITGL_NR", false, 1, 2, "a number with a second property: exact, so 112 is not 12"},
        {"12", "MITGL_NR", "", false, 1, 1, "a number with one property: the alignment, so 112 contains 12"},
        {"köln", "NAME1", "Ort", false, 1, 1, "a text with a second property: the alignment"},
        {"ohr", "NAME1", "VORNAME", true, 1, 3,
         "the second property turned the search to the alignment for the first property of later items too"},
        {"Mohr", "VORNAME", "NAME1", false, 3, 3, "the alignment holds for the second property"},
        {"x", "", "", false, 1, 0, "no property"},
    };
    for (const Case &c : cases) {
        // The value is read as UTF-8 because "köln" has an umlaut in a UTF-8 source; the property
        // names are plain ASCII, for which Latin-1 is enough. The empty fourth argument leaves the
        // third property unused.
        EXPECT_EQ(list->GetPosByValue(QString::fromUtf8(c.value), QString::fromLatin1(c.property1),
                                      QString::fromLatin1(c.property2), QString(), c.binaryCompare, c.alignment),
                  c.expected)
            << c.why;
    }
    EXPECT_EQ(list->GetPosByValue(QStringLiteral("Aachen"), QString(), QString(), QStringLiteral("Ort")), 3)
        << "the third property alone";
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // An unknown property is no silent miss: the answer is 0 as for an unmatched value, but one
    // error naming the routine is recorded. This stands after the check for zero errors, which it
    // would otherwise break.
    EXPECT_EQ(list->GetPosByValue(QStringLiteral("x"), QStringLiteral("GIBTESNICHT")), 0);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("GetPosByValue"));
}

// Completing an item costs a read of the whole row, so it matters which members trigger it. Each
// case calls one member on a fresh list and then asks which items are Loaded.
TEST_F(AdressenList, OnlyTheMembersThatHandOutThroughItemCompleteAListItem)
{
    addThree();
    struct Case
    {
        const char *member;
        std::function<void(clsADRESSEN &)> call;
        QStringList completed;
    };
    // Captured by reference in the CreateCopy case, so it has to outlive the loop that makes the
    // call. It is apart from the list examined, whose Loaded flags are what counts.
    clsADRESSEN target;
    const QString file = folder.filePath(QStringLiteral("adressen.txt"));
    // Item completes the address it hands out together with the others of its page of positions, read in one
    // statement: here the three addresses.
    const QStringList all{QStringLiteral("Albers"), QStringLiteral("Berger"), QStringLiteral("Mohr")};
    const Case cases[] = {
        {"Item", [](clsADRESSEN &list) { list.Item(2); }, all},
        {"Item by key", [](clsADRESSEN &list) { list.Item(QStringLiteral("3")); }, all},
        {"GetPersonByID", [](clsADRESSEN &list) { list.GetPersonByID(QStringLiteral("1")); }, all},
        {"Item2", [](clsADRESSEN &list) { list.Item2(2); }, {}},
        {"CreateCopy", [&](clsADRESSEN &list) { list.CreateCopy(&target, 3); }, all},
        {"GetPosByValue",
         [](clsADRESSEN &list) { list.GetPosByValue(QStringLiteral("Berger"), QStringLiteral("NAME1")); }, all},
        {"SaveToFile", [&](clsADRESSEN &list) { list.SaveToFile(file); }, {}},
        {"ClearChilds", [](clsADRESSEN &list) { list.ClearChilds(); }, {}},
    };
    for (const Case &c : cases) {
        // A new list for each case: a completed item stays completed, so on a shared list the Item
        // case would make the later ones look as if they had loaded everything.
        clsADRESSEN list;
        list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
        ASSERT_EQ(list.CountAll(), 3);
        c.call(list);
        EXPECT_EQ(loaded(list), c.completed) << c.member;
        for (qint32 i = 1; i <= list.CountAll(); ++i) {
            const auto item = list.Item2(i);
            // Ort is not a list column and the three planted rows have one, so it is empty exactly
            // while the item is not completed. This ties the Loaded flag to the data really being
            // there.
            EXPECT_EQ(item->Ort().isEmpty(), !item->Loaded) << c.member << " " << item->NAME1().toStdString();
        }
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A walk over every address reads them a page of positions at a time, each address its own row, whether as list
// items or completed; an address another user deleted meanwhile stays empty and is not taken for completed.
TEST_F(AdressenList, HandingOutEveryAddressReadsThemAPageAtATime)
{
    constexpr int count = 150;
    // The number is padded to three digits, so that ordering by name equals ordering by number:
    // "Name 010" comes after "Name 009". Position and ID therefore agree throughout, and the walk
    // can work out the expected name from the position.
    for (int id = 1; id <= count; ++id)
        addRow(id, id, QStringLiteral("Vorname %1").arg(id), QStringLiteral("Name %1").arg(id, 3, 10, QLatin1Char('0')),
               QStringLiteral("Ort %1").arg(id));
    const std::vector<std::pair<const char *, std::function<std::shared_ptr<clsADRESSENItem>(clsADRESSEN &, int)>>>
        walks{{"Item2", [](clsADRESSEN &list, int position) { return list.Item2(position); }},
              {"Item", [](clsADRESSEN &list, int position) { return list.Item(position); }}};
    for (const auto &[walk, handOut] : walks) {
        clsADRESSEN list;
        list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
        ASSERT_EQ(list.CountAll(), count);
        // Deleted after the load, so the list still counts 150 and keeps ID 77 at position 77.
        // Deleting before it would merely give a list of 149 and test nothing about a vanished
        // row.
        execute(QStringLiteral("DELETE FROM ADRESSEN WHERE ID = 77"));
        const bool completed = QLatin1String(walk) == QLatin1String("Item");
        // Made after the load and the delete, whose texts contain "FROM ADRESSEN" themselves;
        // begun earlier, the recorder would count them against the limit for the walk.
        StatementRecorder recorder(db().database()->handle());
        for (int position = 1; position <= count; ++position) {
            const auto address = handOut(list, position);
            ASSERT_TRUE(address) << walk;
            // The ID is known from the load although the row is gone, which is how the empty item
            // is recognised. It is still handed out as an object, so callers walking the list meet
            // no null here.
            if (address->ID() == 77) {
                EXPECT_TRUE(address->NAME1().isEmpty()) << walk;
                EXPECT_FALSE(address->Loaded) << walk;
                continue;
            }
            EXPECT_EQ(address->NAME1(), QStringLiteral("Name %1").arg(position, 3, 10, QLatin1Char('0'))) << walk;
            EXPECT_EQ(address->VORNAME(), QStringLiteral("Vorname %1").arg(address->ID())) << walk;
            EXPECT_EQ(address->Ort(), completed ? QStringLiteral("Ort %1").arg(address->ID()) : QString()) << walk;
            EXPECT_EQ(address->Loaded, completed) << walk;
        }
        // Three pages of positions; the deleted address alone is looked for again, as Item completes it by itself.
        EXPECT_LE(recorder.started(QStringLiteral("FROM ADRESSEN")), completed ? 4 : 3)
            << walk << ":\n"
            << recorder.statements().join(QLatin1Char('\n')).toStdString();
        // Puts the deleted row back for the second walk, which expects 150 addresses again when
        // its own list loads.
        addRow(77, 77, QStringLiteral("Vorname 77"), QStringLiteral("Name 077"), QStringLiteral("Ort 77"));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A load of whole rows holds, item by item, what a list load holds once Item has completed its items; former members
// stay out of it as out of every list.
TEST_F(AdressenList, AWholeRowLoadHoldsWhatCompletedListItemsHold)
{
    addThree();
    addRow(4, 7, QStringLiteral("Dora"), QStringLiteral("Dorn"), QStringLiteral("Düren"), true);
    // ADR_INR above 101 drops Berger (101) and leaves Albers (102), Mohr (103) and Dorn (104).
    // Dorn is a former member and stays out of both loads, hence the two addresses expected below.
    const QString sql = QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR > ? ORDER BY NAME1 ASC");
    clsADRESSEN whole;
    whole.OpenComplete(sql, {101});
    clsADRESSEN list;
    // The type is spelt out because OpenCollection also takes a plain number as its second
    // argument; here 101 has to arrive as the value bound to the placeholder.
    list.OpenCollection(sql, QVariantList{101});
    ASSERT_EQ(whole.CountAll(), 2);
    ASSERT_EQ(list.CountAll(), 2);
    for (qint32 i = 1; i <= whole.CountAll(); ++i) {
        const auto held = whole.Item2(i);
        EXPECT_TRUE(held->Loaded);
        // Item completes this side, whereas the other side came complete from OpenComplete and is
        // taken with Item2. The comparison then runs over column indexes up to ColumnCount, so a
        // new column is covered without changing the test.
        const auto completed = list.Item(i);
        EXPECT_EQ(held->Status(), completed->Status());
        for (int c = 0; c < clsADRESSENItem::ColumnCount; ++c)
            EXPECT_EQ(held->get(c), completed->get(c)) << held->NAME1().toStdString() << " column " << c;
        EXPECT_FALSE(held->IsDirty());
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A list load keeps the rows' IDs and makes an item when it is first handed out: rows, order and keys are those of the
// statement, whatever columns it names, and an item shows its row as stored when it is made.
TEST_F(AdressenList, ListItemsAreMadeOnDemandInTheStatementsRowsAndOrder)
{
    addThree();
    addRow(4, 7, QStringLiteral("Dora"), QStringLiteral("Dorn"), QStringLiteral("Düren"), true);
    // Address 101 is in two departments, so a join yields its row twice and the DISTINCT statement
    // has a duplicate to drop. Restricted to department 0, the join gives 101 and 103 once each.
    const std::tuple<int, int, int> memberships[] = {{1, 101, 0}, {2, 101, 3}, {3, 103, 0}};
    for (const auto &[id, address, department] : memberships)
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV) VALUES (?, ?, ?, 'A')"),
                {id, address, department});
    struct Case
    {
        const char *sql;
        QVariantList values;
    };
    // The statements vary what a list load must carry over when it keeps just IDs: bound values, a
    // join, DISTINCT, an order by column number and a column list where ID is not first. Ordering
    // by 7 is the delicate one, as the number refers to the columns of the statement as written.
    const Case cases[] = {
        {"SELECT * FROM ADRESSEN ORDER BY NAME1 ASC", {}},
        {"Select * from ADRESSEN where ORT LIKE ? ORDER BY ORT DESC", {QStringLiteral("*e*")}},
        {"SELECT ADRESSEN.* FROM ADRESSEN INNER JOIN ABTEILUNGEN ON ADRESSEN.ADR_INR = ABTEILUNGEN.ADR_INR "
         "WHERE ABTEILUNGEN.NR_ABTEILUNG = 0 ORDER BY VORNAME",
         {}},
        {"SELECT DISTINCT ADRESSEN.* FROM ADRESSEN, ABTEILUNGEN WHERE ADRESSEN.ADR_INR = ABTEILUNGEN.ADR_INR "
         "ORDER BY ADRESSEN.NAME1 DESC",
         {}},
        {"SELECT * FROM ADRESSEN ORDER BY 7 DESC", {}},
        {"SELECT NAME1, ID FROM ADRESSEN WHERE MITGL_NR > ? ORDER BY MITGL_NR", {10}},
    };
    for (const Case &c : cases) {
        const QString sql = QString::fromLatin1(c.sql);
        clsADRESSEN whole;
        whole.OpenComplete(sql, c.values);
        clsADRESSEN list;
        list.OpenCollection(sql, c.values);
        // Without a row on either side the comparisons below would pass while proving nothing.
        ASSERT_GT(whole.CountAll(), 0) << c.sql;
        // GetIDs joins the IDs in list order with commas, so one comparison covers both which rows
        // are held and their order. The loop after it checks that the ID as a text key leads to
        // the same position.
        EXPECT_EQ(list.GetIDs(), whole.GetIDs()) << c.sql;
        for (qint32 i = 1; i <= whole.CountAll(); ++i)
            EXPECT_EQ(list.Item(QString::number(whole.Item2(i)->ID()))->ColIndex(), i) << c.sql;
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // Changed and deleted after the load, before the items were made.
    clsADRESSEN list;
    list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
    // Dorn with ID 4 is missing as a former member. Reading the IDs makes no items, which the next
    // steps need: Item2(2) must still be unmade when the row changes to Bergmann.
    ASSERT_EQ(list.GetIDs(), QStringLiteral("2,1,3"));
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Bergmann' WHERE ID = 1"));
    execute(QStringLiteral("DELETE FROM ADRESSEN WHERE ID = 3"));
    EXPECT_EQ(list.Item2(2)->NAME1(), QStringLiteral("Bergmann"));
    // The deleted address still comes as an object with its ID. It is unchanged and not dirty, so
    // being empty does not pass for an edit waiting to be saved.
    const auto gone = list.Item(3);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->ID(), 3);
    EXPECT_EQ(gone->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(gone->IsDirty());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A search reads the table straight through and still gives its addresses in German order without regard to case.
TEST_F(AdressenList, SearchResultsComeInGermanOrder)
{
    // In plain byte order capital Z sorts before small a, and Ä comes after both, so Zander,
    // apfel, Ärger would result. German order gives apfel, Ärger, Zander, and the stored order of
    // the rows is different again.
    addRow(1, 5, QStringLiteral("Anna"), QStringLiteral("Zander"), QStringLiteral("Köln"));
    addRow(2, 15, QStringLiteral("Bernd"), QStringLiteral("apfel"), QStringLiteral("Köln"));
    addRow(3, 0, QStringLiteral("Carla"), QStringLiteral("Ärger"), QStringLiteral("Köln"));
    addRow(4, 25, QStringLiteral("Dora"), QStringLiteral("Beck"), QStringLiteral("Bonn"));
    const auto names = [](clsADRESSEN &list) {
        QStringList held;
        for (qint32 i = 1; i <= list.CountAll(); ++i)
            held << list.Item2(i)->NAME1();
        return held;
    };
    clsADRESSEN list;
    list.Search(QStringLiteral("köln"));
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("apfel"), QStringLiteral("Ärger"), QStringLiteral("Zander")}));
    // The numbers are 5, 15 and 25, yet the digit finds just Zander: a number is matched whole,
    // not as part of 15 or 25.
    list.Search(QStringLiteral("5"));
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("Zander")}));
    list.Search(QStringLiteral("*e*"));
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("apfel"), QStringLiteral("Ärger"), QStringLiteral("Beck"),
                                        QStringLiteral("Zander")}));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Removing a position before items that are not made yet keeps every key on its address and the positions in step.
TEST_F(AdressenList, RemovingKeepsKeysAndPositionsOfItemsNotMadeYet)
{
    addThree();
    clsADRESSEN list;
    list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
    // Takes out Albers, ID 2, by position before any item was made. Berger and Mohr move up to 1
    // and 2 while their keys stay "1" and "3".
    list.Remove(1);
    ASSERT_EQ(list.CountAll(), 2);
    EXPECT_EQ(list.GetIDs(), QStringLiteral("1,3"));
    EXPECT_FALSE(list.Item(QStringLiteral("2")));
    EXPECT_EQ(list.Item(QStringLiteral("3"))->NAME1(), QStringLiteral("Mohr"));
    EXPECT_EQ(list.Item(QStringLiteral("3"))->ColIndex(), 2);
    // The text argument is a key, the number used above a position: "3" is Mohr at position 2, in
    // a list that has no position 3.
    list.Remove(QStringLiteral("3"));
    EXPECT_EQ(list.GetIDs(), QStringLiteral("1"));
    EXPECT_EQ(list.Item(1)->NAME1(), QStringLiteral("Berger"));
    EXPECT_FALSE(list.Add(pattern::StatusUnchanged, 1)) << "the key of the address held is taken";
    EXPECT_EQ(errors.Count(), 1) << errorText();
}

TEST_F(AdressenList, CopiesAreNewCompleteAddressesWithOrWithoutCommunicationEntries)
{
    addThree();
    // The element type comes from the first entry, the one that names std::tuple; the braced ones
    // after it are converted to it. Address 101 gets two entries and 102 one, so a copy taking too
    // many would show.
    for (const auto &[id, adrInr, nr, text] :
         {std::tuple{1, 101, 1, "0221 123"}, {2, 101, 5, "anna@example.org"}, {3, 102, 1, "0711 9"}})
        execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (?, ?, ?, ?)"),
                {id, adrInr, nr, QString::fromLatin1(text)});
    struct Case
    {
        bool standard;
        const char *vorname; // another person each time, so that the duplicate check lets the copy be saved
        QStringList entries;
    };
    const Case cases[] = {{false, "Bettina", {}},
                          {true, "Berta", {QStringLiteral("1:0221 123"), QStringLiteral("5:anna@example.org")}}};
    for (const Case &c : cases) {
        clsADRESSEN list;
        list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
        clsADRESSEN copies;
        // Position 2 is Berger, the address with two entries. CreateCopy returns a base pointer,
        // so it is cast to the address type to get at the address columns; CreateCopyStandard
        // needs no cast.
        const auto copy = c.standard ? list.CreateCopyStandard(&copies, 2)
                                     : std::dynamic_pointer_cast<clsADRESSENItem>(list.CreateCopy(&copies, 2));
        ASSERT_TRUE(copy) << c.standard;
        // The pointer returned and the item in the target list are one object, so edits through
        // the pointer are what the list holds.
        EXPECT_EQ(copies.Item2(1), copy);
        EXPECT_EQ(copy->Status(), pattern::StatusNew);
        EXPECT_TRUE(copy->Loaded) << "a new address is never read";
        EXPECT_EQ(copy->Ort(), QStringLiteral("Bergheim")) << "copied from the completed source";
        // Both numbers start at 0, as they identify the source; taken over, they would give two
        // addresses the same identity.
        EXPECT_DOUBLE_EQ(copy->MITGL_NR(), 0);
        EXPECT_DOUBLE_EQ(copy->ADR_INR(), 0);
        QStringList entries;
        const auto kommunikation = copy->Kommunikationen();
        for (qint32 i = 1; i <= kommunikation->CountAll(); ++i) {
            EXPECT_EQ(kommunikation->Item(i)->Status(), pattern::StatusNew);
            entries << QString::number(kommunikation->Item(i)->NR()) + QLatin1Char(':') +
                           kommunikation->Item(i)->KOMTEXT();
        }
        EXPECT_EQ(entries, c.entries) << c.standard;

        // Saved, the copy takes its entries with it; the source keeps its own.
        copy->setVORNAME(QString::fromLatin1(c.vorname));
        copy->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        // ADR_INR is read after Apply, since until then it was 0. The entries are found under the
        // number the save issued, while 101 still has its two.
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT COUNT(*) FROM KOMMUNIKATION WHERE ADR_INR=?"), {copy->ADR_INR()}).toInt(),
            c.entries.size());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KOMMUNIKATION WHERE ADR_INR=101")).toInt(), 2);
    }

    clsADRESSEN list;
    list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
    clsADRESSEN all;
    EXPECT_EQ(list.CreateCopy(&all), nullptr);
    // Compared with the source list rather than with 3, because the two copies saved above have
    // joined the table.
    EXPECT_EQ(all.CountAll(), list.CountAll()) << "without an index every address is copied";
    EXPECT_TRUE(all.Item2(3)->Loaded);
    // A null index asks for the whole list and returns nullptr without an error. Position 99,
    // where no item is, returns nullptr as well but records an error, so the two cases differ only
    // in errors.
    EXPECT_EQ(list.CreateCopyStandard(&all, QVariant()), nullptr);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(list.CreateCopyStandard(&all, 99), nullptr) << "no item at that position";
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("CreateCopyStandard"));
}

// ADRGrid builds plain rows from the list's last statement instead of from its items, so former
// members appear that the list itself leaves out.
TEST_F(AdressenList, ADRGridHoldsTheRowsOfTheLastStatementWithTheirMainClubExit)
{
    addRow(1, 12, QStringLiteral("Anna"), QStringLiteral("Berger"), QStringLiteral("Bergheim"));
    addRow(2, 0, QStringLiteral("Bernd"), QStringLiteral("Albers"), QStringLiteral("Köln"));
    addRow(3, 14, QStringLiteral("Carl"), QStringLiteral("Bergmann"), QStringLiteral("Aachen"), true);
    // Department 0 is the main club. Berger is in it without an exit and also in department 5,
    // which must not give him a second row; Albers has no membership at all; Bergmann left the
    // main club.
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, AUSTRITT) VALUES "
                           "(1, 101, 0, 'A', NULL), (2, 101, 5, 'A', NULL), (3, 103, 0, 'A', ?)"),
            {conv::dateTime(QDate(2024, 12, 31))});
    struct Case
    {
        const char *why;
        std::function<void(clsADRESSEN &)> load;
        QStringList names;
    };
    const Case cases[] = {
        {"without a condition every address, former members too",
         [](clsADRESSEN &list) { list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC")); },
         {QStringLiteral("Albers"), QStringLiteral("Berger"), QStringLiteral("Bergmann")}},
        {"a search restricts the grid by its bound text; its order gives way",
         [](clsADRESSEN &list) { list.Search(QStringLiteral("Berg*")); },
         {QStringLiteral("Berger"), QStringLiteral("Bergmann")}},
        {"a condition restricts both the main-club rows and the addresses without membership",
         [](clsADRESSEN &list) { list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE MITGL_NR = 0")); },
         {QStringLiteral("Albers")}},
        {"nothing found", [](clsADRESSEN &list) { list.Search(QStringLiteral("Zz*")); }, {}},
    };
    for (const Case &c : cases) {
        clsADRESSEN list;
        c.load(list);
        const QVector<QVector<QVariant>> rows = list.ADRGrid();
        QStringList names;
        for (const QVector<QVariant> &row : rows) {
            EXPECT_EQ(row.size(), 14) << c.why;
            // Column 3 is the surname; columns 0 and 13, checked further down, are ADR_INR and the
            // exit date.
            names << row.value(3).toString();
        }
        EXPECT_EQ(names, c.names) << c.why;
    }
    clsADRESSEN list;
    list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
    const QVector<QVector<QVariant>> rows = list.ADRGrid();
    ASSERT_EQ(rows.size(), 3);
    // Rows count from 0, unlike list positions: rows[2] is the third name, Bergmann.
    EXPECT_EQ(rows[2].value(0).toDouble(), 103) << "ADR_INR";
    EXPECT_EQ(rows[2].value(13).toDateTime(), conv::dateTime(QDate(2024, 12, 31))) << "the main club's exit";
    EXPECT_TRUE(rows[1].value(13).isNull());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(AdressenList, ReloadKeepsTheHeldListUnlessAskedToRefreshIt)
{
    addRow(1, 12, QStringLiteral("Anna"), QStringLiteral("Berger"), QStringLiteral("Bergheim"));
    qint32 id = 1;
    // The first round starts with one row and ends with the new one unseen, so the count stays 1.
    // The second begins with a refresh that brings in that row, giving 2, then adds another and
    // refreshes to 3.
    for (const bool refresh : {false, true}) {
        application->Reload(false, true);
        const auto list = application->ADRESSEN();
        ASSERT_EQ(list->CountAll(), id);
        const auto held = list->Item(1);
        // Zeller sorts behind Berger, so position 1 is the same address before and after. A
        // different object there thus comes from the refresh, not from a shifted list.
        addRow(++id, 0, QStringLiteral("Neu"), QStringLiteral("Zeller"), QStringLiteral("Ulm"));
        application->Reload(false, refresh);
        EXPECT_EQ(application->ADRESSEN(), list) << refresh;
        EXPECT_EQ(list->CountAll(), refresh ? id : id - 1) << refresh;
        EXPECT_EQ(list->Item2(1) == held, !refresh) << "the held items stay unless refreshed";
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace

// The member record's list load with lazy completion, its save with number issuing and derived columns, and the
// detection of another user's change; the recent addresses and defaults of a login with an apostrophe.

#include "ClubFixture.h"

#include "pattern/HistoryWriter.h"
#include "platform/BasicConversions.h"
#include "tavoro/masterdata/clsVORBELEGUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "WriteCheck.h"

namespace {

// Follows an address through its life in the database: list load, completion, save, refused save
// and delete. A test plants rows by SQL or saves a member built by newMember, changes the item,
// calls Apply and reads the stored columns back through column or scalar, so item and table are
// checked apart. Apply validates, issues numbers, writes the row and its derived columns, and
// reports to the history recorder that SetUp installs. Numbers of -1 and -2 ask the save to issue
// one. Messages collect in errors, so a test expecting a failure clears them before going on.
class Adressen : public ClubFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, since the history is then hooked into the environment it has set
        // up. The factory returns the same recorder at each call, so change rows from several
        // saves pile up in one place.
        ClubFixture::SetUp();
        history = std::make_shared<RecordingHistory>();
        basAllgemein::setHistoryFactory([this] { return history; });
    }

    // Stores a row without going through a save: no number is issued, no counter moves and no
    // derived column is filled. ADR_INR is id + 100, so ID 1 is address 101.
    void addRow(int id, double mitglNr, const QString &vorname, const QString &name1, bool ehemalig = false)
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, VORNAME, NAME1, STRASSE, GEBTAG, "
                               "KZEHEMALIG, ZAHLART, LAENDERUNG) VALUES (?, ?, ?, ?, ?, 'Lindenweg 3', ?, ?, 'RE', ?)"),
                {id, id + 100, mitglNr, vorname, name1, day(1980, 5, 24), ehemalig, day(2026, 1, 2)});
    }

    // Fills in enough for validation to pass, so a test can break a single rule by changing one
    // field. The item is merely added to the list; nothing is stored until Apply. Tests saving
    // several members change the forename, as the same person twice would meet the duplicate
    // check.
    std::shared_ptr<clsADRESSENItem> newMember(clsADRESSEN &list, double mitglNr)
    {
        const auto item = list.Add(pattern::StatusNew);
        item->setANREDE(QStringLiteral("Frau"));
        item->setVORNAME(QStringLiteral("Anna"));
        item->setNAME1(QStringLiteral("Berger"));
        item->setSTRASSE(QStringLiteral("Lindenweg 3"));
        item->setLAND(QStringLiteral("D"));
        item->setPLZ(QStringLiteral("12345"));
        item->setOrt(QStringLiteral("Musterstadt"));
        item->setGEBTAG(day(1980, 5, 24));
        item->setZAHLART(QStringLiteral("RE"));
        item->setMITGL_NR(mitglNr);
        return item;
    }

    // A new member saved with the next higher number.
    std::shared_ptr<clsADRESSENItem> saveNextHigher(clsADRESSEN &list, const QString &vorname)
    {
        const auto item = newMember(list, -2);
        item->setVORNAME(vorname);
        item->Apply();
        return item;
    }

    // The column name goes into the statement's text because a placeholder can stand for a value
    // but not for a name; the callers pass fixed names. The address number is bound.
    QVariant column(double adrInr, const QString &name)
    {
        return scalar(QStringLiteral("SELECT %1 FROM ADRESSEN WHERE ADR_INR=?").arg(name), {adrInr});
    }

    std::shared_ptr<RecordingHistory> history;
};

TEST_F(Adressen, ListLoadReadsListColumnsAndCompletesOnItem)
{
    addRow(1, 12, QStringLiteral("Anna"), QStringLiteral("Zander"));
    addRow(2, 0, QStringLiteral("Bernd"), QStringLiteral("Albers"));
    addRow(3, 13, QStringLiteral("Carl"), QStringLiteral("Mohr"), true);

    const auto list = application->ADRESSEN();
    // The statement has no condition, as the next check shows, so it is the load that drops Mohr,
    // not the SQL.
    ASSERT_EQ(list->CountAll(), 2) << "former members are left out";
    EXPECT_EQ(list->SQL(), QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));

    const auto raw = list->Item2(1);
    EXPECT_EQ(raw->NAME1(), QStringLiteral("Albers"));
    EXPECT_FALSE(raw->Loaded);
    EXPECT_EQ(raw->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(raw->STRASSE(), QString()) << "not a list column";
    EXPECT_EQ(raw->GEBTAG(), day(1980, 5, 24));

    // The text "2" is the key, so this is Albers with ID 2 at position 1. Item completes the very
    // object that Item2 handed out, so a pointer taken earlier sees the added columns too.
    const auto item = list->Item(QStringLiteral("2"));
    ASSERT_EQ(item, raw);
    EXPECT_TRUE(item->Loaded);
    EXPECT_EQ(item->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(item->STRASSE(), QStringLiteral("Lindenweg 3"));
    EXPECT_FALSE(item->IsDirty());

    // Completed once: a row changed since is not read again by Item.
    execute(QStringLiteral("UPDATE ADRESSEN SET STRASSE='Neu' WHERE ID=2"));
    EXPECT_EQ(list->Item(1)->STRASSE(), QStringLiteral("Lindenweg 3"));
    EXPECT_EQ(list->Item2(2)->STRASSE(), QString());
    // An unknown ID gives nullptr and, by the check that follows, no error.
    EXPECT_EQ(list->GetPersonByID(QStringLiteral("99")), nullptr);
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // Reload refreshes the held list in place.
    addRow(4, 14, QStringLiteral("Dora"), QStringLiteral("Beck"));
    application->Reload(false, true);
    EXPECT_EQ(application->ADRESSEN(), list);
    EXPECT_EQ(list->CountAll(), 3);
}

TEST_F(Adressen, InsertIssuesNumbersAndWritesDerivedColumns)
{
    // The bookings are there before the member, under ADR_INR 1, the number the first address will
    // get. The balance is worked out during the insert, so they have to exist by then: 60 less
    // 20.5 gives 39.5, and the 100 of ART '2' does not count.
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (1, 1, '1', 60, 0)"));
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (2, 1, '1', 0, 20.5)"));
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (3, 1, '2', 0, 100)"));
    clsADRESSEN list;
    const auto member = newMember(list, -1);
    // The family number is issued by the save as well: -2 asks for the next above the highest and
    // gives 1 in the empty table.
    member->setFAM_NR(-2);
    member->setANREDE(QStringLiteral("<keine>"));
    // Set to be overruled: EMAIL is derived from the communication entries, and without one of
    // kind 5 the save stores NULL in place of this text.
    member->setEMAIL(QStringLiteral("alt@example.org"));
    member->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    EXPECT_EQ(member->Status(), pattern::StatusUnchanged);
    EXPECT_GE(member->ID(), 1);
    EXPECT_DOUBLE_EQ(member->ADR_INR(), 1);
    EXPECT_DOUBLE_EQ(member->MITGL_NR(), 1);
    EXPECT_DOUBLE_EQ(member->FAM_NR(), 1);
    // Comparing for equality works because the test's clock stands still between the save and this
    // check.
    EXPECT_EQ(member->ANGELEGT(), platform::now());
    EXPECT_EQ(member->LUSER(), QStringLiteral("admin"));
    EXPECT_TRUE(history->changes.empty()) << "an insert writes no change rows";

    const double key = member->ADR_INR();
    struct Expected
    {
        const char *column;
        QVariant value;
    };
    // The member has no other payer, so ZAHL_ADINR is the own ADR_INR, ABW_ZAHLER is false, and
    // name, number and balance of the payer repeat the member's own. A QVariant without a value
    // stands for NULL. The spare blanks in ANSCHRIFT belong to parts that are empty.
    const Expected expected[] = {
        {"ANREDE", QString()},
        {"ZAHL_ADINR", 1.0},
        {"MITGLIED", true},
        {"ZAHLER", true},
        {"WKZ", 1},
        {"EMAIL", QVariant()}, // no communication entry of kind 5
        {"ANSCHRIFT", QStringLiteral("  Anna Berger  , Lindenweg 3 D 12345 Musterstadt")},
        {"NACH_VORNAME", QStringLiteral("Berger, Anna")},
        {"VOR_NACHNAME", QStringLiteral("Anna Berger")},
        {"L_PLZ_ORT", QStringLiteral("D 12345 Musterstadt")},
        {"L_PLZ_ORT_STRASSE", QStringLiteral("D 12345 Musterstadt Lindenweg 3")},
        {"GEBURTSTAG_TTMM", QStringLiteral("24.05")},
        {"GEBURTSTAG_MM", 5.0},
        {"ABW_ZAHLER", false},
        {"OFFEN", 39.5},
        {"OFFEN_ZAHLER", 39.5},
        {"NAME_ABW_ZAHLER", QStringLiteral("Berger,Anna")},
        {"MITGL_NR_ABW_ZAHLER", 1.0},
    };
    for (const Expected &e : expected) {
        const QVariant stored = column(key, QString::fromLatin1(e.column));
        // Null is compared apart from the value, since as text a NULL and an empty string could
        // look alike. Afterwards both sides are compared as text, so the number type the database
        // returns does not matter.
        EXPECT_EQ(stored.isNull(), e.value.isNull()) << e.column;
        if (!e.value.isNull()) {
            EXPECT_EQ(conv::CStr(stored), conv::CStr(e.value)) << e.column;
        }
    }

    // -1 takes the next free number, -2 the next above the highest, a typed number is taken as it is.
    const auto second = newMember(list, -2);
    second->setVORNAME(QStringLiteral("Bea"));
    second->Apply();
    const auto third = newMember(list, 7);
    third->setVORNAME(QStringLiteral("Cleo"));
    third->Apply();
    const auto fourth = newMember(list, -1);
    fourth->setVORNAME(QStringLiteral("Dana"));
    fourth->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_DOUBLE_EQ(second->MITGL_NR(), 2);
    EXPECT_DOUBLE_EQ(third->MITGL_NR(), 7);
    EXPECT_DOUBLE_EQ(fourth->MITGL_NR(), 3);
    const auto fifth = newMember(list, -2);
    fifth->setVORNAME(QStringLiteral("Eva"));
    fifth->Apply();
    EXPECT_DOUBLE_EQ(fifth->MITGL_NR(), 8);
}

// The saved balance is debits less credits to the cent, so that a settled account is exactly 0 wherever OFFEN <= 0
// is asked (the maintenance run's former members), never a rest of binary fractions above it.
TEST_F(Adressen, TheSavedBalanceIsCountedToTheCent)
{
    clsADRESSEN list;
    const auto member = newMember(list, -1);
    member->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const double key = member->ADR_INR();
    // Added as doubles, 0.1 and 0.2 less 0.3 leaves about 5.6e-17, and 1 less ten times 0.1 about
    // 1.1e-16. Either would fail a test for OFFEN <= 0 although the account is settled. The last
    // two cases check that a real balance of either sign survives the rounding.
    const struct
    {
        const char *what;
        std::vector<double> debits, credits;
        double open;
    } cases[] = {
        {"0,10 and 0,20 due, 0,30 paid", {0.1, 0.2}, {0.3}, 0},
        {"1,00 due, paid in ten times 0,10", {1}, std::vector<double>(10, 0.1), 0},
        {"0,10 and 0,20 due, 0,10 paid", {0.1, 0.2}, {0.1}, 0.2},
        {"0,10 due, 0,10 and 0,20 paid", {0.1}, {0.1, 0.2}, -0.2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one member, so the bookings of the case before have to go; the IDs can
        // then start again at 1.
        execute(QStringLiteral("DELETE FROM BJOURNAL"));
        int id = 0;
        const auto book = [&](double soll, double haben) {
            execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (?, ?, '1', ?, ?)"),
                    {++id, key, soll, haben});
        };
        for (double soll : c.debits)
            book(soll, 0);
        for (double haben : c.credits)
            book(0, haben);
        // Switches the title between "Dr." and empty, so the item has a change to save in each
        // round. The bookings were written by SQL and do not make the item dirty themselves.
        member->setTITEL(member->TITEL().isEmpty() ? QStringLiteral("Dr.") : QString());
        member->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        // Asks for the very same double. EXPECT_DOUBLE_EQ tolerates a few last digits and would
        // accept 0.20000000000000004 for 0.2.
        EXPECT_EQ(column(key, QStringLiteral("OFFEN")).toDouble(), c.open);
        EXPECT_EQ(column(key, QStringLiteral("OFFEN_ZAHLER")).toDouble(), c.open);
    }
}

TEST_F(Adressen, DerivedColumnsFollowPayerAndCommunication)
{
    clsADRESSEN list;
    const auto payer = newMember(list, 5);
    payer->setVORNAME(QStringLiteral("Paul"));
    payer->Apply();
    const auto child = newMember(list, 0);
    // The payer has to be saved first, as ADR_INR is issued by that save; before it there is no
    // number to point to.
    child->setZAHL_ADINR(payer->ADR_INR());
    child->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const double key = child->ADR_INR();
    // The flags follow the payer's number: another address pays, so ZAHLER is false and ABW_ZAHLER
    // true, and name and number come from the payer's row. The member number 0 makes MITGLIED
    // false.
    EXPECT_EQ(column(key, QStringLiteral("ZAHLER")).toBool(), false);
    EXPECT_EQ(column(key, QStringLiteral("ABW_ZAHLER")).toBool(), true);
    EXPECT_EQ(column(key, QStringLiteral("NAME_ABW_ZAHLER")).toString(), QStringLiteral("Berger,Paul"));
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("MITGL_NR_ABW_ZAHLER")).toDouble(), 5);
    EXPECT_TRUE(column(key, QStringLiteral("MITGLIED")).toBool() == false);

    execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (1, ?, 5, 'a@example.org')"),
            {key});
    execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (2, ?, 1, '0123 4567')"),
            {key});
    // Entries written by SQL reach the address row at its next save, and the title gives that save
    // something to write. Kind 5 fills EMAIL and kind 1 TELEFON_PRIVAT, while PAGER stays NULL for
    // want of an entry.
    child->setTITEL(QStringLiteral("Dr."));
    child->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(column(key, QStringLiteral("EMAIL")).toString(), QStringLiteral("a@example.org"));
    EXPECT_EQ(column(key, QStringLiteral("TELEFON_PRIVAT")).toString(), QStringLiteral("0123 4567"));
    EXPECT_TRUE(column(key, QStringLiteral("PAGER")).isNull());
    EXPECT_EQ(child->TelefonPrivat(), QStringLiteral("0123 4567"));

    // Communication texts are read once until ClearKommunikation.
    execute(QStringLiteral("DELETE FROM KOMMUNIKATION"));
    // The rows are gone, yet the item answers from the texts it holds. Code that changes entries
    // behind the item's back must call ClearKommunikation, or the old text keeps showing.
    EXPECT_EQ(child->TelefonPrivat(), QStringLiteral("0123 4567"));
    child->ClearKommunikation();
    EXPECT_EQ(child->TelefonPrivat(), QString());
    child->setTITEL(QString());
    child->Apply();
    EXPECT_TRUE(column(key, QStringLiteral("EMAIL")).isNull());

    // A payer whose row is gone (an earlier version deleted it, an import named none) leaves the payer's name and
    // number empty; the save of anything else goes through. (The program's own delete of a payer is refused while
    // he pays for others.)
    payer->setStatus(pattern::StatusDeleted);
    // Deleting is a status plus Apply, like any save. The refusal is recorded as an error, which
    // is cleared below because the next save is checked for leaving none.
    payer->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionFrontend, clsADRESSENItem::paysForOthersNotice());
    errors.Clear();
    execute(QStringLiteral("DELETE FROM ADRESSEN WHERE ADR_INR = ?"), {payer->ADR_INR()});
    child->setTITEL(QStringLiteral("Dr."));
    child->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(column(key, QStringLiteral("TITEL")).toString(), QStringLiteral("Dr."));
    // ABW_ZAHLER stays true because the child still names another address as payer. Whether that
    // address exists decides only about name and number, which become NULL.
    EXPECT_EQ(column(key, QStringLiteral("ABW_ZAHLER")).toBool(), true);
    EXPECT_TRUE(column(key, QStringLiteral("NAME_ABW_ZAHLER")).isNull());
    EXPECT_TRUE(column(key, QStringLiteral("MITGL_NR_ABW_ZAHLER")).isNull());
}

// A list showing the telephones and the mail of an address reads its communication entries once: every kind comes
// with the first read, and of two entries of one kind the first stored counts.
TEST_F(Adressen, CommunicationKindsComeFromOneReadTheFirstStoredOfAKind)
{
    clsADRESSEN list;
    const auto member = newMember(list, 7);
    member->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const double key = member->ADR_INR();
    // The entry with ID 13 is inserted before the one with ID 12, both of kind 1, and 12 wins:
    // "first stored" goes by the lower ID, not by the order within the INSERT. Kind 42 has no
    // getter here and must not disturb the rest, and the last row belongs to another address.
    execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (13, ?, 1, 'zweite'), "
                           "(12, ?, 1, 'erste'), (14, ?, 2, 'Dienst'), (15, ?, 5, 'm@example.org'), "
                           "(16, ?, 42, 'unbekannte Art'), (17, ?, 7, 'fremd')"),
            {key, key, key, key, key, key + 1});
    // Drops the texts the item may hold from before the rows were planted, so the next getter
    // reads them.
    member->ClearKommunikation();
    EXPECT_EQ(member->TelefonPrivat(), QStringLiteral("erste"));
    // With the table emptied after the first getter, the other kinds can come only from what that
    // one read brought along.
    execute(QStringLiteral("DELETE FROM KOMMUNIKATION"));
    EXPECT_EQ(member->TelefonGeschaeftlich(), QStringLiteral("Dienst"));
    EXPECT_EQ(member->EMailPrivat(), QStringLiteral("m@example.org"));
    EXPECT_EQ(member->MOBIL(), QString()) << "another address's entry";
    EXPECT_EQ(member->PAGER(), QString());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(Adressen, UpdateWritesChangedColumnsAndChangeRows)
{
    clsADRESSEN list;
    const auto member = newMember(list, -1);
    member->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // Moves the clock on after the insert, so a LAST_EDIT equal to now proves that the update
    // wrote it and not the insert before.
    platform::setFixedNow(QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
    member->setNAME1(QStringLiteral("Berger-Sommer"));
    // Taken before Apply, while the name still counts as changed; once saved, the item is no
    // longer dirty and the statement would not list NAME1.
    const pattern::Statement update = member->updateStatement();
    // The times of the last edit and change are written by every update, the derived flags only with their inputs;
    // the row is written only while it carries the count of updates and the stamp the item read, and counts this
    // one.
    EXPECT_EQ(update.sql,
              QStringLiteral("UPDATE ADRESSEN SET NAME1=?, LAST_EDIT=?, LAENDERUNG=?, LUSER=?, ZR_VERSION=? WHERE "
                             "ID = ? AND ZR_VERSION = ? AND ABS(LAENDERUNG - ?) < 0.000005"));
    member->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    QStringList fields;
    // Fewer fields than the UPDATE wrote: LAENDERUNG, LUSER and ZR_VERSION are bookkeeping and
    // leave no change row. Each row names the table, the address and the record's ID, so a change
    // can be traced to its record.
    for (const pattern::HistoryChange &change : history->changes) {
        fields << change.Feld;
        EXPECT_EQ(change.TABELLE, QStringLiteral("ADRESSEN"));
        EXPECT_EQ(change.ADR_INR, member->ADR_INR());
        EXPECT_EQ(change.DSID, member->ID());
    }
    EXPECT_EQ(fields, (QStringList{QStringLiteral("NAME1"), QStringLiteral("LAST_EDIT")}));
    EXPECT_EQ(history->changes[0].WERTALT.toString(), QStringLiteral("Berger"));
    EXPECT_EQ(history->changes[0].WERTNEU.toString(), QStringLiteral("Berger-Sommer"));
    // VOR_NACHNAME is not among the columns of the UPDATE checked above, so it is brought up to
    // date by a further step of Apply.
    EXPECT_EQ(column(member->ADR_INR(), QStringLiteral("VOR_NACHNAME")).toString(),
              QStringLiteral("Anna Berger-Sommer"));
    EXPECT_EQ(column(member->ADR_INR(), QStringLiteral("LAST_EDIT")).toDateTime(), platform::now());
    EXPECT_FALSE(member->IsDirty());
}

TEST_F(Adressen, NothingIsWrittenWhileARuleFails)
{
    clsADRESSEN list;
    const auto member = newMember(list, -1);
    // An empty payment kind breaks a rule. Apply checks the rules again by itself, so the explicit
    // Validate before it is not what stops the write.
    member->setZAHLART(QString());
    member->Validate();
    member->Apply();
    EXPECT_EQ(errors.Count(), 0) << "the validation's messages are the caller's to show";
    EXPECT_EQ(member->Status(), pattern::StatusNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), 0);
    // Validation comes before issuing: the -1 is still the request, so a refused save uses up no
    // number.
    EXPECT_DOUBLE_EQ(member->MITGL_NR(), -1) << "no number was issued";

    member->setZAHLART(QStringLiteral("RE"));
    member->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The same for a stored member: the item stays changed with its empty forename, the row keeps
    // Anna and the history stays empty. The earlier insert adds no change rows either.
    member->setVORNAME(QString());
    member->Apply();
    EXPECT_EQ(member->Status(), pattern::StatusChanged);
    EXPECT_EQ(column(member->ADR_INR(), QStringLiteral("VORNAME")).toString(), QStringLiteral("Anna"));
    EXPECT_TRUE(history->changes.empty());
}

TEST_F(Adressen, BankDataTypedInMustFitABankFile)
{
    struct Case
    {
        const char *blz;
        const char *konto;
        const char *refusedField; // nullptr: saved
    };
    // The first pair is accepted and the others alter one half of it. A bank code beginning with 0
    // or 9 or having seven digits is refused, as is an account number of 0 or of eleven digits.
    const Case cases[] = {{"52050353", "123456", nullptr},        {"02050353", "123456", "BLZ"},
                          {"92050353", "123456", "BLZ"},          {"00000000", "123456", "BLZ"},
                          {"5205035", "123456", "BLZ"},           {"52050353", "0", "KONTO_NR"},
                          {"52050353", "12345678901", "KONTO_NR"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.blz) + " / " + c.konto);
        clsADRESSEN list;
        const auto member = newMember(list, 0);
        member->setBLZ(QString::fromLatin1(c.blz));
        member->setKONTO_NR(QString::fromLatin1(c.konto));
        const auto messages = member->Validate();
        if (!c.refusedField) {
            EXPECT_TRUE(messages->isEmpty());
            continue;
        }
        // Exactly one message, whose KEY names the field at fault, so the half left intact must
        // not be complained about as well.
        ASSERT_EQ(messages->size(), 1);
        EXPECT_EQ(messages->at(0).KEY, QString::fromLatin1(c.refusedField));
    }

    // A wrong code stored before the rule does not stop a save that leaves it alone.
    addRow(1, 7, QStringLiteral("Jonas"), QStringLiteral("Schmidt"));
    // Planted by SQL, as validation would refuse a code that begins with 9. The item then changes
    // just the street, so the rule for the bank code is not applied to the stored value.
    execute(QStringLiteral("UPDATE ADRESSEN SET BLZ = '99999999' WHERE ID = 1"));
    clsADRESSEN list;
    list.OpenCollection();
    const auto stored = list.Item(1);
    stored->setSTRASSE(QStringLiteral("Am Markt 1"));
    EXPECT_TRUE(stored->Validate()->isEmpty());
}

TEST_F(Adressen, ASaveThatFailsWritesNothing)
{
    clsADRESSEN list;
    const auto member = newMember(list, -1);
    member->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const double key = member->ADR_INR();

    // An error of earlier, unrelated work (a printer error) does not stop the save.
    basAllgemein::ErrorHandling(1, QStringLiteral("vorher"), QStringLiteral("Test"), QStringLiteral("vorher"));
    member->setNAME1(QStringLiteral("Anders"));
    member->Apply();
    EXPECT_EQ(column(key, QStringLiteral("NAME1")).toString(), QStringLiteral("Anders"));
    EXPECT_EQ(errors.Count(), 1);
    errors.Clear();

    // An error raised earlier in the same operation does: nothing is written.
    {
        // The scope is opened before the error is raised, so the error falls inside it, and the
        // Apply within the same scope sees a failed operation. The order of these two lines is
        // what sets this case apart from the one above.
        pattern::ErrorScope operation(basAllgemein::memberContext());
        basAllgemein::ErrorHandling(1, QStringLiteral("vorher"), QStringLiteral("Test"), QStringLiteral("vorher"));
        member->setNAME1(QStringLiteral("Becker"));
        member->Apply();
        EXPECT_TRUE(operation.failed());
    }
    EXPECT_EQ(column(key, QStringLiteral("NAME1")).toString(), QStringLiteral("Anders"));
    errors.Clear();

    // A failing step after the row was written takes the row back with it; the item shows the stored row again.
    execute(QStringLiteral("DROP TABLE KOMMUNIKATION"));
    // No setter is needed here: the refused save left "Becker" pending on the item. This Apply
    // writes it, then fails on the missing table while deriving columns, and the rollback restores
    // "Anders" both in the row and on the item, which is no longer dirty.
    member->Apply();
    EXPECT_GT(errors.Count(), 0);
    EXPECT_EQ(column(key, QStringLiteral("NAME1")).toString(), QStringLiteral("Anders"));
    EXPECT_EQ(member->NAME1(), QStringLiteral("Anders"));
    EXPECT_FALSE(member->IsDirty());
}

TEST_F(Adressen, IsChangedSeesAnotherConnectionsWrite)
{
    clsADRESSEN list;
    const auto member = newMember(list, -1);
    EXPECT_FALSE(member->IsChanged()) << "no stored row yet";
    member->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(member->IsChanged());

    // A second connection to the same database file plays the other user. It reports into the same
    // errors collection, so a failure to open or write shows up here.
    clsDbLayer other;
    other.setErrors(&errors);
    ASSERT_TRUE(other.OpenIt(databasePath, false, true)) << errorText();
    {
        const writecheck::TestWrites planted("another user's change, made by hand");
        // The write moves LAENDERUNG as another desktop's save would. A change to NAME1 alone
        // would leave the stamp as the item read it.
        ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("UPDATE ADRESSEN SET LAENDERUNG=?, NAME1='Anders' WHERE ID=?"),
                                     {day(2026, 12, 13).addSecs(3600 * 12), member->ID()}, QStringLiteral("Test"),
                                     QStringLiteral("other")));
    }
    other.CloseIt();
    EXPECT_TRUE(member->IsChanged());
}

TEST_F(Adressen, ASaveOverAnotherUsersChangeIsRefusedUnlessAdoptedAndKeepsTheirPayer)
{
    clsADRESSEN list;
    const auto member = newMember(list, -1);
    member->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // True before the other user steps in, so finding it false later proves that his value was
    // kept and not merely that it was never set.
    ASSERT_TRUE(column(member->ADR_INR(), QStringLiteral("ZAHLER")).toBool());

    // Another desktop makes someone else the payer.
    clsDbLayer other;
    other.setErrors(&errors);
    ASSERT_TRUE(other.OpenIt(databasePath, false, true)) << errorText();
    {
        const writecheck::TestWrites planted("another user's change, made by hand");
        // The count in ZR_VERSION is left as it was and only the stamp moves. The UPDATE demands
        // both as read, so the differing stamp is enough for it to match no row.
        ASSERT_TRUE(other.ExecuteSQL(
            QStringLiteral("UPDATE ADRESSEN SET LAENDERUNG=?, ZAHL_ADINR=999, ZAHLER=0 WHERE ID=?"),
            {day(2026, 12, 13).addSecs(3600 * 12), member->ID()}, QStringLiteral("Test"), QStringLiteral("other")));
    }
    other.CloseIt();

    // The refused save leaves the stored name at "Berger" and the item at StatusChanged, so what
    // the user typed is neither written nor lost.
    member->setNAME1(QStringLiteral("Berger-Sommer"));
    member->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.startsWith(
        QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert.")));
    EXPECT_EQ(column(member->ADR_INR(), QStringLiteral("NAME1")).toString(), QStringLiteral("Berger"));
    EXPECT_EQ(member->Status(), pattern::StatusChanged) << "the change stays on the screen";

    // The user answers "trotzdem speichern" and the screen takes its fields again: the name is written, the other
    // user's payer stays.
    errors.Clear();
    ASSERT_TRUE(member->IsChanged());
    // Makes the item expect the row as it is stored now; without this the next Apply would meet
    // the same differing stamp and be refused again. It comes before the fields are set, so the
    // name counts as changed against the adopted row.
    member->ExpectStoredVersion();
    member->setNAME1(QStringLiteral("Berger-Sommer"));
    member->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(column(member->ADR_INR(), QStringLiteral("NAME1")).toString(), QStringLiteral("Berger-Sommer"));
    // An update writes the changed columns, here the name, and derived flags only with their
    // inputs. The payer was not touched on this item, so 999 and the false ZAHLER survive.
    EXPECT_DOUBLE_EQ(column(member->ADR_INR(), QStringLiteral("ZAHL_ADINR")).toDouble(), 999);
    EXPECT_FALSE(column(member->ADR_INR(), QStringLiteral("ZAHLER")).toBool());
    EXPECT_EQ(column(member->ADR_INR(), QStringLiteral("LAENDERUNG")).toDateTime(), platform::now())
        << "the stamp is the clock's, also when the other user's lies later";

    // Deleted meanwhile: refused with the notice every window tells of a gone address, naming the member.
    ASSERT_TRUE(other.OpenIt(databasePath, false, true)) << errorText();
    {
        const writecheck::TestWrites planted("another user's change, made by hand");
        ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("DELETE FROM ADRESSEN WHERE ID=?"), {member->ID()},
                                     QStringLiteral("Test"), QStringLiteral("other")));
    }
    other.CloseIt();
    // The stored name was "Berger-Sommer"; the notice says "Anna Sommer", so it is built from the
    // item as typed, the row being gone. It is flagged as a notice through KZHinweis.
    member->setNAME1(QStringLiteral("Sommer"));
    member->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->KZHinweis);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal,
              QStringLiteral("Die Adresse von Anna Sommer wurde mittlerweile von einem anderen Benutzer gelöscht."));
}

// A deleted member's number was issued; another user may already hold the next one. The next number goes on
// from the counter, not from the highest number left in the table.
TEST_F(Adressen, DeleteKeepsTheNextHigherNumber)
{
    clsADRESSEN list;
    const auto first = saveNextHigher(list, QStringLiteral("Anna"));
    const auto second = saveNextHigher(list, QStringLiteral("Bea"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_DOUBLE_EQ(first->MITGL_NR(), 1) << "a new club starts at 1";
    ASSERT_DOUBLE_EQ(second->MITGL_NR(), 2);
    second->setStatus(pattern::StatusDeleted);
    second->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), 1);
    // The counter still says 2 although the highest number left in the table is 1. Highest plus
    // one would hand out 2 a second time; from the counter the third member gets 3.
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT WERT FROM SATZZAEHLER WHERE TABELLE='ADRESSEN' AND FELD='MITGL_NR'")).toDouble(),
        2);
    const auto third = saveNextHigher(list, QStringLiteral("Cleo"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_DOUBLE_EQ(third->MITGL_NR(), 3);
}

// Data of an earlier version: Anna (101, number 6) and Otto, a former member kept under the same number 6 (102), each
// with a booking on the own account; on Anna's account the settled dues of Kai (number 1) and Ulf (61), who are
// gone. Anna's number changed to 60 takes her booking along, not Otto's or the others'. A number bookings carry is
// given to nobody: typed it is refused, and the next free or next higher number passes over it.
TEST_F(Adressen, ANumberChangeTakesTheMembersBookingsAlongAndANumberBookingsCarryGoesToNobodyElse)
{
    addRow(1, 6, QStringLiteral("Anna"), QStringLiteral("Berger"));
    addRow(2, 6, QStringLiteral("Otto"), QStringLiteral("Ohm"), true);
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BS_NR, SOLL, HABEN, NAME) VALUES "
                           "(1, 101, 6, '1', 0, 120, 0, 'Berger, Anna'), (2, 102, 6, '1', 0, 80, 0, 'Ohm, Otto'), "
                           "(3, 101, 1, '1', 0, 60, 60, 'Berger, Kai'), (4, 101, 61, '1', 0, 60, 60, 'Uhl, Ulf')"));
    // Gives the bookings as one text of ID and number pairs, such as "1:60 2:6". The inner query
    // fixes the order, and the cast keeps a number stored as a double from appearing as "60.0".
    const QString numbers = QStringLiteral("SELECT group_concat(ID || ':' || MITGL_NR, ' ') FROM (SELECT ID, "
                                           "CAST(MITGL_NR AS INTEGER) AS MITGL_NR FROM BJOURNAL ORDER BY ID)");
    clsADRESSEN list;
    list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ID = 1"));
    const auto anna = list.Item(1);
    anna->setMITGL_NR(60);
    anna->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Both account and old number must match for a booking to move: booking 2 has number 6 but
    // lies on Otto's account, 3 and 4 lie on Anna's account but carry 1 and 61.
    EXPECT_EQ(scalar(numbers).toString(), QStringLiteral("1:60 2:6 3:1 4:61"));

    // The lowest number no member has is 1, but Kai's bookings carry it, so the next free one is
    // 2. Above Anna's 60 comes 61, which Ulf's booking carries, so the next higher one is 62.
    const struct
    {
        const char *what;
        qint64 asked;
        QString refusedFor; // whose bookings carry it; empty: saved
        qint64 given;
    } cases[] = {
        {"6 typed, which Otto's booking carries", 6, QStringLiteral("Ohm, Otto"), 0},
        {"1 typed, which Kai's bookings carry", 1, QStringLiteral("Berger, Kai"), 0},
        {"the next free number", -1, QString(), 2},
        {"the next higher number", -2, QString(), 62},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        errors.Clear();
        const auto member = newMember(list, c.asked);
        // The description doubles as forename, cut to 20 characters, so that the members differ
        // and the duplicate check does not add a message of its own.
        member->setVORNAME(QString::fromLatin1(c.what).left(20));
        const ValCollectionPtr messages = member->Validate();
        if (!c.refusedFor.isEmpty()) {
            ASSERT_EQ(messages->size(), 1);
            EXPECT_EQ(messages->first().Beschreibung,
                      QStringLiteral("Die Mitgliedsnummer %1 steht noch in Buchungen von %2 und kann deshalb nicht "
                                     "vergeben werden. Bitte wählen Sie eine andere Nummer.")
                          .arg(c.asked)
                          .arg(c.refusedFor));
            EXPECT_EQ(messages->first().KEY, QStringLiteral("MITGL_NR"));
            continue;
        }
        EXPECT_TRUE(messages->empty());
        member->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(member->MITGL_NR(), c.given);
    }
    // Asked once more after the cases: issuing 2 and 62 to new members has moved no booking.
    EXPECT_EQ(scalar(numbers).toString(), QStringLiteral("1:60 2:6 3:1 4:61"));
}

// A club whose member numbers passed 2^53, where a double holds 2^53 + 1 as 2^53: the counter hands out the next
// numbers exactly, one each, and the members keep them as stored and read again.
TEST_F(Adressen, NextHigherNumbersBeyondWhatADoubleHoldsAreExact)
{
    constexpr qint64 top = qint64(1) << 53;
    execute(QStringLiteral("DELETE FROM SATZZAEHLER WHERE TABELLE = 'ADRESSEN' AND FELD = 'MITGL_NR'"));
    // The counter row is replaced by one standing at 2^53. COALESCE gives ID 1 when the table has
    // no other row, where MAX alone would yield NULL.
    execute(QStringLiteral("INSERT INTO SATZZAEHLER (ID, TABELLE, FELD, WERT) SELECT COALESCE(MAX(ID), 0) + 1, "
                           "'ADRESSEN', 'MITGL_NR', ? FROM SATZZAEHLER"),
            {top});
    clsADRESSEN list;
    const auto first = saveNextHigher(list, QStringLiteral("Anna"));
    const auto second = saveNextHigher(list, QStringLiteral("Bea"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(first->MITGL_NR(), top + 1);
    EXPECT_EQ(second->MITGL_NR(), top + 2);
    // Read as a 64-bit integer on purpose: as a double, 9007199254740993 becomes 9007199254740992,
    // and a lost unit could no longer be told from a correct value.
    EXPECT_EQ(column(first->ADR_INR(), QStringLiteral("MITGL_NR")).toLongLong(), top + 1);
    // A fresh list makes the number travel through the database and back; the first list still
    // holds the item that was given it and would hide a loss in storing or loading.
    clsADRESSEN again;
    again.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR=?"), QVariantList{second->ADR_INR()});
    ASSERT_EQ(again.CountAll(), 1);
    EXPECT_EQ(again.Item(1)->MITGL_NR(), top + 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM SATZZAEHLER WHERE TABELLE='ADRESSEN' AND FELD='MITGL_NR'"))
                  .toLongLong(),
              top + 2);
}

TEST_F(Adressen, RecentAddressesOfTheUser)
{
    addRow(1, 12, QStringLiteral("Anna"), QStringLiteral("Zander"));
    EXPECT_EQ(application->AdressenRecent()->CountAll(), 0);
    clsADRESSEN list;
    list.OpenCollection(QString(), 1);
    const auto item = list.Item(1);
    // User and stamp are set on the item and not saved. AddToRecent takes them from the item, so
    // the recent row carries the address's own stamp and not the time of the call.
    item->setLUSER(QStringLiteral("admin"));
    const QDateTime saved = conv::dateTime(QDate(2026, 12, 1), QTime(9, 15));
    item->setLAENDERUNG(saved);
    item->AddToRecent();
    // Called twice, it stores two rows, as the count of 2 below shows, yet AdressenRecent lists
    // the address once.
    item->AddToRecent();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(application->AdressenRecent()->CountAll(), 1);
    // Each row names the address, the user and the address's own stamp: its last writer and time of change.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN_RECENT WHERE ADR_INR = ? AND BENUTZER = 'admin' "
                                    "AND LUSER = 'admin'"),
                     {item->ADR_INR()})
                  .toInt(),
              2);
    // A single distinct stamp over both rows makes the next query unambiguous, since scalar looks
    // at one value.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT LAENDERUNG) FROM ADRESSEN_RECENT")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DISTINCT LAENDERUNG FROM ADRESSEN_RECENT")).toDateTime(), saved);
}

// The login is a value of the statements that read the user's own rows, never a part of their text: a login with an
// apostrophe finds its recent addresses and its defaults.
TEST_F(Adressen, ALoginWithAnApostropheFindsItsRecentAddressesAndDefaults)
{
    // Set before anything is read or saved, so that both the writing and the reading of the rows
    // below go by this login. Put into a statement's text, the apostrophe would end the literal
    // after the d.
    application->setLOGIN(QStringLiteral("d'Angelo"));
    addRow(1, 12, QStringLiteral("Anna"), QStringLiteral("Zander"));
    addRow(2, 13, QStringLiteral("Bea"), QStringLiteral("Yilmaz"));
    clsADRESSEN list;
    list.OpenCollection(QString(), 1);
    // Saved by this login, the address becomes one of its recent ones.
    const auto address = list.Item(1);
    address->setOrt(QStringLiteral("Kassel"));
    address->Apply();
    address->AddToRecent();
    const auto defaults = application->Vorbelegungen();
    const auto item = defaults->Add(pattern::StatusNew);
    item->setUSER(QStringLiteral("d'Angelo"));
    // A default belongs to a field of the program, so the ID of an existing one is taken,
    // whichever comes first, instead of a fixed number.
    item->setID_FELD(scalar(QStringLiteral("SELECT MIN(ID) FROM FELDER")).toInt());
    item->setWert(QStringLiteral("Kassel"));
    item->setDatum(conv::dateTime(QDate(2026, 12, 1)));
    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // Makes the root read its collections again, so that the recent addresses and the defaults
    // found below come from the database and not from the objects just used.
    application->Reload();
    const auto recent = application->AdressenRecent();
    ASSERT_EQ(recent->CountAll(), 1);
    EXPECT_EQ(recent->Item(1)->NAME1(), QStringLiteral("Zander"));
    ASSERT_EQ(application->Vorbelegungen()->CountAll(), 1);
    EXPECT_EQ(application->Vorbelegungen()->Item(1)->Wert(), QStringLiteral("Kassel"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(Adressen, PayerPaidForAndFamily)
{
    addRow(1, 12, QStringLiteral("Paul"), QStringLiteral("Berger"));
    addRow(2, 13, QStringLiteral("Anna"), QStringLiteral("Berger"));
    addRow(3, 0, QStringLiteral("Tim"), QStringLiteral("Berger"));
    execute(QStringLiteral("UPDATE ADRESSEN SET FAM_NR=4"));
    // Only 2 and 3 are given a payer. Address 101 names none, which makes it its own payer: Zahler
    // then returns the item itself and reads no other.
    execute(QStringLiteral("UPDATE ADRESSEN SET ZAHL_ADINR=101 WHERE ID IN (2, 3)"));
    clsADRESSEN list;
    list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY ID"));
    const auto payer = list.Item(1);
    const auto child = list.Item(2);

    EXPECT_EQ(payer->Zahler(), payer.get()) << "a self-payer is its own payer";
    clsADRESSENItem *found = child->Zahler(true);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->VORNAME(), QStringLiteral("Paul"));
    EXPECT_TRUE(found->Loaded);
    // No address has the number 999, so the payer is null without an error. The change is not
    // saved, which is why the payer below still counts both addresses from the stored rows.
    child->setZAHL_ADINR(999);
    EXPECT_EQ(child->Zahler(), nullptr) << "setting the payer drops the one read before";

    const auto paidFor = payer->ZahlerFuer();
    ASSERT_TRUE(paidFor);
    EXPECT_EQ(paidFor->CountAll(), 2);
    // The list is kept on the item and handed out again. Asked to reload, it is a new object; the
    // old one stays alive through paidFor, so the comparison of pointers cannot be fooled by
    // reused memory.
    EXPECT_EQ(payer->ZahlerFuer(), paidFor) << "held until asked to reload";
    EXPECT_NE(payer->ZahlerFuer(true), paidFor);
    // An address not yet stored has no number that others could name as payer, so there is no list
    // at all, as opposed to an empty one.
    EXPECT_EQ(list.Add(pattern::StatusNew)->ZahlerFuer(), nullptr);

    // Three addresses share family number 4, and the member itself is not counted. With the number
    // set to 0 the answer is none, even before a save, so 0 does not join everybody without a
    // family.
    EXPECT_EQ(payer->Familienmitglieder()->CountAll(), 2);
    payer->setFAM_NR(0);
    EXPECT_EQ(payer->Familienmitglieder()->CountAll(), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(Adressen, ExportWritesTheListAsHeld)
{
    addRow(1, 12, QStringLiteral("Anna"), QStringLiteral("Berger"));
    const auto list = application->ADRESSEN();
    const QString file = folder.filePath(QStringLiteral("adressen.txt"));
    ASSERT_TRUE(list->SaveToFile(file));
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // One address is held, so the file is a single line and splitting the whole text gives its
    // fields; a second address would run into the first. The size is asserted before fields are
    // picked by index.
    const QStringList fields = QString::fromLatin1(text.readAll()).trimmed().split(QLatin1Char(';'));
    ASSERT_EQ(fields.size(), 77);
    EXPECT_EQ(fields[0], QStringLiteral("1"));
    EXPECT_EQ(fields[12], QStringLiteral("Berger"));
    EXPECT_EQ(fields[15], QString()) << "a list item is not completed for the export";
    EXPECT_EQ(fields[53], QStringLiteral("1")) << "WKZ";
    EXPECT_EQ(fields[75], QStringLiteral("00:00:00")) << "LAENDERUNG, not a list column: the zero date";
    // The export leaves the item as it was, so writing a long list causes no read of whole rows.
    // The price is that columns outside the list come out empty or as zero.
    EXPECT_FALSE(list->Item2(1)->Loaded);
}

TEST_F(Adressen, SearchBindsTheSearchText)
{
    addRow(1, 12, QStringLiteral("Anna"), QStringLiteral("Berger"));
    addRow(2, 0, QStringLiteral("Sean"), QStringLiteral("O'Brien"));
    addRow(3, 14, QStringLiteral("Carl"), QStringLiteral("Bergmann"), true);
    clsADRESSEN list;
    struct Case
    {
        const char *searchFor;
        QStringList names;
    };
    // The star stands for any text: "Berg*" would find Bergmann too, were he not a former member.
    // "12" matches the member number, "*weg*" the street the rows share, and an empty text
    // restricts nothing.
    const Case cases[] = {
        {"Berg*", {QStringLiteral("Berger")}}, // former members stay hidden
        {"O'B*", {QStringLiteral("O'Brien")}},
        {"12", {QStringLiteral("Berger")}},
        {"*weg*", {QStringLiteral("Berger"), QStringLiteral("O'Brien")}},
        {"", {QStringLiteral("Berger"), QStringLiteral("O'Brien")}},
    };
    for (const Case &c : cases) {
        // One list serves the cases in turn: a search replaces what it held, so no result carries
        // over from the case before.
        list.Search(QString::fromUtf8(c.searchFor));
        QStringList names;
        for (int i = 1; i <= list.CountAll(); ++i)
            names << list.Item2(i)->NAME1();
        EXPECT_EQ(names, c.names) << c.searchFor;
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(Adressen, MembersOfADepartment)
{
    // The two dates lie on either side of the test's clock in 2026, so one exit is over and the
    // other still to come.
    const QDateTime past = day(2025, 1, 1);
    const QDateTime future = day(2027, 1, 1);
    const QVariant none;
    const struct
    {
        int id;
        int adrInr;
        int abteilung;
        const char *aktiv;
        QVariant austritt;
    } rows[] = {{1, 1, 0, "A", none}, {2, 2, 0, "P", future}, {3, 3, 0, "A", past}, {4, 1, 5, "A", none}};
    for (const auto &r : rows)
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, AUSTRITT) VALUES (?, ?, ?, "
                               "?, ?)"),
                {r.id, r.adrInr, r.abteilung, QString::fromLatin1(r.aktiv), r.austritt});
    clsADRESSEN list;
    // Addresses 1 and 2 count, as an exit still ahead does not end the membership; 3 has left.
    // Asking for "A" drops 2, which is "P", and the list "2,3" leaves just 2, as 3 has gone.
    EXPECT_EQ(list.AnzahlMitgliederInAbteilung(0).toInt(), 2);
    EXPECT_EQ(list.AnzahlMitgliederInAbteilung(0, QStringLiteral("A")).toInt(), 1);
    EXPECT_EQ(list.AnzahlMitgliederInAbteilung(0, QString(), QStringLiteral("2,3")).toInt(), 1);
    EXPECT_EQ(list.AnzahlMitgliederInAbteilung(5).toInt(), 1);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // A text that is no list of numbers gives null and one error. Null differs from a count of 0,
    // which would mean that nobody was found.
    EXPECT_TRUE(list.AnzahlMitgliederInAbteilung(0, QString(), QStringLiteral("1) OR (1=1")).isNull());
    EXPECT_EQ(errors.Count(), 1);
}

TEST_F(Adressen, AddWithDefaultsAndCopies)
{
    const auto list = application->ADRESSEN();
    clsADRESSEN orphan;
    // The default values are reached through the root, and a list made on its own has none. Add
    // then returns nullptr with an error instead of an address without its defaults.
    EXPECT_EQ(orphan.Add(pattern::StatusNew, 0, true), nullptr) << "no root, no default values";
    EXPECT_EQ(errors.Count(), 1);
    errors.Clear();

    const auto item = list->Add(pattern::StatusNew, 0, true);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->Loaded);
    EXPECT_EQ(item->Status(), pattern::StatusNew);

    addRow(1, 12, QStringLiteral("Anna"), QStringLiteral("Berger"));
    // Reads the list again from the table, so position 1 is the stored Berger and no longer the
    // unsaved address added above.
    list->Refresh();
    clsADRESSEN copies;
    const auto copy = std::dynamic_pointer_cast<clsADRESSENItem>(list->CreateCopy(&copies, 1));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Status(), pattern::StatusNew);
    EXPECT_EQ(copy->STRASSE(), QStringLiteral("Lindenweg 3")) << "the source is completed first";
    EXPECT_DOUBLE_EQ(copy->MITGL_NR(), 0);
    EXPECT_DOUBLE_EQ(copy->ADR_INR(), 0);
    EXPECT_EQ(copies.Item(1), copy);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace

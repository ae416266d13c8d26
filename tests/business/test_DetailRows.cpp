// The child rows of a member record: honours, functions, communication entries and characteristics. They carry
// the key of the member record that owns their collection, validate, and leave change-history rows for exactly
// the columns that changed and one "GELÖSCHT" row per deleted row.

#include "ClubFixture.h"

#include "platform/BasicConversions.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsFUNKTIONEN.h"
#include "tavoro/members/clsHISTORY.h"
#include "tavoro/members/clsKOMMUNIKATION.h"
#include "tavoro/members/clsMERKMALE.h"

namespace {

// The part of a member record its child rows read: the member's address key.
#define MEMBER_COLUMNS(X)                                                                                              \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ADR_INR, "ADR_INR", Int32, Std)                                                                                  \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)

// The owner that the child collections in these tests point to. The one column list above feeds
// the enum, the properties, the layout and the accessors, so a column added there reaches all four
// in the same order.
class MemberRecord : public pattern::ItemBase
{
public:
    enum Column { MEMBER_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        MEMBER_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    // Static, because the constructor hands the layout to the base class before the object itself
    // exists. The local static is built on the first call and its reference stays valid for the
    // rest of the run.
    static const pattern::TableLayout &tableLayout()
    {
        static const pattern::TableLayout layout =
            pattern::makeLayout("ADRESSEN", "clsADRESSEN", "clsADRESSENItem", {MEMBER_COLUMNS(PATTERN_COLUMN_LAYOUT)});
        return layout;
    }
    // Only the address key is filled in; it is what the child rows report as their own ADR_INR.
    explicit MemberRecord(qint32 adrInr) : ItemBase(tableLayout()) { store(Col_ADR_INR, adrInr); }
    MEMBER_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};

// What the tests compare of a HISTORY record. The record's own ID is left out, so expected rows
// can be written down without knowing it. The defaulted comparison covers all seven fields.
struct HistoryRow
{
    // The order of the fields matters: expected rows and historyRows() fill them by position, five
    // texts first, then the record's ID and the address key.
    QString tabelle, feld, wertalt, wertneu, luser;
    qint32 dsid = 0, adrInr = 0;
    bool operator==(const HistoryRow &) const = default;
};

// GoogleTest finds this through the namespace of HistoryRow, so it has to stay beside the struct.
// Without it a failed comparison would print raw bytes instead of table, column and values.
void PrintTo(const HistoryRow &row, std::ostream *os)
{
    *os << qPrintable(row.tabelle + QLatin1Char('.') + row.feld + QStringLiteral(": '") + row.wertalt +
                      QStringLiteral("' -> '") + row.wertneu + QStringLiteral("' ") + row.luser)
        << " DSID " << row.dsid << " ADR_INR " << row.adrInr;
}

// Shared ground for the tests: catalogue names, two stored members and an empty history. Each test
// gets a fresh fixture object and therefore its own member.
class DetailRows : public ClubFixture
{
protected:
    void SetUp() override
    {
        // Has to come first, since the statements below need the database of the base fixture.
        ClubFixture::SetUp();
        // ART picks the catalogue and NR the entry in it: an honour with NR_EH 5 is shown as
        // "Ehrennadel in Gold", a function with NR_FU 3 as "Kassenwart". KM serves the
        // communication entries and ME the characteristics.
        execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (9001, 'EH', 5, 'Ehrennadel in Gold')"));
        execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (9002, 'FU', 3, 'Kassenwart')"));
        execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (9003, 'KM', 41, 'Telefon Verein')"));
        execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (9004, 'KM', 42, 'Telefax Verein')"));
        execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (9005, 'ME', 7, 'Übungsleiter')"));
        execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (9006, 'ME', 8, 'Schiedsrichter')"));
        // The tests compare the whole HISTORY table, so it must hold nothing before they start.
        execute(QStringLiteral("DELETE FROM HISTORY"));
        // The members the rows belong to are stored: a row is written only for an address that is.
        for (const qint32 adrInr : {1007, 2001})
            execute(
                QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, NAME1) VALUES (?, ?, ?, 'Mitglied')"),
                {adrInr, adrInr, adrInr});
    }

    // Loads the rows of one member, for example with "SELECT * FROM EHRUNGEN WHERE ADR_INR=1007".
    // The collection is given the bare address of the member, so the member has to outlive it.
    template <class Collection> std::shared_ptr<Collection> childrenOf(MemberRecord &member, const QString &table)
    {
        auto collection = std::make_shared<Collection>();
        // The owner is set before the rows are read, because a row takes its ADR_INR from the
        // owner and reports an error when there is none.
        collection->setParent(&member);
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE ADR_INR=%2").arg(table).arg(member.ADR_INR());
        collection->OpenCollection(sql);
        return collection;
    }

    // Returns the complete history in ID order. The comparison of two vectors depends on order, so
    // the expected lists in the tests must follow that order too.
    std::vector<HistoryRow> historyRows()
    {
        std::vector<HistoryRow> rows;
        const DBRecordsetPtr set =
            db().OpenRecordset(QStringLiteral("SELECT * FROM HISTORY ORDER BY ID"), QString(), QString());
        // A null recordset gives an empty list, just as an empty table does.
        for (; set && !set->Eof(); set->MoveNext())
            rows.push_back({set->FieldValue(QStringLiteral("TABELLE"), true).toString(),
                            set->FieldValue(QStringLiteral("FELD"), true).toString(),
                            set->FieldValue(QStringLiteral("WERTALT"), true).toString(),
                            set->FieldValue(QStringLiteral("WERTNEU"), true).toString(),
                            set->FieldValue(QStringLiteral("LUSER"), true).toString(),
                            set->FieldValue(QStringLiteral("DATENSATZ_ID")).toInt(),
                            set->FieldValue(QStringLiteral("ADR_INR")).toInt()});
        return rows;
    }

    // Lives as long as the fixture object and so outlasts the collections that the test bodies
    // create and attach to it.
    MemberRecord member{1007};
};

TEST_F(DetailRows, ARowCarriesTheKeyOfTheMemberThatOwnsItsCollection)
{
    // Deliberately left without an owner until further down.
    clsEHRUNGEN honours;
    const auto honour = honours.Add(pattern::StatusNew);
    honour->letByName(QStringLiteral("ADR_INR"), 55);
    // The 55 set by name is not what the row reports: the key comes from the owner, and without
    // one the result is 0. It is this read that logs the error checked next, as its routine name
    // "ADR_INR (Get)" shows.
    EXPECT_EQ(honour->ADR_INR(), 0);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("clsEHRUNGENItem"));
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("ADR_INR (Get)"));
    // Emptied so that the next count covers only what Apply reports.
    errors.Clear();

    // A row without its member is never written.
    honour->setNR_EH(5);
    honour->Apply();
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(honour->Status(), pattern::StatusNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EHRUNGEN")).toInt(), 0);
    errors.Clear();

    // The row was added before the owner was known and still finds it, so the key is looked up
    // when it is read and not copied when the row is added.
    honours.setParent(&member);
    EXPECT_EQ(honour->ADR_INR(), 1007);
    EXPECT_EQ(honour->valueByName(QStringLiteral("ADR_INR")).toInt(), 1007);
    EXPECT_EQ(errors.Count(), 0);
}

// A new row is compared with its initial values: 0 for a number, an empty text, and the zero date,
// which is written as "00:00:00". Columns still holding these leave no history row.
TEST_F(DetailRows, InsertOfAnHonourRecordsTheColumnsFilledIn)
{
    clsEHRUNGEN honours;
    honours.setParent(&member);
    const auto honour = honours.Add(pattern::StatusNew);
    honour->setART(QStringLiteral("E"));
    honour->setNR_EH(5);
    honour->setDATUM1(conv::dateTime(QDate(2025, 6, 1)));
    honour->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The ID is given out during the save, which is why it is read into a local only after Apply.
    ASSERT_GT(honour->ID(), 0);
    EXPECT_EQ(honour->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(honour->Ehrung(), QStringLiteral("Ehrennadel in Gold"));
    // The test never sets ADR_INR; the 1007 in the table was taken from the owner.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ADR_INR FROM EHRUNGEN WHERE ID=?"), {honour->ID()}).toInt(), 1007);

    const qint32 id = honour->ID();
    const QString user = QStringLiteral("admin");
    EXPECT_EQ(historyRows(), (std::vector<HistoryRow>{
                                 {"EHRUNGEN", "ART", "", "E", user, id, 1007},
                                 {"EHRUNGEN", "NR_EH", "0", "5", user, id, 1007},
                                 {"EHRUNGEN", "DATUM1", "00:00:00", "01.06.2025", user, id, 1007},
                             }));
}

TEST_F(DetailRows, UpdateRecordsExactlyTheChangedColumns)
{
    // Dates between # signs are written month first, so this is 1 March 2020.
    execute(QStringLiteral("INSERT INTO FUNKTIONEN (ID, ART, ADR_INR, NR_FU, DATUM1, ZEICHEN1, LUSER) "
                           "VALUES (31, 'F', 1007, 2, #3/1/2020#, 'alt', 'vorher')"));
    const auto functions = childrenOf<clsFUNKTIONEN>(member, QStringLiteral("FUNKTIONEN"));
    ASSERT_EQ(functions->CountAll(), 1);
    // A text argument looks the row up by its key, here the ID. A number, as in Item(1), is a
    // position counted from 1.
    const auto function = functions->Item("31");
    ASSERT_TRUE(function);
    function->setNR_FU(3);
    function->setZEICHEN1(QStringLiteral("neu"));
    // Set last, yet DATUM2 stands before ZEICHEN1 in the history below: the entries follow the
    // order of the columns, not the order of the calls.
    function->setDATUM2(conv::dateTime(QDate(2026, 12, 31)));
    function->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(function->Funktion(), QStringLiteral("Kassenwart"));
    EXPECT_FALSE(function->IsDirty());

    const QString user = QStringLiteral("admin");
    EXPECT_EQ(historyRows(), (std::vector<HistoryRow>{
                                 {"FUNKTIONEN", "NR_FU", "2", "3", user, 31, 1007},
                                 {"FUNKTIONEN", "DATUM2", "00:00:00", "31.12.2026", user, 31, 1007},
                                 {"FUNKTIONEN", "ZEICHEN1", "alt", "neu", user, 31, 1007},
                             }));
    // LUSER went from "vorher" to "admin" in the same save and has no entry in the list above, so
    // the stamp columns are written without being recorded.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LUSER FROM FUNKTIONEN WHERE ID=31")).toString(), user);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR_FU FROM FUNKTIONEN WHERE ID=31")).toInt(), 3);

    // A save in which no data column changed stamps the row and records nothing.
    execute(QStringLiteral("DELETE FROM HISTORY"));
    // The value is the one already stored, so no data column differs when the row is saved.
    function->setZEICHEN1(QStringLiteral("neu"));
    // The clock is moved on so that the LAENDERUNG of this save can be told from that of the first
    // one.
    platform::setFixedNow(QDateTime(QDate(2026, 12, 13), QTime(11, 0, 0)));
    function->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(historyRows().empty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT LAENDERUNG FROM FUNKTIONEN WHERE ID=31")).toDateTime(), platform::now());
}

// Looks only at the statement that is built; nothing is saved here.
TEST_F(DetailRows, TheUpdateWritesTheOwnersKeyOnlyWhenTheRowWasMoved)
{
    execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (12, 1007, 41, '0711 1')"));
    const auto entries = childrenOf<clsKOMMUNIKATION>(member, QStringLiteral("KOMMUNIKATION"));
    const auto entry = entries->Item(1);
    entry->setKOMTEXT(QStringLiteral("0711 2"));
    // A change of text alone leaves the owner's key out of the statement.
    EXPECT_FALSE(entry->updateStatement().sql.contains(QStringLiteral("ADR_INR")));

    // A key set on the row marks it moved; the key written is still the owner's.
    entry->letByName(QStringLiteral("ADR_INR"), 99);
    const pattern::Statement update = entry->updateStatement();
    EXPECT_TRUE(update.sql.startsWith(QStringLiteral("UPDATE KOMMUNIKATION SET ID=?, ADR_INR=?")));
    // The values stand in the order of the placeholders: index 0 belongs to ID, index 1 to
    // ADR_INR. The 99 set above served only as a mark.
    EXPECT_EQ(update.values.at(1).toInt(), 1007);
}

// Changes a number, a text, a date, the owner's key and the user stamp, so that one call has to
// take back every kind of edit.
TEST_F(DetailRows, GetOldValuesRestoresTheLoadedRow)
{
    execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, DATUM, KOMTEXT, LUSER) "
                           "VALUES (12, 1007, 41, #5/4/2024#, '0711 1', 'vorher')"));
    const auto entries = childrenOf<clsKOMMUNIKATION>(member, QStringLiteral("KOMMUNIKATION"));
    const auto entry = entries->Item(1);
    entry->setNR(42);
    entry->setKOMTEXT(QStringLiteral("0711 2"));
    entry->setDatum(platform::now());
    entry->letByName(QStringLiteral("ADR_INR"), 99);
    entry->setLUSER(QStringLiteral("jemand"));
    EXPECT_TRUE(entry->IsDirty());
    // Must also drop the mark left by the key set by name, or the row would still count as dirty.
    entry->GetOldValues();
    EXPECT_FALSE(entry->IsDirty());
    EXPECT_EQ(entry->NR(), 41);
    EXPECT_EQ(entry->KOMTEXT(), QStringLiteral("0711 1"));
    // The literal #5/4/2024# reads as 4 May.
    EXPECT_EQ(entry->Datum(), conv::dateTime(QDate(2024, 5, 4)));
    EXPECT_EQ(entry->LUSER(), QStringLiteral("vorher"));
    // The catalogue name has to go back together with the number, from 42 to 41.
    EXPECT_EQ(entry->KommunikationText(), QStringLiteral("Telefon Verein"));
    // The status stays: the screen decides whether the row is saved.
    EXPECT_EQ(entry->Status(), pattern::StatusChanged);

    // IsChanged asks something other than IsDirty: whether the stored record has moved on since it
    // was loaded. The edits made and taken back above do not count; the LAENDERUNG written past
    // the object in the next statement does.
    EXPECT_FALSE(entry->IsChanged());
    execute(QStringLiteral("UPDATE KOMMUNIKATION SET LAENDERUNG=? WHERE ID=12"), {platform::now()});
    EXPECT_TRUE(entry->IsChanged());
}

// A null date is exported as "00:00:00", a null text as nothing between the separators.
TEST_F(DetailRows, ExportLinesFollowTheColumnOrder)
{
    execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (3, 1007, 5, 'a@b.de')"));
    execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (4, 1007, 7, '0171')"));
    const auto entries = childrenOf<clsKOMMUNIKATION>(member, QStringLiteral("KOMMUNIKATION"));
    const QString file = folder.filePath(QStringLiteral("kommunikation.txt"));
    ASSERT_TRUE(entries->SaveToFile(file));
    QFile exported(file);
    // Opened without the text flag, so the line ends arrive untranslated and the comparison below
    // covers the exact CR LF.
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(exported.readAll()),
              QStringLiteral("3;1007;5;00:00:00;a@b.de;00:00:00;\r\n4;1007;7;00:00:00;0171;00:00:00;\r\n"));
}

// DATUM of these two kinds of row is set by the save itself.
TEST_F(DetailRows, CommunicationEntriesAndCharacteristicsRecordTheirMoment)
{
    clsKOMMUNIKATION entries;
    entries.setParent(&member);
    const auto entry = entries.Add(pattern::StatusNew);
    entry->setNR(41);
    // The apostrophe would end a quoted SQL literal, so the text reads back whole only if it is
    // passed on properly.
    entry->setKOMTEXT(QStringLiteral("O'Neill 0711 / 12 34"));
    // This date does not survive: Apply replaces it with the current moment. The characteristic
    // below gets its date without one being set at all.
    entry->setDatum(conv::dateTime(QDate(2001, 1, 1)));
    entry->Apply();
    clsMERKMALE characteristics;
    characteristics.setParent(&member);
    const auto characteristic = characteristics.Add(pattern::StatusNew);
    characteristic->setNR(7);
    characteristic->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // Comparing with now() after the save works only while the clock stands still between the two.
    EXPECT_EQ(entry->Datum(), platform::now());
    EXPECT_EQ(scalar(QStringLiteral("SELECT KOMTEXT FROM KOMMUNIKATION WHERE ID=?"), {entry->ID()}).toString(),
              QStringLiteral("O'Neill 0711 / 12 34"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATUM FROM MERKMALE WHERE ID=?"), {characteristic->ID()}).toDateTime(),
              platform::now());
    const QString user = QStringLiteral("admin");
    // The history keeps values as text, so the moment is compared in the form CStr gives it.
    const QString now = conv::CStr(platform::now());
    EXPECT_EQ(historyRows(), (std::vector<HistoryRow>{
                                 {"KOMMUNIKATION", "NR", "0", "41", user, entry->ID(), 1007},
                                 {"KOMMUNIKATION", "DATUM", "00:00:00", now, user, entry->ID(), 1007},
                                 {"KOMMUNIKATION", "KOMTEXT", "", "O'Neill 0711 / 12 34", user, entry->ID(), 1007},
                                 {"MERKMALE", "NR", "0", "7", user, characteristic->ID(), 1007},
                                 {"MERKMALE", "DATUM", "00:00:00", now, user, characteristic->ID(), 1007},
                             }));
}

// A deletion is recorded once per row, with an empty FELD and a label in place of the old column
// values.
TEST_F(DetailRows, ADeletedRowLeavesOneHistoryRow)
{
    execute(QStringLiteral("INSERT INTO EHRUNGEN (ID, ADR_INR, NR_EH) VALUES (1, 1007, 5)"));
    execute(QStringLiteral("INSERT INTO FUNKTIONEN (ID, ADR_INR, NR_FU) VALUES (2, 1007, 3)"));
    execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (3, 1007, 5, 'a@b.de')"));
    execute(QStringLiteral("INSERT INTO MERKMALE (ID, ADR_INR, NR) VALUES (4, 1007, 7)"));
    const auto honours = childrenOf<clsEHRUNGEN>(member, QStringLiteral("EHRUNGEN"));
    const auto functions = childrenOf<clsFUNKTIONEN>(member, QStringLiteral("FUNKTIONEN"));
    const auto entries = childrenOf<clsKOMMUNIKATION>(member, QStringLiteral("KOMMUNIKATION"));
    const auto characteristics = childrenOf<clsMERKMALE>(member, QStringLiteral("MERKMALE"));

    // The member record deletes its children through the history object of its save.
    clsHISTORY save;
    // The list type is spelled out because the four pointers have different types and only meet in
    // the common base class.
    for (pattern::CollectionBase *children : std::initializer_list<pattern::CollectionBase *>{
             honours.get(), functions.get(), entries.get(), characteristics.get()})
        basAllgemein::DeleteChilds(children, &save);
    ASSERT_EQ(errors.Count(), 0) << errorText();

    for (const QString table : {"EHRUNGEN", "FUNKTIONEN", "KOMMUNIKATION", "MERKMALE"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), 0) << qPrintable(table);
    // One object collected the entries of all four collections.
    EXPECT_EQ(save.CountAll(), 4);
    const QString user = QStringLiteral("admin");
    const QString deleted = QStringLiteral("GELÖSCHT");
    // The old value is the kind of row plus its number, such as "Ehrung 5", and not the catalogue
    // name, although number 5 has one.
    EXPECT_EQ(historyRows(), (std::vector<HistoryRow>{
                                 {"EHRUNGEN", "", "Ehrung 5", deleted, user, 1, 1007},
                                 {"FUNKTIONEN", "", "Funktion 3", deleted, user, 2, 1007},
                                 {"KOMMUNIKATION", "", "Kommunikation 5", deleted, user, 3, 1007},
                                 {"MERKMALE", "", "Merkmal 7", deleted, user, 4, 1007},
                             }));
    // A deleted row stays in its collection and keeps its position; only its status tells that it
    // is gone from the table.
    EXPECT_EQ(honours->Item(1)->Status(), pattern::StatusDeleted);
    EXPECT_EQ(honours->CountDeleted(), 1);

    // Saved again, the deleted rows stay deleted and leave no second history row.
    honours->Apply(&save);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(historyRows().size(), 4u);

    // Without a history object the row goes to the module's shared one.
    execute(QStringLiteral("INSERT INTO MERKMALE (ID, ADR_INR, NR) VALUES (5, 1007, 8)"));
    // Reads the table again. Row 4 no longer exists there, so the first item is now row 5.
    characteristics->Refresh();
    basAllgemein::DeleteChild(characteristics->Item(1).get(), nullptr);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(historyRows().back(), (HistoryRow{"MERKMALE", "", "Merkmal 8", deleted, user, 5, 1007}));
}

// A row that fails validation is held back without an entry in the error list: it stays new and
// keeps the ID 0.
TEST_F(DetailRows, ValidationMessagesStopTheSaveSilently)
{
    clsEHRUNGEN honours;
    clsFUNKTIONEN functions;
    clsKOMMUNIKATION entries;
    clsMERKMALE characteristics;
    // With an owner set, only the validation can hold the rows back. Without one, Apply would log
    // an error, as the first test shows.
    for (pattern::CollectionBase *children :
         std::initializer_list<pattern::CollectionBase *>{&honours, &functions, &entries, &characteristics})
        children->setParent(&member);
    // The order of the cases matters, since two of them are used again by index after the loop.
    // The order of the messages within a case is compared as well.
    const struct
    {
        pattern::ItemPtr item;
        std::vector<std::pair<QString, QString>> messages; // KEY, Beschreibung
    } cases[] = {
        {honours.Add(pattern::StatusNew), {{"NR_EH", "Sie müssen eine Ehrung aus der Liste auswählen."}}},
        {functions.Add(pattern::StatusNew), {{"NR_FU", "Sie müssen eine Funktion aus der Liste auswählen."}}},
        {characteristics.Add(pattern::StatusNew), {{"NR", "Sie müssen ein Merkmal aus der Liste auswählen."}}},
        {entries.Add(pattern::StatusNew),
         {{"KOMTEXT", "Sie müssen ein Kommunikationswert eintragen."},
          {"NR", "Sie müssen eine Kommunikationsart aus der Liste auswählen."}}},
    };
    for (const auto &c : cases) {
        const ValCollectionPtr messages = c.item->Validate();
        std::vector<std::pair<QString, QString>> got;
        for (const clsVALIDATE &message : *messages) {
            EXPECT_EQ(message.ART, vartMussfeld);
            got.emplace_back(message.KEY, message.Beschreibung);
        }
        EXPECT_EQ(got, c.messages) << qPrintable(c.item->layout().itemClass);
        c.item->Apply();
        EXPECT_EQ(c.item->Status(), pattern::StatusNew);
        EXPECT_EQ(c.item->ID(), 0);
    }
    // Validate appends to the collection it is handed.
    auto shared = std::make_shared<ValCollection>();
    // One message from the honour and two from the communication entry make the three expected.
    cases[0].item->Validate(shared);
    cases[3].item->Validate(shared);
    EXPECT_EQ(shared->size(), 3);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(historyRows().empty());
}

// Columns left out of the inserts are null in the table and must arrive as 0, an empty text or the
// zero date.
TEST_F(DetailRows, LoadReadsNullsAsEmptyValues)
{
    execute(QStringLiteral("INSERT INTO EHRUNGEN (ID, ART, ADR_INR, BEI_KUE_JN) VALUES (8, 'E', 1007, True)"));
    execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR) VALUES (9, 1007)"));
    const auto honours = childrenOf<clsEHRUNGEN>(member, QStringLiteral("EHRUNGEN"));
    const auto entries = childrenOf<clsKOMMUNIKATION>(member, QStringLiteral("KOMMUNIKATION"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(honours->CountAll(), 1);
    ASSERT_EQ(entries->CountAll(), 1);

    const auto honour = honours->Item(1);
    EXPECT_EQ(honour->NR_EH(), 0);
    EXPECT_EQ(honour->ZAHL7(), 0.0);
    // An empty and a null QString compare equal, so this accepts either.
    EXPECT_EQ(honour->ZEICHEN4(), QString());
    EXPECT_TRUE(conv::isZeroDate(honour->STILL_BIS()));
    // The kind letter and the flag are read like every other column, so that copies and exports keep them.
    EXPECT_EQ(honour->ART(), QStringLiteral("E"));
    // The column is called BEI_KUE_JN in the table, while the property read here has a different
    // name.
    EXPECT_TRUE(honour->KZBEI_KUE_JN());
    EXPECT_EQ(honour->Status(), pattern::StatusUnchanged);
    // Turning a null into an initial value must not count as an edit, or every such row would look
    // modified right after loading.
    EXPECT_FALSE(honour->IsDirty());

    const auto entry = entries->Item(1);
    EXPECT_EQ(entry->NR(), 0);
    EXPECT_EQ(entry->KOMTEXT(), QString());
    EXPECT_TRUE(conv::isZeroDate(entry->Datum()));
    EXPECT_EQ(entry->LUSER(), QString());
    // Communication entries and characteristics are held without keys.
    EXPECT_FALSE(entries->Item("9"));
}

// Neither collection has an owner here: finding the name needs only the number.
TEST_F(DetailRows, TheCatalogueNameFollowsTheNumber)
{
    clsKOMMUNIKATION entries;
    clsMERKMALE characteristics;
    const auto entry = entries.Add(pattern::StatusNew);
    const auto characteristic = characteristics.Add(pattern::StatusNew);
    entry->setNR(41);
    characteristic->setNR(7);
    EXPECT_EQ(entry->KommunikationText(), QStringLiteral("Telefon Verein"));
    EXPECT_EQ(characteristic->MerkmalText(), QStringLiteral("Übungsleiter"));
    // The second number shows that the name found for the first one is not kept.
    entry->setNR(42);
    characteristic->setNR(8);
    EXPECT_EQ(entry->KommunikationText(), QStringLiteral("Telefax Verein"));
    EXPECT_EQ(characteristic->MerkmalText(), QStringLiteral("Schiedsrichter"));
    // No entry 99 exists in the catalogue; the result is empty and not the "Telefax Verein" found
    // before.
    entry->setNR(99);
    EXPECT_EQ(entry->KommunikationText(), QString());
}

// The copies are new rows that take their key from the collection they are placed in, so 1007
// turns into 2001 without being set on any row.
TEST_F(DetailRows, CopiesGoToTheTargetMember)
{
    execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (3, 1007, 5, 'a@b.de')"));
    execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (4, 1007, 7, '0171')"));
    const auto entries = childrenOf<clsKOMMUNIKATION>(member, QStringLiteral("KOMMUNIKATION"));
    // Declared before the collection that points to it, so it is destroyed after it. SetUp has
    // stored address 2001, which the save depends on.
    MemberRecord clone(2001);
    clsKOMMUNIKATION target;
    target.setParent(&clone);
    entries->CreateCopy(&target);
    ASSERT_EQ(target.CountAll(), 2);
    // CreateCopy only fills the target collection; it is this call that writes the rows.
    target.Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KOMMUNIKATION WHERE ADR_INR=2001")).toInt(), 2);
    // Splitting an empty text would still give one part, so a count of two really stands for two
    // IDs.
    EXPECT_EQ(target.GetIDs().split(QLatin1Char(',')).size(), 2);
}

} // namespace

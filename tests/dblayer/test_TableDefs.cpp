// The structure of a database in the schema dictionary's terms: tables written and read back with their types,
// text sizes and named indexes, and the changes the schema upgrade makes (new fields, rebuilt tables, renamed
// tables, dropped indexes) without losing a row or a value.
#include "DbFixture.h"

#include <QDateTime>

using dbtest::hasNoError;
using dbtest::hasOneError;
using dbtest::kObjekt;
using dbtest::kRoutine;

namespace {

// A table as one line per field and index, so that a difference shows at a glance.
QStringList shape(const TableDef &table)
{
    // Fields are listed in the order of the definition and names with their spelling, so a moved
    // field or a changed case makes two shapes differ.
    QStringList lines{QStringLiteral("TABLE ") + table.name};
    for (const FieldDef &field : table.fields)
        lines << QStringLiteral("%1 type %2 size %3").arg(field.name).arg(field.type).arg(field.size);
    // The order of the indexes does not count. They are sorted by name on a copy: PrimaryKey,
    // NAME_ORT, DATUM comes out as DATUM, NAME_ORT, PrimaryKey on both sides of a comparison.
    std::vector<IndexDef> indexes = table.indexes;
    std::sort(indexes.begin(), indexes.end(),
              [](const IndexDef &a, const IndexDef &b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    // A flag appears only when it is set, for example "INDEX NAME_ORT unique ignore-nulls (NAME,
    // ORT)" for an index that is not primary.
    for (const IndexDef &index : indexes)
        lines << QStringLiteral("INDEX %1%2%3%4 (%5)")
                     .arg(index.name, index.primary ? QStringLiteral(" primary") : QString(),
                          index.unique ? QStringLiteral(" unique") : QString(),
                          index.ignoreNulls ? QStringLiteral(" ignore-nulls") : QString(),
                          index.fields.join(QStringLiteral(", ")));
    return lines;
}

// The helpers look at the database in two ways: shapeOf and tableNames ask the layer's table
// definitions, allTables and contents send plain SQL to SQLite. Tests compare the two where the
// layer hides something from its definitions, such as its own tables or the row version column.
class Structure : public DbFixture
{
protected:
    QStringList shapeOf(const QString &name)
    {
        const std::optional<TableDef> table = m_db.tableDefs().table(name);
        // A table that is not there gives a line of its own instead of an empty list, so a failed
        // comparison names the table that was missing.
        return table ? shape(*table) : QStringList{QStringLiteral("missing: ") + name};
    }

    QStringList tableNames()
    {
        // The names stay in the order read() delivers them, because one test checks that this is
        // the order of creation.
        QStringList names;
        for (const TableDef &table : m_db.tableDefs().read())
            names << table.name;
        return names;
    }

    // Every table SQLite holds, the layer's own ones included.
    QStringList allTables()
    {
        QStringList names;
        // SQLite compares these names byte by byte, so upper case sorts before lower case and the
        // layer's zr_ tables come after MITGLIEDER and SATZZAEHLER in the expected lists.
        const DBRecordsetPtr rows = m_db.OpenNative(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), {}, kObjekt, kRoutine);
        // Without a recordset the loop is skipped and the list stays empty, so a failed query
        // shows up as a failed comparison and not as a crash.
        for (; rows && !rows->Eof(); rows->MoveNext())
            names << rows->Value(0).toString();
        return names;
    }

    // Every row of a table as text, in key order.
    QStringList contents(const QString &table, const QString &columns)
    {
        // Table and columns go into the SQL text as they are, so columns may be any select list,
        // including * or several names. The table must have an ID field, since the rows are sorted
        // by it to make two readings comparable.
        QStringList result;
        const DBRecordsetPtr rows =
            m_db.OpenNative(QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(columns, table), {}, kObjekt, kRoutine);
        for (; rows && !rows->Eof(); rows->MoveNext()) {
            QStringList values;
            for (int c = 0; c < rows->FieldCount(); ++c) {
                // The type stands before the value so that a change of type shows even where the
                // text stays the same: 1 from a LONG field reads "int:1", 2147483647 from a DOUBLE
                // field "double:2147483647". An empty value reads "NULL", which differs from an
                // empty text, "QString:".
                const QVariant value = rows->Value(c);
                values << (value.isNull()
                               ? QStringLiteral("NULL")
                               : QStringLiteral("%1:%2").arg(QString::fromLatin1(value.typeName()), value.toString()));
            }
            result << values.join(QStringLiteral(" | "));
        }
        return result;
    }

    void fillMembers()
    {
        // Three rows with values at the edges of their types, which a rebuild or a new field could
        // damage. Several tests rely on there being exactly three and on the values of AKTIV and
        // ANZAHL, so a change here changes their expected lists too.
        const QString insert =
            QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME, NR, GEBURTSTAG, AKTIV, BEITRAG, ANZAHL, BEMERKUNG) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // Thirty times ß takes 60 bytes in UTF-8, more than the 50 characters NAME has in
        // Rebuild's target, so a size counted in bytes would show. The date carries a time of day,
        // and ANZAHL is the largest 32-bit number.
        ASSERT_TRUE(
            m_db.ExecuteSQL(insert,
                            {1, QString(30, QChar(u'ß')), 1.0, conv::dateTime(QDate(1960, 12, 13), QTime(8, 5, 30)),
                             true, 12.5, 2147483647, QStringLiteral("lang")},
                            kObjekt, kRoutine));
        // The birthday lies one day before 30 December 1899, the day 0 of Jet dates, so its day
        // number is negative. The smallest 32-bit number is written as a difference because
        // 2147483648 does not fit an int before the minus sign is applied. The empty QVariant
        // stands for NULL.
        ASSERT_TRUE(m_db.ExecuteSQL(
            insert, {2, QStringLiteral("Müller"), 2.5, QDate(1899, 12, 29), false, -0.01, -2147483647 - 1, QVariant()},
            kObjekt, kRoutine));
        // This row sets nothing but its key, so it shows what becomes of fields that were never
        // filled.
        ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID) VALUES (3)"), kObjekt, kRoutine));
    }
};

TEST_F(Structure, ATableReadsBackAsItWasCreated)
{
    TableDef table;
    table.name = QStringLiteral("ALLETYPEN");
    table.fields = {{QStringLiteral("ID"), jetLong, 4},         {QStringLiteral("JA"), jetBoolean, 1},
                    {QStringLiteral("KLEIN"), jetByte, 1},      {QStringLiteral("GANZ"), jetInteger, 2},
                    {QStringLiteral("BETRAG"), jetCurrency, 8}, {QStringLiteral("EINFACH"), jetSingle, 4},
                    {QStringLiteral("DOPPELT"), jetDouble, 8},  {QStringLiteral("DATUM"), jetDate, 8},
                    {QStringLiteral("NAME"), jetText, 30},      {QStringLiteral("ORT"), jetText, 50},
                    {QStringLiteral("NOTIZ"), jetMemo, 0}};
    // The three flags are primary, unique and ignore-nulls, in this order. The second index spans
    // two fields, so the order of fields within an index is checked as well.
    table.indexes = {{QStringLiteral("PrimaryKey"), true, true, false, {QStringLiteral("ID")}},
                     {QStringLiteral("NAME_ORT"), false, true, true, {QStringLiteral("NAME"), QStringLiteral("ORT")}},
                     {QStringLiteral("DATUM"), false, false, false, {QStringLiteral("DATUM")}}};
    ASSERT_TRUE(m_db.tableDefs().createTable(table, kObjekt, kRoutine)) << dbtest::describe(m_errors);

    // The table is asked for in lower case but must come back with the spelling it was created
    // with, since shape compares the name exactly.
    EXPECT_EQ(shapeOf(QStringLiteral("alletypen")), shape(table));
    // A text field without a size is a text of 255.
    TableDef unsized;
    unsized.name = QStringLiteral("OHNEGROESSE");
    unsized.fields = {{QStringLiteral("TEXT"), jetText, 0}};
    ASSERT_TRUE(m_db.tableDefs().createTable(unsized, kObjekt, kRoutine));
    ASSERT_TRUE(m_db.tableDefs().table(unsized.name));
    EXPECT_EQ(m_db.tableDefs().table(unsized.name)->fields.at(0).size, 255);

    // The club's tables in creation order, without SQLite's and the layer's own.
    EXPECT_NE(m_db.GetNextFreeNr(QStringLiteral("NR"), QStringLiteral("MITGLIEDER"), -99, kObjekt, kRoutine), 0);
    // Asking for a free number made the layer create this table of its own. It makes the next
    // check meaningful: the table exists in the file, yet tableNames must leave it out.
    EXPECT_TRUE(allTables().contains(QStringLiteral("zr_vergeben")));
    EXPECT_EQ(tableNames(), (QStringList{QStringLiteral("MITGLIEDER"), QStringLiteral("SATZZAEHLER"),
                                         QStringLiteral("ALLETYPEN"), QStringLiteral("OHNEGROESSE")}));
    // An unknown table is an empty result and not an error, as the check of m_errors after it
    // confirms.
    EXPECT_FALSE(m_db.tableDefs().table(QStringLiteral("GIBTESNICHT")));
    EXPECT_TRUE(hasNoError(m_errors));
}

TEST_F(Structure, TheIndexesDoTheirWork)
{
    fillMembers();
    TableDef table;
    table.name = QStringLiteral("KONTEN");
    table.fields = {{QStringLiteral("ID"), jetLong, 4}, {QStringLiteral("IBAN"), jetText, 34}};
    table.indexes = {{QStringLiteral("PrimaryKey"), true, true, false, {QStringLiteral("ID")}},
                     {QStringLiteral("IBAN"), false, true, true, {QStringLiteral("IBAN")}}};
    ASSERT_TRUE(m_db.tableDefs().createTable(table, kObjekt, kRoutine));
    const QString insert = QStringLiteral("INSERT INTO KONTEN (ID, IBAN) VALUES (?, ?)");
    EXPECT_TRUE(m_db.ExecuteSQL(insert, {1, QStringLiteral("DE02 1203")}, kObjekt, kRoutine));
    EXPECT_TRUE(m_db.ExecuteSQL(insert, {2, QVariant()}, kObjekt, kRoutine));
    EXPECT_TRUE(m_db.ExecuteSQL(insert, {3, QVariant()}, kObjekt, kRoutine)) << "an ignore-nulls index takes many";
    EXPECT_TRUE(hasNoError(m_errors));
    // Each of the two refused inserts breaks one rule only: this one repeats ID 1 with a new IBAN,
    // the next one brings a new ID with an IBAN that differs from row 1 just in case.
    EXPECT_FALSE(m_db.ExecuteSQL(insert, {1, QStringLiteral("x")}, kObjekt, kRoutine)) << "primary key";
    EXPECT_FALSE(m_db.ExecuteSQL(insert, {4, QStringLiteral("de02 1203")}, kObjekt, kRoutine))
        << "unique without regard to case, as in Jet";
    // Each refused statement leaves one error, and the accepted ones left none.
    EXPECT_EQ(m_errors.Count(), 2);
}

TEST_F(Structure, AddFieldKeepsEveryRow)
{
    fillMembers();
    const QString columns = QStringLiteral("ID, NAME, NR, GEBURTSTAG, AKTIV, BEITRAG, ANZAHL, BEMERKUNG");
    // The columns are named one by one, because * would take in the new fields afterwards and the
    // two readings could not be equal.
    const QStringList before = contents(QStringLiteral("MITGLIEDER"), columns);
    const FieldDef added[] = {{QStringLiteral("ORT"), jetText, 50},
                              {QStringLiteral("BEZAHLT"), jetBoolean, 1},
                              {QStringLiteral("EINTRITT"), jetDate, 8}};
    for (const FieldDef &field : added)
        ASSERT_TRUE(m_db.tableDefs().addField(QStringLiteral("MITGLIEDER"), field, kObjekt, kRoutine))
            << dbtest::describe(m_errors);
    EXPECT_EQ(contents(QStringLiteral("MITGLIEDER"), columns), before);
    // A yes/no field knows no empty state, so existing rows get false in it, while the new text
    // and date fields stay NULL. The expected line is the same for all three rows.
    EXPECT_EQ(contents(QStringLiteral("MITGLIEDER"), QStringLiteral("ORT, BEZAHLT, EINTRITT")),
              QStringList(3, QStringLiteral("NULL | bool:false | NULL")));
    const std::optional<TableDef> table = m_db.tableDefs().table(QStringLiteral("MITGLIEDER"));
    ASSERT_TRUE(table);
    // Eight fields before and three added make eleven. New fields go to the end, so they are found
    // at positions 8, 9 and 10 in the order they were added.
    ASSERT_EQ(table->fields.size(), 11u);
    EXPECT_EQ(table->fields.at(8).name, QStringLiteral("ORT"));
    EXPECT_EQ(table->fields.at(8).size, 50);
    EXPECT_EQ(table->fields.at(9).type, jetBoolean);

    // Adding ORT a second time is refused, and the one error carries the object and routine the
    // caller passed in.
    EXPECT_FALSE(m_db.tableDefs().addField(QStringLiteral("MITGLIEDER"), added[0], kObjekt, kRoutine));
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
}

// Every table the layer makes counts the updates of each row in a column of its own, which the structure as the
// dictionary sees it leaves out; an older table gains it with every row at 0, and a rebuild keeps the counts.
TEST_F(Structure, EveryTableCountsItsRowsUpdatesOutsideItsDefinition)
{
    fillMembers();
    const QString version = TableDefs::rowVersionColumn();
    EXPECT_TRUE(m_db.tableDefs().hasRowVersion(QStringLiteral("mitglieder")));
    // Inserting a row does not count as an update, so all three rows stand at 0.
    EXPECT_EQ(contents(QStringLiteral("MITGLIEDER"), version), QStringList(3, QStringLiteral("int:0")));
    const std::optional<TableDef> read = m_db.tableDefs().table(QStringLiteral("MITGLIEDER"));
    ASSERT_TRUE(read);
    // The column can be selected by name in SQL, as above, but the definition does not list it.
    // Code that compares a table with the dictionary therefore sees no surplus field.
    EXPECT_FALSE(read->field(version));
    EXPECT_EQ(shape(*read), shape(dbtest::memberTable()));

    // A table from before the column, as older databases hold them.
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("CREATE TABLE ALT (ID LONG, NAME TEXT(20))"), {}, kObjekt, kRoutine));
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("INSERT INTO ALT (ID, NAME) VALUES (1, 'a'), (2, 'b')"), {}, kObjekt,
                                   kRoutine));
    // Both spellings are asked while the column is missing, so that a remembered "no" for either
    // of them would be caught after addRowVersion. The third spelling, Alt, is asked for the first
    // time below.
    EXPECT_FALSE(m_db.tableDefs().hasRowVersion(QStringLiteral("ALT")));
    EXPECT_FALSE(m_db.tableDefs().hasRowVersion(QStringLiteral("alt")));
    ASSERT_TRUE(m_db.tableDefs().addRowVersion(QStringLiteral("ALT"), kObjekt, kRoutine));
    // The answer changes for every spelling asked before.
    for (const QString &spelling : {QStringLiteral("ALT"), QStringLiteral("alt"), QStringLiteral("Alt")})
        EXPECT_TRUE(m_db.tableDefs().hasRowVersion(spelling)) << qPrintable(spelling);
    EXPECT_TRUE(m_db.tableDefs().addRowVersion(QStringLiteral("ALT"), kObjekt, kRoutine)) << "once is enough";
    EXPECT_EQ(contents(QStringLiteral("ALT"), QStringLiteral("ID, NAME, ") + version),
              (QStringList{QStringLiteral("int:1 | QString:a | int:0"), QStringLiteral("int:2 | QString:b | int:0")}));

    // The counts are set by hand to 10, 20 and 30, different for each row, so a rebuild that
    // started again at 0 or mixed up the rows would be noticed.
    ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("UPDATE MITGLIEDER SET %1 = ID * 10").arg(version), kObjekt, kRoutine));
    TableDef wider = *read;
    // Just one size differs between the two definitions. Neither of them names the version column,
    // so the rebuild has to carry it over of its own accord.
    wider.fields[1].size = 60;
    ASSERT_TRUE(m_db.tableDefs().rebuildTable(*read, wider, kObjekt, kRoutine)) << dbtest::describe(m_errors);
    EXPECT_EQ(contents(QStringLiteral("MITGLIEDER"), version),
              (QStringList{QStringLiteral("int:10"), QStringLiteral("int:20"), QStringLiteral("int:30")}));
    EXPECT_TRUE(hasNoError(m_errors));
}

// Adds the definition the rebuild tests aim at. Each call of target() returns a fresh table, which
// the tests alter for their own case: a further field in the expected result, another type for
// ANZAHL, or an index that the rows cannot satisfy.
class Rebuild : public Structure
{
protected:
    // MITGLIEDER with a longer NAME, ANZAHL as DOUBLE, fields in another order, NR dropped from the dictionary
    // (kept at the end with its values) and other indexes.
    static TableDef target()
    {
        TableDef table;
        table.name = QStringLiteral("MITGLIEDER");
        table.fields = {{QStringLiteral("ID"), jetLong, 4},        {QStringLiteral("ANZAHL"), jetDouble, 8},
                        {QStringLiteral("NAME"), jetText, 50},     {QStringLiteral("GEBURTSTAG"), jetDate, 8},
                        {QStringLiteral("AKTIV"), jetBoolean, 1},  {QStringLiteral("BEITRAG"), jetDouble, 8},
                        {QStringLiteral("BEMERKUNG"), jetMemo, 0}, {QStringLiteral("ORT"), jetText, 40}};
        // NAME_ORT is unique but ignores nulls. ORT is new and thus NULL in every rebuilt row, so
        // equal names do not collide in this index.
        table.indexes = {
            {QStringLiteral("PrimaryKey"), true, true, false, {QStringLiteral("ID")}},
            {QStringLiteral("NAME_ORT"), false, true, true, {QStringLiteral("NAME"), QStringLiteral("ORT")}},
            {QStringLiteral("ANZAHL"), false, false, false, {QStringLiteral("ANZAHL")}}};
        return table;
    }
};

TEST_F(Rebuild, ChangesTypesAndKeepsEveryValue)
{
    fillMembers();
    // The view is created before the rebuild and refers to MITGLIEDER by name, so it must find the
    // new table in the place of the old one.
    ASSERT_TRUE(m_db.View_Create(QStringLiteral("AKTIVE"),
                                 QStringLiteral("SELECT ID, NAME FROM MITGLIEDER WHERE AKTIV = True")));
    // ANZAHL is left out because its type name changes with the rebuild and the text could not
    // stay equal. It is checked on its own further down, together with the new field ORT.
    const QString unchanged = QStringLiteral("ID, NAME, GEBURTSTAG, AKTIV, BEITRAG, BEMERKUNG, NR");
    const QStringList before = contents(QStringLiteral("MITGLIEDER"), unchanged);
    const std::optional<TableDef> current = m_db.tableDefs().table(QStringLiteral("MITGLIEDER"));
    ASSERT_TRUE(current);

    ASSERT_TRUE(m_db.tableDefs().rebuildTable(*current, target(), kObjekt, kRoutine)) << dbtest::describe(m_errors);

    TableDef expected = target();
    // The target does not name NR. The rebuild still keeps it, as the last field, rather than lose
    // its values.
    expected.fields.push_back({QStringLiteral("NR"), jetDouble, 8});
    EXPECT_EQ(shapeOf(QStringLiteral("MITGLIEDER")), shape(expected));
    EXPECT_EQ(contents(QStringLiteral("MITGLIEDER"), unchanged), before);
    // A double holds every 32-bit integer exactly, so the largest and the smallest one come
    // through unchanged. Empty stays NULL and does not become 0.
    EXPECT_EQ(contents(QStringLiteral("MITGLIEDER"), QStringLiteral("ANZAHL, ORT")),
              (QStringList{QStringLiteral("double:2147483647 | NULL"), QStringLiteral("double:-2147483648 | NULL"),
                           QStringLiteral("NULL | NULL")}));
    // No helper table of the rebuild may be left in the file. The layer's zr_sortierung is
    // expected to be there.
    EXPECT_EQ(allTables(), (QStringList{QStringLiteral("MITGLIEDER"), QStringLiteral("SATZZAEHLER"),
                                        QStringLiteral("zr_sortierung")}));

    // The view reads the rebuilt table.
    const DBRecordsetPtr view = m_db.OpenRecordset(QStringLiteral("SELECT * FROM AKTIVE"), kObjekt, kRoutine);
    ASSERT_TRUE(view) << dbtest::describe(m_errors);
    // Row 1 alone has AKTIV set to true; row 2 says false and row 3 never set it.
    ASSERT_EQ(view->RecordCount(), 1);
    EXPECT_EQ(view->FieldValue(QStringLiteral("ID")).toInt(), 1);
    EXPECT_TRUE(hasNoError(m_errors));
}

TEST_F(Rebuild, IntoAYesNoFieldTurnsEmptyIntoNo)
{
    fillMembers();
    const std::optional<TableDef> current = m_db.tableDefs().table(QStringLiteral("MITGLIEDER"));
    ASSERT_TRUE(current);
    TableDef yesNo = target();
    // Position 1 of target() is ANZAHL, so a change in the order of its fields has to be followed
    // here.
    yesNo.fields[1] = {QStringLiteral("ANZAHL"), jetBoolean, 1};
    ASSERT_TRUE(m_db.tableDefs().rebuildTable(*current, yesNo, kObjekt, kRoutine)) << dbtest::describe(m_errors);
    // Any number other than 0 becomes true, here 2147483647 and -2147483648. The NULL of the third
    // row becomes false, because a yes/no field has no empty state.
    EXPECT_EQ(contents(QStringLiteral("MITGLIEDER"), QStringLiteral("ANZAHL")),
              (QStringList{QStringLiteral("bool:true"), QStringLiteral("bool:true"), QStringLiteral("bool:false")}));
}

// A rebuild that cannot be finished leaves the table as it was, and a second attempt is not blocked by leftovers.
TEST_F(Rebuild, ThatFailsLeavesTheTableAsItWas)
{
    fillMembers();
    // With three equal names a unique index on NAME cannot be built. The definition itself is
    // valid, so the rebuild fails because of the rows.
    ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("UPDATE MITGLIEDER SET NAME = 'Doppelt'"), kObjekt, kRoutine));
    const std::optional<TableDef> current = m_db.tableDefs().table(QStringLiteral("MITGLIEDER"));
    ASSERT_TRUE(current);
    const QStringList shapeBefore = shape(*current);
    const QStringList rowsBefore = contents(QStringLiteral("MITGLIEDER"), QStringLiteral("*"));

    TableDef uniqueNames = target();
    uniqueNames.indexes.push_back({QStringLiteral("NAME"), false, true, false, {QStringLiteral("NAME")}});
    EXPECT_FALSE(m_db.tableDefs().rebuildTable(*current, uniqueNames, kObjekt, kRoutine));
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
    // A transaction left open would swallow all later work of this layer, so the failed rebuild
    // must have ended its own.
    EXPECT_EQ(m_db.TransactionLevel(), 0);
    // Structure, rows and the list of tables are each compared, since a half-finished rebuild
    // could leave any one of them changed.
    EXPECT_EQ(shapeOf(QStringLiteral("MITGLIEDER")), shapeBefore);
    EXPECT_EQ(contents(QStringLiteral("MITGLIEDER"), QStringLiteral("*")), rowsBefore);
    EXPECT_EQ(allTables(), (QStringList{QStringLiteral("MITGLIEDER"), QStringLiteral("SATZZAEHLER"),
                                        QStringLiteral("zr_sortierung")}));

    m_errors.Clear();
    // The definition read before the failure still fits, as the table did not change. The names
    // are still equal, but this target has no unique index on NAME alone, and NAME_ORT ignores the
    // rows whose ORT is NULL.
    EXPECT_TRUE(m_db.tableDefs().rebuildTable(*current, target(), kObjekt, kRoutine)) << dbtest::describe(m_errors);
    EXPECT_EQ(rowCount(QStringLiteral("MITGLIEDER")), 3);
}

TEST_F(Structure, RenameTableChangesTheCaseOfItsNameAndKeepsItsIndexes)
{
    // SQLite matches table names without regard to case, so the old and the new name mean the same
    // table. This makes it a case of its own beside a rename to a different name.
    const TableDef lower = dbtest::memberTable(QStringLiteral("mitglieder_alt"));
    ASSERT_TRUE(m_db.tableDefs().createTable(lower, kObjekt, kRoutine));
    ASSERT_TRUE(
        m_db.ExecuteSQL(QStringLiteral("INSERT INTO mitglieder_alt (ID, NAME) VALUES (1, 'Alt')"), kObjekt, kRoutine));
    ASSERT_TRUE(m_db.tableDefs().renameTable(QStringLiteral("mitglieder_alt"), QStringLiteral("MITGLIEDER_ALT"),
                                             kObjekt, kRoutine))
        << dbtest::describe(m_errors);
    // These comparisons do regard case, so together they show that the stored spelling changed and
    // that no second table was made.
    EXPECT_TRUE(tableNames().contains(QStringLiteral("MITGLIEDER_ALT")));
    EXPECT_FALSE(tableNames().contains(QStringLiteral("mitglieder_alt")));
    EXPECT_EQ(shapeOf(QStringLiteral("MITGLIEDER_ALT")), shape(dbtest::memberTable(QStringLiteral("MITGLIEDER_ALT"))));
    EXPECT_EQ(contents(QStringLiteral("MITGLIEDER_ALT"), QStringLiteral("NAME")),
              QStringList{QStringLiteral("QString:Alt")});
    EXPECT_TRUE(hasNoError(m_errors));
}

// The old name becomes free for a new table with the same index names, as the upgrade needs it when it keeps an
// old table beside the new one.
TEST_F(Structure, RenameTableToAnotherNameTakesItsIndexesAlong)
{
    ASSERT_TRUE(insertMember(1, QStringLiteral("Alt")));
    ASSERT_TRUE(
        m_db.tableDefs().renameTable(QStringLiteral("MITGLIEDER"), QStringLiteral("ARCHIV"), kObjekt, kRoutine));
    // The indexes are still called PrimaryKey and NAME in the definition; the table's name is the
    // one difference from memberTable().
    EXPECT_EQ(shapeOf(QStringLiteral("ARCHIV")), shape(dbtest::memberTable(QStringLiteral("ARCHIV"))));
    // Index names in SQLite are unique within the whole database, not within a table. This call
    // can succeed only if the indexes of ARCHIV no longer occupy the names the new table needs.
    ASSERT_TRUE(m_db.tableDefs().createTable(dbtest::memberTable(), kObjekt, kRoutine)) << dbtest::describe(m_errors);
    EXPECT_EQ(shapeOf(QStringLiteral("MITGLIEDER")), shape(dbtest::memberTable()));
    // Dropping NAME on ARCHIV must not touch the index of the same name on the new table: one
    // index remains there, two here.
    EXPECT_TRUE(m_db.tableDefs().dropIndex(QStringLiteral("ARCHIV"), QStringLiteral("NAME"), kObjekt, kRoutine));
    EXPECT_EQ(m_db.tableDefs().table(QStringLiteral("ARCHIV"))->indexes.size(), 1u);
    EXPECT_EQ(m_db.tableDefs().table(QStringLiteral("MITGLIEDER"))->indexes.size(), 2u);
    EXPECT_EQ(rowCount(QStringLiteral("ARCHIV")), 1);
    EXPECT_TRUE(hasNoError(m_errors));
}

TEST_F(Structure, DropIndexRemovesOnlyTheNamedIndexOfThatTable)
{
    // A second table with an index of the same name.
    ASSERT_TRUE(m_db.tableDefs().createTable(dbtest::memberTable(QStringLiteral("GAESTE")), kObjekt, kRoutine));
    // The index was created as NAME and is dropped as name, so the lookup ignores case.
    ASSERT_TRUE(m_db.tableDefs().dropIndex(QStringLiteral("MITGLIEDER"), QStringLiteral("name"), kObjekt, kRoutine));
    const std::optional<TableDef> members = m_db.tableDefs().table(QStringLiteral("MITGLIEDER"));
    ASSERT_TRUE(members);
    ASSERT_EQ(members->indexes.size(), 1u);
    EXPECT_EQ(members->indexes.at(0).name, QStringLiteral("PrimaryKey"));
    // GAESTE keeps both of its indexes, which shows that the table decides which NAME is dropped.
    EXPECT_EQ(m_db.tableDefs().table(QStringLiteral("GAESTE"))->indexes.size(), 2u);

    // The primary index goes the same way: the key no longer refuses duplicates.
    ASSERT_TRUE(
        m_db.tableDefs().dropIndex(QStringLiteral("MITGLIEDER"), QStringLiteral("PrimaryKey"), kObjekt, kRoutine));
    EXPECT_TRUE(m_db.tableDefs().table(QStringLiteral("MITGLIEDER"))->indexes.empty());
    // Both rows get ID 1. That the second is accepted shows that the key rested on the index alone
    // and not on a constraint in the table itself.
    EXPECT_TRUE(insertMember(1, QStringLiteral("A")));
    EXPECT_TRUE(insertMember(1, QStringLiteral("B")));
    EXPECT_TRUE(hasNoError(m_errors));
}

TEST_F(Structure, RenameFieldChangesTheCaseOfAFieldName)
{
    TableDef table;
    table.name = QStringLiteral("BLZ");
    table.fields = {{QStringLiteral("ID"), jetLong, 4}, {QStringLiteral("Bankname"), jetText, 255}};
    // The index name is already in upper case while its field is not, so the field's spelling
    // within the index can be checked apart from the index name.
    table.indexes = {{QStringLiteral("BANKNAME"), false, false, false, {QStringLiteral("Bankname")}}};
    ASSERT_TRUE(m_db.tableDefs().createTable(table, kObjekt, kRoutine));
    ASSERT_TRUE(
        m_db.ExecuteSQL(QStringLiteral("INSERT INTO BLZ (ID, Bankname) VALUES (1, 'Sparkasse')"), kObjekt, kRoutine));
    ASSERT_TRUE(m_db.tableDefs().renameField(QStringLiteral("BLZ"), QStringLiteral("Bankname"),
                                             QStringLiteral("BANKNAME"), kObjekt, kRoutine))
        << dbtest::describe(m_errors);
    const std::optional<TableDef> renamed = m_db.tableDefs().table(QStringLiteral("BLZ"));
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->fields.at(1).name, QStringLiteral("BANKNAME"));
    // The index has to follow the new spelling too, otherwise the definition would name a field
    // that the table lists differently.
    EXPECT_EQ(renamed->indexes.at(0).fields, QStringList{QStringLiteral("BANKNAME")});
    // SQL finds the field under either spelling, so this checks that the value survived; the new
    // spelling is proved by the two lines above.
    EXPECT_EQ(contents(QStringLiteral("BLZ"), QStringLiteral("BANKNAME")),
              QStringList{QStringLiteral("QString:Sparkasse")});
}

} // namespace

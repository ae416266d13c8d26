// Record sets as the business code walks them: moving, fields by name, NULLs, values typed by the declared column
// type, GetRows, adding rows through an updatable record set, and failing queries.
#include "DbFixture.h"

#include "dblayer/DBRow.h"

#include <QDateTime>

using dbtest::hasNoError;
using dbtest::hasOneError;
using dbtest::kObjekt;
using dbtest::kRoutine;

namespace {

// Runs queries against a MITGLIEDER table of three rows and checks what the record sets hand back.
// SetUp adds the rows: ID 1 filled in, ID 2 without a remark, ID 3 with nothing but its ID, and
// the tests pick their cases by these IDs. open() is the usual way to a record set; on failure it
// notes the error and still returns, so a test checks the pointer before using it. The layer's
// errors gather in m_errors, which tests read at their end or clear between cases that are meant
// to fail.
class Recordsets : public DbFixture
{
protected:
    void SetUp() override
    {
        // Comes first because the inserts below already use m_db and the MITGLIEDER table, and
        // nothing in this class sets those up.
        DbFixture::SetUp();
        const QString insert =
            QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME, NR, GEBURTSTAG, AKTIV, BEITRAG, ANZAHL, "
                           "BEMERKUNG) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // Row 1 has a birthday with a time of day, so that a reader dropping the time would be
        // noticed.
        ASSERT_TRUE(
            m_db.ExecuteSQL(insert,
                            {1, QStringLiteral("Meier"), 101.0, conv::dateTime(QDate(1960, 12, 13), QTime(8, 5, 30)),
                             true, 12.5, 3, QStringLiteral("Kassenwart")},
                            kObjekt, kRoutine));
        // Row 2 holds values that are easily mistaken for NULL, false and 0.0, beside a real NULL
        // in BEMERKUNG. Its birthday is bound as a plain date and is expected back as a date with
        // the time 00:00.
        ASSERT_TRUE(m_db.ExecuteSQL(insert,
                                    {2, QStringLiteral("Schulz"), 102.0, QDate(1971, 1, 2), false, 0.0, -7, QVariant()},
                                    kObjekt, kRoutine));
        ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID) VALUES (3)"), kObjekt, kRoutine));
        ASSERT_TRUE(hasNoError(m_errors));
    }

    // The rows come back in the default forward-only type unless a test asks for another; the
    // moving tests below use that default and still go backwards, so the type must not restrict
    // moving.
    DBRecordsetPtr open(const QString &sql, int typ = dbOpenForwardOnly)
    {
        DBRecordsetPtr rows = m_db.OpenRecordset(sql, kObjekt, kRoutine, typ);
        // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_TRUE(rows) << dbtest::describe(m_errors);
        return rows;
    }
};

TEST_F(Recordsets, MoveThroughTheRowsAndReportTheirCount)
{
    const DBRecordsetPtr rows = open(QStringLiteral("SELECT ID FROM MITGLIEDER ORDER BY ID"));
    ASSERT_TRUE(rows);
    // The count is complete before the first move; no MoveLast is needed to learn it.
    EXPECT_EQ(rows->RecordCount(), 3);
    QList<int> seen;
    // A fresh record set already stands on its first row, so the loop starts without MoveFirst.
    for (; !rows->Eof(); rows->MoveNext())
        seen << rows->FieldValue(QStringLiteral("ID")).toInt();
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    rows->MoveNext();
    EXPECT_TRUE(rows->Eof()) << "moving on at the end stays at the end";
    // Past the end a field reads as null, not as the value of the last row visited.
    EXPECT_TRUE(rows->FieldValue(QStringLiteral("ID")).isNull());

    rows->MoveFirst();
    EXPECT_FALSE(rows->Eof());
    EXPECT_EQ(rows->FieldValue(QStringLiteral("ID")).toInt(), 1);
    rows->MoveLast();
    EXPECT_EQ(rows->FieldValue(QStringLiteral("ID")).toInt(), 3);
    rows->MovePrevious();
    EXPECT_EQ(rows->FieldValue(QStringLiteral("ID")).toInt(), 2);
    // MoveLast stands on the last row, not behind it; it takes one more MoveNext to reach Eof.
    rows->MoveLast();
    rows->MoveNext();
    EXPECT_TRUE(rows->Eof());

    // An empty result is a record set, not a null pointer. Eof and Bof are both true at once, and
    // moving in it changes nothing and enters no error.
    const DBRecordsetPtr none = open(QStringLiteral("SELECT ID FROM MITGLIEDER WHERE ID > 99"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_TRUE(none->Eof());
    EXPECT_TRUE(none->Bof());
    none->MoveFirst();
    none->MoveLast();
    EXPECT_TRUE(none->Eof());
    EXPECT_TRUE(none->FieldValue(QStringLiteral("ID")).isNull());
    EXPECT_EQ(none->FieldCount(), 1) << "the columns are known without rows";
    EXPECT_TRUE(hasNoError(m_errors));
}

TEST_F(Recordsets, FindFieldsByNameWithoutRegardToCase)
{
    // The umlaut alias is there because SQLite by itself folds only ASCII letters: finding
    // Änderung as ÄNDERUNG takes a comparison that knows Unicode.
    const DBRecordsetPtr rows =
        open(QStringLiteral("SELECT NAME, ID AS Nummer, BEITRAG AS Änderung FROM MITGLIEDER WHERE ID = 1"));
    ASSERT_TRUE(rows);
    for (const char *name : {"NAME", "name", "Name", "nAmE"})
        EXPECT_EQ(rows->FieldValue(QString::fromLatin1(name)).toString(), QStringLiteral("Meier")) << name;
    EXPECT_EQ((*rows)(QStringLiteral("NUMMER")).toInt(), 1);
    EXPECT_EQ(rows->FieldValue(QStringLiteral("ÄNDERUNG")).toDouble(), 12.5);
    // Field positions count from 0 in SELECT order: NAME is 0, Nummer 1, Änderung 2. An unknown
    // name gives -1.
    EXPECT_EQ(rows->FieldIndex(QStringLiteral("nummer")), 1);
    EXPECT_EQ(rows->FieldName(2), QStringLiteral("Änderung"));
    EXPECT_EQ(rows->FieldIndex(QStringLiteral("GIBTESNICHT")), -1);
    EXPECT_TRUE(rows->FieldValue(QStringLiteral("GIBTESNICHT")).isNull());

    // Two columns of one name: the first one answers, as in Jet.
    const DBRecordsetPtr twice = open(QStringLiteral("SELECT NAME AS X, ID AS X FROM MITGLIEDER WHERE ID = 1"));
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->FieldValue(QStringLiteral("x")).toString(), QStringLiteral("Meier"));
    // The second column of the same name can still be reached by its position.
    EXPECT_EQ(twice->Value(1).toInt(), 1);
}

TEST_F(Recordsets, GiveNullOrAnEmptyTextForANullColumn)
{
    const DBRecordsetPtr rows = open(QStringLiteral("SELECT * FROM MITGLIEDER WHERE ID = 3"));
    ASSERT_TRUE(rows);
    for (const char *column : {"NAME", "NR", "GEBURTSTAG", "BEITRAG", "ANZAHL", "BEMERKUNG"}) {
        SCOPED_TRACE(column);
        const QString name = QString::fromLatin1(column);
        EXPECT_TRUE(rows->FieldValue(name).isNull());
        EXPECT_TRUE(rows->IsNull(rows->FieldIndex(name)));
        // With true as second argument a NULL comes as a variant holding an empty text. Comparing
        // with QString() alone would not prove that, since an invalid variant also converts to an
        // empty text; the checks of type and isNull tell the two apart.
        const QVariant empty = rows->FieldValue(name, true);
        EXPECT_EQ(empty.typeId(), QMetaType::QString);
        EXPECT_EQ(empty.toString(), QString());
        EXPECT_FALSE(empty.isNull()) << "callers rely on a value they can use as text";
    }
    // A Yes/No column is never null; a value that is there comes unchanged also with emptyForNull.
    EXPECT_EQ(rows->FieldValue(QStringLiteral("AKTIV")), QVariant(false));
    const DBRecordsetPtr filled = open(QStringLiteral("SELECT ANZAHL FROM MITGLIEDER WHERE ID = 2"));
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->FieldValue(QStringLiteral("ANZAHL"), true), QVariant(-7));
}

TEST_F(Recordsets, TypeValuesByTheDeclaredColumnType)
{
    const DBRecordsetPtr rows = open(QStringLiteral("SELECT * FROM MITGLIEDER ORDER BY ID"));
    ASSERT_TRUE(rows);
    // One entry for each column, with the values of rows 1 and 2. The invalid QVariant() at the
    // end stands for the NULL remark of row 2.
    const struct
    {
        const char *column;
        QVariant first;
        QVariant second;
    } expected[] = {
        {"ID", QVariant(1), QVariant(2)},
        {"NAME", QVariant(QStringLiteral("Meier")), QVariant(QStringLiteral("Schulz"))},
        {"NR", QVariant(101.0), QVariant(102.0)},
        {"GEBURTSTAG", QVariant(conv::dateTime(QDate(1960, 12, 13), QTime(8, 5, 30))),
         QVariant(conv::dateTime(QDate(1971, 1, 2), QTime(0, 0)))},
        {"AKTIV", QVariant(true), QVariant(false)},
        {"BEITRAG", QVariant(12.5), QVariant(0.0)},
        {"ANZAHL", QVariant(3), QVariant(-7)},
        {"BEMERKUNG", QVariant(QStringLiteral("Kassenwart")), QVariant()},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.column);
        const QString name = QString::fromLatin1(e.column);
        // The previous column's pass left the record set on row 2, so each pass goes back first.
        rows->MoveFirst();
        const QVariant first = rows->FieldValue(name);
        // The type is compared on its own because QVariant finds numbers of different types equal:
        // 101 as an integer would pass for 101.0 in the next check.
        EXPECT_EQ(first.typeId(), e.first.typeId()) << first.typeName();
        EXPECT_EQ(first, e.first);
        rows->MoveNext();
        EXPECT_EQ(rows->FieldValue(name), e.second);
    }
    // The declared type goes along with a column through an alias and a view.
    ASSERT_TRUE(m_db.View_Create(QStringLiteral("GEBURTSTAGE"),
                                 QStringLiteral("SELECT GEBURTSTAG AS TAG, AKTIV FROM MITGLIEDER WHERE ID = 1")));
    const DBRecordsetPtr view = open(QStringLiteral("SELECT * FROM GEBURTSTAGE"));
    ASSERT_TRUE(view);
    // SQLite has no storage class for dates or Yes/No values, so these two types can only come
    // from the declaration of the column behind the view.
    EXPECT_EQ(view->FieldValue(QStringLiteral("TAG")).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(view->FieldValue(QStringLiteral("AKTIV")).typeId(), QMetaType::Bool);
}

TEST_F(Recordsets, GetRowsHandsOutRowsFromTheCurrentOneOn)
{
    const DBRecordsetPtr rows = open(QStringLiteral("SELECT ID, NAME FROM MITGLIEDER ORDER BY ID"));
    ASSERT_TRUE(rows);
    // The outer index is the row, the inner one the column in SELECT order. Two of three rows are
    // taken here, which leaves row 3 for the next call.
    const auto firstTwo = rows->GetRows(2);
    ASSERT_EQ(firstTwo.size(), 2);
    EXPECT_EQ(firstTwo[0], (QVector<QVariant>{1, QStringLiteral("Meier")}));
    EXPECT_EQ(firstTwo[1], (QVector<QVariant>{2, QStringLiteral("Schulz")}));
    EXPECT_EQ(rows->FieldValue(QStringLiteral("ID")).toInt(), 3) << "GetRows moves past the rows it gives";
    // Without a count it gives all rows from the current one to the end; at the end that is an
    // empty list. A count of -1 means the same, as the last check shows.
    const auto rest = rows->GetRows();
    ASSERT_EQ(rest.size(), 1);
    EXPECT_EQ(rest[0], (QVector<QVariant>{3, QVariant()}));
    EXPECT_TRUE(rows->Eof());
    EXPECT_TRUE(rows->GetRows().isEmpty());
    rows->MoveFirst();
    EXPECT_EQ(rows->GetRows(-1).size(), 3);
}

TEST_F(Recordsets, AFailingQueryGivesNoRecordsetAndOneEntryWithTheStatement)
{
    // "values missing" binds one value for two placeholders. "two statements" would empty the
    // table if the part after the semicolon ran; the row count after the loop shows that it did
    // not.
    const struct
    {
        const char *what;
        QString sql;
        QVariantList values;
    } cases[] = {
        {"unknown table", QStringLiteral("SELECT * FROM GIBTESNICHT"), {}},
        {"unknown column", QStringLiteral("SELECT GIBTESNICHT FROM MITGLIEDER"), {}},
        {"syntax error", QStringLiteral("SELECT FROM WHERE"), {}},
        {"values missing", QStringLiteral("SELECT * FROM MITGLIEDER WHERE ID = ? AND NAME = ?"), {1}},
        {"two statements", QStringLiteral("SELECT * FROM MITGLIEDER; DELETE FROM MITGLIEDER"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must leave exactly one entry, so the one from the case before has to go.
        m_errors.Clear();
        // Calls the layer directly, since open() would count the expected null pointer as a
        // failure.
        EXPECT_EQ(m_db.OpenRecordset(c.sql, c.values, kObjekt, kRoutine), nullptr);
        ASSERT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
        // Items count from 1. Zusatz carries the statement exactly as the caller passed it.
        EXPECT_EQ(m_errors.Item(1)->Zusatz, c.sql);
        EXPECT_FALSE(m_errors.Item(1)->DescriptionOriginal.isEmpty());
    }
    EXPECT_EQ(rowCount(QStringLiteral("MITGLIEDER")), 3);
}

// Statements are kept prepared; a query that ran before a change of the table's structure must show the new
// structure when it runs again.
TEST_F(Recordsets, ShowTheTableAsItIsAfterItsStructureChanged)
{
    // The same text is used for all three runs, so a kept statement can be found again; SELECT *
    // makes its columns depend on the table's structure.
    const QString sql = QStringLiteral("SELECT * FROM MITGLIEDER WHERE ID = 1");
    DBRecordsetPtr rows = open(sql);
    ASSERT_TRUE(rows);
    const int before = rows->FieldCount();

    // The first record set is still held while the field is added, so an open one must not block a
    // change of structure.
    ASSERT_TRUE(m_db.tableDefs().addField(QStringLiteral("MITGLIEDER"), {QStringLiteral("ORT"), jetText, 50}, kObjekt,
                                          kRoutine));
    ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("UPDATE MITGLIEDER SET ORT = 'Köln'"), kObjekt, kRoutine));
    rows = open(sql);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->FieldCount(), before + 1);
    EXPECT_EQ(rows->FieldValue(QStringLiteral("ORT")).toString(), QStringLiteral("Köln"));

    // Renaming leaves the number of fields as it was, so only the names can show that the
    // statement is out of date.
    ASSERT_TRUE(m_db.tableDefs().renameField(QStringLiteral("MITGLIEDER"), QStringLiteral("ORT"),
                                             QStringLiteral("WOHNORT"), kObjekt, kRoutine));
    rows = open(sql);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->FieldValue(QStringLiteral("WOHNORT")).toString(), QStringLiteral("Köln"));
    EXPECT_EQ(rows->FieldIndex(QStringLiteral("ORT")), -1);
    EXPECT_TRUE(hasNoError(m_errors));
}

// Another program may write any length into a field (SQLite does not hold a text field to its length): a text is
// read held to what its field may hold, the rest cut with a word, on every road a value comes out of the database.
// A text field to its declared length, a memo and a computed column to the longest a memo takes; bytes written into
// a text field to as many bytes. A text within its length is read whole, a character beyond the first plane never
// cut in half.
TEST_F(Recordsets, ATextLongerThanItsFieldMayHoldIsReadCutToItsLengthWithAWord)
{
    // The word counts towards the limit: a cut text consists of limit minus mark.size() characters
    // and then the word.
    const QString mark = DBRow::cutMark();
    const QString longName(1000, QLatin1Char('n'));
    const QString longRemark = QString(DBRow::longestMemo + 5, QLatin1Char('r'));
    ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("UPDATE MITGLIEDER SET NAME = ?, BEMERKUNG = ? WHERE ID = 1"),
                                {longName, longRemark}, kObjekt, kRoutine));
    // The cast stores 40 bytes, not text, in a field of 30 characters. Bytes are cut to 30 and get
    // no word at the end, as the check on row 2 expects.
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("UPDATE MITGLIEDER SET NAME = CAST(? AS BLOB) WHERE ID = 2"),
                                   {QString(40, QLatin1Char('b'))}, kObjekt, kRoutine));
    // A character of two UTF-16 units where the cut falls.
    const QString pair =
        QString(30 - mark.size() - 1, QLatin1Char('p')) + QStringLiteral("\U0001F600") + QString(15, QLatin1Char('q'));
    // The p's fill all but one of the 30 - mark.size() units that are kept, so the cut would fall
    // between the two units of the emoji. The whole character is dropped instead, and the result
    // is 29 units long, not 30.
    ASSERT_TRUE(
        m_db.ExecuteSQL(QStringLiteral("UPDATE MITGLIEDER SET NAME = ? WHERE ID = 3"), {pair}, kObjekt, kRoutine));
    const QString cutName = QString(30 - mark.size(), QLatin1Char('n')) + mark;
    const QString cutRemark = QString(DBRow::longestMemo - mark.size(), QLatin1Char('r')) + mark;

    const DBRecordsetPtr rows = open(QStringLiteral("SELECT NAME, BEMERKUNG FROM MITGLIEDER ORDER BY ID"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->Value(0).toString(), cutName);
    EXPECT_EQ(rows->Value(1).toString(), cutRemark);
    rows->MoveNext();
    EXPECT_EQ(rows->Value(0), QVariant(QByteArray(30, 'b'))) << "bytes, as many as the field holds characters";
    rows->MoveNext();
    EXPECT_EQ(rows->Value(0).toString(), pair.left(30 - mark.size() - 1) + mark) << "no half of a pair";

    QStringList read;
    // The same row read through the callback: text() and value() have to cut alike, so the name is
    // read both ways.
    ASSERT_TRUE(m_db.ReadRows(QStringLiteral("SELECT NAME, BEMERKUNG FROM MITGLIEDER WHERE ID = 1"), {}, kObjekt,
                              kRoutine, [&read](const DBRow &row) {
                                  read << row.text(0) << row.text(1) << row.value(0).toString();
                                  return true;
                              }));
    EXPECT_EQ(read, (QStringList{cutName, cutRemark, cutName}));
    // SQLite joins the stored texts before anything is cut, so all 1000 n's are expected, followed
    // by r's. With the word the length is again longestMemo: 1000 + (longestMemo - 1000 -
    // mark.size()) + mark.size().
    const DBRecordsetPtr computed =
        m_db.OpenNative(QStringLiteral("SELECT NAME || BEMERKUNG FROM MITGLIEDER WHERE ID = 1"), {});
    ASSERT_TRUE(computed);
    EXPECT_EQ(computed->Value(0).toString(),
              longName + cutRemark.left(DBRow::longestMemo - longName.size() - mark.size()) + mark)
        << "a computed column";
    // Exactly 30 characters is the longest name that is still read without a cut.
    ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("UPDATE MITGLIEDER SET NAME = ? WHERE ID = 1"),
                                {QString(30, QLatin1Char('v'))}, kObjekt, kRoutine));
    EXPECT_EQ(m_db.OpenRecordset(QStringLiteral("SELECT NAME FROM MITGLIEDER WHERE ID = 1"), kObjekt, kRoutine)
                  ->Value(0)
                  .toString(),
              QString(30, QLatin1Char('v')))
        << "within its length, whole";
    EXPECT_TRUE(hasNoError(m_errors)) << dbtest::describe(m_errors);
}

} // namespace

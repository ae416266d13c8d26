// Record sets as the business code walks them: moving, fields by name, NULLs, values typed by the declared column
// type, GetRows, adding rows through an updatable record set, and failing queries.
#include "DbFixture.h"

#include <QDateTime>

using dbtest::hasNoError;
using dbtest::hasOneError;
using dbtest::kObjekt;
using dbtest::kRoutine;

namespace {

class Recordsets : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        const QString insert =
            QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME, NR, GEBURTSTAG, AKTIV, BEITRAG, ANZAHL, "
                           "BEMERKUNG) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        ASSERT_TRUE(
            m_db.ExecuteSQL(insert,
                            {1, QStringLiteral("Meier"), 101.0, conv::dateTime(QDate(1960, 12, 13), QTime(8, 5, 30)),
                             true, 12.5, 3, QStringLiteral("Kassenwart")},
                            kObjekt, kRoutine));
        ASSERT_TRUE(m_db.ExecuteSQL(insert,
                                    {2, QStringLiteral("Schulz"), 102.0, QDate(1971, 1, 2), false, 0.0, -7, QVariant()},
                                    kObjekt, kRoutine));
        ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID) VALUES (3)"), kObjekt, kRoutine));
        ASSERT_TRUE(hasNoError(m_errors));
    }

    DBRecordsetPtr open(const QString &sql, int typ = dbOpenForwardOnly)
    {
        DBRecordsetPtr rows = m_db.OpenRecordset(sql, kObjekt, kRoutine, typ);
        EXPECT_TRUE(rows) << dbtest::describe(m_errors);
        return rows;
    }
};

TEST_F(Recordsets, MoveThroughTheRowsAndReportTheirCount)
{
    const DBRecordsetPtr rows = open(QStringLiteral("SELECT ID FROM MITGLIEDER ORDER BY ID"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->RecordCount(), 3);
    QList<int> seen;
    for (; !rows->Eof(); rows->MoveNext())
        seen << rows->FieldValue(QStringLiteral("ID")).toInt();
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    rows->MoveNext();
    EXPECT_TRUE(rows->Eof()) << "moving on at the end stays at the end";
    EXPECT_TRUE(rows->FieldValue(QStringLiteral("ID")).isNull());

    rows->MoveFirst();
    EXPECT_FALSE(rows->Eof());
    EXPECT_EQ(rows->FieldValue(QStringLiteral("ID")).toInt(), 1);
    rows->MoveLast();
    EXPECT_EQ(rows->FieldValue(QStringLiteral("ID")).toInt(), 3);
    rows->MovePrevious();
    EXPECT_EQ(rows->FieldValue(QStringLiteral("ID")).toInt(), 2);
    rows->MoveLast();
    rows->MoveNext();
    EXPECT_TRUE(rows->Eof());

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
    const DBRecordsetPtr rows =
        open(QStringLiteral("SELECT NAME, ID AS Nummer, BEITRAG AS Änderung FROM MITGLIEDER WHERE ID = 1"));
    ASSERT_TRUE(rows);
    for (const char *name : {"NAME", "name", "Name", "nAmE"})
        EXPECT_EQ(rows->FieldValue(QString::fromLatin1(name)).toString(), QStringLiteral("Meier")) << name;
    EXPECT_EQ((*rows)(QStringLiteral("NUMMER")).toInt(), 1);
    EXPECT_EQ(rows->FieldValue(QStringLiteral("ÄNDERUNG")).toDouble(), 12.5);
    EXPECT_EQ(rows->FieldIndex(QStringLiteral("nummer")), 1);
    EXPECT_EQ(rows->FieldName(2), QStringLiteral("Änderung"));
    EXPECT_EQ(rows->FieldIndex(QStringLiteral("GIBTESNICHT")), -1);
    EXPECT_TRUE(rows->FieldValue(QStringLiteral("GIBTESNICHT")).isNull());

    // Two columns of one name: the first one answers, as in Jet.
    const DBRecordsetPtr twice = open(QStringLiteral("SELECT NAME AS X, ID AS X FROM MITGLIEDER WHERE ID = 1"));
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->FieldValue(QStringLiteral("x")).toString(), QStringLiteral("Meier"));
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
        rows->MoveFirst();
        const QVariant first = rows->FieldValue(name);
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
    EXPECT_EQ(view->FieldValue(QStringLiteral("TAG")).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(view->FieldValue(QStringLiteral("AKTIV")).typeId(), QMetaType::Bool);
}

TEST_F(Recordsets, GetRowsHandsOutRowsFromTheCurrentOneOn)
{
    const DBRecordsetPtr rows = open(QStringLiteral("SELECT ID, NAME FROM MITGLIEDER ORDER BY ID"));
    ASSERT_TRUE(rows);
    const auto firstTwo = rows->GetRows(2);
    ASSERT_EQ(firstTwo.size(), 2);
    EXPECT_EQ(firstTwo[0], (QVector<QVariant>{1, QStringLiteral("Meier")}));
    EXPECT_EQ(firstTwo[1], (QVector<QVariant>{2, QStringLiteral("Schulz")}));
    EXPECT_EQ(rows->FieldValue(QStringLiteral("ID")).toInt(), 3) << "GetRows moves past the rows it gives";
    const auto rest = rows->GetRows();
    ASSERT_EQ(rest.size(), 1);
    EXPECT_EQ(rest[0], (QVector<QVariant>{3, QVariant()}));
    EXPECT_TRUE(rows->Eof());
    EXPECT_TRUE(rows->GetRows().isEmpty());
    rows->MoveFirst();
    EXPECT_EQ(rows->GetRows(-1).size(), 3);
}

TEST_F(Recordsets, AnUpdatableRecordsetAddsRows)
{
    const DBRecordsetPtr rows = open(QStringLiteral("SELECT * FROM [MITGLIEDER] WHERE ID = 0"), dbOpenDynaset);
    ASSERT_TRUE(rows);
    const QDateTime born(QDate(1985, 6, 30), QTime(17, 45, 10));
    rows->AddNew();
    rows->SetFieldValue(QStringLiteral("id"), 4);
    rows->SetFieldValue(QStringLiteral("Name"), QStringLiteral("O'Neill"));
    rows->SetFieldValue(QStringLiteral("GEBURTSTAG"), born);
    rows->SetFieldValue(QStringLiteral("AKTIV"), true);
    rows->SetFieldValue(QStringLiteral("BEITRAG"), 7.25);
    rows->SetFieldValue(QStringLiteral("name"), QStringLiteral("O'Neill-Weber")); // the last value counts
    EXPECT_TRUE(rows->Update()) << dbtest::describe(m_errors);

    const DBRecordsetPtr added = open(QStringLiteral("SELECT * FROM MITGLIEDER WHERE ID = 4"));
    ASSERT_TRUE(added);
    ASSERT_EQ(added->RecordCount(), 1);
    EXPECT_EQ(added->FieldValue(QStringLiteral("NAME")), QVariant(QStringLiteral("O'Neill-Weber")));
    // A date and time is the wall clock's: read back with the digits written, whatever the machine's time zone.
    EXPECT_EQ(added->FieldValue(QStringLiteral("GEBURTSTAG")), QVariant(conv::wallClock(born)));
    EXPECT_EQ(added->FieldValue(QStringLiteral("AKTIV")), QVariant(true));
    EXPECT_EQ(added->FieldValue(QStringLiteral("BEITRAG")), QVariant(7.25));
    EXPECT_TRUE(hasNoError(m_errors));

    // A column the record set does not have, or an Update without AddNew, is refused with one entry.
    rows->AddNew();
    rows->SetFieldValue(QStringLiteral("ID"), 5);
    rows->SetFieldValue(QStringLiteral("NAME) VALUES (5, 'x'); --"), QStringLiteral("y"));
    EXPECT_FALSE(rows->Update());
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
    m_errors.Clear();
    EXPECT_FALSE(rows->Update());
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
    EXPECT_EQ(rowCount(QStringLiteral("MITGLIEDER")), 4);

    // A forward-only record set knows no table to add to.
    m_errors.Clear();
    const DBRecordsetPtr readOnly = open(QStringLiteral("SELECT * FROM MITGLIEDER WHERE ID = 0"));
    readOnly->AddNew();
    readOnly->SetFieldValue(QStringLiteral("ID"), 6);
    EXPECT_FALSE(readOnly->Update());
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
}

TEST_F(Recordsets, AFailingQueryGivesNoRecordsetAndOneEntryWithTheStatement)
{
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
        m_errors.Clear();
        EXPECT_EQ(m_db.OpenRecordset(c.sql, c.values, kObjekt, kRoutine), nullptr);
        ASSERT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
        EXPECT_EQ(m_errors.Item(1)->Zusatz, c.sql);
        EXPECT_FALSE(m_errors.Item(1)->DescriptionOriginal.isEmpty());
    }
    EXPECT_EQ(rowCount(QStringLiteral("MITGLIEDER")), 3);
}

// Statements are kept prepared; a query that ran before a change of the table's structure must show the new
// structure when it runs again.
TEST_F(Recordsets, ShowTheTableAsItIsAfterItsStructureChanged)
{
    const QString sql = QStringLiteral("SELECT * FROM MITGLIEDER WHERE ID = 1");
    DBRecordsetPtr rows = open(sql);
    ASSERT_TRUE(rows);
    const int before = rows->FieldCount();

    ASSERT_TRUE(m_db.tableDefs().addField(QStringLiteral("MITGLIEDER"), {QStringLiteral("ORT"), jetText, 50}, kObjekt,
                                          kRoutine));
    ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("UPDATE MITGLIEDER SET ORT = 'Köln'"), kObjekt, kRoutine));
    rows = open(sql);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->FieldCount(), before + 1);
    EXPECT_EQ(rows->FieldValue(QStringLiteral("ORT")).toString(), QStringLiteral("Köln"));

    ASSERT_TRUE(m_db.tableDefs().renameField(QStringLiteral("MITGLIEDER"), QStringLiteral("ORT"),
                                             QStringLiteral("WOHNORT"), kObjekt, kRoutine));
    rows = open(sql);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->FieldValue(QStringLiteral("WOHNORT")).toString(), QStringLiteral("Köln"));
    EXPECT_EQ(rows->FieldIndex(QStringLiteral("ORT")), -1);
    EXPECT_TRUE(hasNoError(m_errors));
}

} // namespace

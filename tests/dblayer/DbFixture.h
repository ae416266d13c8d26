#pragma once
// A club database of its own for each test: a temporary folder, an error collection and a layer with a database
// made through TableDefs (MITGLIEDER and SATZZAEHLER, as the business code knows them), plus the helpers the
// database-layer tests share.

#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "platform/BasicConversions.h"
#include "platform/clsErrors.h"
#include "SharedFolder.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString &value, std::ostream *out)
{
    *out << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QVariant &value, std::ostream *out)
{
    *out << value.typeName() << '(' << value.toString().toStdString() << ')';
}

namespace dbtest {

inline const QString kObjekt = QStringLiteral("clsTestItem");
inline const QString kRoutine = QStringLiteral("XX_Insert");

// Every entry of the collection, for the message of a failed expectation.
inline std::string describe(const clsErrors &errors)
{
    std::string text;
    for (qint32 i = 1; i <= errors.Count(); ++i) {
        const auto error = errors.Item(i);
        text += "\n  [" + std::to_string(error->NR) + "] " + error->Objekt.toStdString() + "." +
                error->Routine.toStdString() + ": " + error->DescriptionOriginal.toStdString() + " | " +
                error->Zusatz.toStdString();
    }
    return text.empty() ? std::string(" (none)") : text;
}

// Exactly one entry, carrying the given object and routine.
inline ::testing::AssertionResult hasOneError(const clsErrors &errors, const QString &objekt, const QString &routine)
{
    if (errors.Count() != 1)
        return ::testing::AssertionFailure() << errors.Count() << " entries, expected one:" << describe(errors);
    const auto error = errors.Item(1);
    if (error->Objekt != objekt || error->Routine != routine)
        return ::testing::AssertionFailure()
               << "expected " << objekt.toStdString() << "." << routine.toStdString() << ", got:" << describe(errors);
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult hasNoError(const clsErrors &errors)
{
    if (errors.Count() == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "unexpected entries:" << describe(errors);
}

// The member table of the tests: every field type the business code reads typed.
inline TableDef memberTable(const QString &name = QStringLiteral("MITGLIEDER"))
{
    TableDef table;
    table.name = name;
    table.fields = {{QStringLiteral("ID"), jetLong, 4},       {QStringLiteral("NAME"), jetText, 30},
                    {QStringLiteral("NR"), jetDouble, 8},     {QStringLiteral("GEBURTSTAG"), jetDate, 8},
                    {QStringLiteral("AKTIV"), jetBoolean, 1}, {QStringLiteral("BEITRAG"), jetDouble, 8},
                    {QStringLiteral("ANZAHL"), jetLong, 4},   {QStringLiteral("BEMERKUNG"), jetMemo, 0}};
    table.indexes = {{QStringLiteral("PrimaryKey"), true, true, false, {QStringLiteral("ID")}},
                     {QStringLiteral("NAME"), false, false, false, {QStringLiteral("NAME")}}};
    return table;
}

inline TableDef counterTable()
{
    TableDef table;
    table.name = QStringLiteral("SATZZAEHLER");
    table.fields = {{QStringLiteral("ID"), jetLong, 4},
                    {QStringLiteral("TABELLE"), jetText, 64},
                    {QStringLiteral("FELD"), jetText, 64},
                    {QStringLiteral("WERT"), jetLong, 4}};
    table.indexes = {
        {QStringLiteral("PrimaryKey"), true, true, false, {QStringLiteral("ID")}},
        {QStringLiteral("TABELLE_FELD"), false, true, false, {QStringLiteral("TABELLE"), QStringLiteral("FELD")}}};
    return table;
}

// Overwrites the page in the middle of a database file with bytes no page starts with, and counts the file as
// changed so that a connection that has it open reads it again.
inline bool damageMiddlePage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        return false;
    int pageSize = (quint8(header[16]) << 8) | quint8(header[17]);
    if (pageSize == 1)
        pageSize = 65536;
    const qint64 pages = file.size() / pageSize;
    if (pages < 4)
        return false;
    file.seek((pages / 2) * pageSize);
    file.write(QByteArray(pageSize, '\xEE'));
    QByteArray counter = header.mid(24, 4);
    counter[3] = char(quint8(counter[3]) + 1);
    file.seek(24);
    file.write(counter);
    return file.flush();
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace dbtest

class DbFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db.setErrors(&m_errors);
        m_path = filePath(QStringLiteral("Verein.mdb"));
        ASSERT_TRUE(createDatabase(m_path));
        ASSERT_TRUE(m_db.OpenIt(m_path, false, true)) << dbtest::describe(m_errors);
        m_errors.Clear();
    }

    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // A new database file with MITGLIEDER and SATZZAEHLER, left closed.
    bool createDatabase(const QString &path)
    {
        clsDbLayer db;
        db.setErrors(&m_errors);
        return db.CreateDatabase(path, dbtest::kObjekt, dbtest::kRoutine) && db.OpenIt(path, false, true) &&
               db.tableDefs().createTable(dbtest::memberTable(), dbtest::kObjekt, dbtest::kRoutine) &&
               db.tableDefs().createTable(dbtest::counterTable(), dbtest::kObjekt, dbtest::kRoutine);
    }

    // The value of the first column of a native query's first row.
    static QVariant scalar(clsDbLayer &db, const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows = db.OpenNative(sql, values, dbtest::kObjekt, QStringLiteral("scalar"));
        return rows && !rows->Eof() ? rows->Value(0) : QVariant();
    }
    QVariant scalar(const QString &sql, const QVariantList &values = {}) { return scalar(m_db, sql, values); }
    int rowCount(const QString &table) { return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }

    bool insertMember(int id, const QString &name, const QVariant &nr = QVariant())
    {
        return m_db.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME, NR) VALUES (?, ?, ?)"), {id, name, nr},
                               dbtest::kObjekt, dbtest::kRoutine);
    }

    SharedFolder m_dir;
    clsErrors m_errors;
    clsDbLayer m_db;
    QString m_path;
};

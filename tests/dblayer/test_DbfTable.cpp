// The dBASE reader on the files of an old club: every memo reference outside the memo file refuses the table with
// the file's name and the record, also one whose block number once wrapped the bounds check around and made the
// reader crash or hand out another member's remark. The fuzz target's seeds read as tables.

#include "dblayer/DbfTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {

// A table and its memo file as the fuzz target takes them: the table's length, the table, the memo file.
bool readFuzzInput(const QString &path, DbfTable &table, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const qsizetype tableSize = qFromLittleEndian<quint32>(bytes.constData());
    const QByteArray memo = bytes.mid(4 + tableSize);
    return table.read(QStringLiteral("ADRESSEN.DBF"), bytes.mid(4, tableSize),
                      memo.isEmpty() ? std::nullopt : std::optional<QByteArray>(memo), error);
}

} // namespace

TEST(DbfTable, AMemoOutsideTheMemoFileRefusesTheTableWithItsRecord)
{
    const QDir crashes(QStringLiteral(KALVERA_FUZZ_DIR "/dbf/crashes"));
    const QStringList files = crashes.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        DbfTable table;
        QString error;
        EXPECT_FALSE(readFuzzInput(crashes.filePath(name), table, &error)) << name.toStdString();
        EXPECT_EQ(error, QStringLiteral("Die Datei ADRESSEN.DBF ist keine gültige dBASE-Datei: der Datensatz 1 "
                                        "verweist auf ein Memo außerhalb der Memodatei."))
            << name.toStdString();
        EXPECT_EQ(table.rowCount(), 0);
    }
}

TEST(DbfTable, TheSeedsReadWithTheirMemos)
{
    struct Case
    {
        const char *file;
        qsizetype rows;
        const char *field;
        const char *firstValue;
    };
    const Case cases[] = {
        {"three-memo.bin", 2, "BEMERKUNG", "Spielt Skat"},
        {"four-memo.bin", 2, "BEMERKUNG", "Grüße"},
        {"plain.bin", 2, "NAME", "Fußball"},
    };
    for (const Case &c : cases) {
        DbfTable table;
        QString error;
        ASSERT_TRUE(
            readFuzzInput(QStringLiteral(KALVERA_FUZZ_DIR "/dbf/corpus/") + QLatin1String(c.file), table, &error))
            << error.toStdString();
        EXPECT_EQ(table.rowCount(), c.rows) << c.file;
        EXPECT_EQ(table.value(0, QString::fromLatin1(c.field)).toString(), QString::fromUtf8(c.firstValue)) << c.file;
    }
}

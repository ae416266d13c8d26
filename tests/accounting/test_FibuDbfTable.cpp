/*
 * Checks that DbfTable reads dBASE files correctly and refuses damaged ones with a reason. Perl
 * writes genuine tables into a temporary folder; the first test reads them back field by field,
 * the second damages copies of a good file byte by byte and looks for a telling word in the error
 * text. A table is opened first, with the error returned through a pointer, and then asked by row
 * number and field name.
 */
#include "PerlDbf.h"

#include "dblayer/DbfTable.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString dbfFile(const QTemporaryDir &dir, const char *name)
{
    return QDir(dir.path()).filePath(QString::fromLatin1(name));
}

} // namespace

// The umlauts check the code page in both the fields and the memos. Three rows are written and two
// are counted: the deleted one takes no row number, so Straße is row 1.
TEST(FibuDbfTable, ReadsEveryFieldKindInItsCodePageAndSkipsDeletedRows)
{
    SKIP_WITHOUT_PERL_XBASE();
    QTemporaryDir dir;
    // The same rows in a DOS table with dBASE III memos and in a Windows table with dBASE IV memos.
    for (const auto &[name, version, codepage] : {std::tuple{"dos.dbf", 3, 1}, std::tuple{"ansi.dbf", 4, 3}}) {
        const QString tables = QStringLiteral("TABLE %1 %2 %3\n"
                                              "FIELD NAME C 20 0\nFIELD BETRAG N 10 2\nFIELD DATUM D 8 0\n"
                                              "FIELD AKTIV L 1 0\nFIELD NOTIZ M 10 0\n"
                                              "ROW Müller-Lüdenscheidt|1234.50|20041231|T|Grüße an Ärzte\n"
                                              "DELETED Gelöscht|1|20040101|F|weg\n"
                                              "ROW Straße||||\n")
                                   .arg(dbfFile(dir, name))
                                   .arg(version)
                                   .arg(codepage);
        ASSERT_EQ(perldbf::make(tables), QString());
        DbfTable table;
        QString error;
        ASSERT_TRUE(table.open(dbfFile(dir, name), &error)) << error.toStdString();
        ASSERT_EQ(table.rowCount(), 2) << name;
        // Field names are found regardless of case.
        EXPECT_EQ(table.value(0, QStringLiteral("name")).toString(), QStringLiteral("Müller-Lüdenscheidt")) << name;
        EXPECT_EQ(table.value(0, QStringLiteral("BETRAG")).toDouble(), 1234.5);
        EXPECT_EQ(table.value(0, QStringLiteral("DATUM")).toDate(), QDate(2004, 12, 31));
        EXPECT_EQ(table.value(0, QStringLiteral("AKTIV")), QVariant(true));
        EXPECT_EQ(table.value(0, QStringLiteral("NOTIZ")).toString(), QStringLiteral("Grüße an Ärzte")) << name;
        EXPECT_EQ(table.value(1, QStringLiteral("NAME")).toString(), QStringLiteral("Straße"));
        // FEHLT is not a field of the table; asking for it gives an empty value just like a blank
        // field.
        for (const char *empty : {"BETRAG", "DATUM", "AKTIV", "NOTIZ", "FEHLT"})
            EXPECT_TRUE(table.value(1, QString::fromLatin1(empty)).isNull() ||
                        table.value(1, QString::fromLatin1(empty)).toString().isEmpty())
                << empty;
    }
}

TEST(FibuDbfTable, RefusesDamagedFiles)
{
    SKIP_WITHOUT_PERL_XBASE();
    QTemporaryDir dir;
    ASSERT_EQ(perldbf::make(QStringLiteral("TABLE %1 3 1\nFIELD NR N 5 0\nFIELD NOTIZ M 10 0\nROW 1|eins\nROW 2|zwei\n")
                                .arg(dbfFile(dir, "good.dbf"))),
              QString());
    QFile good(dbfFile(dir, "good.dbf"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    good.close();
    // The file is closed when the lambda returns, so the content is on disk before a table opens
    // it.
    const auto writeAs = [&dir](const char *name, const QByteArray &content) {
        QFile file(dbfFile(dir, name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    };
    QByteArray wrongLength = bytes;
    // Bytes 10 and 11 of the header hold the record length. The fields add up to 1 + 5 + 10 = 16
    // with the deletion mark, so 17 contradicts them.
    wrongLength[10] = char(wrongLength[10] + 1);
    QByteArray badFlag = bytes;
    // Bytes 8 and 9, low byte first, give the header's length and so the position of the first
    // record's deletion mark. Only a blank or an asterisk is valid there.
    badFlag[int(quint8(bytes[8]) | quint8(bytes[9]) << 8)] = 'X';
    // The last case has undamaged bytes: the memo file goes by the table's name, and none lies
    // beside the copy.
    const std::pair<QString, QString> cases[] = {
        {writeAs("truncated.dbf", bytes.left(bytes.size() - 12)), QStringLiteral("abgeschnitten")},
        {writeAs("short.dbf", bytes.left(20)), QStringLiteral("zu kurz")},
        {writeAs("text.dbf", QByteArray(200, 'a')), QStringLiteral("Kennung")},
        {writeAs("length.dbf", wrongLength), QStringLiteral("Satzlänge")},
        {writeAs("flag.dbf", badFlag), QStringLiteral("Datensatz 1")},
        {writeAs("nomemo.dbf", bytes), QStringLiteral("Memodatei")},
    };
    for (const auto &[file, reason] : cases) {
        DbfTable table;
        QString error;
        EXPECT_FALSE(table.open(file, &error)) << file.toStdString();
        EXPECT_TRUE(error.contains(reason)) << error.toStdString();
    }
    DbfTable table;
    QString error;
    // The file the copies were made from still opens, so the refusals come from the changes.
    EXPECT_TRUE(table.open(dbfFile(dir, "good.dbf"), &error)) << error.toStdString();
    // The search ignores case but returns the name as it is on disk.
    EXPECT_EQ(DbfTable::findFile(dir.path(), QStringLiteral("GOOD.DBF")), dbfFile(dir, "good.dbf"));
}

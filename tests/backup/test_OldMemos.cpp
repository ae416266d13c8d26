// The remarks of the older data as the reader of their tables takes them, in files Perl's XBase module wrote: one
// longer than the club's texts can be (1,000,000 characters) is read cut to that length, ending with the mark of a
// cut text, one of exactly that length whole, in both kinds of memo file: dBASE III, whose memo runs to its end mark,
// and dBASE IV, whose block names its length.

#include "dblayer/DbfTable.h"
#include "dblayer/DBRow.h"
#include "PerlDbf.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

TEST(OldMemos, ARemarkLongerThanTheClubsTextsIsReadCutInEitherKindOfMemoFile)
{
    SKIP_WITHOUT_PERL_XBASE();
    const qsizetype longest = DBRow::longestMemo;
    for (const int version : {3, 4}) {
        SCOPED_TRACE(version);
        QTemporaryDir folder;
        const QString file = QDir(folder.path()).filePath(QStringLiteral("ADRESSEN.DBF"));
        const QString text = QStringLiteral("TABLE %1 %2 1\nFIELD ADR_INR N 8 0\nFIELD BEMERKUNG M 10 0\n"
                                            "ROW 1|%3\nROW 2|%4\n")
                                 .arg(file)
                                 .arg(version)
                                 .arg(QString(longest, QLatin1Char('a')), QString(longest + 1, QLatin1Char('b')));
        ASSERT_EQ(perldbf::make(text), QString());
        DbfTable table;
        QString error;
        ASSERT_TRUE(table.open(file, &error)) << error.toStdString();
        ASSERT_EQ(table.rowCount(), 2);
        EXPECT_EQ(table.value(0, QStringLiteral("BEMERKUNG")).toString(), QString(longest, QLatin1Char('a')));
        const QString mark = DBRow::cutMark();
        EXPECT_EQ(table.value(1, QStringLiteral("BEMERKUNG")).toString(),
                  QString(longest - mark.size(), QLatin1Char('b')) + mark);
        EXPECT_EQ(table.memoBytesReferenced(), 2 * longest);
    }
}

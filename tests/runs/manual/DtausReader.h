#pragma once
// Reads a DTAUS file back by the published record layout, field by field, so that the tests of the manual bank
// file see what a bank would read and not what the writer meant to write.

#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <vector>

struct DtausReadA
{
    QByteArray kind, bankCode, name, date, account;
};

struct DtausReadC
{
    QByteArray firstBank, bankCode, account, textKey, clubBankCode, clubAccount, name, clubName;
    qint64 cents = 0;
    QList<QByteArray> purposes; // the first and those of the extension parts of kind 02, blanks removed at the end
};

struct DtausReadE
{
    qint64 count = 0, accountSum = 0, bankCodeSum = 0, cents = 0;
};

struct DtausRead
{
    DtausReadA a;
    std::vector<DtausReadC> c;
    DtausReadE e;
};

inline QByteArray dtausReadField(const QByteArray &record, int from, int to) // 1-based, inclusive
{
    return record.mid(from - 1, to - from + 1);
}

inline DtausRead dtausRead(const QString &path)
{
    DtausRead read;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    qsizetype at = 0;
    while (at < bytes.size()) {
        const char type = bytes.at(at + 4);
        if (type == 'A') {
            const QByteArray r = bytes.mid(at, 128);
            read.a = {dtausReadField(r, 6, 7), dtausReadField(r, 8, 15), dtausReadField(r, 24, 50).trimmed(),
                      dtausReadField(r, 51, 56), dtausReadField(r, 61, 70)};
            at += 128;
        } else if (type == 'C') {
            const int length = bytes.mid(at, 4).toInt();
            const QByteArray r = bytes.mid(at, 256);
            DtausReadC c{dtausReadField(r, 6, 13),  dtausReadField(r, 14, 21), dtausReadField(r, 22, 31),
                         dtausReadField(r, 45, 46), dtausReadField(r, 62, 69), dtausReadField(r, 70, 79),
                         dtausReadField(r, 94, 120).trimmed(), dtausReadField(r, 129, 155).trimmed(),
                         dtausReadField(r, 80, 90).toLongLong(), {dtausReadField(r, 156, 182).trimmed()}};
            const int parts = dtausReadField(r, 186, 187).toInt();
            EXPECT_EQ(length, 187 + 29 * parts);
            for (int p = 0; p < parts; ++p) {
                EXPECT_EQ(dtausReadField(r, 188 + 29 * p, 189 + 29 * p), "02");
                c.purposes << dtausReadField(r, 190 + 29 * p, 216 + 29 * p).trimmed();
            }
            read.c.push_back(c);
            at += 256;
        } else if (type == 'E') {
            const QByteArray r = bytes.mid(at, 128);
            read.e = {dtausReadField(r, 11, 17).toLongLong(), dtausReadField(r, 31, 47).toLongLong(),
                      dtausReadField(r, 48, 64).toLongLong(), dtausReadField(r, 65, 77).toLongLong()};
            at += 128;
        } else {
            ADD_FAILURE() << "unknown record at " << at;
            break;
        }
    }
    return read;
}

#pragma once
// Reads a DTAUS bank file back by the published record layout: record A (128 characters), the C records (their
// length in the first four characters, stored in blocks of 128) and record E, each field cut from its position.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <vector>

struct DtausDebit
{
    QByteArray textKey;   // 45-46
    QByteArray blz;       // 14-21
    QByteArray konto;     // 22-31
    qint64 cents = 0;     // 80-90
    QByteArray name;      // 94-120, trailing blanks cut
    QList<QByteArray> purpose; // 156-182 and the extension parts of kind 02
};

struct DtausContent
{
    bool ok = false;
    QByteArray kind;        // A 6-7
    QByteArray clubBlz;     // A 8-15
    QByteArray clubName;    // A 24-50
    QByteArray date;        // A 51-56
    QByteArray clubKonto;   // A 61-70
    std::vector<DtausDebit> debits;
    qint64 count = 0;       // E 11-17
    qint64 accountSum = 0;  // E 31-47
    qint64 bankCodeSum = 0; // E 48-64
    qint64 centSum = 0;     // E 65-77
};

// Field at the 1-based positions from..to.
inline QByteArray dtausField(const QByteArray &record, int from, int to)
{
    return record.mid(from - 1, to - from + 1);
}

inline QByteArray dtausFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline DtausContent dtausRead(const QByteArray &bytes)
{
    DtausContent content;
    if (bytes.size() < 256 || bytes.mid(4, 1) != "A")
        return content;
    const QByteArray a = bytes.left(128);
    content.kind = dtausField(a, 6, 7);
    content.clubBlz = dtausField(a, 8, 15);
    content.clubName = dtausField(a, 24, 50).trimmed();
    content.date = dtausField(a, 51, 56);
    content.clubKonto = dtausField(a, 61, 70);
    qsizetype at = 128;
    while (at + 128 <= bytes.size() && bytes.mid(at + 4, 1) == "C") {
        const int length = dtausField(bytes.mid(at), 1, 4).toInt();
        const QByteArray c = bytes.mid(at, length);
        DtausDebit debit;
        debit.textKey = dtausField(c, 45, 46);
        debit.blz = dtausField(c, 14, 21);
        debit.konto = dtausField(c, 22, 31);
        debit.cents = dtausField(c, 80, 90).toLongLong();
        debit.name = dtausField(c, 94, 120).trimmed();
        debit.purpose << dtausField(c, 156, 182).trimmed();
        const int parts = dtausField(c, 186, 187).toInt();
        for (int part = 0; part < parts; ++part) {
            const QByteArray extension = c.mid(187 + 29 * part, 29);
            if (extension.left(2) == "02")
                debit.purpose << extension.mid(2).trimmed();
        }
        content.debits.push_back(debit);
        at += ((length + 127) / 128) * 128;
    }
    const QByteArray e = bytes.mid(at, 128);
    if (e.size() != 128 || e.mid(4, 1) != "E" || at + 128 != bytes.size())
        return content;
    content.count = dtausField(e, 11, 17).toLongLong();
    content.accountSum = dtausField(e, 31, 47).toLongLong();
    content.bankCodeSum = dtausField(e, 48, 64).toLongLong();
    content.centSum = dtausField(e, 65, 77).toLongLong();
    content.ok = true;
    return content;
}

#pragma once
// The older generation's dBASE tables for the benchmarks of the imports.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// A dBASE III table of text fields written as the older program wrote them (DOS code page, no memo); for the
// import's measure only, the tests read tables made by another implementation.
inline void writeOldTable(const QString &path, const std::vector<std::pair<const char *, int>> &fields,
                          const std::vector<QStringList> &rows)
{
    QByteArray header(32, '\0');
    int recordLength = 1;
    for (const auto &field : fields)
        recordLength += field.second;
    const int headerLength = 32 + 32 * int(fields.size()) + 1;
    header[0] = 0x03;
    header[4] = char(rows.size() & 0xFF);
    header[5] = char((rows.size() >> 8) & 0xFF);
    header[6] = char((rows.size() >> 16) & 0xFF);
    header[8] = char(headerLength & 0xFF);
    header[9] = char(headerLength >> 8);
    header[10] = char(recordLength & 0xFF);
    header[11] = char(recordLength >> 8);
    header[29] = 0x01;
    QByteArray out = header;
    for (const auto &[name, length] : fields) {
        QByteArray descriptor(32, '\0');
        descriptor.replace(0, int(qstrlen(name)), name);
        descriptor[11] = 'C';
        descriptor[16] = char(length);
        out += descriptor;
    }
    out += char(0x0D);
    for (const QStringList &row : rows) {
        out += ' ';
        for (size_t f = 0; f < fields.size(); ++f)
            out += row.value(qsizetype(f)).toLatin1().leftJustified(fields[f].second, ' ', true);
    }
    out += char(0x1A);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(out);
}

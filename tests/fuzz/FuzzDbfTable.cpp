#include "FuzzTargets.h"

#include "dblayer/DbfTable.h"

#include <QtEndian>

int fuzzDbfTable(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 4, qsizetype(size - 4));
    const qsizetype tableSize = qMin<qsizetype>(qFromLittleEndian<quint32>(data), rest.size());
    std::optional<QByteArray> memo;
    if (tableSize < rest.size())
        memo = rest.mid(tableSize);
    DbfTable table;
    QString error;
    if (!table.read(QStringLiteral("ALT.DBF"), rest.left(tableSize), memo, &error))
        return 0;
    // Every value of every row, as the imports read them.
    qsizetype characters = 0;
    for (qsizetype row = 0; row < table.rowCount(); ++row)
        for (int field = 0; field < int(table.fields().size()); ++field)
            characters += table.value(row, field).toString().size();
    return characters < 0;
}

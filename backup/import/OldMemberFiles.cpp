#include "OldMemberFiles.h"

#include "OldValues.h"

#include "platform/ClubFolder.h"
#include "platform/ReadFiles.h"
#include "platform/WinPath.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QtEndian>

namespace dasi {

namespace {

bool readOldTable(const QString &folder, const QString &name, const QStringList &required, DbfTable &table,
                  QString *reason)
{
    const QString path = DbfTable::findFile(folder, name);
    if (path.isEmpty()) {
        *reason = QStringLiteral("Die Datei %1 fehlt im Ordner %2.").arg(name, QDir::toNativeSeparators(folder));
        return false;
    }
    if (!table.open(path, reason))
        return false;
    for (const QString &field : required)
        if (table.fieldIndex(field) < 0) {
            *reason = QStringLiteral("Der Datei %1 fehlt das Feld %2.").arg(QDir::toNativeSeparators(path), field);
            return false;
        }
    return true;
}

// Keys and numbers that the club's LONG columns cannot hold would wrap around when taken over (two addresses under
// one key, an address under no key): the whole import is refused before anything is deleted or written.
bool numbersFit(const DbfTable &table, const QString &name, const QStringList &fields, QString *reason)
{
    for (const QString &field : fields) {
        const int column = table.fieldIndex(field);
        if (column < 0)
            continue;
        for (qsizetype row = 0; row < table.rowCount(); ++row) {
            const QVariant value = table.value(row, column);
            if (!oldNumber(value) || oldLong(value))
                continue;
            *reason = QStringLiteral("Die Datei %1 enthält im Datensatz %2 im Feld %3 den Wert %4, den die "
                                     "Mitgliederdatenbank nicht aufnehmen kann: erlaubt sind ganze Zahlen von "
                                     "-2147483648 bis 2147483647. Der Import wird nicht begonnen.")
                          .arg(name)
                          .arg(table.recordNumber(row))
                          .arg(field, value.toString().trimmed());
            return false;
        }
    }
    return true;
}

const char *const tableNames[] = {"ADRESSEN.DBF", "EHE_ADR.DBF",  "MITGL1.DBF", "EHE_MIT1.DBF",
                                  "MITGL2.DBF",   "EHE_MIT2.DBF", "STAMM1.DBF", "STAMM2.DBF"};

// The settings table in the folder ZENTRAL beside the member folder; "" when there is none.
QString settingsFile(const QString &folder)
{
    // Found without regard to case, through the club's folder as held where the old data lie in it.
    const QString central = platform::findPath(QDir::cleanPath(QDir(folder).filePath(QStringLiteral("../ZENTRAL"))));
    if (platform::entryAt(central) != platform::HeldFolder::Entry::Folder)
        return {};
    return DbfTable::findFile(central, QStringLiteral("SETUP.DBF"));
}

// Why the import's files together are more than a club's old data can be; empty when they are not. Judged by the
// files' sizes and the record counts their headers declare, before any of them is read: every table is held whole
// while the import runs, and each record costs the import memory of its own.
QString beyondAClub(const QString &folder)
{
    QStringList files;
    for (const char *name : tableNames) {
        const QString table = DbfTable::findFile(folder, QString::fromLatin1(name));
        if (table.isEmpty())
            continue;
        files << table;
        const QFileInfo info(table);
        if (const QString memo =
                DbfTable::findFile(info.absolutePath(), info.completeBaseName() + QStringLiteral(".dbt"));
            !memo.isEmpty())
            files << memo;
    }
    const QString settings = settingsFile(folder);
    if (!settings.isEmpty())
        files << settings;
    qint64 bytes = 0;
    qint64 records = 0;
    for (const QString &file : files) {
        const qint64 size = std::max<qint64>(platform::sizeAt(file), 0);
        // A file beyond the whole bound alone is beyond its own: its reader refuses it, naming it.
        if (size > OldMemberFiles::mostBytes)
            return {};
        bytes += size;
        // The records a table's header declares, as far as the file holds them (the reader refuses a table that
        // declares more, or is none, naming it; so does it a pipe or device).
        QByteArray head;
        if (file.endsWith(QLatin1String(".dbt"), Qt::CaseInsensitive) ||
            platform::readFileHead(file, 12, head) != platform::ReadOpening::Opened || head.size() < 12)
            continue;
        const unsigned char version = static_cast<unsigned char>(head[0]) & 0x07;
        const qint64 declared = qFromLittleEndian<quint32>(head.constData() + 4);
        const qint64 headerLength = qFromLittleEndian<quint16>(head.constData() + 8);
        const qint64 recordLength = qFromLittleEndian<quint16>(head.constData() + 10);
        if ((version == 3 || version == 4) && recordLength > 0 && size > headerLength)
            records += std::min(declared, (size - headerLength) / recordLength);
    }
    const QLocale german(QLocale::German);
    const QString shown = QDir::toNativeSeparators(folder);
    if (bytes > OldMemberFiles::mostBytes)
        return QStringLiteral(
                   "Die Dateien der Altdaten im Ordner %1 sind zusammen %2 MB groß, mehr als die Daten eines "
                   "Vereins sein können (höchstens %3 MB). Der Import wird nicht begonnen.")
            .arg(shown, german.toString((bytes + platform::MiB - 1) / platform::MiB),
                 german.toString(OldMemberFiles::mostBytes / platform::MiB));
    if (records > OldMemberFiles::mostRecords)
        return QStringLiteral("Die Dateien der Altdaten im Ordner %1 halten zusammen %2 Datensätze, mehr als die Daten "
                              "eines Vereins halten können (höchstens %3). Der Import wird nicht begonnen.")
            .arg(shown, german.toString(records), german.toString(OldMemberFiles::mostRecords));
    return {};
}

} // namespace

bool OldMemberFiles::read(const QString &folder, QString *reason)
{
    if (const QString beyond = beyondAClub(folder); !beyond.isEmpty()) {
        *reason = beyond;
        return false;
    }
    const QStringList address{QStringLiteral("ADR_INR"), QStringLiteral("NAME1")};
    const QStringList memberData{QStringLiteral("ADR_INR")};
    const QStringList memberships{QStringLiteral("MITGL_INR"), QStringLiteral("ART"), QStringLiteral("NR")};
    const QStringList catalogue{QStringLiteral("ART"), QStringLiteral("NR")};
    if (!readOldTable(folder, QStringLiteral("ADRESSEN.DBF"), address, adressen, reason) ||
        !readOldTable(folder, QStringLiteral("EHE_ADR.DBF"), address, eheAdr, reason) ||
        !readOldTable(folder, QStringLiteral("MITGL1.DBF"), memberData, mitgl1, reason) ||
        !readOldTable(folder, QStringLiteral("EHE_MIT1.DBF"), memberData, eheMit1, reason) ||
        !readOldTable(folder, QStringLiteral("MITGL2.DBF"), memberships, mitgl2, reason) ||
        !readOldTable(folder, QStringLiteral("EHE_MIT2.DBF"), memberships, eheMit2, reason) ||
        !readOldTable(folder, QStringLiteral("STAMM1.DBF"), catalogue, stamm1, reason) ||
        !readOldTable(folder, QStringLiteral("STAMM2.DBF"), catalogue, stamm2, reason))
        return false;
    const QStringList addressNumbers{QStringLiteral("ADR_INR"), QStringLiteral("MITGL_INR")};
    const QStringList memberNumbers{QStringLiteral("ADR_INR"), QStringLiteral("ZAHL_ADINR"), QStringLiteral("MITGL_NR"),
                                    QStringLiteral("FAM_NR")};
    const QStringList catalogueNumbers{QStringLiteral("NR")};
    if (!numbersFit(adressen, QStringLiteral("ADRESSEN.DBF"), addressNumbers, reason) ||
        !numbersFit(eheAdr, QStringLiteral("EHE_ADR.DBF"), addressNumbers, reason) ||
        !numbersFit(mitgl1, QStringLiteral("MITGL1.DBF"), memberNumbers, reason) ||
        !numbersFit(eheMit1, QStringLiteral("EHE_MIT1.DBF"), memberNumbers, reason) ||
        !numbersFit(stamm1, QStringLiteral("STAMM1.DBF"), catalogueNumbers, reason) ||
        !numbersFit(stamm2, QStringLiteral("STAMM2.DBF"), catalogueNumbers, reason))
        return false;
    // The settings lie beside the member folder; without them the club keeps its own.
    setup.reset();
    if (const QString settings = settingsFile(folder); !settings.isEmpty() && platform::sizeAt(settings) > 0) {
        setup.emplace();
        if (!setup->open(settings, reason))
            return false;
    }
    // What the import takes into the club is what the records name: records that share one memo each take it. The
    // files may be small and their records still name more than a club's old data can be.
    qint64 taken = 0;
    for (const DbfTable *table : {&adressen, &eheAdr, &mitgl1, &eheMit1, &mitgl2, &eheMit2, &stamm1, &stamm2})
        taken += table->tableBytes() + table->memoBytesReferenced();
    if (setup)
        taken += setup->tableBytes() + setup->memoBytesReferenced();
    if (taken > mostBytes) {
        const QLocale german(QLocale::German);
        *reason =
            QStringLiteral("Die Datensätze der Altdaten im Ordner %1 halten mit den Notizen, auf die sie "
                           "verweisen, zusammen %2 MB, mehr als die Daten eines Vereins sein können (höchstens "
                           "%3 MB). Der Import wird nicht begonnen.")
                .arg(QDir::toNativeSeparators(folder), german.toString((taken + platform::MiB - 1) / platform::MiB),
                     german.toString(mostBytes / platform::MiB));
        return false;
    }
    return true;
}

} // namespace dasi

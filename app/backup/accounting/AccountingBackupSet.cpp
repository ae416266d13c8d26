/*
 * Defines the names and the text format that tie a database copy to its description, and reads
 * both back. When writing, backupFolder and backupBaseName give place and name, companionLines
 * collects the values and writeCompanion encodes them. When reading, parseBackupFileName and
 * companionOf work from the name alone, while the result of readCompanion is meant for
 * readCompanionData. The values carry no labels and are known only by their position, so the
 * writing and the reading side must change together.
 */
#include "AccountingBackupSet.h"

#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUDATENSICHERUNGItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/BasicConversions.h"
#include "platform/PrivateFiles.h"
#include "platform/ReadFiles.h"
#include "platform/TextFiles.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QStringDecoder>

namespace backupscreens::accounting {

namespace {

// A number with a blank before a value that is not negative and a blank after it, as readers expect it.
QString numberLine(qint64 value)
{
    // 5 becomes " 5 " and -1 becomes "-1 ", as the minus sign takes the place of the leading
    // blank.
    return (value >= 0 ? QStringLiteral(" ") : QString()) + QString::number(value) + QLatin1Char(' ');
}

QString flagLine(bool value)
{
    // True is written as "-1 " and false as " 0 "; flagOf trims the blanks again.
    return numberLine(value ? -1 : 0);
}

// The short date, with the time when the value has one.
QString dateLine(const QDateTime &value)
{
    return value.isValid() ? conv::CStr(value) : QString();
}

bool flagOf(const QString &line)
{
    // Only -1 and the word WAHR, in any case, count as true; an empty line, "0" or even "1" is
    // false.
    const QString trimmed = line.trimmed();
    return trimmed == QLatin1String("-1") || trimmed.toUpper() == QLatin1String("WAHR");
}

// A whole number of that part of a name; none when the part holds anything else.
std::optional<qint32> wholeNumber(const QString &part)
{
    // Nine digits at most keep the value within qint32: 999999999 fits, while ten digits could
    // overflow.
    if (part.isEmpty() || part.size() > 9)
        return std::nullopt;
    // isDigit also accepts digits of other scripts, hence the second test for ASCII. A sign or a
    // blank is refused too, so no part can be negative.
    for (const QChar c : part)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    return part.toInt();
}

} // namespace

QString backupBaseName(const QDateTime &time, qint32 recordId, qint32 client, qint32 year)
{
    // Row 12, client 3001 and year 2023, saved on 5 March 2024 at 14:07:09, give
    // "2024_03_05_14_07_09_12_3001_2023". parseBackupFileName relies on this order and on the
    // underscores.
    return time.toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss")) + QLatin1Char('_') + QString::number(recordId) +
           QLatin1Char('_') + QString::number(client) + QLatin1Char('_') + QString::number(year);
}

QString backupFolder(const QString &target, qint32 client, const QDateTime &time)
{
    // The folder name stops at the minute, so pairs of one client made within the same minute
    // share a folder and are told apart by their base names.
    return platform::withTrailingSeparator(target) + QString::number(client) + QLatin1Char('/') +
           time.toString(QStringLiteral("yyyy-MM-dd-HH-mm")) + QLatin1Char('/');
}

std::optional<BackupFileName> parseBackupFileName(const QString &fileName)
{
    QStringList parts = fileName.split(QLatin1Char('_'));
    if (parts.size() != 9)
        return std::nullopt;
    // The last part carries the extension.
    const qsizetype dot = parts[8].indexOf(QLatin1Char('.'));
    // Cut at the first dot, so "2023.mdb" leaves "2023"; a name without extension passes
    // unchanged.
    if (dot >= 0)
        parts[8].truncate(dot);
    std::vector<qint32> numbers;
    for (const QString &part : parts) {
        const std::optional<qint32> number = wholeNumber(part);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    const QDate date(numbers[0], numbers[1], numbers[2]);
    const QTime time(numbers[3], numbers[4], numbers[5]);
    // Parts 0 to 5 are the time, 6 the catalogue row, 7 the client and 8 the year. The row number
    // is not checked for a range, so 0 passes.
    if (!date.isValid() || !time.isValid() || numbers[7] < 1 || numbers[8] < 1900 || numbers[8] > 2999)
        return std::nullopt;
    return BackupFileName{QDateTime(date, time), numbers[6], numbers[7], numbers[8]};
}

QStringList companionLines(const clsFIBUMANDANTENItem &client, const clsFIBUDATENSICHERUNGItem &row,
                           const clsFIBUBUCHUNGSJAHRItem &year)
{
    QString note = row.NOTIZ();
    note.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The order is the format: readCompanionData picks the entries by index, so one inserted in
    // the middle would shift all those after it.
    return {client.KURZNAME(),
            QString::number(year.JAHR()),
            client.DATEV_BERATERNAME(),
            client.DATEV_BERATERNR(),
            client.DATEV_KONTROLLZAHL(),
            client.DATEV_MANDANTENNR(),
            dateLine(client.ERSTES_BJ()),
            client.FA(),
            flagLine(client.KZBU_KOST()),
            flagLine(client.KZBU_OP()),
            flagLine(client.KZBU_UST()),
            flagLine(client.KZUSTVOR()),
            numberLine(client.NR()),
            client.ORT(),
            client.PLZ(),
            client.STEUERNUMMER(),
            client.STRASSE(),
            client.USTVORINTERVALL(),
            client.WJ_VON(),
            client.WJ_BIS(),
            client.WKZ(),
            row.NAME(),
            note,
            dateLine(row.DATUM()),
            flagLine(year.KZABWEICHEND()),
            year.NAME()};
}

bool writeCompanion(const platform::HeldFolder &folder, const QString &name, const QStringList &lines, QString *failure)
{
    // A line break inside a text would shift every later line.
    QStringList flat;
    for (QString line : lines)
        flat << line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The last line gets a line break as well, which readCompanion takes into account when it
    // splits the text.
    return platform::writeWholeFile(folder, name,
                                    platform::encode(flat.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                                     platform::TextEncoding::Windows1252),
                                    failure);
}

QStringList readCompanion(const platform::HeldFolder &folder, const QString &name, QString *failure)
{
    // A backup folder may come from anywhere: a pipe at the name, a link to a device or a file of many GB is no
    // companion of a backup, whose two dozen lines take a few hundred bytes and a note of many pages far less.
    QByteArray content;
    QString why;
    switch (platform::readWholeFile(folder, name, {1 * platform::MiB, "die Angaben einer Sicherung"}, content, &why)) {
    case platform::ReadOpening::Opened:
        break;
    case platform::ReadOpening::Missing:
        why = QStringLiteral("Die Datei %1 mit den Angaben der Sicherung fehlt.")
                  .arg(QDir::toNativeSeparators(folder.filePath(name)));
        // A missing file only gets its own message; it then leaves by the same path as the other
        // failures, with no lines.
        [[fallthrough]];
    default:
        if (failure)
            *failure = why;
        return {};
    }
    const QString text = QStringDecoder("windows-1252").decode(content);
    if (text.isEmpty())
        return {};
    // Splitting at LF and dropping a trailing CR reads files with either kind of line end.
    QStringList lines = text.split(QStringLiteral("\n"));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The final line break leaves one empty entry after the split: 26 written lines come back as
    // 27. Only that one is removed, so an empty year name on the last line is kept.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString companionOf(const QString &backupFile)
{
    if (!backupFile.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        return QString();
    // Chopping three characters keeps the dot: "x.MDB" becomes "x.dat".
    return backupFile.chopped(3) + QStringLiteral("dat");
}

std::optional<Companion> readCompanionData(const QStringList &lines)
{
    // This check covers the fixed indexes up to 22 used below; the last two entries have their own
    // check.
    if (lines.size() < 24)
        return std::nullopt;
    Companion data;
    data.kurzname = lines[0];
    data.yearText = lines[1].trimmed();
    data.beraterName = lines[2];
    data.beraterNr = lines[3];
    data.kontrollzahl = lines[4];
    data.mandantenNr = lines[5];
    data.erstesBJ = conv::CDate(lines[6].trimmed());
    data.finanzamt = lines[7];
    data.kost = flagOf(lines[8]);
    data.op = flagOf(lines[9]);
    data.ust = flagOf(lines[10]);
    data.ustVor = flagOf(lines[11]);
    // Index 12, the client number, is passed over here, as is the backup date at index 23.
    data.ort = lines[13];
    data.plz = lines[14];
    data.steuernummer = lines[15];
    data.strasse = lines[16];
    data.ustIntervall = lines[17];
    data.wjVon = lines[18].trimmed();
    data.wjBis = lines[19].trimmed();
    data.wkz = lines[20];
    data.backupName = lines[21];
    data.backupNote = lines[22];
    // With 25 lines the year details are left out as with 24, since both entries are needed.
    if (lines.size() >= 26) {
        data.hasYearDetails = true;
        data.deviating = flagOf(lines[24]);
        data.yearName = lines[25];
    }
    return data;
}

} // namespace backupscreens::accounting

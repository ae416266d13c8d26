#pragma once
// The files of an accounting backup: per client and fiscal year a copy of the year's database and a companion
// file of 26 lines that describes the client, the backup and the year, in a folder per client and minute. The
// names carry the time of the backup, its catalogue row, the client and the year, so that a restore finds
// client and year again from the name alone; the companion file gives the client's details for a client the
// accounting no longer has.

#include "platform/HeldFolder.h"

#include <optional>
#include <QDateTime>
#include <QString>
#include <QStringList>

class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUDATENSICHERUNGItem;
class clsFIBUMANDANTENItem;

namespace backupscreens::accounting {

// "yyyy_mm_dd_hh_mm_ss_<row>_<client>_<year>", the name of both files of a pair without extension.
QString backupBaseName(const QDateTime &time, qint32 recordId, qint32 client, qint32 year);
// The folder of a pair below the chosen target: "<client>/<yyyy-mm-dd-hh-mm>/".
QString backupFolder(const QString &target, qint32 client, const QDateTime &time);

// What the name of a backup file says; none when it does not split at "_" into nine whole numbers, with a valid
// time of backup, a client number from 1 to 999999999 and a fiscal year from 1900 to 2999 (the ninth part may
// carry the file's extension).
struct BackupFileName
{
    QDateTime time;
    qint32 recordId = 0;
    qint32 client = 0;
    qint32 year = 0;
};
std::optional<BackupFileName> parseBackupFileName(const QString &fileName);

// The companion file's lines for the client, the catalogue row and the fiscal year.
QStringList companionLines(const clsFIBUMANDANTENItem &client, const clsFIBUDATENSICHERUNGItem &row,
                           const clsFIBUBUCHUNGSJAHRItem &year);
// The file `name` in the folder held as `folder`, written in the Windows ANSI code page with CR LF after each line;
// the reason when it fails.
bool writeCompanion(const platform::HeldFolder &folder, const QString &name, const QStringList &lines,
                    QString *failure);
// The lines of the companion file `name` in the folder held as `folder`; none when it is missing or empty, or is no
// companion (a link, a pipe or device at its name, a file larger than a companion can be), and then, but for an empty
// one, `failure` says why, naming the file.
QStringList readCompanion(const platform::HeldFolder &folder, const QString &name, QString *failure = nullptr);
// The companion file of a backup file: the same name with ".dat" in place of ".mdb" (in any case); "" for a name
// that does not end in ".mdb".
QString companionOf(const QString &backupFile);

// What a companion file of 24 (the earlier layout) or 26 lines says; none with fewer than 24 lines.
struct Companion
{
    QString kurzname;
    QString yearText; // line 2
    QString beraterName, beraterNr, kontrollzahl, mandantenNr;
    QDateTime erstesBJ;
    QString finanzamt;
    bool kost = false, op = false, ust = false, ustVor = false;
    QString ort, plz, steuernummer, strasse, ustIntervall, wjVon, wjBis, wkz;
    QString backupName, backupNote;
    bool hasYearDetails = false; // 26 lines: the two lines of the fiscal year follow
    bool deviating = false;      // line 25
    QString yearName;            // line 26
};
std::optional<Companion> readCompanionData(const QStringList &lines);

} // namespace backupscreens::accounting

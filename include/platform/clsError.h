#pragma once
// One collected error: what failed, where, for whom, and the versions of the deliverables at the time.

#include <QPointer>
#include <QString>

class clsErrors;

class clsError
{
public:
    qint32 NR = 0;
    QString DescriptionOriginal;
    QString DescriptionFrontend;
    QString Zusatz;
    QString Objekt;
    QString Routine;
    QString CurrentUser;
    QString Datum;
    QString Uhrzeit;
    QString Databasename;
    QString DBUsername;
    QString ZE_TAVORO_Version;
    QString ZR_TAVORO_Version;
    QString ZR_FIBU_Version;
    QString ZR_DRUCKSPOOLER_Version;
    QString ZR_DDC_Version;
    QString ZR_DBLAYER_Version;
    QString ZR_DASI_Version;
    QString DB_Version_MV;
    QString DB_Version_FIBU;
    QString DB_Version_DDC;
    qint32 ColIndex = 0;
    QPointer<clsErrors> Parent;
    // An expected condition the user is told of with a notice ("Hinweis"), no fault of the program: it stops the
    // operation as an error does, but goes neither into the error log nor into the error window.
    bool KZHinweis = false;

    // The record of the error log: NR bare, the other 17 fields in double quotes, joined by ",".
    QString logLine() const;
    // Reads a record written by logLine back into its 18 fields; empty when the line is no record.
    static QStringList parseLogLine(const QString &line);
};

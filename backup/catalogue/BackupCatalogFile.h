#pragma once
// The line format of the backup and restore catalogues (BACKUP.dat, RESTORE.dat, and DASI.DAT in a backup folder):
// eight fields separated by ",": NAME, TYP, BENUTZER, DATUM, LUSER, LAENDERUNG, GRUND, SPEICHERORT; texts between
// double quotes, dates as #yyyy-mm-dd hh:mm:ss#. A double quote inside a text is written twice, and a line break
// inside a text stays inside its quotes, so that every text reads back as it was written. The reader keeps every
// record it cannot read as it stands.

#include <QDateTime>
#include <QString>
#include <vector>

namespace dasi {

struct CatalogRecord
{
    QString NAME;
    qint32 TYP = 0;
    QString BENUTZER;
    QDateTime DATUM;
    QString LUSER;
    QDateTime LAENDERUNG;
    QString GRUND;
    QString SPEICHERORT;
};

// One record as it stands in the file, ended by CR LF.
QString catalogLine(const CatalogRecord &record);

struct CatalogFileRecord
{
    QString text; // the record as it stood in the file, without its CR LF
    bool readable = false;
    CatalogRecord record;
};

// The records of a file's text (UTF-8; a file that is no UTF-8 is read as Windows-1252, as older files were
// written). A record runs to the first line end outside quotes.
std::vector<CatalogFileRecord> readCatalog(const QByteArray &content);

// A date of a catalogue record in its written form.
QString catalogDate(const QDateTime &value);

} // namespace dasi

#pragma once
// The files of a DATEV handover in the bookings layout with the account number extension (KNE): the data file
// "ED00001" in blocks of 256 bytes (a header, the version record, one record per booking, the group total and the
// client's end), and the control file "DV01" that names it. Texts are in the Windows code page; no record
// crosses a block, the rest of a block is filled with zero bytes.

#include "platform/Amount.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

namespace exchange::kne {

constexpr int blockSize = 256;
const QString dataFileName = QStringLiteral("ED00001");
const QString controlFileName = QStringLiteral("DV01");

struct Header
{
    qint32 datentraeger = 1;      // 1 to 999
    QString namenskuerzel;        // two characters
    qint32 berater = 0;           // 1 to 9999999
    qint32 mandant = 0;           // 1 to 99999
    qint32 abrechnungsnummer = 1; // 1 to 9999
    qint32 jahr = 0;              // the fiscal year, of which the last two digits are written
    QDate von, bis;               // the period the bookings belong to
};

struct Booking
{
    money::Amount umsatz; // positive: on the debit side of Konto, negative: on its credit side
    qint32 gegenkonto = 0;
    qint32 beleg = 0; // 0: none
    QDate datum;
    qint32 konto = 0;
    QString text;
};

// The longest booking text the layout takes.
constexpr int textLength = 30;

// The data file of the bookings under that header.
QByteArray dataFile(const Header &header, const std::vector<Booking> &bookings);
// The control file for a data file of `blocks` blocks.
QByteArray controlFile(const Header &header, qint32 blocks);

} // namespace exchange::kne

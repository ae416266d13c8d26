#pragma once
// The files of a DATEV handover in the published bookings layout with the account number extension (KNE):
//
// - The control file "EV01": 128-byte records, no line ends. First the carrier record: carrier number (3 digits),
//   three blanks, adviser number (7 digits), adviser name (9, left-aligned), a blank, the count of data files and
//   the number of the last one (5 digits each), 95 blanks. Then one record per data file: "V", the file's number (5
//   digits), the header's fields from the application number to the year (22), "0000", first and last day, journal page
//   and password as in the header (19), the data file's count of blocks (5 digits), the last journal page "001", a
//   blank and "1", the version text (10), 57 blanks.
// - The data file "ED00001": blocks of 256 bytes. Records are laid one after another; the rest of a block is filled
//   with zero bytes, at least the last 6 bytes of every block stay zero, and a record that does not fit starts the
//   next block. Records:
//   - the header, 80 bytes: 0x1D 0x18 "1", carrier number (3), application "11" (bookings of a period), name
//     short (2), adviser (7 digits), client (5 digits), settlement number (4 digits) and the year's last two digits,
//     first and last day (ddmmyy each), journal page "001", password (4), application info (16) and input info
//     (16) as blanks, "y";
//   - the version record: 0xB5, "1,<account length>,<account length>,SELF", 0x1C, "y";
//   - one record per booking, each field opened by its marker: "+" or "-" and the amount in cents without leading
//     zeros ("+": on the debit side of the account), "l" the posting key (amendment digit and tax digit; "40"
//     takes the amount as it stands, without the automatic tax of the adviser's accounts), "a" contra account,
//     0xBD voucher field 1 (up to 12 characters) ended by 0x1C, "d" the date as day and two-digit month (the day's
//     leading zero may be left out), "e" account, 0x1E booking text (up to 30 characters) ended by 0x1C, 0xB3
//     currency ended by 0x1C, and "y" to end it;
//   - the total of the amounts without sign: "x", the cents in 14 digits, "y";
//   - the client's end: "z".
//   Texts hold the characters of the layout's set that are plain ASCII: blank to "Z", "_" to "z".

#include "platform/Amount.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

namespace exchange::kne {

constexpr int blockSize = 256;
// The bytes of a block that records may take; the rest stays zero.
constexpr int blockUsable = blockSize - 6;
const QString dataFileName = QStringLiteral("ED00001");
const QString controlFileName = QStringLiteral("EV01");

struct Header
{
    qint32 datentraeger = 1;      // 1 to 999
    QString namenskuerzel;        // two characters
    qint32 berater = 0;           // 1 to 9999999
    QString beratername;          // the adviser's name, of which 9 characters are written
    qint32 mandant = 0;           // 1 to 99999
    qint32 abrechnungsnummer = 1; // 1 to 69
    qint32 jahr = 0;              // the fiscal year, of which the last two digits are written
    QDate von, bis;               // the period the bookings belong to
};

// The highest settlement number; the numbers of a client's year go round from 1 to it.
constexpr qint32 lastSettlement = 69;
// The posting key that takes an amount as it stands: no tax is split off on an automatic account.
constexpr qint32 withoutAutomaticTax = 40;

struct Booking
{
    money::Amount umsatz;    // positive: on the debit side of Konto, negative: on its credit side
    qint32 buSchluessel = 0; // the posting key; 0: none
    qint32 gegenkonto = 0;
    qint32 beleg = 0; // 0: none
    QDate datum;
    qint32 konto = 0;
    QString text;
};

// The longest booking text the layout takes.
constexpr int textLength = 30;
// A text as the layout takes it, cut to `width` characters: umlauts written out, accents dropped, brackets and bars
// as their nearest allowed character, anything else the layout has not as "?".
QByteArray layoutText(const QString &text, int width);

// The data file of the bookings under that header.
QByteArray dataFile(const Header &header, const std::vector<Booking> &bookings);
// The control file for a data file of `blocks` blocks.
QByteArray controlFile(const Header &header, qint32 blocks);

} // namespace exchange::kne

#include "KneFile.h"

#include "platform/TextFiles.h"

namespace exchange::kne {

namespace {

constexpr char textEnd = '\x1C';
constexpr char recordEnd = 'y';

QByteArray digits(qint64 value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0', true);
}

QByteArray blanks(int width)
{
    return QByteArray(width, ' ');
}

QByteArray ddmmyy(const QDate &date)
{
    return date.toString(QStringLiteral("ddMMyy")).toLatin1();
}

QByteArray settlement(const Header &h)
{
    return digits(h.abrechnungsnummer, 4) + digits(h.jahr % 100, 2);
}

// A text as the layout takes it: in the Windows code page, without control bytes (0x1C ends a text).
QByteArray layoutText(const QString &text, int width)
{
    QByteArray bytes = platform::encode(text.left(width), platform::TextEncoding::Windows1252);
    for (char &byte : bytes)
        if (static_cast<unsigned char>(byte) < 0x20)
            byte = ' ';
    return bytes;
}

QByteArray headerRecord(const Header &h)
{
    QByteArray record("\x1D\x18"
                      "1");
    record += digits(h.datentraeger, 3);
    record += "11";
    record += layoutText(h.namenskuerzel, 2).leftJustified(2, ' ', true);
    record += digits(h.berater, 7);
    record += digits(h.mandant, 5);
    record += settlement(h);
    record += ddmmyy(h.von) + ddmmyy(h.bis);
    record += "001";      // first page of the journal
    record += blanks(4);  // password
    record += blanks(16); // application info
    record += blanks(16); // input info
    record += recordEnd;
    return record;
}

QByteArray versionRecord()
{
    return QByteArray("\xB5"
                      "1,4,4,SELF") +
           textEnd + recordEnd;
}

QByteArray bookingRecord(const Booking &b)
{
    QByteArray record(b.umsatz < money::Amount() ? "-" : "+");
    record += QByteArray::number(b.umsatz.abs().cents());
    record += 'a' + QByteArray::number(b.gegenkonto);
    if (b.beleg > 0)
        record += 'b' + QByteArray::number(b.beleg) + textEnd;
    record += 'd' + QByteArray::number(b.datum.day()) + digits(b.datum.month(), 2);
    record += 'e' + QByteArray::number(b.konto);
    record += 'x' + layoutText(b.text, textLength) + textEnd;
    record += "\xB3"
              "EUR";
    record += textEnd;
    record += recordEnd;
    return record;
}

// Records laid into blocks: a record that does not fit the rest of a block starts the next one.
class Blocks
{
public:
    void add(const QByteArray &record)
    {
        const qsizetype used = m_bytes.size() % blockSize;
        if (used > 0 && used + record.size() > blockSize)
            m_bytes.append(QByteArray(blockSize - used, '\0'));
        m_bytes.append(record);
    }
    QByteArray close()
    {
        if (const qsizetype used = m_bytes.size() % blockSize; used > 0)
            m_bytes.append(QByteArray(blockSize - used, '\0'));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
};

} // namespace

QByteArray dataFile(const Header &header, const std::vector<Booking> &bookings)
{
    Blocks blocks;
    blocks.add(headerRecord(header));
    blocks.add(versionRecord());
    money::Amount total;
    for (const Booking &booking : bookings) {
        blocks.add(bookingRecord(booking));
        total += booking.umsatz.abs();
    }
    blocks.add('x' + digits(total.cents(), 14) + recordEnd);
    blocks.add("z");
    return blocks.close();
}

QByteArray controlFile(const Header &header, qint32 blocks)
{
    // The carrier: its number, the adviser, the count of data files and the last one.
    QByteArray carrier = digits(header.datentraeger, 3) + blanks(3) + digits(header.berater, 7) + blanks(9) +
                         blanks(1) + digits(1, 5) + digits(1, 5);
    // The data file: its number, application, adviser, client, settlement, period, journal page and size.
    QByteArray file = digits(1, 5) + "11" + layoutText(header.namenskuerzel, 2).leftJustified(2, ' ', true) +
                      digits(header.berater, 7) + digits(header.mandant, 5) + settlement(header) + digits(0, 4) +
                      ddmmyy(header.von) + ddmmyy(header.bis) + "001" + blanks(4) + digits(blocks, 5) + "001" +
                      blanks(1) + "1" + "1,4,4,SELF";
    return carrier.leftJustified(128, ' ') + file.leftJustified(128, ' ');
}

} // namespace exchange::kne

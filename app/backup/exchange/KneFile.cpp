#include "KneFile.h"

namespace exchange::kne {

namespace {

constexpr char textEnd = '\x1C';
constexpr char recordEnd = 'y';
constexpr int controlRecordLength = 128;
const QByteArray versionText("1,4,4,SELF");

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
    return '\xB5' + versionText + textEnd + recordEnd;
}

QByteArray bookingRecord(const Booking &b)
{
    QByteArray record(b.umsatz < money::Amount() ? "-" : "+");
    record += QByteArray::number(b.umsatz.abs().cents());
    if (b.buSchluessel > 0)
        record += 'l' + QByteArray::number(b.buSchluessel);
    record += 'a' + QByteArray::number(b.gegenkonto);
    if (b.beleg > 0)
        record += '\xBD' + QByteArray::number(b.beleg) + textEnd;
    record += 'd' + QByteArray::number(b.datum.day()) + digits(b.datum.month(), 2);
    record += 'e' + QByteArray::number(b.konto);
    if (const QByteArray text = layoutText(b.text, textLength); !text.isEmpty())
        record += '\x1E' + text + textEnd;
    record += '\xB3' + QByteArray("EUR") + textEnd;
    record += recordEnd;
    return record;
}

// Records laid into blocks: a record that does not fit the usable rest of a block starts the next one.
class Blocks
{
public:
    void add(const QByteArray &record)
    {
        const qsizetype used = m_bytes.size() % blockSize;
        if (used > 0 && used + record.size() > blockUsable)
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

QByteArray layoutText(const QString &text, int width)
{
    // The layout's character set holds the plain ASCII characters from the blank to "Z" and from "_" to "z" (the
    // rest of it are its own codes of the umlauts, which adviser programs read differently): what a text holds
    // beyond is written out, dropped or given the nearest character of the set, so that every adviser's program
    // takes it as it stands.
    QString spelled = text;
    const std::pair<const char16_t *, const char *> writtenOut[] = {
        {u"ä", "ae"}, {u"ö", "oe"}, {u"ü", "ue"}, {u"Ä", "Ae"}, {u"Ö", "Oe"}, {u"Ü", "Ue"}, {u"ß", "ss"}, {u"€", "EUR"},
        {u"[", "("},  {u"]", ")"},  {u"{", "("},  {u"}", ")"},  {u"\\", "/"}, {u"|", "/"},  {u"^", " "},  {u"~", "-"}};
    for (const auto &[from, to] : writtenOut)
        spelled.replace(QString::fromUtf16(from), QLatin1String(to));
    QByteArray bytes;
    for (const QChar c : spelled.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char16_t code = c.unicode();
        const bool inSet = (code >= 0x20 && code <= 0x5A) || (code >= 0x5F && code <= 0x7A);
        bytes += inSet ? char(code) : (code < 0x20 ? ' ' : '?');
    }
    return bytes.left(width);
}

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
    // The carrier: its number, the adviser (number and name), the count of data files and the last one's number.
    const QByteArray carrier = digits(header.datentraeger, 3) + blanks(3) + digits(header.berater, 7) +
                               layoutText(header.beratername, 9).leftJustified(9, ' ', true) + blanks(1) +
                               digits(1, 5) + digits(1, 5);
    // The data file: its number, its header's fields, its size in blocks, the last journal page and the version.
    const QByteArray file = 'V' + dataFileName.right(5).toLatin1() + "11" +
                            layoutText(header.namenskuerzel, 2).leftJustified(2, ' ', true) +
                            digits(header.berater, 7) + digits(header.mandant, 5) + settlement(header) + digits(0, 4) +
                            ddmmyy(header.von) + ddmmyy(header.bis) + "001" + blanks(4) + digits(blocks, 5) + "001" +
                            blanks(1) + "1" + versionText;
    return carrier.leftJustified(controlRecordLength, ' ') + file.leftJustified(controlRecordLength, ' ');
}

} // namespace exchange::kne

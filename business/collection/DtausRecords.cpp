/*
 * Builds the fixed-width records of a bank file: one header, a record per payment and one footer.
 * Each record class hands its layout table to DtausRecord, which fills every field to full width
 * at construction, so a field never set still takes up its place. Callers then fill fields through
 * set and setAmount, which return false and leave a message when a value doesn't fit. GetString
 * comes last: it joins the fields in layout order and turns them into bytes of the layout's
 * character set. DtausFile prepares one payment record with the shared fields and copies it for
 * each payment.
 */
#include "tavoro/collection/DtausRecords.h"

#include <array>

namespace dtaus {

namespace {

using K = FieldKind;

// Rows are found by their Feld constant used as an index, so their order must match the constants.
// The widths add up to 128, the length the constructor puts in Feld01; a changed width has to keep
// that sum.
constexpr std::array<FieldFormat, clsDTAHeader::FieldCount> headerLayout{{
    {"Feld01", "Satzlänge", 4, K::Numeric},
    {"Feld02", "Satzart", 1, K::Text},
    {"Feld03", "Dateikennzeichen", 2, K::Text},
    {"Feld04", "Bankleitzahl des Auftraggebers", 8, K::Numeric},
    {"Feld05", "Bankleitzahl (Nullen)", 8, K::Numeric},
    {"Feld06", "Name des Auftraggebers", 27, K::Text},
    {"Feld07", "Erstellungsdatum", 6, K::Numeric},
    {"Feld08", "Leerfeld", 4, K::Text},
    {"Feld09", "Kontonummer des Auftraggebers", 10, K::Numeric},
    {"Feld10", "Referenznummer", 10, K::Numeric},
    {"Feld11a", "Reserve", 15, K::Text},
    {"Feld11b", "Ausführungsdatum", 8, K::Text},
    {"Feld11c", "Reserve", 24, K::Text},
    {"Feld12", "Währungskennzeichen", 1, K::Text},
}};

// Feld01 to Feld18 make up the base part, Feld19/20 and Feld21/22 one extension each. Feld23 is
// never appended by GetString; its 11 blanks come from the padding to 256.
constexpr std::array<FieldFormat, clsDTAZeile::FieldCount> paymentLayout{{
    {"Feld01", "Satzlänge", 4, K::Numeric},
    {"Feld02", "Satzart", 1, K::Text},
    {"Feld03", "Bankleitzahl des erstbeteiligten Instituts", 8, K::Numeric},
    {"Feld04", "Bankleitzahl des Zahlungspflichtigen", 8, K::Numeric},
    {"Feld05", "Kontonummer des Zahlungspflichtigen", 10, K::Numeric},
    {"Feld06", "Interne Kundennummer", 13, K::Numeric},
    {"Feld07a", "Textschlüssel", 2, K::Numeric},
    {"Feld07b", "Textschlüsselergänzung", 3, K::Numeric},
    {"Feld08", "Bankintern", 1, K::Text},
    {"Feld09", "Betrag in DM", 11, K::Numeric},
    {"Feld10", "Bankleitzahl des Auftraggebers", 8, K::Numeric},
    {"Feld11", "Kontonummer des Auftraggebers", 10, K::Numeric},
    {"Feld12", "Betrag in Euro", 11, K::Amount},
    {"Feld13", "Leerfeld", 3, K::Text},
    {"Feld14a", "Name des Zahlungspflichtigen", 27, K::Text},
    {"Feld14b", "Leerfeld", 8, K::Text},
    {"Feld15", "Name des Auftraggebers", 27, K::Text},
    {"Feld16", "Verwendungszweck", 27, K::Text},
    {"Feld17a", "Währungskennzeichen", 1, K::Text},
    {"Feld17b", "Leerfeld", 2, K::Text},
    {"Feld18", "Anzahl der Erweiterungsteile", 2, K::Numeric},
    {"Feld19", "Art des Erweiterungsteils 1", 2, K::Numeric},
    {"Feld20", "Verwendungszweck (Erweiterung 1)", 27, K::Text},
    {"Feld21", "Art des Erweiterungsteils 2", 2, K::Numeric},
    {"Feld22", "Verwendungszweck (Erweiterung 2)", 27, K::Text},
    {"Feld23", "Leerfeld", 11, K::Text},
}};

// The widths add up to 128, as in the header. DtausFile::Finish leaves Feld05 alone, so it goes
// out as 13 zeros.
constexpr std::array<FieldFormat, clsDTAFooter::FieldCount> footerLayout{{
    {"Feld01", "Satzlänge", 4, K::Numeric},
    {"Feld02", "Satzart", 1, K::Text},
    {"Feld03", "Leerfeld", 5, K::Text},
    {"Feld04", "Anzahl der Datensätze C", 7, K::Numeric},
    {"Feld05", "Summe der DM-Beträge", 13, K::Numeric},
    {"Feld06", "Kontrollsumme der Kontonummern", 17, K::Numeric},
    {"Feld07", "Kontrollsumme der Bankleitzahlen", 17, K::Numeric},
    {"Feld08", "Summe der Euro-Beträge", 13, K::Amount},
    {"Feld09", "Leerfeld", 51, K::Text},
}};

constexpr int paymentRecordBytes = 256;
// The widths of Feld01 to Feld18 added up, and below it those of one extension, 2 + 27 = 29. Both
// must follow any change to the widths in paymentLayout.
constexpr int paymentBaseLength = 187;
constexpr int extensionPartLength = 29;

// Accented capitals a German bank reads as their base letter; lower-case ones are upper-cased first.
QChar foldedAccent(QChar c)
{
    switch (c.unicode()) {
    case u'À':
    case u'Á':
        return u'A';
    case u'È':
    case u'É':
        return u'E';
    case u'Ì':
    case u'Í':
        return u'I';
    case u'Ò':
    case u'Ó':
        return u'O';
    case u'Ù':
    case u'Ú':
        return u'U';
    default:
        return c;
    }
}

// The bytes of the characters below 0x80 that a text field may hold, looked up: every character of every record
// goes through layoutByte. The layout's set is A-Z, 0-9, the blank and . , & - / + * $ %; lower case never reaches
// the record.
constexpr std::array<char, 0x80> asciiLayoutBytes = [] {
    // Zero-filled first: a character not entered below keeps 0, which layoutByte's callers read as
    // "not in the set".
    std::array<char, 0x80> bytes{};
    for (char16_t u = u'0'; u <= u'9'; ++u)
        bytes[u] = char(u);
    for (char16_t u = u'A'; u <= u'Z'; ++u)
        bytes[u] = char(u);
    for (const char16_t u : {u' ', u'.', u',', u'&', u'-', u'/', u'+', u'*', u'$', u'%'})
        bytes[u] = char(u);
    return bytes;
}();

// The byte of a character of the layout's set (DIN 66003: Ä Ö Ü ß at the places of ASCII's [ \ ] ~); 0 for any
// other character.
char layoutByte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < asciiLayoutBytes.size())
        return asciiLayoutBytes[u];
    switch (u) {
    case u'Ä':
        return 0x5B;
    case u'Ö':
        return 0x5C;
    case u'Ü':
        return 0x5D;
    case u'ß':
        return 0x7E;
    default:
        return 0;
    }
}

// The character a text field holds for `c`: upper case, an accent the bank cannot read folded to its base letter,
// and a blank for any character outside the set, so that no text refuses its payment.
QChar layoutChar(QChar c)
{
    // For example é becomes É and then E, ä becomes Ä, while â becomes Â, which isn't folded and
    // ends as a blank. One character always gives one character, so widths hold.
    const char16_t u = c.unicode();
    // Character by character: ß has no single capital and stays.
    const QChar upper = u < 0x80 ? QChar(u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u)
                                 : foldedAccent(c == u'ß' ? c : c.toUpper());
    return layoutByte(upper) ? upper : QChar(u' ');
}

bool allDigits(const QString &value)
{
    // True for an empty value as well, and only for the ASCII digits: digits of other scripts
    // would have no byte in the record.
    return std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString toLayoutText(const QString &value)
{
    QString text(value.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const QChar c : value)
        *out++ = layoutChar(c);
    return text;
}

QByteArray toLayoutBytes(const QString &layoutText)
{
    // Expects text that has been through layoutChar or holds only digits; any other character
    // would put a 0 byte into the record.
    QByteArray bytes(layoutText.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar c : layoutText)
        *out++ = layoutByte(c);
    return bytes;
}

// The layout is kept as a span, not copied, so the table must outlive the record; the constexpr
// tables above last as long as the program. Text fields start as blanks, the others as zeros.
DtausRecord::DtausRecord(std::span<const FieldFormat> layout) : m_layout(layout)
{
    for (const FieldFormat &format : layout)
        m_fields.emplace_back(format.width, format.kind == FieldKind::Text ? u' ' : u'0');
}

// Keeps the message for error() and returns false, so that set and setAmount can return it
// directly. The refused field keeps its earlier content.
bool DtausRecord::refuse(int field, const QString &reason)
{
    m_error = QStringLiteral("%1 (%2): %3")
                  .arg(QString::fromUtf8(m_layout[size_t(field)].label),
                       QString::fromLatin1(m_layout[size_t(field)].name), reason);
    return false;
}

bool DtausRecord::set(int field, const QString &value)
{
    const FieldFormat &format = m_layout[size_t(field)];
    if (format.kind == FieldKind::Text) {
        // A text keeps what fits: a name or purpose cut short still names its payment.
        QString text(format.width, u' ');
        // Whatever lies beyond the width is dropped, and a shorter text keeps the blanks it was
        // created with behind it.
        const qsizetype kept = std::min<qsizetype>(value.size(), format.width);
        for (qsizetype i = 0; i < kept; ++i)
            text[i] = layoutChar(value[i]);
        m_fields[size_t(field)] = std::move(text);
        return true;
    }
    // A number cut or padded with anything but zeros in front would be another number.
    if (value.size() > format.width)
        return refuse(field, QStringLiteral("„%1“ ist länger als %2 Zeichen.").arg(value).arg(format.width));
    // An empty value passes and becomes all zeros; "12345" in a field of 10 is stored as
    // "0000012345".
    if (!allDigits(value))
        return refuse(field, QStringLiteral("„%1“ ist keine ganze Zahl ohne Vorzeichen.").arg(value));
    m_fields[size_t(field)] = value.rightJustified(format.width, u'0');
    return true;
}

bool DtausRecord::setAmount(int field, money::Amount amount)
{
    // An empty result means the amount doesn't fit the width. Otherwise the digits are stored
    // unpadded, so the record's length relies on bankCents filling the width passed to it.
    const QString cents = amount.bankCents(m_layout[size_t(field)].width);
    if (cents.isEmpty())
        return refuse(field, QStringLiteral("Der Betrag %1 passt nicht in das Feld.").arg(amount.toText()));
    m_fields[size_t(field)] = cents;
    return true;
}

QString DtausRecord::joined(int from, int to) const
{
    QString text;
    appendFields(text, from, to);
    return text;
}

void DtausRecord::appendFields(QString &text, int from, int to) const
{
    // Both ends are included. The widths are added up first so that the text grows at most once.
    qsizetype width = 0;
    for (int f = from; f <= to; ++f)
        width += m_fields[size_t(f)].size();
    text.reserve(text.size() + width);
    for (int f = from; f <= to; ++f)
        text += m_fields[size_t(f)];
}

clsDTAHeader::clsDTAHeader() : DtausRecord(headerLayout)
{
    set(Feld01, QStringLiteral("128"));
    set(Feld02, QStringLiteral("A"));
    set(Feld12, QStringLiteral("1"));
}

QByteArray clsDTAHeader::GetString() const
{
    return toLayoutBytes(joined(Feld01, Feld12));
}

clsDTAZeile::clsDTAZeile() : DtausRecord(paymentLayout)
{
    set(Feld01, QString::number(paymentRecordBytes));
    set(Feld02, QStringLiteral("C"));
    set(Feld17a, QStringLiteral("1"));
    set(Feld19, QStringLiteral("02"));
    set(Feld21, QStringLiteral("02"));
}

// The length and the number of extensions are worked out here from the purpose lines, not taken
// from Feld01 and Feld18. With Feld20 filled and Feld22 blank there is one part: the record starts
// with "0216" (187 + 29), and "01" stands before the extension.
QByteArray clsDTAZeile::GetString() const
{
    const bool first = !field(Feld20).trimmed().isEmpty();
    const bool second = first && !field(Feld22).trimmed().isEmpty();
    const int parts = second ? 2 : first ? 1 : 0;
    QString text;
    text.reserve(paymentRecordBytes);
    text += QString::number(paymentBaseLength + extensionPartLength * parts).rightJustified(4, u'0');
    appendFields(text, Feld02, Feld17b);
    text += QString::number(parts).rightJustified(2, u'0');
    if (first)
        appendFields(text, Feld19, Feld20);
    if (second)
        appendFields(text, Feld21, Feld22);
    // The length field counts only the used part, but every record takes 256 bytes: with two
    // extensions 245 are used and 11 blanks follow.
    if (text.size() < paymentRecordBytes)
        text.resize(paymentRecordBytes, u' ');
    return toLayoutBytes(text);
}

clsDTAFooter::clsDTAFooter() : DtausRecord(footerLayout)
{
    set(Feld01, QStringLiteral("128"));
    set(Feld02, QStringLiteral("E"));
}

QByteArray clsDTAFooter::GetString() const
{
    return toLayoutBytes(joined(Feld01, Feld09));
}

} // namespace dtaus

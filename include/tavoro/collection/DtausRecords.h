#pragma once
// The three records of a DTAUS bank file: A (file header, 128 bytes), C (one payment, 187 bytes plus 29 per
// extension part, padded to 256) and E (file trailer, 128 bytes). Each record holds its fields at their fixed
// widths. A text field keeps the first characters that fit; a numeric or amount field refuses a value that does
// not fit, as a number cut would be another number. The record's bytes are in the layout's own character set
// (A-Z, 0-9, the blank, . , & - / + * $ % and Ä Ö Ü ß as DIN 66003 codes them: 0x5B 0x5C 0x5D 0x7E).

#include "platform/Amount.h"

#include <QByteArray>
#include <QString>
#include <span>
#include <vector>

namespace dtaus {

// Text: left-aligned, blanks after it. Numeric: digits only, zeros in front. Amount: whole cents, zeros in front.
enum class FieldKind { Text, Numeric, Amount };

struct FieldFormat
{
    const char *name;  // the field's name in the record (Feld01, Feld07a, ...)
    const char *label; // what the field holds, for the error line of a refused value
    int width;
    FieldKind kind;
};

// A text in the layout's character set: upper case, the accented letters the bank cannot read folded to their
// base letter (À Á È É Ì Í Ò Ó Ù Ú, either case), every other character outside the set a blank.
QString toLayoutText(const QString &value);
// The bytes of a text in the layout's character set (toLayoutText's result).
QByteArray toLayoutBytes(const QString &layoutText);

class DtausRecord
{
public:
    // Sets a field. A text is cut to the field and written in the layout's set (toLayoutText). False, with the German
    // reason in error(), when a numeric field is given more digits than it holds or no whole number; the field then
    // keeps its value.
    bool set(int field, const QString &value);
    // An amount field: the whole cents. A negative amount or one wider than the field is refused.
    bool setAmount(int field, money::Amount amount);
    // The field at its full width.
    QString field(int field) const { return m_fields[size_t(field)]; }
    QString error() const { return m_error; }

protected:
    explicit DtausRecord(std::span<const FieldFormat> layout);
    // The fields from..to (inclusive) joined, or appended to `text`.
    QString joined(int from, int to) const;
    void appendFields(QString &text, int from, int to) const;

private:
    bool refuse(int field, const QString &reason);

    std::span<const FieldFormat> m_layout;
    std::vector<QString> m_fields;
    QString m_error;
};

// Record A.
class clsDTAHeader : public DtausRecord
{
public:
    enum Field {
        Feld01,
        Feld02,
        Feld03,
        Feld04,
        Feld05,
        Feld06,
        Feld07,
        Feld08,
        Feld09,
        Feld10,
        Feld11a,
        Feld11b,
        Feld11c,
        Feld12,
        FieldCount
    };
    clsDTAHeader();
    QByteArray GetString() const;
};

// Record C. Its length, the number of extension parts and the tail come from the extension parts that hold text:
// an empty Feld20 leaves out Feld22 as well.
class clsDTAZeile : public DtausRecord
{
public:
    enum Field {
        Feld01,
        Feld02,
        Feld03,
        Feld04,
        Feld05,
        Feld06,
        Feld07a,
        Feld07b,
        Feld08,
        Feld09,
        Feld10,
        Feld11,
        Feld12,
        Feld13,
        Feld14a,
        Feld14b,
        Feld15,
        Feld16,
        Feld17a,
        Feld17b,
        Feld18,
        Feld19,
        Feld20,
        Feld21,
        Feld22,
        Feld23,
        FieldCount
    };
    clsDTAZeile();
    QByteArray GetString() const;
};

// Record E.
class clsDTAFooter : public DtausRecord
{
public:
    enum Field { Feld01, Feld02, Feld03, Feld04, Feld05, Feld06, Feld07, Feld08, Feld09, FieldCount };
    clsDTAFooter();
    QByteArray GetString() const;
};

} // namespace dtaus

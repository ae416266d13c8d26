#pragma once
// Reads a DTAUS bank file back by the published record layout, as a bank's check would, never by the writer's
// code: record A (128 bytes), the C records (their length in the first four bytes, 187 plus 29 per extension part,
// stored in blocks of 128 filled with blanks) and record E (128 bytes), in that order and nothing else. Every field
// is cut from its positions and checked: a numeric field holds digits only, a text field only the layout's
// characters (A-Z, 0-9, blank, . , & - / + * $ % and Ä Ö Ü ß as DIN 66003 codes them, 0x5B 0x5C 0x5D 0x7E), the
// fixed fields their fixed values, bank codes eight digits that do not begin with 0 or 9, and record E the count
// and sums of the C records. Whatever does not hold is named in `problems`; `ok` only when nothing is.

#include <algorithm>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <vector>

struct DtausDebit
{
    QByteArray firstBank;      // 6-13
    QByteArray blz;            // 14-21
    QByteArray konto;          // 22-31
    QByteArray textKey;        // 45-46
    QByteArray clubBlz;        // 62-69
    QByteArray clubKonto;      // 70-79
    qint64 cents = 0;          // 80-90
    QByteArray name;           // 94-120, trailing blanks cut
    QByteArray clubName;       // 129-155, trailing blanks cut
    QList<QByteArray> purpose; // 156-182 and the extension parts of kind 02, trailing blanks cut
};

struct DtausContent
{
    bool ok = false;
    QStringList problems; // each "record field positions: what is wrong"
    QByteArray kind;      // A 6-7
    QByteArray clubBlz;   // A 8-15
    QByteArray clubName;  // A 24-50, trailing blanks cut
    QByteArray date;      // A 51-56
    QByteArray clubKonto; // A 61-70
    std::vector<DtausDebit> debits;
    qint64 count = 0;       // E 11-17
    qint64 accountSum = 0;  // E 31-47
    qint64 bankCodeSum = 0; // E 48-64
    qint64 centSum = 0;     // E 65-77
};

// Field at the 1-based positions from..to.
inline QByteArray dtausField(const QByteArray &record, int from, int to)
{
    return record.mid(from - 1, to - from + 1);
}

inline QByteArray dtausFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The checks of one record's fields; each failed check names the record, the positions and the bytes.
class DtausFieldCheck
{
public:
    DtausFieldCheck(const QByteArray &record, const QString &name, QStringList &problems)
        : m_record(record), m_name(name), m_problems(problems)
    {}

    // Digits only.
    QByteArray numeric(int from, int to) { return check(from, to, "keine Ziffernfolge", isNumeric); }
    // The layout's characters only.
    QByteArray text(int from, int to) { return check(from, to, "Zeichen außerhalb des Zeichensatzes", isText); }
    // Exactly these bytes.
    void fixed(int from, int to, const QByteArray &expected)
    {
        const QByteArray field = dtausField(m_record, from, to);
        if (field != expected)
            problem(from, to, field, "erwartet „" + expected + "“");
    }
    void blanks(int from, int to) { fixed(from, to, QByteArray(to - from + 1, ' ')); }
    // A bank code: eight digits, not beginning with 0 or 9.
    QByteArray bankCode(int from, int to)
    {
        const QByteArray code = numeric(from, to);
        if (code.startsWith('0') || code.startsWith('9'))
            problem(from, to, code, "Bankleitzahl beginnt mit 0 oder 9");
        return code;
    }
    // A text field that must hold more than blanks.
    QByteArray filledText(int from, int to)
    {
        const QByteArray field = text(from, to);
        if (field.trimmed().isEmpty())
            problem(from, to, field, "leer");
        return field;
    }
    void problem(int from, int to, const QByteArray &field, const QByteArray &what)
    {
        m_problems << QStringLiteral("%1 %2-%3: „%4“ %5")
                          .arg(m_name)
                          .arg(from)
                          .arg(to)
                          .arg(QString::fromLatin1(field), QString::fromUtf8(what));
    }

    static bool isNumeric(char c) { return c >= '0' && c <= '9'; }
    static bool isText(char c)
    {
        return (c >= 'A' && c <= 'Z') || isNumeric(c) || QByteArray(" .,&-/+*$%\x5B\x5C\x5D\x7E").contains(c);
    }

private:
    QByteArray check(int from, int to, const char *what, bool (*allowed)(char))
    {
        const QByteArray field = dtausField(m_record, from, to);
        if (field.size() != to - from + 1 || !std::all_of(field.begin(), field.end(), allowed))
            problem(from, to, field, what);
        return field;
    }

    const QByteArray &m_record;
    QString m_name;
    QStringList &m_problems;
};

inline DtausContent dtausRead(const QByteArray &bytes)
{
    DtausContent content;
    QStringList &problems = content.problems;
    if (bytes.size() < 256 || bytes.mid(4, 1) != "A") {
        problems << QStringLiteral("Die Datei beginnt nicht mit einem Satz A.");
        return content;
    }

    const QByteArray a = bytes.left(128);
    DtausFieldCheck checkA(a, QStringLiteral("A"), problems);
    checkA.fixed(1, 4, "0128");
    content.kind = dtausField(a, 6, 7);
    if (content.kind != "LK" && content.kind != "GK")
        checkA.problem(6, 7, content.kind, "weder LK noch GK");
    content.clubBlz = checkA.bankCode(8, 15);
    checkA.fixed(16, 23, "00000000");
    content.clubName = checkA.filledText(24, 50).trimmed();
    content.date = checkA.numeric(51, 56);
    checkA.blanks(57, 60);
    content.clubKonto = checkA.numeric(61, 70);
    checkA.numeric(71, 80);
    checkA.blanks(81, 127);
    checkA.fixed(128, 128, "1");

    // A debit file carries text keys 04 and 05, a credit file 51.
    const QList<QByteArray> textKeys = content.kind == "GK" ? QList<QByteArray>{"51"} : QList<QByteArray>{"04", "05"};
    qint64 accountSum = 0, bankCodeSum = 0, centSum = 0;
    qsizetype at = 128;
    while (at + 128 <= bytes.size() && bytes.mid(at + 4, 1) == "C") {
        const QString name = QStringLiteral("C%1").arg(content.debits.size() + 1);
        const int length = dtausField(bytes.mid(at), 1, 4).toInt();
        const qsizetype stored = ((length + 127) / 128) * 128;
        const QByteArray c = bytes.mid(at, length);
        DtausFieldCheck check(c, name, problems);
        check.numeric(1, 4);
        const QByteArray parts = check.numeric(186, 187);
        if (length != 187 + 29 * parts.toInt() || parts.toInt() > 15)
            check.problem(1, 4, dtausField(c, 1, 4), "passt nicht zu " + parts + " Erweiterungsteilen");
        if (at + stored > bytes.size() || bytes.mid(at + length, stored - length) != QByteArray(stored - length, ' '))
            check.problem(length + 1, int(stored), bytes.mid(at + length, stored - length),
                          "der Satz ist nicht mit Leerzeichen auf volle 128 Bytes aufgefüllt");
        DtausDebit debit;
        debit.firstBank = check.numeric(6, 13);
        debit.blz = check.bankCode(14, 21);
        debit.konto = check.numeric(22, 31);
        if (debit.konto.toLongLong() == 0)
            check.problem(22, 31, debit.konto, "keine Kontonummer");
        check.numeric(32, 44);
        debit.textKey = check.numeric(45, 46);
        if (!textKeys.contains(debit.textKey))
            check.problem(45, 46, debit.textKey, "Textschlüssel passt nicht zur Art der Datei " + content.kind);
        check.numeric(47, 49);
        check.blanks(50, 50);
        check.numeric(51, 61);
        debit.clubBlz = check.bankCode(62, 69);
        debit.clubKonto = check.numeric(70, 79);
        debit.cents = check.numeric(80, 90).toLongLong();
        if (debit.cents <= 0)
            check.problem(80, 90, dtausField(c, 80, 90), "kein Betrag");
        check.blanks(91, 93);
        debit.name = check.filledText(94, 120).trimmed();
        check.blanks(121, 128);
        debit.clubName = check.filledText(129, 155).trimmed();
        debit.purpose << check.text(156, 182).trimmed();
        check.fixed(183, 183, "1");
        check.blanks(184, 185);
        for (int part = 0; part < parts.toInt() && part < 15; ++part) {
            const int from = 188 + 29 * part;
            const QByteArray kind = check.numeric(from, from + 1);
            if (kind != "01" && kind != "02" && kind != "03")
                check.problem(from, from + 1, kind, "keine Art eines Erweiterungsteils");
            const QByteArray extension = check.filledText(from + 2, from + 28).trimmed();
            if (kind == "02")
                debit.purpose << extension;
        }
        accountSum += debit.konto.toLongLong();
        bankCodeSum += debit.blz.toLongLong();
        centSum += debit.cents;
        content.debits.push_back(debit);
        at += stored;
    }

    const QByteArray e = bytes.mid(at, 128);
    if (e.size() != 128 || e.mid(4, 1) != "E" || at + 128 != bytes.size()) {
        problems << QStringLiteral("Nach den Sätzen C folgt nicht genau ein Satz E am Ende der Datei (ab Byte %1).")
                        .arg(at + 1);
        return content;
    }
    DtausFieldCheck checkE(e, QStringLiteral("E"), problems);
    checkE.fixed(1, 4, "0128");
    checkE.blanks(6, 10);
    content.count = checkE.numeric(11, 17).toLongLong();
    checkE.numeric(18, 30);
    content.accountSum = checkE.numeric(31, 47).toLongLong();
    content.bankCodeSum = checkE.numeric(48, 64).toLongLong();
    content.centSum = checkE.numeric(65, 77).toLongLong();
    checkE.blanks(78, 128);
    const struct
    {
        int from, to;
        qint64 stated, counted;
    } totals[] = {{11, 17, content.count, qint64(content.debits.size())},
                  {31, 47, content.accountSum, accountSum},
                  {48, 64, content.bankCodeSum, bankCodeSum},
                  {65, 77, content.centSum, centSum}};
    for (const auto &t : totals)
        if (t.stated != t.counted)
            checkE.problem(t.from, t.to, dtausField(e, t.from, t.to),
                           "die Sätze C ergeben " + QByteArray::number(t.counted));
    content.ok = problems.isEmpty();
    return content;
}

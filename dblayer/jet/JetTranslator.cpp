#include "jet/JetTranslator.h"

#include "platform/BasicConversions.h"

#include <QLocale>
#include <QSet>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace jet {
namespace {

// ---------------------------------------------------------------------------------------------------------------
// Tokens and the token tree
// ---------------------------------------------------------------------------------------------------------------

enum class Kind {
    Space,   // blanks, tabs, line breaks
    Word,    // identifier or keyword
    Bracket, // [bracketed name]
    Number,  // numeric literal, including translated dates and Booleans
    String,  // string literal, already in SQLite form ('...')
    Op,      // operator or punctuation
    Group,   // ( children )
};

struct Node
{
    Kind kind = Kind::Op;
    QString text;
    std::vector<Node> children; // Group only
    bool closed = true;         // Group only: false when the statement ended before its ')'

    static Node token(Kind kind, QString text)
    {
        Node node;
        node.kind = kind;
        node.text = std::move(text);
        return node;
    }
};

using Sequence = std::vector<Node>;

// 1.1.100 and the day after 31.12.9999, Jet's range of dates.
constexpr double kMinSerial = -657434.0;
constexpr double kMaxSerial = 2958466.0;

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The serial as SQL text: whole days as an integer, times with the shortest text that reads back to the same
// double, so that a literal compares equal to the value the layer stored. Negative serials are parenthesised:
// "x -#1/1/1800#" must not turn into the comment "x --36522".
QString serialText(double serial)
{
    QString text;
    if (serial == std::floor(serial) && std::fabs(serial) < 1e15)
        text = QString::number(static_cast<qint64>(serial));
    else
        text = QString::number(serial, 'f', QLocale::FloatingPointShortest);
    if (serial < 0)
        return u'(' + text + u')';
    return text;
}

// Scans a string literal starting at 'from' (the opening quote); returns the index after the closing quote,
// and the unescaped content. A quote is escaped by doubling it.
qsizetype scanQuoted(const QString &sql, qsizetype from, QChar quote, QString *content, bool *terminated)
{
    qsizetype i = from + 1;
    const qsizetype n = sql.size();
    content->clear();
    while (i < n) {
        if (sql[i] == quote) {
            if (i + 1 < n && sql[i + 1] == quote) {
                content->append(quote);
                i += 2;
                continue;
            }
            *terminated = true;
            return i + 1;
        }
        content->append(sql[i]);
        ++i;
    }
    *terminated = false;
    return n;
}

Sequence tokenize(const QString &sql)
{
    Sequence tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    QString content;
    auto previousIsOperand = [&tokens]() {
        for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
            if (it->kind == Kind::Space)
                continue;
            return it->kind == Kind::Word || it->kind == Kind::Bracket || it->kind == Kind::Number ||
                   (it->kind == Kind::Op && it->text == u")");
        }
        return false;
    };

    while (i < n) {
        const QChar c = sql[i];
        const qsizetype start = i;

        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            tokens.push_back(Node::token(Kind::Space, sql.mid(start, i - start)));
        } else if (c == u'\'') {
            bool terminated = false;
            i = scanQuoted(sql, i, u'\'', &content, &terminated);
            tokens.push_back(Node::token(Kind::String, sql.mid(start, i - start)));
        } else if (c == u'"') {
            // Jet's double-quoted strings; SQLite would first look for a column of that name.
            bool terminated = false;
            i = scanQuoted(sql, i, u'"', &content, &terminated);
            if (terminated) {
                content.replace(u'\'', QStringLiteral("''"));
                tokens.push_back(Node::token(Kind::String, u'\'' + content + u'\''));
            } else {
                tokens.push_back(Node::token(Kind::String, sql.mid(start, i - start)));
            }
        } else if (c == u'[') {
            const qsizetype close = sql.indexOf(u']', i + 1);
            i = close < 0 ? n : close + 1;
            tokens.push_back(Node::token(Kind::Bracket, sql.mid(start, i - start)));
        } else if (c == u'#') {
            // Outside strings '#' only ever delimits a date. Anything we cannot read stays as it is.
            const qsizetype close = sql.indexOf(u'#', i + 1);
            double serial = 0;
            if (close > i && parseJetDateLiteral(sql.mid(i + 1, close - i - 1), &serial)) {
                i = close + 1;
                tokens.push_back(Node::token(Kind::Number, serialText(serial)));
            } else {
                ++i;
                tokens.push_back(Node::token(Kind::Op, QStringLiteral("#")));
            }
        } else if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(sql[i + 1]) && !previousIsOperand())) {
            while (i < n && isDigit(sql[i]))
                ++i;
            if (i < n && sql[i] == u'.') {
                ++i;
                while (i < n && isDigit(sql[i]))
                    ++i;
            }
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
                    ++j;
                if (j < n && isDigit(sql[j])) {
                    i = j;
                    while (i < n && isDigit(sql[i]))
                        ++i;
                }
            }
            tokens.push_back(Node::token(Kind::Number, sql.mid(start, i - start)));
        } else if (isWordStart(c)) {
            while (i < n && isWordPart(sql[i]))
                ++i;
            // Basic's string variants: Left$(, Mid$(, Format$(.
            if (i < n && sql[i] == u'$')
                ++i;
            tokens.push_back(Node::token(Kind::Word, sql.mid(start, i - start)));
        } else {
            static const QStringView twoCharOps[] = {u"<=", u">=", u"<>", u"!=", u"==", u"||"};
            qsizetype length = 1;
            for (QStringView op : twoCharOps) {
                if (QStringView(sql).mid(i, 2) == op) {
                    length = 2;
                    break;
                }
            }
            // Keep a surrogate pair together.
            if (length == 1 && c.isHighSurrogate() && i + 1 < n)
                length = 2;
            i += length;
            tokens.push_back(Node::token(Kind::Op, sql.mid(start, length)));
        }
    }
    return tokens;
}

// Nests the tokens into groups by parentheses. A stray ')' stays a plain token.
Sequence buildTree(Sequence tokens)
{
    Sequence root;
    std::vector<Sequence *> stack{&root};
    std::vector<Node *> openGroups;
    for (Node &token : tokens) {
        if (token.kind == Kind::Op && token.text == u"(") {
            Node group;
            group.kind = Kind::Group;
            group.closed = false;
            stack.back()->push_back(std::move(group));
            Node *added = &stack.back()->back();
            openGroups.push_back(added);
            stack.push_back(&added->children);
        } else if (token.kind == Kind::Op && token.text == u")" && !openGroups.empty()) {
            openGroups.back()->closed = true;
            openGroups.pop_back();
            stack.pop_back();
        } else {
            stack.back()->push_back(std::move(token));
        }
    }
    return root;
}

// ---------------------------------------------------------------------------------------------------------------
// Helpers over one sequence
// ---------------------------------------------------------------------------------------------------------------

qsizetype nextSignificant(const Sequence &seq, qsizetype i)
{
    for (++i; i < static_cast<qsizetype>(seq.size()); ++i) {
        if (seq[i].kind != Kind::Space)
            return i;
    }
    return -1;
}

qsizetype previousSignificant(const Sequence &seq, qsizetype i)
{
    for (--i; i >= 0; --i) {
        if (seq[i].kind != Kind::Space)
            return i;
    }
    return -1;
}

bool isOp(const Sequence &seq, qsizetype i, QStringView op)
{
    return i >= 0 && i < static_cast<qsizetype>(seq.size()) && seq[i].kind == Kind::Op && seq[i].text == op;
}

// A word after a '.' is a column or table name (T.True, T.Left), never a keyword or a function.
bool isQualified(const Sequence &seq, qsizetype i)
{
    return isOp(seq, previousSignificant(seq, i), u".");
}

bool isKeyword(const Sequence &seq, qsizetype i, QStringView keyword)
{
    return i >= 0 && i < static_cast<qsizetype>(seq.size()) && seq[i].kind == Kind::Word &&
           seq[i].text.compare(keyword, Qt::CaseInsensitive) == 0 && !isQualified(seq, i);
}

bool isCall(const Sequence &seq, qsizetype i)
{
    return i + 1 < static_cast<qsizetype>(seq.size()) && seq[i + 1].kind == Kind::Group;
}

QSet<QString> wordSet(std::initializer_list<const char *> words)
{
    QSet<QString> set;
    for (const char *word : words)
        set.insert(QString::fromLatin1(word));
    return set;
}

// Jet functions that SQLite lacks or spells with other semantics; each is registered as JET_<NAME>.
const QSet<QString> &renamedFunctions()
{
    static const QSet<QString> names = wordSet({
        "LEFT",     "RIGHT",   "MID",      "LEN",        "UCASE",     "LCASE",      "INSTR",     "FORMAT",    "DATE",
        "NOW",      "TIME",    "YEAR",     "MONTH",      "DAY",       "HOUR",       "MINUTE",    "SECOND",    "WEEKDAY",
        "DATEDIFF", "DATEADD", "DATEPART", "DATESERIAL", "DATEVALUE", "TIMESERIAL", "TIMEVALUE", "CDATE",     "CVDATE",
        "CBOOL",    "CINT",    "CLNG",     "CDBL",       "CSTR",      "CCUR",       "VAL",       "IIF",       "NZ",
        "INT",      "FIX",     "SGN",      "ROUND",      "STR",       "SPACE",      "ISNULL",    "ISNUMERIC", "ISDATE",
        "TRIM",     "LTRIM",   "RTRIM",    "CHR",        "ASC",
    });
    return names;
}

// Words that end an operand of '&': clause keywords and operators that bind looser than '&'.
const QSet<QString> &concatBoundaryKeywords()
{
    static const QSet<QString> words = wordSet({
        "SELECT", "FROM",     "WHERE",       "AND",       "OR",    "NOT",     "XOR",        "EQV",    "IMP",
        "AS",     "ON",       "SET",         "VALUES",    "BY",    "HAVING",  "THEN",       "ELSE",   "WHEN",
        "END",    "CASE",     "LIKE",        "IN",        "IS",    "BETWEEN", "ORDER",      "GROUP",  "INTO",
        "UNION",  "JOIN",     "INNER",       "LEFT",      "RIGHT", "OUTER",   "FULL",       "CROSS",  "ASC",
        "DESC",   "DISTINCT", "DISTINCTROW", "ALL",       "TOP",   "PERCENT", "LIMIT",      "UPDATE", "DELETE",
        "INSERT", "EXISTS",   "ESCAPE",      "TRANSFORM", "PIVOT", "WITH",    "PARAMETERS",
    });
    return words;
}

bool isConcatBoundary(const Sequence &seq, qsizetype i)
{
    const Node &node = seq[i];
    if (node.kind == Kind::Op) {
        static const QSet<QString> ops = wordSet({",", ";", "=", "<", ">", "<=", ">=", "<>", "!=", "=="});
        return ops.contains(node.text);
    }
    if (node.kind == Kind::Word)
        return concatBoundaryKeywords().contains(node.text.toUpper()) && !isQualified(seq, i);
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Rewrites, each on one sequence; groups are handled before the sequence that holds them
// ---------------------------------------------------------------------------------------------------------------

void rewriteWords(Sequence &seq)
{
    for (qsizetype i = 0; i < static_cast<qsizetype>(seq.size()); ++i) {
        Node &node = seq[i];
        if (node.kind != Kind::Word || isQualified(seq, i))
            continue;
        QString upper = node.text.toUpper();
        if (isCall(seq, i)) {
            if (upper.endsWith(u'$'))
                upper.chop(1);
            if (renamedFunctions().contains(upper))
                node.text = QStringLiteral("JET_") + upper;
            continue;
        }
        if (upper == u"TRUE") {
            node = Node::token(Kind::Number, QStringLiteral("-1"));
        } else if (upper == u"FALSE") {
            node = Node::token(Kind::Number, QStringLiteral("0"));
        } else if (upper == u"MOD") {
            node = Node::token(Kind::Op, QStringLiteral("%"));
        } else if (upper == u"DISTINCTROW") {
            node.text = QStringLiteral("DISTINCT");
        }
    }
}

// DELETE * FROM t, DELETE t.* FROM t, DELETE DISTINCTROW t.* FROM t -> DELETE FROM t.
void rewriteDelete(Sequence &seq)
{
    for (qsizetype i = 0; i < static_cast<qsizetype>(seq.size()); ++i) {
        if (!isKeyword(seq, i, u"DELETE"))
            continue;
        const qsizetype first = nextSignificant(seq, i);
        qsizetype j = first;
        if (isKeyword(seq, j, u"DISTINCT"))
            j = nextSignificant(seq, j);
        if (isOp(seq, j, u"*")) {
            j = nextSignificant(seq, j);
        } else if (j >= 0 && (seq[j].kind == Kind::Word || seq[j].kind == Kind::Bracket)) {
            const qsizetype dot = nextSignificant(seq, j);
            const qsizetype star = nextSignificant(seq, dot);
            if (!isOp(seq, dot, u".") || !isOp(seq, star, u"*"))
                continue;
            j = nextSignificant(seq, star);
        } else {
            continue;
        }
        if (!isKeyword(seq, j, u"FROM"))
            continue;
        seq.erase(seq.begin() + first, seq.begin() + j);
    }
}

// SELECT [DISTINCT|ALL] TOP n ... -> SELECT [DISTINCT|ALL] ... LIMIT n, the LIMIT at the end of this statement
// (before a closing ';') or of the enclosing parenthesis of a subquery.
void rewriteTop(Sequence &seq)
{
    for (qsizetype i = 0; i < static_cast<qsizetype>(seq.size()); ++i) {
        if (!isKeyword(seq, i, u"SELECT"))
            continue;
        qsizetype top = nextSignificant(seq, i);
        if (isKeyword(seq, top, u"DISTINCT") || isKeyword(seq, top, u"ALL"))
            top = nextSignificant(seq, top);
        if (!isKeyword(seq, top, u"TOP"))
            continue;
        const qsizetype count = nextSignificant(seq, top);
        if (count < 0 || seq[count].kind != Kind::Number)
            continue;
        const QString number = seq[count].text;
        bool integral = false;
        number.toLongLong(&integral);
        if (!integral)
            continue;
        qsizetype last = count;
        const bool percent = isKeyword(seq, nextSignificant(seq, count), u"PERCENT");
        if (percent)
            last = nextSignificant(seq, count);
        qsizetype removeEnd = last + 1;
        while (removeEnd < static_cast<qsizetype>(seq.size()) && seq[removeEnd].kind == Kind::Space)
            ++removeEnd;
        seq.erase(seq.begin() + top, seq.begin() + removeEnd);

        qsizetype end = i + 1;
        while (end < static_cast<qsizetype>(seq.size()) && !isOp(seq, end, u";"))
            ++end;
        while (end > i + 1 && seq[end - 1].kind == Kind::Space)
            --end;

        Sequence limit;
        limit.push_back(Node::token(Kind::Space, QStringLiteral(" ")));
        limit.push_back(Node::token(Kind::Word, QStringLiteral("LIMIT")));
        limit.push_back(Node::token(Kind::Space, QStringLiteral(" ")));
        if (percent) {
            // A share of the rows needs the row count first; we have no use for it, so fail at prepare time with
            // a name that says why.
            limit.push_back(Node::token(Kind::Word, QStringLiteral("JET_TOP_PERCENT_NOT_SUPPORTED")));
            Node group;
            group.kind = Kind::Group;
            group.children.push_back(Node::token(Kind::Number, number));
            limit.push_back(std::move(group));
        } else {
            limit.push_back(Node::token(Kind::Number, number));
        }
        seq.insert(seq.begin() + end, std::make_move_iterator(limit.begin()), std::make_move_iterator(limit.end()));
    }
}

// a & b & c -> JET_CONCAT(a, b, c). An operand reaches from one boundary (a comma, a comparison, a keyword, the
// edge of the group) to the next and may hold arithmetic, calls and parenthesised groups.
void rewriteConcat(Sequence &seq)
{
    bool any = false;
    for (const Node &node : seq) {
        if (node.kind == Kind::Op && node.text == u"&") {
            any = true;
            break;
        }
    }
    if (!any)
        return;

    Sequence out;
    out.reserve(seq.size());
    auto flushSegment = [&](qsizetype from, qsizetype to) {
        qsizetype first = from;
        while (first < to && seq[first].kind == Kind::Space)
            ++first;
        qsizetype last = to;
        while (last > first && seq[last - 1].kind == Kind::Space)
            --last;

        std::vector<std::pair<qsizetype, qsizetype>> operands;
        qsizetype operandStart = first;
        for (qsizetype k = first; k <= last; ++k) {
            if (k == last || (seq[k].kind == Kind::Op && seq[k].text == u"&")) {
                qsizetype a = operandStart;
                qsizetype b = k;
                while (a < b && seq[a].kind == Kind::Space)
                    ++a;
                while (b > a && seq[b - 1].kind == Kind::Space)
                    --b;
                operands.emplace_back(a, b);
                operandStart = k + 1;
            }
        }
        bool wellFormed = operands.size() > 1;
        for (const auto &[a, b] : operands)
            wellFormed = wellFormed && a < b;
        if (!wellFormed) {
            // No chain here, or a broken one: leave the text as written.
            for (qsizetype k = from; k < to; ++k)
                out.push_back(std::move(seq[k]));
            return;
        }
        for (qsizetype k = from; k < first; ++k)
            out.push_back(std::move(seq[k]));
        Node call;
        call.kind = Kind::Group;
        for (std::size_t o = 0; o < operands.size(); ++o) {
            if (o > 0) {
                call.children.push_back(Node::token(Kind::Op, QStringLiteral(",")));
                call.children.push_back(Node::token(Kind::Space, QStringLiteral(" ")));
            }
            for (qsizetype k = operands[o].first; k < operands[o].second; ++k)
                call.children.push_back(std::move(seq[k]));
        }
        out.push_back(Node::token(Kind::Word, QStringLiteral("JET_CONCAT")));
        out.push_back(std::move(call));
        for (qsizetype k = last; k < to; ++k)
            out.push_back(std::move(seq[k]));
    };

    const qsizetype size = static_cast<qsizetype>(seq.size());
    std::vector<bool> boundary(seq.size());
    for (qsizetype k = 0; k < size; ++k)
        boundary[k] = isConcatBoundary(seq, k);
    qsizetype segmentStart = 0;
    for (qsizetype k = 0; k <= size; ++k) {
        if (k == size || boundary[k]) {
            flushSegment(segmentStart, k);
            if (k < size)
                out.push_back(std::move(seq[k]));
            segmentStart = k + 1;
        }
    }
    seq = std::move(out);
}

void process(Sequence &seq)
{
    for (Node &node : seq) {
        if (node.kind == Kind::Group)
            process(node.children);
    }
    rewriteWords(seq);
    rewriteDelete(seq);
    rewriteTop(seq);
    rewriteConcat(seq);
}

void render(const Sequence &seq, QString &out)
{
    for (const Node &node : seq) {
        if (node.kind == Kind::Group) {
            out += u'(';
            render(node.children, out);
            if (node.closed)
                out += u')';
            continue;
        }
        // Two minus signs in a row start a comment in SQLite ("x -True" became "x --1").
        if (node.text.startsWith(u'-') && out.endsWith(u'-'))
            out += u' ';
        out += node.text;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Date literals
// ---------------------------------------------------------------------------------------------------------------

class LiteralReader
{
public:
    explicit LiteralReader(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    void skipBlanks()
    {
        while (!atEnd() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    bool accept(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    // Up to maxDigits digits; the count read goes to *digits.
    bool number(int *value, int maxDigits, int *digits = nullptr)
    {
        int count = 0;
        int result = 0;
        while (!atEnd() && isDigit(m_text[m_pos]) && count < maxDigits) {
            result = result * 10 + (m_text[m_pos].unicode() - u'0');
            ++m_pos;
            ++count;
        }
        if (digits)
            *digits = count;
        *value = result;
        return count > 0 && (atEnd() || !isDigit(peek()));
    }
    bool acceptWord(QStringView word)
    {
        if (m_text.mid(m_pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        m_pos += word.size();
        return true;
    }
    qsizetype position() const { return m_pos; }
    void reset(qsizetype position) { m_pos = position; }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// Basic's window for two-digit years.
int fullYear(int year, int digits)
{
    if (digits <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

bool readDate(LiteralReader &reader, QDate *date)
{
    const qsizetype start = reader.position();
    int a = 0, b = 0, c = 0, aDigits = 0, cDigits = 0;
    if (!reader.number(&a, 4, &aDigits))
        return false;
    const QChar separator = reader.peek();
    if (separator != u'/' && separator != u'-' && separator != u'.') {
        reader.reset(start);
        return false;
    }
    reader.accept(separator);
    if (!reader.number(&b, 2) || !reader.accept(separator) || !reader.number(&c, 4, &cDigits))
        return false;

    int year = 0, month = 0, day = 0;
    if (aDigits > 2) {
        // ISO: yyyy-mm-dd (also with '/').
        year = a;
        month = b;
        day = c;
    } else if (separator == u'.') {
        // A dotted date is always day first.
        day = a;
        month = b;
        year = fullYear(c, cDigits);
    } else {
        month = a;
        day = b;
        year = fullYear(c, cDigits);
        // Jet reads #13/12/2026# as 13 December, since no month 13 exists.
        if (month > 12 && day <= 12)
            std::swap(month, day);
    }
    *date = QDate(year, month, day);
    return date->isValid();
}

bool readTime(LiteralReader &reader, QTime *time)
{
    int hour = 0, minute = 0, second = 0;
    if (!reader.number(&hour, 2) || !reader.accept(u':') || !reader.number(&minute, 2))
        return false;
    if (reader.accept(u':') && !reader.number(&second, 2))
        return false;
    reader.skipBlanks();
    if (reader.acceptWord(u"AM") || reader.acceptWord(u"A")) {
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12;
    } else if (reader.acceptWord(u"PM") || reader.acceptWord(u"P")) {
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + 12;
    }
    *time = QTime(hour, minute, second);
    return time->isValid();
}

} // namespace

bool parseJetDateLiteral(const QString &text, double *serial)
{
    // The layer's SQLDate writes the serial itself ("#46387.5#"); Jet has no date written as one bare number.
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && (isDigit(trimmed.front()) || trimmed.front() == u'-' || trimmed.front() == u'.')) {
        bool ok = false;
        const double number = trimmed.toDouble(&ok);
        if (ok) {
            if (!std::isfinite(number) || number < kMinSerial || number >= kMaxSerial)
                return false;
            *serial = number;
            return true;
        }
    }

    LiteralReader reader(text);
    reader.skipBlanks();
    QDate date;
    QTime time;
    bool hasDate = false;
    bool hasTime = false;

    const qsizetype start = reader.position();
    if (readDate(reader, &date)) {
        hasDate = true;
        reader.skipBlanks();
    } else {
        reader.reset(start);
    }
    if (!reader.atEnd()) {
        if (!readTime(reader, &time))
            return false;
        hasTime = true;
        reader.skipBlanks();
    }
    if (!reader.atEnd() || (!hasDate && !hasTime))
        return false;
    if (!hasDate)
        date = conv::zeroDate();
    // Jet has no time zones: in local time 2:30 on the night summer time starts would not exist.
    *serial = hasTime ? conv::toJetDate(QDateTime(date, time, Qt::UTC)) : conv::toJetDate(date);
    return true;
}

QString translate(const QString &jetSql)
{
    Sequence tree = buildTree(tokenize(jetSql));
    process(tree);
    QString out;
    out.reserve(jetSql.size() + 16);
    render(tree, out);
    return out;
}

} // namespace jet

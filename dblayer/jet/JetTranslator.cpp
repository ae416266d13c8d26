#include "jet/JetTranslator.h"

#include "jet/GermanCollation.h"

#include "platform/BasicConversions.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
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
    bool date = false;          // Number only: written as a #date# literal
    bool withTies = false;      // Number only: the count of a TOP whose rows tied at the cut-off come along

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
                tokens.back().date = true;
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

// Nests the tokens into groups by parentheses. A stray ')' stays a plain token. False when a group would lie deeper
// than kMaxNesting: the tree is left unfinished, never built to the depth the text asks for.
bool buildTree(Sequence tokens, Sequence &root)
{
    std::vector<Sequence *> stack{&root};
    std::vector<Node *> openGroups;
    for (Node &token : tokens) {
        if (token.kind == Kind::Op && token.text == u"(") {
            if (openGroups.size() >= static_cast<std::size_t>(kMaxNesting))
                return false;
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
    return true;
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

// Changes to one sequence, applied together in one pass. Erasing or inserting at each place as a rewrite finds it
// would move the rest of the sequence every time: a statement with thousands of them took quadratic time.
class Edits
{
public:
    // Replaces [from, to) of the sequence as it was before any edit; from == to inserts. Edits at the same place
    // keep the order they were made in; one that overlaps an earlier one is dropped.
    void replace(qsizetype from, qsizetype to, Sequence with = {}) { m_edits.push_back({from, to, std::move(with)}); }
    bool empty() const { return m_edits.empty(); }

    void apply(Sequence &seq)
    {
        if (m_edits.empty())
            return;
        std::stable_sort(m_edits.begin(), m_edits.end(), [](const Edit &a, const Edit &b) { return a.from < b.from; });
        Sequence out;
        out.reserve(seq.size() + m_edits.size());
        qsizetype next = 0;
        for (Edit &edit : m_edits) {
            if (edit.from < next)
                continue;
            for (; next < edit.from; ++next)
                out.push_back(std::move(seq[next]));
            for (Node &node : edit.with)
                out.push_back(std::move(node));
            next = edit.to;
        }
        for (; next < static_cast<qsizetype>(seq.size()); ++next)
            out.push_back(std::move(seq[next]));
        seq = std::move(out);
        m_edits.clear();
    }

private:
    struct Edit
    {
        qsizetype from;
        qsizetype to;
        Sequence with;
    };
    std::vector<Edit> m_edits;
};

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

// Jet reads Now and Date without parentheses as the functions. Only where an operand stands: after AS, FROM or
// JOIN, before a '.' or behind another name (an alias) the word names a column, a table or a type.
bool isBareFunction(const Sequence &seq, qsizetype i)
{
    const qsizetype next = nextSignificant(seq, i);
    if (isOp(seq, next, u".") || (next >= 0 && seq[next].kind == Kind::Group))
        return false;
    const qsizetype previous = previousSignificant(seq, i);
    if (previous < 0)
        return true;
    const Node &before = seq[previous];
    if (before.kind == Kind::Op)
        return before.text != u".";
    if (before.kind != Kind::Word || !isConcatBoundary(seq, previous))
        return false;
    static const QSet<QString> naming = wordSet({"AS", "FROM", "JOIN", "INTO", "UPDATE", "TABLE"});
    return !naming.contains(before.text.toUpper());
}

void rewriteWords(Sequence &seq)
{
    Edits edits;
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
        } else if ((upper == u"NOW" || upper == u"DATE") && isBareFunction(seq, i)) {
            node.text = QStringLiteral("JET_") + upper;
            Sequence noArguments(1);
            noArguments.front().kind = Kind::Group;
            edits.replace(i + 1, i + 1, std::move(noArguments));
        }
    }
    edits.apply(seq);
}

// ---------------------------------------------------------------------------------------------------------------
// The clauses of one SELECT
// ---------------------------------------------------------------------------------------------------------------

// Positions in the sequence that holds the SELECT; subqueries sit in groups and never confuse them.
struct SelectClauses
{
    qsizetype select = -1;
    qsizetype quantifier = -1; // DISTINCT, DISTINCTROW or ALL
    qsizetype listBegin = -1;
    qsizetype from = -1;    // the FROM keyword
    qsizetype fromEnd = -1; // the first token after the FROM clause
    qsizetype orderBy = -1; // the first token of the ORDER BY list
    qsizetype end = -1;     // ';', LIMIT, UNION or the end of the sequence
    bool union_ = false;
};

SelectClauses selectClauses(const Sequence &seq, qsizetype select)
{
    SelectClauses clauses;
    clauses.select = select;
    const qsizetype size = static_cast<qsizetype>(seq.size());
    qsizetype next = nextSignificant(seq, select);
    if (isKeyword(seq, next, u"DISTINCT") || isKeyword(seq, next, u"DISTINCTROW") || isKeyword(seq, next, u"ALL")) {
        clauses.quantifier = next;
        next = nextSignificant(seq, next);
    }
    clauses.listBegin = next < 0 ? size : next;
    clauses.end = size;
    for (qsizetype j = clauses.listBegin; j < size; ++j) {
        if (isOp(seq, j, u";")) {
            clauses.end = j;
            break;
        }
        if (seq[j].kind != Kind::Word || isQualified(seq, j))
            continue;
        const QString upper = seq[j].text.toUpper();
        // A second SELECT of the same level follows a UNION, which ended this one already, or the statement is
        // broken; either way this one ends here, and no SELECT scans the ones after it.
        if (upper == u"SELECT") {
            clauses.end = j;
            break;
        }
        const bool endsFrom = upper == u"WHERE" || upper == u"GROUP" || upper == u"HAVING" || upper == u"ORDER" ||
                              upper == u"UNION" || upper == u"LIMIT";
        if (endsFrom && clauses.from >= 0 && clauses.fromEnd < 0)
            clauses.fromEnd = j;
        if (upper == u"FROM" && clauses.from < 0) {
            clauses.from = j;
        } else if (upper == u"ORDER" && isKeyword(seq, nextSignificant(seq, j), u"BY")) {
            clauses.orderBy = nextSignificant(seq, nextSignificant(seq, j));
        } else if (upper == u"UNION" || upper == u"LIMIT") {
            clauses.union_ = upper == u"UNION";
            clauses.end = j;
            break;
        }
    }
    if (clauses.from >= 0 && clauses.fromEnd < 0)
        clauses.fromEnd = clauses.end;
    if (clauses.orderBy < 0 || clauses.orderBy > clauses.end)
        clauses.orderBy = -1;
    return clauses;
}

// The items of a comma-separated list between 'from' and 'to', blanks at either end left off.
std::vector<std::pair<qsizetype, qsizetype>> listItems(const Sequence &seq, qsizetype from, qsizetype to)
{
    std::vector<std::pair<qsizetype, qsizetype>> items;
    qsizetype start = from;
    for (qsizetype k = from; k <= to; ++k) {
        if (k < to && !isOp(seq, k, u","))
            continue;
        qsizetype a = start;
        qsizetype b = k;
        while (a < b && seq[a].kind == Kind::Space)
            ++a;
        while (b > a && seq[b - 1].kind == Kind::Space)
            --b;
        items.emplace_back(a, b);
        start = k + 1;
    }
    return items;
}

// A select item without its alias: "expr AS name" gives the range of expr and the name.
std::pair<qsizetype, qsizetype> withoutAlias(const Sequence &seq, std::pair<qsizetype, qsizetype> item,
                                             QString *alias = nullptr)
{
    for (qsizetype k = item.second - 1; k > item.first; --k) {
        if (!isKeyword(seq, k, u"AS"))
            continue;
        if (alias) {
            const qsizetype name = nextSignificant(seq, k);
            if (name >= 0 && name < item.second) {
                *alias = seq[name].text;
                if (alias->startsWith(u'['))
                    *alias = alias->mid(1, alias->size() - 2);
            }
        }
        qsizetype b = k;
        while (b > item.first && seq[b - 1].kind == Kind::Space)
            --b;
        return {item.first, b};
    }
    return item;
}

QString renderRange(const Sequence &seq, qsizetype from, qsizetype to);

// What one translation may still spend on the copies that TOP's ties make: each copies its statement from FROM to
// ORDER BY, so TOPs nested in each other's WHERE double the text at every level.
struct Allowance
{
    qsizetype characters = 0;
    bool exceeded = false;
};

// Jet's DISTINCTROW drops rows that repeat a whole underlying row. Over one table (or one subquery) every row is
// its own, so all rows stay; over a join it stays SQLite's DISTINCT over the selected columns, the nearest we
// have without the tables' row identities.
void rewriteDistinctRow(Sequence &seq)
{
    Edits edits;
    for (qsizetype i = 0; i < static_cast<qsizetype>(seq.size()); ++i) {
        if (!isKeyword(seq, i, u"SELECT"))
            continue;
        const SelectClauses clauses = selectClauses(seq, i);
        if (!isKeyword(seq, clauses.quantifier, u"DISTINCTROW"))
            continue;
        bool oneSource = clauses.from >= 0;
        for (qsizetype k = clauses.from + 1; oneSource && k < clauses.fromEnd; ++k) {
            const Node &node = seq[k];
            if (isOp(seq, k, u",") || isKeyword(seq, k, u"JOIN")) {
                oneSource = false;
            } else if (node.kind == Kind::Group) {
                // (A INNER JOIN B ON ...) is a join; (SELECT ...) one source.
                const qsizetype first = nextSignificant(node.children, -1);
                if (isKeyword(node.children, first, u"SELECT"))
                    continue;
                for (qsizetype c = 0; c < static_cast<qsizetype>(node.children.size()); ++c) {
                    if (isOp(node.children, c, u",") || isKeyword(node.children, c, u"JOIN"))
                        oneSource = false;
                }
            }
        }
        if (!oneSource) {
            seq[clauses.quantifier].text = QStringLiteral("DISTINCT");
            continue;
        }
        qsizetype end = clauses.quantifier + 1;
        while (end < static_cast<qsizetype>(seq.size()) && seq[end].kind == Kind::Space)
            ++end;
        edits.replace(clauses.quantifier, end);
    }
    edits.apply(seq);
}

// DELETE * FROM t, DELETE t.* FROM t, DELETE DISTINCTROW t.* FROM t -> DELETE FROM t.
void rewriteDelete(Sequence &seq)
{
    Edits edits;
    for (qsizetype i = 0; i < static_cast<qsizetype>(seq.size()); ++i) {
        if (!isKeyword(seq, i, u"DELETE"))
            continue;
        const qsizetype first = nextSignificant(seq, i);
        qsizetype j = first;
        if (isKeyword(seq, j, u"DISTINCT") || isKeyword(seq, j, u"DISTINCTROW"))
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
        edits.replace(first, j);
    }
    edits.apply(seq);
}

// SELECT [DISTINCT|ALL] TOP n ... -> SELECT [DISTINCT|ALL] ... LIMIT n, the LIMIT at the end of this statement
// (before a closing ';') or of the enclosing parenthesis of a subquery.
void rewriteTop(Sequence &seq)
{
    const qsizetype size = static_cast<qsizetype>(seq.size());
    Edits edits;
    // Where each position's statement ends (its ';' or the end of the sequence), found once for all TOPs.
    std::vector<qsizetype> statementEnd;
    for (qsizetype i = 0; i < size; ++i) {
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
        while (removeEnd < size && seq[removeEnd].kind == Kind::Space)
            ++removeEnd;
        edits.replace(top, removeEnd);

        if (statementEnd.empty()) {
            statementEnd.resize(seq.size());
            qsizetype semicolon = size;
            for (qsizetype k = size - 1; k >= 0; --k) {
                if (isOp(seq, k, u";"))
                    semicolon = k;
                statementEnd[size_t(k)] = semicolon;
            }
        }
        // The LIMIT goes behind the statement's last token; blanks and the TOP itself do not count.
        qsizetype end = i + 1 < size ? statementEnd[size_t(i + 1)] : size;
        while (end > i + 1 && (seq[end - 1].kind == Kind::Space || (end > top && end <= removeEnd)))
            --end;
        if (end == top)
            end = removeEnd;
        // Jet's TOP also returns the rows equal in the ORDER BY to the last one counted; expandTopTies turns
        // the count into the number of those rows once the rest of the statement is translated.
        const SelectClauses clauses = selectClauses(seq, i);
        const bool withTies = !percent && clauses.orderBy >= 0 && clauses.from >= 0 && !clauses.union_;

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
            limit.back().withTies = withTies;
        }
        edits.replace(end, end, std::move(limit));
    }
    edits.apply(seq);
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

// A name, possibly qualified (T.NAME, [T].[NAME]): an operand whose own collation SQLite uses.
bool isColumnReference(const Sequence &seq, qsizetype from, qsizetype to)
{
    bool expectName = true;
    bool any = false;
    for (qsizetype k = from; k < to; ++k) {
        const Node &node = seq[k];
        if (node.kind == Kind::Space)
            continue;
        if (expectName) {
            if (node.kind == Kind::Word) {
                if (isCall(seq, k) || node.text.compare(u"NULL", Qt::CaseInsensitive) == 0 ||
                    concatBoundaryKeywords().contains(node.text.toUpper()))
                    return false;
            } else if (node.kind != Kind::Bracket) {
                return false;
            }
            any = true;
        } else if (!isOp(seq, k, u".")) {
            return false;
        }
        expectName = !expectName;
    }
    return any && !expectName;
}

bool isSingleNumber(const Sequence &seq, qsizetype from, qsizetype to)
{
    const qsizetype first = nextSignificant(seq, from - 1);
    if (first < 0 || first >= to || seq[first].kind != Kind::Number)
        return false;
    const qsizetype after = nextSignificant(seq, first);
    return after < 0 || after >= to;
}

bool holdsCollate(const Sequence &seq, qsizetype from, qsizetype to)
{
    for (qsizetype k = from; k < to; ++k) {
        if (isKeyword(seq, k, u"COLLATE"))
            return true;
    }
    return false;
}

bool isComparisonOp(const Sequence &seq, qsizetype i)
{
    if (i < 0 || seq[i].kind != Kind::Op)
        return false;
    static const QSet<QString> ops = wordSet({"=", "<", ">", "<=", ">=", "<>", "!=", "=="});
    return ops.contains(seq[i].text);
}

// Jet compares texts without regard to case wherever they come from. SQLite does so only when a column declared
// with JET_DE takes part; between literals, parameters and function results it compares bytes. Such comparisons
// get JET_DE on their left operand. A column operand keeps its own collation: an explicit one would keep SQLite
// from using the indexes of number columns. Comparisons with a number need none.
void rewriteComparisons(Sequence &seq)
{
    const qsizetype size = static_cast<qsizetype>(seq.size());
    std::vector<std::pair<qsizetype, qsizetype>> lefts;
    for (qsizetype k = 0; k < size; ++k) {
        const bool binary = isComparisonOp(seq, k);
        if (!binary && !isKeyword(seq, k, u"IN") && !isKeyword(seq, k, u"BETWEEN"))
            continue;
        qsizetype leftEnd = k;
        if (!binary && isKeyword(seq, previousSignificant(seq, k), u"NOT"))
            leftEnd = previousSignificant(seq, k);
        qsizetype leftBegin = leftEnd;
        while (leftBegin > 0 && !isConcatBoundary(seq, leftBegin - 1) && !isOp(seq, leftBegin - 1, u"&"))
            --leftBegin;
        while (leftBegin < leftEnd && seq[leftBegin].kind == Kind::Space)
            ++leftBegin;
        while (leftEnd > leftBegin && seq[leftEnd - 1].kind == Kind::Space)
            --leftEnd;
        if (leftBegin >= leftEnd || holdsCollate(seq, leftBegin, leftEnd) ||
            isColumnReference(seq, leftBegin, leftEnd) || isSingleNumber(seq, leftBegin, leftEnd))
            continue;
        if (binary) {
            qsizetype rightEnd = k + 1;
            while (rightEnd < size && !isConcatBoundary(seq, rightEnd))
                ++rightEnd;
            if (holdsCollate(seq, k + 1, rightEnd) || isColumnReference(seq, k + 1, rightEnd) ||
                isSingleNumber(seq, k + 1, rightEnd))
                continue;
        }
        lefts.emplace_back(leftBegin, leftEnd);
    }
    Edits edits;
    qsizetype taken = 0;
    for (const auto &[from, to] : lefts) {
        if (from < taken)
            continue;
        taken = to;
        Node operand;
        operand.kind = Kind::Group;
        for (qsizetype k = from; k < to; ++k)
            operand.children.push_back(std::move(seq[k]));
        Sequence replacement;
        replacement.push_back(std::move(operand));
        replacement.push_back(Node::token(Kind::Space, QStringLiteral(" ")));
        replacement.push_back(Node::token(Kind::Word, QStringLiteral("COLLATE")));
        replacement.push_back(Node::token(Kind::Space, QStringLiteral(" ")));
        replacement.push_back(Node::token(Kind::Word, QString::fromLatin1(kGermanCollationName)));
        edits.replace(from, to, std::move(replacement));
    }
    edits.apply(seq);
}

// The count of a TOP with an ORDER BY becomes the number of rows ranked within it, ties included:
//   SELECT ... ORDER BY k DESC LIMIT (SELECT count(*) FROM (SELECT RANK() OVER (ORDER BY JET_K1 DESC) AS JET_R
//       FROM (SELECT k AS JET_K1 FROM ... WHERE ...)) WHERE JET_R <= n)
// The keys are computed where the statement's own FROM, WHERE, GROUP BY and HAVING apply, and keep the
// collation of their columns, so that the ranks see the same ties as the ORDER BY. An ORDER BY naming a select
// item by its alias or number gets the item's expression. With DISTINCT the selected columns stay in, so that
// only distinct rows are counted.
void expandTopTies(Sequence &seq, Allowance &allowance)
{
    for (qsizetype i = 0; i < static_cast<qsizetype>(seq.size()); ++i) {
        if (seq[i].kind != Kind::Number || !seq[i].withTies)
            continue;
        qsizetype select = i;
        while (select >= 0 && !isKeyword(seq, select, u"SELECT"))
            --select;
        if (select < 0)
            continue;
        const SelectClauses clauses = selectClauses(seq, select);
        if (clauses.from < 0 || clauses.orderBy < 0)
            continue;
        qsizetype orderEnd = clauses.end;
        const auto items = listItems(seq, clauses.listBegin, clauses.from);
        QStringList aliases;
        for (const auto &item : items) {
            QString alias;
            withoutAlias(seq, item, &alias);
            aliases << alias;
        }
        QStringList keys;
        QStringList ranks;
        for (auto term : listItems(seq, clauses.orderBy, orderEnd)) {
            QString direction;
            const qsizetype last = previousSignificant(seq, term.second);
            if (isKeyword(seq, last, u"DESC") || isKeyword(seq, last, u"ASC")) {
                direction = u' ' + seq[last].text.toUpper();
                term.second = last;
                while (term.second > term.first && seq[term.second - 1].kind == Kind::Space)
                    --term.second;
            }
            QString key = renderRange(seq, term.first, term.second);
            const QString bare = key.startsWith(u'[') ? key.mid(1, key.size() - 2) : key;
            bool isPosition = false;
            const int position = key.toInt(&isPosition);
            qsizetype item = -1;
            if (isPosition && position >= 1 && position <= static_cast<qsizetype>(items.size()))
                item = position - 1;
            for (qsizetype a = 0; item < 0 && a < aliases.size(); ++a) {
                if (!aliases[a].isEmpty() && aliases[a].compare(bare, Qt::CaseInsensitive) == 0)
                    item = a;
            }
            if (item >= 0) {
                const auto expression = withoutAlias(seq, items[size_t(item)]);
                key = renderRange(seq, expression.first, expression.second);
            }
            const QString name = QStringLiteral("JET_K%1").arg(keys.size() + 1);
            keys << key + QStringLiteral(" AS ") + name;
            ranks << name + direction;
        }
        QString inner = QStringLiteral("SELECT ");
        if (isKeyword(seq, clauses.quantifier, u"DISTINCT"))
            inner += QStringLiteral("DISTINCT ") + renderRange(seq, clauses.listBegin, clauses.from).trimmed() +
                     QStringLiteral(", ");
        qsizetype bodyEnd = clauses.orderBy;
        while (bodyEnd > clauses.from && !isKeyword(seq, bodyEnd, u"ORDER"))
            --bodyEnd;
        inner += keys.join(QStringLiteral(", ")) + u' ' + renderRange(seq, clauses.from, bodyEnd).trimmed();
        allowance.characters -= inner.size();
        if (allowance.characters < 0) {
            allowance.exceeded = true;
            return;
        }
        Node count;
        count.kind = Kind::Group;
        count.children.push_back(Node::token(
            Kind::Word, QStringLiteral("SELECT count(*) FROM (SELECT RANK() OVER (ORDER BY %1) AS JET_R FROM (%2)) "
                                       "WHERE JET_R <= %3")
                            .arg(ranks.join(QStringLiteral(", ")), inner, seq[i].text)));
        seq[i] = std::move(count);
    }
}

// Groups before the sequence that holds them. The depth of the recursion is that of the tree, which buildTree
// bounds.
void process(Sequence &seq, Allowance &allowance)
{
    for (Node &node : seq) {
        if (node.kind == Kind::Group)
            process(node.children, allowance);
        if (allowance.exceeded)
            return;
    }
    rewriteWords(seq);
    rewriteDistinctRow(seq);
    rewriteDelete(seq);
    rewriteTop(seq);
    rewriteConcat(seq);
    rewriteComparisons(seq);
    expandTopTies(seq, allowance);
}

void render(const Node *begin, const Node *end, QString &out)
{
    for (const Node *node = begin; node != end; ++node) {
        if (node->kind == Kind::Group) {
            out += u'(';
            render(node->children.data(), node->children.data() + node->children.size(), out);
            if (node->closed)
                out += u')';
            continue;
        }
        // Two minus signs in a row start a comment in SQLite ("x -True" became "x --1").
        if (node->text.startsWith(u'-') && out.endsWith(u'-'))
            out += u' ';
        out += node->text;
    }
}

QString renderRange(const Sequence &seq, qsizetype from, qsizetype to)
{
    QString out;
    if (from < to)
        render(seq.data() + from, seq.data() + to, out);
    return out;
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

// ---------------------------------------------------------------------------------------------------------------
// Result columns that compute dates
// ---------------------------------------------------------------------------------------------------------------

// What makes an expression a date: operands that are dates for sure, and columns that are when declared so.
struct DateOperands
{
    int dates = 0;
    QStringList columns;
};

// Functions whose result is a date (after rewriteWords).
const QSet<QString> &dateFunctions()
{
    static const QSet<QString> names =
        wordSet({"JET_DATE", "JET_NOW", "JET_TIME", "JET_DATEADD", "JET_DATESERIAL", "JET_TIMESERIAL", "JET_DATEVALUE",
                 "JET_TIMEVALUE", "JET_CDATE", "JET_CVDATE"});
    return names;
}

// The date operands of one term of a sum; false when the term cannot give a date (a text, a product, a
// comparison, a function of another type).
bool termOperands(const Sequence &seq, qsizetype from, qsizetype to, DateOperands &operands);

// A sum or difference of terms (DATUM + 7, Date() - 1, (DATUM - GEBURTSTAG)); false when no term can be a date
// or the expression is no sum at all (a comparison, a concatenation, a condition).
bool sumOperands(const Sequence &seq, qsizetype from, qsizetype to, DateOperands &operands)
{
    for (qsizetype k = from; k < to; ++k) {
        if (isComparisonOp(seq, k) || isOp(seq, k, u"||") || isConcatBoundary(seq, k) || isKeyword(seq, k, u"COLLATE"))
            return false;
    }
    bool any = false;
    qsizetype termStart = from;
    for (qsizetype k = from; k <= to; ++k) {
        // A sign at the start or after another operator belongs to its term.
        if (k < to) {
            const qsizetype before = previousSignificant(seq, k);
            const bool binary =
                (isOp(seq, k, u"+") || isOp(seq, k, u"-")) && before >= termStart && seq[before].kind != Kind::Op;
            if (!binary)
                continue;
        }
        if (termOperands(seq, termStart, k, operands))
            any = true;
        termStart = k + 1;
    }
    return any;
}

bool termOperands(const Sequence &seq, qsizetype from, qsizetype to, DateOperands &operands)
{
    const qsizetype first = nextSignificant(seq, from - 1);
    if (first < 0 || first >= to)
        return false;
    const qsizetype second = nextSignificant(seq, first);
    const bool single = second < 0 || second >= to;
    const Node &node = seq[first];
    if (single && node.kind == Kind::Number) {
        if (!node.date)
            return false;
        ++operands.dates;
        return true;
    }
    if (single && node.kind == Kind::Group)
        return sumOperands(node.children, 0, static_cast<qsizetype>(node.children.size()), operands);
    if (node.kind == Kind::Word && isCall(seq, first) &&
        (nextSignificant(seq, first + 1) < 0 || nextSignificant(seq, first + 1) >= to)) {
        const QString name = node.text.toUpper();
        const Sequence &arguments = seq[first + 1].children;
        if (dateFunctions().contains(name)) {
            ++operands.dates;
            return true;
        }
        // Max and Min of dates are dates; so is Nz of a date.
        if (name == u"MAX" || name == u"MIN" || name == u"JET_NZ") {
            const auto parts = listItems(arguments, 0, static_cast<qsizetype>(arguments.size()));
            if ((name == u"JET_NZ" ? parts.size() <= 2 : parts.size() == 1) && !parts.empty())
                return sumOperands(arguments, parts.front().first, parts.front().second, operands);
        }
        return false;
    }
    if (isColumnReference(seq, first, to)) {
        // A column used twice counts twice: DATUM - DATUM is a number.
        operands.columns << renderRange(seq, first, to).trimmed();
        return true;
    }
    return false;
}

// Fills dateResults and probeSql for a SELECT statement.
void findDateResults(const Sequence &tree, Translation &translation)
{
    const qsizetype select = nextSignificant(tree, -1);
    if (!isKeyword(tree, select, u"SELECT"))
        return;
    const SelectClauses clauses = selectClauses(tree, select);
    const qsizetype listEnd = clauses.from >= 0 ? clauses.from : clauses.end;
    const auto items = listItems(tree, clauses.listBegin, listEnd);
    auto isStar = [&tree](std::pair<qsizetype, qsizetype> item) {
        const qsizetype last = previousSignificant(tree, item.second);
        return last >= item.first && isOp(tree, last, u"*") &&
               (last == nextSignificant(tree, item.first - 1) || isOp(tree, previousSignificant(tree, last), u"."));
    };
    qsizetype firstStar = -1;
    qsizetype lastStar = -1;
    for (qsizetype n = 0; n < static_cast<qsizetype>(items.size()); ++n) {
        if (isStar(items[size_t(n)])) {
            if (firstStar < 0)
                firstStar = n;
            lastStar = n;
        }
    }
    QStringList probeColumns;
    QHash<QString, int> probeIndex;
    for (qsizetype n = 0; n < static_cast<qsizetype>(items.size()); ++n) {
        const auto expression = withoutAlias(tree, items[size_t(n)]);
        // A bare column has its declared type already.
        if (isColumnReference(tree, expression.first, expression.second))
            continue;
        DateOperands operands;
        if (!sumOperands(tree, expression.first, expression.second, operands))
            continue;
        if (operands.dates > 1 || (!operands.columns.isEmpty() && clauses.from < 0))
            continue;
        DateResult result;
        if (firstStar < 0 || n < firstStar) {
            result.position = int(n);
        } else if (n > lastStar) {
            result.position = int(items.size() - 1 - n);
            result.fromEnd = true;
        } else {
            continue;
        }
        result.dates = operands.dates;
        for (const QString &column : std::as_const(operands.columns)) {
            const auto found = probeIndex.constFind(column);
            const int index = found != probeIndex.constEnd() ? found.value() : int(probeColumns.size());
            if (index == probeColumns.size()) {
                probeIndex.insert(column, index);
                probeColumns << column;
            }
            result.columns.push_back(index);
        }
        translation.dateResults.push_back(std::move(result));
    }
    if (!probeColumns.isEmpty()) {
        translation.probeSql = QStringLiteral("SELECT ") + probeColumns.join(QStringLiteral(", ")) + u' ' +
                               renderRange(tree, clauses.from, clauses.fromEnd).trimmed();
    }
}

// A statement that fails with the reason when it runs, taking as many values as the refused one: ?N makes SQLite
// count N parameters, and the layer binds the caller's values to them before the statement runs.
Translation refused(const QString &reason, qsizetype parameters)
{
    Translation translation;
    translation.refusal = reason;
    translation.sql =
        QStringLiteral("SELECT JET_REFUSED('") + QString(reason).replace(u'\'', QStringLiteral("''")) + u'\'';
    if (parameters > 0)
        translation.sql += QStringLiteral(", ?") + QString::number(parameters);
    translation.sql += u')';
    return translation;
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

Translation translateStatement(const QString &jetSql)
{
    Translation translation;
    Sequence tokens = tokenize(jetSql);
    qsizetype parameters = 0;
    for (const Node &token : tokens)
        parameters += token.kind == Kind::Op && token.text == u"?" ? 1 : 0;
    Sequence tree;
    if (!buildTree(std::move(tokens), tree))
        return refused(QStringLiteral("Die Anweisung ist zu tief verschachtelt (mehr als %1 Klammerebenen) und wird "
                                      "nicht ausgeführt.")
                           .arg(kMaxNesting),
                       parameters);
    // A TOP's ties may double its statement; that much, a few times over, is what real statements need.
    Allowance allowance{4 * jetSql.size() + 1000000};
    process(tree, allowance);
    if (allowance.exceeded)
        return refused(QStringLiteral("Die Anweisung würde übersetzt zu lang (zu viele ineinander geschachtelte "
                                      "Abfragen mit TOP und ORDER BY) und wird nicht ausgeführt."),
                       parameters);
    translation.sql.reserve(jetSql.size() + 16);
    render(tree.data(), tree.data() + tree.size(), translation.sql);
    findDateResults(tree, translation);
    return translation;
}

QString translate(const QString &jetSql)
{
    return translateStatement(jetSql).sql;
}

} // namespace jet

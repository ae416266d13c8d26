#include "platform/RichTextIntake.h"

#include "platform/MessageBoxes.h"
#include "platform/RichTextDocument.h"
#include "platform/SealedDocument.h"

#include <QHash>
#include <QMimeData>
#include <QSet>
#include <QTextCursor>
#include <QTextFrame>

#include <optional>
#include <vector>

namespace richtext {

namespace {

// Elements that hold nothing: written closed at once.
bool holdsNothing(const QString &name)
{
    static const QSet<QString> names = {QStringLiteral("area"),   QStringLiteral("base"),  QStringLiteral("basefont"),
                                        QStringLiteral("br"),     QStringLiteral("col"),   QStringLiteral("embed"),
                                        QStringLiteral("hr"),     QStringLiteral("img"),   QStringLiteral("input"),
                                        QStringLiteral("link"),   QStringLiteral("meta"),  QStringLiteral("param"),
                                        QStringLiteral("source"), QStringLiteral("track"), QStringLiteral("wbr")};
    return names.contains(name);
}

// The parts of a table within it, which are made blocks where the table is.
bool tablePart(const QString &name)
{
    static const QSet<QString> names = {QStringLiteral("tr"),     QStringLiteral("td"),    QStringLiteral("th"),
                                        QStringLiteral("thead"),  QStringLiteral("tbody"), QStringLiteral("tfoot"),
                                        QStringLiteral("caption")};
    return names.contains(name);
}

// Elements whose start closes an open element of the same kinds, as HTML leaves their end tags out ("<li>a<li>b"),
// searched for down to the first of the elements that hold them: otherwise every row of a table written without end
// tags would stand one deeper.
struct ImpliedEnd
{
    QSet<QString> closes;
    QSet<QString> within;
};

const ImpliedEnd *impliedEnd(const QString &name)
{
    static const QSet<QString> blocks = {
        QStringLiteral("address"), QStringLiteral("blockquote"), QStringLiteral("div"), QStringLiteral("dl"),
        QStringLiteral("h1"),      QStringLiteral("h2"),         QStringLiteral("h3"),  QStringLiteral("h4"),
        QStringLiteral("h5"),      QStringLiteral("h6"),         QStringLiteral("ol"),  QStringLiteral("p"),
        QStringLiteral("pre"),     QStringLiteral("table"),      QStringLiteral("ul"),  QStringLiteral("hr")};
    static const QSet<QString> holders = {
        QStringLiteral("body"), QStringLiteral("td"),    QStringLiteral("th"),
        QStringLiteral("li"),   QStringLiteral("dd"),    QStringLiteral("dt"),
        QStringLiteral("div"),  QStringLiteral("table"), QStringLiteral("blockquote")};
    static const ImpliedEnd paragraph{{QStringLiteral("p")}, holders};
    static const ImpliedEnd item{{QStringLiteral("li")}, {QStringLiteral("ul"), QStringLiteral("ol")}};
    static const ImpliedEnd term{{QStringLiteral("dt"), QStringLiteral("dd")}, {QStringLiteral("dl")}};
    static const ImpliedEnd row{
        {QStringLiteral("tr"), QStringLiteral("td"), QStringLiteral("th")},
        {QStringLiteral("table"), QStringLiteral("thead"), QStringLiteral("tbody"), QStringLiteral("tfoot")}};
    static const ImpliedEnd cell{{QStringLiteral("td"), QStringLiteral("th")},
                                 {QStringLiteral("tr"), QStringLiteral("table")}};
    static const ImpliedEnd section{{QStringLiteral("thead"), QStringLiteral("tbody"), QStringLiteral("tfoot"),
                                     QStringLiteral("tr"), QStringLiteral("td"), QStringLiteral("th")},
                                    {QStringLiteral("table")}};
    static const ImpliedEnd option{{QStringLiteral("option")}, {QStringLiteral("select")}};
    if (name == QLatin1String("li"))
        return &item;
    if (name == QLatin1String("dt") || name == QLatin1String("dd"))
        return &term;
    if (name == QLatin1String("tr"))
        return &row;
    if (name == QLatin1String("td") || name == QLatin1String("th"))
        return &cell;
    if (name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot"))
        return &section;
    if (name == QLatin1String("option"))
        return &option;
    if (blocks.contains(name))
        return &paragraph;
    return nullptr;
}

bool asciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool nameCharacter(QChar c)
{
    return asciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
           c == QLatin1Char('_') || c == QLatin1Char(':') || c == QLatin1Char('.');
}

// Reads HTML as a browser would, closely enough, and writes it again so that Qt's reader finds the same elements in
// the same places and no deeper than MarkupDepth (see the header).
class MarkupReader
{
public:
    MarkupReader(const QString &html, int tableDepth) : m_in(html), m_tableDepth(tableDepth) {}

    // The markup written again; none when it holds more elements than a text from outside may.
    std::optional<QString> written()
    {
        m_out.reserve(m_in.size());
        while (m_at < m_in.size()) {
            const QChar c = m_in[m_at];
            if (c != QLatin1Char('<')) {
                m_out += c;
                ++m_at;
            } else if (!markup()) {
                m_out += QStringLiteral("&lt;");
                ++m_at;
            }
            if (m_elements > limits::MarkupElements)
                return std::nullopt;
        }
        while (!m_open.empty())
            close();
        // A style sheet makes Qt weigh every element and every element above it: kept while they are few. It goes
        // first, as Qt applies a style sheet to what follows it.
        if (m_rules > limits::StyleRules || m_depths > limits::StyledDepths)
            return m_out;
        return m_sheets + m_out;
    }

private:
    struct Open
    {
        QString name;
        QString written; // empty: left out, its text kept
        bool table = false;
    };

    bool startsWith(const char *text, qsizetype at) const
    {
        return QStringView(m_in).mid(at).startsWith(QLatin1String(text), Qt::CaseInsensitive);
    }

    // What stands at the '<', read and written again; false when it starts no markup (the '<' is text).
    bool markup()
    {
        const qsizetype next = m_at + 1;
        if (next >= m_in.size())
            return false;
        const QChar c = m_in[next];
        if (startsWith("<!--", m_at)) {
            skipPast(QStringLiteral("-->"), m_at + 4);
        } else if (c == QLatin1Char('!') || c == QLatin1Char('?')) {
            skipPast(QStringLiteral(">"), next);
        } else if (c == QLatin1Char('/') && next + 1 < m_in.size() && asciiLetter(m_in[next + 1])) {
            m_at = next + 1;
            const QString name = readName();
            skipPast(QStringLiteral(">"), m_at);
            closeElement(name);
        } else if (asciiLetter(c)) {
            m_at = next;
            startElement();
        } else {
            return false;
        }
        return true;
    }

    void skipPast(const QString &end, qsizetype from)
    {
        const qsizetype found = m_in.indexOf(end, from, Qt::CaseInsensitive);
        m_at = found < 0 ? m_in.size() : found + end.size();
    }

    QString readName()
    {
        const qsizetype start = m_at;
        while (m_at < m_in.size() && nameCharacter(m_in[m_at]))
            ++m_at;
        return m_in.mid(start, m_at - start).toLower();
    }

    void skipSpace()
    {
        while (m_at < m_in.size() && m_in[m_at].isSpace())
            ++m_at;
    }

    // The attributes up to the tag's end, written as ` name="value"`; whether the tag closed itself ("/>").
    bool readAttributes(QString &attributes)
    {
        for (;;) {
            skipSpace();
            if (m_at >= m_in.size())
                return false;
            const QChar c = m_in[m_at];
            if (c == QLatin1Char('>')) {
                ++m_at;
                return false;
            }
            if (c == QLatin1Char('/')) {
                ++m_at;
                if (m_at < m_in.size() && m_in[m_at] == QLatin1Char('>')) {
                    ++m_at;
                    return true;
                }
                continue;
            }
            const QString name = readName();
            if (name.isEmpty()) {
                ++m_at; // a character no name holds
                continue;
            }
            skipSpace();
            if (m_at >= m_in.size() || m_in[m_at] != QLatin1Char('=')) {
                attributes += QLatin1Char(' ') + name;
                continue;
            }
            ++m_at;
            skipSpace();
            QString value;
            if (m_at < m_in.size() && (m_in[m_at] == QLatin1Char('"') || m_in[m_at] == QLatin1Char('\''))) {
                const QChar quote = m_in[m_at++];
                const qsizetype end = m_in.indexOf(quote, m_at);
                const qsizetype stop = end < 0 ? m_in.size() : end;
                value = m_in.mid(m_at, stop - m_at);
                m_at = end < 0 ? stop : stop + 1;
            } else {
                const qsizetype start = m_at;
                while (m_at < m_in.size() && !m_in[m_at].isSpace() && m_in[m_at] != QLatin1Char('>'))
                    ++m_at;
                value = m_in.mid(start, m_at - start);
            }
            value.replace(QLatin1Char('"'), QStringLiteral("&quot;")).replace(QLatin1Char('<'), QStringLiteral("&lt;"));
            attributes += QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
        }
    }

    void startElement()
    {
        const QString name = readName();
        QString attributes;
        const bool closed = readAttributes(attributes);
        if (name == QLatin1String("script")) {
            if (!closed) {
                skipPast(QStringLiteral("</script"), m_at);
                skipPast(QStringLiteral(">"), m_at);
            }
            return;
        }
        if (name == QLatin1String("style")) {
            if (!closed)
                styleSheet();
            return;
        }
        if (const ImpliedEnd *implied = impliedEnd(name))
            endImplied(*implied);
        Open open{name, name, false};
        if (name == QLatin1String("table")) {
            open.table = true;
            // A table deeper than the letter takes is a block; so are its parts.
            const bool flat = m_tables >= m_tableDepth || m_depth >= limits::MarkupDepth;
            m_flatTables.push_back(flat);
            if (flat) {
                open.written = QStringLiteral("div");
                attributes.clear();
            } else {
                ++m_tables;
            }
        } else if (!m_flatTables.empty() && m_flatTables.back() &&
                   (tablePart(name) || name == QLatin1String("col") || name == QLatin1String("colgroup"))) {
            open.written = tablePart(name) ? QStringLiteral("div") : QString();
            attributes.clear();
        }
        if (holdsNothing(name) || closed) {
            if (!open.written.isEmpty()) {
                m_out += QLatin1Char('<') + open.written + attributes + QStringLiteral(" />");
                ++m_elements;
            }
            if (open.table)
                endTable();
            return;
        }
        if (m_depth >= limits::MarkupDepth)
            open.written.clear();
        if (!open.written.isEmpty()) {
            m_out += QLatin1Char('<') + open.written + attributes + QLatin1Char('>');
            ++m_elements;
            ++m_depth;
            m_depths += m_depth;
        }
        ++m_openByName[name];
        m_open.push_back(std::move(open));
    }

    // The style sheet up to its end tag, its comments left out as Qt leaves them out; kept while the style sheets
    // keep within StyleRules.
    void styleSheet()
    {
        const qsizetype end = m_in.indexOf(QLatin1String("</style"), m_at, Qt::CaseInsensitive);
        const QStringView within = QStringView(m_in).mid(m_at, (end < 0 ? m_in.size() : end) - m_at);
        m_at = end < 0 ? m_in.size() : end;
        skipPast(QStringLiteral(">"), m_at);
        QString sheet;
        for (qsizetype from = 0; from < within.size();) {
            const qsizetype start = within.indexOf(QLatin1String("<!--"), from);
            sheet += within.mid(from, (start < 0 ? within.size() : start) - from);
            if (start < 0)
                break;
            const qsizetype stop = within.indexOf(QLatin1String("-->"), start + 4);
            from = stop < 0 ? within.size() : stop + 3;
        }
        sheet.replace(QLatin1Char('<'), QLatin1Char(' '));
        m_rules += sheet.count(QLatin1Char('{'));
        if (m_rules <= limits::StyleRules)
            m_sheets += QStringLiteral("<style>") + sheet + QStringLiteral("</style>");
    }

    void endImplied(const ImpliedEnd &implied)
    {
        // Looked for among the elements standing nearest: elements left out pile up below them.
        const auto nearest = m_open.rbegin() + std::min<qsizetype>(qsizetype(m_open.size()), 2 * limits::MarkupDepth);
        for (auto open = m_open.rbegin(); open != nearest; ++open) {
            if (implied.within.contains(open->name))
                return;
            if (implied.closes.contains(open->name)) {
                const auto count = std::distance(m_open.rbegin(), open) + 1;
                for (qsizetype n = 0; n < count; ++n)
                    close();
                return;
            }
        }
    }

    void closeElement(const QString &name)
    {
        // An end tag of no open element is left out, at once: looking for it would take time by the depth.
        if (m_openByName.value(name) == 0)
            return;
        while (m_open.back().name != name)
            close();
        close();
    }

    void close()
    {
        Open open = std::move(m_open.back());
        m_open.pop_back();
        --m_openByName[open.name];
        if (!open.written.isEmpty()) {
            m_out += QStringLiteral("</") + open.written + QLatin1Char('>');
            --m_depth;
        }
        if (open.table)
            endTable();
    }

    void endTable()
    {
        if (!m_flatTables.back())
            --m_tables;
        m_flatTables.pop_back();
    }

    const QString &m_in;
    const int m_tableDepth;
    qsizetype m_at = 0;
    QString m_out;
    std::vector<Open> m_open;
    QHash<QString, int> m_openByName;
    std::vector<bool> m_flatTables; // of each open table: made a block
    int m_tables = 0;               // open tables kept as tables
    int m_depth = 0;                // open elements written
    qint64 m_depths = 0;            // of every element written, the elements it stands in and itself
    qint64 m_elements = 0;
    qint64 m_rules = 0;
    QString m_sheets;
};

Excess heldToLimits(Document &into)
{
    const Excess excess = excessOf(extentOf(into));
    if (excess != Excess::None)
        into.body().clear();
    return excess;
}

} // namespace

int depthLeftAt(const QTextCursor &at)
{
    int depth = 0;
    for (const QTextFrame *frame = at.currentFrame(); frame && frame->parentFrame(); frame = frame->parentFrame())
        ++depth;
    return std::max(0, limits::Depth - depth);
}

Excess readHtml(Document &into, const QString &html, int depth)
{
    into.body().clear();
    if (html.size() > limits::ForeignCharacters)
        return Excess::Work;
    const std::optional<QString> markup = MarkupReader(html, depth).written();
    if (!markup)
        return Excess::Work;
    // The body is sealed: it answers every address with a stand-in, no picture or style sheet is fetched; a
    // background picture, which would be the stand-in tiled over the text, is none.
    into.body().setHtml(*markup);
    dropBackgroundPictures(into.body());
    return heldToLimits(into);
}

Excess readPlainText(Document &into, const QString &text)
{
    into.body().clear();
    if (text.size() > limits::ForeignCharacters)
        return Excess::Work;
    into.body().setPlainText(text);
    return heldToLimits(into);
}

bool readMimeData(Document &into, const QMimeData &source, int depth, bool rich, Excess *excess)
{
    // As Qt's own editing reads it: the rich text of an older Qt, HTML, else the plain text.
    Excess read = Excess::None;
    if (rich && source.hasFormat(QStringLiteral("application/x-qrichtext")))
        read = readHtml(into,
                        QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />") +
                            QString::fromUtf8(source.data(QStringLiteral("application/x-qrichtext"))),
                        depth);
    else if (rich && source.hasHtml())
        read = readHtml(into, source.html(), depth);
    else if (source.hasText())
        read = readPlainText(into, source.text());
    else
        return false;
    if (excess)
        *excess = read;
    return true;
}

bool pasteInto(Document &letter, QTextCursor &at, const QMimeData &source, bool rich)
{
    Document read;
    Excess excess = Excess::None;
    if (!readMimeData(read, source, depthLeftAt(at), rich, &excess))
        return false;
    if (excess == Excess::None)
        excess = insertExcess(letter, at, read.body());
    if (excess != Excess::None) {
        platform::MsgBox(intakeRefusal(QStringLiteral("Der Text"), excess), platform::vbInformation,
                         platform::noticeTitle);
        return false;
    }
    letter.insertBody(at, read.body());
    return true;
}

QString intakeRefusal(const QString &what, Excess excess)
{
    return what + QStringLiteral(" kann nicht eingefügt werden. ") + excessText(excess);
}

} // namespace richtext

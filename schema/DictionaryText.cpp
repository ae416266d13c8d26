/*
 * Reads the data dictionary from a folder of text files into table, row and view definitions. load
 * checks the VERSION file, then goes through the three areas; loadArea hands each file in the
 * subfolders tables, rows and views to its parser. The parsers share readLines, which drops blank
 * and comment lines but keeps the line numbers for messages. The first error stops the whole load,
 * with a German message in failure, which has to point to a string.
 */
#include "ddc/DictionaryText.h"

#include "platform/ReadFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

namespace ddc {

namespace {

// The dictionary's largest text, the required rows of the member database, takes some hundred KB.
constexpr platform::ReadBound dictionaryFileBound{16 * platform::MiB, "eine Datei des Datenwörterbuchs"};

struct Line
{
    // Counted from 1 over all lines of the file, skipped ones included, so that it matches what an
    // editor shows.
    int number;
    QString text;
};

bool readLines(const QString &file, std::vector<Line> &lines, QString *failure)
{
    QByteArray content;
    if (platform::readWholeFile(file, dictionaryFileBound, content, failure) != platform::ReadOpening::Opened)
        return false;
    QTextStream stream(content);
    stream.setEncoding(QStringConverter::Utf8);
    int number = 0;
    while (!stream.atEnd()) {
        const QString text = stream.readLine();
        ++number;
        // Only a # at the start of a line makes a comment; further on it belongs to the text. The
        // line itself is kept untrimmed, and each parser trims or splits it as it needs.
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        lines.push_back({number, text});
    }
    return true;
}

QString where(const QString &file, int line)
{
    // The folder is left out: a message begins with something like "X.table, Zeile 12".
    return QStringLiteral("%1, Zeile %2").arg(QFileInfo(file).fileName()).arg(line);
}

QStringList words(const QString &text)
{
    // Spaces at either end and runs of spaces or tabs give no empty words, so the number of words
    // can be checked directly.
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The condition of an index, written as comparisons of the table's fields with numbers joined by AND
// ("MITGL_NR > 0 AND KZEHEMALIG = 0"); nothing else, so that the dictionary cannot smuggle other SQL into the
// index. Written back in the one form the database reads back.
bool parseIndexCondition(const TableDef &table, const QStringList &parts, QString &condition)
{
    static const QStringList comparisons = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                            QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
    QStringList terms;
    // Each round takes a field, a comparison, a number and, if more follows, AND. "MITGL_NR > 0
    // AND KZEHEMALIG = 0" has seven words, read in rounds starting at 0 and 4.
    for (qsizetype i = 0; i < parts.size(); i += 4) {
        const FieldDef *field = table.field(parts.at(i));
        bool isNumber = false;
        // value() gives an empty string past the end, which is no number, so a comparison cut
        // short is refused without reading outside the list.
        parts.value(i + 2).toDouble(&isNumber);
        if (!field || !comparisons.contains(parts.value(i + 1)) || !isNumber)
            return false;
        // The field's name comes from the table's definition and is quoted; the number is kept as
        // it was written.
        terms << TableDefs::quoted(field->name) + QLatin1Char(' ') + parts.at(i + 1) + QLatin1Char(' ') +
                     parts.at(i + 2);
        if (i + 3 < parts.size() && parts.at(i + 3).compare(QLatin1String("AND"), Qt::CaseInsensitive) != 0)
            return false;
        // An AND with nothing behind it: in "MITGL_NR > 0 AND" it is word 3 of four, the last one.
        if (i + 3 == parts.size() - 1)
            return false;
    }
    condition = terms.join(QStringLiteral(" AND "));
    // A WHERE without any comparison after it is refused as well.
    return !terms.isEmpty();
}

// Values of a row line, separated by "|"; "\|" stands for a "|" inside a value.
QStringList splitValues(const QString &text)
{
    QStringList values;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "a\|b | c" gives the two values "a|b" and "c". A backslash before any other character
        // stays as it is.
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('|')) {
            current += QLatin1Char('|');
            ++i;
        } else if (text.at(i) == QLatin1Char('|')) {
            values << current.trimmed();
            current.clear();
        } else {
            current += text.at(i);
        }
    }
    // The last value has no separator after it. So there is always at least one value, and "1||"
    // gives three, the last two empty.
    values << current.trimmed();
    return values;
}

QStringList filesIn(const QString &folder, const QString &pattern)
{
    QDir dir(folder);
    // Sorted by name, so that files are read in the same order each time. A folder that does not
    // exist gives an empty list, which lets an area do without any of its subfolders.
    return dir.entryList({pattern}, QDir::Files, QDir::Name);
}

} // namespace

int DictionaryText::typeFromName(const QString &name, bool *ok)
{
    const auto &names = jetTypeNames();
    const auto found = std::find_if(names.begin(), names.end(), [&name](const JetTypeName &entry) {
        return name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0;
    });
    *ok = found != names.end();
    // An unknown name gives 0, which counts only together with ok; ok has to point to a bool.
    return *ok ? found->type : 0;
}

QString DictionaryText::nameOfType(int type)
{
    const JetTypeName *entry = jetTypeName(type);
    // A type without a name is shown as its number.
    return entry ? QString::fromLatin1(entry->name) : QString::number(type);
}

bool DictionaryText::load(const QString &folder, QString *failure)
{
    // Loading again starts afresh. After a failure the areas completed before it remain, so the
    // result may be used only when true was returned.
    m_areas.clear();
    QByteArray version;
    if (const platform::ReadOpening read = platform::readWholeFile(QDir(folder).filePath(QStringLiteral("VERSION")),
                                                                   dictionaryFileBound, version, failure);
        read != platform::ReadOpening::Opened) {
        // Only a missing file gets a message of its own here; otherwise failure stays as
        // readWholeFile left it.
        if (read == platform::ReadOpening::Missing)
            *failure = QStringLiteral("Die Datei VERSION fehlt im Datenwörterbuch %1.").arg(folder);
        return false;
    }
    m_version = QString::fromUtf8(version).trimmed();
    bool numeric = false;
    // Trimmed before, so a line break at the end of the file does no harm; "12a" or an empty file
    // is refused.
    m_version.toLongLong(&numeric);
    if (!numeric) {
        *failure = QStringLiteral("Die Version des Datenwörterbuchs muss eine ganze Zahl sein.");
        return false;
    }
    for (const QString &name : {QStringLiteral("MITGLIEDER"), QStringLiteral("FIBU"), QStringLiteral("MANDANTEN")}) {
        DictionaryArea area;
        area.name = name;
        const QString areaFolder = QDir(folder).filePath(name);
        // An area without a folder is still listed, with nothing in it, so that all three are
        // present after a successful load.
        if (QDir(areaFolder).exists() && !loadArea(areaFolder, area, failure))
            return false;
        m_areas.push_back(std::move(area));
    }
    return true;
}

bool DictionaryText::loadArea(const QString &folder, DictionaryArea &area, QString *failure)
{
    const QString tables = QDir(folder).filePath(QStringLiteral("tables"));
    for (const QString &file : filesIn(tables, QStringLiteral("*.table"))) {
        TableDef table;
        if (!parseTable(QDir(tables).filePath(file), table, failure))
            return false;
        // Checked against the tables already read from this area; the same name in another area is
        // allowed.
        for (const TableDef &other : area.tables) {
            if (other.name.compare(table.name, Qt::CaseInsensitive) == 0) {
                *failure =
                    QStringLiteral("Die Tabelle %1 ist im Bereich %2 zweimal beschrieben.").arg(table.name, area.name);
                return false;
            }
        }
        area.tables.push_back(std::move(table));
    }
    const QString rows = QDir(folder).filePath(QStringLiteral("rows"));
    for (const QString &file : filesIn(rows, QStringLiteral("*.rows"))) {
        // The rows of all files are appended to one list, file by file in the order of their
        // names.
        if (!parseRows(QDir(rows).filePath(file), area.rows, failure))
            return false;
    }
    const QString views = QDir(folder).filePath(QStringLiteral("views"));
    for (const QString &file : filesIn(views, QStringLiteral("*.view"))) {
        ViewDef view;
        if (!parseView(QDir(views).filePath(file), view, failure))
            return false;
        area.views.push_back(std::move(view));
    }
    return true;
}

bool DictionaryText::parseTable(const QString &file, TableDef &table, QString *failure)
{
    std::vector<Line> lines;
    if (!readLines(file, lines, failure))
        return false;
    // The order of lines matters: TABLE comes first and once, and a field must stand above an
    // index that uses it, because fields are looked up among those read so far. A second TABLE
    // line falls through to the last branch and is refused.
    for (const Line &line : lines) {
        const QStringList parts = words(line.text);
        const QString keyword = parts.value(0).toUpper();
        if (keyword == QLatin1String("TABLE") && parts.size() == 2 && table.name.isEmpty()) {
            table.name = parts.at(1).toUpper();
        } else if (keyword == QLatin1String("FIELD") && !table.name.isEmpty() && parts.size() >= 3) {
            FieldDef field;
            field.name = parts.at(1).toUpper();
            bool ok = false;
            field.type = typeFromName(parts.at(2), &ok);
            if (!ok) {
                *failure = QStringLiteral("%1: unbekannter Feldtyp %2.").arg(where(file, line.number), parts.at(2));
                return false;
            }
            // Types other than text take their size from the type alone and allow no further word;
            // a text field must give its length as the fourth word.
            field.size = TableDefs::defaultSize(field.type);
            if (field.type == jetText) {
                const int length = parts.value(3).toInt(&ok);
                if (!ok || length < 1 || length > 255 || parts.size() != 4) {
                    *failure = QStringLiteral("%1: ein Textfeld braucht eine Länge von 1 bis 255.")
                                   .arg(where(file, line.number));
                    return false;
                }
                field.size = length;
            } else if (parts.size() != 3) {
                *failure = QStringLiteral("%1: zu viele Angaben zum Feld.").arg(where(file, line.number));
                return false;
            }
            if (table.field(field.name)) {
                *failure = QStringLiteral("%1: das Feld %2 gibt es schon.").arg(where(file, line.number), field.name);
                return false;
            }
            table.fields.push_back(field);
        } else if (keyword == QLatin1String("INDEX") && !table.name.isEmpty() && parts.size() >= 3) {
            IndexDef index;
            index.name = parts.at(1);
            // Recognised in capitals only, unlike the words in front of it. Everything behind it
            // is the condition, everything before it fields and options.
            const qsizetype whereAt = parts.indexOf(QStringLiteral("WHERE"));
            if (whereAt >= 0 && !parseIndexCondition(table, parts.mid(whereAt + 1), index.condition)) {
                *failure = QStringLiteral("%1: die Bedingung des Index ist nicht <Feld> <Vergleich> <Zahl> [AND ...].")
                               .arg(where(file, line.number));
                return false;
            }
            // Options and fields may be mixed in any order; the fields keep the order they are
            // written in. "INDEX PK ID PRIMARY" gives a primary and thus unique index on ID,
            // provided the table has that field. An option's word is never taken for a field.
            for (qsizetype i = 2; i < (whereAt >= 0 ? whereAt : parts.size()); ++i) {
                const QString &word = parts.at(i);
                if (word.compare(QLatin1String("PRIMARY"), Qt::CaseInsensitive) == 0)
                    index.primary = index.unique = true;
                else if (word.compare(QLatin1String("UNIQUE"), Qt::CaseInsensitive) == 0)
                    index.unique = true;
                else if (word.compare(QLatin1String("IGNORENULLS"), Qt::CaseInsensitive) == 0)
                    index.ignoreNulls = true;
                else if (table.field(word))
                    index.fields << word.toUpper();
                else {
                    *failure =
                        QStringLiteral("%1: das Feld %2 des Index gibt es nicht.").arg(where(file, line.number), word);
                    return false;
                }
            }
            if (index.fields.isEmpty() || table.index(index.name)) {
                *failure = QStringLiteral("%1: Index ohne Felder oder doppelt.").arg(where(file, line.number));
                return false;
            }
            table.indexes.push_back(index);
        } else {
            *failure = QStringLiteral("%1: unverständliche Zeile.").arg(where(file, line.number));
            return false;
        }
    }
    // Also catches a file that holds nothing but comments, for which the loop never ran.
    if (table.name.isEmpty() || table.fields.empty()) {
        *failure = QStringLiteral("%1 beschreibt keine Tabelle mit Feldern.").arg(QFileInfo(file).fileName());
        return false;
    }
    return true;
}

bool DictionaryText::parseRows(const QString &file, std::vector<RequiredRow> &rows, QString *failure)
{
    std::vector<Line> lines;
    if (!readLines(file, lines, failure))
        return false;
    QString table;
    QStringList keys;
    QStringList kept;
    std::vector<RequiredColumn> columns;
    // A small state machine: ROWS sets the table with its key and kept columns, COLUMNS the names
    // and types, and each further line is one row under both. A file may hold several such groups.
    for (const Line &line : lines) {
        const QString trimmed = line.text.trimmed();
        if (trimmed.startsWith(QLatin1String("ROWS "))) {
            const QStringList parts = words(trimmed);
            // In "ROWS T KEY A B KEEP C" KEEP is word 5, so the keys are the two words from 3 on
            // and C is kept. KEEP at word 3 would leave no key, and KEEP as the last word names no
            // column; both are refused.
            const qsizetype keep = parts.indexOf(QStringLiteral("KEEP"));
            if (parts.size() < 4 || parts.at(2).toUpper() != QLatin1String("KEY") || keep == 3 ||
                keep == parts.size() - 1) {
                *failure = QStringLiteral("%1: erwartet wird ROWS <Tabelle> KEY <Spalten> [KEEP <Spalten>].")
                               .arg(where(file, line.number));
                return false;
            }
            table = parts.at(1).toUpper();
            keys = keep < 0 ? parts.mid(3) : parts.mid(3, keep - 3);
            kept = keep < 0 ? QStringList() : parts.mid(keep + 1);
            // The columns belonged to the previous table; a row before the next COLUMNS line is
            // refused instead of being read with them.
            columns.clear();
        } else if (trimmed.startsWith(QLatin1String("COLUMNS "))) {
            columns.clear();
            // Skips the eight characters of "COLUMNS "; the entries are name:type, separated like
            // the values of a row. Without a colon the type is empty and is refused as unknown.
            for (const QString &entry : splitValues(trimmed.mid(8))) {
                const QStringList nameAndType = entry.split(QLatin1Char(':'));
                RequiredColumn column;
                column.name = nameAndType.value(0).trimmed().toUpper();
                bool ok = false;
                column.type = typeFromName(nameAndType.value(1).trimmed(), &ok);
                if (!ok || column.name.isEmpty()) {
                    *failure = QStringLiteral("%1: Spalte %2 ohne gültigen Typ.").arg(where(file, line.number), entry);
                    return false;
                }
                column.key = keys.contains(column.name, Qt::CaseInsensitive);
                column.kept = kept.contains(column.name, Qt::CaseInsensitive);
                if (column.key && column.kept) {
                    *failure = QStringLiteral("%1: die Schlüsselspalte %2 steht auch unter KEEP.")
                                   .arg(where(file, line.number), column.name);
                    return false;
                }
                columns.push_back(column);
            }
            // The flags above are set only on columns that are listed. A key named in ROWS but
            // absent from COLUMNS would go unnoticed and the row be identified by too little, so
            // the names are checked the other way round too.
            const auto present = [&columns](const QString &name) {
                return std::any_of(columns.begin(), columns.end(), [&](const RequiredColumn &c) {
                    return c.name.compare(name, Qt::CaseInsensitive) == 0;
                });
            };
            for (const QString &key : keys) {
                if (!present(key)) {
                    *failure = QStringLiteral("%1: die Schlüsselspalte %2 fehlt.").arg(where(file, line.number), key);
                    return false;
                }
            }
            for (const QString &column : kept) {
                if (!present(column)) {
                    *failure =
                        QStringLiteral("%1: die Spalte %2 unter KEEP fehlt.").arg(where(file, line.number), column);
                    return false;
                }
            }
        } else {
            if (table.isEmpty() || columns.empty()) {
                *failure = QStringLiteral("%1: Zeile vor ROWS und COLUMNS.").arg(where(file, line.number));
                return false;
            }
            RequiredRow row;
            row.table = table;
            // Each row takes its own copy of the columns, so a later ROWS or COLUMNS line does not
            // alter it.
            row.columns = columns;
            row.values = splitValues(line.text);
            // Empty values count: for three columns, "1|A|" fits and "1|A" does not.
            if (row.values.size() != qsizetype(columns.size())) {
                *failure = QStringLiteral("%1: %2 Werte statt %3.")
                               .arg(where(file, line.number))
                               .arg(row.values.size())
                               .arg(columns.size());
                return false;
            }
            // The key finds the row on the next upgrade: a new number or nothing would never find it again.
            for (size_t c = 0; c < columns.size(); ++c) {
                const QString &value = row.values.at(qsizetype(c));
                if (columns[c].key && (value.isEmpty() || value == QLatin1String("{NEWID}"))) {
                    *failure = QStringLiteral("%1: die Schlüsselspalte %2 braucht einen festen Wert.")
                                   .arg(where(file, line.number), columns[c].name);
                    return false;
                }
            }
            rows.push_back(std::move(row));
        }
    }
    return true;
}

bool DictionaryText::parseView(const QString &file, ViewDef &view, QString *failure)
{
    std::vector<Line> lines;
    if (!readLines(file, lines, failure))
        return false;
    QStringList statement;
    for (const Line &line : lines) {
        const QString trimmed = line.text.trimmed();
        // The first line left after comments has to be VIEW with the name; everything after it is
        // the statement.
        if (view.name.isEmpty()) {
            const QStringList parts = words(trimmed);
            if (parts.size() != 2 || parts.at(0).toUpper() != QLatin1String("VIEW")) {
                *failure = QStringLiteral("%1: erwartet wird VIEW <Name>.").arg(where(file, line.number));
                return false;
            }
            view.name = parts.at(1).toUpper();
        } else {
            statement << trimmed;
        }
    }
    // Line breaks become single spaces, so an SQL comment begun with -- would swallow the rest of
    // the statement. Comments belong on lines of their own starting with #, which never get here.
    view.sql = statement.join(QLatin1Char(' '));
    if (view.name.isEmpty() || view.sql.isEmpty()) {
        *failure = QStringLiteral("%1 beschreibt keine Abfrage.").arg(QFileInfo(file).fileName());
        return false;
    }
    return true;
}

} // namespace ddc

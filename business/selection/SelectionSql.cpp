/*
 * Turns field catalogue entries and the criteria typed for them into SQL conditions with bound
 * values, and builds the statements that select the matching addresses. resolve() reads an entry
 * into a FieldSource, checking its table and column against the database through SchemaNames;
 * criterionCondition() turns a criterion on that source into a condition and names the table to
 * join. TableList collects tables and their joins, and Members puts tables, condition and values
 * together. Names enter a statement as text, typed values as placeholders, so the values must stay
 * in the order of the question marks. Evaluation carries the key date, today and the cached names
 * along.
 */
#include "SelectionSql.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/selection/clsFELDERItem.h"

#include <QRegularExpression>

#include <cmath>

namespace selection {

namespace {

const QString identifierPattern = QStringLiteral("[A-Za-z_][A-Za-z0-9_]*");

// Names accepted here go into statements unquoted. The pattern knows ASCII letters, digits and
// underscores, so a name with an umlaut or an inner blank is refused, and so is the empty text.
bool isIdentifier(const QString &text)
{
    static const QRegularExpression identifier(QStringLiteral("^") + identifierPattern + QStringLiteral("$"));
    return identifier.match(text).hasMatch();
}

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const QString departmentsQuery = QStringLiteral("ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN");
const QString duesKeysQuery = QStringLiteral("BEITRAGSSCHLUESSELALLEADRESSEN AS BEITRAGSSCHLUESSEL");
const QString mainClub = QStringLiteral("ABTEILUNGEN AS HAUPTABT");

// The entry is what stands in FROM, the alias is what columns are qualified with.
// ABTEILUNGENALLEADRESSEN with the alias ABTEILUNGEN gives the entry "ABTEILUNGENALLEADRESSEN AS
// ABTEILUNGEN" and the join "ABTEILUNGEN.ADR_INR = ADRESSEN.ADR_INR". Without an alias the source
// serves as both.
TableEntry joinedTable(const QString &source, const QString &alias)
{
    TableEntry table;
    table.alias = alias.isEmpty() ? source : alias;
    table.entry = alias.isEmpty() ? source : source + QStringLiteral(" AS ") + alias;
    table.join = table.alias + QStringLiteral(".ADR_INR = ADRESSEN.ADR_INR");
    // The main club's membership is one row of the memberships, the one of department 0.
    if (sameText(table.entry, mainClub))
        table.join += QStringLiteral(" AND HAUPTABT.NR_ABTEILUNG = 0");
    return table;
}

// The empty join marks the address table itself: joins() skips it, and criterionCondition() reads
// it as nothing to be joined.
const TableEntry addresses{QStringLiteral("ADRESSEN"), QStringLiteral("ADRESSEN"), QString()};

// A fragment of a statement with the values of its placeholders, in the order they stand.
struct Fragment
{
    QString sql;
    QVariantList values;

    Fragment &operator<<(const QString &text)
    {
        sql += text;
        return *this;
    }
    // Text and values are appended together, so a fragment used several times brings its values
    // along each time and the placeholders stay in step.
    Fragment &operator<<(const Fragment &other)
    {
        sql += other.sql;
        values += other.values;
        return *this;
    }
    Fragment &bind(const QVariant &value)
    {
        sql += QLatin1Char('?');
        values << value;
        return *this;
    }
};

// The completed years from `from` to `to` on the day: the birthday or anniversary of the last year counts only
// once it is reached.
Fragment completedYears(const Fragment &from, const Fragment &to)
{
    // DateDiff counts changes of the calendar year, so one is taken off while the month and day
    // are still ahead. From 15 June 1990 to 14 June 2024 it gives 34, and 615 > 614 takes off 1,
    // which leaves 33. A start on 29 February completes its year on 1 March when the year has no
    // such day.
    Fragment years;
    years << QStringLiteral("(DateDiff('yyyy', ") << from << QStringLiteral(", ") << to
          << QStringLiteral(") - IIF(Month(") << from << QStringLiteral(") * 100 + Day(") << from
          << QStringLiteral(") > Month(") << to << QStringLiteral(") * 100 + Day(") << to
          << QStringLiteral("), 1, 0))");
    return years;
}

// The same up to a day the statement is given: its month and day are counted here, not for every row.
Fragment completedYears(const Fragment &from, const QDate &to)
{
    Fragment years;
    years << QStringLiteral("(DateDiff('yyyy', ") << from << QStringLiteral(", ");
    years.bind(to);
    years << QStringLiteral(") - IIF(Month(") << from << QStringLiteral(") * 100 + Day(") << from
          << QStringLiteral(") > ");
    // 15 June is bound as 615. The day itself is bound before it, because its placeholder stands
    // first in the text.
    years.bind(to.month() * 100 + to.day());
    years << QStringLiteral(", 1, 0))");
    return years;
}

// The name becomes part of the statement as it stands, so it must be a fixed expression or a name
// already checked against the database. Typed values go through bound() instead.
Fragment column(const QString &name)
{
    return Fragment{name, {}};
}

Fragment bound(const QVariant &value)
{
    Fragment fragment;
    fragment.bind(value);
    return fragment;
}

// The computed values that are conditions rather than values in a selection.
bool isCondition(const QString &name)
{
    return name == QLatin1String("AD_PFLICHT") || name == QLatin1String("MITGL_LEBEND");
}

// Gives the SQL of a computed value by its upper-case name. AD_PFLICHT and MITGL_LEBEND stay
// conditions for a criterion and become a letter for a list. An unknown name sets known to false,
// and a criterion then gets an empty fragment that must not be written into a statement.
// JAHRESBEITRAG counts as unknown here, because criterionCondition() builds it itself.
Fragment computed(const QString &name, bool forList, Evaluation &evaluation, bool *known)
{
    *known = true;
    const QDate stichtag = evaluation.stichtag();
    if (name == QLatin1String("ALTER"))
        return completedYears(column(QStringLiteral("ADRESSEN.GEBTAG")), stichtag);
    if (name == QLatin1String("MITGL_INJAHREN"))
        return completedYears(column(QStringLiteral("ABTEILUNGEN.EINTRITT")), stichtag);
    if (name == QLatin1String("MITGL_ABALTER")) {
        // The membership years when the member joined at the age or later, else the years since that birthday.
        const int years = evaluation.mitgliedschaftInJahren();
        // With an age of 18 in the settings, a member who joined at 15 and is 24 on the key date
        // gets 24 - 18 = 6. One who joined at 20 gets the completed years since joining.
        Fragment fragment;
        fragment << QStringLiteral("IIF(")
                 << completedYears(column(QStringLiteral("ADRESSEN.GEBTAG")),
                                   column(QStringLiteral("ABTEILUNGEN.EINTRITT")))
                 << QStringLiteral(" >= ");
        fragment.bind(years);
        fragment << QStringLiteral(", ") << completedYears(column(QStringLiteral("ABTEILUNGEN.EINTRITT")), stichtag)
                 << QStringLiteral(", ") << completedYears(column(QStringLiteral("ADRESSEN.GEBTAG")), stichtag)
                 << QStringLiteral(" - ");
        fragment.bind(years);
        fragment << QStringLiteral(")");
        return fragment;
    }
    if (name == QLatin1String("MITGL_LEBEND")) {
        // The zero date stands for no exit, as everywhere dates are compared.
        Fragment fragment;
        // Both ends include the key date: whoever joins or leaves on that very day still counts as
        // a member. A missing entry date counts as joined.
        fragment << QStringLiteral("((HAUPTABT.EINTRITT IS NULL OR HAUPTABT.EINTRITT <= ") << bound(stichtag)
                 << QStringLiteral(") AND (HAUPTABT.AUSTRITT IS NULL OR HAUPTABT.AUSTRITT = 0 OR HAUPTABT.AUSTRITT >= ")
                 << bound(stichtag) << QStringLiteral("))");
        if (!forList)
            return fragment;
        Fragment text;
        text << QStringLiteral("IIF(") << fragment << QStringLiteral(", 'J', 'N')");
        return text;
    }
    if (name == QLatin1String("AD_PFLICHT"))
        return column(forList ? QStringLiteral("IIF((ABTEILUNGEN.ARBD_SOLL > 0), 'X', '')")
                              : QStringLiteral("(ABTEILUNGEN.ARBD_SOLL > 0)"));
    if (name == QLatin1String("ZAEHLER_DIFF") || name == QLatin1String("ZAEHLERXBETRAG"))
        return column(QStringLiteral("(BEITRAGSSCHLUESSEL.ZAHL3 - BEITRAGSSCHLUESSEL.ZAHL2)"));
    if (name == QLatin1String("WERTXBETRAG"))
        return column(QStringLiteral("(BEITRAGSSCHLUESSEL.ZAHL2)"));
    // This gives two columns for one field, which suits a column list but no comparison. For a
    // criterion the name therefore stays unknown.
    if (forList && name == QLatin1String("PLZ_ORT"))
        return column(QStringLiteral("ADRESSEN.PLZ, ADRESSEN.ORT"));
    *known = false;
    // A list shows any other name as its text, bound: it never becomes part of the statement.
    return forList ? bound(QString(QStringLiteral("DUMMY.") + name)) : Fragment();
}

QString captionOf(const clsFELDERItem &entry)
{
    return entry.CAPTION().isEmpty() ? QString::number(entry.ID()) : entry.CAPTION();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Names of the database
// ---------------------------------------------------------------------------------------------------------------

QString SchemaNames::table(const QString &name)
{
    // The name may come in any case and is returned as the database spells it, or empty when there
    // is no such table or view.
    if (!isIdentifier(name))
        return QString();
    const QString key = name.toUpper();
    const auto found = m_tables.constFind(key);
    // A miss is cached as an empty text too, so an unknown table is asked for once. A table
    // created afterwards stays unknown to this object.
    if (found != m_tables.constEnd())
        return *found;
    QString spelled;
    const DBRecordsetPtr rows = m_layer.OpenNative(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE"),
        {name}, QString(), QString());
    if (rows && rows->RecordCount() > 0)
        spelled = rows->Value(0).toString();
    // Only names the engine could write into a statement as they stand.
    if (!isIdentifier(spelled))
        spelled.clear();
    m_tables.insert(key, spelled);
    return spelled;
}

// Lists the columns of a table as the database spells them, cached under the upper-case table
// name. An unknown table gives an empty list. A column whose name is no identifier is left out, so
// column() reports it as missing.
const QStringList &SchemaNames::columns(const QString &table)
{
    const QString key = table.toUpper();
    auto found = m_columns.find(key);
    if (found != m_columns.end())
        return *found;
    QStringList names;
    const QString spelled = this->table(table);
    if (!spelled.isEmpty()) {
        const DBRecordsetPtr rows = m_layer.OpenNative(QStringLiteral("SELECT name FROM pragma_table_info(?)"),
                                                       {spelled}, QString(), QString());
        for (; rows && !rows->Eof(); rows->MoveNext()) {
            const QString name = rows->Value(0).toString();
            if (isIdentifier(name))
                names << name;
        }
    }
    return *m_columns.insert(key, names);
}

QString SchemaNames::column(const QString &table, const QString &name)
{
    for (const QString &column : columns(table)) {
        if (sameText(column, name))
            return column;
    }
    return QString();
}

// ---------------------------------------------------------------------------------------------------------------
// Fields
// ---------------------------------------------------------------------------------------------------------------

QString FieldSource::qualified() const
{
    return (table ? table->alias : QStringLiteral("ADRESSEN")) + QLatin1Char('.') + column;
}

// Names the table a computed value needs in FROM. MITGL_LEBEND reads the row of department 0 under
// the alias HAUPTABT, so it can stand beside the other departments in one statement. JAHRESBEITRAG
// gets no table, as its condition opens its own in a subquery.
std::optional<TableEntry> computedTable(const QString &name)
{
    if (name == QLatin1String("ALTER") || name == QLatin1String("PLZ_ORT"))
        return addresses;
    if (name == QLatin1String("MITGL_INJAHREN") || name == QLatin1String("MITGL_ABALTER") ||
        name == QLatin1String("AD_PFLICHT"))
        return joinedTable(QStringLiteral("ABTEILUNGENALLEADRESSEN"), QStringLiteral("ABTEILUNGEN"));
    if (name == QLatin1String("ZAEHLER_DIFF") || name == QLatin1String("ZAEHLERXBETRAG") ||
        name == QLatin1String("WERTXBETRAG"))
        return joinedTable(QStringLiteral("BEITRAGSSCHLUESSELALLEADRESSEN"), QStringLiteral("BEITRAGSSCHLUESSEL"));
    if (name == QLatin1String("MITGL_LEBEND"))
        return joinedTable(QStringLiteral("ABTEILUNGEN"), QStringLiteral("HAUPTABT"));
    return std::nullopt;
}

// The values are appended to those already in the list, so the calls must follow the order in
// which the expressions are written into the statement. For an unknown name a list gets a
// placeholder for the text "DUMMY.NAME", a criterion an empty text.
QString computedExpression(const QString &name, bool forList, Evaluation &evaluation, QVariantList &values)
{
    bool known = false;
    const Fragment fragment = computed(name, forList, evaluation, &known);
    values += fragment.values;
    return fragment.sql;
}

// Reads a catalogue entry into source. On failure message holds the reason and source may be half
// filled, so it counts only when the result is true. forList separates the column of a list from a
// criterion: a list may show aggregates and unknown computed names, a criterion may search child
// rows.
bool resolve(const clsFELDERItem &entry, SchemaNames &names, bool forList, FieldSource *source, QString *message)
{
    *source = FieldSource();
    const QString caption = captionOf(entry);
    // simplified() leaves single blanks between the words, which the patterns below rely on.
    const QString tabelle = entry.TABELLE().simplified();
    const QString dbfeld = entry.DBFELD().simplified();
    if (sameText(tabelle, QStringLiteral("DUMMY"))) {
        const QString name = dbfeld.toUpper();
        static const QStringList selectable{
            QStringLiteral("ALTER"),          QStringLiteral("MITGL_INJAHREN"), QStringLiteral("MITGL_ABALTER"),
            QStringLiteral("MITGL_LEBEND"),   QStringLiteral("AD_PFLICHT"),     QStringLiteral("ZAEHLER_DIFF"),
            QStringLiteral("ZAEHLERXBETRAG"), QStringLiteral("WERTXBETRAG"),    QStringLiteral("JAHRESBEITRAG")};
        // A list takes any computed name that is an identifier, since computed() binds an unknown
        // one as plain text. A criterion needs one of the names for which a condition can be
        // built.
        if (forList ? !isIdentifier(name) : !selectable.contains(name)) {
            *message =
                QStringLiteral("Das Feld \"%1\" ist ein berechneter Wert (%2), der hier nicht ausgewertet werden "
                               "kann.")
                    .arg(caption, dbfeld);
            return false;
        }
        source->kind = FieldSource::Kind::Computed;
        source->computed = name;
        source->table = computedTable(name);
        return true;
    }

    // The table: "TABLE" or "TABLE AS ALIAS".
    static const QRegularExpression tableForm(QStringLiteral("^(%1)(?: AS (%1))?$").arg(identifierPattern),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch tableMatch = tableForm.match(tabelle);
    const QString table = tableMatch.hasMatch() ? names.table(tableMatch.captured(1)) : QString();
    if (table.isEmpty()) {
        *message = QStringLiteral("Das Feld \"%1\" nennt die Tabelle \"%2\", die es in der Datenbank nicht gibt.")
                       .arg(caption, tabelle);
        return false;
    }
    const QString alias = tableMatch.captured(2).toUpper();
    // ADRESSEN under an alias is a second table beside the first and goes through the join below
    // like any other. That join runs over ADR_INR, hence the check for this column.
    if (sameText(table, QStringLiteral("ADRESSEN")) && alias.isEmpty()) {
        source->table = addresses;
    } else {
        if (names.column(table, QStringLiteral("ADR_INR")).isEmpty()) {
            *message = QStringLiteral("Die Tabelle \"%2\" des Felds \"%1\" hat keine Adressnummer und kann nicht mit "
                                      "den Adressen verbunden werden.")
                           .arg(caption, tabelle);
            return false;
        }
        source->table = joinedTable(table.toUpper(), alias);
    }

    // The column: "COLUMN", "ALLE.COLUMN", "ALIAS.COLUMN AS NAME", "SUM(ALIAS.COLUMN) AS NAME".
    static const QRegularExpression plain(QStringLiteral("^(%1)$").arg(identifierPattern));
    static const QRegularExpression allRows(QStringLiteral("^ALLE\\.(%1)$").arg(identifierPattern),
                                            QRegularExpression::CaseInsensitiveOption);
    // Traced on "SUM(BEITRAGSSCHLUESSEL.ZAHL2) AS SUMME": group 1 is SUM, group 2 the alias, group
    // 3 the column ZAHL2, group 4 the closing parenthesis and group 5 the name SUMME. Without an
    // aggregate, groups 1 and 4 are both empty, which the check further down compares.
    static const QRegularExpression named(
        QStringLiteral("^(?:(SUM|COUNT) ?\\( ?)?(%1)\\.(%1)( ?\\))? AS (%1)$").arg(identifierPattern),
        QRegularExpression::CaseInsensitiveOption);
    // Stores the column as the database spells it. What later goes into the statement is thus a
    // name read from the schema, not the text of the catalogue entry.
    const auto checked = [&](const QString &name) {
        source->column = names.column(table, name);
        if (source->column.isEmpty())
            *message = QStringLiteral("Das Feld \"%1\" nennt die Spalte \"%2\", die die Tabelle \"%3\" nicht hat.")
                           .arg(caption, name, tabelle);
        return !source->column.isEmpty();
    };
    const QString unknown =
        QStringLiteral("Das Feld \"%1\" nennt mit \"%2\" keine Spalte, die hier ausgewertet werden kann.")
            .arg(caption, dbfeld);
    if (const QRegularExpressionMatch m = plain.match(dbfeld); m.hasMatch())
        return checked(m.captured(1));
    if (const QRegularExpressionMatch m = allRows.match(dbfeld); m.hasMatch()) {
        // Child rows are searched with EXISTS, which gives no value that a list could show.
        if (forList) {
            *message = unknown;
            return false;
        }
        source->kind = FieldSource::Kind::ChildRows;
        return checked(m.captured(1));
    }
    if (const QRegularExpressionMatch m = named.match(dbfeld); m.hasMatch()) {
        const bool aggregate = !m.captured(1).isEmpty();
        // The column must be one of the entry's own table, and an opened parenthesis closed.
        if (aggregate != !m.captured(4).isEmpty() || !sameText(m.captured(2), source->table->alias) ||
            (aggregate && !forList)) {
            *message = unknown;
            return false;
        }
        source->kind = aggregate ? FieldSource::Kind::Aggregate : FieldSource::Kind::Column;
        source->aggregate = m.captured(1).toUpper();
        source->name = m.captured(5).toUpper();
        return checked(m.captured(3));
    }
    *message = unknown;
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------------------------------------

TableList::TableList() : m_tables{addresses} {}

// Compares the whole entry with its alias, so one table may stand in the list under two different
// aliases.
bool TableList::contains(const QString &entry) const
{
    for (const TableEntry &table : m_tables) {
        if (sameText(table.entry, entry))
            return true;
    }
    return false;
}

// Several criteria on one table share its entry and are therefore tested on the same joined row. A
// second entry would put the same alias into FROM twice.
void TableList::add(const TableEntry &table)
{
    if (!contains(table.entry))
        m_tables.push_back(table);
}

void TableList::add(const TableList &other)
{
    for (const TableEntry &table : other.m_tables)
        add(table);
}

QString TableList::from() const
{
    QStringList entries;
    for (const TableEntry &table : m_tables)
        entries << table.entry;
    return entries.join(QStringLiteral(", "));
}

// Leaves out the first table, which the constructor sets to ADRESSEN. The result is for a subquery
// whose joins refer to the ADRESSEN of the outer statement, and it is empty when nothing is
// joined.
QString TableList::joinedFrom() const
{
    QStringList entries;
    for (size_t t = 1; t < m_tables.size(); ++t)
        entries << m_tables[t].entry;
    return entries.join(QStringLiteral(", "));
}

// Judged by the name of the source: ABTEILUNGENALLEADRESSEN passes, the bare ABTEILUNGEN behind
// HAUPTABT does not. Departments and dues keys together fail as well, because joins() then ties
// their rows by department and may leave an address without a matching pair. keyStatement() skips
// its look at the joined rows when this is true, so a wrong yes would select too many addresses.
bool TableList::rowForEveryAddress() const
{
    for (size_t t = 1; t < m_tables.size(); ++t) {
        const QString source = m_tables[t].entry.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (!source.endsWith(QLatin1String("ALLEADRESSEN"), Qt::CaseInsensitive))
            return false;
    }
    return !(contains(departmentsQuery) && contains(duesKeysQuery));
}

QString TableList::joins() const
{
    QStringList joins;
    for (const TableEntry &table : m_tables) {
        if (!table.join.isEmpty())
            joins << QLatin1Char('(') + table.join + QLatin1Char(')');
    }
    // Without this, an address with 2 departments and 3 dues keys would give 6 rows, pairing keys
    // with departments they do not belong to. The NULL case is spelled out because NULL = NULL is
    // not true in SQL.
    if (contains(departmentsQuery) && contains(duesKeysQuery))
        joins << QStringLiteral("(BEITRAGSSCHLUESSEL.NR_ABTEILUNG = ABTEILUNGEN.NR_ABTEILUNG OR "
                                "(BEITRAGSSCHLUESSEL.NR_ABTEILUNG IS NULL AND ABTEILUNGEN.NR_ABTEILUNG IS NULL))");
    return joins.join(QStringLiteral(" AND "));
}

// ---------------------------------------------------------------------------------------------------------------
// Criteria
// ---------------------------------------------------------------------------------------------------------------

Evaluation::Evaluation(clsDbLayer &layer, const QDate &stichtag)
    : m_layer(layer), m_names(layer), m_stichtag(stichtag), m_today(platform::today())
{}

// Read once and kept for the life of the evaluation. The first row by ID counts, and without a row
// the age is 0.
int Evaluation::mitgliedschaftInJahren()
{
    if (!m_years) {
        const DBRecordsetPtr rows = m_layer.OpenRecordset(
            QStringLiteral("SELECT MITGLIEDSCHAFTINJAHREN FROM EINSTELLUNGEN ORDER BY ID"), {}, QString(), QString());
        m_years = rows && rows->RecordCount() > 0 ? rows->Value(0).toInt() : 0;
    }
    return *m_years;
}

// Case and spacing do not matter: " and  not " becomes "AND NOT". Anything else gives an empty
// text, which the caller has to handle.
QString connector(const QString &text)
{
    const QString upper = text.simplified().toUpper();
    if (upper == QLatin1String("AND") || upper == QLatin1String("OR") || upper == QLatin1String("AND NOT"))
        return upper;
    return QString();
}

namespace {

// A value typed for a field, read in the field's type: whole numbers only as digits, decimals and dates as the
// German regional settings write them.
bool readValue(const Criterion &criterion, const QString &text, QVariant *value, QString *message)
{
    const QString trimmed = text.trimmed();
    bool ok = true;
    switch (criterion.datentyp) {
    // Text is kept as typed, outer blanks included. The types below read the trimmed text.
    case 0:
    case 4:
        *value = text;
        return true;
    case 1:
    case 6:
        // toLongLong also fails for digits beyond the 64-bit range, and the message for "no whole
        // number" then applies too.
        ok = pattern::ItemBase::isWholeNumber(trimmed);
        if (ok)
            *value = trimmed.toLongLong(&ok);
        if (!ok)
            *message = QStringLiteral("\"%1\" ist keine ganze Zahl. Das Kriterium \"%2\" erwartet eine ganze Zahl.")
                           .arg(text, criterion.caption);
        return ok;
    case 2: {
        // The conversion alone does not decide. The text must also pass IsNumeric, and the number
        // must be finite, so that no infinity is bound.
        const double number = conv::CDbl(trimmed, &ok);
        ok = ok && conv::IsNumeric(trimmed) && std::isfinite(number);
        if (ok)
            *value = number;
        else
            *message = QStringLiteral("\"%1\" ist keine Zahl. Das Kriterium \"%2\" erwartet eine Zahl.")
                           .arg(text, criterion.caption);
        return ok;
    }
    // A time of day typed with the date is dropped, as the value bound is the date alone.
    case 3: {
        const QDateTime date = conv::CDate(trimmed, &ok);
        ok = ok && conv::IsDate(trimmed);
        if (ok)
            *value = date.date();
        else
            *message = QStringLiteral("\"%1\" ist kein Datum. Das Kriterium \"%2\" erwartet ein Datum.")
                           .arg(text, criterion.caption);
        return ok;
    }
    // Yes/no fields, type 5, do not get here, because criterionCondition() handles them before it
    // reads a value.
    default:
        *message = QStringLiteral("Das Feld \"%1\" hat den unbekannten Datentyp %2.")
                       .arg(criterion.caption)
                       .arg(criterion.datentyp);
        return false;
    }
}

// The values of a value list, separated by ";" (numbers also by ",").
bool readList(const Criterion &criterion, QVariantList *values, QString *message)
{
    // Whole numbers split at both signs, so "1,2;3" gives 1, 2 and 3. Decimals split at ";" alone,
    // as the comma belongs to the number: "1,5;2" gives 1.5 and 2. Empty parts are skipped, so
    // "3;;5;" holds two values, but one unreadable part fails the whole list.
    const bool numbers = criterion.datentyp == 1 || criterion.datentyp == 6;
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    const QStringList parts = numbers ? criterion.value.split(separators) : criterion.value.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        if (part.trimmed().isEmpty())
            continue;
        QVariant value;
        if (!readValue(criterion, numbers ? part : part.trimmed(), &value, message))
            return false;
        *values << value;
    }
    return true;
}

// Jet's pattern characters stand for themselves in the text the users look for.
QString literalPattern(const QString &text)
{
    // In brackets a pattern character matches itself: "50*" becomes "50[*]". Each character of the
    // input is looked at once, so the added brackets are not bracketed again.
    QString pattern;
    for (const QChar c : text) {
        if (c == QLatin1Char('[') || c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern;
}

// "E op value" for every type but yes/no: LIKE means "contains" for texts and "equals" for every other type.
bool comparison(const Criterion &criterion, const Fragment &expression, Fragment *fragment, QString *message)
{
    const bool text = criterion.datentyp == 0 || criterion.datentyp == 4;
    QString operand = criterion.operand;
    // Each value gets its own placeholder: the whole numbers "3;5" become "IN (?, ?)" with two
    // values.
    if (operand == QLatin1String("IN")) {
        QVariantList values;
        if (!readList(criterion, &values, message))
            return false;
        // A list of no value holds nothing, and an empty IN is no statement.
        if (values.isEmpty()) {
            *fragment << QStringLiteral("1 = 0");
            return true;
        }
        *fragment << expression << QStringLiteral(" IN (");
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0)
                *fragment << QStringLiteral(", ");
            fragment->bind(values[i]);
        }
        *fragment << QStringLiteral(")");
        return true;
    }
    const bool like = operand == QLatin1String("LIKE") || operand == QLatin1String("NOT LIKE");
    if (like && text) {
        *fragment << expression << QStringLiteral(" ") << operand << QStringLiteral(" ");
        // The text "Mei" is bound as "*Mei*". The outer asterisks are added after
        // literalPattern(), so they alone keep their meaning as pattern characters.
        fragment->bind(QString(QStringLiteral("*") + literalPattern(criterion.value) + QStringLiteral("*")));
        return true;
    }
    if (like)
        operand = operand == QLatin1String("LIKE") ? QStringLiteral("=") : QStringLiteral("<>");
    QVariant value;
    if (!readValue(criterion, criterion.value, &value, message))
        return false;
    *fragment << expression << QStringLiteral(" ") << operand << QStringLiteral(" ");
    fragment->bind(value);
    return true;
}

// A yes/no comparison: "J" or "1" is yes. A column holds -1 (or 1) for yes; a computed condition is one itself.
bool yesNo(const Criterion &criterion, const Fragment &expression, bool isCondition, Fragment *fragment,
           QString *message)
{
    const QString &operand = criterion.operand;
    if (operand != QLatin1String("=") && operand != QLatin1String("<>")) {
        *message = QStringLiteral("Das Ja/Nein-Feld \"%1\" kann nur mit \"=\" oder \"<>\" verglichen werden.")
                       .arg(criterion.caption);
        return false;
    }
    const QString v = criterion.value.trimmed();
    // True when the criterion asks for yes: "J" with "=" and "N" with "<>" do, "J" with "<>" and
    // "N" with "=" ask for no. Any value other than "J" and "1" counts as no.
    const bool yes = (v == QLatin1String("J") || v == QLatin1String("1")) == (operand == QLatin1String("="));
    if (isCondition)
        *fragment << (yes ? QString() : QStringLiteral("NOT ")) << QStringLiteral("(") << expression
                  << QStringLiteral(")");
    else
        *fragment << expression << (yes ? QStringLiteral(" <> 0") : QStringLiteral(" = 0"));
    return true;
}

// The rows of the member's dues keys that count today: the key's time and the membership of its department.
Fragment currentDuesKeys(const Evaluation &evaluation)
{
    // A subquery tied to the ADRESSEN of the outer statement. It ends inside its WHERE, so the
    // caller can close it there or append a GROUP BY. Its own ABTEILUNGEN and BEITRAGSSCHLUESSEL
    // hide tables of the same alias outside. It goes by today and not by the key date, and the end
    // is exclusive: an exit or a DATUM2 of today no longer counts. The bound day is inserted four
    // times and brings four values.
    Fragment rows;
    const Fragment today = bound(evaluation.today());
    rows << QStringLiteral(
                "SELECT BEITRAGSSCHLUESSEL.ADR_INR FROM BEITRAGSSCHLUESSEL, STAMM1, ABTEILUNGEN WHERE "
                "ADRESSEN.ADR_INR = BEITRAGSSCHLUESSEL.ADR_INR AND ADRESSEN.ADR_INR = ABTEILUNGEN.ADR_INR "
                "AND BEITRAGSSCHLUESSEL.NR_ABTEILUNG = ABTEILUNGEN.NR_ABTEILUNG AND ABTEILUNGEN.EINTRITT <= ")
         << today
         << QStringLiteral(" AND (ABTEILUNGEN.AUSTRITT IS NULL OR ABTEILUNGEN.AUSTRITT = 0 OR ABTEILUNGEN.AUSTRITT > ")
         << today
         << QStringLiteral(") AND STAMM1.NR = BEITRAGSSCHLUESSEL.NR_BS AND STAMM1.ART = 'B' AND "
                           "(BEITRAGSSCHLUESSEL.DATUM1 IS NULL OR BEITRAGSSCHLUESSEL.DATUM1 <= ")
         << today
         << QStringLiteral(") AND (BEITRAGSSCHLUESSEL.DATUM2 IS NULL OR BEITRAGSSCHLUESSEL.DATUM2 = 0 OR "
                           "BEITRAGSSCHLUESSEL.DATUM2 > ")
         << today << QStringLiteral(")");
    return rows;
}

} // namespace

// Turns one criterion into a condition with its values. Child rows and JAHRESBEITRAG become EXISTS
// subqueries that open their own tables. A column or another computed value is compared in place,
// and its table is reported in result->table so that the caller can join it. The result is emptied
// first and filled last, so after a failure it holds no condition.
bool criterionCondition(const Criterion &criterion, Evaluation &evaluation, CriterionCondition *result,
                        QString *message)
{
    *result = CriterionCondition();
    const FieldSource &field = criterion.field;
    // The operand is written into the statement as text, so nothing outside this list may pass.
    static const QStringList operands{QStringLiteral("="),    QStringLiteral(">"),        QStringLiteral(">="),
                                      QStringLiteral("<"),    QStringLiteral("<="),       QStringLiteral("<>"),
                                      QStringLiteral("LIKE"), QStringLiteral("NOT LIKE"), QStringLiteral("IN")};
    if (!operands.contains(criterion.operand)) {
        *message = QStringLiteral("Die Bedingung \"%1\" des Kriteriums \"%2\" ist unbekannt.")
                       .arg(criterion.operand, criterion.caption);
        return false;
    }
    Fragment fragment;
    if (field.kind == FieldSource::Kind::ChildRows) {
        // Whether any of the member's child rows holds the value ("NOT LIKE": none does); "oder leer": or the
        // member has no such row at all.
        const TableEntry &table = *field.table;
        // Left open after the column, so the same text can end in " = ?" for the search and in "
        // IS NOT NULL" for the empty test. For a column NR_EH of EHRUNGEN it reads "SELECT * FROM
        // EHRUNGEN WHERE EHRUNGEN.ADR_INR = ADRESSEN.ADR_INR AND EHRUNGEN.NR_EH".
        const QString rows = QStringLiteral("SELECT * FROM ") + table.entry + QStringLiteral(" WHERE ") + table.join +
                             QStringLiteral(" AND ") + field.qualified();
        QVariant value;
        if (criterion.datentyp == 5)
            value = criterion.value.trimmed() == QLatin1String("J") || criterion.value.trimmed() == QLatin1String("1");
        else if (!readValue(criterion, criterion.value, &value, message))
            return false;
        fragment << (criterion.operand == QLatin1String("NOT LIKE") ? QStringLiteral("NOT EXISTS (")
                                                                    : QStringLiteral("EXISTS ("))
                 << rows << QStringLiteral(" = ");
        fragment.bind(value);
        fragment << QStringLiteral(")");
        // Child rows whose column is NULL count as no row here.
        if (criterion.orEmpty)
            fragment << QStringLiteral(" OR NOT EXISTS (") << rows << QStringLiteral(" IS NOT NULL)");
    } else if (field.kind == FieldSource::Kind::Computed && field.computed == QLatin1String("JAHRESBEITRAG")) {
        // The yearly amounts of the member's dues keys that count today, added up.
        if (criterion.datentyp != 1 && criterion.datentyp != 2) {
            *message = QStringLiteral("Der Jahresbeitrag des Kriteriums \"%1\" ist eine Zahl.").arg(criterion.caption);
            return false;
        }
        const Fragment rows = currentDuesKeys(evaluation);
        Fragment comparisonFragment;
        if (!comparison(criterion, column(QStringLiteral("SUM(STAMM1.JB)")), &comparisonFragment, message))
            return false;
        // The sum is tested in HAVING, because WHERE sees single rows before they are added up. A
        // member without a current dues key forms no group, so even "< 50" does not hold for them;
        // orEmpty lets them in.
        fragment << QStringLiteral("EXISTS (") << rows << QStringLiteral(" GROUP BY BEITRAGSSCHLUESSEL.ADR_INR HAVING ")
                 << comparisonFragment << QStringLiteral(")");
        if (criterion.orEmpty)
            fragment << QStringLiteral(" OR NOT EXISTS (") << rows << QStringLiteral(")");
    } else {
        Fragment expression;
        bool condition = false;
        if (field.kind == FieldSource::Kind::Computed) {
            bool known = false;
            expression = computed(field.computed, false, evaluation, &known);
            condition = isCondition(field.computed);
            if (!known) {
                *message = QStringLiteral("Der berechnete Wert \"%1\" ist unbekannt.").arg(field.computed);
                return false;
            }
        } else {
            expression = column(field.qualified());
        }
        if (criterion.datentyp == 5) {
            if (!yesNo(criterion, expression, condition, &fragment, message))
                return false;
        } else if (condition) {
            *message = QStringLiteral("Das Feld \"%1\" ist ein Ja/Nein-Feld.").arg(criterion.caption);
            return false;
        } else if (!comparison(criterion, expression, &fragment, message)) {
            return false;
        }
        // The empty test repeats the expression together with its placeholders. "ALTER >= 18 or
        // empty" as a whole number binds 3 values for the comparison and 2 for each of the two
        // tests, 7 in all. Types 1 to 3 also take 0 as empty, which for dates is the zero date,
        // and type 0 takes the empty text. The remaining types are tested for NULL alone.
        if (criterion.orEmpty) {
            const Fragment tested =
                condition ? (Fragment() << QStringLiteral("(") << expression << QStringLiteral(")")) : expression;
            fragment << QStringLiteral(" OR ") << tested << QStringLiteral(" IS NULL");
            if (criterion.datentyp == 0)
                fragment << QStringLiteral(" OR ") << tested << QStringLiteral(" = ''");
            else if (criterion.datentyp >= 1 && criterion.datentyp <= 3)
                fragment << QStringLiteral(" OR ") << tested << QStringLiteral(" = 0");
        }
        // A table without a join is ADRESSEN, which a TableList holds from the start.
        if (field.table && !field.table->join.isEmpty())
            result->table = field.table;
        // Marks a criterion on the KZEHEMALIG column of the address itself; a column of that name
        // in a joined table does not count. keyStatement() leaves out currentAddresses() when
        // Members carries the same mark.
        result->decidesFormerMembers = field.kind == FieldSource::Kind::Column && field.table &&
                                       field.table->join.isEmpty() &&
                                       sameText(field.column, QStringLiteral("KZEHEMALIG"));
    }
    // The parentheses keep the OR parts of orEmpty together when the condition is combined with
    // others by AND, OR or AND NOT.
    result->condition.sql = QLatin1Char('(') + fragment.sql + QLatin1Char(')');
    result->condition.values = fragment.values;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Members
// ---------------------------------------------------------------------------------------------------------------

pattern::Statement Members::statement(const QString &columns) const
{
    // Gives a row for each combination of joined rows, so an address can come several times. The
    // values cover the placeholders of the condition. Placeholders inside columns stand before
    // those, so the caller must put their values in front.
    pattern::Statement statement;
    // Still a valid statement with the requested columns, just without rows, so the caller can
    // open it like any other.
    if (nobody) {
        statement.sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ADRESSEN WHERE 1 = 0");
        return statement;
    }
    const QString joins = tables.joins();
    statement.sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + tables.from() +
                    QStringLiteral(" WHERE ") + (joins.isEmpty() ? QString() : joins + QStringLiteral(" AND ")) +
                    condition;
    statement.values = values;
    return statement;
}

// Selects the address numbers but looks for joined rows with EXISTS, so that they do not multiply
// an address. With a first alternative on a joined table and a second on the address alone, it
// reads in short: current AND (EXISTS (rows AND first) OR (second AND address has rows)). Without
// joined tables or alternatives the plain statement is used.
pattern::Statement Members::keyStatement() const
{
    const QString joined = tables.joinedFrom();
    if (nobody || joined.isEmpty() || alternatives.empty())
        return statement(QStringLiteral("ADRESSEN.ADR_INR"));
    const QString joins = tables.joins();
    // The parenthesis stays open, and each use below closes it after its own addition. "1 = 1"
    // gives the AND that may follow something to stand on when there are no joins.
    const QString rows = QStringLiteral("EXISTS (SELECT 1 FROM ") + joined + QStringLiteral(" WHERE ") +
                         (joins.isEmpty() ? QStringLiteral("1 = 1") : joins);
    pattern::Statement statement;
    QStringList either;
    // This value goes in first, because the placeholder of currentAddresses() stands before those
    // of the alternatives.
    if (!decidesFormerMembers)
        statement.values << false;
    // Where every address has a joined row, an alternative on the address alone needs no look at them: the key that
    // joins them must only be there.
    const QString addressHasRows =
        tables.rowForEveryAddress() ? QStringLiteral("ADRESSEN.ADR_INR IS NOT NULL") : rows + QLatin1Char(')');
    // An alternative on a joined table is tested inside the subquery, where the columns of that
    // table are visible. One on the address alone still asks for a joined row, because the join in
    // statement() would drop an address without one. The values are added in the order in which
    // the alternatives are written.
    for (const Alternative &alternative : alternatives) {
        if (alternative.joined)
            either << rows + QStringLiteral(" AND ") + alternative.sql + QLatin1Char(')');
        else
            either << QLatin1Char('(') + alternative.sql + QStringLiteral(" AND ") + addressHasRows + QLatin1Char(')');
        statement.values += alternative.values;
    }
    statement.sql = QStringLiteral("SELECT ADRESSEN.ADR_INR FROM ADRESSEN WHERE ") +
                    (decidesFormerMembers ? QString() : currentAddresses() + QStringLiteral(" AND ")) +
                    QLatin1Char('(') + either.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return statement;
}

// Holds one placeholder, for which the caller has to bind false. NULL is named separately and
// counts as current, as a comparison with NULL alone would drop the address.
QString currentAddresses()
{
    return QStringLiteral("(ADRESSEN.KZEHEMALIG = ? OR ADRESSEN.KZEHEMALIG IS NULL)");
}

// Gives the join condition for a table entry written as text. An entry with a known alias joins
// over that alias: "MERKMALEALLEADRESSEN AS MERKMALE" gives "MERKMALE.ADR_INR = ADRESSEN.ADR_INR".
// The last line takes the entry itself as the name, which fits a table without an alias.
QString formulaJoin(const QString &entry)
{
    const QString upper = entry.toUpper();
    if (upper == QLatin1String("ABTEILUNGEN AS HAUPTABT"))
        return QStringLiteral("HAUPTABT.ADR_INR = ADRESSEN.ADR_INR AND HAUPTABT.NR_ABTEILUNG = 0");
    for (const char *query :
         {"ABTEILUNGEN", "BEITRAGSSCHLUESSEL", "EHRUNGEN", "FUNKTIONEN", "KOMMUNIKATION", "MERKMALE"}) {
        const QString alias = QString::fromLatin1(query);
        if (upper == alias + QStringLiteral("ALLEADRESSEN AS ") + alias)
            return alias + QStringLiteral(".ADR_INR = ADRESSEN.ADR_INR");
    }
    if (upper == QLatin1String("WOHNGEBIETEALLEADRESSEN AS WOHNGEBIET"))
        return QStringLiteral("WOHNGEBIET.ADR_INR = ADRESSEN.ADR_INR");
    return entry.trimmed() + QStringLiteral(".ADR_INR = ADRESSEN.ADR_INR");
}

// Writes a whole key without a fraction: 12.0 becomes "12", while 12.5 stays "12.5". Below 1e15 a
// double holds whole numbers exactly and the conversion to qint64 cannot overflow; larger ones are
// written with 15 significant digits. A null key reads as 0 and gives "0".
QString keyText(const QVariant &key)
{
    const double number = key.toDouble();
    if (std::trunc(number) == number && std::abs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}

} // namespace selection

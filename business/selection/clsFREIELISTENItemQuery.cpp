// What a free list shows: the statement the users read, and the statement it runs.

#include "tavoro/selection/clsFREIELISTENItem.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "SelectionSql.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN_F.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

namespace {

const QString freeListClassName = QStringLiteral("clsFREIELISTENItem");
// The blanks keep a search from finding these letters inside a name such as KASSE.
const QString listAs = QStringLiteral(" AS ");

// Calls `each` for every field of every column the list shows, in the order of the columns and their fields.
void forEachField(clsFREIELISTEN_SPALTEN &columns, const std::function<bool(clsFREIELISTEN_SPALTEN_FItem &)> &each)
{
    for (const pattern::ItemPtr &columnItem : columns.items()) {
        auto &column = static_cast<clsFREIELISTEN_SPALTENItem &>(*columnItem);
        if (!selection::counts(column))
            continue;
        // When `each` returns false the whole walk ends, not just the current column. Callers
        // therefore return true even for a field they ignore.
        for (const pattern::ItemPtr &fieldItem : column.Felder()->items()) {
            if (selection::counts(*fieldItem) && !each(static_cast<clsFREIELISTEN_SPALTEN_FItem &>(*fieldItem)))
                return;
        }
    }
}

bool containsText(const QStringList &list, const QString &text)
{
    // Compares whole entries: a list holding "ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN" does not
    // contain "ABTEILUNGEN".
    return list.contains(text, Qt::CaseInsensitive);
}

// The computed fields as the formula shows them; `table` gets the entry the field needs.
QString specialFieldFormula(const QString &name, bool formatted, const QString &k, int years, QString *table,
                            bool named)
{
    // `k` is the key date as a literal; the unformatted text shows the placeholder instead.
    const QString d = formatted ? k : QStringLiteral("{STICHTAG}");
    // Full years at the key date. DateDiff('yyyy') only subtracts the calendar years, so one is
    // taken off while the birthday is still to come: born on 20 October 1980 with a key date of 15
    // March 2024, '1020' > '0315' gives 44 - 1 = 43.
    const QString age = QStringLiteral("IIF(Format(ADRESSEN.GEBTAG, 'mmdd') > Format(") + k +
                        QStringLiteral(", 'mmdd'), DateDiff('yyyy',ADRESSEN.GEBTAG,") + k +
                        QStringLiteral(")-1, DateDiff('yyyy',ADRESSEN.GEBTAG,") + k + QStringLiteral(")) ");
    // The same count from the date of entry, but built with `d`, so it already holds either the
    // date or the placeholder.
    const QString membership = QStringLiteral("IIF(Format(ABTEILUNGEN.EINTRITT, 'mmdd') > Format(") + d +
                               QStringLiteral(", 'mmdd'), DateDiff('yyyy',ABTEILUNGEN.EINTRITT,") + d +
                               QStringLiteral(")-1, DateDiff('yyyy',ABTEILUNGEN.EINTRITT,") + d + QStringLiteral(")) ");
    const QString departments = QStringLiteral("ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN");
    const QString duesKeys = QStringLiteral("BEITRAGSSCHLUESSELALLEADRESSEN AS BEITRAGSSCHLUESSEL");
    QString expression;
    if (name == QLatin1String("AD_PFLICHT")) {
        expression = QStringLiteral("IIF( (ABTEILUNGEN.ARBD_SOLL > 0),'X','')");
        *table = departments;
    } else if (name == QLatin1String("ZAEHLER_DIFF") || name == QLatin1String("ZAEHLERXBETRAG")) {
        expression = QStringLiteral("(BEITRAGSSCHLUESSEL.ZAHL3 - BEITRAGSSCHLUESSEL.ZAHL2)");
        *table = duesKeys;
    } else if (name == QLatin1String("WERTXBETRAG")) {
        expression = QStringLiteral("(BEITRAGSSCHLUESSEL.ZAHL2)");
        *table = duesKeys;
    } else if (name == QLatin1String("ALTER")) {
        // `age` is built with the literal in every case, so the unformatted text has to swap each
        // occurrence for the placeholder.
        expression = formatted ? age : QString(age).replace(k, d);
        *table = QStringLiteral("ADRESSEN");
    } else if (name == QLatin1String("MITGL_INJAHREN")) {
        // The unformatted text shows the plain difference of the calendar years, without the
        // correction for the anniversary.
        expression = formatted ? membership : QStringLiteral("DATEDIFF('yyyy',ABTEILUNGEN.EINTRITT,{STICHTAG})");
        *table = departments;
    } else if (name == QLatin1String("MITGL_ABALTER")) {
        // The age on the day of entry, again in full years.
        const QString atEntry =
            QStringLiteral("IIF(Format(ADRESSEN.GEBTAG, 'mmdd') > Format(ABTEILUNGEN.EINTRITT, 'mmdd'), "
                           "DateDiff('yyyy',ADRESSEN.GEBTAG,ABTEILUNGEN.EINTRITT)-1, "
                           "DateDiff('yyyy',ADRESSEN.GEBTAG,ABTEILUNGEN.EINTRITT))");
        const QString y = QString::number(years);
        // Counts membership only from the age `y` on. With y = 18, somebody who joined at 30 and
        // has been in for 10 years gets 10; somebody who joined at 10 and is now 25 gets 25 - 18 =
        // 7. chopped(1) takes off the blank at the end of each expression.
        if (formatted)
            expression = QStringLiteral("(IIF(") + atEntry + QStringLiteral(" >= ") + y + QStringLiteral(", ") +
                         membership.chopped(1) + QStringLiteral(" , ") + age.chopped(1) + QStringLiteral(" - ") + y +
                         QStringLiteral(")) ");
        else
            expression = QStringLiteral("(") + membership.chopped(1) + QStringLiteral("  + ") + atEntry +
                         QStringLiteral("  - ") + y + QStringLiteral(" ) ");
        *table = departments;
    } else if (name == QLatin1String("MITGL_LEBEND")) {
        // 'J' while the key date lies between entry and exit, both days included; a missing date
        // leaves that end open.
        expression = QStringLiteral("IIF(((HAUPTABT.EINTRITT IS NULL OR HAUPTABT.EINTRITT <= ") + d +
                     QStringLiteral(") AND  (HAUPTABT.AUSTRITT IS NULL OR HAUPTABT.AUSTRITT >= ") + d +
                     QStringLiteral(")), 'J', 'N') ");
        *table = QStringLiteral("ABTEILUNGEN AS HAUPTABT");
    } else if (name == QLatin1String("PLZ_ORT")) {
        // Two columns cannot share one AS name, so this returns before the name is added. `table`
        // stays untouched, as ADRESSEN is in the statement anyway.
        return QStringLiteral("ADRESSEN.PLZ, ADRESSEN.ORT");
    } else {
        // An unknown name turns into a text literal, 'DUMMY.XY' for XY, and needs no table.
        expression = QStringLiteral("'DUMMY.") + name + QLatin1Char('\'');
    }
    // Sort fields ask for the bare expression, because ORDER BY takes no AS name.
    return named ? expression + listAs + name : expression;
}

// The key that orders the rows of a plain child table (not of its saved query) after the names; "" for any other
// table entry.
QString childKey(const QString &entry)
{
    static const std::pair<const char *, const char *> keys[] = {{"ABTEILUNGEN", "ABTEILUNGEN.NR_ABTEILUNG"},
                                                                 {"BEITRAGSSCHLUESSEL", "BEITRAGSSCHLUESSEL.NR_BS"},
                                                                 {"EHRUNGEN", "EHRUNGEN.NR_EH"},
                                                                 {"FUNKTIONEN", "FUNKTIONEN.NR_FU"},
                                                                 {"KOMMUNIKATION", "KOMMUNIKATION.NR"},
                                                                 {"MERKMALE", "MERKMALE.NR"}};
    for (const auto &[table, key] : keys) {
        // The whole entry has to match, so "ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN" gets no key.
        if (entry.compare(QLatin1String(table), Qt::CaseInsensitive) == 0)
            return QLatin1String(key);
    }
    return QString();
}

} // namespace

// Builds the statement as readable text, with the values written into it where statement() uses
// parameters. The fields are walked first to collect tables, expressions and names; then the
// selection supplies the condition, the joins are put before it, and grouping and order follow.
// `Formatted` chooses between the real key date and its placeholder. Without a selection or a
// connection the text is empty.
QString clsFREIELISTENItem::Formel(bool Formatted)
{
    const std::shared_ptr<clsSELEKTIONENItem> selektion = SELEKTION();
    clsDbLayer *layer = context().DBLayer();
    if (!selektion || !layer)
        return QString();
    // Only the day counts; a time of day in the key date is dropped.
    const QString k =
        QLatin1Char('#') + layer->SQLDate(conv::dateTime(selektion->Stichtag().date())) + QLatin1Char('#');
    // -1 stands for "not asked yet". The setting is read when MITGL_ABALTER is first shown or
    // sorted by, and then kept for both uses.
    int years = -1;
    const auto settingYears = [&] {
        if (years < 0)
            years = selection::Evaluation(*layer, selektion->Stichtag().date()).mitgliedschaftInJahren();
        return years;
    };

    // `t` collects the table entries, `s` the expressions and `n` the name fields for the order.
    // ADRESSEN is there from the start because the statement begins with it.
    QStringList t{QStringLiteral("ADRESSEN")};
    QStringList s;
    QStringList n;
    bool showsKey = false;
    forEachField(*Spalten(), [&](clsFREIELISTEN_SPALTEN_FItem &field) {
        const std::shared_ptr<clsFELDERItem> entry = field.Feld();
        // A field without a dictionary entry is passed over here, whereas statement() refuses the
        // whole list for it.
        if (!entry)
            return true;
        const QString tabelle = entry->TABELLE();
        const QString dbfeld = entry->DBFELD();
        if (tabelle == QLatin1String("ADRESSEN")) {
            if (dbfeld == QLatin1String("ADR_INR"))
                showsKey = true;
            // NAME1 goes to the front whatever the order of the columns: VORNAME shown before
            // NAME1 still sorts by NAME1, VORNAME.
            if (dbfeld == QLatin1String("NAME1"))
                n.prepend(dbfeld);
            else if (dbfeld == QLatin1String("VORNAME") || dbfeld == QLatin1String("NACH_VORNAME"))
                n.append(dbfeld);
            s << QStringLiteral("ADRESSEN.") + dbfeld;
        } else if (tabelle == QLatin1String("DUMMY")) {
            QString table;
            s << specialFieldFormula(dbfeld, Formatted, k,
                                     dbfeld == QLatin1String("MITGL_ABALTER") ? settingYears() : 0, &table, true);
            if (!table.isEmpty() && !containsText(t, table))
                t << table;
        } else if (dbfeld != QLatin1String("ADR_INR")) {
            // A joined table's ADR_INR does not get this far, so it alone brings no table into the
            // statement.
            if (!containsText(t, tabelle))
                t << tabelle;
            // A field with its own AS name is taken as it stands. Otherwise the name after AS in
            // the table entry qualifies it: "ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN" with EINTRITT
            // gives ABTEILUNGEN.EINTRITT. An entry without AS qualifies the field itself.
            if (dbfeld.contains(listAs, Qt::CaseInsensitive))
                s << dbfeld;
            else if (tabelle.contains(listAs, Qt::CaseInsensitive))
                s << tabelle.mid(tabelle.indexOf(listAs, 0, Qt::CaseInsensitive) + listAs.size()).trimmed() +
                         QLatin1Char('.') + dbfeld;
            else
                s << tabelle + QLatin1Char('.') + dbfeld;
        }
        return true;
    });

    // The members.
    QStringList st;
    QString w;
    // The member keys are listed only in the formatted text and only if FILTER is not 2; in the
    // other cases the tables and the condition are cut out of the selection's own formula.
    if (FILTER != 2 && Formatted) {
        const QString keys = selektion->ADR_INRListe();
        // A selection that finds nobody leaves no row, and an empty IN is no statement.
        w = keys.isEmpty() ? QStringLiteral("(ADRESSEN.ADR_INR = -1)")
                           : QStringLiteral("(ADRESSEN.ADR_INR IN (") + keys + QStringLiteral("))");
    } else {
        const QString f = selektion->Formel(Formatted);
        // The cut is at the first FROM and the first WHERE after it; 6 and 7 are the lengths of
        // these words with their blanks. "SELECT X FROM A, B WHERE C" gives A and B as tables and
        // C as the condition. Without a WHERE neither tables nor condition are taken over.
        const qsizetype from = f.indexOf(QLatin1String(" FROM "), 0, Qt::CaseInsensitive);
        const qsizetype where = from < 0 ? -1 : f.indexOf(QLatin1String(" WHERE "), from + 6, Qt::CaseInsensitive);
        if (where >= 0) {
            for (const QString &part : f.mid(from + 6, where - from - 6).split(QLatin1Char(','))) {
                if (!part.trimmed().isEmpty() && !containsText(st, part.trimmed()))
                    st << part.trimmed();
            }
            w = f.mid(where + 7);
        }
    }

    QString statement;
    if (s.isEmpty()) {
        statement = QStringLiteral("SELECT * FROM ADRESSEN ");
    } else {
        // The address key is put in front unless a column shows it. As part of `s` it also enters
        // the grouping below.
        if (!showsKey)
            s.prepend(QStringLiteral("ADRESSEN.ADR_INR"));
        statement = QStringLiteral("SELECT ") + s.join(QStringLiteral(", ")) + QStringLiteral(" FROM ADRESSEN ");
    }
    // Each new condition goes before the earlier ones, so joins J1 and J2 added to the condition X
    // end as "J2 AND J1 AND X".
    const auto inFront = [&w](const QString &condition) {
        w = w.isEmpty() ? QString(condition + QLatin1Char(' ')) : QString(condition + QStringLiteral(" AND ") + w);
    };
    bool departments = false;
    bool duesKeys = false;
    for (const QString &entry : t) {
        if (entry.compare(QLatin1String("ADRESSEN"), Qt::CaseInsensitive) == 0 ||
            entry.compare(QLatin1String("DUMMY"), Qt::CaseInsensitive) == 0)
            continue;
        statement += QStringLiteral(", ") + entry;
        // A table that the selection's formula names too gets no second join condition, since the
        // one in `w` is taken to cover it. It does not set the two flags below either.
        if (containsText(st, entry))
            continue;
        inFront(selection::formulaJoin(entry));
        departments = departments ||
                      entry.compare(QLatin1String("ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN"), Qt::CaseInsensitive) == 0;
        duesKeys = duesKeys || entry.compare(QLatin1String("BEITRAGSSCHLUESSELALLEADRESSEN AS BEITRAGSSCHLUESSEL"),
                                             Qt::CaseInsensitive) == 0;
    }
    // Ties the dues keys to the departments; otherwise an address with 2 departments and 3 dues
    // keys could show 6 rows. Two missing department numbers have to be matched separately,
    // because NULL = NULL is not true in SQL.
    if (departments && duesKeys)
        inFront(QStringLiteral("(BEITRAGSSCHLUESSEL.NR_ABTEILUNG = ABTEILUNGEN.NR_ABTEILUNG OR "
                               "(BEITRAGSSCHLUESSEL.NR_ABTEILUNG IS NULL AND ABTEILUNGEN.NR_ABTEILUNG IS NULL) )"));
    // These tables serve only the selection's condition, which already stands in `w`, so just
    // their names are added.
    for (const QString &entry : st) {
        if (entry.compare(QLatin1String("ADRESSEN"), Qt::CaseInsensitive) != 0 &&
            entry.compare(QLatin1String("DUMMY"), Qt::CaseInsensitive) != 0 && !containsText(t, entry))
            statement += QStringLiteral(", ") + entry;
    }
    if (!w.isEmpty())
        statement += QStringLiteral(" WHERE ") + w;

    // Grouping.
    const QString select = s.join(QStringLiteral(", "));
    QStringList g;
    // Once a sum or a count is shown, SQL wants the remaining expressions in GROUP BY.
    if (select.contains(QLatin1String("SUM("), Qt::CaseInsensitive) ||
        select.contains(QLatin1String("COUNT("), Qt::CaseInsensitive)) {
        for (const QString &part : select.split(QLatin1Char(','))) {
            const QString trimmed = part.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("SUM("), Qt::CaseInsensitive) ||
                trimmed.startsWith(QLatin1String("COUNT("), Qt::CaseInsensitive))
                continue;
            // GROUP BY takes the expression without its name: "A.B AS C" is grouped by "A.B".
            const qsizetype p = trimmed.indexOf(listAs, 0, Qt::CaseInsensitive);
            g << (p < 0 ? trimmed : trimmed.left(p));
        }
        if (!g.isEmpty())
            statement += QStringLiteral(" GROUP BY ") + g.join(QStringLiteral(", "));
    }

    // Sort fields.
    QStringList o;
    for (const std::shared_ptr<clsFELDERItem> &sortField : {SORTIERFELD1(), SORTIERFELD2()}) {
        if (!sortField)
            continue;
        const bool computed = sortField->TABELLE().compare(QLatin1String("DUMMY"), Qt::CaseInsensitive) == 0;
        QString table;
        const QString expression =
            computed ? specialFieldFormula(sortField->DBFELD(), Formatted, k,
                                           sortField->DBFELD() == QLatin1String("MITGL_ABALTER") ? settingYears() : 0,
                                           &table, false)
                     : sortField->DBFELD();
        if (!computed)
            table = sortField->TABELLE();
        // A sort field is used only if its table is already in the statement; it never brings in a
        // table of its own.
        if (!containsText(t, table))
            continue;
        // Cuts off the AS name but keeps the blank before it, so "A AS B" becomes "A ".
        const auto cut = [](const QString &text) {
            const qsizetype p = text.indexOf(listAs, 0, Qt::CaseInsensitive);
            return p < 0 ? text : text.left(p + 1);
        };
        if (computed) {
            o << expression;
        } else if (expression.compare(QLatin1String("GEBURTSTAG_TTMM"), Qt::CaseInsensitive) == 0) {
            // The text has the day first, so mid from the fourth character gives the month:
            // '24.12' sorts by '12' and then, as a whole, by the day.
            o << QStringLiteral("mid(") + table + QLatin1Char('.') + expression + QStringLiteral(",4), ") + table +
                     QLatin1Char('.') + expression;
        } else if (table.contains(QLatin1String("AS "), Qt::CaseInsensitive)) {
            // The name after AS qualifies the field, unless the expression has a dot and so brings
            // its own qualifier.
            if (!expression.contains(QLatin1Char('.')))
                o << table.mid(table.indexOf(QLatin1String("AS "), 0, Qt::CaseInsensitive) + 3) + QLatin1Char('.') +
                         expression;
            else
                o << cut(expression);
        } else {
            o << table + QLatin1Char('.') + cut(expression);
        }
    }

    // Order.
    if (!o.isEmpty()) {
        statement += QStringLiteral(" ORDER BY ") + o.join(QStringLiteral(", "));
        // The names decide between rows with equal sort fields. The keys of the child tables are
        // used only when there is no sort field at all.
        if (!n.isEmpty())
            statement += QStringLiteral(", ") + n.join(QStringLiteral(", "));
        return statement;
    }
    for (const QString &entry : t) {
        const QString key = childKey(entry);
        // In a grouped statement a key may order the rows only if it is also selected.
        if (!key.isEmpty() && (g.isEmpty() || select.contains(key, Qt::CaseInsensitive)))
            o << key;
    }
    if (!n.isEmpty()) {
        statement += QStringLiteral(" ORDER BY ") + n.join(QStringLiteral(", "));
        if (!o.isEmpty())
            statement += QStringLiteral(", ") + o.join(QStringLiteral(", "));
    } else if (!o.isEmpty()) {
        statement += QStringLiteral(" ORDER BY ") + o.join(QStringLiteral(", "));
    }
    return statement;
}

// Builds the statement that is run. Its parameters are matched to the question marks by position,
// so the values must be appended in the order of the text: select list, condition, grouping,
// order. `result` has to come in empty, as values are only added to it. False means there is
// nothing to run; a missing selection or dictionary entry is reported through refuse().
bool clsFREIELISTENItem::statement(pattern::Statement &result, const QString &routine)
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return false;
    // Always returns false, so that a caller can report and leave in one step.
    const auto refuse = [&](const QString &message) {
        context().ErrorHandling(selection::errTypeMismatch, message, freeListClassName, routine);
        return false;
    };
    const std::shared_ptr<clsSELEKTIONENItem> selektion = SELEKTION();
    if (!selektion)
        return refuse(QStringLiteral("Der Liste \"%1\" ist keine Selektion zugewiesen.").arg(TITEL()));
    selection::Evaluation evaluation(*layer, selektion->Stichtag().date());

    // The select list: one expression per field, in the order of the columns and their fields.
    struct Shown
    {
        // `values` belong to the question marks in `sql`. An empty `name` means no AS name is
        // written, and `aggregate` keeps the expression out of GROUP BY.
        QString sql;
        QVariantList values;
        QString name;
        bool aggregate = false;
    };
    std::vector<Shown> shown;
    selection::TableList tables;
    QStringList names;
    bool showsKey = false;
    QString message;
    forEachField(*Spalten(), [&](clsFREIELISTEN_SPALTEN_FItem &field) {
        const std::shared_ptr<clsFELDERItem> entry = field.Feld();
        if (!entry) {
            message = QStringLiteral("Das Feld %1 einer Spalte steht nicht im Felderverzeichnis.").arg(field.ID_FELD());
            return false;
        }
        selection::FieldSource source;
        if (!selection::resolve(*entry, evaluation.names(), true, &source, &message))
            return false;
        Shown item;
        item.name = source.name;
        switch (source.kind) {
        case selection::FieldSource::Kind::Column:
        case selection::FieldSource::Kind::ChildRows:
            if (source.column.compare(QLatin1String("ADR_INR"), Qt::CaseInsensitive) == 0) {
                // The key of a joined table is the address's own.
                if (!source.table->join.isEmpty())
                    return true;
                showsKey = true;
            }
            // An empty join marks the address table itself; only its name fields serve the order.
            if (source.table->join.isEmpty()) {
                if (source.column.compare(QLatin1String("NAME1"), Qt::CaseInsensitive) == 0)
                    names.prepend(QStringLiteral("ADRESSEN.NAME1"));
                else if (source.column.compare(QLatin1String("VORNAME"), Qt::CaseInsensitive) == 0 ||
                         source.column.compare(QLatin1String("NACH_VORNAME"), Qt::CaseInsensitive) == 0)
                    names.append(source.qualified());
            }
            // Added after the check for the key, so that a skipped ADR_INR leaves no unused table
            // behind.
            tables.add(*source.table);
            item.sql = source.qualified();
            break;
        case selection::FieldSource::Kind::Aggregate:
            tables.add(*source.table);
            item.sql = source.aggregate + QLatin1Char('(') + source.qualified() + QLatin1Char(')');
            item.aggregate = true;
            break;
        case selection::FieldSource::Kind::Computed:
            // The parameters stay with the item, because they are needed a second time if the
            // expression is grouped.
            item.sql = selection::computedExpression(source.computed, true, evaluation, item.values);
            if (source.table)
                tables.add(*source.table);
            // Postal code and town stand in two columns of their own names.
            if (source.computed != QLatin1String("PLZ_ORT"))
                item.name = source.computed;
            break;
        }
        shown.push_back(item);
        return true;
    });
    // forEachField() returns nothing, so a filled message is the sign that the walk was broken
    // off.
    if (!message.isEmpty())
        return refuse(message);
    // The key is no aggregate and therefore also lands in GROUP BY, which keeps sums and counts
    // apart by address.
    if (!showsKey)
        shown.insert(shown.begin(), Shown{QStringLiteral("ADRESSEN.ADR_INR"), {}, QString(), false});

    // The members: those of the selection, or the rows its conditions find.
    selection::Members members;
    if (!selektion->members(members, routine))
        return false;
    pattern::Statement condition;
    // If nobody is found, a condition that is never true still yields a valid statement with its
    // columns and no rows. With FILTER other than 2 the found addresses are matched by key and can
    // show all their joined rows. With 2 the selection's conditions apply to the rows themselves,
    // so its tables have to join the statement.
    if (members.nobody) {
        condition.sql = QStringLiteral("(1 = 0)");
    } else if (FILTER != 2) {
        const pattern::Statement keys = members.statement(QStringLiteral("ADRESSEN.ADR_INR"));
        condition.sql = QStringLiteral("(ADRESSEN.ADR_INR IN (") + keys.sql + QStringLiteral("))");
        condition.values = keys.values;
    } else {
        tables.add(members.tables);
        condition.sql = members.condition;
        condition.values = members.values;
    }

    QStringList select;
    QStringList grouped;
    QVariantList groupValues;
    bool aggregates = false;
    for (const Shown &item : shown) {
        // In brackets: a name such as ALTER is a word of the statement's language.
        select << (item.name.isEmpty() ? item.sql : item.sql + QStringLiteral(" AS [") + item.name + QLatin1Char(']'));
        result.values += item.values;
        aggregates = aggregates || item.aggregate;
        // A grouped expression stands in the statement twice, so its values are kept to be
        // appended again after those of the condition.
        if (!item.aggregate) {
            grouped << item.sql;
            groupValues += item.values;
        }
    }
    // Read only now, because the selection's condition may have added tables of its own.
    const QString joins = tables.joins();
    result.sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                 tables.from() + QStringLiteral(" WHERE ") +
                 (joins.isEmpty() ? QString() : joins + QStringLiteral(" AND ")) + condition.sql;
    result.values += condition.values;
    if (aggregates && !grouped.isEmpty()) {
        result.sql += QStringLiteral(" GROUP BY ") + grouped.join(QStringLiteral(", "));
        result.values += groupValues;
    }

    // The order: the sort fields, then the names; else the names and the keys of the plain child tables.
    QStringList order;
    for (const std::shared_ptr<clsFELDERItem> &sortField : {SORTIERFELD1(), SORTIERFELD2()}) {
        if (!sortField)
            continue;
        selection::FieldSource source;
        if (!selection::resolve(*sortField, evaluation.names(), true, &source, &message))
            return refuse(message);
        // FROM is already written, so a sort field on a table that is not in it can only be passed
        // over. The same goes for a field without a table.
        if (!source.table || !tables.contains(source.table->entry))
            continue;
        switch (source.kind) {
        case selection::FieldSource::Kind::Computed:
            // ORDER BY is the last part of the text, so these values can go straight to the end of
            // the result.
            order << selection::computedExpression(source.computed, true, evaluation, result.values);
            break;
        case selection::FieldSource::Kind::Aggregate:
            order << source.aggregate + QLatin1Char('(') + source.qualified() + QLatin1Char(')');
            break;
        default:
            // The birthday by month, then by day.
            if (source.column.compare(QLatin1String("GEBURTSTAG_TTMM"), Qt::CaseInsensitive) == 0)
                order << QStringLiteral("Mid(") + source.qualified() + QStringLiteral(", 4)");
            // For the birthday this is the second sort expression, which orders the days within a
            // month.
            order << source.qualified();
        }
    }
    if (order.isEmpty()) {
        order = names;
        for (const selection::TableEntry &table : tables.tables()) {
            // With aggregates a key may be used only if it is grouped. The names need no such
            // test, as they come from shown fields that are not aggregates.
            const QString key = childKey(table.entry);
            if (!key.isEmpty() && (!aggregates || grouped.contains(key, Qt::CaseInsensitive)))
                order << key;
        }
    } else {
        order += names;
    }
    if (!order.isEmpty())
        result.sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return true;
}

DBRecordsetPtr clsFREIELISTENItem::OpenAsRecordset()
{
    const QString routine = QStringLiteral("OpenAsRecordset");
    pattern::Statement list;
    if (!statement(list, routine))
        return nullptr;
    // The connection needs no test here, since statement() succeeds only when there is one.
    return context().DBLayer()->OpenRecordset(list.sql, list.values, freeListClassName, routine);
}

// Joins postal code and town with a blank, such as "50667 Köln", reading the two columns that
// statement() leaves under their own names. Another field or a null argument gives an empty text.
QString clsFREIELISTENItem::GetSpecialFieldValue(clsFELDERItem *Feld, DBRecordset *Datenmenge)
{
    if (!Feld || !Datenmenge || Feld->DBFELD().toUpper() != QLatin1String("PLZ_ORT"))
        return QString();
    return conv::CStr(Datenmenge->FieldValue(QStringLiteral("PLZ"))) + QLatin1Char(' ') +
           conv::CStr(Datenmenge->FieldValue(QStringLiteral("ORT")));
}

void clsFREIELISTENItem::ClearSumme()
{
    // Fields that forEachField() passes over keep their sum.
    forEachField(*Spalten(), [](clsFREIELISTEN_SPALTEN_FItem &field) {
        field.setSumme(0);
        return true;
    });
}

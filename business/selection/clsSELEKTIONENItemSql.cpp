// What a selection finds: the formula the users read, and the statements it runs.

#include "tavoro/selection/clsSELEKTIONENItem.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "SelectionSql.h"

#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"
#include "tavoro/selection/clsSELEKTIONEN_MANUELL.h"
#include <QSet>

namespace {

const QString selectionClassName = QStringLiteral("clsSELEKTIONENItem");

// A level that enters the condition, with its criteria that count.
struct CountedLevel
{
    // The level and its criteria are borrowed from the selection's collections and stay usable
    // only as long as those keep their items.
    clsSELEKTIONEN_EBENENItem *level;
    std::vector<clsSELEKTIONEN_KRITERIENItem *> criteria;
};

// The levels of a selection of kind 1 or 5 that are not marked deleted and hold a criterion that is not; none for
// the other kinds.
std::vector<CountedLevel> countedLevels(clsSELEKTIONENItem &selection)
{
    std::vector<CountedLevel> levels;
    if (selection.FILTER() != 1 && selection.FILTER() != 5)
        return levels;
    for (const pattern::ItemPtr &levelItem : selection.Ebenen()->items()) {
        auto &level = static_cast<clsSELEKTIONEN_EBENENItem &>(*levelItem);
        if (!selection::counts(level))
            continue;
        // A level that drops out takes its own operator with it, because the callers read
        // OPERANDNACHHER only from levels in this result: with A OR, then a deleted B, then C, the
        // chain reads A OR C.
        CountedLevel counted{&level, {}};
        for (const pattern::ItemPtr &criterion : level.Kriterien()->items()) {
            if (selection::counts(*criterion))
                counted.criteria.push_back(static_cast<clsSELEKTIONEN_KRITERIENItem *>(criterion.get()));
        }
        // A level without a counted criterion would put an empty pair of parentheses into the
        // statement.
        if (!counted.criteria.empty())
            levels.push_back(std::move(counted));
    }
    return levels;
}

// The addresses picked by hand that are not marked deleted.
QList<qint32> countedPicks(clsSELEKTIONENItem &selection)
{
    // Picks count whatever FILTER says, unlike the levels.
    QList<qint32> picks;
    for (const pattern::ItemPtr &item : selection.Manuell()->items()) {
        if (selection::counts(*item))
            picks << static_cast<const clsSELEKTIONEN_MANUELLItem &>(*item).ID_ADRESSE();
    }
    return picks;
}

} // namespace

// Turns the selection into a condition with positional values, in two forms side by side:
// condition joins everything into one expression, while alternatives lists parts of which any one
// is enough. False means that the selection could not be understood or that there is no database
// layer. True with nobody still set means that it is valid but holds no condition.
bool clsSELEKTIONENItem::members(selection::Members &result, const QString &routine)
{
    // Starts from a fresh result, which must stand for nobody, since the early return for an empty
    // selection hands it back as it is.
    result = selection::Members();
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return false;
    // One criterion that cannot be built ends the whole call, since leaving it out would change
    // who is found without a word to the user.
    const auto refuse = [&](const QString &message) {
        context().ErrorHandling(selection::errTypeMismatch, message, selectionClassName, routine);
        return false;
    };
    // Shared by all criteria, so that they measure against the same cut-off date.
    selection::Evaluation evaluation(*layer, Stichtag().date());

    QVariantList picks;
    for (const qint32 pick : countedPicks(*this))
        picks << pick;

    // The levels, each in parentheses, chained by their operators: NOT before AND before OR, as Jet reads them.
    QString chain;
    QVariantList chainValues;
    QString levelConnector;
    // The levels again as alternatives: a run of levels chained by AND or AND NOT ends at an OR.
    std::vector<selection::Members::Alternative> levelRuns;
    // An operator is stored with the item in front of it, so each round uses the one remembered
    // from the round before. The operator behind the last level, and behind the last criterion of
    // a level, has no effect.
    for (const CountedLevel &counted : countedLevels(*this)) {
        const clsSELEKTIONEN_EBENENItem &level = *counted.level;
        QString text;
        QVariantList levelValues;
        bool joined = false;
        QString criterionConnector;
        for (clsSELEKTIONEN_KRITERIENItem *criterion : counted.criteria) {
            selection::CriterionCondition condition;
            QString message;
            if (!criterion->condition(evaluation, &condition, &message))
                return refuse(message);
            if (!text.isEmpty()) {
                const QString connector = selection::connector(criterionConnector);
                if (connector.isEmpty())
                    return refuse(QStringLiteral("Die Verknüpfung \"%1\" zweier Kriterien der Ebene \"%2\" ist "
                                                 "unbekannt. Erlaubt sind AND, OR und AND NOT.")
                                      .arg(criterionConnector, level.CAPTION()));
                text += QLatin1Char(' ') + connector + QLatin1Char(' ');
            }
            text += condition.condition.sql;
            // Values are bound by position, so a text and its values must be appended in the same
            // order here and for the chain and the runs below.
            levelValues += condition.condition.values;
            if (condition.table) {
                result.tables.add(*condition.table);
                // compare gives 0 for equal names, so this marks a level that reaches beyond
                // ADRESSEN to another table.
                joined = joined || condition.table->entry.compare(QLatin1String("ADRESSEN"), Qt::CaseInsensitive);
            }
            // One such criterion in any level is enough to lift the general exclusion of former
            // members further down.
            result.decidesFormerMembers = result.decidesFormerMembers || condition.decidesFormerMembers;
            criterionConnector = criterion->OPERANDNACHHER();
        }
        const QString bracketed = QLatin1Char('(') + text + QLatin1Char(')');
        if (!chain.isEmpty()) {
            const QString connector = selection::connector(levelConnector);
            if (connector.isEmpty())
                return refuse(QStringLiteral("Die Verknüpfung \"%1\" vor der Ebene \"%2\" ist unbekannt. Erlaubt "
                                             "sind AND, OR und AND NOT.")
                                  .arg(levelConnector, level.CAPTION()));
            chain += QLatin1Char(' ') + connector + QLatin1Char(' ');
            // The chain (A) AND (B) OR (C) AND NOT (D) gives two runs, (A) AND (B) and (C) AND NOT
            // (D). Because AND binds tighter than OR, an address fulfils the chain exactly when it
            // fulfils one of the runs.
            if (connector == QLatin1String("OR")) {
                levelRuns.push_back({bracketed, levelValues, joined});
            } else {
                // The first level has already opened a run, so there is one to extend.
                selection::Members::Alternative &run = levelRuns.back();
                run.sql += QLatin1Char(' ') + connector + QLatin1Char(' ') + bracketed;
                run.values += levelValues;
                run.joined = run.joined || joined;
            }
        } else {
            levelRuns.push_back({bracketed, levelValues, joined});
        }
        chain += bracketed;
        chainValues += levelValues;
        levelConnector = level.OPERANDNACHHER();
    }

    // A selection without any condition finds nobody, never everybody.
    if (picks.isEmpty() && chain.isEmpty())
        return true;
    result.nobody = false;
    QString picked;
    if (!picks.isEmpty()) {
        // Three picks give (ADRESSEN.ADR_INR IN (?, ?, ?)); the numbers themselves travel as
        // values.
        QStringList marks;
        for (qsizetype i = 0; i < picks.size(); ++i)
            marks << QStringLiteral("?");
        picked = QStringLiteral("(ADRESSEN.ADR_INR IN (") + marks.join(QStringLiteral(", ")) + QStringLiteral("))");
        // Picks test a column of ADRESSEN alone, so this alternative counts as not joined.
        result.alternatives.push_back({picked, picks, false});
    }
    for (selection::Members::Alternative &run : levelRuns) {
        run.sql = QLatin1Char('(') + run.sql + QLatin1Char(')');
        // The runs are moved out and must not be read afterwards; the chain was built separately
        // and is still whole.
        result.alternatives.push_back(std::move(run));
    }
    // Picks and levels are alternatives to each other. Two picks and one level A give
    // ((ADRESSEN.ADR_INR IN (?, ?)) OR ((A))). The outer parentheses keep that OR together when
    // the test for current addresses is put in front with AND.
    const QString chosen = picked.isEmpty() ? QLatin1Char('(') + chain + QLatin1Char(')')
                           : chain.isEmpty()
                               ? picked
                               : QLatin1Char('(') + picked + QStringLiteral(" OR (") + chain + QStringLiteral("))");
    if (result.decidesFormerMembers) {
        result.condition = chosen;
    } else {
        // Former members stay out of every alternative, picked ones as well.
        result.condition =
            QLatin1Char('(') + selection::currentAddresses() + QStringLiteral(" AND ") + chosen + QLatin1Char(')');
        // Belongs to the test from currentAddresses, which stands in front of the picks and the
        // chain, so it has to be the first value. The picks and then the chain's values follow in
        // the order of the text.
        result.values << false;
    }
    result.values += picks;
    result.values += chainValues;
    return true;
}

// Runs the condition from members and collects the matching address numbers without repeats. A
// valid selection that holds no condition gives true and an empty list; false is left for a
// condition that could not be built or a read that failed.
bool clsSELEKTIONENItem::keys(QVariantList &result, bool *decidesFormerMembers, const QString &routine)
{
    result.clear();
    selection::Members found;
    if (!members(found, routine))
        return false;
    *decidesFormerMembers = found.decidesFormerMembers;
    if (found.nobody)
        return true;
    // An address counts once. Left to the statement, DISTINCT made SQLite walk the addresses in the order of their
    // key's index, which cost more than the keys set here; the set also holds when ADRESSEN holds a key twice.
    const pattern::Statement statement = found.keyStatement();
    QSet<qint32> seen;
    return context().DBLayer()->ReadRows(statement.sql, statement.values, selectionClassName, routine,
                                         [&](const DBRow &row) {
                                             const qint32 key = qint32(row.integer(0));
                                             if (!seen.contains(key)) {
                                                 seen.insert(key);
                                                 result << row.value(0);
                                             }
                                             return true;
                                         });
}

// Joins the keys with commas, for example 3,8,15, in the order they were read. A failed run and a
// selection that finds nobody both give an empty text.
QString clsSELEKTIONENItem::ADR_INRListe()
{
    QVariantList found;
    bool decides = false;
    if (!keys(found, &decides, QStringLiteral("ADR_INRListe (Get)")))
        return QString();
    QStringList texts;
    texts.reserve(found.size());
    for (const QVariant &key : found)
        texts << selection::keyText(key);
    return texts.join(QLatin1Char(','));
}

// Writes the keys found now into the statement, so keys 3 and 8 give ADR_INR IN (3,8). Later
// changes to the addresses' data do not alter which keys it names.
QString clsSELEKTIONENItem::Formel2()
{
    QVariantList found;
    bool decides = false;
    // Standard SQL wants at least one entry in an IN list, so without keys, and after a failure,
    // the statement asks for the key -1 instead.
    if (!keys(found, &decides, QStringLiteral("Formel2 (Get)")) || found.isEmpty())
        return QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = -1");
    QStringList texts;
    for (const QVariant &key : found)
        texts << selection::keyText(key);
    QString statement =
        QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR IN (") + texts.join(QLatin1Char(',')) + QLatin1Char(')');
    // The keys include the former members the selection asked for; a list that leaves out former members unless
    // the statement names them keeps them.
    if (decides)
        statement += QStringLiteral(" AND (KZEHEMALIG = TRUE OR KZEHEMALIG = FALSE)");
    return statement;
}

// Runs the condition itself with bound values, where Formel2 reads the keys first and writes them
// out. Null comes back when members could not build the condition.
DBRecordsetPtr clsSELEKTIONENItem::OpenAsRecordset()
{
    selection::Members found;
    if (!members(found, QStringLiteral("OpenAsRecordset")))
        return nullptr;
    const pattern::Statement statement = found.statement(QStringLiteral("ADRESSEN.*"));
    return context().DBLayer()->OpenRecordset(statement.sql, statement.values, QString(), QString());
}

// Builds the statement that users read, with the values written into the text and the operators
// copied as entered. The picks become m, the levels l and the joins j; the end puts together those
// that are not empty.
QString clsSELEKTIONENItem::Formel(bool Formatted)
{
    // Manual picks.
    QStringList picks;
    for (const qint32 pick : countedPicks(*this))
        picks << QString::number(pick);
    QString m;
    if (picks.size() == 1)
        m = QStringLiteral("ADRESSEN.ADR_INR = ") + picks.first();
    else if (picks.size() > 1)
        m = QStringLiteral("ADRESSEN.ADR_INR IN ( ") + picks.join(QStringLiteral(", ")) + QStringLiteral(" )");

    // The level chain; a level of one criterion stands without parentheses of its own.
    QString l;
    QString levelOperand;
    for (const CountedLevel &counted : countedLevels(*this)) {
        QString text;
        QString operand;
        for (clsSELEKTIONEN_KRITERIENItem *criterion : counted.criteria) {
            // Comparing with the front pointer recognises the first criterion, which has no
            // operator before it.
            if (criterion != counted.criteria.front())
                text += QLatin1Char(' ') + operand + QLatin1Char(' ');
            text += criterion->Formel(Stichtag(), Formatted);
            operand = criterion->OPERANDNACHHER();
        }
        if (counted.criteria.size() > 1)
            text = QLatin1Char('(') + text + QLatin1Char(')');
        if (!l.isEmpty())
            l += QLatin1Char(' ') + levelOperand + QLatin1Char(' ');
        l += text;
        levelOperand = counted.level->OPERANDNACHHER();
    }

    // Tables and joins of every criterion that has a field, whatever FILTER says.
    QStringList tables{QStringLiteral("ADRESSEN")};
    // Drops repeats that differ only in case, so a table enters the FROM list once and keeps its
    // first spelling.
    const auto addTable = [&](const QString &table) {
        for (const QString &held : tables) {
            if (held.compare(table, Qt::CaseInsensitive) == 0)
                return;
        }
        tables << table;
    };
    QStringList joins;
    QStringList joined;
    bool duesKeys = false;
    bool departments = false;
    for (const pattern::ItemPtr &levelItem : Ebenen()->items()) {
        auto &level = static_cast<clsSELEKTIONEN_EBENENItem &>(*levelItem);
        for (const pattern::ItemPtr &criterionItem : level.Kriterien()->items()) {
            auto &criterion = static_cast<clsSELEKTIONEN_KRITERIENItem &>(*criterionItem);
            if (!criterion.Feld())
                continue;
            const QString table = criterion.TABELLE();
            // TABELLE answers DUMMY for a computed field it can assign to no table, so there is
            // nothing to list or to join.
            if (table.compare(QLatin1String("DUMMY"), Qt::CaseInsensitive) == 0)
                continue;
            addTable(table);
            // A criterion on one of these aliases of STAMM2 also puts the child table into FROM:
            // STAMM2 AS STAMM2EH brings EHRUNGEN with it.
            static const std::pair<const char *, const char *> catalogues[] = {{"STAMM2 AS STAMM2EH", "EHRUNGEN"},
                                                                               {"STAMM2 AS STAMM2FU", "FUNKTIONEN"},
                                                                               {"STAMM2 AS STAMM2KM", "KOMMUNIKATION"},
                                                                               {"STAMM2 AS STAMM2ME", "MERKMALE"}};
            for (const auto &[catalogue, child] : catalogues) {
                if (table.compare(QLatin1String(catalogue), Qt::CaseInsensitive) == 0)
                    addTable(QLatin1String(child));
            }
            // ADRESSEN heads the table list from the start and needs no join to itself.
            if (table.compare(QLatin1String("ADRESSEN"), Qt::CaseInsensitive) == 0)
                continue;
            duesKeys = duesKeys || table.compare(QLatin1String("BEITRAGSSCHLUESSELALLEADRESSEN AS BEITRAGSSCHLUESSEL"),
                                                 Qt::CaseInsensitive) == 0;
            departments = departments || table.compare(QLatin1String("ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN"),
                                                       Qt::CaseInsensitive) == 0;
            // One join per table is enough, however many criteria use it.
            if (!joined.contains(table.toUpper())) {
                joined << table.toUpper();
                joins << criterion.Join();
            }
        }
    }
    QString j = joins.join(QStringLiteral(" AND "));
    // Ties dues keys to the department with the same number when both tables take part. Two
    // missing numbers are matched by the IS NULL tests, because NULL = NULL is not true in SQL.
    if (duesKeys && departments)
        j += QStringLiteral(" AND  (BEITRAGSSCHLUESSEL.NR_ABTEILUNG = ABTEILUNGEN.NR_ABTEILUNG OR "
                            "(BEITRAGSSCHLUESSEL.NR_ABTEILUNG IS NULL AND ABTEILUNGEN.NR_ABTEILUNG IS NULL) )");

    QString statement = QStringLiteral("SELECT ADRESSEN.* FROM ") + tables.join(QStringLiteral(", "));
    if (j.isEmpty() && m.isEmpty() && l.isEmpty())
        return statement;
    statement += QStringLiteral(" WHERE ");
    // Picks and levels share one pair of parentheses, since AND binds tighter than OR and the
    // joins would otherwise apply to the picks alone.
    if (!j.isEmpty() && !m.isEmpty() && !l.isEmpty())
        return statement + QLatin1Char('(') + j + QStringLiteral(") AND ((") + m + QStringLiteral(") OR (") + l +
               QStringLiteral("))");
    if (!j.isEmpty() && !m.isEmpty())
        return statement + QLatin1Char('(') + j + QStringLiteral(") AND (") + m + QLatin1Char(')');
    if (!j.isEmpty() && !l.isEmpty())
        return statement + QLatin1Char('(') + j + QStringLiteral(") AND (") + l + QLatin1Char(')');
    if (!m.isEmpty() && !l.isEmpty())
        return statement + QLatin1Char('(') + m + QStringLiteral(") OR (") + l + QLatin1Char(')');
    // Only one of the three is filled at this point, so adding them up yields just that one.
    return statement + j + m + l;
}

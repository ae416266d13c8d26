// How a selection puts its criteria together: levels chained by AND, OR and AND NOT (NOT before AND before OR),
// levels without criteria left out, hand-picked addresses added, former members out of every alternative, and
// nobody for a selection without any condition. A property test holds the engine against a plain evaluation of
// the same rules on the fixture's rows.

#include "SelectionFixture.h"

#include "platform/BasicConversions.h"
#include "tavoro/members/clsADRESSEN.h"

#include <functional>
#include <optional>
#include <random>

namespace {

// The tests here come in two kinds. The fixed cases compare a selection's formula text and its key
// list with literals, while the random test builds selections and works out the expected keys
// again from the fixture's rows. Both kinds combine partial results through chain, once over sets
// of keys and once over three-valued truths.
class SelectionLevels : public SelectionFixture
{
protected:
    // The addresses that are no former members.
    static Keys current()
    {
        Keys keys;
        for (const Address &a : addresses()) {
            if (!a.ehemalig)
                keys.insert(a.id);
        }
        return keys;
    }
};

// Takes the place of OR when chain runs over sets of keys; intersect takes the place of AND.
Keys unite(const Keys &a, const Keys &b)
{
    Keys result = a;
    result.insert(b.begin(), b.end());
    return result;
}

Keys intersect(const Keys &a, const Keys &b)
{
    Keys result;
    for (int key : a) {
        if (b.count(key))
            result.insert(key);
    }
    return result;
}

// The order of the arguments matters: this keeps what is in a but not in b, so without(current(),
// set) is the complement of a set among the current members.
Keys without(const Keys &a, const Keys &b)
{
    Keys result;
    for (int key : a) {
        if (!b.count(key))
            result.insert(key);
    }
    return result;
}

// Values chained left to right by "AND", "OR", "AND NOT" as Jet reads them: NOT before AND before OR.
template <class T, class And, class Or, class Not>
T chain(const std::vector<T> &values, const std::vector<QString> &operands, And conjunction, Or disjunction,
        Not negation, T none)
{
    // Each entry of terms is a finished run of AND and AND NOT, and an OR opens the next run. A,
    // B, C with OR, AND gives the terms A and (B AND C). The list must hold at least one value,
    // because the first is read unchecked.
    std::vector<T> terms{values[0]};
    for (size_t i = 1; i < values.size(); ++i) {
        // The operand stored with a value links it to the one after it, hence i - 1. Operands
        // beyond the last link are not read, so a list as long as the values works too.
        const QString &operand = operands[i - 1];
        if (operand == QLatin1String("OR"))
            terms.push_back(values[i]);
        else if (operand == QLatin1String("AND"))
            terms.back() = conjunction(terms.back(), values[i]);
        else
            terms.back() = conjunction(terms.back(), negation(values[i]));
    }
    // none must be neutral for the disjunction, the empty set for keys and false for truths, or it
    // would leak into the result.
    T result = none;
    for (const T &term : terms)
        result = disjunction(result, term);
    return result;
}

// Three levels of one criterion each (none of their fields is empty for any address, so that NOT is the
// complement); every combination of the levels that have criteria, with every pair of operators.
TEST_F(SelectionLevels, SevenCombinationsOfLevelsWithAndOrAndNot)
{
    struct Level
    {
        int feld;
        const char *operand;
        const char *wert;
        // The current members this criterion finds by itself. Former members must not be entered
        // here, since the expected sets are built from these lists without another filter.
        Keys found;
    };
    const Level levels[] = {{felder::NAME1, "<", "M", {5, 6, 7}},
                            {felder::MITGL_NR, ">", "103", {4, 6, 7, 10}},
                            {felder::NAME1, "LIKE", "e", {1, 2, 5}}};
    const QString operands[] = {QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("AND NOT")};
    int cases = 0;
    // subset is a bit mask of the levels that get a criterion. It starts at 1, since chain needs
    // at least one set; 7 masks times 3 times 3 operators make the 63 cases counted below.
    for (int subset = 1; subset < 8; ++subset) {
        for (const QString &first : operands) {
            for (const QString &second : operands) {
                const auto selection = newSelection();
                // The third level's operand has nothing after it and must have no effect on the
                // result.
                const QString levelOperands[] = {first, second, QStringLiteral("AND")};
                std::vector<Keys> sets;
                std::vector<QString> chained;
                for (int l = 0; l < 3; ++l) {
                    // The level is added even when it stays empty, so that the engine has to skip
                    // it together with its operand. With mask 5, levels 0 and 2 remain and are
                    // linked by first; second disappears with the middle level.
                    const auto level = addLevel(*selection, levelOperands[l]);
                    if (!(subset & (1 << l)))
                        continue; // a level without criteria drops out of the chain
                    addCriterion(*level, levels[l].feld, QLatin1String(levels[l].operand),
                                 QLatin1String(levels[l].wert));
                    sets.push_back(levels[l].found);
                    chained.push_back(levelOperands[l]);
                }
                // The last remaining level links to nothing, so its operand goes.
                chained.pop_back();
                const Keys all = current();
                // NOT is taken against the current members only, which keeps former members from
                // entering through a complement.
                const Keys expected = chain<Keys>(sets, chained, intersect, unite,
                                                  [&](const Keys &set) { return without(all, set); }, {});
                EXPECT_EQ(text(keys(selection->ADR_INRListe())), text(expected))
                    << "levels " << subset << ", " << first.toStdString() << ", " << second.toStdString() << ": "
                    << selection->Formel().toStdString();
                ++cases;
            }
        }
    }
    // Guards the loops themselves: if a changed bound skipped combinations, the comparisons inside
    // would still pass.
    EXPECT_EQ(cases, 63);
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();

    // The formula shows the chain as Jet reads it, a level of one criterion without parentheses of its own.
    const auto selection = newSelection();
    addCriterion(*addLevel(*selection, QStringLiteral("OR")), felder::NAME1, QStringLiteral("<"), QStringLiteral("M"));
    const auto second = addLevel(*selection, QStringLiteral("AND"));
    // Two criteria joined by OR need parentheses of their own, or the AND that follows the level
    // would bind to the second criterion alone.
    addCriterion(*second, felder::MITGL_NR, QStringLiteral(">"), QStringLiteral("103"), QStringLiteral("OR"));
    addCriterion(*second, felder::KZMAHNSPERRE, QStringLiteral("="), QStringLiteral("J"));
    addCriterion(*addLevel(*selection), felder::NAME1, QStringLiteral("LIKE"), QStringLiteral("e"));
    EXPECT_EQ(selection->Formel(), QStringLiteral("SELECT ADRESSEN.* FROM ADRESSEN WHERE (ADRESSEN.NAME1 < 'M') OR "
                                                  "((ADRESSEN.MITGL_NR > 103) OR (ADRESSEN.KZMAHNSPERRE = True)) AND "
                                                  "(ADRESSEN.NAME1 LIKE '*e*')"));
    // {5,6,7} OR ({1,4,6,7,10} AND {1,2,5})
    EXPECT_EQ(text(keys(selection->ADR_INRListe())), text({1, 5, 6, 7}));
}

TEST_F(SelectionLevels, DeletedCriteriaAndLevelsDoNotCount)
{
    const auto selection = newSelection();
    const auto level = addLevel(*selection);
    // The AND stored here has to reach past the deleted criterion to the third one, while the
    // deleted one takes its OR with it. Address 1 is in Berlin as well but has KZMAHNSPERRE set,
    // so only 3 and 10 remain.
    addCriterion(*level, felder::ORT, QStringLiteral("="), QStringLiteral("Berlin"), QStringLiteral("AND"));
    addCriterion(*level, felder::MITGL_NR, QStringLiteral("="), QStringLiteral("999"), QStringLiteral("OR"))
        ->setStatus(pattern::StatusDeleted);
    addCriterion(*level, felder::KZMAHNSPERRE, QStringLiteral("="), QStringLiteral("N"));
    const auto deleted = addLevel(*selection, QStringLiteral("OR"));
    addCriterion(*deleted, felder::ORT, QStringLiteral("="), QStringLiteral("Hamburg"));
    deleted->setStatus(pattern::StatusDeleted);
    EXPECT_EQ(selection->Formel(), QStringLiteral("SELECT ADRESSEN.* FROM ADRESSEN WHERE ((ADRESSEN.ORT = 'Berlin') "
                                                  "AND (ADRESSEN.KZMAHNSPERRE = False))"));
    EXPECT_EQ(text(keys(selection->ADR_INRListe())), text({3, 10}));
}

// Former members stay out of every alternative of an OR, out of the picked addresses and out of the joined
// rows, unless the selection asks about them itself.
TEST_F(SelectionLevels, FormerMembersStayOutOfEveryAlternative)
{
    const auto selection = newSelection();
    const auto level = addLevel(*selection, QStringLiteral("OR"));
    addCriterion(*level, felder::ORT, QStringLiteral("="), QStringLiteral("Berlin"), QStringLiteral("OR"));
    addCriterion(*level, felder::ORT, QStringLiteral("="), QStringLiteral("Hamburg"));
    addCriterion(*addLevel(*selection), felder::ABTEILUNG, QStringLiteral("="), QStringLiteral("1"));
    // Address 8 is a former member, so picking it by hand must not bring it in.
    pick(*selection, 8);
    EXPECT_EQ(text(keys(selection->ADR_INRListe())), text({1, 2, 3, 10}));
    const DBRecordsetPtr rows = selection->OpenAsRecordset();
    ASSERT_TRUE(rows);
    for (; !rows->Eof(); rows->MoveNext())
        EXPECT_FALSE(rows->FieldValue(QStringLiteral("KZEHEMALIG")).toBool());

    // Asked about, they come in, and the statement over their keys keeps them.
    const auto former = newSelection();
    const auto asking = addLevel(*former);
    addCriterion(*asking, felder::KZEHEMALIG, QStringLiteral("="), QStringLiteral("J"), QStringLiteral("OR"));
    addCriterion(*asking, felder::ORT, QStringLiteral("="), QStringLiteral("Hamburg"));
    EXPECT_EQ(text(keys(former->ADR_INRListe())), text({2, 8, 9}));
    // The added condition holds for both values of the column and so narrows nothing; it makes the
    // statement name KZEHEMALIG, as a selection that asks about former members does. The selection
    // above, which does not ask, must not carry it.
    EXPECT_TRUE(former->Formel2().endsWith(QStringLiteral(" AND (KZEHEMALIG = TRUE OR KZEHEMALIG = FALSE)")));
    EXPECT_FALSE(selection->Formel2().contains(QStringLiteral("KZEHEMALIG")));

    // The address list leaves former members out of every alternative of a formula it is given.
    const auto levels = newSelection();
    addCriterion(*addLevel(*levels, QStringLiteral("OR")), felder::ORT, QStringLiteral("="), QStringLiteral("Berlin"));
    addCriterion(*addLevel(*levels), felder::ORT, QStringLiteral("="), QStringLiteral("Hamburg"));
    ASSERT_EQ(levels->Formel(), QStringLiteral("SELECT ADRESSEN.* FROM ADRESSEN WHERE (ADRESSEN.ORT = 'Berlin') OR "
                                               "(ADRESSEN.ORT = 'Hamburg')"));
    clsADRESSEN list;
    list.setParent(application.get());
    // The formula has an OR at its top level. A condition against former members simply appended
    // with AND would bind to the Hamburg alternative alone and let former members from Berlin
    // through.
    list.OpenCollection(levels->Formel());
    Keys listed;
    for (const pattern::ItemPtr &item : list.items())
        listed.insert(item->ID());
    EXPECT_EQ(text(listed), text({1, 2, 3, 10}));
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

// A selection without any condition finds nobody: no keys, no rows, a statement of no row; never everybody.
TEST_F(SelectionLevels, EmptySelectionFindsNobody)
{
    // Five ways to end up without a condition: no level, a level without criteria, a deleted
    // criterion, a level under filter 4, which takes picks alone, and a deleted pick.
    const auto noLevels = newSelection(1);
    const auto onlyEmptyLevels = newSelection(5);
    addLevel(*onlyEmptyLevels);
    const auto allDeleted = newSelection(1);
    addCriterion(*addLevel(*allDeleted), felder::ORT, QStringLiteral("="), QStringLiteral("Berlin"))
        ->setStatus(pattern::StatusDeleted);
    const auto levelsNotEvaluated = newSelection(4);
    addCriterion(*addLevel(*levelsNotEvaluated), felder::ORT, QStringLiteral("="), QStringLiteral("Berlin"));
    const auto pickDeleted = newSelection(4);
    pick(*pickDeleted, 1);
    pickDeleted->Manuell()->Item(1)->setStatus(pattern::StatusDeleted);
    for (const auto &selection : {noLevels, onlyEmptyLevels, allDeleted, levelsNotEvaluated, pickDeleted}) {
        EXPECT_EQ(selection->ADR_INRListe(), QString());
        // The statement stays valid SQL but matches no row, so a caller can open it without
        // handling an empty key list first.
        EXPECT_EQ(selection->Formel2(), QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = -1"));
        const DBRecordsetPtr rows = selection->OpenAsRecordset();
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->RecordCount(), 0);
    }
    // The formula reads as it always read.
    EXPECT_EQ(noLevels->Formel(), QStringLiteral("SELECT ADRESSEN.* FROM ADRESSEN"));
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();

    // Runs over a group of members change nobody.
    execute(QStringLiteral("UPDATE ADRESSEN SET ZEITUNG = 'alt'"));
    EXPECT_EQ(
        application->Massendatenpflege(noLevels.get(), 34, QString(), QString(), QStringLiteral("neu"), QString()), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE ZEITUNG = 'neu'")).toInt(), 0);
}

TEST_F(SelectionLevels, PickedAddressesWidenTheSelection)
{
    const auto two = newSelection(4);
    pick(*two, 7);
    pick(*two, 9); // a former member
    // Formel lists the picks as they were made, former member 9 included; the exclusion shows in
    // the key list and in Formel2, which is built over the remaining keys.
    EXPECT_EQ(two->Formel(), QStringLiteral("SELECT ADRESSEN.* FROM ADRESSEN WHERE ADRESSEN.ADR_INR IN ( 7, 9 )"));
    EXPECT_EQ(text(keys(two->ADR_INRListe())), text({7}));
    EXPECT_EQ(two->Formel2(), QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR IN (7)"));

    const auto one = newSelection(4);
    pick(*one, 7);
    EXPECT_EQ(one->Formel(), QStringLiteral("SELECT ADRESSEN.* FROM ADRESSEN WHERE ADRESSEN.ADR_INR = 7"));

    // With levels the picks are one more alternative; the joins hold for all of them, each address comes once.
    const auto both = newSelection(1);
    addCriterion(*addLevel(*both), felder::ABTEILUNG, QStringLiteral("="), QStringLiteral("2"));
    pick(*both, 1);
    pick(*both, 1);
    EXPECT_EQ(both->Formel(), QStringLiteral("SELECT ADRESSEN.* FROM ADRESSEN, ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN "
                                             "WHERE (ABTEILUNGEN.ADR_INR = ADRESSEN.ADR_INR) AND ((ADRESSEN.ADR_INR "
                                             "IN ( 1, 1 )) OR ((ABTEILUNGEN.NR_ABTEILUNG = 2)))"));
    // The entries of the raw list are counted because turning them into a set of keys would hide
    // an address that came twice, here the doubly picked 1.
    EXPECT_EQ(both->ADR_INRListe().split(QLatin1Char(',')).size(), 4);
    EXPECT_EQ(text(keys(both->ADR_INRListe())), text({1, 2, 3, 7}));
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

// An alternative on the address's own columns, a picked address among them, finds an address only with a row of the
// joined table, as one that reads the table does: the main club's membership is a row not every address has.
TEST_F(SelectionLevels, EveryAlternativeNeedsARowOfTheJoinedTable)
{
    const auto selection = newSelection(1);
    addCriterion(*addLevel(*selection, QStringLiteral("OR")), felder::ORT, QStringLiteral("="), QStringLiteral("Köln"));
    // This criterion brings in the joined table, and the join then applies to the whole statement,
    // including the Köln alternative and the picks that do not read that table.
    addCriterion(*addLevel(*selection), felder::MITGL_LEBEND, QStringLiteral("="), QStringLiteral("N"));
    pick(*selection, 1);
    pick(*selection, 5);
    // Koch (Köln) and Becker (picked) have no main club membership.
    EXPECT_EQ(text(keys(selection->ADR_INRListe())), text({1, 2, 4}));
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

// ---------------------------------------------------------------------------------------------------------------
// The engine against a plain evaluation of the same rules
// ---------------------------------------------------------------------------------------------------------------

using Truth = std::optional<bool>; // SQL's three values: unknown is nullopt

// False wins over unknown: false AND unknown is false, true AND unknown is unknown. Comparing an
// empty optional with false gives no match, so the second test sees unknown alone.
Truth conjunction(Truth a, Truth b)
{
    if (a == false || b == false)
        return false;
    if (!a || !b)
        return std::nullopt;
    return true;
}

// True wins over unknown, which is how a criterion with oderLeer can still match a missing value.
Truth disjunction(Truth a, Truth b)
{
    if (a == true || b == true)
        return true;
    if (!a || !b)
        return std::nullopt;
    return false;
}

// Unknown stays unknown under NOT. An address without GEBTAG therefore matches neither ALTER > 18
// nor its negation.
Truth negated(Truth a)
{
    return a ? Truth(!*a) : std::nullopt;
}

// One row the statement sees: the address and one of its memberships (none: the empty row of an address without
// memberships).
struct Row
{
    const SelectionFixture::Address *address;
    const SelectionFixture::Membership *membership;
};

// One random criterion, kept in plain form beside the one given to the engine. type picks the
// comparison: 0 as text, 1 and 2 as numbers, 3 as dates, 5 as yes or no against J and N. connector
// links to the next criterion of the level, and oderLeer also accepts an empty field.
struct Generated
{
    int feld;
    int type;
    QString operand;
    QString value;
    QString connector;
    bool oderLeer;
};

// Gives the raw value the criterion looks at, null for a department field on a row without
// membership. A field missing from the switch is null too, so a field added to the random test
// needs a case here or the expected side treats it as unknown.
QVariant fieldValue(int feld, const Row &row, const QDate &stichtag)
{
    const auto &a = *row.address;
    switch (feld) {
    case felder::NAME1:
        return QString::fromUtf8(a.name);
    case felder::ORT:
        return a.ort;
    case felder::MITGL_NR:
        return double(a.mitglNr);
    case felder::ARBD_SOLL:
        return a.arbdSoll;
    case felder::GEBTAG:
        return a.gebtag;
    case felder::KZMAHNSPERRE:
        return a.mahnsperre;
    case felder::ALTER: {
        if (a.gebtag.isNull())
            return QVariant();
        const QDate birth = a.gebtag.toDate();
        // Month and day are folded into one number to see whether the birthday is still to come.
        // Born 13.12.2010, on 1.1.2020: 1213 > 101, so 2020 - 2010 - 1 = 9. On 13.12.2026 the two
        // are equal, the birthday counts as reached and the age is 16.
        const bool before = birth.month() * 100 + birth.day() > stichtag.month() * 100 + stichtag.day();
        return double(stichtag.year() - birth.year() - (before ? 1 : 0));
    }
    case felder::ABTEILUNG:
        return row.membership ? QVariant(double(row.membership->abteilung)) : QVariant();
    case felder::ABT_EINTRITT:
        return row.membership ? QVariant(row.membership->eintritt) : QVariant();
    }
    return QVariant();
}

// The sign gives the order, as with QString::compare. Text ignores case, so "schulz" equals
// "Schulz". Nulls must be sorted out before the call, since they would convert to default values
// and compare as if they were real.
int compare(const QVariant &a, const QVariant &b, int type)
{
    if (type == 0)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive);
    if (type == 3)
        return a.toDate() < b.toDate() ? -1 : a.toDate() > b.toDate() ? 1 : 0;
    return a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble() ? 1 : 0;
}

QVariant typed(const QString &text, int type, const QDate &stichtag)
{
    if (type == 0)
        return text;
    if (type == 3) {
        QString date = text;
        // The placeholder becomes the reference date's text before parsing, so it takes the same
        // path as a date written out.
        date.replace(QLatin1String("{STICHTAG}"), conv::CStr(conv::dateTime(stichtag)));
        return conv::CDate(date).date();
    }
    return conv::CDbl(text);
}

// The order of the branches matters: null is settled before LIKE, IN and the comparisons, so that
// NOT LIKE and <> also give unknown for a missing value instead of true.
Truth evaluate(const Generated &c, const Row &row, const QDate &stichtag)
{
    const QVariant v = fieldValue(c.feld, row, stichtag);
    Truth result;
    if (c.type == 5) {
        // Works out which flag value is wanted: J with = and N with <> want true, the other two
        // pairs want false.
        const bool yes = (c.value == QLatin1String("J")) == (c.operand == QLatin1String("="));
        result = v.isNull() ? Truth() : Truth(v.toBool() == yes);
    } else if (v.isNull()) {
        result = std::nullopt;
    } else if (c.operand == QLatin1String("LIKE") || c.operand == QLatin1String("NOT LIKE")) {
        const bool contains = v.toString().contains(c.value, Qt::CaseInsensitive);
        result = c.operand == QLatin1String("LIKE") ? contains : !contains;
    } else if (c.operand == QLatin1String("IN")) {
        bool any = false;
        // Empty parts are skipped, so "Berlin;" is a list of one.
        for (const QString &part : c.value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            any = any || compare(v, typed(part, c.type, stichtag), c.type) == 0;
        result = any;
    } else {
        const int order = compare(v, typed(c.value, c.type, stichtag), c.type);
        const QString &o = c.operand;
        // The last branch stands for >=, so an operator not named here would silently be evaluated
        // as that.
        result = o == QLatin1String("=")    ? order == 0
                 : o == QLatin1String("<>") ? order != 0
                 : o == QLatin1String("<")  ? order < 0
                 : o == QLatin1String("<=") ? order <= 0
                 : o == QLatin1String(">")  ? order > 0
                                            : order >= 0;
    }
    if (!c.oderLeer)
        return result;
    // No date of the fixture is the zero date.
    const bool empty =
        v.isNull() || (c.type == 0 && v.toString().isEmpty()) || ((c.type == 1 || c.type == 2) && v.toDouble() == 0);
    // A null field counts as empty, and unknown OR true is true; a field with a value already has
    // a known result. With oderLeer the outcome is therefore never unknown.
    return disjunction(result, Truth(empty));
}

// Used on two levels, first for the criteria within a level and then for the levels. A level can
// pass an unknown upwards, which matters when AND NOT stands before it.
Truth chained(const std::vector<Truth> &truths, const std::vector<QString> &operands)
{
    return chain<Truth>(truths, operands, conjunction, disjunction, negated, Truth(false));
}

TEST_F(SelectionLevels, EngineAgreesWithAPlainEvaluationOfRandomSelections)
{
    // Operator and value are drawn independently from these lists, so each operator has to make
    // sense with each value of its field, apart from IN, which is adjusted after the draw.
    struct Field
    {
        int feld;
        int type;
        std::vector<const char *> operands;
        std::vector<const char *> values;
    };
    const std::vector<const char *> all{"=", "<>", "<", "<=", ">", ">="};
    const std::vector<Field> fields = {
        {felder::NAME1,
         0,
         {"=", "<>", "<", "<=", ">", ">=", "LIKE", "NOT LIKE", "IN"},
         {"Meier", "Koch", "M", "S", "schulz", "er", "e;Koch;wolf"}},
        {felder::ORT,
         0,
         {"=", "<>", "<", ">=", "LIKE", "NOT LIKE", "IN"},
         {"Berlin", "hamburg", "", "K", "in", "Berlin;"}},
        {felder::MITGL_NR, 1, {"=", "<>", "<", "<=", ">", ">=", "IN"}, {"0", "102", "105", "110", "101;107;0"}},
        {felder::ARBD_SOLL, 2, all, {"0", "1", "2,5", "3"}},
        {felder::GEBTAG, 3, all, {"01.01.1980", "13.12.2010", "29.02.2000", "{STICHTAG}"}},
        {felder::KZMAHNSPERRE, 5, {"=", "<>"}, {"J", "N"}},
        {felder::ALTER, 1, all, {"16", "26", "18", "50"}},
        {felder::ABTEILUNG, 1, all, {"0", "1", "2", "3"}},
        {felder::ABT_EINTRITT, 3, all, {"01.01.2000", "01.01.2020", "{STICHTAG}"}},
    };
    const QDate stichtage[] = {QDate(2026, 12, 13), QDate(2000, 2, 29), QDate(2020, 1, 1)};
    const QString connectors[] = {QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("AND NOT")};
    // The fixed seed makes a failing round repeatable. below uses a plain remainder because the
    // standard fixes the output of mt19937 but not that of its distributions. One draw more or
    // less changes the rounds that follow.
    std::mt19937 random(20261213);
    // How many rounds found some but not all members: the rounds must tell the engine's answers apart.
    int telling = 0;
    const auto below = [&](size_t n) { return size_t(random() % n); };

    for (int round = 0; round < 300; ++round) {
        const QDate stichtag = stichtage[below(3)];
        // About one round in eight uses filter 4, where picks alone count; the rest split evenly
        // between 1 and 5, which the expected side treats alike.
        const qint32 filter = below(8) == 0 ? 4 : below(2) == 0 ? 1 : 5;
        const auto selection = newSelection(filter);
        selection->setStichtag(conv::dateTime(stichtag));
        std::vector<std::vector<Generated>> levels(1 + below(3));
        std::vector<QString> levelOperands;
        for (auto &level : levels) {
            const auto item = addLevel(*selection, connectors[below(3)]);
            levelOperands.push_back(item->OPERANDNACHHER());
            const size_t count = below(4); // a level may have no criterion
            for (size_t i = 0; i < count; ++i) {
                const Field &f = fields[below(fields.size())];
                // Braces evaluate their entries from left to right, which keeps the sequence of
                // draws fixed; function arguments would not.
                Generated c{f.feld,
                            f.type,
                            QLatin1String(f.operands[below(f.operands.size())]),
                            QString::fromUtf8(f.values[below(f.values.size())]),
                            connectors[below(3)],
                            below(3) == 0};
                // Value lists go with IN, single values with the other operators.
                if (c.value.contains(QLatin1Char(';')))
                    c.operand = QStringLiteral("IN");
                else if (c.operand == QLatin1String("IN"))
                    c.operand = QStringLiteral("=");
                addCriterion(*item, c.feld, c.operand, c.value, c.connector, c.oderLeer);
                level.push_back(c);
            }
        }
        // Up to two picks, which may repeat or hit a former member. The set absorbs the repeat,
        // and the loop over the addresses skips the former member.
        Keys picked;
        for (size_t i = below(3); i > 0 && i < 3; --i) {
            const int key = addresses()[below(addresses().size())].id;
            pick(*selection, key);
            picked.insert(key);
        }

        // One criterion on a department field is enough to join the memberships for the whole
        // selection, so this looks across all levels.
        bool departments = false;
        for (const auto &level : levels) {
            for (const Generated &c : level)
                departments = departments || c.feld == felder::ABTEILUNG || c.feld == felder::ABT_EINTRITT;
        }
        Keys expected;
        for (const Address &a : addresses()) {
            if (a.ehemalig)
                continue;
            std::vector<Row> rows;
            for (const Membership &m : memberships()) {
                if (departments && m.adrInr == a.id)
                    rows.push_back({&a, &m});
            }
            // An address without memberships still gets one row, with its department fields null,
            // so a criterion with oderLeer can find it. Without department criteria this is the
            // single row of each address.
            if (rows.empty())
                rows.push_back({&a, nullptr});
            bool found = picked.count(a.id) > 0;
            // The whole chain must hold on one row. A member of departments 1 and 2 is not found
            // by ABTEILUNG = 1 AND ABTEILUNG = 2, as each row carries one department; across rows,
            // one match is enough.
            for (const Row &row : rows) {
                if (filter == 4)
                    break;
                std::vector<Truth> levelTruths;
                std::vector<QString> operands;
                for (size_t l = 0; l < levels.size(); ++l) {
                    // An empty level is left out with its operand, as the engine must do; chain
                    // could not take its empty list either.
                    if (levels[l].empty())
                        continue;
                    std::vector<Truth> truths;
                    std::vector<QString> criterionOperands;
                    for (const Generated &c : levels[l]) {
                        truths.push_back(evaluate(c, row, stichtag));
                        criterionOperands.push_back(c.connector);
                    }
                    levelTruths.push_back(chained(truths, criterionOperands));
                    operands.push_back(levelOperands[l]);
                }
                // The comparison with true matters: unknown does not select a row, just as in a
                // WHERE clause.
                if (!levelTruths.empty() && chained(levelTruths, operands) == true)
                    found = true;
            }
            if (found)
                expected.insert(a.id);
        }
        // Stops at the first disagreement, and the message gives the round, reference date and
        // formula needed to trace it.
        ASSERT_EQ(text(keys(selection->ADR_INRListe())), text(expected))
            << "round " << round << ", Stichtag " << stichtag.toString().toStdString() << ": "
            << selection->Formel().toStdString();
        ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
        if (!expected.empty() && expected != current())
            ++telling;
        selections->Remove(selections->CountAll());
    }
    // More than half of the 300 rounds must find some but not all current members; otherwise an
    // engine that answers nobody or everybody could agree too often to be noticed.
    EXPECT_GT(telling, 150);
}

} // namespace

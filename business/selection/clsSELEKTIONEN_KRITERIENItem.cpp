/*
 * Turns one criterion of a selection, made of a field, an operand and a value, into text in two
 * separate ways. Formel and FormelDeutsch write what users read, while condition fills a Criterion
 * and leaves the statement that is run to selection::criterionCondition. Formel and condition both
 * start from Feld, which looks up the entry whose ID stands in FELD1, and from value, which fills
 * in variables. Fields of the table DUMMY are computed: for the formula, computedFormula supplies
 * their expression and TABELLE the table it needs.
 */
#include "tavoro/selection/clsSELEKTIONEN_KRITERIENItem.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "SelectionSql.h"
#include "tavoro/selection/clsFELDER.h"

PATTERN_TABLE_LAYOUT(clsSELEKTIONEN_KRITERIENItem, "SELEKTIONEN_KRITERIEN", "clsSELEKTIONEN_KRITERIEN",
                     CLSSELEKTIONEN_KRITERIEN_COLUMNS, [](pattern::TableLayout &s) {
                         s.setOldValuesAfterInsert = true;
                         s.rollbackKeepsEdits = true;
                         s.belongsTo("ID_EBENE", QStringLiteral("SELEKTIONEN_EBENEN"), QStringLiteral("ID"),
                                     QStringLiteral("Die Ebene, zu der dieses Kriterium gehört"));
                     });

clsSELEKTIONEN_KRITERIENItem::clsSELEKTIONEN_KRITERIENItem()
    : OwnedRow(tableLayout(), "ID_EBENE", QStringLiteral("Die Ebene muss zuerst gespeichert werden."))
{}

clsSELEKTIONEN_KRITERIENItem::~clsSELEKTIONEN_KRITERIENItem() = default;

QString clsSELEKTIONEN_KRITERIENItem::OPERANDNACHHER_FORMAT() const
{
    if (OPERAND2() == QLatin1String("AND"))
        return QStringLiteral("[UND]");
    if (OPERAND2() == QLatin1String("OR"))
        return QStringLiteral("[ODER]");
    return QString();
}

std::shared_ptr<clsFELDERItem> clsSELEKTIONEN_KRITERIENItem::Feld()
{
    if (FELD1().trimmed().isEmpty())
        return nullptr;
    // Reads the entry again on each call, so a changed FELD1 takes effect at once, and drops the
    // collection of the call before. Callers should keep the returned pointer while they use the
    // entry: Formel, for one, calls TABELLE, which comes through here again.
    m_feld = std::make_shared<clsFELDER>();
    m_feld->setParent(this);
    m_feld->OpenCollection(QStringLiteral("SELECT * FROM FELDER WHERE ID=?"), QVariantList{FELD1().trimmed()});
    return m_feld->CountAll() > 0 ? m_feld->Item(1) : nullptr;
}

void clsSELEKTIONEN_KRITERIENItem::validateRules(ValCollection &messages) const
{
    // A criterion about to be deleted is not saved.
    if (Status() == pattern::StatusDeleted)
        return;
    if (FELD1().isEmpty())
        messages.append({QStringLiteral("Bitte geben Sie ein Feld ein."), QStringLiteral("FELD1"), vartMussfeld});
    // A criterion with IN may be saved without a value, one with another operand may not.
    if (WERT1().isEmpty() && OPERAND1() != QLatin1String("IN"))
        messages.append({QStringLiteral("Bitte geben Sie ein Wert ein."), QStringLiteral("WERT1"), vartMussfeld});
}

// A text with both braces is a variable, except {stichtag} in any case, which stands for the
// cut-off date. With WERT1 {Jahr} and VariablenWert 2020, the formatted value is 2020 and the
// unformatted one {Jahr}. VariablenWert replaces the whole text, not just the part in braces.
QString clsSELEKTIONEN_KRITERIENItem::value(bool Formatted, bool *variable) const
{
    const QString written = WERT1();
    const bool isVariable = written.contains(QLatin1Char('{')) && written.contains(QLatin1Char('}')) &&
                            written.compare(QLatin1String("{stichtag}"), Qt::CaseInsensitive) != 0;
    if (variable)
        *variable = isVariable;
    return isVariable && Formatted ? VariablenWert : written;
}

// ---------------------------------------------------------------------------------------------------------------
// What the users read
// ---------------------------------------------------------------------------------------------------------------

namespace {

// The blanks on both sides belong to the search, so that a name which merely contains these
// letters is not cut apart.
const QString as = QStringLiteral(" AS ");

// STAMM2 AS STAMM2EH gives STAMM2EH; a text without an alias gives an empty string.
QString afterAs(const QString &text)
{
    const qsizetype p = text.indexOf(as, 0, Qt::CaseInsensitive);
    return p < 0 ? QString() : text.mid(p + as.size()).trimmed();
}

// The computed values as the formula shows them: D the cut-off date's literal, N the membership age setting.
QString computedFormula(const QString &name, bool formatted, const QString &d, const QString &n)
{
    // DateDiff with yyyy counts changes of the calendar year, so one is taken off while the
    // birthday is still to come. Born on 5 October 1990 with a cut-off date of 1 March 2024, 1005
    // is greater than 0301 and the age is 34 - 1 = 33. The unformatted text leaves this correction
    // out and shows the placeholder.
    if (name == QLatin1String("ALTER"))
        return formatted ? QStringLiteral("IIF(Format(ADRESSEN.GEBTAG, 'mmdd') > Format(") + d +
                               QStringLiteral(", 'mmdd'), DateDiff('yyyy',ADRESSEN.GEBTAG,") + d +
                               QStringLiteral(")-1, DateDiff('yyyy',ADRESSEN.GEBTAG,") + d + QStringLiteral("))")
                         : QStringLiteral("DATEDIFF('yyyy',ADRESSEN.GEBTAG,{STICHTAG})");
    // Same reckoning as for the age, counted from the entry into the department.
    if (name == QLatin1String("MITGL_INJAHREN"))
        return formatted ? QStringLiteral("IIF(Format(ABTEILUNGEN.EINTRITT, 'mmdd') > Format(") + d +
                               QStringLiteral(", 'mmdd'), DateDiff('yyyy',ABTEILUNGEN.EINTRITT,") + d +
                               QStringLiteral(")-1, DateDiff('yyyy',ABTEILUNGEN.EINTRITT,") + d + QStringLiteral("))")
                         : QStringLiteral("DATEDIFF('yyyy',ABTEILUNGEN.EINTRITT,{STICHTAG})");
    if (name == QLatin1String("MITGL_ABALTER")) {
        if (!formatted)
            return QStringLiteral(
                       "(DATEDIFF('yyyy',ABTEILUNGEN.EINTRITT,{STICHTAG}) + DATEDIFF('yyyy',ADRESSEN.GEBTAG, "
                       "ABTEILUNGEN.EINTRITT) - ") +
                   n + QStringLiteral(")");
        // Membership counts from the age n. Whoever was at least n at entry gets the full years
        // since entry, others the age at the cut-off date less n. With n = 18, someone who joined
        // at 25 ten years ago gets 10, and someone who joined at 10 and is now 30 gets 12.
        return QStringLiteral("IIF(IIF(Format(ADRESSEN.GEBTAG, 'mmdd') > Format(ABTEILUNGEN.EINTRITT, 'mmdd')"
                              ", DateDiff('yyyy',ADRESSEN.GEBTAG,ABTEILUNGEN.EINTRITT) -1"
                              ", DateDiff('yyyy',ADRESSEN.GEBTAG,ABTEILUNGEN.EINTRITT) ) >= ") +
               n + QStringLiteral(", IIF(Format(ABTEILUNGEN.EINTRITT, 'mmdd') > Format(") + d +
               QStringLiteral(", 'mmdd'), DateDiff('yyyy',ABTEILUNGEN.EINTRITT,") + d +
               QStringLiteral(")-1, DateDiff('yyyy',ABTEILUNGEN.EINTRITT,") + d +
               QStringLiteral(") ) , IIF(Format(ADRESSEN.GEBTAG, 'mmdd') > Format(") + d +
               QStringLiteral(", 'mmdd'), DateDiff('yyyy',ADRESSEN.GEBTAG,") + d +
               QStringLiteral(") - 1, DateDiff('yyyy',ADRESSEN.GEBTAG,") + d + QStringLiteral(") ) - ") + n +
               QStringLiteral(") ");
    }
    if (name == QLatin1String("MITGL_LEBEND")) {
        // Entry and exit on the date itself both count as being a member. A missing entry date
        // does not exclude anyone, and an exit date of 0 is treated like none.
        const QString date = formatted ? d : QStringLiteral("{STICHTAG}");
        return QStringLiteral("CBOOL((HAUPTABT.EINTRITT IS NULL OR HAUPTABT.EINTRITT <= ") + date +
               QStringLiteral(") AND  (HAUPTABT.AUSTRITT IS NULL OR HAUPTABT.AUSTRITT = 0 OR HAUPTABT.AUSTRITT >= ") +
               date + QStringLiteral(")) ");
    }
    if (name == QLatin1String("AD_PFLICHT"))
        return QStringLiteral("(ABTEILUNGEN.ARBD_SOLL > 0)");
    if (name == QLatin1String("ZAEHLER_DIFF") || name == QLatin1String("ZAEHLERXBETRAG"))
        return QStringLiteral("(BEITRAGSSCHLUESSEL.ZAHL3 - BEITRAGSSCHLUESSEL.ZAHL2)");
    if (name == QLatin1String("WERTXBETRAG"))
        return QStringLiteral("(BEITRAGSSCHLUESSEL.ZAHL2)");
    // For a name not listed, Formel is left with operand and value alone.
    return QString();
}

// Ends in the middle of the HAVING clause on purpose: Formel adds operand, value and closing
// parenthesis, so that > and 50 complete it to HAVING SUM(STAMM1.JB) > 50). The periods are tested
// against DATE(), not against the cut-off date.
const QString yearlyDues = QStringLiteral(
    " exists (SELECT BEITRAGSSCHLUESSEL.ADR_INR FROM BEITRAGSSCHLUESSEL, STAMM1, ABTEILUNGEN"
    " WHERE ADRESSEN.ADR_INR = BEITRAGSSCHLUESSEL.ADR_INR AND ADRESSEN.ADR_INR = ABTEILUNGEN.ADR_INR AND"
    " BEITRAGSSCHLUESSEL.NR_ABTEILUNG = ABTEILUNGEN.NR_ABTEILUNG AND ABTEILUNGEN.EINTRITT <= DATE() AND"
    " (ABTEILUNGEN.AUSTRITT IS NULL OR ABTEILUNGEN.AUSTRITT > DATE()) AND STAMM1.NR = BEITRAGSSCHLUESSEL.NR_BS AND"
    " (BEITRAGSSCHLUESSEL.DATUM1 IS NULL OR BEITRAGSSCHLUESSEL.DATUM1 <= DATE()) AND"
    " (BEITRAGSSCHLUESSEL.DATUM2 IS NULL OR BEITRAGSSCHLUESSEL.DATUM2 > DATE()) AND STAMM1.ART = 'B'"
    " GROUP BY BEITRAGSSCHLUESSEL.ADR_INR HAVING SUM(STAMM1.JB) ");

} // namespace

// Puts the criterion together from a left side with its operand, a literal suited to DATENTYP and,
// if KZODERLEER is set, a test for empty. Without a database layer the result is an empty text,
// without a field it is (). Formatted decides whether variables and {STICHTAG} are filled in or
// shown as written.
QString clsSELEKTIONEN_KRITERIENItem::Formel(const QDateTime &Stichtag, bool Formatted)
{
    const QString routine = QStringLiteral("Formel (Get)");
    const QString v = value(Formatted);
    // A zero date passed by the caller stands for today.
    const QDate stichtag = conv::isZeroDate(Stichtag) ? platform::today() : Stichtag.date();
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return QString();
    const QString d = QLatin1Char('#') + layer->SQLDate(conv::dateTime(stichtag)) + QLatin1Char('#');
    const std::shared_ptr<clsFELDERItem> feld = Feld();
    if (!feld)
        return QStringLiteral("()");
    const QString tabelle = feld->TABELLE();
    const QString dbfeld = feld->DBFELD();
    const QString operand = OPERAND1();
    const bool like = operand == QLatin1String("LIKE") || operand == QLatin1String("NOT LIKE");
    QString e;
    QString text;
    QString closing;
    QString wildcard;
    // The prefix ALLE. asks whether any child row of the address holds the value. The column name
    // is what follows these five characters. NOT LIKE is expressed by not exists, the comparison
    // inside stays =.
    if (tabelle != QLatin1String("DUMMY") && dbfeld.left(5) == QLatin1String("ALLE.")) {
        const QString a = TABELLE2();
        text = (operand == QLatin1String("NOT LIKE") ? QStringLiteral(" not exists (SELECT * FROM ")
                                                     : QStringLiteral(" exists (SELECT * FROM ")) +
               TABELLE() + QStringLiteral(" WHERE ADRESSEN.ADR_INR = ") + a + QStringLiteral(".ADR_INR AND ") + a +
               QLatin1Char('.') + dbfeld.mid(5) + QStringLiteral(" = ");
        closing = QStringLiteral(")");
    } else if (tabelle != QLatin1String("DUMMY")) {
        // The left side has three sources: the part before AS when the field brings its own alias,
        // else the table's alias, else the plain table name. A field NR in STAMM2 AS STAMM2EH thus
        // becomes STAMM2EH.NR, because a table that has been given an alias is addressed by it.
        const qsizetype p = dbfeld.indexOf(as, 0, Qt::CaseInsensitive);
        const QString criterionTable = TABELLE();
        if (p >= 0)
            e = dbfeld.left(p);
        else if (criterionTable.contains(as, Qt::CaseInsensitive))
            e = afterAs(criterionTable) + QLatin1Char('.') + dbfeld;
        else
            e = tabelle + QLatin1Char('.') + dbfeld;
        text = e + QLatin1Char(' ') + operand + QLatin1Char(' ');
        wildcard = like ? layer->SQLWildcard() : QString();
    } else if (dbfeld == QLatin1String("JAHRESBEITRAG")) {
        text = yearlyDues + operand + QLatin1Char(' ');
        closing = QStringLiteral(")");
    } else {
        // Only this computed field uses the membership age, so the setting is fetched for it
        // alone.
        const QString n = dbfeld == QLatin1String("MITGL_ABALTER")
                              ? QString::number(selection::Evaluation(*layer, stichtag).mitgliedschaftInJahren())
                              : QString();
        e = computedFormula(dbfeld, Formatted, d, n);
        text = e + QLatin1Char(' ') + operand + QLatin1Char(' ');
        wildcard = like ? layer->SQLWildcard() : QString();
    }
    const qint32 datentyp = feld->DATENTYP();
    switch (datentyp) {
    case 0:
    case 4:
        // The wildcard is empty unless the operand is LIKE or NOT LIKE, so other comparisons look
        // for the exact text.
        text += QLatin1Char('\'') + wildcard + v + wildcard + QLatin1Char('\'');
        break;
    case 1:
    case 6:
        text += v;
        break;
    case 2: {
        bool variable = false;
        value(Formatted, &variable);
        // A variable not filled in yet is shown as written.
        if (variable && !Formatted) {
            text += v;
            break;
        }
        bool ok = false;
        // The text is read as a number and written back by the layer, which gives the literal the
        // database's own notation. Text that is no number is reported and leaves the whole formula
        // empty.
        const double number = conv::CDbl(v, &ok);
        if (!ok) {
            reportError(QStringLiteral("Typen unverträglich: \"%1\" ist keine Zahl.").arg(v), routine);
            return QString();
        }
        text += layer->SQLNumber(number);
        break;
    }
    case 3:
        if (Formatted) {
            QString date = v;
            // The placeholder has to be replaced before the test, because {STICHTAG} itself is not
            // a date.
            date.replace(QLatin1String("{STICHTAG}"), conv::CStr(conv::dateTime(stichtag)));
            if (conv::IsDate(date))
                text += QLatin1Char('#') + layer->SQLDate(conv::CDate(date)) + QLatin1Char('#');
        } else {
            text += QLatin1Char('#') + v + QLatin1Char('#');
        }
        break;
    case 5:
        // Only J and 1 mean yes; other texts, an empty one included, become False.
        text += v == QLatin1String("J") || v == QLatin1String("1") ? QStringLiteral("True") : QStringLiteral("False");
        break;
    default:
        break;
    }
    text += closing;
    // The sub-queries over child rows have no expression an empty test could name.
    if (KZODERLEER() && !e.isEmpty()) {
        // What counts as empty depends on the type: text may be null or '', types 1 to 3 null or
        // 0, and types 4 to 6 only null. A number field X.NR > 5 becomes (X.NR > 5 OR X.NR IS NULL
        // OR X.NR =0).
        if (datentyp == 0)
            text += QStringLiteral(" OR ") + e + QStringLiteral(" IS NULL OR ") + e + QStringLiteral(" =''");
        else if (datentyp >= 1 && datentyp <= 3)
            text += QStringLiteral(" OR ") + e + QStringLiteral(" IS NULL OR ") + e + QStringLiteral(" =0");
        else if (datentyp >= 4 && datentyp <= 6)
            text += QStringLiteral(" OR ") + e + QStringLiteral(" IS NULL");
    }
    // The parentheses hold the OR parts together when an AND stands next to this criterion in its
    // level.
    return QLatin1Char('(') + text + QLatin1Char(')');
}

// Shows the criterion as it was entered, with variables and {STICHTAG} still in braces.
QString clsSELEKTIONEN_KRITERIENItem::FormelUnformatted()
{
    return Formel(QDateTime(), false);
}

// Spells the criterion out in German: KEY Ort, operand = and value Bonn give Ort IST GENAU Bonn.
// The value is WERT1 as entered, without variables filled in. A missing field or an operand not in
// the table, such as IN, gives an empty text.
QString clsSELEKTIONEN_KRITERIENItem::FormelDeutsch()
{
    const std::shared_ptr<clsFELDERItem> feld = Feld();
    if (!feld)
        return QString();
    static const QHash<QString, QString> words{{QStringLiteral("="), QStringLiteral(" IST GENAU ")},
                                               {QStringLiteral(">"), QStringLiteral(" IST GRÖSSER ")},
                                               {QStringLiteral(">="), QStringLiteral(" IST GROESSER ODER GENAU ")},
                                               {QStringLiteral("<"), QStringLiteral(" IST KLEINER ")},
                                               {QStringLiteral("<="), QStringLiteral(" IST KLEINER ODER GENAU ")},
                                               {QStringLiteral("<>"), QStringLiteral(" IST UNGLEICH ")},
                                               {QStringLiteral("LIKE"), QStringLiteral(" BEINHALTET IRGENDWO ")},
                                               {QStringLiteral("NOT LIKE"), QStringLiteral(" BEINHALTET NIRGENDS ")}};
    const auto word = words.constFind(OPERAND1());
    if (word == words.constEnd())
        return QString();
    return feld->KEY() + *word + WERT1() + (KZODERLEER() ? QStringLiteral(" ODER IST LEER") : QString());
}

// Names the table the criterion reads from. Computed fields, kept under DUMMY, are assigned the
// table whose columns their expression in computedFormula uses, under the very alias written
// there. The two lists must therefore be changed together.
QString clsSELEKTIONEN_KRITERIENItem::TABELLE()
{
    const std::shared_ptr<clsFELDERItem> feld = Feld();
    if (!feld)
        return QString();
    if (feld->TABELLE() != QLatin1String("DUMMY"))
        return feld->TABELLE();
    const QString name = feld->DBFELD();
    if (name == QLatin1String("ZAEHLER_DIFF") || name == QLatin1String("WERTXBETRAG") ||
        name == QLatin1String("ZAEHLERXBETRAG"))
        return QStringLiteral("BEITRAGSSCHLUESSELALLEADRESSEN AS BEITRAGSSCHLUESSEL");
    if (name == QLatin1String("AD_PFLICHT") || name == QLatin1String("MITGL_ABALTER") ||
        name == QLatin1String("MITGL_INJAHREN"))
        return QStringLiteral("ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN");
    if (name == QLatin1String("ALTER"))
        return QStringLiteral("ADRESSEN");
    if (name == QLatin1String("MITGL_LEBEND"))
        return QStringLiteral("ABTEILUNGEN AS HAUPTABT");
    return QStringLiteral("DUMMY");
}

// Gives the name by which the statement addresses the table: the alias if there is one, else the
// table itself.
QString clsSELEKTIONEN_KRITERIENItem::TABELLE2()
{
    const QString tabelle = TABELLE();
    return tabelle.contains(as, Qt::CaseInsensitive) ? afterAs(tabelle) : tabelle;
}

// Without a field there is no table to join, so the text stays empty.
QString clsSELEKTIONEN_KRITERIENItem::Join()
{
    if (!Feld())
        return QString();
    return selection::formulaJoin(TABELLE());
}

// ---------------------------------------------------------------------------------------------------------------
// What the selection runs
// ---------------------------------------------------------------------------------------------------------------

bool clsSELEKTIONEN_KRITERIENItem::condition(selection::Evaluation &evaluation, selection::CriterionCondition *result,
                                             QString *message)
{
    // Prepares the criterion for the statement that is run. Each failure returns false with a
    // message for the user, which clsSELEKTIONENItem::members reports before it gives up the whole
    // selection.
    const std::shared_ptr<clsFELDERItem> feld = Feld();
    if (!feld) {
        *message = FELD1().trimmed().isEmpty()
                       ? QStringLiteral("Ein Kriterium der Selektion nennt kein Feld.")
                       : QStringLiteral("Das Feld %1 eines Kriteriums steht nicht im Felderverzeichnis.").arg(FELD1());
        return false;
    }
    selection::Criterion criterion;
    criterion.caption = feld->CAPTION();
    if (!selection::resolve(*feld, evaluation.names(), false, &criterion.field, message))
        return false;
    bool variable = false;
    // Asks for the filled-in value, as a variable's name must not reach the comparison. A variable
    // without a value is refused for the same reason.
    criterion.value = value(true, &variable);
    if (variable && VariablenWert.isEmpty()) {
        *message = QStringLiteral("Für die Variable %1 des Kriteriums \"%2\" wurde kein Wert eingegeben.")
                       .arg(WERT1(), criterion.caption);
        return false;
    }
    criterion.datentyp = feld->DATENTYP();
    // The cut-off date of a date field, in the form the date is read back from.
    if (criterion.datentyp == 3)
        criterion.value.replace(QLatin1String("{STICHTAG}"), conv::CStr(conv::dateTime(evaluation.stichtag())));
    // Evens out blanks and case before the operand is interpreted, so that not  like with two
    // blanks becomes NOT LIKE.
    criterion.operand = OPERAND1().simplified().toUpper();
    criterion.orEmpty = KZODERLEER();
    return selection::criterionCondition(criterion, evaluation, result, message);
}

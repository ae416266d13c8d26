/*
 * Builds the SELECT statements that list addresses with their departments, dues keys and STAMM1
 * rows. Both forms of ErzeugeSQL share the joins, the range condition and the order; they differ
 * in the columns and in the count statement the first can add. The range comes from the bounds
 * stored in the builder, picked by Typ: 3 for departments, 4 for dues keys, any other value for no
 * range.
 */
#include "tavoro/members/clsSQL.h"

#include <utility>

namespace {

const QString rowColumns = QStringLiteral(
    "SELECT ADRESSEN.ID, ADRESSEN.ADR_INR, ADRESSEN.VORNAME, ADRESSEN.NAME1, ADRESSEN.GEBTAG, ADRESSEN.MITGL_NR, "
    "ADRESSEN.ZAHL_ADINR, ADRESSEN.WKZ, "
    "ABTEILUNGEN.NR_ABTEILUNG, ABTEILUNGEN.ARBD_SOLL, ABTEILUNGEN.EINTRITT, ABTEILUNGEN.AUSTRITT, "
    "ABTEILUNGEN.STILL_VON, ABTEILUNGEN.STILL_BIS, "
    "BEITRAGSSCHLUESSEL.NR_BS, BEITRAGSSCHLUESSEL.ZAHL2, BEITRAGSSCHLUESSEL.ZAHL3, BEITRAGSSCHLUESSEL.ZAHL4, "
    "BEITRAGSSCHLUESSEL.DATUM3, BEITRAGSSCHLUESSEL.BEI_KUE_1J, "
    "STAMM1.JB, STAMM1.JB2, STAMM1.JB3, STAMM1.JB4, STAMM1.JB5, STAMM1.BERECH_ART, STAMM1.ZW, STAMM1.BIS_ALTER, "
    "STAMM1.BEITR_ART, STAMM1.ZEICHEN1, "
    "STAMM1.ANZ_PERS1, STAMM1.ANZ_PERS2, STAMM1.ANZ_PERS3, STAMM1.ANZ_PERS4, STAMM1.ANZ_PERS5  ");

const QString joins = QStringLiteral(
    "FROM ((ADRESSEN LEFT JOIN ABTEILUNGEN ON ADRESSEN.ADR_INR = ABTEILUNGEN.ADR_INR) LEFT JOIN BEITRAGSSCHLUESSEL "
    "ON (ABTEILUNGEN.ADR_INR = BEITRAGSSCHLUESSEL.ADR_INR) AND "
    "(ABTEILUNGEN.NR_ABTEILUNG = BEITRAGSSCHLUESSEL.NR_ABTEILUNG)) LEFT JOIN STAMM1 ON (BEITRAGSSCHLUESSEL.ART = "
    "STAMM1.ART) AND "
    "(BEITRAGSSCHLUESSEL.NR_BS = STAMM1.NR)");

// " WHERE column >= von AND column <= bis", or the one bound that is set; "" when neither is. The bounds are
// swapped in place when reversed.
QString rangeCondition(const QString &column, qint32 &von, qint32 &bis)
{
    // A negative bound counts as not set. After the swap a lone bound stands in bis: von 5 and bis
    // -1 become -1 and 5, which gives "= 5".
    if (bis < von)
        std::swap(von, bis);
    if (von >= 0 && bis >= 0)
        return QStringLiteral(" WHERE %1 >= %2 AND %1 <= %3").arg(column).arg(von).arg(bis);
    if (von >= 0)
        return QStringLiteral(" WHERE %1 = %2").arg(column).arg(von);
    if (bis >= 0)
        return QStringLiteral(" WHERE %1 = %2").arg(column).arg(bis);
    return QString();
}

const QString rowOrder = QStringLiteral(" ORDER BY ADRESSEN.NAME1 ASC, ADRESSEN.VORNAME ASC");

// The range condition of the statement of that Typ.
QString conditionOf(clsSQL &builder, qint16 Typ)
{
    if (Typ == 3)
        return rangeCondition(QStringLiteral("ABTEILUNGEN.NR_ABTEILUNG"), builder.AbtVon, builder.AbtBis);
    if (Typ == 4)
        return rangeCondition(QStringLiteral("BEITRAGSSCHLUESSEL.NR_BS"), builder.BSVon, builder.BSBis);
    return QString();
}

} // namespace

QString clsSQL::ErzeugeSQL(QString *AnzahlSQL, qint16 Typ)
{
    // Taken once, so the count and the list carry the same condition. Joined rows are counted: an
    // address with two departments counts as two. A range also drops addresses whose joined column
    // is NULL.
    const QString condition = conditionOf(*this, Typ);
    if (AnzahlSQL)
        *AnzahlSQL = QStringLiteral("SELECT COUNT(ADRESSEN.ADR_INR) AS ANZAHL ") + joins + condition;
    return rowColumns + joins + condition + rowOrder;
}

QString clsSQL::ErzeugeSQL(qint16 Typ, const QString &columns)
{
    return QStringLiteral("SELECT %1 ").arg(columns) + joins + conditionOf(*this, Typ) + rowOrder;
}

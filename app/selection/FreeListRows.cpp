/*
 * Holds what the export and the print of a free list share, so that both agree on the order of
 * fields and on what belongs to a member. The columns are flattened into one list of fields with
 * their positions, and the other functions find a field's value in a row, tell values of the
 * member from values of the row, and give the key by which rows are grouped.
 */
#include "selection/FreeListRows.h"

#include "platform/BasicConversions.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN_F.h"
#include "tavoro/selection/clsFREIELISTENItem.h"

namespace selectionscreens {

std::vector<FreeListField> freeListFields(clsFREIELISTENItem &list)
{
    std::vector<FreeListField> result;
    const auto columns = list.Spalten();
    int shownColumn = 0;
    for (int c = 1; c <= columns->CountAll(); ++c) {
        const auto column = columns->Item(c);
        if (column->Status() == pattern::StatusDeleted)
            continue;
        const auto fields = column->Felder();
        int line = 0;
        for (int f = 1; f <= fields->CountAll(); ++f) {
            const auto field = fields->Item(f);
            if (field->Status() == pattern::StatusDeleted)
                continue;
            result.push_back({shownColumn, line++, field, field->Feld()});
        }
        ++shownColumn;
    }
    return result;
}

QString freeListValueName(const clsFELDERItem &feld)
{
    const QString name = feld.DBFELD();
    const qsizetype as = name.indexOf(QStringLiteral(" AS "), 0, Qt::CaseInsensitive);
    // SUM(BEITRAGSSCHLUESSEL.JB) AS JAHRESBEITRAG gives JAHRESBEITRAG, the name under which the
    // result set holds the value.
    return as < 0 ? name : name.mid(as + 4).trimmed();
}

bool isAddressLevel(const clsFELDERItem &feld, bool withYearlyDues)
{
    if (feld.TABELLE().compare(QLatin1String("ADRESSEN"), Qt::CaseInsensitive) == 0)
        return true;
    const QString name = feld.DBFELD().toUpper();
    for (const char *computed : {"ALTER", "MITGL_LEBEND", "MITGL_ABALTER", "MITGL_INJAHREN"})
        if (name == QLatin1String(computed))
            return true;
    // Matches the whole expression, alias included, so a change to the stored field text must be
    // repeated here.
    return withYearlyDues && name == QLatin1String("SUM(BEITRAGSSCHLUESSEL.JB) AS JAHRESBEITRAG");
}

qint32 rowAddressKey(DBRecordset &rows)
{
    // The qualified name is tried first; the plain one serves when that yields 0.
    const qint32 qualified = conv::CLng(rows.FieldValue(QStringLiteral("ADRESSEN.ADR_INR"), true));
    return qualified != 0 ? qualified : conv::CLng(rows.FieldValue(QStringLiteral("ADR_INR"), true));
}

} // namespace selectionscreens

#pragma once
// The look-ups that complete a field from what the club already holds: a postal code's place from the stored
// addresses, a bank code's bank name from the bank-code catalogue, and the pick lists over the stored addresses.
// Typed text is always bound to the statement, never pasted into it.

#include <functional>
#include <QString>
#include <QVariantList>

class basisTextbox;

namespace forms {

// The first non-empty value of the statement's first column for the bound values; empty when there is none.
// Failures are reported under the object and routine.
QString firstStoredValue(const QString &sql, const QVariantList &values, const QString &objectName,
                         const QString &routine);
// The place first recorded for a postal code among the stored addresses.
QString placeOfPostalCode(const QString &postalCode, const QString &objectName);
// The bank name the bank-code catalogue holds for the code; empty for a code it lacks.
QString bankOfCode(const QString &bankCode, const QString &objectName);

// A pick list on a field: its statement, the column(s) it returns as the field's text ("A|B" for several), the
// column of the key the field keeps (`Caption2`; the same column as `returns` keeps none) and its columns
// ("FIELD;Caption" joined by "|"). It opens on the row whose `preselect` column begins with the field's text.
struct PickList
{
    const char *sql;
    const char *returns;
    const char *key;
    const char *display;
    const char *preselect;
};
void setPickList(basisTextbox &field, const PickList &list);
// A choice in the field's pick list hands the chosen key to `take` (an empty one is no choice) instead of the
// field's own handling, which would put the returned text into the field.
void onPicked(basisTextbox &field, std::function<void(const QString &key)> take);

} // namespace forms

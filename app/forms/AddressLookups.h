#pragma once
// The look-ups that complete a field from what the club already holds: a postal code's place from the stored
// addresses, a bank code's bank name from the bank-code catalogue, and the pick lists over the stored addresses.
// Typed text is always bound to the statement, never pasted into it.

#include <functional>
#include <optional>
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

// A pick-list field its user typed into instead of choosing: the row of the field's own look-up whose key equals the
// typed text, or whose returned text does (letters' case aside), is taken as if it were chosen: the field shows its
// text and keeps its key, which is returned. An empty field keeps no key and returns an empty one. A text that no
// row has empties the field and returns nothing, for the caller to say so.
std::optional<QString> takeTypedEntry(basisTextbox &field, const QString &objectName);

} // namespace forms

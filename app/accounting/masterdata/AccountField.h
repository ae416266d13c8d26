#pragma once
// An account number field of the master-data dialogs: a number of 0 or less names no account and is valid; a
// greater one is valid when the current fiscal year has that account. Leaving the field with a number the year
// lacks says so and keeps the cursor in it.

#include <QString>
#include <QtGlobal>

class basisTextbox;

namespace accounting::masterdata {

// The whole number a field's text stands for (rounded); 0 for none.
qint32 numberOf(const QString &text);
// Whether the number is no account or one of the current year.
bool XF_ValidKontonummer(qint32 nr);
// "Kontonummer ist nicht gültig, bitte wiederholen Sie Ihre Eingabe"; true when the field's number is valid (or
// no number at all). False too when the accounts could not be read (told; the field keeps its number).
bool checkAccountField(basisTextbox &field);

} // namespace accounting::masterdata

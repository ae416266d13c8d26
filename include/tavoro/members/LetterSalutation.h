#pragma once
// The salutation a letter opens with, as the member record's "Erstellen" builds it and as a letter takes it for an
// address whose own salutation is empty.

#include <QString>

namespace tavoro {

// "Sehr geehrte Frau " or "Sehr geehrter Herr " (the salutation "Frau" or "Herr", in any case), the title when there
// is one, the name and a comma; for any other salutation "Sehr geehrte Damen und Herren,".
QString letterSalutation(const QString &anrede, const QString &title, const QString &name);

} // namespace tavoro

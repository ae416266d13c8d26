/*
 * Builds the opening line of a German letter from the form of address, title and name; anything
 * but Frau or Herr, in whatever case, gets the neutral greeting without the name.
 */
#include "tavoro/members/LetterSalutation.h"

namespace tavoro {

QString letterSalutation(const QString &anrede, const QString &title, const QString &name)
{
    const QString upper = anrede.toUpper();
    QString start;
    if (upper == QLatin1String("FRAU"))
        start = QStringLiteral("Sehr geehrte Frau ");
    else if (upper == QLatin1String("HERR"))
        start = QStringLiteral("Sehr geehrter Herr ");
    else
        return QStringLiteral("Sehr geehrte Damen und Herren,");
    // A blank title adds no second space: "Frau", " Dr. " and "Maier" give "Sehr geehrte Frau Dr.
    // Maier,".
    const QString trimmed = title.trimmed();
    return start + (trimmed.isEmpty() ? QString() : trimmed + QLatin1Char(' ')) + name + QLatin1Char(',');
}

} // namespace tavoro

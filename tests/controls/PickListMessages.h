#pragma once
// The pick list's messages as the user reads them, for the tests of the list and of the fields that open it.

#include <QString>

inline const QString NotFound =
    QStringLiteral("Es konnte keine Übereinstimmung gefunden werden. Soll mit der Suche von vorne begonnen werden?");
inline const QString NothingMarked =
    QStringLiteral("Es ist kein Element markiert. Es muss erst ein Element ausgewählt werden.");

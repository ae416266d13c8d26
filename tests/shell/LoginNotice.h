#pragma once
// The notice a refused login shows, as the message box receives it.

#include <QString>

inline const QString loginFailedNotice =
    QStringLiteral("Hinweis: Die Anmeldung schlug fehl, bitte korrigieren Sie Ihre Eingaben.");

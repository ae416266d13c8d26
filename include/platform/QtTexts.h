#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialogs, the edit fields' menu) in German, from
// the catalogue of Qt's translations that the system installs beside Qt.

#include <QString>

namespace platform {

// Installs Qt's German catalogue from `folder` (by default Qt's translations folder) into the running application,
// in place of one installed before. False when the catalogue is not there: Qt's texts then stay English, which
// leaves every screen usable.
bool installGermanQtTexts(const QString &folder = QString());
// Whether Qt's texts are German.
bool germanQtTextsInstalled();

} // namespace platform

#pragma once
// The one question before a window with unsaved changes closes, asked by the program windows and the edit forms.

class QString;

namespace shell {

// "Aktuelle Änderungen wurden noch nicht gespeichert. Möchten Sie jetzt Ihre Daten speichern?" (Yes/No/Cancel,
// "Frage"): platform::vbYes, vbNo or vbCancel.
int askToSaveChanges();
// The same question in a window's own words (Yes/No/Cancel, "Frage").
int askToSaveChanges(const QString &question);

} // namespace shell

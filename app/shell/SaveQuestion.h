#pragma once
// The one question before a window with unsaved changes closes, asked by the program windows and the edit forms.

namespace shell {

// "Aktuelle Änderungen wurden noch nicht gespeichert. Möchten Sie jetzt Ihre Daten speichern?" (Yes/No/Cancel,
// "Frage"): platform::vbYes, vbNo or vbCancel.
int askToSaveChanges();

} // namespace shell

#pragma once
// A new letter as the editor prints it before it was edited: the template's text once per merge row, each row's
// letter on pages of its own, into one PDF file.

#include <QString>

class clsTXDOKUMENTEItem;

namespace textscreens {

// False with a German message when the letter has no readable template or the file could not be written.
bool printLetterToPdf(clsTXDOKUMENTEItem &letter, const QString &path, QString *error = nullptr);

} // namespace textscreens

#pragma once
// The seam through which the spooler shows its modal windows (printer choice, print options, preview) and asks for
// the name of a PDF file. The program leaves the defaults (exec() and the file dialog); tests install handlers that
// play the user's part on the loaded window, so that no test ever waits for a dialog.

#include <functional>
#include <QString>

class QDialog;

namespace spooler {

// Called with the loaded window in place of exec(); it may show it, work its controls and close it. Whatever the
// window's result is afterwards counts as the answer.
using ModalHandler = std::function<void(QDialog &dialog)>;
int execModal(QDialog &dialog);
// Installs the handler and returns the one it replaces; an empty handler restores exec().
ModalHandler setModalHandler(ModalHandler handler);

// The file a job for the PDF printer is written to; an empty answer cancels the job.
using FileNameHandler = std::function<QString(const QString &suggestion)>;
QString askPdfFileName(const QString &suggestion);
FileNameHandler setPdfFileNameHandler(FileNameHandler handler);

} // namespace spooler

/*
 * Runs modal dialogs and asks for the name of a PDF file, through a handler if one is set and
 * through Qt's own dialogs otherwise.
 */
#include "spooler/SpoolerDialogs.h"

#include <QDialog>
#include <QFileDialog>

namespace spooler {

namespace {
ModalHandler &modalHandler()
{
    static ModalHandler handler;
    return handler;
}
FileNameHandler &fileNameHandler()
{
    static FileNameHandler handler;
    return handler;
}
} // namespace

int execModal(QDialog &dialog)
{
    if (!modalHandler())
        return dialog.exec();
    // A handler that leaves the dialog without a result counts as a cancel.
    dialog.setResult(QDialog::Rejected);
    modalHandler()(dialog);
    const int result = dialog.result();
    dialog.hide();
    return result;
}

ModalHandler setModalHandler(ModalHandler handler)
{
    // The old handler is moved out before the new one takes its place, so the caller can put it
    // back later.
    ModalHandler previous = std::move(modalHandler());
    modalHandler() = std::move(handler);
    return previous;
}

QString askPdfFileName(const QString &suggestion)
{
    if (fileNameHandler())
        return fileNameHandler()(suggestion);
    // Qt returns a null string when the user cancels.
    return QFileDialog::getSaveFileName(nullptr, QStringLiteral("Als PDF-Datei speichern"), suggestion,
                                        QStringLiteral("PDF-Dateien (*.pdf)"));
}

FileNameHandler setPdfFileNameHandler(FileNameHandler handler)
{
    FileNameHandler previous = std::move(fileNameHandler());
    fileNameHandler() = std::move(handler);
    return previous;
}

} // namespace spooler

#pragma once
// The seam for the file and folder choices. It needs no widget, so that libraries without screens (the spooler's
// document model asks for the name of a PDF file) reach it through the platform core; the Qt file dialog behind it
// lives with the other Qt dialogs (Dialogs.h).

#include <functional>
#include <QString>
#include <QStringList>

namespace platform {

// The filter is written as the system writes it, "Text (*.txt)|*.txt|Alle (*.*)|*.*". The answer is the chosen
// path, or "" when the user cancels; without a handler nothing is chosen.
enum class FileDialogKind { Open, Save, Folder };
using FileDialogHandler = std::function<QString(FileDialogKind kind, const QString &title, const QString &startFolder,
                                                const QString &filter)>;
QString GetOpenFileName(const QString &title, const QString &startFolder = QString(),
                        const QString &filter = QString());
QString GetSaveFileName(const QString &title, const QString &startFolder = QString(),
                        const QString &filter = QString());
QString GetFolderName(const QString &title, const QString &startFolder = QString());
FileDialogHandler setFileDialogHandler(FileDialogHandler handler);

// The name of a file of one kind to write, asked as GetSaveFileName asks it, proposing `proposed`. A kind is known by
// its endings (".pdf"; ".htm" and ".html"): a name typed without one of them gets the first, so that the file is of
// the kind chosen and opens with its program ("Brief" becomes "Brief.pdf", "Brief.txt" "Brief.txt.pdf"). "" when the
// user cancels.
QString GetSaveFileNameOfKind(const QString &title, const QString &proposed, const QString &filter,
                              const QStringList &endings);
// A file name for a save question to propose, made of a title ("Rechnung Anna Müller"): the characters a file name
// may not hold become "_"; `fallback` for a title of none but blanks.
QString fileNameFromTitle(const QString &title, const QString &fallback);

} // namespace platform

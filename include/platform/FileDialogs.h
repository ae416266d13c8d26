#pragma once
// The seam for the file and folder choices. It needs no widget, so that libraries without screens (the spooler's
// document model asks for the name of a PDF file) reach it through the platform core; the Qt file dialog behind it
// lives with the other Qt dialogs (Dialogs.h).

#include <functional>
#include <QString>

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

} // namespace platform

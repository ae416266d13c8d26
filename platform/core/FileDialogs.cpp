#include "platform/FileDialogs.h"

namespace platform {

namespace {
FileDialogHandler &fileDialogHandler()
{
    static FileDialogHandler installed;
    return installed;
}

QString chooseFile(FileDialogKind kind, const QString &title, const QString &startFolder, const QString &filter)
{
    if (fileDialogHandler())
        return fileDialogHandler()(kind, title, startFolder, filter);
    return QString();
}
} // namespace

QString GetOpenFileName(const QString &title, const QString &startFolder, const QString &filter)
{
    return chooseFile(FileDialogKind::Open, title, startFolder, filter);
}

QString GetSaveFileName(const QString &title, const QString &startFolder, const QString &filter)
{
    return chooseFile(FileDialogKind::Save, title, startFolder, filter);
}

QString GetFolderName(const QString &title, const QString &startFolder)
{
    return chooseFile(FileDialogKind::Folder, title, startFolder, QString());
}

FileDialogHandler setFileDialogHandler(FileDialogHandler handler)
{
    FileDialogHandler previous = std::move(fileDialogHandler());
    fileDialogHandler() = std::move(handler);
    return previous;
}

} // namespace platform

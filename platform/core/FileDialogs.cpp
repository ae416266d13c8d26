#include "platform/FileDialogs.h"

#include "platform/HookRegistry.h"

namespace platform {

namespace {
struct FileDialogHooks
{
    FileDialogHandler handler;
};
using FileDialogHookRegistry = HookRegistry<FileDialogHooks>;

QString chooseFile(FileDialogKind kind, const QString &title, const QString &startFolder, const QString &filter)
{
    return FileDialogHookRegistry::callOr(&FileDialogHooks::handler, QString(), kind, title, startFolder, filter);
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
    return FileDialogHookRegistry::install(&FileDialogHooks::handler, std::move(handler));
}

} // namespace platform

/*
 * Puts file and folder questions to one installed handler and turns titles into usable file names.
 * The three plain questions differ only in the kind they pass to chooseFile. The save question
 * with endings builds on the plain one and completes its answer.
 */
#include "platform/FileDialogs.h"

#include "platform/HookRegistry.h"
#include "platform/MessageBoxes.h"

#include <algorithm>
#include <QRegularExpression>

namespace platform {

namespace {
struct FileDialogHooks
{
    FileDialogHandler handler;
};
using FileDialogHookRegistry = HookRegistry<FileDialogHooks>;

QString chooseFile(FileDialogKind kind, const QString &title, const QString &startFolder, const QString &filter)
{
    // Must be a named local: it then lives until the handler's answer is back, where a temporary
    // would end at once.
    const OpenQuestion open;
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

QString GetSaveFileNameOfKind(const QString &title, const QString &proposed, const QString &filter,
                              const QStringList &endings)
{
    QString path = GetSaveFileName(title, proposed, filter);
    // Without this check an empty path would become a bare ending such as ".csv".
    if (path.isEmpty() || endings.isEmpty())
        return path;
    // With endings ".csv" and ".txt", "list.TXT" stays and "list" becomes "list.csv"; endings
    // bring their own dot.
    if (std::none_of(endings.begin(), endings.end(),
                     [&path](const QString &ending) { return path.endsWith(ending, Qt::CaseInsensitive); }))
        path += endings.front();
    return path;
}

QString fileNameFromTitle(const QString &title, const QString &fallback)
{
    QString name = title.trimmed();
    if (name.isEmpty())
        return fallback;
    // Each forbidden character becomes one underscore: "A/B: C" gives "A_B_ C". The fallback skips
    // this replacement.
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(forbidden, QStringLiteral("_"));
    return name;
}

FileDialogHandler setFileDialogHandler(FileDialogHandler handler)
{
    return FileDialogHookRegistry::install(&FileDialogHooks::handler, std::move(handler));
}

} // namespace platform

#pragma once
// The system writes Windows paths (backslashes, ".\" for the data folder, names whose case varies). These helpers
// turn them into real paths of the running system and find existing files without regard to case.

#include <QString>

namespace platform {

// Backslashes become the native separator; a leading ".\" stands for baseFolder when one is given.
QString fromWindowsPath(const QString &path, const QString &baseFolder = QString());

// The existing file or folder whose path equals `path` without regard to case, component by component; when
// none exists, `path` as given (after fromWindowsPath).
QString findPath(const QString &path);

// A folder path that ends with exactly one separator, as the system's path fields do.
QString withTrailingSeparator(const QString &folder);

} // namespace platform

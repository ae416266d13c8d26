// finds: QDir::mkpath; QDir::removeRecursively; QTemporaryDir::QTemporaryDir
#include <QDir>
#include <QTemporaryDir>

// The scratch folder gets random letters for XXXXXX and goes again on return; neu and alt are
// touched only if it was made.
bool makeAndClear(const QString &folder)
{
    QTemporaryDir scratch(folder + QStringLiteral("/arbeit-XXXXXX"));
    return scratch.isValid() && QDir(folder).mkpath(QStringLiteral("neu")) &&
           QDir(folder + QStringLiteral("/alt")).removeRecursively();
}

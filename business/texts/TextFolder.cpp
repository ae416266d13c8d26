#include "tavoro/texts/TextFolder.h"

#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <QDir>
#include <QFileInfo>

namespace textlib {

QString textFolder()
{
    const clsApplication *application = basAllgemein::currentApplication();
    return application ? application->PfadTEXTE() : QString();
}

QString pathInFolder(const QString &folder, const QString &name, QString *failure)
{
    const auto fail = [failure](const QString &reason) {
        if (failure)
            *failure = reason;
        return QString();
    };
    if (folder.trimmed().isEmpty())
        return fail(QStringLiteral("Der Textordner des Vereins ist nicht angegeben."));
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return fail(QStringLiteral("Der Dateiname \"%1\" liegt nicht im Textordner des Vereins.").arg(name));
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString path = QDir::cleanPath(QDir(base).filePath(name));
    if (QFileInfo(path).absolutePath() != base)
        return fail(QStringLiteral("Der Dateiname \"%1\" liegt nicht im Textordner des Vereins.").arg(name));
    return path;
}

QString fileNameOfLogin(const QString &login)
{
    QString name;
    for (const QChar c : login) {
        const bool plain =
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_');
        name += plain ? c : QLatin1Char('_');
    }
    return name.isEmpty() ? QStringLiteral("Benutzer") : name;
}

} // namespace textlib

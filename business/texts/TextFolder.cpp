#include "tavoro/texts/TextFolder.h"

#include "platform/MakeFolders.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace textlib {

QString textFolder()
{
    const clsApplication *application = basAllgemein::currentApplication();
    return application ? application->PfadTEXTE() : QString();
}

bool removeTextFile(const QString &path, QString *failure)
{
    const clsApplication *application = basAllgemein::currentApplication();
    return platform::removeClubFile(application ? application->PfadVEREIN() : QString(), path, failure);
}

namespace {

// No path, with the reason for the caller.
QString refused(QString *failure, const QString &reason)
{
    if (failure)
        *failure = reason;
    return QString();
}

// Where the name lies in the folder, links or not; empty, with the reason, when it would lie elsewhere.
QString placeInFolder(const QString &folder, const QString &name, QString *failure)
{
    const auto fail = [failure](const QString &reason) { return refused(failure, reason); };
    if (folder.trimmed().isEmpty())
        return fail(QStringLiteral("Der Textordner des Vereins ist nicht angegeben."));
    // A control character (a NUL above all, where the system's calls end the name) never belongs to a file name.
    const bool control = std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; });
    if (name.isEmpty() || control || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return fail(QStringLiteral("Der Dateiname \"%1\" liegt nicht im Textordner des Vereins.").arg(name));
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString path = QDir::cleanPath(QDir(base).filePath(name));
    if (QFileInfo(path).absolutePath() != base)
        return fail(QStringLiteral("Der Dateiname \"%1\" liegt nicht im Textordner des Vereins.").arg(name));
    return path;
}

} // namespace

namespace {

// The text folder `base` held, each level below the club's folder opened without following a link; false, with the
// refusal naming the level that is a link or no folder, when it cannot be.
bool holdTextFolder(const QString &base, platform::HeldFolder &folder, QString *failure)
{
    return platform::holdFolder(base, base, failure, &folder);
}

} // namespace

QString pathInFolder(const QString &folder, const QString &name, QString *failure)
{
    const QString path = placeInFolder(folder, name, failure);
    if (path.isEmpty())
        return path;
    const auto fail = [failure](const QString &reason) { return refused(failure, reason); };
    // Whoever may write the club's folder could put a link there to a file anywhere, which a save would overwrite
    // and an opening would show: a link is neither read nor written, nor is the folder when it is one. The folder is
    // looked at as held, the file's name in it; the reader and the writer open the file there without following a
    // link, whatever is put at its name meanwhile.
    platform::HeldFolder held;
    QString refusal;
    if (!holdTextFolder(QFileInfo(path).absolutePath(), held, &refusal) &&
        !refusal.endsWith(QLatin1String(" ist nicht vorhanden.")))
        return fail(refusal);
    if (held.isHeld() && held.entry(QFileInfo(path).fileName()) == platform::HeldFolder::Entry::Link)
        return fail(QStringLiteral("Die Datei %1 ist ein Verweis auf eine andere Datei. Das Dokument wird weder "
                                   "gelesen noch gespeichert; bitte löschen Sie den Verweis.")
                        .arg(QDir::toNativeSeparators(path)));
    return path;
}

bool entryInFolder(const QString &folder, const QString &name)
{
    const QString place = placeInFolder(folder, name, nullptr);
    if (place.isEmpty())
        return false;
    platform::HeldFolder held;
    return holdTextFolder(QFileInfo(place).absolutePath(), held, nullptr) &&
           held.entry(QFileInfo(place).fileName()) != platform::HeldFolder::Entry::Nothing;
}

QString fileNameOfLogin(const QString &login)
{
    // "_" begins the code of any other character, so two logins never give one name ("Jörg" J_00F6rg, "J_rg"
    // J__rg).
    QString name;
    for (const QChar c : login) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
        if (plain)
            name += c;
        else if (c == QLatin1Char('_'))
            name += QStringLiteral("__");
        else
            name += QStringLiteral("_%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return name.isEmpty() ? QStringLiteral("_") : name;
}

} // namespace textlib

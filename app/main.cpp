// Kalvera's start until the program window exists: finds the data folder, creates the club "MeinVerein" from
// the program folder's templates when the club list is empty, opens the club's member database (upgrading it to
// the schema dictionary when needed) and says what it did.
//
//   Kalvera [data folder]      (default: $KALVERA_DATEN, else ~/Kalvera/Daten)

#include "ddc/clsDDCApplication.h"
#include "dblayer/clsDbLayer.h"
#include "platform/FileVersion.h"
#include "platform/Heap.h"
#include "platform/WinPath.h"
#include "platform/clsErrors.h"
#include "tavoro/clsApplication.h"
#include "tavoro/clsEINSTELLUNGEN.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTextStream>

namespace {

const QString defaultClub = QStringLiteral("MeinVerein");

QString dataFolder(const QStringList &args)
{
    if (args.size() > 1)
        return QDir(args.at(1)).absolutePath();
    const QString fromEnvironment = qEnvironmentVariable("KALVERA_DATEN");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    return QDir::home().filePath(QStringLiteral("Kalvera/Daten"));
}

// The club list Daten.ini: one line per club, its name, "=" and its folder (".\" is the data folder).
QString firstClubFolder(const QString &data, QString *name)
{
    QFile list(QDir(data).filePath(QStringLiteral("Daten.ini")));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) {
            *name = line.left(equals).trimmed();
            return platform::fromWindowsPath(line.mid(equals + 1).trimmed(), data);
        }
    }
    return QString();
}

bool createClub(const QString &data, const QString &club, QTextStream &out)
{
    const QString folder = QDir(data).filePath(club);
    for (const char *sub : {"TEXTE", "EXPORT/DATEV", "EXPORT/FA", "DASI/FIBU", "DASI/MV", "DTA", "FIBU"}) {
        if (!QDir().mkpath(QDir(folder).filePath(QLatin1String(sub)))) {
            out << "Der Ordner " << QDir(folder).filePath(QLatin1String(sub)) << " kann nicht angelegt werden.\n";
            return false;
        }
    }
    const QString templates = QDir(platform::programFolder()).filePath(QStringLiteral("voreinstellungen"));
    for (const QString &file : {QStringLiteral("tavoro2005.mdb"), QStringLiteral("tavorofibu2005.mdb")}) {
        const QString target = QDir(folder).filePath(file);
        if (!QFile::exists(target) && !QFile::copy(QDir(templates).filePath(file), target)) {
            out << "Die Vorlage " << QDir(templates).filePath(file) << " kann nicht kopiert werden.\n";
            return false;
        }
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::WriteUser);
    }
    QFile list(QDir(data).filePath(QStringLiteral("Daten.ini")));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        out << "Die Vereinsliste " << list.fileName() << " kann nicht geschrieben werden.\n";
        return false;
    }
    list.write((club + QStringLiteral("=.\\") + club + QLatin1Char('\n')).toUtf8());
    return true;
}

void printErrors(const clsErrors &errors, QTextStream &out)
{
    for (qint32 i = 1; i <= errors.Count(); ++i) {
        const auto error = errors.Item(i);
        out << "Fehler " << error->NR << " in " << error->Objekt << "." << error->Routine << ": "
            << error->DescriptionOriginal << '\n';
    }
}

} // namespace

int main(int argc, char **argv)
{
    platform::tuneHeap();
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTextStream out(stdout);

    const QString data = dataFolder(app.arguments());
    QDir().mkpath(data);
    QString club;
    QString folder = firstClubFolder(data, &club);
    if (folder.isEmpty()) {
        if (!createClub(data, defaultClub, out))
            return 1;
        club = defaultClub;
        folder = QDir(data).filePath(club);
        out << "Der Verein \"" << club << "\" wurde in " << folder << " angelegt.\n";
    }

    clsErrors errors;
    clsDDCApplication schema;
    schema.setErrors(&errors);
    if (!schema.Initialize(QDir(platform::programFolder()).filePath(QStringLiteral("DDC.mdb")))) {
        printErrors(errors, out);
        return 1;
    }
    clsDbLayer::setSchemaHook(&schema);

    clsApplication members;
    members.setErrors(&errors);
    members.setPfadDATEN(data);
    members.setPfadPROGRAMM(platform::programFolder());
    members.setPfadVEREIN(platform::withTrailingSeparator(folder));
    members.Initialize(QDir(folder).filePath(QStringLiteral("tavoro2005.mdb")));
    if (errors.Count() > 0) {
        out << "Der Verein \"" << club << "\" konnte nicht geöffnet werden.\n";
        printErrors(errors, out);
        return 1;
    }
    out << "Der Verein \"" << club << "\" wurde geöffnet: " << members.Databasename() << '\n';
    out << "Schema-Version der Mitgliederdatenbank: " << members.MITGL_DBLayer()->DatabaseVersion()
        << (members.DDCAusfuehren() ? " (eben aktualisiert)" : "") << '\n';
    for (const QString &note : schema.Hinweise())
        out << "Hinweis: " << note << '\n';
    const auto settings = members.Einstellungen();
    out << "Einstellungen: " << (settings && settings->CountAll() > 0 ? "vorhanden" : "fehlen") << '\n';
    out << "Die Programmoberfläche ist noch nicht gebaut; das Programm endet hier.\n";
    return 0;
}

#include "clsDatenbanken.h"

#include "clsDatenbank.h"
#include "platform/CopyFiles.h"
#include "platform/MakeFolders.h"
#include "platform/MessageBoxes.h"
#include "platform/ReadFiles.h"
#include "platform/TextFiles.h"
#include "platform/TrustedFolders.h"
#include "platform/WinPath.h"
#include "Startup.h"

#include <algorithm>
#include <iterator>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// The subfolders every club has, whether the templates bring them or not.
const char *const clubSubfolders[] = {"TEXTE", "EXPORT/DATEV", "EXPORT/FA", "DASI/FIBU", "DASI/MV", "DTA", "FIBU"};

// A line of the club list names a club and its folder in far less than a KB.
constexpr platform::ReadBound clubListBound{1 * platform::MiB, "die Vereinsliste"};

QString clubListFile()
{
    // File names on the system that wrote the list compare without case: "DATEN.ini" is "Daten.ini".
    return platform::findPath(kalvera::PfadDATEN() + QStringLiteral("Daten.ini"));
}

} // namespace

std::vector<QString> clubListRecords(const QByteArray &content)
{
    std::vector<QString> records;
    const QString text = QString::fromUtf8(content);
    // A carriage return ends a line as the line end does: the program's own lines end CR CR LF.
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        qsizetype pos = 0;
        do {
            while (pos < line.size() && line.at(pos) == QLatin1Char(' '))
                ++pos;
            QString field;
            if (pos < line.size() && line.at(pos) == QLatin1Char('"')) {
                const qsizetype close = line.indexOf(QLatin1Char('"'), pos + 1);
                const qsizetype end = close < 0 ? line.size() : close;
                field = line.mid(pos + 1, end - pos - 1);
                const qsizetype comma = line.indexOf(QLatin1Char(','), end);
                pos = comma < 0 ? line.size() + 1 : comma + 1;
            } else {
                const qsizetype comma = line.indexOf(QLatin1Char(','), pos);
                const qsizetype end = comma < 0 ? line.size() : comma;
                field = line.mid(pos, end - pos);
                pos = comma < 0 ? line.size() + 1 : comma + 1;
            }
            records.push_back(field);
        } while (pos <= line.size());
    }
    return records;
}

clsDatenbanken::clsDatenbanken() = default;
clsDatenbanken::~clsDatenbanken() = default;

void clsDatenbanken::OpenCollection()
{
    const QString file = clubListFile();
    // Another user who may change the list could name a club of theirs in it.
    m_unreadable = platform::untrustedClubListRefusal(file);
    if (!m_unreadable.isEmpty())
        return;
    QByteArray content;
    const platform::ReadOpening read = platform::readWholeFile(file, clubListBound, content, &m_unreadable);
    if (read != platform::ReadOpening::Opened) {
        if (read == platform::ReadOpening::Missing)
            m_unreadable.clear();
        return;
    }
    const QString data = kalvera::PfadDATEN();
    for (const QString &record : clubListRecords(content)) {
        const qsizetype equals = record.indexOf(QLatin1Char('='));
        if (record.startsWith(QLatin1Char('[')) || equals < 0)
            continue;
        const QString folder = platform::fromWindowsPath(record.mid(equals + 1), data);
        Add(folder, record.left(equals), QString(), QString(), 0);
    }
}

bool clsDatenbanken::createClubFolder(const QString &folder, const QString &name)
{
    // A folder that exists already belongs to someone: a new club never takes it over. The data folder above it
    // is made on the first start; no level below it is made through a link.
    QString reason;
    const QString from = platform::placeToMakeFrom(QFileInfo(QDir::cleanPath(folder)).path(), kalvera::PfadDATEN());
    // The templates and subfolders go into the folder made, as it is held: renamed away the moment it was made and a
    // link put in its place, nothing is written where the link points. And the club is entered in the list only
    // when its files lie in its folder: a club whose folder was replaced is none.
    // The program's templates are the installation's own folder, taken as it stands (a link to it too); without
    // one the club gets its folders only.
    const QString templates =
        QFileInfo(kalvera::PfadPROGRAMM() + QStringLiteral("voreinstellungen")).canonicalFilePath();
    platform::HeldFolder club;
    platform::HeldFolder templateFolder;
    const bool made =
        platform::makeNewFolder(from, folder, &reason, &club) &&
        (templates.isEmpty() || (platform::holdFolder(templates, templates, &reason, &templateFolder) &&
                                 platform::copyFolder(templateFolder, club, platform::templatesCopy, &reason))) &&
        std::all_of(std::begin(clubSubfolders), std::end(clubSubfolders),
                    [&](const char *sub) { return platform::makeFolders(club, QLatin1String(sub), &reason); }) &&
        club.stillInPlace(&reason);
    if (!made) {
        platform::MsgBox(QStringLiteral("Es konnte kein Datenverzeichnis für den Verein angelegt werden. Bitte wenden "
                                        "Sie sich an die Hotline.\n\n") +
                             reason,
                         platform::vbInformation, platform::noticeTitle);
        return false;
    }

    const QString file = clubListFile();
    QString line = name + QStringLiteral("=.\\") + name + QStringLiteral("\\");
    // A last line without its line end would swallow the new one.
    QByteArray existing;
    if (platform::readWholeFile(file, clubListBound, existing) == platform::ReadOpening::Opened &&
        !existing.isEmpty() && !existing.endsWith('\n'))
        line.prepend(QStringLiteral("\r\n"));
    // Appended without following a link: the reason says which file to look at (a link put in the list's place is
    // refused, naming it).
    if (!platform::appendTextLine(file, line, &reason)) {
        platform::MsgBox((Count() > 0 ? QStringLiteral("Die Datei DATEN.ini konnte nicht geschrieben werden. Bitte "
                                                       "wenden Sie sich an die Hotline. Das Programm wird weiter "
                                                       "ausgeführt.")
                                      : QStringLiteral("Die Datei DATEN.ini konnte nicht geschrieben werden. Bitte "
                                                       "wenden Sie sich an die Hotline. Das Programm wird beendet.")) +
                             QStringLiteral("\n\n") + reason,
                         platform::vbInformation, platform::noticeTitle);
        return false;
    }
    return true;
}

clsDatenbank *clsDatenbanken::Add(const QString &Pfad, const QString &Name, const QString &Username,
                                  const QString &Password, qint16 Status)
{
    const QString given = Pfad.isEmpty() ? kalvera::PfadDATEN() : platform::fromWindowsPath(Pfad);
    QString folder = platform::withTrailingSeparator(Status == 1 ? given : platform::findPath(given));
    if (Status != 1 && !QFileInfo(folder).isDir())
        return nullptr;

    QString name = Name;
    if (Status == 1) {
        if (name.isEmpty())
            name = QString::number(QRandomGenerator::global()->bounded(11111111, 100000000));
        if (!createClubFolder(folder, name))
            return nullptr;
    }

    const QString program = kalvera::PfadPROGRAMM();
    auto club = std::make_unique<clsDatenbank>();
    club->DatenbankMITGL = folder + QStringLiteral("tavoro2005.mdb");
    club->DatenbankFIBU = folder + QStringLiteral("tavorofibu2005.mdb");
    club->DatenbankDDC = program + QStringLiteral("DDC.mdb");
    club->SystemDatenbank = folder + QStringLiteral("gesichert.mdw");
    club->PfadTEXTE = folder + QStringLiteral("TEXTE/");
    club->PfadPROGRAMM = program;
    club->PfadDATEN = kalvera::PfadDATEN();
    club->PfadVEREIN = folder;
    club->PfadEXPORT = folder + QStringLiteral("EXPORT/");
    club->PfadDASI = folder + QStringLiteral("DASI/");
    club->PfadDTA = folder + QStringLiteral("DTA/");
    club->PfadFIBU = folder + QStringLiteral("FIBU/");
    club->PfadDASI_FIBU = folder + QStringLiteral("DASI/FIBU/");
    club->PfadDASI_MV = folder + QStringLiteral("DASI/MV/");
    club->PfadEXPORT_DATEV = folder + QStringLiteral("EXPORT/DATEV/");
    club->PfadEXPORT_FA = folder + QStringLiteral("EXPORT/FA/");
    club->Password = Password;
    club->Username = Username;
    club->Name = name;
    m_items.push_back(std::move(club));
    m_items.back()->Colindex = Count();
    return m_items.back().get();
}

clsDatenbank *clsDatenbanken::OfApplication(const clsApplication *application) const
{
    for (const std::unique_ptr<clsDatenbank> &club : m_items) {
        if (club->Holds(application))
            return club.get();
    }
    return nullptr;
}

clsDatenbank *clsDatenbanken::Item(qint32 Index) const
{
    if (Index < 1 || Index > qint32(m_items.size()))
        return nullptr;
    return m_items.at(size_t(Index - 1)).get();
}

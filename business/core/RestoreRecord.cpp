#include "tavoro/core/RestoreRecord.h"

#include "dblayer/clsDbLayer.h"
#include "platform/MakeFolders.h"
#include "platform/PrivateFiles.h"
#include "platform/ReadFiles.h"
#include "platform/WinPath.h"
#include "tavoro/core/MemberBackup.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/stat.h>

namespace MemberBackup {

namespace {

// A record lists the texts' files: a club's texts hold at most 100,000 entries (platform::textsCopy).
constexpr platform::ReadBound recordBound{64 * platform::MiB, "die Aufzeichnung einer Datenrücksicherung"};

// The file `name` of the folder held as it is itself (its device and number), a link not followed; "" when nothing
// lies there.
QString identityOf(const platform::HeldFolder &folder, const QString &name)
{
    struct stat entry = {};
    if (!folder.isHeld() ||
        ::fstatat(folder.descriptor(), QFile::encodeName(name).constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(entry.st_mode))
        return QString();
    return QString::number(quint64(entry.st_dev)) + QLatin1Char(':') + QString::number(quint64(entry.st_ino));
}

QJsonArray arrayOf(const QStringList &texts)
{
    return QJsonArray::fromStringList(texts);
}

QStringList textsOf(const QJsonValue &value)
{
    QStringList texts;
    for (const QJsonValue &entry : value.toArray())
        texts << entry.toString();
    return texts;
}

// A file of the restore's own beside the database: one SQLite's journal may lie beside, and the temporary files the
// one writer makes beside it (".<name>.<eight characters>") when it ended before it put one in place.
void removeOwnFile(const platform::HeldFolder &club, const QString &name)
{
    removeDatabaseFile(club, name);
    const QString temporary = QLatin1Char('.') + name + QLatin1Char('.');
    for (const QString &entry : club.names())
        if (entry.startsWith(temporary) && entry.size() == temporary.size() + 8 &&
            club.entry(entry) == platform::HeldFolder::Entry::File)
            club.removeFile(entry);
}

} // namespace

QString restoreRecordName(const QString &database)
{
    return database + QStringLiteral(".ruecksicherung");
}

RestoreRecord::~RestoreRecord()
{
    end();
}

bool RestoreRecord::begin(const platform::HeldFolder &club, const QString &database, const QString &backup,
                          QString *failure)
{
    m_club = club.duplicate();
    m_database = database;
    m_backup = backup;
    m_copy = database + QStringLiteral(".neu");
    return write(failure);
}

bool RestoreRecord::copyReady(const QString &copy, QString *failure)
{
    m_copy = copy;
    m_copyIdentity = identityOf(m_club, copy);
    return write(failure);
}

bool RestoreRecord::textsMade(const platform::MergeLeftover &made, QString *failure)
{
    m_texts = made;
    m_hasTexts = true;
    return write(failure);
}

void RestoreRecord::end()
{
    if (!m_written)
        return;
    removeOwnFile(m_club, restoreRecordName(m_database));
    m_written = false;
}

bool RestoreRecord::write(QString *failure)
{
    QJsonObject record{{QStringLiteral("sicherung"), m_backup},
                       {QStringLiteral("datenbank"), m_database},
                       {QStringLiteral("kopie"), m_copy},
                       {QStringLiteral("kennung"), m_copyIdentity}};
    if (m_hasTexts)
        record.insert(QStringLiteral("texte"), QJsonObject{{QStringLiteral("ordner"), m_texts.target},
                                                           {QStringLiteral("neu"), m_texts.staging},
                                                           {QStringLiteral("alt"), m_texts.kept},
                                                           {QStringLiteral("dateien"), arrayOf(m_texts.files)},
                                                           {QStringLiteral("angelegt"), arrayOf(m_texts.folders)},
                                                           {QStringLiteral("einsetzen"), m_texts.placing}});
    const bool written =
        platform::writeWholeFile(m_club, restoreRecordName(m_database), QJsonDocument(record).toJson(), failure);
    m_written = m_written || written;
    return written;
}

QString finishCutShortRestore(const platform::HeldFolder &club, const QString &database,
                              const platform::HeldFolder &textsAbove, const QString &textsName)
{
    const QString recordName = restoreRecordName(database);
    if (club.entry(recordName) == platform::HeldFolder::Entry::Nothing)
        return QString();
    QByteArray content;
    QString unreadable;
    platform::readWholeFile(club, recordName, recordBound, content, &unreadable);
    const QJsonObject record = QJsonDocument::fromJson(content).object();
    const QString backup = record.value(QStringLiteral("sicherung")).toString();
    const QString copy = record.value(QStringLiteral("kopie")).toString();
    const QJsonObject texts = record.value(QStringLiteral("texte")).toObject();
    const platform::MergeLeftover merge{
        texts.value(QStringLiteral("ordner")).toString(), texts.value(QStringLiteral("neu")).toString(),
        texts.value(QStringLiteral("alt")).toString(),    textsOf(texts.value(QStringLiteral("dateien"))),
        textsOf(texts.value(QStringLiteral("angelegt"))), texts.value(QStringLiteral("einsetzen")).toBool()};
    // Whatever the record says, the restore's own files beside the database are left of it, now that nobody else
    // has the club open.
    removeOwnFile(club, database + QStringLiteral(".neu"));
    removeOwnFile(club, database + QStringLiteral(".alt"));
    // A record that does not name the restore's own copy beside this database is none of the restore's: nothing of
    // the club is changed by it but the restore's own files.
    if (record.value(QStringLiteral("datenbank")).toString() != database || copy != database + QStringLiteral(".neu")) {
        removeOwnFile(club, recordName);
        return QStringLiteral("Eine unterbrochene Datenrücksicherung hat die Aufzeichnung %1 hinterlassen, die nicht "
                              "gelesen werden kann. %2 Die Datenbank des Vereins ist, wie sie jetzt vorliegt; bitte "
                              "prüfen Sie Ihre Daten.")
            .arg(QDir::toNativeSeparators(club.filePath(recordName)), unreadable);
    }
    // The copy keeps its identity when it is renamed into the database's place: only then is the restored database
    // the club's, and the restore is finished; before, the club's database was never touched.
    const QString identity = record.value(QStringLiteral("kennung")).toString();
    const bool replaced = !identity.isEmpty() && identity == identityOf(club, database);
    QString textsLeft;
    if (!texts.isEmpty()) {
        if (!textsAbove.isHeld() || merge.target != textsName)
            textsLeft = QStringLiteral("Der Ordner der Texte des Vereins kann nicht geöffnet werden; die Texte sind, "
                                       "wie sie jetzt vorliegen.");
        else if (replaced)
            platform::FolderMerge::finish(textsAbove, merge, &textsLeft);
        else
            platform::FolderMerge::undo(textsAbove, merge, &textsLeft);
    }
    removeOwnFile(club, recordName);
    const QString from = backup.isEmpty() ? QString() : QStringLiteral(" aus %1").arg(backup);
    const QString said =
        replaced
            ? QStringLiteral("Die Datenrücksicherung%1 wurde unterbrochen, als die Datenbank des Vereins schon "
                             "ersetzt war. Sie ist nun abgeschlossen: Datenbank und Texte des Vereins sind die "
                             "der Datensicherung.")
                  .arg(from)
            : QStringLiteral("Die Datenrücksicherung%1 wurde unterbrochen, bevor die Datenbank des Vereins ersetzt "
                             "war. Sie ist nun rückgängig gemacht: Datenbank und Texte des Vereins sind, wie sie "
                             "vor der Datenrücksicherung waren.")
                  .arg(from);
    return textsLeft.isEmpty() ? said : said + QLatin1Char(' ') + textsLeft;
}

bool holdTextsAbove(const QString &texts, const QString &pfadVerein, platform::HeldFolder *above)
{
    if (texts.isEmpty())
        return false;
    const QString parent = QFileInfo(QDir::cleanPath(platform::findPath(texts))).path();
    return platform::holdFolder(platform::placeToMakeFrom(parent, platform::findPath(pfadVerein)), parent, nullptr,
                                above);
}

QString finishCutShortRestore(const QString &database, const QString &pfadTexte, const QString &pfadVerein)
{
    const QFileInfo file(platform::findPath(database));
    platform::HeldFolder club;
    if (!platform::holdFolder(file.path(), file.path(), nullptr, &club) ||
        club.entry(restoreRecordName(file.fileName())) == platform::HeldFolder::Entry::Nothing)
        return QString();
    // A restore at work holds the club as well, and so does every user who has it open: the record is then left to
    // the restore, or to the next opening nobody else shares.
    clsDbLayer holder;
    QString busy;
    if (!holder.HoldFileExclusively(club, file.fileName(), QStringLiteral("Das Abschließen der Datenrücksicherung"),
                                    &busy))
        return QString();
    QString texts = pfadTexte;
    if (texts.isEmpty() && !pfadVerein.isEmpty())
        texts = platform::withTrailingSeparator(pfadVerein) + QStringLiteral("TEXTE");
    platform::HeldFolder textsAbove;
    holdTextsAbove(texts, pfadVerein, &textsAbove);
    return finishCutShortRestore(club, file.fileName(), textsAbove,
                                 QFileInfo(QDir::cleanPath(platform::findPath(texts))).fileName());
}

} // namespace MemberBackup

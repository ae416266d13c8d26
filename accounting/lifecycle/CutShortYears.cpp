#include "fibu/lifecycle/CutShortYears.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/PrivateFiles.h"
#include "platform/ReadFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace fibu {

namespace {

// The marks beside a year's database.
QString makingMark(const QString &name)
{
    return name + QStringLiteral(".anlegen");
}

QString takeOverMark(const QString &name)
{
    return name + QStringLiteral(".uebernahme");
}

// A record of a take-over names a year and six areas at most.
constexpr platform::ReadBound takeOverBound{platform::LockFile::mostBytes, "die Aufzeichnung einer Übernahme"};

// The file `name` of the folder held, when one lies there (never what a link there points to); whether it went.
bool removedFile(const platform::HeldFolder &folder, const QString &name)
{
    return folder.entry(name) == platform::HeldFolder::Entry::File && folder.removeFile(name);
}

// What a making of the database `name` that ended midway left, gone: the copy of the empty year (".neu") and the
// temporary files of that copy, and the database itself where the year has no row. What the user is told; "" when
// nothing was left but the mark.
QString clearMaking(const platform::HeldFolder &folder, const QString &name, qint32 jahr,
                    const std::function<bool()> &rowExists)
{
    const QString copy = name + QStringLiteral(".neu");
    bool cleared = removedFile(folder, copy);
    const QString temporary = QLatin1Char('.') + copy + QLatin1Char('.');
    for (const QString &entry : folder.names())
        if (entry.startsWith(temporary) && entry.size() == temporary.size() + 8)
            cleared = removedFile(folder, entry) || cleared;
    // A database with its row is the year's; one without was put there by the making and never became a year's.
    const bool withoutRow = folder.entry(name) == platform::HeldFolder::Entry::File && !rowExists();
    if (withoutRow && removedFile(folder, name)) {
        removedFile(folder, name + QStringLiteral("-journal"));
        return QStringLiteral("Das Anlegen des Buchungsjahres %1 wurde unterbrochen, bevor das Buchungsjahr "
                              "gespeichert war. Seine Datenbank %2 ist entfernt; das Buchungsjahr kann neu angelegt "
                              "werden.")
            .arg(jahr)
            .arg(QDir::toNativeSeparators(folder.filePath(name)));
    }
    return cleared ? QStringLiteral("Das Anlegen des Buchungsjahres %1 wurde unterbrochen; was davon übrig war, ist "
                                    "entfernt.")
                         .arg(jahr)
                   : QString();
}

} // namespace

bool yearRowExists(qint32 clientId, qint32 jahr)
{
    clsDbLayer *master = GlobalDbLayer();
    const DBRecordsetPtr rows =
        master ? master->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR WHERE ID_MANDANT = ? AND "
                                                      "JAHR = ?"),
                                       {clientId, jahr}, QStringLiteral("clsFIBUBUCHUNGSJAHRItem"),
                                       QStringLiteral("XX_Insert"))
               : nullptr;
    return !rows || rows->RecordCount() == 0 || rows->Value(0).toInt() > 0;
}

bool YearMaking::take(const platform::HeldFolder &folder, const QString &name, qint32 jahr,
                      const std::function<bool()> &rowExists, QString *refusal, QString *cleared)
{
    const QString mark = makingMark(name);
    // The mark goes when a making ends; found before it is taken, it was left by one that ended midway.
    const bool left = folder.entry(mark) != platform::HeldFolder::Entry::Nothing;
    switch (m_mark.lockExclusive(folder.throughDescriptor(mark), 0)) {
    case platform::LockFile::Result::Held:
        break;
    case platform::LockFile::Result::Busy:
        *refusal = QStringLiteral("Das Buchungsjahr %1 wird gerade in einem anderen Programm angelegt.").arg(jahr);
        return false;
    case platform::LockFile::Result::Failed:
        *refusal = platform::lockRefusal(folder.filePath(mark), m_mark.failure());
        return false;
    }
    if (left)
        *cleared = clearMaking(folder, name, jahr, rowExists);
    return true;
}

QStringList clearCutShortMakings(const platform::HeldFolder &folder, const std::function<bool(qint32)> &rowExists)
{
    static const QRegularExpression mark(QStringLiteral("^([0-9]{1,4})\\.mdb\\.anlegen$"));
    QStringList said;
    for (const QString &entry : folder.names()) {
        const QRegularExpressionMatch found = mark.match(entry);
        if (!found.hasMatch())
            continue;
        const qint32 jahr = found.captured(1).toInt();
        YearMaking making;
        QString refusal;
        QString cleared;
        if (making.take(
                folder, QStringLiteral("%1.mdb").arg(jahr), jahr, [&] { return rowExists(jahr); }, &refusal,
                &cleared) &&
            !cleared.isEmpty())
            said << cleared;
    }
    return said;
}

QStringList clearCutShortMakings(const clsFIBUMANDANTENItem &client)
{
    platform::HeldFolder folder;
    if (!client.HoldFolder(folder, nullptr))
        return {};
    const qint32 id = client.ID();
    return clearCutShortMakings(folder, [id](qint32 jahr) { return yearRowExists(id, jahr); });
}

bool TakeOverRecord::begin(const platform::HeldFolder &folder, const QString &name, qint32 source,
                           const QStringList &areas, QString *failure)
{
    const QString mark = takeOverMark(name);
    const QJsonObject record{{QStringLiteral("quelle"), source},
                             {QStringLiteral("bereiche"), QJsonArray::fromStringList(areas)}};
    if (!platform::writeWholeFile(folder, mark, QJsonDocument(record).toJson(QJsonDocument::Compact), failure))
        return false;
    if (m_mark.lockExclusive(folder.throughDescriptor(mark), 0) == platform::LockFile::Result::Held)
        return true;
    *failure = platform::lockRefusal(folder.filePath(mark), m_mark.failure());
    folder.removeFile(mark);
    return false;
}

bool TakeOverRecord::takeCutShort(const platform::HeldFolder &folder, const QString &name, qint32 *source,
                                  QStringList *areas)
{
    const QString mark = takeOverMark(name);
    if (folder.entry(mark) == platform::HeldFolder::Entry::Nothing ||
        m_mark.lockExclusive(folder.throughDescriptor(mark), 0) != platform::LockFile::Result::Held)
        return false;
    QByteArray content;
    platform::readWholeFile(folder, mark, takeOverBound, content);
    const QJsonObject record = QJsonDocument::fromJson(content).object();
    *source = record.value(QStringLiteral("quelle")).toInt();
    areas->clear();
    for (const QJsonValue &area : record.value(QStringLiteral("bereiche")).toArray())
        *areas << area.toString();
    return true;
}

} // namespace fibu

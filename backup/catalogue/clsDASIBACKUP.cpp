#include "dasi/clsDASIBACKUP.h"

#include "BackupCatalogFile.h"

#include "platform/clsErrors.h"
#include "platform/PrivateFiles.h"
#include "platform/ReadFiles.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

const QString catalogueClass = QStringLiteral("clsDASIBACKUP");

// A catalogue line describes one backup or restore in a few hundred bytes: a club backing up every day for a
// century stays below a tenth of this.
constexpr platform::ReadBound catalogueBound{16 * platform::MiB, "den Katalog der Datensicherungen"};

dasi::CatalogRecord recordOf(const clsDASIBACKUPItem &entry)
{
    return {entry.NAME(),  entry.Typ(),        entry.BENUTZER(), entry.DATUM(),
            entry.LUSER(), entry.LAENDERUNG(), entry.GRUND(),    entry.SPEICHERORT()};
}

void fillEntry(clsDASIBACKUPItem &entry, const dasi::CatalogRecord &r)
{
    entry.setNAME(r.NAME);
    entry.setTyp(r.TYP);
    entry.setBENUTZER(r.BENUTZER);
    entry.setDATUM(r.DATUM);
    entry.setLUSER(r.LUSER);
    entry.setLAENDERUNG(r.LAENDERUNG);
    entry.setGRUND(r.GRUND);
    entry.setSPEICHERORT(r.SPEICHERORT);
}

QString withoutLineEnd(QString line)
{
    line.chop(2);
    return line;
}

} // namespace

void clsDASIBACKUP::refuseFile(const QString &refusal, const QString &routine) const
{
    // The list reads the catalogue again right after it was read, or after an entry was refused: the same refusal,
    // not yet shown, is listed once.
    if (const clsErrors *errors = context().Errors())
        for (qint32 n = 1; n <= errors->Count(); ++n)
            if (errors->Item(n)->DescriptionOriginal == refusal)
                return;
    reportError(refusal, routine);
}

QString clsDASIBACKUP::FileName() const
{
    const QString name = m_typ == 1 ? QStringLiteral("BACKUP.dat") : QStringLiteral("RESTORE.dat");
    const QString folder = platform::findPath(platform::withTrailingSeparator(m_folder));
    // An existing file of another case is the club's file.
    const QString found = platform::findPath(QDir(folder).filePath(name));
    return found;
}

void clsDASIBACKUP::OpenCollection(const QString &, qint32, qint16)
{
    if (m_folder.isEmpty())
        return;
    const QFileInfo file(FileName());
    // Whoever may write the club folder could put a link there to a file of the user's anywhere, which the next
    // Apply would copy into the catalogue, for the club's group to read: the reader opens it in the club's folder as
    // held, never through a link, and refuses one at its name.
    QByteArray content;
    QString failure;
    const platform::ReadOpening read = platform::readWholeFile(file.filePath(), catalogueBound, content, &failure);
    if (read == platform::ReadOpening::Missing)
        return;
    if (read != platform::ReadOpening::Opened) {
        refuseFile(failure, QStringLiteral("OpenCollection"));
        return;
    }
    int line = 0;
    for (const dasi::CatalogFileRecord &record : dasi::readCatalog(content)) {
        ++line;
        if (!record.readable) {
            // The line stays in the file as it stands (Apply keeps what it does not know).
            reportError(QStringLiteral("Der Eintrag %1 der Datei %2 kann nicht gelesen werden; er bleibt unverändert "
                                       "in der Datei.")
                            .arg(line)
                            .arg(QDir::toNativeSeparators(file.filePath())),
                        QStringLiteral("OpenCollection"));
            continue;
        }
        const std::shared_ptr<clsDASIBACKUPItem> entry = Add(pattern::StatusUnchanged, 0);
        if (!entry)
            continue;
        fillEntry(*entry, record.record);
        entry->SetOldValues();
        entry->setStatus(pattern::StatusUnchanged);
        entry->setFileText(record.text);
    }
}

void clsDASIBACKUP::Refresh(const QString &)
{
    bool cancel = false;
    Q_EMIT BeforeRefresh(cancel);
    if (cancel)
        return;
    clearItems();
    OpenCollection();
    Q_EMIT AfterRefresh();
}

void clsDASIBACKUP::Search(const QString &, const QString &)
{
    Refresh();
}

bool clsDASIBACKUP::lock(const QString &fileName, const QString &routine)
{
    if (m_lock && m_lock->isExclusive())
        return true;
    // Another program reads, merges and writes within milliseconds, and a restore holds the lock of its catalogue
    // while it runs: either is waited for a while, then the user is asked to try again.
    m_lock = std::make_unique<platform::LockFile>();
    const QString lockFile = fileName + QStringLiteral(".lock");
    switch (m_lock->lockExclusive(lockFile, 15000)) {
    case platform::LockFile::Result::Held:
        return true;
    case platform::LockFile::Result::Busy:
        reportError(QStringLiteral("Die Datei %1 wird von einem anderen Programm geschrieben. Bitte versuchen Sie es "
                                   "gleich noch einmal.")
                        .arg(QDir::toNativeSeparators(fileName)),
                    routine);
        break;
    case platform::LockFile::Result::Failed:
        refuseFile(platform::lockRefusal(lockFile, m_lock->failure()), routine);
        break;
    }
    m_lock.reset();
    return false;
}

bool clsDASIBACKUP::readForApply(const QString &fileName, QByteArray &content, const QString &routine)
{
    QString failure;
    const platform::ReadOpening read = platform::readWholeFile(fileName, catalogueBound, content, &failure);
    if (read != platform::ReadOpening::Opened && read != platform::ReadOpening::Missing) {
        refuseFile(failure, routine);
        return false;
    }
    return true;
}

bool clsDASIBACKUP::folderKnown(const QString &routine) const
{
    // Without the club folder the catalogue would land in whatever folder the program runs in.
    if (!m_folder.isEmpty())
        return true;
    reportError(QStringLiteral("Der Ordner des Vereins ist nicht bekannt; der Katalog kann nicht gespeichert werden."),
                routine);
    return false;
}

bool clsDASIBACKUP::Hold()
{
    const QString routine = QStringLiteral("Hold");
    if (!folderKnown(routine))
        return false;
    const QString fileName = FileName();
    QByteArray content;
    if (!lock(fileName, routine) || !readForApply(fileName, content, routine)) {
        m_lock.reset();
        return false;
    }
    m_held = true;
    return true;
}

void clsDASIBACKUP::Release()
{
    m_held = false;
    m_lock.reset();
}

bool clsDASIBACKUP::Apply(pattern::HistoryWriter *)
{
    const QString routine = QStringLiteral("Apply");
    if (!folderKnown(routine))
        return false;
    const QString fileName = FileName();
    // Read, merge and write as one step against other programs doing the same; a lock taken here goes with the step.
    if (!lock(fileName, routine))
        return false;
    const auto unlock = qScopeGuard([this] {
        if (!m_held)
            m_lock.reset();
    });
    std::vector<dasi::CatalogFileRecord> stored;
    QByteArray content;
    if (!readForApply(fileName, content, routine))
        return false;
    stored = dasi::readCatalog(content);

    std::vector<std::shared_ptr<clsDASIBACKUPItem>> entries;
    for (qint32 i = 1; i <= CountAll(); ++i)
        entries.push_back(typed(entryAt(i)));
    // Each entry read from the file finds its record there again; a record no entry knows is another program's.
    std::vector<qsizetype> owner(stored.size(), -1);
    std::vector<bool> found(entries.size(), false);
    for (size_t e = 0; e < entries.size(); ++e) {
        if (!entries[e] || entries[e]->fileText().isEmpty())
            continue;
        for (size_t r = 0; r < stored.size(); ++r)
            if (owner[r] < 0 && stored[r].text == entries[e]->fileText()) {
                owner[r] = qsizetype(e);
                found[e] = true;
                break;
            }
    }
    QString text;
    std::vector<QString> written(entries.size());
    for (size_t r = 0; r < stored.size(); ++r) {
        if (owner[r] < 0) {
            text += stored[r].text + QStringLiteral("\r\n");
            continue;
        }
        const auto &entry = entries[size_t(owner[r])];
        if (entry->Status() == pattern::StatusDeleted)
            continue;
        written[size_t(owner[r])] = dasi::catalogLine(recordOf(*entry));
        text += written[size_t(owner[r])];
    }
    for (size_t e = 0; e < entries.size(); ++e) {
        const auto &entry = entries[e];
        // An entry another program deleted from the file stays deleted unless this program changed it.
        if (!entry || found[e] || entry->Status() == pattern::StatusDeleted ||
            (!entry->fileText().isEmpty() && !entry->IsDirty()))
            continue;
        written[e] = dasi::catalogLine(recordOf(*entry));
        text += written[e];
    }
    QString reason;
    if (!platform::writeWholeFile(fileName, text.toUtf8(), &reason)) {
        reportError(reason, routine);
        return false;
    }
    for (size_t e = 0; e < entries.size(); ++e)
        if (!written[e].isEmpty())
            entries[e]->setFileText(withoutLineEnd(written[e]));
    return true;
}

bool clsDASIBACKUP::WriteEntryFile(const clsDASIBACKUPItem &entry, const platform::HeldFolder &folder, QString *reason)
{
    return platform::writeWholeFile(folder, QStringLiteral("DASI.DAT"), dasi::catalogLine(recordOf(entry)).toUtf8(),
                                    reason);
}

bool clsDASIBACKUP::ReadEntryFile(const QString &file, clsDASIBACKUPItem &entry, QString *reason)
{
    // A folder may come from anywhere: a description file of 100 MB froze the restore dialog and took memory
    // several times its size, a pipe held it.
    QByteArray content;
    if (platform::readWholeFile(file, {entryFileLimit, "die Beschreibung einer Datensicherung"}, content, reason) !=
        platform::ReadOpening::Opened)
        return false;
    const std::vector<dasi::CatalogFileRecord> records = dasi::readCatalog(content);
    if (records.empty() || !records.front().readable) {
        *reason = QStringLiteral("Die Datei %1 enthält keine lesbare Beschreibung einer Datensicherung.")
                      .arg(QDir::toNativeSeparators(file));
        return false;
    }
    fillEntry(entry, records.front().record);
    return true;
}

#pragma once
// The backup catalogue (Typ 1, BACKUP.dat) or the restore catalogue (any other Typ, RESTORE.dat) of a club: a
// file in the club folder that Apply rewrites. Apply merges under a lock ("BACKUP.dat.lock", taken by the one taker
// of lock files, platform/LockFiles.h): entries that another program wrote in the meantime stay, so that two programs
// writing at once lose no entry; a line it cannot read stays in the file as it stands. The file is written to a
// temporary name and renamed, so a crash never leaves half a catalogue and a link put in its place is replaced, never
// written through; a catalogue that is a link is neither read nor written.

#include "dasi/clsDASIBACKUPItem.h"
#include "platform/HeldFolder.h"

#include "pattern/CollectionBase.h"
#include "platform/LockFiles.h"

#include <memory>

class clsDASIBACKUP : public pattern::Collection<clsDASIBACKUPItem>
{
public:
    qint16 Typ() const { return m_typ; }
    void setTyp(qint16 value) { m_typ = value; }
    // The club folder the file lies in.
    void setFolder(const QString &folder) { m_folder = folder; }
    QString FileName() const;

    // Reads the file and appends its entries; the arguments have no effect.
    void OpenCollection(const QString &SQL = QString(), qint32 ID = 0, qint16 Typ = 0);
    void Refresh(const QString &SQL = QString()) override;
    void Search(const QString &SearchFor = QString(), const QString &SQL = QString());
    // Writes the entries (but those with Status 3) into the file; false, reported, when it cannot be written.
    bool Apply(pattern::HistoryWriter *HisObject = nullptr);
    // Takes the lock for work that must be recorded once it is done (a restore, which replaces the club's data): the
    // lock is held, and the file found readable and writable as Apply takes it, before the work begins, and Apply
    // then writes under this hold. False, with the refusal reported, when either is not so. Held until Release or the
    // catalogue goes.
    bool Hold();
    void Release();

    // One entry's line as the file DASI.DAT of its backup folder, held as `folder` (HeldFolder.h).
    static bool WriteEntryFile(const clsDASIBACKUPItem &entry, const platform::HeldFolder &folder, QString *reason);
    // The first record of such a file (a local path) into an entry; false with the reason when there is none, or when
    // the file is larger than any description (entryFileLimit), which is then not read.
    static bool ReadEntryFile(const QString &file, clsDASIBACKUPItem &entry, QString *reason);
    // The most a description file may hold: a backup's name, user and reason take a few hundred bytes, and a reason
    // of many pages still far less.
    static constexpr qint64 entryFileLimit = 1 << 20;

private:
    // Whether the club's folder is known; false, reported under `routine`, when it is not.
    bool folderKnown(const QString &routine) const;
    // Reports a refusal of the file or its lock, unless the same refusal is still waiting to be shown.
    void refuseFile(const QString &refusal, const QString &routine) const;
    // The file's content as Apply merges with it; false, with the refusal reported under `routine`, when the file is
    // a link or cannot be read (missing is empty).
    bool readForApply(const QString &fileName, QByteArray &content, const QString &routine);
    // The lock of the file, taken for Apply or held by Hold; false, reported under `routine`, when refused.
    bool lock(const QString &fileName, const QString &routine);

    qint16 m_typ = 0;
    QString m_folder;
    std::unique_ptr<platform::LockFile> m_lock;
    bool m_held = false;
};

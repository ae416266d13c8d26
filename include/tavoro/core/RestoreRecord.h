#pragma once
// The record a member restore keeps beside the club's database while it puts the backup's database and texts in
// place: should the program end in the middle (a crash, a power cut, a kill), the next opening of the club finishes
// the restore where the backup's database already stands in the club's place, or undoes it where not, from the record
// alone, and tells the user which. The club is never left with the restored database and the texts of before, or the
// other way round, nor with the restore's own files beside it.

#include "platform/CopyFiles.h"
#include "platform/HeldFolder.h"

#include <QString>

namespace MemberBackup {

class RestoreRecord
{
public:
    RestoreRecord() = default;
    // A record written and not ended goes with the object: the restore's own way out has put the club back.
    ~RestoreRecord();
    RestoreRecord(const RestoreRecord &) = delete;
    RestoreRecord &operator=(const RestoreRecord &) = delete;

    // Begins the record of a restore of the database `database` (a name) in the club folder held as `club`, from the
    // backup folder `backup` (as the user is shown it), before anything of the restore is made there.
    bool begin(const platform::HeldFolder &club, const QString &database, const QString &backup, QString *failure);
    // The backup's database, copied and checked beside the club's as `copy`, is about to take its place: the record
    // knows it from then on by the file itself, which the rename into the database's name keeps.
    bool copyReady(const QString &copy, QString *failure);
    // The texts' merge as far as it has come (FolderMerge's recorder).
    bool textsMade(const platform::MergeLeftover &made, QString *failure);
    // The restore has ended, done or put back by itself: the record goes.
    void end();

private:
    bool write(QString *failure);

    platform::HeldFolder m_club;
    QString m_database;
    QString m_backup;
    QString m_copy;
    QString m_copyIdentity;
    platform::MergeLeftover m_texts;
    bool m_hasTexts = false;
    bool m_written = false;
};

// The name of the record of a restore of the database `database`, beside it.
QString restoreRecordName(const QString &database);

// A restore of the database `database` in the club folder held as `club` that ended in the middle, finished or
// undone, while the club is held exclusively: finished where the backup's copy stands in the database's place (the
// texts' merge done, the club's old database and texts gone), else undone (the club's texts back, the copy gone). The
// club's texts folder is `textsName` in the folder held as `textsAbove`; where that is not held, or the record names
// another, the texts stay as they lie and the notice says so. The notice for the user, naming the backup and saying
// which; "" when no such restore was there.
QString finishCutShortRestore(const platform::HeldFolder &club, const QString &database,
                              const platform::HeldFolder &textsAbove, const QString &textsName);

// The same for the club whose member database lies at `database` (a path), before anyone opens it: done only while
// nobody has the club open (held exclusively meanwhile, which a restore in progress holds too); the club's texts lie
// in `pfadTexte`, or in the folder TEXTE of the club folder `pfadVerein` where that is empty. The notice, or "".
QString finishCutShortRestore(const QString &database, const QString &pfadTexte, const QString &pfadVerein);

// The folder the club's texts lie in, as the restore makes it, held in `above`: `texts` the texts folder's path (its
// Windows form too), below the club folder `pfadVerein` where it lies in it. False where it cannot be held.
bool holdTextsAbove(const QString &texts, const QString &pfadVerein, platform::HeldFolder *above);

} // namespace MemberBackup

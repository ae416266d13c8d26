#include "tavoro/collection/DtausFile.h"

#include "tavoro/collection/DtausRecords.h"

#include "platform/Clock.h"
#include "platform/ClubFolder.h"
#include "platform/MakeFolders.h"
#include "platform/PrivateFiles.h"
#include "platform/SystemErrors.h"
#include "platform/WinPath.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/masterdata/BankAccountRules.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace dtaus {

namespace {

// The file is written unbuffered, so records are gathered into pieces of this size: one write per record made a
// bank file of 45,000 debits cost as many system calls.
constexpr qsizetype dtausFilePieceBytes = 64 * 1024;

// The lock file a writer holds while the file is written under its temporary name `unfinished`.
QString lockFileOf(const QString &unfinished)
{
    return unfinished + QStringLiteral("-lock");
}

// The reason a finished file keeps its temporary name `unfinished`.
QString keptMessage(const QString &unfinished, const QString &path)
{
    return QStringLiteral("Die Datei %1 konnte nicht in %2 umbenannt werden; sie ist vollständig und kann so "
                          "umbenannt werden.")
        .arg(QDir::toNativeSeparators(unfinished), QDir::toNativeSeparators(path));
}

} // namespace

DtausFile::DtausFile(Kind kind, Account account, Writer writer)
    : m_kind(kind), m_account(std::move(account)),
      m_unfinishedSuffix(writer == Writer::CollectionRun ? QString::fromLatin1(runUnfinishedSuffix)
                                                         : QStringLiteral(".manuell.unfertig"))
{}

DtausFile::~DtausFile()
{
    Abort();
}

QString DtausFile::unfinishedName() const
{
    return QString::fromLatin1(fileName) + m_unfinishedSuffix;
}

bool DtausFile::fail(const QString &error)
{
    m_errors << error;
    return false;
}

bool DtausFile::write(const QByteArray &record)
{
    m_pending += record;
    return m_pending.size() < dtausFilePieceBytes || flush();
}

bool DtausFile::flush()
{
    const qint64 size = m_pending.size();
    const bool written = m_file->write(m_pending) == size;
    m_pending.clear();
    if (written)
        return true;
    return fail(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(m_path, m_file->errorString()));
}

bool DtausFile::Begin(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        return fail(QStringLiteral("Es wurde kein Ordner für die Datei angegeben."));
    const QString ownAccount = QStringLiteral("Konto des Auftraggebers: ");
    for (const QString &problem :
         {masterdata::bankCodeProblem(m_account.BLZ), masterdata::accountNumberProblem(m_account.KONTO_NR)}) {
        if (!problem.isEmpty())
            return fail(ownAccount + problem);
    }
    clsDTAHeader header;
    const bool filled =
        header.set(clsDTAHeader::Feld03, m_kind == Kind::Lastschrift ? QStringLiteral("LK") : QStringLiteral("GK")) &&
        header.set(clsDTAHeader::Feld04, m_account.BLZ) && header.set(clsDTAHeader::Feld06, m_account.NAME) &&
        header.set(clsDTAHeader::Feld07, platform::today().toString(QStringLiteral("ddMMyy"))) &&
        header.set(clsDTAHeader::Feld09, m_account.KONTO_NR);
    if (!filled)
        return fail(ownAccount + header.error());
    // What every C record of the file shares: the club's bank code, account and name, and the text key.
    using C = clsDTAZeile;
    auto record = std::make_unique<clsDTAZeile>();
    const bool shared =
        record->set(C::Feld03, m_account.BLZ) &&
        record->set(C::Feld07a, m_kind == Kind::Lastschrift ? QStringLiteral("05") : QStringLiteral("51")) &&
        record->set(C::Feld10, m_account.BLZ) && record->set(C::Feld11, m_account.KONTO_NR) &&
        record->set(C::Feld15, m_account.NAME);
    if (!shared)
        return fail(ownAccount + record->error());
    m_record = std::move(record);

    // A folder of its own, made by this writer: a second file of the same minute never meets the first.
    const QDir parent(platform::fromWindowsPath(folder));
    if (platform::entryAt(parent.path()) == platform::HeldFolder::Entry::Nothing)
        return fail(QStringLiteral("Den Ordner %1 gibt es nicht.").arg(folder));
    const QString minute = platform::now().toString(QStringLiteral("ddMMyyyy_HHmm"));
    // Made new below the club's folder, never through a link put at the bank files' folder or the run's. The file
    // goes into the folder made, as it is held: a link put in its place after it was made takes nothing.
    const clsApplication *club = basAllgemein::currentApplication();
    const QString from = platform::placeToMakeFrom(parent.path(), club ? club->PfadVEREIN() : QString());
    // A folder of an earlier file of the minute makes way for the next name ("_2"); a link put there is another
    // user's doing and refused.
    QString notMade;
    if (platform::makeFolders(from, parent.path(), &notMade, &m_parent))
        m_folderName = platform::makeNumberedFolder(m_parent, minute, &notMade, &m_folder);
    if (!m_folder.isHeld())
        return fail(
            QStringLiteral("Im Ordner %1 kann kein Ordner für die Datei angelegt werden. %2").arg(folder, notMade));
    m_path = m_folder.filePath(QString::fromLatin1(fileName));
    // Held before the file is there, so that nobody takes it for one whose writer ended.
    const QString lock = lockFileOf(m_folder.filePath(unfinishedName()));
    if (m_lock.lockExclusive(lock) != platform::LockFile::Result::Held) {
        const QString refusal = platform::lockRefusal(lock, m_lock.failure());
        Abort();
        return fail(refusal);
    }
    // New, and never through a link put at its name.
    const int handle = m_folder.makeNewFile(unfinishedName());
    if (handle < 0) {
        const QString reason = platform::systemErrorText(errno);
        Abort();
        return fail(QStringLiteral("Die Datei %1 kann nicht angelegt werden: %2").arg(m_path, reason));
    }
    m_file = std::make_unique<QFile>();
    if (!m_file->open(handle, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        const QString reason = m_file->errorString();
        Abort();
        return fail(QStringLiteral("Die Datei %1 kann nicht angelegt werden: %2").arg(m_path, reason));
    }
    return write(header.GetString());
}

bool DtausFile::Add(const Payment &payment)
{
    if (!m_file)
        return fail(QStringLiteral("Die Datei ist nicht begonnen."));
    const QString who = payment.Bezeichnung.isEmpty() ? payment.NAME : payment.Bezeichnung;
    const auto refuse = [&](const QString &reason) { return fail(QStringLiteral("%1: %2").arg(who, reason)); };
    for (const QString &problem :
         {masterdata::bankCodeProblem(payment.BLZ), masterdata::accountNumberProblem(payment.KONTO_NR)}) {
        if (!problem.isEmpty())
            return refuse(problem);
    }
    if (payment.BETRAG.sign() <= 0)
        return refuse(QStringLiteral("Der Betrag %1 ist nicht größer als 0.").arg(payment.BETRAG.toText()));
    if (payment.VZWECK.size() > 3)
        return refuse(QStringLiteral("Mehr als drei Zeilen Verwendungszweck."));

    clsDTAZeile record = *m_record;
    using C = clsDTAZeile;
    const bool filled = record.set(C::Feld04, payment.BLZ) && record.set(C::Feld05, payment.KONTO_NR) &&
                        record.setAmount(C::Feld12, payment.BETRAG) && record.set(C::Feld14a, payment.NAME) &&
                        record.set(C::Feld16, payment.VZWECK.value(0)) &&
                        record.set(C::Feld20, payment.VZWECK.value(1)) &&
                        record.set(C::Feld22, payment.VZWECK.value(2));
    if (!filled)
        return refuse(record.error());
    if (!write(record.GetString()))
        return false;
    ++m_count;
    m_sum += payment.BETRAG;
    m_accountSum += payment.KONTO_NR.toLongLong();
    m_bankCodeSum += payment.BLZ.toLongLong();
    return true;
}

bool DtausFile::Finish()
{
    if (!m_file)
        return fail(QStringLiteral("Die Datei ist nicht begonnen."));
    clsDTAFooter footer;
    using E = clsDTAFooter;
    const bool filled = footer.set(E::Feld04, QString::number(m_count)) &&
                        footer.set(E::Feld06, QString::number(m_accountSum)) &&
                        footer.set(E::Feld07, QString::number(m_bankCodeSum)) && footer.setAmount(E::Feld08, m_sum);
    if (!filled) {
        fail(footer.error());
        Abort();
        return false;
    }
    if (!write(footer.GetString()) || !flush() || !m_file->flush()) {
        if (m_file->error() != QFileDevice::NoError)
            fail(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(m_path, m_file->errorString()));
        Abort();
        return false;
    }
    // On the disk before it can take its name: after a power cut the bank file's name never stands on an empty or
    // half-written file that the club could hand to its bank.
    if (::fsync(m_file->handle()) != 0) {
        fail(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                 .arg(m_path, platform::systemErrorText(errno)));
        Abort();
        return false;
    }
    // The bank file stands only where its folder still lies where the run's messages and sheets name it: one renamed
    // away, a link put in its place, fails the file before what it pays is committed.
    if (QString moved; !m_folder.stillInPlace(&moved)) {
        fail(moved);
        Abort();
        return false;
    }
    // Kept open, and so held, until it takes its name.
    m_finished = true;
    return true;
}

bool DtausFile::PutInPlace()
{
    if (!m_finished)
        return fail(QStringLiteral("Die Datei ist nicht fertig geschrieben."));
    const bool placed =
        platform::renameWithoutReplacing(m_folder, unfinishedName(), m_folder, QString::fromLatin1(fileName));
    // What it pays is committed: the file is the club's now, under whichever name, and no longer this writer's to
    // remove as it ends.
    m_file.reset();
    m_lock.release();
    m_finished = false;
    m_folder = platform::HeldFolder();
    m_parent = platform::HeldFolder();
    return placed || fail(keptMessage(m_path + m_unfinishedSuffix, m_path));
}

bool DtausFile::isBeingWritten(const QString &unfinished)
{
    // Taken and let go at once: the last holder removes the lock file.
    platform::LockFile probe;
    return probe.lockExclusive(lockFileOf(unfinished)) == platform::LockFile::Result::Busy;
}

DtausFile::Left DtausFile::putInPlaceAfterCommit(const QString &path, QString *failure)
{
    return putInPlace(path + QString::fromLatin1(runUnfinishedSuffix), path, failure);
}

DtausFile::Left DtausFile::putInPlace(const QString &unfinished, const QString &path, QString *failure)
{
    if (platform::entryAt(unfinished) != platform::HeldFolder::Entry::File)
        return Left::Nothing;
    // The lock file its writer left as it ended goes with it.
    isBeingWritten(unfinished);
    if (platform::renameWithoutReplacing(unfinished, path))
        return Left::PutInPlace;
    // Kept under its first name: what it holds is booked, and the club can still hand it to its bank.
    if (failure)
        *failure = keptMessage(unfinished, path);
    return Left::Kept;
}

void DtausFile::Abort()
{
    m_pending.clear();
    // The file in the folder held, and only the folder this writer made, while it is empty: a link put at its name
    // is neither followed nor removed.
    if (m_file) {
        m_file->close();
        m_file.reset();
        m_folder.removeFile(unfinishedName());
    }
    m_lock.release();
    m_finished = false;
    if (m_folder.isHeld())
        m_parent.removeEmptyFolder(m_folderName);
    m_folder = platform::HeldFolder();
    m_parent = platform::HeldFolder();
}

void WrittenFile::takeFrom(const DtausFile &file)
{
    ok = true;
    Path = file.Path();
    Summe = file.Summe();
    SummeKontonummern = file.SummeKontonummern();
    SummeBankleitzahlen = file.SummeBankleitzahlen();
}

} // namespace dtaus

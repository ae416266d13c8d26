#pragma once
// Today's error log as the event log window shows it: its newest records, at most mostShown of them, read again only
// where the file changed. A day's log may hold a hundred thousand records and more; reading it whole every five
// seconds held every record twice (the collection and the grid's rows) and spent most of a core on a file that did
// not change. Now an unchanged file (same file, size and time of change) is not read at all, a file that only grew
// is read from where the last reading ended, and a file read anew is read from its end until the newest records are
// found: the older ones are not parsed. A file whose time of change is all that changed (touched) is not parsed again
// either: its content is compared by a digest. A line longer than a record can be is skipped unparsed, and counted
// for the window to say so: one line of 32 MB of commas, split whole, took 1.7 GB and seconds of a core each time.

#include "platform/ReadFiles.h"

#include <deque>
#include <optional>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QStringList>
#include <sys/types.h>

namespace admin {

class EventLogFile
{
public:
    // The most records the window shows; older ones stay in the file.
    static constexpr qsizetype mostShown = 10000;
    // A record takes a few hundred bytes: this holds a hundred thousand errors of one day.
    static constexpr platform::ReadBound bound{32 * platform::MiB, "das Fehlerprotokoll eines Tages"};
    // The longest line taken for a record: far more than the texts of an error fill.
    static constexpr qsizetype mostLineBytes = 1 * platform::MiB;

    enum class Reading {
        Unchanged, // nothing read: the records are those of the last reading
        Read,      // the records changed (read anew, or the records appended read)
        None       // no log: missing, or refused (`refusal` says why)
    };

    // Reads what changed in the file at `path` since the last reading; an empty path is no log.
    Reading read(const QString &path, QString *refusal = nullptr);
    // The newest records read, each of the log's 18 fields, oldest first.
    const std::deque<QStringList> &records() const { return m_records; }
    // Whether the file holds records older than those kept.
    bool olderLeftOut() const { return m_olderLeftOut; }
    // How many of the lines looked at were longer than mostLineBytes, and skipped.
    qsizetype linesTooLong() const { return m_linesTooLong; }
    // The next reading reads the file anew.
    void forget();

private:
    struct Identity
    {
        dev_t device = 0;
        ino_t inode = 0;
        qint64 size = 0;
        qint64 changedNs = 0;
        bool operator==(const Identity &) const = default;
    };
    // Takes the records of the complete lines of `bytes`, read from the file's offset `at`, newest kept; the offset
    // after the last complete line becomes the next reading's start.
    void takeAppended(const QByteArray &bytes, qint64 at);
    // Takes the newest records of `bytes`, the file whole, parsing from its end until mostShown are found.
    void takeNewest(const QByteArray &bytes);
    void keep(QByteArrayView line, bool atFront);
    // The line's 18 fields; empty when it is no record. A line beyond mostLineBytes is counted and not parsed.
    QStringList recordOf(QByteArrayView line);

    std::optional<Identity> m_read;                           // the file as last read
    qint64 m_end = 0;                                         // where the last complete line read ends
    QCryptographicHash m_content{QCryptographicHash::Sha256}; // of the file's bytes as last read
    std::deque<QStringList> m_records;
    bool m_olderLeftOut = false;
    qsizetype m_linesTooLong = 0;
};

} // namespace admin

#pragma once
// The writing of one import of the previous generation's member data, inside the caller's transaction: clearing
// the member data (when asked), the settings, departments and dues keys, catalogues, addresses with their member
// data and communication entries, and the memberships. Every value is converted with a check and bound; one that
// cannot be taken leaves its column out and becomes a log message. Keys of the club are never reused: rows that
// would collide with the club's (or each other's) get new keys, and every reference follows them.

#include "OldMemberFiles.h"

#include "pattern/WriterStamp.h"

#include <functional>
#include <map>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class clsDbLayer;
namespace pattern {
class DataContext;
}

namespace dasi {

struct ImportOptions
{
    bool clear = false;      // "vorhandene Daten löschen"
    bool masterData = false; // departments, dues keys, catalogues
    bool addresses = false;  // addresses, member data, memberships
    QString user;            // the run's user, the last writer of every row the import writes
};

class OldVersionImport
{
public:
    // `context`, the member database's, stamps the rows the clearing changes as a save would.
    OldVersionImport(clsDbLayer &layer, const OldMemberFiles &files, ImportOptions options,
                     pattern::DataContext *context = nullptr);

    // A message for the run's log (a value that could not be taken, a key given anew, a row left out).
    std::function<void(const QString &message)> log;
    std::function<void(int percent, const QString &text)> progress;
    // Whether an error was raised since the import began; the import stops at the next row.
    std::function<bool()> failed;
    // Raises an error that ends the import: nothing it wrote stays.
    std::function<void(const QString &reason)> refuse;

    // The tables the clearing empties, in order; the statements leave the catalogue entries every club has.
    static QStringList clearedTables();
    void run();
    // What was written, one line per table ("ADRESSEN: 120").
    QStringList report() const;
    // The file names (in the club's text folder) of the letters the clearing deleted, for the caller to delete
    // once the import stands: the files of the rows rolled back must stay.
    QStringList letterFilesCleared() const;

private:
    struct Planned;
    void clear();
    void settings();
    void stamm1();
    void stamm2();
    void addresses();
    void memberships(const DbfTable &rows, bool former);
    // The number an old row of a catalogue or of the master data takes in the club: its own where it is free, the
    // club's entry of that number where it has the same name (`known`: nothing to write), else the next number
    // above every number of its kind, which the log names.
    qint64 numberInClub(const QString &kind, QHash<qint64, QString> &held, qint64 &highest, qint64 old,
                        const QString &name, const QString &record, bool *known);
    qint32 duesKeyCopy(qint32 oldKey, qint32 key, qint32 department, int depth);

    // Writes a row of the table class `layout` from the columns given, stamped with the import's writer and start.
    bool insert(const pattern::TableLayout &layout, QStringList columns, QVariantList values, const QString &routine);
    qint32 newId(const QString &table);
    // Adds a column of a source field by its kind ("A" text, "N" number, "D" date, "L" flag), or a log message
    // when the value is no such value.
    void take(QStringList &columns, QVariantList &values, const QString &column, const QVariant &value, char kind,
              const QString &record);
    void step(int percent, const QString &text);
    // Counts `highest` on to the next number of a LONG column; false, after refusing the import with `what` ("Keine
    // neue Mitgliedsnummer"), when none is left.
    bool nextNumber(qint64 &highest, const QString &record, const QString &what);

    clsDbLayer &m_layer;
    pattern::DataContext *m_context;
    const OldMemberFiles &m_files;
    ImportOptions m_options;
    pattern::WriterStamp m_stamp;
    std::map<QString, qint64> m_written;
    // Old numbers of the catalogues and master data -> the numbers they have in the club: "A"/"B" of STAMM1,
    // the catalogue codes of STAMM2.
    QHash<QString, QHash<qint64, qint64>> m_numbers;
    // Old member keys (MITGL_INR) of current and former members -> the address key in the club.
    QHash<qint64, qint32> m_members[2];
    // The memberships of each address and dues key (old number) so far, for the copies of a key used twice.
    QHash<QPair<qint32, qint32>, int> m_keyUses;
    QHash<QPair<qint32, int>, qint32> m_keyCopies;
    QStringList m_letterFiles;
};

} // namespace dasi

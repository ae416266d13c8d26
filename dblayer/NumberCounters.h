#pragma once
// Keys and numbers issued by the layer. Every request runs under the database's write lock and records what it
// issued in SATZZAEHLER (highest number) or zr_vergeben (numbers handed out but perhaps not yet saved), so that
// two users of one data folder never receive the same key or number. Numbers count in 64-bit whole numbers, exact
// beyond 2^53, where a double would hand out one number twice.

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class clsDbLayer;

// The keys drawn inside the caller's write transaction, per table and field. Nobody else can write while that
// transaction holds the write lock, so after the first draw reads the counter and the column, the next keys come
// from memory; the counter row is written once, when the transaction commits, and the block is forgotten when it
// ends either way. Rows inserted into the table with keys of their own (counted through SQLite's update hook) make
// the next draw read the column again.
class IdBlocks
{
public:
    struct Block
    {
        QString table;
        QString field;
        QByteArray watchedTable; // as the update hook names it, compared without regard to case
        qint64 last = 0;         // the highest key handed out
        qint64 handedOut = 0;    // keys handed out since the column was read
        qint64 inserted = 0;     // rows inserted into the table since then
    };

    Block *find(const QString &table, const QString &field);
    Block &add(const QString &table, const QString &field);
    bool isEmpty() const { return m_blocks.empty(); }
    const std::vector<Block> &blocks() const { return m_blocks; }
    void clear()
    {
        m_blocks.clear();
        forgetWatching();
        forgetTaken();
    }

    // Numbers taken by hand in the same transaction: the counter read once per table and field (forgotten as soon
    // as any counter row changes), and the reservations table made ready once. A save takes its member's numbers
    // every time, mostly at or below the counter, and then only the reservation is left to write.
    const qint64 *takenCounter(const QString &key) const;
    void setTakenCounter(const QString &key, qint64 value) { m_takenCounters.insert(key, value); }
    bool reservationsReady() const { return m_reservationsReady; }
    void setReservationsReady() { m_reservationsReady = true; }
    // The numbers reserved in the transaction (forgotten as soon as a reservation is deleted): taken again, their
    // reservation stands; most members without a family number take number 0 on every save.
    bool isReserved(const QString &key, qint64 number) const { return m_reserved.contains({key, number}); }
    void setReserved(const QString &key, qint64 number) { m_reserved.insert({key, number}); }
    // A rollback, also of a savepoint, may take back counter rows, reservations and the reservations table.
    void forgetTaken()
    {
        m_takenCounters.clear();
        m_reserved.clear();
        m_reservationsReady = false;
    }
    // The update hook of the connection (sqlite3_update_hook).
    static void rowChanged(void *blocks, int operation, const char *database, const char *table, qint64 rowid);

private:
    void forgetWatching()
    {
        m_watchedTable.clear();
        m_watching.clear();
    }

    std::vector<Block> m_blocks;
    size_t m_lastFound = 0;
    QByteArray m_watchedTable;      // the table the update hook named last
    std::vector<size_t> m_watching; // its blocks
    QHash<QString, qint64> m_takenCounters;
    QSet<std::pair<QString, qint64>> m_reserved;
    bool m_reservationsReady = false;
};

// The rows a number is counted among: every row of a table's field, or only those of one kind, where a table's kinds
// number their rows each on their own (STAMM1's departments and dues keys). The counter and the reservations of a
// kind go by the field's name with the kind added ("NR:ART=B").
struct NumberRange
{
    QString table;
    QString field;
    QString kindColumn; // empty: the whole table
    QString kindValue;

    // The name of the range in SATZZAEHLER and zr_vergeben (column FELD).
    QString counterField() const;
    // The condition that keeps a statement over the table to the range: "" or " AND <column> = ?".
    QString kindCondition() const;
    QVariantList kindValues() const;
};

class NumberCounters
{
public:
    explicit NumberCounters(clsDbLayer &layer) : m_layer(layer) {}

    qint32 newId(const QString &table, const QString &field, const QString &Objekt, const QString &Routine);
    // Before the outermost commit: the counters of the keys drawn in the transaction.
    bool writeIdCounters(const QString &Objekt, const QString &Routine);
    // When the transaction has ended (committed or not): the keys handed out are remembered as issued.
    void forgetIdBlocks();
    qint64 nextFree(const NumberRange &range, double lowerBound, const QString &Objekt, const QString &Routine);
    // What nextFree would issue now, read without issuing or reserving it.
    qint64 peekFree(const NumberRange &range, double lowerBound, const QString &Objekt, const QString &Routine);
    qint64 nextHigher(const NumberRange &range, const QString &Objekt, const QString &Routine);
    // What nextHigher would issue now, read without issuing or reserving it.
    qint64 peekHigher(const NumberRange &range, const QString &Objekt, const QString &Routine);
    bool take(const NumberRange &range, const QString &number, const QString &Objekt, const QString &Routine);
    bool takeAll(const NumberRange &range, const QList<qint64> &numbers, const QString &Objekt, const QString &Routine);
    QString nextChildKey(const QString &table, const QString &parentKey, qint32 parentId, const QString &Objekt,
                         const QString &Routine);

private:
    qint32 drawId(const QString &table, const QString &field, const QString &Objekt, const QString &Routine);
    // Checks that table and field exist, so that names never change what a statement does.
    bool knownColumn(const QString &table, const QString &field, const QString &Objekt, const QString &Routine);
    // The same for the range's field and, of a kind, its column.
    bool knownRange(const NumberRange &range, const QString &Objekt, const QString &Routine);
    bool ensureReservations(const QString &Objekt, const QString &Routine);
    // The smallest whole number from max(1, lowerBound) on that no row of the range holds and, with `reservations`,
    // that no reservation of the last day names; 0 when it could not be read (reported).
    qint64 firstFree(const NumberRange &range, double lowerBound, bool reservations, const QString &Objekt,
                     const QString &Routine);
    // Rebuilds a reservations table of an older version whose numbers are floating point.
    bool wholeReservations(const QString &Objekt, const QString &Routine);
    // The whole number in the first column of the statement's first row; 0 for no row or a Null.
    qint64 readNumber(const QString &sql, const QVariantList &values, const QString &Objekt, const QString &Routine,
                      bool *ok);
    qint64 counterValue(const NumberRange &range, const QString &Objekt, const QString &Routine, bool *ok);
    bool storeCounter(const NumberRange &range, qint64 value, const QString &Objekt, const QString &Routine);
    qint64 highestInColumn(const NumberRange &range, const QString &Objekt, const QString &Routine, bool *ok);
    // The highest number recorded in the counter or held in the column.
    qint64 highestIssued(const NumberRange &range, const QString &Objekt, const QString &Routine, bool *ok);
    // The highest number reserved and not yet expired; 0 for none.
    qint64 highestReserved(const NumberRange &range, const QString &Objekt, const QString &Routine, bool *ok);
    // A number reserved inside the caller's transaction by one statement, when its counter is known there and has
    // passed it; false when take must do more.
    bool reservesAlone(const QString &key, qint64 number) const;
    bool reserve(const NumberRange &range, qint64 number, const QString &Objekt, const QString &Routine);
    bool reserve(const NumberRange &range, const QList<qint64> &numbers, const QString &Objekt, const QString &Routine);
    static QString issuedKey(const NumberRange &range);

    clsDbLayer &m_layer;
};

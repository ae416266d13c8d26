#include "NumberCounters.h"

#include "LayerTables.h"
#include "SqliteDatabase.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBTransaction.h"
#include "dblayer/TableDefs.h"

#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace {
// A number handed out but never saved becomes free again after this many days.
constexpr int reservationDays = 1;
constexpr qint32 errUnknownColumn = 3265;
constexpr qint32 errTransaction = 3034;
constexpr qint32 errReadOnly = 3051;

// The whole part of a floating point number, kept within 64 bits.
qint64 wholePart(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double whole = std::floor(value);
    if (whole >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (whole <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(whole);
}

// A stored number counted in whole numbers. Counters, columns and reservations of older versions may hold floating
// point values or texts of digits; a fraction counts by its whole part, as it always did.
qint64 wholeNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return wholePart(value.toDouble());
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        bool ok = false;
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        const double number = text.toDouble(&ok);
        return ok ? wholePart(number) : 0;
    }
    default:
        return value.toLongLong();
    }
}

// Marks the reservations table as checked in the layer's cache of known columns.
const QString reservationsChecked = QStringLiteral("zr_vergeben.nr:integer");
} // namespace

IdBlocks::Block *IdBlocks::find(const QString &table, const QString &field)
{
    // A save draws for one table many times in a row, naming it as before.
    if (m_lastFound < m_blocks.size()) {
        Block &block = m_blocks[m_lastFound];
        if ((block.table == table || block.table.compare(table, Qt::CaseInsensitive) == 0) &&
            (block.field == field || block.field.compare(field, Qt::CaseInsensitive) == 0))
            return &block;
    }
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        Block &block = m_blocks[i];
        if (block.table.compare(table, Qt::CaseInsensitive) == 0 &&
            block.field.compare(field, Qt::CaseInsensitive) == 0) {
            m_lastFound = i;
            return &block;
        }
    }
    return nullptr;
}

IdBlocks::Block &IdBlocks::add(const QString &table, const QString &field)
{
    Block block;
    block.table = table;
    block.field = field;
    block.watchedTable = table.toUtf8();
    m_blocks.push_back(block);
    forgetWatching();
    m_lastFound = m_blocks.size() - 1;
    return m_blocks.back();
}

const qint64 *IdBlocks::takenCounter(const QString &key) const
{
    const auto found = m_takenCounters.constFind(key);
    return found == m_takenCounters.cend() ? nullptr : &found.value();
}

void IdBlocks::rowChanged(void *blocks, int operation, const char *database, const char *table, qint64)
{
    auto *self = static_cast<IdBlocks *>(blocks);
    if (!self->m_takenCounters.isEmpty() && qstricmp(table, "SATZZAEHLER") == 0 && qstrcmp(database, "main") == 0)
        self->m_takenCounters.clear();
    if (operation == SQLITE_DELETE && !self->m_reserved.isEmpty() && qstricmp(table, "zr_vergeben") == 0 &&
        qstrcmp(database, "main") == 0)
        self->m_reserved.clear();
    if (operation != SQLITE_INSERT || self->m_blocks.empty() || qstrcmp(database, "main") != 0)
        return;
    // A run inserts row after row into the same few tables: the blocks of the last table named are kept, found
    // again by one plain comparison of the name instead of one without regard to case per block.
    if (self->m_watchedTable.isNull() || qstrcmp(self->m_watchedTable.constData(), table) != 0) {
        self->m_watchedTable = table;
        self->m_watching.clear();
        for (size_t i = 0; i < self->m_blocks.size(); ++i) {
            if (qstricmp(self->m_blocks[i].watchedTable.constData(), table) == 0)
                self->m_watching.push_back(i);
        }
    }
    for (const size_t i : self->m_watching)
        ++self->m_blocks[i].inserted;
}

QString NumberRange::counterField() const
{
    const QString name = field.toUpper();
    return kindColumn.isEmpty() ? name : name + QLatin1Char(':') + kindColumn.toUpper() + QLatin1Char('=') + kindValue;
}

QString NumberRange::kindCondition() const
{
    return kindColumn.isEmpty() ? QString() : QStringLiteral(" AND %1 = ?").arg(TableDefs::quoted(kindColumn));
}

QVariantList NumberRange::kindValues() const
{
    return kindColumn.isEmpty() ? QVariantList() : QVariantList{kindValue};
}

bool NumberCounters::knownRange(const NumberRange &range, const QString &Objekt, const QString &Routine)
{
    return knownColumn(range.table, range.field, Objekt, Routine) &&
           (range.kindColumn.isEmpty() || knownColumn(range.table, range.kindColumn, Objekt, Routine));
}

bool NumberCounters::knownColumn(const QString &table, const QString &field, const QString &Objekt,
                                 const QString &Routine)
{
    const QString column = QString(table + QLatin1Char('.') + field).toCaseFolded();
    if (m_layer.m_knownColumns.contains(column))
        return true;
    const std::optional<TableDef> definition = m_layer.tableDefs().table(table);
    if (!definition || !definition->field(field)) {
        m_layer.reportError(errUnknownColumn,
                            QStringLiteral("Die Spalte %1 der Tabelle %2 gibt es nicht.").arg(field, table), Objekt,
                            Routine);
        return false;
    }
    m_layer.m_knownColumns.insert(column);
    return true;
}

qint64 NumberCounters::readNumber(const QString &sql, const QVariantList &values, const QString &Objekt,
                                  const QString &Routine, bool *ok)
{
    const DBRecordsetPtr rows = m_layer.OpenNative(sql, values, Objekt, Routine);
    *ok = bool(rows);
    if (!rows || rows->RecordCount() == 0)
        return 0;
    return wholeNumber(rows->Value(0));
}

qint64 NumberCounters::counterValue(const NumberRange &range, const QString &Objekt, const QString &Routine, bool *ok)
{
    return readNumber(QStringLiteral("SELECT WERT FROM SATZZAEHLER WHERE TABELLE=? AND FELD=?"),
                      {range.table.toUpper(), range.counterField()}, Objekt, Routine, ok);
}

bool NumberCounters::storeCounter(const NumberRange &range, qint64 value, const QString &Objekt, const QString &Routine)
{
    // A counter never goes down here: one written by hand in the same transaction may be higher. The counters are
    // no rows of any window, so they carry no stamp.
    if (!m_layer.ExecuteNative(QStringLiteral("UPDATE SATZZAEHLER SET WERT=MAX(COALESCE(WERT, 0), ?) "
                                              "WHERE TABELLE=? AND FELD=?"),
                               {value, range.table.toUpper(), range.counterField()}, Objekt, Routine))
        return false;
    if (m_layer.RecordsAffected() > 0)
        return true;
    return m_layer.ExecuteNative(QStringLiteral("INSERT INTO SATZZAEHLER (ID, TABELLE, FELD, WERT) "
                                                "SELECT COALESCE(MAX(ID), 0) + 1, ?, ?, ? FROM SATZZAEHLER"),
                                 {range.table.toUpper(), range.counterField(), value}, Objekt, Routine);
}

qint64 NumberCounters::highestInColumn(const NumberRange &range, const QString &Objekt, const QString &Routine,
                                       bool *ok)
{
    return readNumber(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE 1 = 1%3")
                          .arg(TableDefs::quoted(range.field), TableDefs::quoted(range.table), range.kindCondition()),
                      range.kindValues(), Objekt, Routine, ok);
}

bool NumberCounters::wholeReservations(const QString &Objekt, const QString &Routine)
{
    if (m_layer.m_knownColumns.contains(reservationsChecked))
        return true;
    const DBRecordsetPtr declared = m_layer.OpenNative(
        QStringLiteral("SELECT type FROM pragma_table_info('zr_vergeben') WHERE name = 'NR'"), {}, Objekt, Routine);
    if (!declared)
        return false;
    const QString type = declared->RecordCount() > 0 ? declared->Value(0).toString() : QString();
    if (type.isEmpty() || type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) {
        // Known for this connection only once the table stands as it is: a rebuild may still be rolled back.
        m_layer.m_knownColumns.insert(reservationsChecked);
        return true;
    }
    // The numbers reserved keep their values; an INTEGER column stores the whole ones as whole numbers again.
    return m_layer.ExecuteNative(layertables::reservations(QStringLiteral("zr_vergeben_zr_neu")), {}, Objekt,
                                 Routine) &&
           m_layer.ExecuteNative(QStringLiteral("INSERT OR IGNORE INTO zr_vergeben_zr_neu (TABELLE, FELD, NR, ZEIT) "
                                                "SELECT TABELLE, FELD, NR, ZEIT FROM zr_vergeben"),
                                 {}, Objekt, Routine) &&
           m_layer.ExecuteNative(QStringLiteral("DROP TABLE zr_vergeben"), {}, Objekt, Routine) &&
           m_layer.ExecuteNative(QStringLiteral("ALTER TABLE zr_vergeben_zr_neu RENAME TO zr_vergeben"), {}, Objekt,
                                 Routine);
}

bool NumberCounters::ensureReservations(const QString &Objekt, const QString &Routine)
{
    return wholeReservations(Objekt, Routine) &&
           m_layer.ExecuteNative(layertables::reservations(QStringLiteral("zr_vergeben")), {}, Objekt, Routine) &&
           // Every number taken by a save stays reserved for a day: without the index each clean-up would read all
           // of them, and a bulk run that saves thousands of members would slow down with every save.
           m_layer.ExecuteNative(layertables::reservationsByTime(), {}, Objekt, Routine) &&
           m_layer.ExecuteNative(QStringLiteral("DELETE FROM zr_vergeben WHERE ZEIT < julianday('now') - ?"),
                                 {reservationDays}, Objekt, Routine);
}

bool NumberCounters::reservesAlone(const QString &key, qint64 number) const
{
    const IdBlocks &known = *m_layer.m_idBlocks;
    if (m_layer.m_transactionLevel < 1 || !known.reservationsReady())
        return false;
    const qint64 *counter = known.takenCounter(key);
    return counter && number <= *counter;
}

bool NumberCounters::takeAll(const NumberRange &range, const QList<qint64> &numbers, const QString &Objekt,
                             const QString &Routine)
{
    IdBlocks &known = *m_layer.m_idBlocks;
    const QString key = issuedKey(range);
    // Those that need no more than their reservation are written together at the end; the others as take writes
    // them, one by one (the first of a transaction reads the counter).
    QList<qint64> pending;
    for (const qint64 number : numbers) {
        if (!reservesAlone(key, number)) {
            if (!take(range, QString::number(number), Objekt, Routine))
                return false;
        } else if (!known.isReserved(key, number) && !pending.contains(number)) {
            pending << number;
        }
    }
    if (!reserve(range, pending, Objekt, Routine))
        return false;
    for (const qint64 number : pending)
        known.setReserved(key, number);
    return true;
}

bool NumberCounters::reserve(const NumberRange &range, qint64 number, const QString &Objekt, const QString &Routine)
{
    return reserve(range, QList<qint64>{number}, Objekt, Routine);
}

bool NumberCounters::reserve(const NumberRange &range, const QList<qint64> &numbers, const QString &Objekt,
                             const QString &Routine)
{
    // A number reserved before only has its time renewed, in place: a save reserves its member's numbers each time.
    // The reservations are no rows of any window, so they carry no stamp.
    // The numbers go as one value (a JSON array) to one statement, prepared once however many a save takes.
    if (numbers.isEmpty())
        return true;
    QByteArray list = "[";
    for (const qint64 number : numbers) {
        if (list.size() > 1)
            list += ',';
        list += QByteArray::number(number);
    }
    list += ']';
    return m_layer.ExecuteNative(
        QStringLiteral("INSERT INTO zr_vergeben (TABELLE, FELD, NR, ZEIT) SELECT ?1, ?2, value, julianday('now') FROM "
                       "json_each(?3) WHERE true ON CONFLICT (TABELLE, FELD, NR) DO UPDATE SET ZEIT = excluded.ZEIT"),
        {range.table.toUpper(), range.counterField(), QString::fromLatin1(list)}, Objekt, Routine);
}

qint64 NumberCounters::highestIssued(const NumberRange &range, const QString &Objekt, const QString &Routine, bool *ok)
{
    bool counterOk = false;
    bool columnOk = false;
    const qint64 counter = counterValue(range, Objekt, Routine, &counterOk);
    const qint64 highest = highestInColumn(range, Objekt, Routine, &columnOk);
    *ok = counterOk && columnOk;
    const qint64 issued = m_layer.m_issued.value(issuedKey(range));
    return std::max({counter, highest, issued});
}

QString NumberCounters::issuedKey(const NumberRange &range)
{
    return range.table.toUpper() + QLatin1Char('.') + range.counterField();
}

qint32 NumberCounters::newId(const QString &table, const QString &field, const QString &Objekt, const QString &Routine)
{
    if (m_layer.m_transactionLevel > 0)
        return drawId(table, field, Objekt, Routine);
    // Reading the highest number and recording the new one happen under one write lock.
    DBTransaction transaction(&m_layer, Objekt, Routine);
    if (!transaction.begun())
        return 0;
    const qint32 id = drawId(table, field, Objekt, Routine);
    return id > 0 && transaction.commit() ? id : 0;
}

qint32 NumberCounters::drawId(const QString &table, const QString &field, const QString &Objekt, const QString &Routine)
{
    // Keys come from memory only while this connection holds the write lock: SQLite may have ended the
    // transaction after a failure (reported then), and a read-only database never takes the lock.
    if (m_layer.m_db->isReadOnly()) {
        m_layer.reportError(errReadOnly, QStringLiteral("Die Datenbank %1 ist schreibgeschützt.").arg(m_layer.m_dbName),
                            Objekt, Routine);
        return 0;
    }
    if (sqlite3_get_autocommit(m_layer.m_db->handle())) {
        m_layer.reportError(errTransaction,
                            QStringLiteral("Die Transaktion wurde nach einem Fehler beendet; es gibt keine neue "
                                           "Nummer für die Tabelle %1.")
                                .arg(table),
                            Objekt, Routine);
        return 0;
    }
    IdBlocks &blocks = *m_layer.m_idBlocks;
    IdBlocks::Block *block = blocks.find(table, field);
    if (!block || block->inserted > block->handedOut) {
        if (!block && !knownColumn(table, field, Objekt, Routine))
            return 0;
        bool ok = false;
        const qint64 highest = highestIssued({table, field}, Objekt, Routine, &ok);
        if (!ok)
            return 0;
        if (!block)
            block = &blocks.add(table, field);
        block->last = std::max(block->last, highest);
        block->handedOut = 0;
        block->inserted = 0;
    }
    if (block->last >= std::numeric_limits<qint32>::max()) {
        m_layer.reportError(3022, QStringLiteral("Für die Tabelle %1 gibt es keine freie Nummer mehr.").arg(table),
                            Objekt, Routine);
        return 0;
    }
    block->last += 1;
    ++block->handedOut;
    return qint32(block->last);
}

bool NumberCounters::writeIdCounters(const QString &Objekt, const QString &Routine)
{
    for (const IdBlocks::Block &block : m_layer.m_idBlocks->blocks()) {
        if (!storeCounter({block.table, block.field}, block.last, Objekt, Routine))
            return false;
    }
    return true;
}

void NumberCounters::forgetIdBlocks()
{
    // What was handed out may live on in the callers' memory after a rollback: it is never handed out again.
    for (const IdBlocks::Block &block : m_layer.m_idBlocks->blocks()) {
        qint64 &issued = m_layer.m_issued[issuedKey({block.table, block.field})];
        issued = std::max(issued, block.last);
    }
    m_layer.m_idBlocks->clear();
}

qint64 NumberCounters::firstFree(const NumberRange &range, double lowerBound, bool reservations, const QString &Objekt,
                                 const QString &Routine)
{
    qint64 candidate = std::max<qint64>(1, wholePart(std::ceil(lowerBound)));
    // The values as stored, as expressions without a type: the column of a union would take the type of a column
    // declared DOUBLE and turn the reservation 2^53 + 1 into 2^53. Reservations that expired count for nothing.
    QString sql = QStringLiteral("SELECT %1 + 0 AS V FROM %2 WHERE %1 >= ?%3")
                      .arg(TableDefs::quoted(range.field), TableDefs::quoted(range.table), range.kindCondition());
    QVariantList values = QVariantList{candidate} + range.kindValues();
    if (reservations) {
        sql += QStringLiteral(" UNION SELECT NR + 0 FROM zr_vergeben WHERE TABELLE=? AND FELD=? AND NR >= ? AND "
                              "ZEIT >= julianday('now') - ?");
        values << range.table.toUpper() << range.counterField() << candidate << reservationDays;
    }
    const DBRecordsetPtr used =
        m_layer.OpenNative(QStringLiteral("SELECT V FROM (%1) ORDER BY V").arg(sql), values, Objekt, Routine);
    if (!used)
        return 0;
    for (; !used->Eof(); used->MoveNext()) {
        // A number with a fraction (of an older version) holds no whole number: the candidate below it is free.
        const QVariant stored = used->Value(0);
        const qint64 value = wholeNumber(stored);
        const bool whole = stored.typeId() != QMetaType::Double || double(value) == stored.toDouble();
        if (value < candidate)
            continue;
        if (value > candidate || !whole)
            break;
        if (candidate == std::numeric_limits<qint64>::max())
            return 0;
        candidate += 1;
    }
    return candidate;
}

qint64 NumberCounters::nextFree(const NumberRange &range, double lowerBound, const QString &Objekt,
                                const QString &Routine)
{
    DBTransaction transaction(&m_layer, Objekt, Routine);
    if (!transaction.begun() || !knownRange(range, Objekt, Routine) || !ensureReservations(Objekt, Routine))
        return 0;
    const qint64 candidate = firstFree(range, lowerBound, true, Objekt, Routine);
    if (candidate == 0 || !reserve(range, candidate, Objekt, Routine) || !transaction.commit())
        return 0;
    return candidate;
}

qint64 NumberCounters::peekFree(const NumberRange &range, double lowerBound, const QString &Objekt,
                                const QString &Routine)
{
    if (!knownRange(range, Objekt, Routine))
        return 0;
    // A database that never reserved a number has no table of them.
    return firstFree(range, lowerBound, m_layer.TableExists(QStringLiteral("zr_vergeben")), Objekt, Routine);
}

qint64 NumberCounters::highestReserved(const NumberRange &range, const QString &Objekt, const QString &Routine,
                                       bool *ok)
{
    return readNumber(QStringLiteral("SELECT MAX(NR) FROM zr_vergeben WHERE TABELLE=? AND FELD=?"),
                      {range.table.toUpper(), range.counterField()}, Objekt, Routine, ok);
}

qint64 NumberCounters::nextHigher(const NumberRange &range, const QString &Objekt, const QString &Routine)
{
    DBTransaction transaction(&m_layer, Objekt, Routine);
    if (!transaction.begun() || !knownRange(range, Objekt, Routine) || !ensureReservations(Objekt, Routine))
        return 0;
    // Above every number handed out, the free ones offered by nextFree included, and reserved like them: whichever
    // way a number was handed out, neither way hands it out again.
    bool issuedOk = false;
    bool reservedOk = false;
    const qint64 highest = std::max(highestIssued(range, Objekt, Routine, &issuedOk),
                                    highestReserved(range, Objekt, Routine, &reservedOk));
    if (!issuedOk || !reservedOk)
        return 0;
    if (highest == std::numeric_limits<qint64>::max()) {
        m_layer.reportError(3022,
                            QStringLiteral("Für die Tabelle %1 gibt es keine freie Nummer mehr.").arg(range.table),
                            Objekt, Routine);
        return 0;
    }
    const qint64 next = highest + 1;
    if (!storeCounter(range, next, Objekt, Routine) || !reserve(range, next, Objekt, Routine) || !transaction.commit())
        return 0;
    m_layer.m_issued.insert(issuedKey(range), next);
    return next;
}

qint64 NumberCounters::peekHigher(const NumberRange &range, const QString &Objekt, const QString &Routine)
{
    if (!knownRange(range, Objekt, Routine))
        return 0;
    bool issuedOk = false;
    const qint64 issued = highestIssued(range, Objekt, Routine, &issuedOk);
    // The reservations as nextHigher sees them once it has dropped those that expired; a database that never
    // reserved a number has no table of them.
    bool reservedOk = true;
    qint64 reserved = 0;
    if (m_layer.TableExists(QStringLiteral("zr_vergeben")))
        reserved =
            readNumber(QStringLiteral("SELECT MAX(NR) FROM zr_vergeben WHERE TABELLE=? AND FELD=? AND "
                                      "ZEIT >= julianday('now') - ?"),
                       {range.table.toUpper(), range.counterField(), reservationDays}, Objekt, Routine, &reservedOk);
    if (!issuedOk || !reservedOk)
        return 0;
    const qint64 highest = std::max(issued, reserved);
    return highest == std::numeric_limits<qint64>::max() ? 0 : highest + 1;
}

QString NumberCounters::nextChildKey(const QString &table, const QString &parentKey, qint32 parentId,
                                     const QString &Objekt, const QString &Routine)
{
    // Raised and read under one write lock, so that two workplaces adding under one parent never get one number.
    DBTransaction transaction(&m_layer, Objekt, Routine);
    if (!transaction.begun() || !knownColumn(table, QStringLiteral("KEYZAEHLER"), Objekt, Routine))
        return parentKey;
    const QString quoted = TableDefs::quoted(table);
    // Not stamped: the counter is no column of the folder's item, so a window holding the folder never writes it
    // back, and a stamp would refuse the very folder a window holds while it adds a child below it.
    if (!m_layer.ExecuteNative(QStringLiteral("UPDATE %1 SET KEYZAEHLER = MAX(COALESCE(KEYZAEHLER, 0), 0) + 1 "
                                              "WHERE ID = ?")
                                   .arg(quoted),
                               {parentId}, Objekt, Routine))
        return parentKey;
    bool ok = false;
    const qint64 counter = readNumber(QStringLiteral("SELECT KEYZAEHLER FROM %1 WHERE ID = ?").arg(quoted), {parentId},
                                      Objekt, Routine, &ok);
    if (!ok || !transaction.commit())
        return parentKey;
    // A parent without a row issues nothing and keeps no counter: its first child is number 1.
    return parentKey + QLatin1Char('.') + QString::number(counter > 0 ? counter : 1);
}

bool NumberCounters::take(const NumberRange &range, const QString &number, const QString &Objekt,
                          const QString &Routine)
{
    bool isNumber = false;
    qint64 value = number.trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        const double written = number.trimmed().toDouble(&isNumber);
        isNumber = isNumber && std::isfinite(written);
        value = wholePart(written);
    }
    IdBlocks &known = *m_layer.m_idBlocks;
    const QString key = issuedKey(range);
    // Inside the caller's transaction the reservation alone is one statement, whole or not at all.
    if (isNumber && reservesAlone(key, value)) {
        if (known.isReserved(key, value))
            return true;
        if (!reserve(range, value, Objekt, Routine))
            return false;
        known.setReserved(key, value);
        return true;
    }
    DBTransaction transaction(&m_layer, Objekt, Routine);
    if (!transaction.begun() || !knownRange(range, Objekt, Routine))
        return false;
    if (!known.reservationsReady()) {
        if (!ensureReservations(Objekt, Routine))
            return false;
        known.setReservationsReady();
    }
    if (!isNumber) {
        m_layer.reportError(3075, QStringLiteral("Die Nummer \"%1\" ist keine Zahl.").arg(number), Objekt, Routine);
        return false;
    }
    bool counterOk = false;
    qint64 counter = counterValue(range, Objekt, Routine, &counterOk);
    if (!counterOk)
        return false;
    if (value > counter) {
        if (!storeCounter(range, value, Objekt, Routine))
            return false;
        counter = value;
    }
    known.setTakenCounter(key, counter);
    if (!reserve(range, value, Objekt, Routine))
        return false;
    known.setReserved(key, value);
    return transaction.commit();
}

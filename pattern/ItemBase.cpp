#include "pattern/ItemBase.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "dblayer/DBRow.h"
#include "dblayer/TableDefs.h"
#include "pattern/CollectionBase.h"
#include "pattern/HistoryWriter.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/PlacedValue.h"

#include <QMetaMethod>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace pattern {

namespace {
// The type a column's value has in the items; a value of that type needs no conversion on load.
int expectedType(ColType type)
{
    switch (type) {
    case ColType::Text:
        return QMetaType::QString;
    case ColType::Int32:
        return QMetaType::Int;
    case ColType::Int64:
        return QMetaType::LongLong;
    case ColType::Double:
        return QMetaType::Double;
    case ColType::Date:
        return QMetaType::QDateTime;
    case ColType::Bool:
        return QMetaType::Bool;
    case ColType::Int16:
        break; // checked for its range
    }
    return QMetaType::UnknownType;
}

// How many FilledByLoad are held on this thread.
thread_local int t_filledByLoad = 0;
thread_local const TableLayout *t_keptLayout = nullptr;

// The texts a load shared lately, per column: a few per column, each short.
class TextPool
{
public:
    QString text(int column, const DBRow::Field &field)
    {
        const std::string_view utf8 = field.utf8();
        if (utf8.size() > maxShared || qsizetype(utf8.size()) > field.textLimit())
            return field.text();
        if (m_columns.size() <= size_t(column))
            m_columns.resize(size_t(column) + 1);
        Column &held = m_columns[size_t(column)];
        for (const Entry &entry : held.entries) {
            if (entry.utf8.size() == qsizetype(utf8.size()) && !entry.text.isNull() &&
                std::memcmp(entry.utf8.constData(), utf8.data(), utf8.size()) == 0)
                return entry.text;
        }
        Entry &entry = held.entries[held.next];
        held.next = (held.next + 1) % held.entries.size();
        entry.utf8 = QByteArray(utf8.data(), qsizetype(utf8.size()));
        entry.text = QString::fromUtf8(entry.utf8);
        return entry.text;
    }

private:
    static constexpr size_t maxShared = 48;
    struct Entry
    {
        QByteArray utf8;
        QString text;
    };
    struct Column
    {
        std::array<Entry, 8> entries;
        size_t next = 0;
    };
    std::vector<Column> m_columns;
};
thread_local TextPool *t_texts = nullptr;
thread_local int t_sharingTexts = 0;
thread_local ItemBase::ColumnPlaces t_keptColumns;

LoadPlan::Conversion conversionFor(ColType type, DBRow::Kind kind)
{
    using Conversion = LoadPlan::Conversion;
    switch (type) {
    case ColType::Text:
        return kind == DBRow::Kind::Text ? Conversion::Text : Conversion::AsRead;
    case ColType::Int32:
        return kind == DBRow::Kind::Integer ? Conversion::Int32 : Conversion::AsRead;
    case ColType::Int16:
        return kind == DBRow::Kind::Integer ? Conversion::Int16 : Conversion::AsRead;
    case ColType::Int64:
        return kind == DBRow::Kind::Integer ? Conversion::Int64 : Conversion::AsRead;
    case ColType::Double:
        return kind == DBRow::Kind::Double ? Conversion::Double : Conversion::AsRead;
    case ColType::Date:
        return kind == DBRow::Kind::Date ? Conversion::Date : Conversion::AsRead;
    case ColType::Bool:
        return kind == DBRow::Kind::Boolean ? Conversion::Bool : Conversion::AsRead;
    }
    return Conversion::AsRead;
}

template <class Integer> bool fitsIn(qint64 number)
{
    return number >= std::numeric_limits<Integer>::min() && number <= std::numeric_limits<Integer>::max();
}

bool isNumber(DBRow::Storage storage)
{
    return storage == DBRow::Storage::Integer || storage == DBRow::Storage::Float;
}

// Jet stores no fractions of seconds, so a value read back compares equal to the one written.
QDateTime wholeSeconds(const QDateTime &value)
{
    const QTime time = value.time();
    return conv::dateTime(value.date(), QTime(time.hour(), time.minute(), time.second()));
}

// The row's change stamp as stored now, and its count of updates beside it when asked.
DBRecordsetPtr storedVersion(clsDbLayer &layer, const QString &table, qint32 id, bool withCount)
{
    return layer.OpenRecordset(
        QStringLiteral("Select LAENDERUNG%2 from %1 where ID=?")
            .arg(table, withCount ? QStringLiteral(", ") + TableDefs::rowVersionColumn() : QString()),
        {id}, QString(), QString());
}
} // namespace

ItemBase::ItemBase(const TableLayout &layout) : m_layout(layout)
{
    if (t_keptLayout == &layout && t_keptColumns) {
        m_places = t_keptColumns;
        const size_t kept = layout.columns.size() - size_t(std::count(m_places->begin(), m_places->end(), qint16(-1)));
        if (t_filledByLoad > 0) {
            m_values.resize(kept);
            return;
        }
        m_values.reserve(kept);
        for (size_t c = 0; c < layout.columns.size(); ++c) {
            if ((*m_places)[c] >= 0)
                m_values.push_back(layout.initialValues[c]);
        }
        return;
    }
    // Not one conditional expression: its const operand would make both arms a const copy, and a loaded item would
    // make its values twice.
    if (t_filledByLoad > 0)
        m_values.resize(layout.columns.size());
    else
        m_values = layout.initialValues;
}

ItemBase::SharingTexts::SharingTexts()
{
    if (t_sharingTexts++ == 0)
        t_texts = new TextPool;
}

ItemBase::SharingTexts::~SharingTexts()
{
    if (--t_sharingTexts == 0) {
        delete t_texts;
        t_texts = nullptr;
    }
}

ItemBase::ColumnPlaces ItemBase::columnPlaces(const TableLayout &layout, const std::vector<bool> &kept)
{
    auto places = std::make_shared<std::vector<qint16>>(layout.columns.size(), qint16(-1));
    qint16 next = 0;
    for (size_t c = 0; c < layout.columns.size(); ++c) {
        if (kept[c] || int(c) == layout.idColumn)
            (*places)[c] = next++;
    }
    return places;
}

ItemBase::KeepingColumns::KeepingColumns(const TableLayout &layout, ColumnPlaces places)
    : m_previousLayout(std::exchange(t_keptLayout, &layout)),
      m_previous(std::exchange(t_keptColumns, std::move(places)))
{}

ItemBase::KeepingColumns::~KeepingColumns()
{
    t_keptLayout = m_previousLayout;
    t_keptColumns = std::move(m_previous);
}

void ItemBase::setInitialValues()
{
    for (size_t c = 0; c < m_layout.columns.size(); ++c) {
        if (!m_places || (*m_places)[c] >= 0)
            writable(int(c)) = m_layout.initialValues[c];
    }
}

void ItemBase::keepEveryColumn()
{
    if (!m_places)
        return;
    std::vector<QVariant> every = everyValue();
    m_values = std::move(every);
    m_places.reset();
}

std::vector<QVariant> ItemBase::everyValue() const
{
    if (!m_places)
        return m_values;
    std::vector<QVariant> every;
    every.reserve(m_layout.columns.size());
    for (size_t c = 0; c < m_layout.columns.size(); ++c)
        every.push_back(value(int(c)));
    return every;
}

ItemBase::FilledByLoad::FilledByLoad()
{
    ++t_filledByLoad;
}

ItemBase::FilledByLoad::~FilledByLoad()
{
    --t_filledByLoad;
}

void ItemBase::keepOldValues()
{
    if (m_oldIsCurrent) {
        m_old = everyValue();
        m_oldIsCurrent = false;
    }
}

ItemBase::~ItemBase() = default;

CollectionBase *ItemBase::ParentCollection() const
{
    return m_parent;
}

void ItemBase::setParentCollection(CollectionBase *parent)
{
    m_parent = parent;
    // An item handed out outlives its collection now and then; it must not fall back to another root's context.
    if (parent && !m_context)
        m_heldContext = parent->sharedContext();
}

DataContext &ItemBase::context() const
{
    if (m_context)
        return *m_context;
    if (m_parent)
        return m_parent->context();
    if (m_heldContext)
        return *m_heldContext;
    return defaultContext();
}

void ItemBase::setContext(std::shared_ptr<DataContext> context)
{
    m_context = context.get();
    m_heldContext = std::move(context);
}

std::shared_ptr<DataContext> ItemBase::sharedContext() const
{
    if (m_heldContext)
        return m_heldContext;
    return m_parent && !m_context ? m_parent->sharedContext() : nullptr;
}

void ItemBase::reportError(const QString &description, const QString &routine) const
{
    context().ErrorHandling(13, description, m_layout.itemClass, routine);
}

const QVariant &ItemBase::getterValue(int column, QVariant &) const
{
    return value(column);
}

void ItemBase::store(int column, const QVariant &value)
{
    keepOldValues();
    writable(column) = value;
}

QVariant ItemBase::coerced(int column, const QVariant &value, bool *ok) const
{
    return coerced(m_layout, column, value, ok);
}

QVariant ItemBase::coerced(const TableLayout &layout, int column, const QVariant &value, bool *ok)
{
    *ok = true;
    const ColType type = layout.columns[size_t(column)].type;
    if (value.isNull())
        return initialValue(type);
    switch (type) {
    case ColType::Text:
        return value.typeId() == QMetaType::QString ? value : QVariant(conv::CStr(value));
    case ColType::Int16: {
        const qint16 number = value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Short
                                  ? qint16(value.toInt())
                                  : conv::CInt(value, ok);
        if (value.typeId() == QMetaType::Int &&
            (value.toInt() < std::numeric_limits<qint16>::min() || value.toInt() > std::numeric_limits<qint16>::max()))
            *ok = false;
        return QVariant(qint32(number));
    }
    case ColType::Int32:
        return value.typeId() == QMetaType::Int ? value : QVariant(conv::CLng(value, ok));
    case ColType::Int64:
        return value.typeId() == QMetaType::LongLong ? value : QVariant(conv::CLngLng(value, ok));
    case ColType::Double:
        return value.typeId() == QMetaType::Double ? value : QVariant(conv::CDbl(value, ok));
    case ColType::Date:
        if (value.typeId() == QMetaType::QDateTime) {
            // Most times arrive as the clock and the database give them, whole seconds of the wall clock: kept as
            // they are, without taking them apart.
            const auto &time = *static_cast<const QDateTime *>(value.constData());
            if (time.isValid() && time.timeSpec() == Qt::UTC && time.toMSecsSinceEpoch() % 1000 == 0)
                return value;
            return wholeSeconds(time);
        }
        if (value.typeId() == QMetaType::QDate)
            return conv::dateTime(value.toDate());
        return conv::CDate(value, ok);
    case ColType::Bool:
        return value.typeId() == QMetaType::Bool ? value : QVariant(conv::CBool(value, ok));
    }
    return value;
}

qint32 ItemBase::keyValue(int column) const
{
    return conv::CLng(value(column));
}

bool ItemBase::isWholeNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        return std::isfinite(number) && std::trunc(number) == number;
    }
    case QMetaType::QString: {
        // Only what a person means as a catalogue number; the conversions would read "6,5" as six and a half,
        // " 7 " as seven and "1e3" as a thousand, and SQLite keeps any of them as a text in a number column.
        const QString text = value.toString();
        qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
        if (i == text.size())
            return false;
        for (; i < text.size(); ++i) {
            if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

bool ItemBase::accepts(int column, const QVariant &value) const
{
    const ColumnLayout &layout = m_layout.columns[size_t(column)];
    bool ok =
        (layout.flags & WholeNumber) == 0 || layout.type == ColType::Text || value.isNull() || isWholeNumber(value);
    if (ok)
        coerced(column, value, &ok);
    return ok;
}

void ItemBase::refuse(int column, const QVariant &value)
{
    const ColumnLayout &layout = m_layout.columns[size_t(column)];
    const QString property = QString::fromLatin1(layout.property);
    if (!(layout.flags & WholeNumber)) {
        reportError(QStringLiteral("Typen unverträglich"), property + QStringLiteral(" (Let)"));
        return;
    }
    const QString entry = conv::CStr(value);
    const QString description = isWholeNumber(value)
                                    ? QStringLiteral("Überlauf: \"%1\" ist zu groß (%2).")
                                    : QStringLiteral("Typen unverträglich: \"%1\" ist keine ganze Zahl (%2).");
    reportError(description.arg(entry, property), property + QStringLiteral(" (Let)"));
    for (auto &refused : m_refused) {
        if (refused.first == column) {
            refused.second = entry;
            return;
        }
    }
    m_refused.emplace_back(column, entry);
}

QString ItemBase::notAWholeNumber(const QString &entry)
{
    return QStringLiteral("\"%1\" ist keine gültige Nr. Bitte geben Sie eine ganze Zahl ein.").arg(entry);
}

void ItemBase::validateRefusedEntries(ValCollection &messages) const
{
    if (m_refused.empty())
        return;
    std::vector<std::pair<int, QString>> refused = m_refused;
    std::sort(refused.begin(), refused.end());
    for (const auto &[column, entry] : refused)
        messages.append({notAWholeNumber(entry), QString::fromLatin1(m_layout.columns[size_t(column)].property),
                         vartFalscheingabe});
}

void ItemBase::connectNotify(const QMetaMethod &signal)
{
    m_heard = true;
    QObject::connectNotify(signal);
}

void ItemBase::let(int column, const QVariant &value)
{
    const ColumnLayout &layout = m_layout.columns[size_t(column)];
    bool ok =
        (layout.flags & WholeNumber) == 0 || layout.type == ColType::Text || value.isNull() || isWholeNumber(value);
    QVariant newValue = ok ? coerced(column, value, &ok) : QVariant();
    if (!ok) {
        // Nothing is stored: the item keeps its previous value.
        refuse(column, value);
        return;
    }
    if (!m_refused.empty())
        std::erase_if(m_refused, [column](const auto &refused) { return refused.first == column; });
    // The stamps of the last writer announce every change and leave the status alone; otherwise only the first
    // change of an unchanged item is announced, without a comparison of old and new value.
    const bool stamp = column == m_layout.luserColumn || column == m_layout.laenderungColumn;
    const bool announced = stamp || m_status == StatusUnchanged || m_layout.changedOnEveryLet;
    if (!stamp && m_status == StatusUnchanged)
        m_status = StatusChanged;
    if (announced)
        announceChange(column, newValue);
    keepOldValues();
    writable(column) = std::move(newValue);
}

void ItemBase::announceChange(int column, const QVariant &newValue)
{
    // A save stamps every row it writes; the column's name is made only for a listener. Whether one listens is
    // asked (under the object system's lock) only of an item that anything was ever connected to.
    if (!m_heard)
        return;
    static const QMetaMethod changed = QMetaMethod::fromSignal(&ItemBase::Changed);
    if (isSignalConnected(changed))
        Q_EMIT Changed(QString::fromLatin1(m_layout.columns[size_t(column)].column), value(column), newValue);
}

QVariant ItemBase::valueByName(const QString &property) const
{
    const int column = m_layout.propertyIndex(property);
    return column < 0 ? QVariant() : get(column);
}

bool ItemBase::letByName(const QString &property, const QVariant &value)
{
    const int column = m_layout.propertyIndex(property);
    if (column < 0)
        return false;
    let(column, value);
    return true;
}

QVariant ItemBase::valueByName(const Property &property) const
{
    const QString name = QString::fromLatin1(property.name());
    if (m_layout.propertyIndex(name) < 0) {
        reportError(QStringLiteral("Die Tabelle %1 hat keine Eigenschaft %2.").arg(m_layout.table, name),
                    QStringLiteral("valueByName"));
        return QVariant();
    }
    return valueByName(name);
}

bool ItemBase::letByName(const Property &property, const QVariant &value)
{
    const QString name = QString::fromLatin1(property.name());
    if (!letByName(name, value)) {
        reportError(QStringLiteral("Die Tabelle %1 hat keine Eigenschaft %2.").arg(m_layout.table, name),
                    QStringLiteral("letByName"));
        return false;
    }
    return true;
}

bool ItemBase::loadNull(size_t column)
{
    const ColumnLayout &layout = m_layout.columns[column];
    if (layout.flags & NullIsError) {
        reportError(
            QStringLiteral("Unzulässige Verwendung von Null (Spalte %1)").arg(QString::fromLatin1(layout.column)),
            QStringLiteral("OpenCollection"));
        return false;
    }
    bool converted = true;
    writable(int(column)) = (layout.flags & NullGivesValue) ? coerced(int(column), layout.nullValue, &converted)
                                                            : m_layout.initialValues[column];
    return true;
}

bool ItemBase::loadValue(size_t column, QVariant value)
{
    if (value.isNull())
        return loadNull(column);
    const ColumnLayout &layout = m_layout.columns[column];
    bool ok = true;
    QVariant stored = value.typeId() == expectedType(layout.type) ? std::move(value) : coerced(int(column), value, &ok);
    if (!ok) {
        reportError(
            QStringLiteral("Überlauf oder unpassender Wert in Spalte %1").arg(QString::fromLatin1(layout.column)),
            QStringLiteral("OpenCollection"));
        return false;
    }
    writable(int(column)) = std::move(stored);
    return true;
}

bool ItemBase::loadRow(DBRecordset &row, const std::vector<int> &positions)
{
    m_refused.clear();
    const int stampPosition = positions[size_t(m_layout.laenderungColumn)];
    if (stampPosition >= 0)
        noteStoredStamp(row.Value(stampPosition));
    const int versionPosition = row.FieldIndex(TableDefs::rowVersionColumn());
    noteStoredVersion(versionPosition >= 0 ? row.Value(versionPosition) : QVariant(), stampPosition >= 0);
    for (size_t c = 0; c < m_layout.columns.size(); ++c) {
        if (positions[c] >= 0 && !loadValue(c, row.TakeValue(positions[c])))
            return false;
    }
    rowLoaded();
    return true;
}

LoadPlan ItemBase::loadPlan(const TableLayout &layout, const DBRow &row, const std::vector<bool> &kept)
{
    LoadPlan plan;
    plan.stampPosition = row.indexOf(QString::fromLatin1(layout.columns[size_t(layout.laenderungColumn)].column));
    plan.versionPosition = row.indexOf(TableDefs::rowVersionColumn());
    for (size_t c = 0; c < layout.columns.size(); ++c) {
        const ColumnLayout &column = layout.columns[c];
        const int position = kept[c] ? row.indexOf(QString::fromLatin1(column.column)) : -1;
        if (position < 0) {
            plan.initial.push_back(int(c));
            continue;
        }
        bool converted = true;
        plan.columns.push_back({int(c), position, conversionFor(column.type, row.kind(position)),
                                (column.flags & NullIsError) != 0,
                                (column.flags & NullGivesValue) ? coerced(layout, int(c), column.nullValue, &converted)
                                                                : layout.initialValues[c]});
    }
    return plan;
}

bool ItemBase::loadRow(const DBRow &row, const LoadPlan &plan)
{
    using Conversion = LoadPlan::Conversion;
    m_refused.clear();
    bool stampRead = false;
    for (int c : plan.initial) {
        if (!m_places || (*m_places)[size_t(c)] >= 0)
            writable(c) = m_layout.initialValues[size_t(c)];
    }
    for (const LoadPlan::Column &column : plan.columns) {
        const int p = column.position;
        QVariant &value = writable(column.column);
        const DBRow::Field field = row.field(p);
        const DBRow::Storage storage = field.storage();
        if (storage == DBRow::Storage::Null) {
            if (column.nullIsError)
                return loadNull(size_t(column.column));
            value = column.nullValue;
            continue;
        }
        // The usual pairs of declared type and stored value are converted here; everything else as a record set
        // reads it, with the same rules and errors.
        switch (column.conversion) {
        case Conversion::Text:
            if (storage == DBRow::Storage::Text) {
                variants::place(value, t_texts ? t_texts->text(column.column, field) : field.text());
                continue;
            }
            break;
        case Conversion::Int32:
        case Conversion::Int16:
            if (storage == DBRow::Storage::Integer) {
                const qint64 number = field.integer();
                if (column.conversion == Conversion::Int32 ? fitsIn<qint32>(number) : fitsIn<qint16>(number)) {
                    variants::place(value, qint32(number));
                    continue;
                }
            }
            break;
        case Conversion::Int64:
            if (storage == DBRow::Storage::Integer) {
                variants::place(value, field.integer());
                continue;
            }
            break;
        case Conversion::Double:
            if (isNumber(storage)) {
                variants::place(value, field.number());
                continue;
            }
            break;
        case Conversion::Date:
            if (isNumber(storage)) {
                variants::place(value, conv::fromJetDate(field.number()));
                stampRead = stampRead || p == plan.stampPosition;
                continue;
            }
            break;
        case Conversion::Bool:
            if (isNumber(storage)) {
                variants::place(value, field.number() != 0.0);
                continue;
            }
            break;
        case Conversion::AsRead:
            break;
        }
        if (!loadValue(size_t(column.column), row.value(p)))
            return false;
    }
    // The change stamp is read also where the class leaves the column out: every update is tested against it.
    // Where the class keeps it, it was just read as the record set reads it.
    if (plan.stampPosition >= 0)
        noteStoredStamp(stampRead ? value(m_layout.laenderungColumn) : row.value(plan.stampPosition));
    if (plan.versionPosition >= 0)
        m_storedVersion = row.field(plan.versionPosition).integer();
    else if (plan.stampPosition >= 0)
        m_storedVersion.reset();
    rowLoaded();
    return true;
}

void ItemBase::noteStoredVersion(const QVariant &stored, bool stampRead)
{
    if (stored.isValid())
        m_storedVersion = stored.toLongLong();
    else if (stampRead)
        m_storedVersion.reset();
}

bool ItemBase::IsChanged()
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return false;
    const DBRecordsetPtr rows = storedVersion(*layer, m_layout.table, ID(), m_storedVersion.has_value());
    if (!rows || rows->RecordCount() == 0)
        return false;
    // Another user's save within the second of this item's stamp leaves the stamp as it was, not the count.
    if (m_storedVersion && rows->Value(1).toLongLong() != *m_storedVersion)
        return true;
    return !rows->Value(0).isNull() && rows->Value(0).toDateTime() != dateValue(m_layout.laenderungColumn);
}

void ItemBase::ExpectStoredVersion()
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer || m_status == StatusNew)
        return;
    const bool counted = layer->tableDefs().hasRowVersion(m_layout.table);
    const DBRecordsetPtr rows = storedVersion(*layer, m_layout.table, ID(), counted);
    if (!rows || rows->RecordCount() == 0)
        return;
    const QVariant stored = rows->Value(0);
    m_storedStamp = stored.isNull() ? QVariant() : QVariant(stored.toDateTime());
    if (counted)
        m_storedVersion = rows->Value(1).toLongLong();
}

void ItemBase::ShowStoredMarks(std::initializer_list<std::pair<int, QVariant>> marks)
{
    const bool asStored = m_status == StatusUnchanged && !IsDirty();
    for (const auto &[column, value] : marks)
        let(column, value);
    if (!asStored)
        return;
    SetOldValues();
    m_status = StatusUnchanged;
    ExpectStoredVersion();
}

bool ItemBase::RebaseOnStoredRow()
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer || m_status == StatusNew || ID() < 1)
        return false;
    const DBRecordsetPtr row = layer->OpenNative(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(m_layout.table),
                                                 {ID()}, m_layout.itemClass, QStringLiteral("RebaseOnStoredRow"));
    if (!row || row->Eof())
        return false;
    // What the user changed, and the row's other columns as stored now: the change replaces the stored value, which
    // becomes the value the update compares with and the history names as the old one.
    std::vector<std::optional<QVariant>> edits(m_layout.columns.size());
    std::vector<int> positions(m_layout.columns.size(), -1);
    for (size_t c = 0; c < m_layout.columns.size(); ++c) {
        const int column = int(c);
        if (column != m_layout.laenderungColumn && column != m_layout.luserColumn && value(column) != old(c))
            edits[c] = value(column);
        if (!(m_layout.columns[c].flags & NotStored))
            positions[c] = row->FieldIndex(QString::fromLatin1(m_layout.columns[c].column));
    }
    keepEveryColumn();
    const SaveState before = saveState();
    if (!loadRow(*row, positions)) {
        restoreState(before);
        return false;
    }
    m_old = everyValue();
    m_oldIsCurrent = false;
    if (m_layout.ownGetters) {
        for (size_t c = 0; c < m_layout.columns.size(); ++c)
            m_old[c] = get(int(c));
    }
    for (size_t c = 0; c < edits.size(); ++c) {
        if (edits[c])
            writable(int(c)) = *edits[c];
    }
    return true;
}

bool ItemBase::TakeColumnsSavedBy(const ItemBase &saved, const SaveState &before, const QStringList &properties)
{
    if (&saved.m_layout != &m_layout || saved.ID() != ID() || !m_storedStamp || m_storedStamp != before.storedStamp)
        return false;
    std::vector<int> columns{m_layout.luserColumn, m_layout.laenderungColumn};
    for (const QString &property : properties)
        columns.push_back(m_layout.propertyIndex(property));
    keepOldValues();
    for (const int column : columns) {
        if (column < 0)
            continue;
        writable(column) = saved.value(column);
        m_old[size_t(column)] = saved.value(column);
    }
    m_storedStamp = saved.m_storedStamp;
    return true;
}

bool ItemBase::IsDirty() const
{
    if (m_oldIsCurrent)
        return false;
    for (size_t c = 0; c < m_layout.columns.size(); ++c) {
        if (value(int(c)) != old(c))
            return true;
    }
    return false;
}

void ItemBase::SetOldValues()
{
    // Where no getter corrects a stored value, the saved copy is the values themselves until one changes.
    if (!m_layout.ownGetters) {
        // Its memory goes too: a list of many thousand items would hold a second row each.
        std::vector<QVariant>().swap(m_old);
        m_oldIsCurrent = true;
        return;
    }
    keepOldValues();
    for (size_t c = 0; c < m_layout.columns.size(); ++c)
        m_old[c] = get(int(c));
}

void ItemBase::GetOldValues()
{
    m_refused.clear();
    if (!m_oldIsCurrent) {
        m_values = m_old;
        m_places.reset();
    }
    for (const ChildDeclaration &child : childDeclarations()) {
        if (!(child.roles & ChildSaved))
            continue;
        if (const std::shared_ptr<CollectionBase> collection = child.held.get())
            collection->GetOldValues();
    }
}

ValCollectionPtr ItemBase::Validate(ValCollectionPtr ValCol)
{
    if (!ValCol)
        ValCol = std::make_shared<ValCollection>();
    const qsizetype before = ValCol->size();
    validate(*ValCol);
    m_messagesHandedOut.reset();
    if (ValCol->size() > before) {
        m_messagesHandedOut = std::make_unique<QStringList>();
        for (qsizetype i = before; i < ValCol->size(); ++i)
            *m_messagesHandedOut << ValCol->at(i).Beschreibung;
    }
    return ValCol;
}

void ItemBase::validate(ValCollection &messages) const
{
    validateRefusedEntries(messages);
    validateRules(messages);
    if (messages.isEmpty())
        validateDeclaredChildren(messages);
}

bool ItemBase::validForSave()
{
    if (m_status == StatusNew)
        return validForSave(QStringLiteral("XX_Insert"));
    if (m_status == StatusChanged)
        return validForSave(QStringLiteral("XX_Update"));
    return true;
}

bool ItemBase::validForSave(const QString &routine)
{
    // A list on the stack costs nothing while it stays empty.
    ValCollection messages;
    validate(messages);
    const std::unique_ptr<QStringList> handedOut = std::move(m_messagesHandedOut);
    if (messages.isEmpty())
        return true;
    QStringList unseen;
    for (const clsVALIDATE &message : messages) {
        if (!(handedOut && handedOut->contains(message.Beschreibung)) && !unseen.contains(message.Beschreibung))
            unseen << message.Beschreibung;
    }
    // A message the caller could not have shown (it never validated, or the message came up since: a number
    // another user took meanwhile) is told with a notice, so that the refusal does not pass for a save.
    if (!unseen.isEmpty())
        context().Notice(13, unseen.join(QLatin1Char('\n')), m_layout.itemClass, routine);
    return false;
}

void ItemBase::validateRules(ValCollection &) const {}

void ItemBase::applyChildren(HistoryWriter *HisObject)
{
    applyDeclaredChildren(HisObject);
}

void ItemBase::applyDeclaredChildren(HistoryWriter *HisObject)
{
    const DataContext &data = context();
    for (const ChildDeclaration &child : childDeclarations()) {
        if (data.HasErrors())
            return;
        if (child.roles & ChildSaved)
            ApplyChilds(child.held.get().get(), HisObject);
    }
}

namespace {

// Whether the rows of `child` keep an owner of `ownerTable` from being deleted (TableLayout::Owner::keptNotice).
bool keepsOwner(const TableLayout &child, const QString &ownerTable)
{
    for (const TableLayout::Owner &owner : child.owners) {
        if (!owner.keptNotice.isEmpty() && !owner.database && owner.table.compare(ownerTable, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

void ItemBase::deleteDeclaredChildren(HistoryWriter *HisObject)
{
    const DataContext &data = context();
    for (const ChildDeclaration &child : childDeclarations()) {
        if (data.HasErrors())
            return;
        if (!(child.roles & ChildDeleted))
            continue;
        // Through the class's getter, which reads what is not held yet.
        const bool held = child.held.get() != nullptr;
        std::shared_ptr<CollectionBase> collection = child.read ? child.read() : child.held.get();
        // What was held was read before: it is read anew inside the delete's transaction, so that the rows another
        // user stored since (or that a getter held for a range of rows left out) go too. Rows that keep their owner
        // go as their reader knew them, and the owner's delete is refused over the others (keptByOtherRows).
        if (held && child.read && collection && !keepsOwner(collection->layout(), m_layout.table)) {
            child.held.set(nullptr);
            collection = child.read();
        }
        DeleteChilds(collection.get(), HisObject);
    }
}

bool ItemBase::deleteSpansRows() const
{
    if (!rowsKeeping(m_layout.table).empty())
        return true;
    for (const ChildDeclaration &child : childDeclarations()) {
        if (child.roles & ChildDeleted)
            return true;
    }
    return false;
}

bool ItemBase::keptByOtherRows(clsDbLayer &layer, const QString &routine) const
{
    for (const KeepingRows &rows : rowsKeeping(m_layout.table)) {
        const int keyColumn = m_layout.columnIndex(rows.owner->key);
        if (keyColumn < 0)
            continue;
        // Rows that name an owner of another kind (a department, not this dues key of the same number).
        if (!rows.owner->kindColumn.isEmpty()) {
            const int kindColumn = m_layout.columnIndex(rows.owner->kindColumn);
            if (kindColumn < 0 || get(kindColumn).toString() != rows.owner->kindValue)
                continue;
        }
        QVariant computed;
        const QVariant key = writtenValue(keyColumn, computed);
        const DBRecordsetPtr found = layer.OpenNative(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                .arg(rows.layout->table, QLatin1String(rows.layout->columns[size_t(rows.owner->column)].column)),
            {key}, m_layout.itemClass, routine);
        // A look-up that failed has reported why; the delete stops on it.
        if (!found)
            return true;
        if (!found->Eof()) {
            context().Notice(13, rows.owner->keptNotice, m_layout.itemClass, routine);
            return true;
        }
    }
    return false;
}

void ItemBase::validateDeclaredChildren(ValCollection &messages) const
{
    // Only the collections the item holds: what was never read holds no change. Each stops at its first failing
    // item, and none runs once a message is there.
    const std::vector<ChildDeclaration> declarations = childDeclarations();
    if (declarations.empty())
        return;
    ValCollectionPtr found = std::make_shared<ValCollection>();
    for (const ChildDeclaration &child : declarations) {
        if (child.roles & ChildValidated)
            found = ValidateChilds(found, child.held.get().get());
    }
    messages.append(*found);
}

void ItemBase::clearDeclaredChildren()
{
    for (const ChildDeclaration &child : childDeclarations())
        child.held.set(nullptr);
}

QString ItemBase::uniqueMessage(int column) const
{
    for (const auto &[messageColumn, message] : m_layout.uniqueMessages) {
        if (messageColumn == column)
            return message.arg(conv::CStr(get(column)));
    }
    return QString();
}

QString ItemBase::uniqueViolation(const QString &table, const QStringList &fields) const
{
    if (table.compare(m_layout.table, Qt::CaseInsensitive) != 0)
        return QString();
    for (const QString &field : fields) {
        const int column = m_layout.columnIndex(field);
        const QString message = column < 0 ? QString() : uniqueMessage(column);
        if (!message.isEmpty())
            return message;
    }
    return QString();
}

// What the user reads when a unique index refused the item's row.
class ItemBase::UniqueViolation final : public clsDbLayer::UniqueMessage
{
public:
    explicit UniqueViolation(const ItemBase &item) : m_item(item) {}
    QString uniqueMessage(const QString &table, const QStringList &fields) const override
    {
        return m_item.uniqueViolation(table, fields);
    }

private:
    const ItemBase &m_item;
};

void ItemBase::Apply(HistoryWriter *HisObject)
{
    DataContext &data = context();
    // Inside an operation a save after a failed one does not start; a save of its own judges only its own errors.
    if (data.InOperation() && data.HasErrors())
        return;
    const UniqueViolation message(*this);
    clsDbLayer::UniqueMessageScope refused(data.DBLayer(), message);
    // A delete that takes or is kept by other rows is one unit with them.
    if (!m_layout.ownTransaction && !(m_status == StatusDeleted && deleteSpansRows())) {
        // A save that no unit of work holds still writes its row, its children and its history in one transaction
        // of its own, which keeps what its statements wrote as they left it, as each of them would stand alone.
        clsDbLayer *layer = data.DBLayer();
        std::optional<DBTransaction> alone;
        if (layer && layer->IsOpen() && layer->TransactionLevel() == 0)
            alone.emplace(layer, m_layout.itemClass, QStringLiteral("Apply"));
        ErrorScope save(data);
        dispatchSave(HisObject);
        if (alone)
            alone->commit();
        return;
    }
    UnitOfWork save(data);
    if (!save.begun())
        return;
    save.keep(*this);
    dispatchSave(HisObject);
    if (save.commit())
        SetOldValues();
}

struct ItemBase::HeldChildrenState
{
    struct Held
    {
        std::shared_ptr<CollectionBase> collection; // nullptr: not created before the save
        CollectionBase::SaveState items;
    };
    std::vector<Held> held; // in the order of heldChildren
};

ItemBase::SaveState ItemBase::saveState() const
{
    SaveState state{m_status, everyValue(), m_old, m_oldIsCurrent, m_storedStamp, m_storedVersion, nullptr};
    const std::vector<ChildDeclaration> slots = childDeclarations();
    if (slots.empty())
        return state;
    auto children = std::make_shared<HeldChildrenState>();
    for (const ChildDeclaration &slot : slots) {
        const std::shared_ptr<CollectionBase> collection = slot.held.get();
        children->held.push_back({collection, collection ? collection->saveState() : CollectionBase::SaveState()});
    }
    state.children = std::move(children);
    return state;
}

void ItemBase::rolledBack(const SaveState &before)
{
    m_status = before.status;
    m_old = before.old;
    m_oldIsCurrent = before.oldIsCurrent;
    m_storedStamp = before.storedStamp;
    m_storedVersion = before.storedVersion;
    // A new item keeps what was typed into it: its saved copy is only the empty start, and no row was written.
    if (before.status == StatusNew || m_layout.rollbackKeepsEdits)
        m_values = before.values;
    else
        m_values = m_oldIsCurrent ? before.values : m_old;
    m_places.reset();
    if (!before.children)
        return;
    const std::vector<ChildDeclaration> slots = childDeclarations();
    for (size_t i = 0; i < slots.size() && i < before.children->held.size(); ++i) {
        const HeldChildrenState::Held &held = before.children->held[i];
        slots[i].held.set(held.collection);
        if (held.collection)
            held.collection->rolledBack(held.items);
    }
}

void ItemBase::restoreState(const SaveState &state)
{
    m_status = state.status;
    m_values = state.values;
    m_places.reset();
    m_old = state.old;
    m_oldIsCurrent = state.oldIsCurrent;
    m_storedStamp = state.storedStamp;
    m_storedVersion = state.storedVersion;
}

void ItemBase::dispatchSave(HistoryWriter *HisObject)
{
    switch (m_status) {
    case StatusNew:
        XX_Insert(HisObject);
        break;
    case StatusChanged:
        XX_Update(HisObject);
        break;
    case StatusDeleted: {
        // The child rows go first, each through its own class, so that every one leaves its history row.
        deleteDeclaredChildren(HisObject);
        if (!context().HasErrors())
            XX_Delete(HisObject);
        // Looked up after the row went, under the delete's write lock: no other user stores a row under it since.
        clsDbLayer *layer = context().DBLayer();
        if (!context().HasErrors() && layer)
            keptByOtherRows(*layer, QStringLiteral("XX_Delete"));
        break;
    }
    default:
        if (m_layout.applyChildsWhenUnchanged)
            applyChildren(HisObject);
        break;
    }
}

class ItemBase::InsertValues final : public DBBoundValues
{
public:
    InsertValues(const ItemBase &item, qint32 newId) : m_item(item), m_newId(newId) {}
    int count() const override { return int(m_item.m_layout.insertedColumns.size()); }
    const QVariant &at(int position, QVariant &computed) const override
    {
        const int column = m_item.m_layout.insertedColumns[size_t(position)];
        return column == m_item.m_layout.idColumn ? (computed = m_newId) : m_item.writtenValue(column, computed);
    }

private:
    const ItemBase &m_item;
    const qint32 m_newId;
};

Statement ItemBase::insertStatement(qint32 newId) const
{
    Statement statement;
    const InsertValues values(*this, newId);
    QVariant computed;
    for (int i = 0; i < values.count(); ++i)
        statement.values << values.at(i, computed);
    statement.sql = m_layout.insertSql.SQL();
    return statement;
}

Statement ItemBase::updateStatement(bool counted) const
{
    Statement statement;
    QStringList assignments;
    QVariant computed;
    for (size_t c = 0; c < m_layout.columns.size(); ++c) {
        const ColumnLayout &layout = m_layout.columns[c];
        const int column = int(c);
        if ((layout.flags & NotUpdated) || column == m_layout.luserColumn)
            continue;
        // The stamp too: a save within the second of the stored stamp leaves the item's value as it was, while the
        // row may carry another user's.
        const bool always = (column == m_layout.idColumn && m_layout.updateAlwaysWritesId) ||
                            column == m_layout.laenderungColumn ||
                            ((layout.flags & AlwaysUpdated) && alwaysUpdatedDue(column));
        // The stored field is compared and the getter's value written: a getter that corrects a stored value
        // (and took the corrected one as the saved copy) thus writes the correction.
        if (!always && value(column) == old(c))
            continue;
        assignments << QString::fromLatin1(layout.column) + QStringLiteral("=?");
        statement.values << writtenValue(column, computed);
    }
    // The last writer is always written, so that the statement is never empty.
    assignments << QString::fromLatin1(m_layout.columns[size_t(m_layout.luserColumn)].column) + QStringLiteral("=?");
    statement.values << writtenValue(m_layout.luserColumn, computed);
    const QString version = TableDefs::rowVersionColumn();
    if (m_storedVersion) {
        assignments << version + QStringLiteral("=?");
        statement.values << *m_storedVersion + 1;
    } else if (counted) {
        // A row read without its count (a list of a few columns, a save over another user's change) is counted on
        // all the same, so that every window holding it sees the save.
        assignments << QStringLiteral("%1=%1+1").arg(version);
    }
    statement.sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?").arg(m_layout.table, assignments.join(QStringLiteral(", ")));
    statement.values << ID();
    appendStoredVersionCondition(statement);
    return statement;
}

Statement ItemBase::deleteStatement() const
{
    Statement statement;
    statement.sql = QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(m_layout.table);
    statement.values << ID();
    appendStoredVersionCondition(statement);
    return statement;
}

void ItemBase::appendStoredVersionCondition(Statement &statement) const
{
    // The row is written or deleted only as this item read or last wrote it: its count of updates tells apart every
    // save, also two within one second; the stamp besides catches a statement that stamped the row without
    // counting.
    if (m_storedVersion) {
        statement.sql += QStringLiteral(" AND %1 = ?").arg(TableDefs::rowVersionColumn());
        statement.values << *m_storedVersion;
    }
    if (m_storedStamp) {
        // Stamps are whole seconds, so half a second tells two of them apart whatever rounding the stored day
        // fraction went through.
        const QString stamp = QString::fromLatin1(m_layout.columns[size_t(m_layout.laenderungColumn)].column);
        if (m_storedStamp->isNull()) {
            statement.sql += QStringLiteral(" AND %1 IS NULL").arg(stamp);
        } else {
            statement.sql += QStringLiteral(" AND ABS(%1 - ?) < 0.000005").arg(stamp);
            statement.values << *m_storedStamp;
        }
    }
}

const QVariant &ItemBase::numberForTable(const QVariant &value, QVariant &computed) const
{
    if (value.isNull())
        return value;
    const QString text = conv::CStr(value);
    if (text.isEmpty())
        return computed = QVariant();
    // numbersWritable has let only whole numbers through.
    return isWholeNumber(text) ? (computed = text.toDouble()) : value;
}

bool ItemBase::numbersWritable(const QString &routine) const
{
    QVariant computed;
    for (const int c : m_layout.numberTextColumns) {
        const ColumnLayout &layout = m_layout.columns[size_t(c)];
        const QString text = conv::CStr(valueForWrite(c, computed));
        if (text.isEmpty() || isWholeNumber(text))
            continue;
        reportError(QStringLiteral("Typen unverträglich: \"%1\" ist keine ganze Zahl (%2).")
                        .arg(text, QString::fromLatin1(layout.property)),
                    routine);
        return false;
    }
    return true;
}

void ItemBase::stampWriter()
{
    // As a Let of the stamp: announced to a listener, the status left alone. The row's count of updates, not the
    // stamp, tells saves apart.
    context().writerStamp().apply(m_layout, [this](int column, const QVariant &value) { let(column, value); });
}

void ItemBase::XX_Insert(HistoryWriter *HisObject)
{
    bool cancel = false;
    if (m_heard)
        Q_EMIT BeforeInsert(cancel);
    if (cancel)
        return;
    if (!validForSave(QStringLiteral("XX_Insert")))
        return;
    DataContext &data = context();
    clsDbLayer *layer = data.DBLayer();
    if (!layer)
        return;
    const qint32 newId =
        layer->GetNewId(m_layout.table, QStringLiteral("ID"), m_layout.itemClass, QStringLiteral("XX_Insert"));
    if (newId < 1)
        return;
    m_insertingId = newId;
    stampWriter();
    if (!beforeWrite(true) || data.HasErrors() || !numbersWritable(QStringLiteral("XX_Insert")))
        return;
    if (!writeUnderOwners(*layer, QStringLiteral("XX_Insert"), [&] {
            layer->ExecuteNative(m_layout.insertSql, InsertValues(*this, newId), m_layout.itemClass,
                                 QStringLiteral("XX_Insert"));
        }))
        return;
    store(m_layout.idColumn, newId);
    m_storedStamp = value(m_layout.laenderungColumn);
    m_storedVersion.reset();
    if (layer->tableDefs().hasRowVersion(m_layout.table))
        m_storedVersion = 0;
    if (m_heard)
        Q_EMIT AfterInsert();
    m_status = StatusUnchanged;
    afterWrite(true);
    if (data.HasErrors())
        return;
    if (m_layout.history == HistoryRule::OnInsertAndUpdate)
        XX_CreateHistory();
    if (m_layout.setOldValuesAfterInsert)
        SetOldValues();
    applyChildren(HisObject);
}

void ItemBase::XX_Update(HistoryWriter *HisObject)
{
    bool cancel = false;
    if (m_heard)
        Q_EMIT BeforeUpdate(cancel);
    if (cancel)
        return;
    if (!validForSave(QStringLiteral("XX_Update")))
        return;
    DataContext &data = context();
    clsDbLayer *layer = data.DBLayer();
    if (!layer)
        return;
    stampWriter();
    if (!beforeWrite(false) || data.HasErrors() || !numbersWritable(QStringLiteral("XX_Update")))
        return;
    // Counted before the transaction around the check ends.
    qint64 updated = 0;
    const auto update = [&] {
        const Statement statement = updateStatement(layer->tableDefs().hasRowVersion(m_layout.table));
        layer->ExecuteSQL(statement.sql, statement.values, m_layout.itemClass, QStringLiteral("XX_Update"));
        updated = layer->RecordsAffected();
    };
    if (!writeUnderOwners(*layer, QStringLiteral("XX_Update"), [&] {
            update();
            if (updated == 0 && !data.HasErrors() && takeOwnEarlierWrites(*layer, true)) {
                stampWriter();
                update();
            }
        }))
        return;
    if (updated == 0 && (m_storedStamp || m_storedVersion)) {
        reportConcurrentChange(*layer, QStringLiteral("XX_Update"));
        return;
    }
    m_storedStamp = value(m_layout.laenderungColumn);
    if (m_storedVersion)
        ++*m_storedVersion;
    if (m_heard)
        Q_EMIT AfterUpdate();
    m_status = StatusUnchanged;
    afterWrite(false);
    if (data.HasErrors())
        return;
    if (m_layout.history == HistoryRule::OnUpdateToCaller)
        writeHistory(HisObject, true);
    else if (m_layout.history != HistoryRule::None)
        XX_CreateHistory();
    if (m_layout.setOldValuesAfterUpdate)
        SetOldValues();
    applyChildren(HisObject);
}

bool ItemBase::takeOwnEarlierWrites(clsDbLayer &layer, bool keepEdits)
{
    if (!m_storedVersion || m_status == StatusNew || ID() < 1)
        return false;
    const std::optional<clsDbLayer::RowBefore> before = layer.rowBeforeOwnWrites(m_layout.table, ID());
    if (!before || before->version != *m_storedVersion)
        return false;
    // The stamp as the statement's condition compares it.
    if (m_storedStamp) {
        if (m_storedStamp->isNull() != !before->stamp)
            return false;
        if (before->stamp && std::abs(conv::toJetDate(m_storedStamp->toDateTime()) - *before->stamp) >= 0.000005)
            return false;
    }
    if (keepEdits)
        return RebaseOnStoredRow();
    ExpectStoredVersion();
    return true;
}

bool ItemBase::rowStored(clsDbLayer &layer) const
{
    const DBRecordsetPtr rows = layer.OpenRecordset(QStringLiteral("Select ID from %1 where ID=?").arg(m_layout.table),
                                                    {ID()}, QString(), QString());
    return !rows || rows->RecordCount() > 0;
}

void ItemBase::reportConcurrentChange(clsDbLayer &layer, const QString &routine) const
{
    // Another user's work, no fault of the program: the user is told with a notice.
    context().Notice(13,
                     rowStored(layer) ? QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer "
                                                       "geändert. Die Änderungen wurden nicht gespeichert. Bitte laden "
                                                       "Sie die Daten neu.")
                                      : goneNotice(),
                     m_layout.itemClass, routine);
}

const TableLayout::Owner *ItemBase::goneOwner(clsDbLayer &layer, const QString &routine, bool &unread) const
{
    unread = false;
    for (const TableLayout::Owner &owner : m_layout.owners) {
        if (owner.column < 0)
            continue;
        if (owner.onlyWhenNamedAnew && m_status != StatusNew && !columnChanged(owner.column))
            continue;
        QVariant computed;
        const qint64 key = conv::CLng(writtenValue(owner.column, computed));
        // A row that names no owner (a letter of no member) has none to lose, nor one that names itself (an
        // address that pays for itself).
        if (key < 1 || namesItself(owner, key))
            continue;
        clsDbLayer *holder = owner.database ? owner.database() : &layer;
        if (!holder)
            continue;
        QVariantList values{key};
        QString ofKind;
        if (!owner.kindColumn.isEmpty()) {
            ofKind = QStringLiteral(" AND %1 = ?").arg(owner.kindColumn);
            values << owner.kindValue;
        }
        const DBRecordsetPtr rows = holder->OpenNative(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?%3 LIMIT 1").arg(owner.table, owner.key, ofKind), values,
            m_layout.itemClass, routine);
        if (!rows) {
            unread = true;
            return nullptr;
        }
        if (rows->Eof())
            return &owner;
    }
    return nullptr;
}

bool ItemBase::ownersStored(clsDbLayer &layer, const QString &routine) const
{
    bool unread = false;
    if (const TableLayout::Owner *gone = goneOwner(layer, routine, unread)) {
        context().Notice(13, ownerGoneNotice(*gone), m_layout.itemClass, routine);
        return false;
    }
    return !unread;
}

bool ItemBase::namesItself(const TableLayout::Owner &owner, qint64 key) const
{
    if (owner.database || owner.table.compare(m_layout.table, Qt::CaseInsensitive) != 0)
        return false;
    const int keyColumn = m_layout.columnIndex(owner.key);
    if (keyColumn < 0)
        return false;
    // Of a table whose kinds number their rows each on their own, only a row of the owner's kind (a dues key names
    // a department, not itself, by the same number).
    if (!owner.kindColumn.isEmpty()) {
        const int kindColumn = m_layout.columnIndex(owner.kindColumn);
        if (kindColumn < 0 || get(kindColumn).toString() != owner.kindValue)
            return false;
    }
    QVariant computed;
    return conv::CLng(writtenValue(keyColumn, computed)) == key;
}

QString ItemBase::ownerGoneNotice(const TableLayout::Owner &owner) const
{
    QVariant computed;
    const qint64 key = conv::CLng(writtenValue(owner.column, computed));
    return !owner.database && context().deletedHere(owner.table, owner.key, key) ? owner.goneHereMessage
                                                                                 : owner.goneMessage;
}

void ItemBase::noteDeletedHere() const
{
    DataContext &data = context();
    data.noteDeletedHere(m_layout.table, QStringLiteral("ID"), ID());
    for (const QString &key : ownerKeysOf(m_layout.table)) {
        const int column = m_layout.columnIndex(key);
        QVariant computed;
        if (column >= 0)
            data.noteDeletedHere(m_layout.table, key, conv::CLng(writtenValue(column, computed)));
    }
}

bool ItemBase::writeUnderOwners(clsDbLayer &layer, const QString &routine, const std::function<void()> &statement)
{
    DataContext &data = context();
    // Outside a transaction the check and the statement get one of their own: between them no other user deletes
    // an owner.
    std::optional<UnitOfWork> checked;
    if (!m_layout.owners.empty() && layer.TransactionLevel() == 0) {
        checked.emplace(data, m_layout.itemClass, routine);
        if (!checked->begun())
            return false;
    }
    if (!ownersStored(layer, routine))
        return false;
    statement();
    if (data.HasErrors())
        return false;
    return !checked || checked->commit();
}

bool ItemBase::RowGone() const
{
    clsDbLayer *layer = context().DBLayer();
    return layer && m_status != StatusNew && ID() >= 1 && !rowStored(*layer);
}

QString ItemBase::OwnerGoneNotice() const
{
    clsDbLayer *layer = context().DBLayer();
    bool unread = false;
    const TableLayout::Owner *gone = layer ? goneOwner(*layer, QStringLiteral("OwnerGone"), unread) : nullptr;
    return gone ? ownerGoneNotice(*gone) : QString();
}

QString ItemBase::rowGoneMessage()
{
    return QStringLiteral("Der Datensatz wurde mittlerweile von einem anderen Benutzer gelöscht. Die Änderungen wurden "
                          "nicht gespeichert.");
}

QString ItemBase::goneMessage() const
{
    return rowGoneMessage();
}

QString ItemBase::goneHereMessage() const
{
    return QStringLiteral("Der Datensatz wurde mittlerweile gelöscht. Die Änderungen wurden nicht gespeichert.");
}

QString ItemBase::goneNotice() const
{
    return context().deletedHere(m_layout.table, QStringLiteral("ID"), ID()) ? goneHereMessage() : goneMessage();
}

void ItemBase::XX_Delete(HistoryWriter *HisObject)
{
    DataContext &data = context();
    if (data.HasErrors())
        return;
    clsDbLayer *layer = data.DBLayer();
    if (!layer)
        return;
    const auto remove = [&] {
        const Statement statement = deleteStatement();
        return layer->ExecuteSQL(statement.sql, statement.values, m_layout.itemClass, QStringLiteral("XX_Delete"));
    };
    if (!remove())
        return;
    // A row another user changed since it was read is not deleted; one deleted already is gone as asked, and one
    // only this work changed since (an earlier step of it) goes as it is stored now.
    if (layer->RecordsAffected() == 0 && (m_storedStamp || m_storedVersion) && rowStored(*layer) &&
        (!takeOwnEarlierWrites(*layer, false) || !remove() || layer->RecordsAffected() == 0)) {
        if (!data.HasErrors())
            reportConcurrentChange(*layer, QStringLiteral("XX_Delete"));
        return;
    }
    m_status = StatusDeleted;
    const qint64 deleted = layer->RecordsAffected();
    if (deleted > 0)
        noteDeletedHere();
    // A row deleted before (the item saved again with its deleted status) is not deleted twice in the history.
    if (m_layout.historyOfDeletes && deleted > 0) {
        HistoryWriter *writer = HisObject ? HisObject : data.HisObject();
        if (writer)
            writer->AddChange(historyChange(QStringLiteral("ID"), ID(), QStringLiteral("GELÖSCHT")));
    }
}

HistoryChange ItemBase::historyChange(const QString &field, const QVariant &before, const QVariant &after) const
{
    HistoryChange change;
    change.TABELLE = m_layout.table;
    change.Feld = field;
    change.WERTALT = before;
    change.WERTNEU = after;
    change.USER = context().CurrentUser();
    change.DSID = ID();
    change.ADR_INR = historyAdrInr();
    return change;
}

void ItemBase::XX_CreateHistory()
{
    writeHistory(context().HisObject(), false);
}

void ItemBase::writeHistory(HistoryWriter *writer, bool callersHistory)
{
    if (!writer)
        return;
    for (size_t c = 0; c < m_layout.columns.size(); ++c) {
        const ColumnLayout &layout = m_layout.columns[c];
        if ((int(c) == m_layout.laenderungColumn && !callersHistory) || (layout.flags & NotAudited) ||
            value(int(c)) == old(c))
            continue;
        // A column whose getter gives what it held before (a value it hides or reads as empty) has not changed.
        const QVariant after = get(int(c));
        if (after == old(c))
            continue;
        HistoryChange change = historyChange(QString::fromLatin1(layout.column), old(c), after);
        if (callersHistory)
            change.DSID = 0;
        writer->AddChange(change);
    }
}

} // namespace pattern

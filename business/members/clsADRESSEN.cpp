#include "tavoro/members/clsADRESSEN.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/masterdata/clsVORBELEGUNGEN.h"
#include "tavoro/members/clsKOMMUNIKATION.h"

#include <limits>
#include <QScopeGuard>

namespace {
const QString byId = QStringLiteral("Select * from ADRESSEN where ID=?");
// Set while Item hands an address out: one made on demand then is read whole at once, not first as a list item.
thread_local bool adressenItemReadsWhole = false;
} // namespace

namespace {

// Where the condition that begins at `from` ends: at a GROUP BY, HAVING or ORDER BY outside parentheses and quoted
// texts, else at the end of the statement.
qsizetype conditionEnd(const QString &statement, qsizetype from)
{
    int depth = 0;
    QChar closing;
    for (qsizetype i = from; i < statement.size(); ++i) {
        const QChar c = statement[i];
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            closing = c;
        else if (c == QLatin1Char('['))
            closing = QLatin1Char(']');
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && i > from && statement[i - 1].isSpace()) {
            for (const char *clause : {"GROUP BY", "HAVING", "ORDER BY"}) {
                if (QStringView(statement).mid(i).startsWith(QLatin1String(clause), Qt::CaseInsensitive))
                    return i;
            }
        }
    }
    return statement.size();
}

} // namespace

QString clsADRESSEN::withFormerMembersCondition(const QString &statement, bool KZEhemalige)
{
    // A statement over several tables names the address columns with their table.
    const QString prefix =
        statement.contains(QLatin1String("ADRESSEN,"), Qt::CaseInsensitive) ? QStringLiteral("ADRESSEN.") : QString();
    const QString where = QStringLiteral("WHERE ");
    // The statement's own condition goes into parentheses, so that the one on former members holds for each of its
    // alternatives.
    const auto before = [&](qsizetype p, const QString &condition) -> QString {
        const qsizetype start = p + where.size();
        const qsizetype end = conditionEnd(statement, start);
        const QString rest = statement.mid(end);
        return statement.left(start) + QStringLiteral(" (") + condition + QStringLiteral(") AND (") +
               statement.mid(start, end - start).trimmed() + QLatin1Char(')') +
               (rest.isEmpty() ? QString() : QLatin1Char(' ') + rest);
    };
    if (KZEhemalige) {
        if (statement.contains(QLatin1String("KZEHEMALIG")) || !statement.contains(where))
            return statement;
        return before(statement.indexOf(where),
                      prefix + QStringLiteral("KZEHEMALIG=TRUE OR ") + prefix + QStringLiteral("KZEHEMALIG=FALSE"));
    }
    if (statement.contains(QLatin1String("KZEHEMALIG"), Qt::CaseInsensitive))
        return statement;
    const qsizetype p = statement.indexOf(where, 0, Qt::CaseInsensitive);
    if (p >= 0)
        return before(p, prefix + QStringLiteral("KZEHEMALIG=FALSE"));
    const qsizetype q = statement.indexOf(QLatin1String("ORDER BY"), 0, Qt::CaseInsensitive);
    if (q >= 0)
        return statement.left(q) + QStringLiteral(" WHERE (") + prefix + QStringLiteral("KZEHEMALIG=FALSE) ") +
               statement.mid(q - 1);
    return statement + QStringLiteral(" WHERE ") + prefix + QStringLiteral("KZEHEMALIG=FALSE");
}

std::shared_ptr<clsADRESSENItem> clsADRESSEN::Add(qint16 Status, qint32 ID, bool MitVorbelegung)
{
    std::shared_ptr<clsVORBELEGUNGEN> defaults;
    if (MitVorbelegung) {
        // The default values are the current user's, held by the root.
        auto *root = qobject_cast<clsApplication *>(Parent());
        defaults = root ? root->Vorbelegungen() : nullptr;
        if (!defaults) {
            reportError(QStringLiteral("Die Adressliste kennt keine Vorbelegungen."), QStringLiteral("Add"));
            return nullptr;
        }
    }
    m_withColKey = true;
    const std::shared_ptr<clsADRESSENItem> item = typed(addItem(Status, ID));
    if (!item)
        return nullptr;
    // A new address is never read from the database.
    if (Status == pattern::StatusNew)
        item->Loaded = true;
    if (defaults)
        defaults->applyDefaults(*item);
    return item;
}

pattern::ItemKey clsADRESSEN::keyFor(qint32 ID, const QVariant &key) const
{
    return m_withColKey ? Collection::keyFor(ID, key) : pattern::ItemKey();
}

bool clsADRESSEN::loadsColumn(int column) const
{
    // A load by statement makes its items on demand unless it reads whole rows (OpenComplete); a row without an ID
    // that the load cannot read again later becomes a list item.
    return m_wholeRows || clsADRESSENItem::isListColumn(column);
}

bool clsADRESSEN::loadsOnDemand() const
{
    return !m_wholeRows;
}

void clsADRESSEN::loadStatement(const QString &statement, const QVariantList &values, bool withColKey)
{
    m_withColKey = withColKey;
    load(statement, values);
    m_withColKey = true;
}

void clsADRESSEN::loadInto(clsADRESSENItem &item, qint32 ID)
{
    // Whatever was set on the item before gives way to the stored row.
    if (!readStored(item, ID))
        return;
    item.SetOldValues();
    item.Loaded = true;
    item.setStatus(pattern::StatusUnchanged);
}

// An address made on demand is the list item the load would have made: the list columns of its stored row, completed
// by Item like every list item; Item reads its page whole at once.
const std::vector<bool> &clsADRESSEN::onDemandColumns() const
{
    static const std::vector<bool> listColumns = [] {
        const pattern::TableLayout &table = clsADRESSENItem::tableLayout();
        std::vector<bool> kept(table.columns.size());
        for (size_t c = 0; c < table.columns.size(); ++c)
            kept[c] = clsADRESSENItem::isListColumn(int(c));
        return kept;
    }();
    return adressenItemReadsWhole ? Collection::onDemandColumns() : listColumns;
}

std::vector<pattern::ItemBase *> clsADRESSEN::readOnDemand(const std::vector<pattern::ItemBase *> &items)
{
    std::vector<pattern::ItemBase *> read = readStored(items, onDemandColumns());
    if (adressenItemReadsWhole) {
        for (pattern::ItemBase *item : read)
            static_cast<clsADRESSENItem *>(item)->Loaded = true;
    }
    return read;
}

void clsADRESSEN::OpenCollection(const QString &SQL, qint32 ID, clsADRESSENItem *LoadForItem, bool WithColKey,
                                 bool KZEhemalige, bool)
{
    if (ID >= 1) {
        if (LoadForItem)
            loadInto(*LoadForItem, ID);
        else
            loadStatement(byId, {ID}, WithColKey);
        return;
    }
    QString statement = SQL;
    QVariantList values;
    if (statement.isEmpty()) {
        statement = CollectionBase::SQL();
        values = statementValues();
    }
    if (statement.isEmpty())
        statement = QStringLiteral("Select * from ADRESSEN");
    setStatement(statement, values);
    statement = withFormerMembersCondition(statement, KZEhemalige);
    if (LoadForItem) {
        // Only a load by ID reads into an item; a statement names the row to read by its first ID.
        clsDbLayer *layer = context().DBLayer();
        const DBRecordsetPtr rows = layer ? layer->OpenRecordset(statement, values) : nullptr;
        if (rows && rows->RecordCount() > 0)
            loadInto(*LoadForItem, conv::CLng(rows->FieldValue(QStringLiteral("ID"))));
        return;
    }
    loadStatement(statement, values, WithColKey);
}

void clsADRESSEN::OpenCollection(const QString &SQL, const QVariantList &values, bool WithColKey, bool KZEhemalige)
{
    setStatement(SQL, values);
    loadStatement(withFormerMembersCondition(SQL, KZEhemalige), values, WithColKey);
}

void clsADRESSEN::OpenComplete(const QString &SQL, const QVariantList &values)
{
    const qint32 before = CountAll();
    m_wholeRows = true;
    OpenCollection(SQL, values);
    m_wholeRows = false;
    for (size_t i = size_t(before); i < items().size(); ++i)
        static_cast<clsADRESSENItem *>(items()[i].get())->Loaded = true;
}

void clsADRESSEN::Refresh(const QString &SQL)
{
    bool cancel = false;
    Q_EMIT BeforeRefresh(cancel);
    if (cancel)
        return;
    clearItems();
    OpenCollection(SQL);
    Q_EMIT AfterRefresh();
}

void clsADRESSEN::RefreshOrderedBy(const QString &Column)
{
    QString statement = CollectionBase::SQL();
    if (statement.isEmpty())
        statement = QStringLiteral("Select * from ADRESSEN");
    const int orderBy = statement.lastIndexOf(QStringLiteral("ORDER BY"), -1, Qt::CaseInsensitive);
    if (orderBy >= 0)
        statement.truncate(orderBy);
    statement = statement.trimmed() + QStringLiteral(" order by ") + Column;
    reloadWith(statement, statementValues());
}

void clsADRESSEN::reloadWith(const QString &statement, const QVariantList &values)
{
    bool cancel = false;
    Q_EMIT BeforeRefresh(cancel);
    if (cancel)
        return;
    clearItems();
    OpenCollection(statement, values);
    Q_EMIT AfterRefresh();
}

pattern::ItemPtr clsADRESSEN::ItemAt(const QVariant &Index)
{
    pattern::ItemPtr item;
    {
        adressenItemReadsWhole = true;
        const auto listItemsAgain = qScopeGuard([] { adressenItemReadsWhole = false; });
        item = entryAt(Index);
    }
    auto *address = dynamic_cast<clsADRESSENItem *>(item.get());
    // A new address is never read from the database.
    if (address && !address->Loaded && address->Status() != pattern::StatusNew && address->ID() >= 1)
        loadInto(*address, address->ID());
    Q_EMIT GetItem(item);
    return item;
}

void clsADRESSEN::ClearChilds()
{
    // An address not made yet holds no children.
    for (const pattern::ItemPtr &item : madeItems()) {
        if (item)
            static_cast<clsADRESSENItem *>(item.get())->ClearChilds();
    }
}

bool clsADRESSEN::Doppelpruefung(const QString &VORNAME, const QString &Nachname, const QString &Geburtsdatum)
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return false;
    QString sql = QStringLiteral("SELECT ID FROM ADRESSEN WHERE VORNAME=? AND NAME1 = ?");
    QVariantList values{VORNAME, Nachname};
    if (!Geburtsdatum.isEmpty()) {
        bool ok = true;
        const QDateTime birth = conv::CDate(Geburtsdatum, &ok);
        if (!ok) {
            reportError(QStringLiteral("Typen unverträglich"), QStringLiteral("Doppelpruefung"));
            return false;
        }
        sql += QStringLiteral(" AND GEBTAG=?");
        values << birth;
    }
    const DBRecordsetPtr rows = layer->OpenRecordset(sql, values, QString(), QString());
    return rows && rows->RecordCount() > 0;
}

void clsADRESSEN::Search(const QString &SearchFor, const QString &SQL)
{
    // The search text is bound, never pasted into the statement. A search reads every address, as no index serves
    // LIKE: ordered by "+NAME1" (the surname in its own German order all the same) SQLite reads the table straight
    // through and sorts the few found, instead of walking the surname index and seeking each row of the table.
    QString statement = SQL;
    QVariantList values;
    if (!statement.isEmpty()) {
        // the caller's statement as it stands
    } else if (conv::IsNumeric(SearchFor)) {
        statement = QStringLiteral("SELECT * FROM ADRESSEN WHERE ((NAME1 LIKE ? OR MITGL_NR = ?)) ORDER BY +NAME1 ASC");
        // Digits as the exact whole number: beyond 2^53 the nearest double is another member's number.
        bool whole = false;
        const qint64 number = SearchFor.trimmed().toLongLong(&whole);
        values = {SearchFor, whole ? QVariant(number) : QVariant(conv::CDbl(SearchFor))};
    } else if (!SearchFor.isEmpty()) {
        statement =
            QStringLiteral("SELECT * FROM ADRESSEN WHERE ((NAME1 LIKE ?) OR (VORNAME LIKE ?) OR (STRASSE LIKE ?) "
                           "OR (ORT LIKE ?)) ORDER BY +NAME1 ASC");
        values = {SearchFor, SearchFor, SearchFor, SearchFor};
    } else {
        statement = QStringLiteral("Select * from ADRESSEN ORDER BY NAME1 ASC");
    }
    reloadWith(statement, values);
}

QVariant clsADRESSEN::AnzahlMitgliederInAbteilung(qint16 AbtNummer, const QString &KZ, const QString &ADR_INR)
{
    const QString routine = QStringLiteral("AnzahlMitgliederInAbteilung (Get)");
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return QVariant();
    QString sql = QStringLiteral("Select count(ID) as ANZAHL FROM ABTEILUNGEN WHERE ");
    QVariantList values;
    if (!ADR_INR.isEmpty()) {
        // Each key is bound on its own; a list that is not made of numbers is refused.
        QStringList marks;
        for (const QString &key : ADR_INR.split(QLatin1Char(','))) {
            if (!conv::IsNumeric(key.trimmed())) {
                reportError(QStringLiteral("Die Adressnummern \"%1\" sind keine Zahlen.").arg(ADR_INR), routine);
                return QVariant();
            }
            marks << QStringLiteral("?");
            values << conv::CDbl(key.trimmed());
        }
        sql += QStringLiteral("ADR_INR IN (%1) AND ").arg(marks.join(QLatin1Char(',')));
    }
    sql += QStringLiteral("NR_ABTEILUNG=?");
    values << AbtNummer;
    if (!KZ.isEmpty()) {
        sql += QStringLiteral(" AND AKTIV=?");
        values << KZ;
    }
    sql += QStringLiteral(" AND (AUSTRITT IS NULL OR AUSTRITT = 0 OR (AUSTRITT > ?))");
    values << platform::now();
    const DBRecordsetPtr rows = layer->OpenRecordset(sql, values, QString(), QString());
    if (!rows)
        return QVariant();
    const qint64 count = rows->RecordCount() > 0 ? rows->Value(0).toLongLong() : 0;
    if (count > std::numeric_limits<qint16>::max()) {
        reportError(QStringLiteral("Überlauf"), routine);
        return QVariant();
    }
    return QVariant::fromValue(qint16(count));
}

qint32 clsADRESSEN::GetPosByValue(const QString &Value, const QString &Property1, const QString &Property2,
                                  const QString &Property3, bool BinaryCompare, qint16 SearchAlignment)
{
    const pattern::TableLayout &table = clsADRESSENItem::tableLayout();
    for (const QString &property : {Property1, Property2, Property3}) {
        if (!property.isEmpty() && table.propertyIndex(property) < 0) {
            reportError(QStringLiteral("Die Adresse hat keine Eigenschaft %1.").arg(property),
                        QStringLiteral("GetPosByValue"));
            return 0;
        }
    }
    const auto matches = [&](const clsADRESSENItem &item, const QString &property) {
        const QString text = conv::CStr(item.valueByName(property));
        if (BinaryCompare)
            return text == Value;
        switch (SearchAlignment) {
        case 1:
            return text.contains(Value, Qt::CaseInsensitive);
        case 2:
            return text.startsWith(Value, Qt::CaseInsensitive);
        case 3:
            return text.endsWith(Value, Qt::CaseSensitive);
        default:
            return false;
        }
    };
    const bool numeric = conv::IsNumeric(Value);
    for (qint32 position = 1; position <= CountAll(); ++position) {
        const std::shared_ptr<clsADRESSENItem> item = Item(position);
        if (!item)
            continue;
        bool found = !Property1.isEmpty() && matches(*item, Property1);
        if (!found && !Property2.isEmpty()) {
            BinaryCompare = numeric;
            found = matches(*item, Property2);
        }
        if (!found && !Property3.isEmpty())
            found = matches(*item, Property3);
        if (found)
            return position;
    }
    return 0;
}

pattern::ItemPtr clsADRESSEN::CreateCopy(pattern::CollectionBase *Parent, const QVariant &Index, bool)
{
    if (!Parent)
        return nullptr;
    if (Index.isNull()) {
        for (qint32 position = 1; position <= CountAll(); ++position)
            CreateCopy(Parent, position, true);
        return nullptr;
    }
    // The source is handed out through Item and so completed before its columns are copied.
    pattern::ItemPtr copy = CollectionBase::CreateCopy(Parent, Index, false);
    // A new address is never read from the database, whatever collection it went into.
    if (auto *address = dynamic_cast<clsADRESSENItem *>(copy.get()))
        address->Loaded = true;
    return copy;
}

std::shared_ptr<clsADRESSENItem> clsADRESSEN::CreateCopyStandard(pattern::CollectionBase *Parent, const QVariant &Index)
{
    const auto copy = std::dynamic_pointer_cast<clsADRESSENItem>(CreateCopy(Parent, Index, false));
    if (!copy)
        return nullptr;
    const std::shared_ptr<clsADRESSENItem> source = Item(Index);
    if (!source) {
        reportError(QStringLiteral("Die Adresse %1 gibt es in der Liste nicht.").arg(conv::CStr(Index)),
                    QStringLiteral("CreateCopyStandard"));
        return nullptr;
    }
    source->Kommunikationen()->CreateCopy(copy->Kommunikationen().get());
    return copy;
}

QVector<QVector<QVariant>> clsADRESSEN::ADRGrid()
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return {};
    // The condition of the last statement restricts the grid; its order gives way to the grid's own.
    QString condition;
    QVariantList values;
    const QString stored = SQL();
    const QString where = QStringLiteral("WHERE ");
    const qsizetype p = stored.indexOf(where, 0, Qt::CaseInsensitive);
    if (p >= 0) {
        condition = stored.mid(p + where.size());
        const qsizetype order = condition.lastIndexOf(QLatin1String("ORDER BY"), -1, Qt::CaseInsensitive);
        if (order >= 0)
            condition = condition.left(order);
        condition = condition.trimmed();
        values = statementValues();
    }
    // One row per address: its main-club membership, or none.
    const QString mainClub =
        QStringLiteral("(((ABTEILUNGEN.NR_ABTEILUNG)=0)) OR (((ABTEILUNGEN.NR_ABTEILUNG) Is Null))");
    QString sql = QStringLiteral(
        "SELECT ADRESSEN.ADR_INR, ADRESSEN.ZAHLER, ADRESSEN.VORNAME, ADRESSEN.NAME1, ADRESSEN.STRASSE, ADRESSEN.LAND, "
        "ADRESSEN.PLZ, ADRESSEN.ORT, ADRESSEN.TELEFON_PRIVAT, ADRESSEN.FAX_GESCHAEFT, ADRESSEN.EMAIL, "
        "ADRESSEN.KZEHEMALIG, ADRESSEN.MITGL_NR, ABTEILUNGEN.AUSTRITT "
        " FROM ADRESSEN LEFT JOIN ABTEILUNGEN ON ADRESSEN.ADR_INR = ABTEILUNGEN.ADR_INR ");
    if (condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + mainClub;
    else
        sql += QStringLiteral(" WHERE (") + mainClub + QStringLiteral(") AND (") + condition + QLatin1Char(')');
    sql += QStringLiteral(" ORDER BY NAME1 ASC ");
    const DBRecordsetPtr rows = layer->OpenRecordset(sql, values, QString(), QString());
    if (!rows || rows->Eof())
        return {};
    return rows->GetRows();
}

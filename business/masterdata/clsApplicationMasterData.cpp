// The root's catalogue cache, the current user's default values and the type-ahead look-ups of postal codes,
// bank codes and salutations.

#include "tavoro/core/clsApplication.h"

#include <limits>

#include "dblayer/clsDbLayer.h"
#include "pattern/DataContext.h"
#include "pattern/RowMarks.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/masterdata/clsBLZItem.h"
#include "tavoro/masterdata/clsPLZItem.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"
#include "tavoro/masterdata/clsVORBELEGUNGEN.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/clsHISTORY.h"

namespace {
// The screens name the searched and the wanted column; only the table's own columns go into the statement.
QString columnOf(const pattern::TableLayout &table, const QString &name)
{
    const int column = table.columnIndex(name.trimmed());
    return column < 0 ? QString() : QString::fromLatin1(table.columns[size_t(column)].column);
}

// The rows whose column `field` begins with `value`, in ascending order of it. The typed text is bound as it
// stands: a bank code or postal code is never padded or otherwise altered.
DBRecordsetPtr prefixRows(const QString &columns, const QString &table, const QString &field, const QString &value)
{
    clsDbLayer *layer = basAllgemein::DBLayer();
    if (!layer)
        return nullptr;
    return layer->OpenRecordset(
        QStringLiteral("select %1 from %2 WHERE %3 like ? order by %3 ASC").arg(columns, table, field),
        {QString(value + layer->SQLWildcard())}, QString(), QString());
}
} // namespace

std::shared_ptr<clsSTAMMDATEN> clsApplication::Stammdaten()
{
    if (!m_stammdaten) {
        m_stammdaten = std::make_shared<clsSTAMMDATEN>();
        m_stammdaten->setParent(this);
    }
    return m_stammdaten;
}

std::shared_ptr<clsVORBELEGUNGEN> clsApplication::Vorbelegungen()
{
    if (!m_vorbelegungen) {
        m_vorbelegungen = std::make_shared<clsVORBELEGUNGEN>();
        m_vorbelegungen->setParent(this);
        m_vorbelegungen->OpenCollection(QStringLiteral("SELECT * FROM VORBELEGUNGEN WHERE USER=?"),
                                        QVariantList{context().CurrentUser()});
    }
    return m_vorbelegungen;
}

QStringList clsApplication::GetColPLZ(const QString &Value, const QString &Feld)
{
    const QString field = columnOf(clsPLZItem::tableLayout(), Feld);
    if (field.isEmpty()) {
        reportError(QStringLiteral("Das Feld \"%1\" gibt es in der Tabelle PLZ nicht.").arg(Feld),
                    QStringLiteral("GetColPLZ"));
        return {};
    }
    QStringList entries;
    const DBRecordsetPtr rows = prefixRows(QStringLiteral("PLZ, NAME"), QStringLiteral("PLZ"), field, Value);
    for (; rows && !rows->Eof(); rows->MoveNext())
        entries << conv::CStr(rows->FieldValue(QStringLiteral("PLZ"), true)) + QLatin1Char('|') +
                       conv::CStr(rows->FieldValue(QStringLiteral("NAME"), true));
    return entries;
}

QStringList clsApplication::GetColAnrede(const QString &Value)
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return {};
    QStringList entries;
    const DBRecordsetPtr rows = layer->OpenRecordset(
        QStringLiteral("select NAME from STAMM2 WHERE ART = 'ANREDE' and NAME like ? order by NAME ASC"),
        {QString(Value + layer->SQLWildcard())}, QString(), QString());
    for (; rows && !rows->Eof(); rows->MoveNext())
        entries << conv::CStr(rows->FieldValue(QStringLiteral("NAME"), true));
    return entries;
}

QStringList clsApplication::GetColBLZ(const QString &Value, const QString &Feld)
{
    const QString field = columnOf(clsBLZItem::tableLayout(), Feld);
    if (field.isEmpty()) {
        reportError(QStringLiteral("Das Feld \"%1\" gibt es in der Tabelle BLZ nicht.").arg(Feld),
                    QStringLiteral("GetColBLZ"));
        return {};
    }
    QStringList entries;
    const DBRecordsetPtr rows = prefixRows(QStringLiteral("BLZ, BANKNAME"), QStringLiteral("BLZ"), field, Value);
    for (; rows && !rows->Eof(); rows->MoveNext())
        entries << conv::CStr(rows->FieldValue(field, true));
    return entries;
}

QString clsApplication::GetStrPLZ(const QString &Value, const QString &Feld, const QString &Ziel)
{
    const QString field = columnOf(clsPLZItem::tableLayout(), Feld);
    const QString target = columnOf(clsPLZItem::tableLayout(), Ziel);
    if (field.isEmpty() || target.isEmpty()) {
        reportError(
            QStringLiteral("Das Feld \"%1\" gibt es in der Tabelle PLZ nicht.").arg(field.isEmpty() ? Feld : Ziel),
            QStringLiteral("GetStrPLZ"));
        return QString();
    }
    const DBRecordsetPtr rows = prefixRows(target, QStringLiteral("PLZ"), field, Value);
    if (!rows || rows->RecordCount() == 0)
        return QString();
    return conv::CStr(rows->FieldValue(target, true));
}

QString clsApplication::GetStrBLZ(const QString &Value, const QString &Feld, const QString &Ziel)
{
    const QString field = columnOf(clsBLZItem::tableLayout(), Feld);
    const QString target = columnOf(clsBLZItem::tableLayout(), Ziel);
    if (field.isEmpty() || target.isEmpty()) {
        reportError(
            QStringLiteral("Das Feld \"%1\" gibt es in der Tabelle BLZ nicht.").arg(field.isEmpty() ? Feld : Ziel),
            QStringLiteral("GetStrBLZ"));
        return QString();
    }
    const DBRecordsetPtr rows = prefixRows(target, QStringLiteral("BLZ"), field, Value);
    if (!rows || rows->RecordCount() == 0)
        return QString();
    return conv::CStr(rows->FieldValue(target, true));
}

qint32 clsApplication::BankleitzahlAendern(const QString &BisherigeBLZ, const QString &NeueBLZ,
                                           const QString &NeuerBankname)
{
    const QString routine = QStringLiteral("BankleitzahlAendern");
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return -1;
    pattern::UnitOfWork work(context());
    if (!work.begun())
        return -1;
    // The codes and the name are bound as typed: whatever they hold, they are values, never part of the statement.
    // Each address is stamped as a save of it would be, so that a member record holding it as it was is refused on
    // its save.
    if (!pattern::updateStamped(context(), clsADRESSENItem::tableLayout(),
                                {.set = QStringLiteral("BLZ = ?1, BANKNAME = ?2"), .where = QStringLiteral("BLZ = ?3")},
                                {NeueBLZ, NeuerBankname, BisherigeBLZ}, QStringLiteral("clsApplication"), routine))
        return -1;
    const qint64 changed = layer->RecordsAffected();
    // One entry per run: the old code, the new code and bank with the number of addresses changed.
    clsHISTORY log;
    log.setParent(this);
    const auto entry =
        log.Add(pattern::StatusNew, QStringLiteral("ADRESSEN"), QStringLiteral("BLZ"), BisherigeBLZ,
                QStringLiteral("%1 %2 (%3 Zeilen)").arg(NeueBLZ, NeuerBankname).arg(changed), DBUsername());
    if (!entry || !work.commit())
        return -1;
    return qint32(qMin<qint64>(changed, std::numeric_limits<qint32>::max()));
}

#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/masterdata/BankAccountRules.h"

#include "core/ModuleLookup.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "pattern/RowMarks.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSELItem.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/dues/clsBSFORTSCHREIBUNGItem.h"
#include "tavoro/members/clsABTEILUNGENItem.h"

#include <QStringList>

namespace {
const QString stamm1Class = QStringLiteral("clsSTAMM1Item");
} // namespace

PATTERN_TABLE_LAYOUT(clsSTAMM1Item, "STAMM1", "clsSTAMM1", CLSSTAMM1_COLUMNS, [](pattern::TableLayout &s) {
    s.setOldValuesAfterInsert = true;
    // The update takes the saved copy itself, once the number change and its references are committed.
    s.setOldValuesAfterUpdate = false;
    // The row and every reference to its number change together or not at all.
    s.ownTransaction = true;
    // The account number's getter stores what it tidies: the saved copy must stay the value as loaded, so
    // that reading the number shows the item dirty until it is saved.
    s.ownGetters = false;
    s.uniqueMessages = {{Col_NR, QStringLiteral("Die Nr %1 ist bereits vergeben.")}};
    // A dues key is stored only under a department that is stored (the main club, 0, always is); the department's
    // delete names the keys that keep it (clsSTAMM1Item::XX_Delete).
    s.belongsTo("ABTEILUNG_NR", QStringLiteral("STAMM1"), QStringLiteral("NR"),
                QStringLiteral("Die Abteilung, der Sie diesen Beitragsschlüssel zugeordnet haben"))
        .ofKind(QStringLiteral("ART"), QStringLiteral("A"))
        .whenNamedAnew();
});

clsSTAMM1Item::clsSTAMM1Item() : ItemBase(tableLayout()) {}

void clsSTAMM1Item::setMEE(const QString &value)
{
    if (Status() == pattern::StatusUnchanged) {
        setStatus(pattern::StatusChanged);
        Q_EMIT Changed(QStringLiteral("MEE"), textValue(Col_MEE), value);
    }
    store(Col_MEE, value);
}

QString clsSTAMM1Item::KONTONUMMER() const
{
    const QString stored = textValue(Col_KONTONUMMER);
    QString tidied = stored;
    tidied.remove(QLatin1Char('-')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    // Kept without an event or a change of status; the saved copy keeps the number as loaded.
    if (tidied != stored)
        const_cast<clsSTAMM1Item *>(this)->store(Col_KONTONUMMER, tidied);
    return tidied;
}

const QVariant &clsSTAMM1Item::getterValue(int column, QVariant &computed) const
{
    if (column == Col_KONTONUMMER)
        return computed = KONTONUMMER();
    return ItemBase::getterValue(column, computed);
}

QString clsSTAMM1Item::lookUpName(CachedName &cache, const QString &table, const QString &art, const QVariant &nr) const
{
    // The name is kept for the number it was read for; a number let since then reads it anew.
    const QString key = conv::CStr(nr);
    if (cache.valid && cache.key == key)
        return cache.name;
    const DBRecordsetPtr rows =
        tavoro::lookUp(QStringLiteral("Select Name from %1 where ART=? AND NR=?").arg(table), {art, nr});
    if (!rows || rows->RecordCount() == 0)
        return QString(); // nothing found is not kept: the next call looks again
    const QString name = conv::CStr(rows->FieldValue(QStringLiteral("NAME"), true));
    if (name.isEmpty())
        return QString();
    cache.valid = true;
    cache.key = key;
    cache.name = name;
    return name;
}

QString clsSTAMM1Item::Abteilung() const
{
    const QString name = lookUpName(m_abteilung, QStringLiteral("STAMM1"), QStringLiteral("A"), ABTEILUNG_NR());
    return name.isEmpty() ? QStringLiteral("_ nicht zugewiesen") : name;
}

QString clsSTAMM1Item::Zahlweise() const
{
    return lookUpName(m_zahlweise, QStringLiteral("STAMM2"), QStringLiteral("ZAHLW"), ZW());
}

QString clsSTAMM1Item::BEITRAGSART() const
{
    return lookUpName(m_beitragsart, QStringLiteral("STAMM2"), QStringLiteral("BA"), BEITR_ART());
}

QString clsSTAMM1Item::Berechnungsart() const
{
    // The calculation kind is kept as text; its number is what the catalogue holds.
    return lookUpName(m_berechnungsart, QStringLiteral("STAMM2"), QStringLiteral("BERART"),
                      conv::Val(BERECH_ART().trimmed()));
}

void clsSTAMM1Item::applyCalculationKind()
{
    const QString kind = BERECH_ART().trimmed();
    const bool workDuty = kind == QLatin1String("5");
    if (kind == QLatin1String("2") || kind == QLatin1String("3") || workDuty)
        setZW(1);
    if (workDuty) {
        setJB(0);
        setBIS_ALTER(0);
        setMEE(QString());
    }
}

bool clsSTAMM1Item::KZinUSE() const
{
    const QString art = ART().toLower();
    QString sql;
    if (art == QLatin1String("a")) {
        // The main club is always in use, with or without memberships.
        if (NR() == 0)
            return true;
        sql = QStringLiteral("SELECT * FROM ABTEILUNGEN WHERE NR_ABTEILUNG=?");
    } else if (art == QLatin1String("b")) {
        sql = QStringLiteral("SELECT * FROM BEITRAGSSCHLUESSEL WHERE NR_BS=?");
    } else {
        return false;
    }
    const DBRecordsetPtr rows = tavoro::lookUp(sql, {NR()});
    // After a failed look-up the entry counts as in use, so that it is not deleted.
    return !rows || rows->RecordCount() > 0;
}

QString clsSTAMM1Item::DeleteRefusal() const
{
    const bool department = ART().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
    if (department && NR() == 0)
        return QStringLiteral("Dieser Stammdatensatz kann nicht gelöscht werden, das ist eine Standardabteilung!");
    if (KZinUSE())
        return QStringLiteral("Der Stammdatensatz kann nicht gelöscht werden, da er schon zugewiesen ist!");
    return department ? departmentKeysNotice() : QString();
}

QString clsSTAMM1Item::departmentKeysNotice() const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return QString();
    QStringList keys;
    const bool read = layer->ReadRowsNative(
        QStringLiteral("SELECT NR, NAME FROM STAMM1 WHERE ART = 'B' AND ABTEILUNG_NR = ? ORDER BY NR"), {NR()},
        stamm1Class, QStringLiteral("XX_Delete"), [&keys](const DBRow &row) {
            keys << QStringLiteral("%1 „%2“").arg(conv::CStr(row.value(0)), conv::CStr(row.value(1)));
            return true;
        });
    // A look-up that failed has reported why; the department counts as named, so that it is not deleted.
    if (!read)
        return QStringLiteral("Die Abteilung kann nicht gelöscht werden.");
    if (keys.isEmpty())
        return QString();
    return (keys.size() == 1
                ? QStringLiteral("Die Abteilung kann nicht gelöscht werden, da ihr der Beitragsschlüssel %1 zugeordnet "
                                 "ist. Bitte ordnen Sie ihn unter „Beitragsschlüssel“ einer anderen Abteilung zu oder "
                                 "löschen Sie ihn dort.")
                : QStringLiteral("Die Abteilung kann nicht gelöscht werden, da ihr die Beitragsschlüssel %1 zugeordnet "
                                 "sind. Bitte ordnen Sie sie unter „Beitragsschlüssel“ einer anderen Abteilung zu oder "
                                 "löschen Sie sie dort."))
        .arg(keys.join(QStringLiteral(", ")));
}

void clsSTAMM1Item::XX_Delete(pattern::HistoryWriter *HisObject)
{
    // Looked up inside the delete's own transaction: no other user gives the department a key in between.
    if (ART().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 && !context().HasErrors()) {
        const QString refusal = departmentKeysNotice();
        if (!refusal.isEmpty()) {
            context().Notice(13, refusal, stamm1Class, QStringLiteral("XX_Delete"));
            return;
        }
    }
    ItemBase::XX_Delete(HisObject);
}

qint32 clsSTAMM1Item::firstFreeNumber() const
{
    clsDbLayer *layer = context().DBLayer();
    return layer ? qint32(layer->PeekNextFreeNr(QStringLiteral("NR"), QStringLiteral("STAMM1"), -99, stamm1Class,
                                                QStringLiteral("firstFreeNumber"), {QStringLiteral("ART"), ART()}))
                 : 0;
}

bool clsSTAMM1Item::duplicateNumber() const
{
    const DBRecordsetPtr rows =
        tavoro::lookUp(QStringLiteral("Select NR from STAMM1 WHERE NR=? AND ID <> ? AND ART = ?"), {NR(), ID(), ART()});
    return rows && rows->RecordCount() > 0;
}

void clsSTAMM1Item::validateRules(ValCollection &messages) const
{
    const QString art = ART();
    if (art == QLatin1String("B")) {
        if (ABTEILUNG_NR() < 0)
            messages.append({QStringLiteral("Bitte weisen Sie dem Beitragsschlüssel eine Abteilung zu."),
                             QStringLiteral("ABTEILUNG_NR"), vartMussfeld});
        if (ZW() <= 0)
            messages.append({QStringLiteral("Bitte weisen Sie dem Beitragsschlüssel eine Zahlweise zu."),
                             QStringLiteral("ZW"), vartMussfeld});
        if (ZEICHEN1().isEmpty())
            messages.append({QStringLiteral("Bitte weisen Sie dem Beitragsschlüssel einen Buchungstext zu."),
                             QStringLiteral("BUCHTEXT"), vartMussfeld});
    }
    if (art == QLatin1String("A") && duplicateNumber())
        messages.append({uniqueMessage(Col_NR), QStringLiteral("NR"), vartWertNichtEindeutig});
    if (NAME().isEmpty())
        messages.append({QStringLiteral("Bitte geben Sie einen Namen ein."), QStringLiteral("NAME"), vartMussfeld});
    if (NR() < -2)
        messages.append({QStringLiteral("Bitte geben Sie eine gültige Nr ein."), QStringLiteral("NR"), vartMussfeld});
    // A department's account collects its members' dues through the bank file.
    const bool fresh = Status() == pattern::StatusNew;
    masterdata::validateTypedBankData(
        {BLZ(), fresh || columnChanged(Col_BLZ), QStringLiteral("BLZ")},
        {KONTONUMMER(), fresh || columnChanged(Col_KONTONUMMER), QStringLiteral("KONTONUMMER")}, messages);
    // Asked only of an otherwise valid row (messages the caller brought count too); a duplicate department has
    // been reported above already.
    if (messages.isEmpty() && duplicateNumber())
        messages.append({uniqueMessage(Col_NR), QStringLiteral("NR"), vartWertNichtEindeutig});
}

QString clsSTAMM1Item::uniqueMessage(int column) const
{
    // A department's number is called so.
    if (column == Col_NR && ART() == QLatin1String("A"))
        return QStringLiteral("Die Abteilungs-Nr %1 ist bereits vergeben.").arg(conv::CStr(NR()));
    return ItemBase::uniqueMessage(column);
}

void clsSTAMM1Item::issueNumber(const QString &routine)
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return;
    const double nr = NR();
    // Departments and dues keys are numbered each on their own: the first dues key is 1 whatever departments exist.
    const clsDbLayer::NumberKind kind{QStringLiteral("ART"), ART()};
    if (nr == -1) {
        // -99: no lower bound, as the member numbers ask.
        setNR(double(
            layer->GetNextFreeNr(QStringLiteral("NR"), QStringLiteral("STAMM1"), -99, stamm1Class, routine, kind)));
    } else if (nr == -2) {
        setNR(double(layer->GetNextNr(stamm1Class, routine, QStringLiteral("NR"), QStringLiteral("STAMM1"), kind)));
    } else {
        layer->TakeNr(QStringLiteral("STAMM1"), QStringLiteral("NR"), conv::CStr(nr), stamm1Class, routine, kind);
    }
}

bool clsSTAMM1Item::beforeWrite(bool inserting)
{
    issueNumber(inserting ? QStringLiteral("XX_Insert") : QStringLiteral("XX_Update"));
    return true;
}

const QVariant &clsSTAMM1Item::valueForWrite(int column, QVariant &computed) const
{
    // No department head is stored as an empty value, not as address 0.
    if (column == Col_ABT_ADINR && ABT_ADINR() == 0)
        return computed = QVariant();
    return ItemBase::valueForWrite(column, computed);
}

void clsSTAMM1Item::afterWrite(bool inserting)
{
    const double oldNr = oldValue(Col_NR).toDouble();
    if (!inserting && NR() != oldNr)
        renumberReferences(oldNr, NR());
}

void clsSTAMM1Item::renumberReferences(double oldNr, double newNr)
{
    // Every row that names the old number is stamped as a save of it would be, so that a window holding one as it
    // was is refused on its save.
    struct Reference
    {
        const pattern::TableLayout *layout;
        int column;
        QString also; // more of the condition, with its values
        QVariantList alsoValues = {};
    };
    std::vector<Reference> references;
    const QString art = ART().toUpper();
    if (art == QLatin1String("B")) {
        references = {{&clsBEITRAGSSCHLUESSELItem::tableLayout(), clsBEITRAGSSCHLUESSELItem::Col_NR_BS, QString()},
                      {&clsBSFORTSCHREIBUNGItem::tableLayout(), clsBSFORTSCHREIBUNGItem::Col_BSNR_VON, QString()},
                      {&clsBSFORTSCHREIBUNGItem::tableLayout(), clsBSFORTSCHREIBUNGItem::Col_BSNR_BIS, QString()},
                      // Only dues bookings carry a dues key in BS_NR; donations (kind '2') carry a donation kind
                      // of STAMM2 there, which may have the same number.
                      {&clsBJOURNALItem::tableLayout(), clsBJOURNALItem::Col_BS_NR,
                       QStringLiteral(" AND ART IN ('1', '3', '4')")}};
    } else if (art == QLatin1String("A")) {
        references = {
            {&clsABTEILUNGENItem::tableLayout(), clsABTEILUNGENItem::Col_NR_ABTEILUNG, QString()},
            {&clsBEITRAGSSCHLUESSELItem::tableLayout(), clsBEITRAGSSCHLUESSELItem::Col_NR_ABTEILUNG, QString()},
            // The department's own row, which this save writes, names no department.
            {&tableLayout(), Col_ABTEILUNG_NR, QStringLiteral(" AND ID <> ?"), {ID()}}};
    }
    // Each statement runs whether or not the one before failed; the caller rolls all of them back on an error.
    for (const Reference &reference : references) {
        const QString column = QString::fromLatin1(reference.layout->columns[size_t(reference.column)].column);
        pattern::markRows(context(), *reference.layout,
                          {.column = reference.column,
                           .value = newNr,
                           .where = column + QStringLiteral(" = ?") + reference.also,
                           .values = QVariantList{oldNr} + reference.alsoValues},
                          stamm1Class, QStringLiteral("XX_Update"));
    }
}

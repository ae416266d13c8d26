/*
 * Holds the stored record of one debit-position run and its two lists of lines, both read from
 * SOLLSTELLUNG_LOG and split by KZFEHLER. Execute and Undo of the same class build on it: both ask
 * mayRun, and a real Execute drops the two lists so that their next use reads them again. User and
 * time of a new run are filled in at their first reading, and the names of the four selection
 * bounds are looked up when asked for.
 */
#include "tavoro/dues/clsSOLLSTELLUNGENItem.h"

#include "CatalogueName.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/RightCheck.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOG.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"

PATTERN_TABLE_LAYOUT(clsSOLLSTELLUNGENItem, "SOLLSTELLUNGEN", "clsSOLLSTELLUNGEN", CLSSOLLSTELLUNGEN_COLUMNS,
                     [](pattern::TableLayout &s) {
                         s.setOldValuesAfterInsert = true;
                         // An unchanged run still saves the lines added to its lists.
                         s.applyChildsWhenUnchanged = true;
                     });

clsSOLLSTELLUNGENItem::clsSOLLSTELLUNGENItem() : ItemBase(tableLayout()) {}

clsSOLLSTELLUNGENItem::~clsSOLLSTELLUNGENItem() = default;

clsSOLLSTELLUNGEN *clsSOLLSTELLUNGENItem::Parent() const
{
    // Null when the item is in no collection or in one of another type; Execute tests for that
    // before it passes the lock on to the other runs of the list.
    return dynamic_cast<clsSOLLSTELLUNGEN *>(ParentCollection());
}

QString clsSOLLSTELLUNGENItem::AUSGEFUEHRTUSER() const
{
    // Only a new run takes the current user. A stored one shows what was saved, even when that is
    // empty.
    if (Status() == pattern::StatusNew && textValue(Col_AUSGEFUEHRTUSER).isEmpty())
        const_cast<clsSOLLSTELLUNGENItem *>(this)->store(Col_AUSGEFUEHRTUSER, context().CurrentUser());
    return textValue(Col_AUSGEFUEHRTUSER);
}

QDateTime clsSOLLSTELLUNGENItem::DATUM_ZEIT() const
{
    const QDateTime stored = dateValue(Col_DATUM_ZEIT);
    if (Status() == pattern::StatusNew && (!stored.isValid() || conv::isZeroDate(stored))) {
        QDateTime now = platform::now();
        // Cuts the time to whole seconds: 14:05:09.730 is stored as 14:05:09.
        now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
        const_cast<clsSOLLSTELLUNGENItem *>(this)->store(Col_DATUM_ZEIT, now);
    }
    return dateValue(Col_DATUM_ZEIT);
}

const QVariant &clsSOLLSTELLUNGENItem::getterValue(int column, QVariant &computed) const
{
    // Reading by column number has to go through the two getters, or a new run read that way would
    // still show an empty user and date.
    if (column == Col_AUSGEFUEHRTUSER)
        return computed = AUSGEFUEHRTUSER();
    if (column == Col_DATUM_ZEIT)
        return computed = DATUM_ZEIT();
    return ItemBase::getterValue(column, computed);
}

QString clsSOLLSTELLUNGENItem::ABTEILUNGVon() const
{
    return dues::criterionName(context(), m_abteilungVon, "A", SELKRITERIUM1(), tableLayout().itemClass,
                               QStringLiteral("ABTEILUNGVon (Get)"));
}

QString clsSOLLSTELLUNGENItem::ABTEILUNGBis() const
{
    return dues::criterionName(context(), m_abteilungBis, "A", SELKRITERIUM2(), tableLayout().itemClass,
                               QStringLiteral("ABTEILUNGBis (Get)"));
}

QString clsSOLLSTELLUNGENItem::BSVon() const
{
    return dues::criterionName(context(), m_bsVon, "B", SELKRITERIUM3(), tableLayout().itemClass,
                               QStringLiteral("BSVon (Get)"));
}

QString clsSOLLSTELLUNGENItem::BSBis() const
{
    return dues::criterionName(context(), m_bsBis, "B", SELKRITERIUM4(), tableLayout().itemClass,
                               QStringLiteral("BSBis (Get)"));
}

std::shared_ptr<clsSOLLSTELLUNG_LOG> clsSOLLSTELLUNGENItem::Protokoll()
{
    // Protocol lines by member name, each with its booking.
    return pattern::childrenOf(
        m_protokoll, this,
        QStringLiteral("SELECT SOLLSTELLUNG_LOG.* FROM (SOLLSTELLUNG_LOG INNER JOIN BJOURNAL ON "
                       "SOLLSTELLUNG_LOG.ID_BJOURNAL = BJOURNAL.ID) INNER JOIN ADRESSEN ON BJOURNAL.ADR_INR = "
                       "ADRESSEN.ADR_INR WHERE SOLLSTELLUNG_LOG.ID_SOLLSTELLUNG = ? AND KZFEHLER=FALSE ORDER BY "
                       "ADRESSEN.NAME1, ADRESSEN.VORNAME, SOLLSTELLUNG_LOG.ID"));
}

std::shared_ptr<clsSOLLSTELLUNG_LOG> clsSOLLSTELLUNGENItem::Fehler()
{
    // No join to the journal here: a line without a booking is written with booking key 0 and
    // would drop out of an inner join.
    return pattern::childrenOf(
        m_fehler, this,
        QStringLiteral("Select * from SOLLSTELLUNG_LOG WHERE ID_SOLLSTELLUNG=? AND KZFEHLER=TRUE ORDER BY ID ASC"));
}

std::vector<pattern::ChildDeclaration> clsSOLLSTELLUNGENItem::childDeclarations() const
{
    // Lines are deleted with the run by its own statement (XX_Delete): a protocol line whose booking is gone is
    // not among the protocol's rows.
    return {pattern::declareChild(m_protokoll, pattern::ChildSaved),
            pattern::declareChild(m_fehler, pattern::ChildSaved)};
}

void clsSOLLSTELLUNGENItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    clsDbLayer *layer = context().DBLayer();
    if (context().HasErrors() || !layer)
        return;
    // Lines go before the run they refer to; if that statement fails, the run's own row is kept.
    if (!layer->ExecuteSQL(QStringLiteral("DELETE FROM SOLLSTELLUNG_LOG WHERE ID_SOLLSTELLUNG = ?"), {ID()}))
        return;
    ItemBase::XX_Delete(HisObject);
}

bool clsSOLLSTELLUNGENItem::mayRun(const QString &routine) const
{
    return tavoro::holdsRight(
        *this, RechtSollstellung,
        QStringLiteral("Sie besitzen kein Recht, eine Sollstellung oder einen Beitragseinzug durchzuführen."), routine);
}

void clsSOLLSTELLUNGENItem::reportProgress(qint32 done, qint32 total) const
{
    // The callback is optional. Execute reports 0 first, then every 500 rows, then the final
    // count: 1,200 rows give 0, 500, 1000 and 1200.
    if (m_progress)
        m_progress(done, total);
}

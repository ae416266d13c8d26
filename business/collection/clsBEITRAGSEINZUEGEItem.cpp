/*
 * Holds a run's row in BEITRAGSEINZUEGE with its two lists of lines, the rules a dunning run must
 * meet, and the helpers that the run's booking, dunning and undo share. Protokoll and Fehler split
 * the lines in BEITRAGSEINZUEGE_LOG by KZFEHLER and stay held until ClearChilds. Booking and
 * dunning save the run first and then end in commitRun, which lets go of both lists.
 */
#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"

#include "core/RunWork.h"
#include "dues/CatalogueName.h"

#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/core/RightCheck.h"

PATTERN_TABLE_LAYOUT(clsBEITRAGSEINZUEGEItem, "BEITRAGSEINZUEGE", "clsBEITRAGSEINZUEGE", CLSBEITRAGSEINZUEGE_COLUMNS,
                     [](pattern::TableLayout &s) {
                         s.setOldValuesAfterInsert = true;
                         // An unchanged run still saves the lines added to its lists.
                         s.applyChildsWhenUnchanged = true;
                     });

clsBEITRAGSEINZUEGEItem::clsBEITRAGSEINZUEGEItem() : ItemBase(tableLayout()) {}

clsBEITRAGSEINZUEGEItem::~clsBEITRAGSEINZUEGEItem() = default;

clsBEITRAGSEINZUEGE *clsBEITRAGSEINZUEGEItem::Parent() const
{
    // Gives nullptr when the item stands in no collection or in one of another class.
    return dynamic_cast<clsBEITRAGSEINZUEGE *>(ParentCollection());
}

// The criteria come in pairs: SELKRITERIUM1 and 2 are looked up under "A", 3 and 4 under "B". A
// dunning run sets 2 to 5 to "-99" and reads the first as its department.
QString clsBEITRAGSEINZUEGEItem::ABTEILUNGVon() const
{
    return dues::criterionName(context(), m_abteilungVon, "A", SELKRITERIUM1(), tableLayout().itemClass,
                               QStringLiteral("ABTEILUNGVon (Get)"));
}

QString clsBEITRAGSEINZUEGEItem::ABTEILUNGBis() const
{
    return dues::criterionName(context(), m_abteilungBis, "A", SELKRITERIUM2(), tableLayout().itemClass,
                               QStringLiteral("ABTEILUNGBis (Get)"));
}

QString clsBEITRAGSEINZUEGEItem::BSVon() const
{
    return dues::criterionName(context(), m_bsVon, "B", SELKRITERIUM3(), tableLayout().itemClass,
                               QStringLiteral("BSVon (Get)"));
}

QString clsBEITRAGSEINZUEGEItem::BSBis() const
{
    return dues::criterionName(context(), m_bsBis, "B", SELKRITERIUM4(), tableLayout().itemClass,
                               QStringLiteral("BSBis (Get)"));
}

// A dunning run adds a line here for each invoice and takes it off the end again when that invoice
// fails, so a count of 0 tells that nothing was dunned.
std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> clsBEITRAGSEINZUEGEItem::Protokoll()
{
    return pattern::childrenOf(
        m_protokoll, this,
        QStringLiteral(
            "Select * from BEITRAGSEINZUEGE_LOG WHERE ID_BEITRAGSEINZUG=? AND KZFEHLER=FALSE ORDER BY ID ASC"));
}

std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> clsBEITRAGSEINZUEGEItem::Fehler()
{
    return pattern::childrenOf(
        m_fehler, this,
        QStringLiteral(
            "Select * from BEITRAGSEINZUEGE_LOG WHERE ID_BEITRAGSEINZUG=? AND KZFEHLER=TRUE ORDER BY ID ASC"));
}

// The next call of Protokoll or Fehler reads the lines anew, which Undo relies on after deleting
// them by statement.
void clsBEITRAGSEINZUEGEItem::ClearChilds()
{
    m_protokoll.reset();
    m_fehler.reset();
}

std::vector<pattern::ChildDeclaration> clsBEITRAGSEINZUEGEItem::childDeclarations() const
{
    // Error lines go first, then the protocol, and the run's row only when both went.
    auto *self = const_cast<clsBEITRAGSEINZUEGEItem *>(this);
    constexpr unsigned roles = pattern::ChildSaved | pattern::ChildDeleted;
    // The functions capture the bare item pointer, so the declarations must not outlive the item.
    return {pattern::declareChild(m_fehler, roles, std::function([self] { return self->Fehler(); })),
            pattern::declareChild(m_protokoll, roles, std::function([self] { return self->Protokoll(); }))};
}

void clsBEITRAGSEINZUEGEItem::validateRules(ValCollection &messages) const
{
    if (ART() != Mahnlauf)
        return;
    // 0 is accepted: it is the lowest invoice sum that executeDunning takes, so 0 leaves out just
    // negative sums.
    if (MAHNBETRAG() < 0)
        messages.append({QStringLiteral("Bitte geben Sie einen gültigen Mahnbetrag ein."), QStringLiteral("MAHNBETRAG"),
                         vartMussfeld});
    const QDateTime cutOff = OPOSDATUM();
    // A dunning run selects invoices dated up to this day, so an invalid date, the zero date and
    // one whose number is 0 or less are each refused.
    if (!cutOff.isValid() || conv::isZeroDate(cutOff) || conv::CDbl(cutOff) <= 0)
        messages.append({QStringLiteral("Bitte geben Sie an, bis welchem Rechnungsdatum gemahnt werden soll."),
                         QStringLiteral("OPOSDATUM"), vartMussfeld});
}

bool clsBEITRAGSEINZUEGEItem::mayRun(const QString &routine) const
{
    return tavoro::holdsRight(
        *this, RechtEinzug,
        QStringLiteral("Sie besitzen kein Recht, eine Sollstellung oder einen Beitragseinzug durchzuführen."), routine);
}

void clsBEITRAGSEINZUEGEItem::reportProgress(qint32 done, qint32 total) const
{
    if (m_progress)
        m_progress(done, total);
}

// Lines must be saved with Apply before this call, since the lists are dropped here.
bool clsBEITRAGSEINZUEGEItem::commitRun(tavoro::RunWork &work)
{
    // Cleared before the decision: a rollback gives back the children the item held.
    ClearChilds();
    return work.commit();
}

/*
 * Holds the rules of one cash box: its lists of bookings, its balance, the checks before a save
 * and the delete. KZFIBU splits the bookings: rows with FALSE are the cash book and make up the
 * balance, rows with TRUE and KZGEBUCHT=FALSE wait for their posting. Both lists sit in members
 * until Reload drops them. A save passes through beforeWrite, which notes whether the row is new,
 * and applyChildren depends on that note.
 */
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"

#include "dblayer/clsDbLayer.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"

PATTERN_TABLE_LAYOUT(clsKASSE_EINSTELLUNGENItem, "KASSE_EINSTELLUNGEN", "clsKASSE_EINSTELLUNGEN",
                     CLSKASSE_EINSTELLUNGEN_COLUMNS, [](pattern::TableLayout &s) {
                         // A new cash box with its first bookings, and the test for open bookings with the delete,
                         // are one unit each.
                         s.ownTransaction = true;
                     });

clsKASSE_EINSTELLUNGENItem::clsKASSE_EINSTELLUNGENItem() : ItemBase(tableLayout()) {}

clsKASSE_EINSTELLUNGENItem::~clsKASSE_EINSTELLUNGENItem() = default;

// Without a database layer this gives 0, a number validateRules refuses, so a box cannot pass the
// check with it.
qint32 clsKASSE_EINSTELLUNGENItem::firstFreeNumber() const
{
    clsDbLayer *layer = context().DBLayer();
    return layer ? qint32(layer->PeekNextFreeNr(QStringLiteral("NR"), QStringLiteral("KASSE_EINSTELLUNGEN"), -99,
                                                QStringLiteral("clsKASSE_EINSTELLUNGENItem"),
                                                QStringLiteral("firstFreeNumber")))
                 : 0;
}

std::shared_ptr<clsKASSE_BUCHUNGEN> clsKASSE_EINSTELLUNGENItem::Buchungen()
{
    return pattern::childrenOf(m_buchungen, this,
                               QStringLiteral("SELECT * FROM KASSE_BUCHUNGEN WHERE ID_KASSE=? AND KZFIBU=FALSE"));
}

std::shared_ptr<clsKASSE_BUCHUNGEN> clsKASSE_EINSTELLUNGENItem::FIBU_Buchungen()
{
    return pattern::childrenOf(
        m_fibuBuchungen, this,
        QStringLiteral("SELECT * FROM KASSE_BUCHUNGEN WHERE ID_KASSE=? AND KZFIBU=TRUE AND KZGEBUCHT=FALSE"));
}

std::shared_ptr<clsKASSE_BUCHUNGEN> clsKASSE_EINSTELLUNGENItem::Unbebuchte_Buchungen()
{
    // Starts from an empty local pointer, so the result is not kept in a member: the rows are
    // chosen as in Buchungen(), but the list is separate from the one GetSaldo adds up.
    std::shared_ptr<clsKASSE_BUCHUNGEN> fresh;
    return pattern::childrenOf(fresh, this,
                               QStringLiteral("SELECT * FROM KASSE_BUCHUNGEN WHERE KZFIBU = FALSE AND ID_KASSE=?"));
}

money::Amount clsKASSE_EINSTELLUNGENItem::GetSaldo()
{
    money::Amount saldo;
    for (const pattern::ItemPtr &item : Buchungen()->items())
        saldo += static_cast<const clsKASSE_BUCHUNGENItem &>(*item).saldo();
    return saldo;
}

// With a VORTRAG of 100.00 and bookings of +50.00 and -20.00 the stock is 130.00. Handed over
// bookings are missing from the sum because Uebergeben has already added them to VORTRAG.
money::Amount clsKASSE_EINSTELLUNGENItem::AktuellerBestand()
{
    return money::Amount::fromDouble(VORTRAG()) + GetSaldo();
}

void clsKASSE_EINSTELLUNGENItem::Reload()
{
    // Only the members let go of the lists; a caller who still holds one keeps the old rows.
    m_buchungen.reset();
    m_fibuBuchungen.reset();
}

void clsKASSE_EINSTELLUNGENItem::validateRules(ValCollection &messages) const
{
    const auto invalid = [&messages](const QString &key, const QString &field) {
        messages.append(
            {QStringLiteral("Die Eingabe im Feld %1 ist nicht gültig, bitte korrigieren Sie Ihre Eingabe.").arg(field),
             key, vartMussfeld});
    };
    // The chain stops at the first failure, so one message at most is added. Year and account are
    // needed only with a FIBU_MANDANTNR above 0: with 1 and both fields at 0 the year is reported
    // first, the account only once the year is set.
    if (NR() == 0)
        invalid(QStringLiteral("NR"), QStringLiteral("NUMMER"));
    else if (NAME().isEmpty())
        invalid(QStringLiteral("NAME"), QStringLiteral("NAME"));
    else if (FIBU_MANDANTNR() > 0 && FIBU_BUCHUNGSJAHR() == 0)
        invalid(QStringLiteral("BUCHUNGSJAHR"), QStringLiteral("BUCHUNGSJAHR"));
    else if (FIBU_MANDANTNR() > 0 && FIBU_KASSENKONTO() == 0)
        invalid(QStringLiteral("KASSENKONTO"), QStringLiteral("KASSENKONTO"));
}

bool clsKASSE_EINSTELLUNGENItem::beforeWrite(bool inserting)
{
    m_inserting = inserting;
    return true;
}

void clsKASSE_EINSTELLUNGENItem::applyChildren(pattern::HistoryWriter *HisObject)
{
    // Saving an existing box leaves its bookings alone; Uebergeben applies those it changes
    // itself.
    if (m_inserting)
        applyDeclaredChildren(HisObject);
}

// Counts in the table and not in the held lists, and without a test of KZFIBU: a booking still in
// the cash book keeps the box just as one handed over but not yet posted does.
void clsKASSE_EINSTELLUNGENItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    clsDbLayer *layer = context().DBLayer();
    if (context().HasErrors() || !layer)
        return;
    const QString routine = QStringLiteral("XX_Delete");
    const DBRecordsetPtr open = layer->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM KASSE_BUCHUNGEN WHERE ID_KASSE = ? AND KZGEBUCHT=FALSE"), {ID()});
    // Without a result the number of open bookings is unknown, so the box stays.
    if (!open)
        return;
    const qint32 untransferred = open->RecordCount() > 0 ? open->Value(0).toInt() : 0;
    if (untransferred > 0) {
        // The user's own data keeps the box: a notice, not an error for the error log.
        context().Notice(13,
                         QStringLiteral("Die Kasse enthält noch %1 Buchung(en), die nicht in die Finanzbuchhaltung "
                                        "übertragen wurden, und kann nicht gelöscht werden.")
                             .arg(untransferred),
                         layout().itemClass, routine);
        return;
    }
    ItemBase::XX_Delete(HisObject);
}

std::vector<pattern::ChildDeclaration> clsKASSE_EINSTELLUNGENItem::childDeclarations() const
{
    // The handed over list is declared as held only; MarkPosted changes its rows in the table, not
    // through a save of the box.
    return {pattern::declareChild(m_buchungen, pattern::ChildSaved),
            pattern::declareChild(m_fibuBuchungen, pattern::ChildHeld)};
}

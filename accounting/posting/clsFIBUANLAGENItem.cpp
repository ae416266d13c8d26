/*
 * Holds one fixed asset with its four lists of movements, checks its input and decides whether it
 * may be deleted. The lists are fetched on demand, one for each kind of movement, and
 * childDeclarations tells the base class which of them are saved and which are only deleted with
 * the asset. Apply stands in front of the base class's save: for the delete of a stored asset it
 * first asks keptByTheBooks, which looks for booked depreciation and then for an opening balance.
 */
#include "fibu/posting/clsFIBUANLAGENItem.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUANLAGEN.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"
#include "fibu/root/basAllgemein.h"
#include "pattern/DataContext.h"
#include "platform/Amount.h"

PATTERN_TABLE_LAYOUT(
    clsFIBUANLAGENItem, "ANLAGEN", "clsFIBUANLAGEN", CLSFIBUANLAGEN_COLUMNS, [](pattern::TableLayout &s) {
        fibu::accountingTable(s);
        // The asset and its movements are written and deleted together.
        s.ownTransaction = true;
        // Lets a save reach the movements even when no column of the asset itself was changed.
        s.applyChildsWhenUnchanged = true;
        // The placeholder takes the inventory number. validateRules asks for this same text, so
        // the check before the save and a clash in the database read alike.
        s.uniqueMessages = {{Col_INVENTARNUMMER, QStringLiteral("Diese Inventarnummer [%1] ist bereits vergeben.")}};
    });

namespace {

QString anlagenInvalid(const QString &field)
{
    return QStringLiteral("Die Eingabe im Feld %1 ist ungültig, bitte korrigieren Sie Ihre Eingabe.").arg(field);
}

} // namespace

clsFIBUANLAGENItem::clsFIBUANLAGENItem() : ItemBase(tableLayout()) {}

clsFIBUANLAGENItem::~clsFIBUANLAGENItem() = default;

// The caller passes its own member as held, so each kind of movement keeps a separate list. ART is
// written into the SQL because it is one of the class's own constants; the question mark is left
// for the asset.
std::shared_ptr<clsFIBUANLAGENZUABGAENGE> clsFIBUANLAGENItem::movements(std::shared_ptr<clsFIBUANLAGENZUABGAENGE> &held,
                                                                        qint32 art)
{
    return pattern::childrenOf(
        held, this, QStringLiteral("SELECT * FROM ANLAGENZUABGAENGE WHERE ID_ANLAGE = ? AND ART = %1").arg(art));
}

std::shared_ptr<clsFIBUANLAGENZUABGAENGE> clsFIBUANLAGENItem::Zugaenge()
{
    return movements(m_zugaenge, clsFIBUANLAGENZUABGAENGEItem::Zugang);
}

std::shared_ptr<clsFIBUANLAGENZUABGAENGE> clsFIBUANLAGENItem::Abgaenge()
{
    return movements(m_abgaenge, clsFIBUANLAGENZUABGAENGEItem::Abgang);
}

std::shared_ptr<clsFIBUANLAGENZUABGAENGE> clsFIBUANLAGENItem::ZugaengeAFA()
{
    return movements(m_zugaengeAFA, clsFIBUANLAGENZUABGAENGEItem::AfA);
}

std::shared_ptr<clsFIBUANLAGENZUABGAENGE> clsFIBUANLAGENItem::AbgaengeAFA()
{
    return movements(m_abgaengeAFA, clsFIBUANLAGENZUABGAENGEItem::AfAAbgang);
}

std::vector<pattern::ChildDeclaration> clsFIBUANLAGENItem::childDeclarations() const
{
    // The getters may fetch a list and so are not const. The lambdas keep this plain pointer, and
    // the declarations must not be used after the item is gone.
    auto *self = const_cast<clsFIBUANLAGENItem *>(this);
    using Movements = clsFIBUANLAGENZUABGAENGE;
    const unsigned savedAndDeleted = pattern::ChildSaved | pattern::ChildDeleted;
    // The depreciation entries are written by the run, each on its own, and go with the asset.
    return {
        pattern::declareChild<Movements>(m_zugaenge, savedAndDeleted, [self] { return self->Zugaenge(); }),
        pattern::declareChild<Movements>(m_abgaenge, savedAndDeleted, [self] { return self->Abgaenge(); }),
        pattern::declareChild<Movements>(m_zugaengeAFA, pattern::ChildDeleted, [self] { return self->ZugaengeAFA(); }),
        pattern::declareChild<Movements>(m_abgaengeAFA, pattern::ChildDeleted, [self] { return self->AbgaengeAFA(); })};
}

// Only the delete of a stored asset is judged here. One that was never saved has no ID and nothing
// in the database, and goes straight to the base class like any other save.
void clsFIBUANLAGENItem::Apply(pattern::HistoryWriter *HisObject)
{
    if (Status() == pattern::StatusDeleted && ID() >= 1) {
        // Judged by the movements as stored; a run of another user meanwhile marks the asset, whose delete is then
        // refused as one of a row another user changed.
        const pattern::ErrorScope reading(context());
        const QString kept = keptByTheBooks();
        // After a failed read an empty answer does not mean that the asset is free, so nothing is
        // deleted.
        if (reading.failed())
            return;
        if (!kept.isEmpty()) {
            // The return after the notice keeps the base class from running, so the asset and its
            // movements both stay.
            context().Notice(13, kept, layout().itemClass, QStringLiteral("Apply"));
            return;
        }
    }
    ItemBase::Apply(HisObject);
}

// Gives the reason why the asset must stay, or an empty text when none was found. The text is also
// empty without a connection or after a failed read, so the caller has to check for errors before
// it takes empty as leave to delete.
QString clsFIBUANLAGENItem::keptByTheBooks() const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return QString();
    // Only movements of the kind AfA are summed, not those of AfAAbgang. With no such row SUM
    // yields NULL, which counts as 0 below.
    const DBRecordsetPtr booked = layer->OpenRecordset(
        QStringLiteral("SELECT SUM(BETRAG) FROM ANLAGENZUABGAENGE WHERE ID_ANLAGE = ? AND ART = ?"),
        {ID(), clsFIBUANLAGENZUABGAENGEItem::AfA}, layout().itemClass, QStringLiteral("Apply"));
    if (!booked)
        return QString();
    // The name is quoted as stored, so a name typed but not saved does not appear in the refusal.
    const QString refused = QStringLiteral("Die Anlage %1 \"%2\" kann nicht gelöscht werden: ")
                                .arg(QString::number(INVENTARNUMMER()), oldValue(Col_BEZEICHNUNG).toString());
    const QString leaving = QStringLiteral(" Scheidet die Anlage aus, erfassen Sie bitte einen Abgang.");
    const QString pattern = QStringLiteral("##,###,##0.00");
    // The conversion to an amount comes before the sign test, so a tiny remainder from summing
    // doubles does not pass for booked depreciation.
    const money::Amount depreciation =
        money::Amount::fromDouble(booked->RecordCount() > 0 ? booked->Value(0).toDouble() : 0.0);
    if (depreciation.sign() > 0)
        return refused +
               QStringLiteral("die Fortschreibung hat ihre Abschreibung von %1 gebucht, die in der "
                              "Finanzbuchhaltung steht.")
                   .arg(depreciation.format(pattern)) +
               leaving;
    // An asset the register carried into the year stands in the books through the value its balance-sheet account
    // was opened with: that value is what the refusal quotes, the register's book value is no value of the books.
    const qint32 account = oldValue(Col_BILANZKONTO).toInt();
    // The stored values count here too: changing the account or the book value on screen before
    // the delete does not get round the refusal. An asset without a positive opening book value or
    // without an account is not held back.
    if (money::Amount::fromDouble(oldValue(Col_BUCHWERT0101).toDouble()).sign() <= 0 || account <= 0)
        return QString();
    const std::optional<fibu::Totals> opened =
        fibu::openingTotals(*layer, account, layout().itemClass, QStringLiteral("Apply"));
    // An account opened with nothing shows no trace of the asset, so the delete may go on.
    if (!opened || opened->balance().isZero())
        return QString();
    const money::Amount balance = opened->balance();
    // The account number is filled up to four digits, 420 becoming 0420. The balance is shown
    // without its sign because the word Haben or Soll already tells the side.
    return refused +
           QStringLiteral("sie stand zum Beginn des Buchungsjahres im Anlagenverzeichnis, und ihr Bilanzkonto %1 steht "
                          "in den Eröffnungswerten der Finanzbuchhaltung mit %2 im %3.")
               .arg(QStringLiteral("%1").arg(account, 4, 10, QLatin1Char('0')),
                    (balance.sign() < 0 ? -balance : balance).format(pattern),
                    opened->side() == QStringLiteral("H") ? QStringLiteral("Haben") : QStringLiteral("Soll")) +
           leaving;
}

// Reports at most one message, the first rule that fails, in the order inventory number, name,
// balance-sheet item, balance-sheet account and profit and loss account.
void clsFIBUANLAGENItem::validateRules(ValCollection &messages) const
{
    if (INVENTARNUMMER() == 0)
        return messages.append(
            {anlagenInvalid(QStringLiteral("INVENTARNUMMER")), QStringLiteral("INVENTARNUMMER"), vartMussfeld});
    if (clsDbLayer *layer = context().DBLayer()) {
        // The asset's own row is left out by its ID, or saving an asset again would clash with
        // itself.
        const DBRecordsetPtr taken = layer->OpenRecordset(
            QStringLiteral("SELECT INVENTARNUMMER FROM ANLAGEN WHERE INVENTARNUMMER = ? AND ID <> ?"),
            {INVENTARNUMMER(), ID()}, layout().itemClass, QStringLiteral("Validate"));
        if (taken && taken->RecordCount() > 0)
            return messages.append(
                {uniqueMessage(Col_INVENTARNUMMER), QStringLiteral("INVENTARNUMMER"), vartWertNichtEindeutig});
    }
    if (BEZEICHNUNG().isEmpty())
        return messages.append(
            {anlagenInvalid(QStringLiteral("BEZEICHNUNG")), QStringLiteral("BEZEICHNUNG"), vartMussfeld});
    if (BILANZPOSTEN().isEmpty())
        return messages.append(
            {anlagenInvalid(QStringLiteral("BILANZPOSTEN")), QStringLiteral("BILANZPOSTEN"), vartMussfeld});
    if (BILANZKONTO() == 0)
        return messages.append(
            {anlagenInvalid(QStringLiteral("BILANZKONTO")), QStringLiteral("BILANZKONTO"), vartMussfeld});
    if (GUVKONTO() == 0)
        messages.append({anlagenInvalid(QStringLiteral("GUV-KONTO")), QStringLiteral("GUVKONTO"), vartMussfeld});
}

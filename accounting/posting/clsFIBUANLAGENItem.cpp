#include "fibu/posting/clsFIBUANLAGENItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/posting/clsFIBUANLAGEN.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"
#include "fibu/root/basAllgemein.h"

PATTERN_TABLE_LAYOUT(
    clsFIBUANLAGENItem, "ANLAGEN", "clsFIBUANLAGEN", CLSFIBUANLAGEN_COLUMNS, [](pattern::TableLayout &s) {
        fibu::accountingTable(s);
        // The asset and its movements are written and deleted together.
        s.ownTransaction = true;
        s.applyChildsWhenUnchanged = true;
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

void clsFIBUANLAGENItem::validateRules(ValCollection &messages) const
{
    if (INVENTARNUMMER() == 0)
        return messages.append(
            {anlagenInvalid(QStringLiteral("INVENTARNUMMER")), QStringLiteral("INVENTARNUMMER"), vartMussfeld});
    if (clsDbLayer *layer = context().DBLayer()) {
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

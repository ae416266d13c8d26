#include "tavoro/collection/clsBEITRAGSEINZUG.h"

#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsHISTORY.h"
#include "tavoro/members/HistoryBatch.h"

clsBEITRAGSEINZUG::clsBEITRAGSEINZUG() = default;

clsBEITRAGSEINZUG::~clsBEITRAGSEINZUG() = default;

std::shared_ptr<clsBEITRAGSEINZUEGE> clsBEITRAGSEINZUG::runs(std::shared_ptr<clsBEITRAGSEINZUEGE> &held, int art)
{
    if (!held) {
        held = std::make_shared<clsBEITRAGSEINZUEGE>();
        held->setParent(this);
        held->OpenCollection(QStringLiteral("SELECT * FROM BEITRAGSEINZUEGE WHERE ART=? ORDER BY ID ASC"),
                             QVariantList{art});
    }
    return held;
}

std::shared_ptr<clsBEITRAGSEINZUEGE> clsBEITRAGSEINZUG::Lastschriften()
{
    return runs(m_lastschriften, clsBEITRAGSEINZUEGEItem::Lastschrift);
}

std::shared_ptr<clsBEITRAGSEINZUEGE> clsBEITRAGSEINZUG::Rechnungen()
{
    return runs(m_rechnungen, clsBEITRAGSEINZUEGEItem::Rechnung);
}

std::shared_ptr<clsBEITRAGSEINZUEGE> clsBEITRAGSEINZUG::Mahnlaeufe()
{
    return runs(m_mahnlaeufe, clsBEITRAGSEINZUEGEItem::Mahnlauf);
}

void clsBEITRAGSEINZUG::BelasteArbeitsdienst(qint32 ADR_INR, qint32 Abt_NR)
{
    // The charge records about a dozen changes per membership; they are written together before it returns, inside
    // the caller's transaction.
    tavoro::HistoryBatch historyRows(basAllgemein::memberContext());
    clsADRESSEN addresses;
    // Read whole, so that the save below writes the whole address; one address is read whole at once.
    if (ADR_INR < 1)
        addresses.OpenCollection(QStringLiteral("Select * from Adressen"));
    else
        addresses.OpenComplete(QStringLiteral("Select * from Adressen where ADR_INR = ?"), QVariantList{ADR_INR});

    for (int position = 1; position <= addresses.CountAll(); ++position) {
        // Item completes a list item.
        const std::shared_ptr<clsADRESSENItem> address = addresses.Item(position);
        if (!address)
            continue;
        const std::shared_ptr<clsABTEILUNGEN> memberships = address->Abteilungen();
        for (int index = 1; memberships && index <= memberships->CountAll(); ++index) {
            const std::shared_ptr<clsABTEILUNGENItem> membership = memberships->Item(index);
            if (membership && (Abt_NR < 0 || membership->NR_ABTEILUNG() == Abt_NR))
                membership->BelasteArbeitsdienst();
        }
    }
    if (!basAllgemein::HasErrors() && addresses.CountAll() > 0) {
        // An address that fails its own checks (another current member of the person's name and birthday) is left
        // unsaved without a word, and the charges of its memberships stand: its messages are taken here, so that its
        // save does not report them.
        for (int position = 1; position <= addresses.CountAll(); ++position) {
            if (const std::shared_ptr<clsADRESSENItem> address = addresses.Item(position))
                address->Validate();
        }
        clsHISTORY history;
        addresses.Apply(&history);
    }
    historyRows.flush();
    if (clsApplication *application = basAllgemein::currentApplication())
        application->ClearAdressenChilds();
}

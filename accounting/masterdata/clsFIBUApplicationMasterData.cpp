// What the root answers from the current fiscal year's master data.

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTEN.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/YearContext.h"
#include "fibu/root/YearTable.h"
#include "pattern/UnitOfWork.h"

namespace {

// The root's list of the main accounts that stand in no account group. It follows the current fiscal year: read
// again after a switch of the year it reads the new year (none without a current year), never the closed one.
class UnassignedAccounts final : public clsFIBUKONTEN
{
public:
    void Refresh(const QString &SQL = QString()) override
    {
        auto *root = dynamic_cast<clsFIBUApplication *>(Parent());
        const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = root ? root->MyBuchungsjahr() : nullptr;
        std::shared_ptr<pattern::DataContext> context = year ? year->sharedYearContext() : nullptr;
        if (!context) {
            clearItems();
            return;
        }
        setContext(std::move(context));
        clsFIBUKONTEN::Refresh(SQL.isEmpty()
                                   ? QStringLiteral("SELECT * FROM KONTEN WHERE ((ID_ID IS NULL OR ID_ID = 0) AND "
                                                    "(ID_KONTENGRUPPE IS NULL OR ID_KONTENGRUPPE = 0)) ORDER BY NR ASC")
                                   : SQL);
    }

    // Whether it was read from a year that is still open.
    bool readFromAnOpenYear() const
    {
        const auto year = std::dynamic_pointer_cast<fibu::YearContext>(sharedContext());
        return year && !year->IsClosed();
    }
};

} // namespace

std::shared_ptr<clsFIBUKONTEN> clsFIBUApplication::NichtZugewieseneKonten()
{
    auto kept = std::static_pointer_cast<UnassignedAccounts>(m_nichtZugewieseneKonten);
    if (kept && kept->readFromAnOpenYear())
        return kept;
    if (!kept) {
        kept = std::make_shared<UnassignedAccounts>();
        kept->setParent(this);
    }
    kept->Refresh();
    m_nichtZugewieseneKonten = kept;
    return kept;
}

std::shared_ptr<clsFIBUKOSTENGRUPPENItem> clsFIBUApplication::GetKostengruppe(qint32 NR, qint16 TYP)
{
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = MyBuchungsjahr();
    return fibu::firstIn<clsFIBUKOSTENGRUPPEN>(year ? year->sharedYearContext() : nullptr,
                                               QStringLiteral("SELECT * FROM KOSTENGRUPPEN WHERE NR = ? AND TYP = ?"),
                                               {NR, TYP});
}

bool clsFIBUApplication::IsManuelleSteuer(qint32 NR)
{
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = MyBuchungsjahr();
    if (!year)
        return false;
    const std::shared_ptr<clsFIBUSTEUERFESTKONTEN> fixed = year->Festkonten();
    for (const pattern::ItemPtr &entry : fixed->items()) {
        if (static_cast<const clsFIBUSTEUERFESTKONTENItem *>(entry.get())->KONTO() == NR)
            return true;
    }
    return false;
}

namespace {

// Copies the children of `source` below `target` as new rubrics of the target's kind, key digit and all.
void copyRubricSubtree(clsFIBUAUSWERTUNGSGRUPPENItem &source, clsFIBUAUSWERTUNGSGRUPPENItem &target)
{
    const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> children = source.Auswertungsgruppen(false);
    const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> below =
        target.ART() == 3 ? target.AuswertungsrubrikenHH() : target.AuswertungsrubrikenPI();
    for (const pattern::ItemPtr &entry : children->items()) {
        auto &child = static_cast<clsFIBUAUSWERTUNGSGRUPPENItem &>(*entry);
        const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> copy = below->Add(pattern::StatusNew);
        copy->setNAME(child.NAME());
        copy->setTYP(child.TYP());
        copy->setKey(QString(QString::number(target.ART()) + child.Key().mid(1)));
        copy->setART(target.ART());
        copyRubricSubtree(child, *copy);
    }
}

} // namespace

bool clsFIBUApplication::CopyAuswertungsRubrik_AnachB(qint32 Quelle, qint32 Ziel)
{
    const QString routine = QStringLiteral("CopyAuswertungsRubrik_AnachB");
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = MyBuchungsjahr();
    clsDbLayer *layer = year ? year->myDbLayer() : nullptr;
    if (!layer) {
        reportError(QStringLiteral("Es ist kein Buchungsjahr gewählt."), routine);
        return false;
    }
    if (Quelle != 1 || (Ziel != 3 && Ziel != 4)) {
        reportError(QStringLiteral("Die Rubriken werden nur aus der GuV in den Haushaltsplan oder den "
                                   "Plan-Ist-Vergleich übernommen."),
                    routine);
        return false;
    }
    year->Reload_Auswertungsgruppen();
    const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> sources = year->AuswertungsrubrikenGUV();
    const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> targets =
        Ziel == 3 ? year->AuswertungsrubrikenHH() : year->AuswertungsrubrikenPI();
    if (sources->CountAll() == 0 || targets->CountAll() == 0) {
        reportError(QStringLiteral("Die GuV oder die oberste Rubrik des Ziels fehlt: es wird nichts übernommen."),
                    routine);
        return false;
    }
    const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> top = targets->Item(1);

    pattern::UnitOfWork work(*year->yearContext(), layer);
    if (!work.begun())
        return false;
    // The accounts' links to the rubrics that go are reset with them; the target's top rubric stays.
    const QString link = Ziel == 3 ? QStringLiteral("ID_HAUSHALT") : QStringLiteral("ID_PLANIST");
    const QString doomed = QStringLiteral("SELECT ID FROM AUSWERTUNGSGRUPPEN WHERE ART = ? AND KZSTANDARD = FALSE AND "
                                          "ID <> ?");
    if (!clsFIBUKONTENItem::UnlinkRubrics(*layer, link, doomed, {Ziel, top->ID()}, QStringLiteral("clsFIBUApplication"),
                                          routine) ||
        !layer->ExecuteSQL(QStringLiteral("DELETE FROM AUSWERTUNGSGRUPPEN WHERE ART = ? AND KZSTANDARD = FALSE AND "
                                          "ID <> ?"),
                           {Ziel, top->ID()}, QStringLiteral("clsFIBUApplication"), routine))
        return false;
    work.keep(*top);
    for (const pattern::ItemPtr &entry : sources->items())
        copyRubricSubtree(static_cast<clsFIBUAUSWERTUNGSGRUPPENItem &>(*entry), *top);
    top->Apply(nullptr);
    if (!work.commit())
        return false;
    year->Reload_Auswertungsgruppen();
    return true;
}

// What the root answers from the current fiscal year's master data.

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTEN.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

std::shared_ptr<clsFIBUKONTEN> clsFIBUApplication::NichtZugewieseneKonten()
{
    if (m_nichtZugewieseneKonten)
        return m_nichtZugewieseneKonten;
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = MyBuchungsjahr();
    pattern::DataContext *context = year ? year->yearContext() : nullptr;
    if (!context)
        return std::make_shared<clsFIBUKONTEN>();
    m_nichtZugewieseneKonten = std::make_shared<clsFIBUKONTEN>();
    m_nichtZugewieseneKonten->setContext(context);
    m_nichtZugewieseneKonten->setParent(this);
    m_nichtZugewieseneKonten->OpenCollection(
        QStringLiteral("SELECT * FROM KONTEN WHERE ((ID_ID IS NULL OR ID_ID = 0) AND (ID_KONTENGRUPPE IS NULL OR "
                       "ID_KONTENGRUPPE = 0)) ORDER BY NR ASC"));
    return m_nichtZugewieseneKonten;
}

std::shared_ptr<clsFIBUKOSTENGRUPPENItem> clsFIBUApplication::GetKostengruppe(qint32 NR, qint16 TYP)
{
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = MyBuchungsjahr();
    pattern::DataContext *context = year ? year->yearContext() : nullptr;
    if (!context)
        return nullptr;
    clsFIBUKOSTENGRUPPEN found;
    found.setContext(context);
    found.OpenCollection(QStringLiteral("SELECT * FROM KOSTENGRUPPEN WHERE NR = ? AND TYP = ?"), QVariantList{NR, TYP});
    if (found.CountAll() == 0)
        return nullptr;
    // The item outlives its list and keeps working in the year's database.
    const std::shared_ptr<clsFIBUKOSTENGRUPPENItem> item = found.Item(1);
    item->setContext(context);
    return item;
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

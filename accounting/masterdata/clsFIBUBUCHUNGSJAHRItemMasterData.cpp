// The master data a fiscal year hands out from its own database.

#include "fibu/masterdata/clsFIBUAUSWERTUNGEN.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTEN.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/root/YearTable.h"

namespace {

using fibu::keptList;
using fibu::yearTable;

// A list of cost groups of one kind (0: both).
std::shared_ptr<clsFIBUKOSTENGRUPPEN> costGroups(clsFIBUBUCHUNGSJAHRItem *year, qint16 typ)
{
    const QString statement = typ == 0 ? QStringLiteral("SELECT * FROM KOSTENGRUPPEN ORDER BY NR ASC")
                                       : QStringLiteral("SELECT * FROM KOSTENGRUPPEN WHERE TYP = %1 ORDER BY NR ASC, "
                                                        "ART ASC")
                                             .arg(typ);
    auto loaded = yearTable<clsFIBUKOSTENGRUPPEN>(year, statement);
    loaded->setTYP(typ);
    return loaded;
}

} // namespace

std::shared_ptr<clsFIBUKONTEN> clsFIBUBUCHUNGSJAHRItem::Kontenrahmen(const QString &SQL)
{
    if (!SQL.isEmpty())
        return yearTable<clsFIBUKONTEN>(this, SQL);
    return keptList(m_kontenrahmen, *this, [this] {
        return yearTable<clsFIBUKONTEN>(this, QStringLiteral("SELECT * FROM KONTEN ORDER BY NR ASC"));
    });
}

void clsFIBUBUCHUNGSJAHRItem::Reload_Kontenrahmen()
{
    m_kontenrahmen.reset();
    m_kontengruppen.reset();
}

std::shared_ptr<clsFIBUSTEUERFESTKONTEN> clsFIBUBUCHUNGSJAHRItem::Festkonten()
{
    return keptList(m_festkonten, *this, [this] {
        return yearTable<clsFIBUSTEUERFESTKONTEN>(this, QStringLiteral("SELECT * FROM STEUERFESTKONTEN"));
    });
}

std::shared_ptr<clsFIBUSTEUERFESTKONTEN> clsFIBUBUCHUNGSJAHRItem::FestkontenSalden()
{
    return yearTable<clsFIBUSTEUERFESTKONTEN>(this, QStringLiteral("SELECT * FROM STEUERFESTKONTEN WHERE TYP = 1"));
}

std::shared_ptr<clsFIBUKONTENGRUPPEN> clsFIBUBUCHUNGSJAHRItem::Kontengruppen(bool Refresh)
{
    if (Refresh)
        m_kontengruppen.reset();
    return keptList(m_kontengruppen, *this, [this] {
        return yearTable<clsFIBUKONTENGRUPPEN>(
            this, QStringLiteral("SELECT * FROM KONTENGRUPPEN WHERE ID_ID IS NULL OR ID_ID = 0 ORDER BY NAME ASC"));
    });
}

std::shared_ptr<clsFIBUKOSTENGRUPPEN> clsFIBUBUCHUNGSJAHRItem::Kostenstellen()
{
    return keptList(m_kostenstellen, *this, [this] { return costGroups(this, 1); });
}

std::shared_ptr<clsFIBUKOSTENGRUPPEN> clsFIBUBUCHUNGSJAHRItem::Kostentraeger()
{
    return keptList(m_kostentraeger, *this, [this] { return costGroups(this, 2); });
}

std::shared_ptr<clsFIBUKOSTENGRUPPEN> clsFIBUBUCHUNGSJAHRItem::Kostengruppen()
{
    return costGroups(this, 0);
}

std::shared_ptr<clsFIBUSTEUERSAETZE> clsFIBUBUCHUNGSJAHRItem::Steuersaetze()
{
    return keptList(m_steuersaetze, *this, [this] {
        return yearTable<clsFIBUSTEUERSAETZE>(this, QStringLiteral("SELECT * FROM STEUERSAETZE ORDER BY NR ASC"));
    });
}

std::shared_ptr<clsFIBUAUSWERTUNGEN> clsFIBUBUCHUNGSJAHRItem::AuswertungenFest()
{
    return keptList(m_auswertungenFest, *this, [this] {
        return yearTable<clsFIBUAUSWERTUNGEN>(
            this, QStringLiteral("SELECT * FROM AUSWERTUNGEN WHERE TYP = 1 ORDER BY NAME ASC"));
    });
}

std::shared_ptr<clsFIBUAUSWERTUNGEN> clsFIBUBUCHUNGSJAHRItem::AuswertungenFrei()
{
    return keptList(m_auswertungenFrei, *this, [this] {
        return yearTable<clsFIBUAUSWERTUNGEN>(
            this, QStringLiteral("SELECT * FROM AUSWERTUNGEN WHERE TYP = 2 ORDER BY NAME ASC"));
    });
}

namespace {

std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> topRubrics(std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> &held,
                                                      clsFIBUBUCHUNGSJAHRItem *year, int kind)
{
    return keptList(held, *year, [year, kind] {
        return yearTable<clsFIBUAUSWERTUNGSGRUPPEN>(
            year, QStringLiteral("SELECT * FROM AUSWERTUNGSGRUPPEN WHERE ART = %1 AND (ID_ID IS NULL OR ID_ID = 0) "
                                 "ORDER BY KEY ASC")
                      .arg(kind));
    });
}

} // namespace

std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> clsFIBUBUCHUNGSJAHRItem::AuswertungsrubrikenGUV()
{
    return topRubrics(m_rubriken[0], this, 1);
}

std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> clsFIBUBUCHUNGSJAHRItem::AuswertungsrubrikenBWA()
{
    return topRubrics(m_rubriken[1], this, 2);
}

std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> clsFIBUBUCHUNGSJAHRItem::AuswertungsrubrikenHH()
{
    return topRubrics(m_rubriken[2], this, 3);
}

std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> clsFIBUBUCHUNGSJAHRItem::AuswertungsrubrikenPI()
{
    return topRubrics(m_rubriken[3], this, 4);
}

void clsFIBUBUCHUNGSJAHRItem::Reload_Auswertungsgruppen()
{
    for (auto &held : m_rubriken)
        held.reset();
}

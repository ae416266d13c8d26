// What a fiscal year hands out of its postings besides the batches: booking templates and fixed assets.

#include "fibu/posting/clsFIBUANLAGEN.h"
#include "fibu/posting/clsFIBUBUCHUNGSVORLAGEN.h"
#include "fibu/root/YearTable.h"

std::shared_ptr<clsFIBUBUCHUNGSVORLAGEN> clsFIBUBUCHUNGSJAHRItem::Buchungstexte()
{
    return fibu::keptList(m_buchungstexte, *this, [this] {
        return fibu::yearTable<clsFIBUBUCHUNGSVORLAGEN>(
            this, QStringLiteral("SELECT * FROM BUCHUNGSVORLAGEN ORDER BY BUCHTEXT ASC"));
    });
}

std::shared_ptr<clsFIBUANLAGEN> clsFIBUBUCHUNGSJAHRItem::Anlagen()
{
    return fibu::keptList(m_anlagen, *this, [this] { return fibu::yearTable<clsFIBUANLAGEN>(this, QString()); });
}

void clsFIBUBUCHUNGSJAHRItem::Reload_Anlagenbuchhaltung()
{
    m_anlagen.reset();
}

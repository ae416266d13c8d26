// What a fiscal year hands out of its postings besides the batches: booking templates and fixed assets.

#include "fibu/posting/clsFIBUANLAGEN.h"
#include "fibu/posting/clsFIBUBUCHUNGSVORLAGEN.h"
#include "fibu/root/YearTable.h"

std::shared_ptr<clsFIBUBUCHUNGSVORLAGEN> clsFIBUBUCHUNGSJAHRItem::Buchungstexte()
{
    if (!m_buchungstexte)
        m_buchungstexte = fibu::yearTable<clsFIBUBUCHUNGSVORLAGEN>(
            this, QStringLiteral("SELECT * FROM BUCHUNGSVORLAGEN ORDER BY BUCHTEXT ASC"));
    return m_buchungstexte;
}

std::shared_ptr<clsFIBUANLAGEN> clsFIBUBUCHUNGSJAHRItem::Anlagen()
{
    if (!m_anlagen)
        m_anlagen = fibu::yearTable<clsFIBUANLAGEN>(this, QString());
    return m_anlagen;
}

void clsFIBUBUCHUNGSJAHRItem::Reload_Anlagenbuchhaltung()
{
    m_anlagen.reset();
}

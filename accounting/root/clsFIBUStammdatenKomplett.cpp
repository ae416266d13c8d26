#include "fibu/root/clsFIBUStammdatenKomplett.h"

#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUSTAMMDATEN.h"
#include "pattern/DataContext.h"

std::shared_ptr<clsFIBUSTAMMDATEN> clsFIBUStammdatenKomplett::KontenKategorien()
{
    if (!m_kontenKategorien) {
        m_kontenKategorien = std::make_shared<clsFIBUSTAMMDATEN>();
        m_kontenKategorien->OpenCollection(QStringLiteral("SELECT * FROM STAMMDATEN WHERE ART='KA' ORDER BY NR ASC"));
    }
    return m_kontenKategorien;
}

void clsFIBUStammdatenKomplett::Apply()
{
    if (!m_kontenKategorien)
        return;
    pattern::ErrorScope save(fibu::masterContext());
    m_kontenKategorien->Apply();
    if (save.failed())
        m_kontenKategorien->GetOldValues();
    else
        m_kontenKategorien->SetOldValues();
}

void clsFIBUStammdatenKomplett::GetOldValues()
{
    if (m_kontenKategorien)
        m_kontenKategorien->GetOldValues();
}

void clsFIBUStammdatenKomplett::SetOldValues()
{
    if (m_kontenKategorien)
        m_kontenKategorien->SetOldValues();
}

#pragma once
// Bookings of the member account journal, keyed by their ID, with the date range and the booking kinds their
// owner opened them for.

#include "tavoro/clsBJOURNALItem.h"
#include "tavoro/CollectionBase.h"

#include <QDateTime>

class clsBJOURNAL : public tavoro::Collection<clsBJOURNALItem>
{
public:
    // The booking kinds the collection's balances count, as a list of quoted kinds such as "'2','4'".
    QString ART() const { return m_art; }
    void setART(const QString &value) { m_art = value; }
    // The date range the owner opened the collection for; kept for the owner, used by no member.
    QDateTime DatumVon() const { return m_datumVon; }
    void setDatumVon(const QDateTime &value) { m_datumVon = value; }
    QDateTime DatumBis() const { return m_datumBis; }
    void setDatumBis(const QDateTime &value) { m_datumBis = value; }

private:
    QString m_art;
    QDateTime m_datumVon;
    QDateTime m_datumBis;
};

#pragma once
// Bookings of the member account journal, keyed by their ID, with the booking kinds and the date range their owner
// opened them for, and the balances of the owner's account.

#include "pattern/CollectionBase.h"
#include "tavoro/dues/clsBJOURNALItem.h"

#include <QDateTime>
#include <QHash>

class clsBJOURNAL : public pattern::Collection<clsBJOURNALItem>
{
public:
    // The booking kinds the balance counts, as a list of quoted kinds such as "'1','3','4'"; set by the owner.
    QString ART() const { return m_art; }
    void setART(const QString &value) { m_art = value; }
    // The date range the owner opened the collection for; kept for the owner, used by no member.
    QDateTime DatumVon() const { return m_datumVon; }
    void setDatumVon(const QDateTime &value) { m_datumVon = value; }
    QDateTime DatumBis() const { return m_datumBis; }
    void setDatumBis(const QDateTime &value) { m_datumBis = value; }

    // Saves each booking in order and stops after the first that leaves an error.
    void Apply(pattern::HistoryWriter *HisObject = nullptr, bool DoHistory = true);
    void DoAutoColIndex() { RefreshColIndex(); }

    // The owner's balance, debits less credits, of every row of the owner's address (ADR_INR of the Parent) with
    // the kinds of ART, whatever rows are loaded; with AbteilungsNR 0 or more only the rows whose dues key belongs
    // to that department; WithStorniert false leaves cancelled rows out. 0 after an error (an empty ART list, an
    // owner without ADR_INR).
    money::Amount Kontostand(qint32 AbteilungsNR = -1, bool WithStorniert = true) const;
    // The balance Kontostand(-1, WithStorniert) gives, of every account at once, by one statement, keyed by ADR_INR;
    // an account without rows of the kinds of ART is missing (its balance is 0). Empty after an error.
    QHash<qint32, money::Amount> Kontostaende(bool WithStorniert = true) const;
    // The credits of the loaded bookings, without the cancelled ones when WithStorniert is false.
    money::Amount Kontostand2(bool WithStorniert = true) const;
    // Credits less debits of the loaded bookings, cancelled ones included whatever WithStorniert says.
    money::Amount Kontostand3(bool WithStorniert = true) const;

private:
    QString m_art;
    QDateTime m_datumVon;
    QDateTime m_datumBis;
};

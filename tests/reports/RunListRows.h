#pragma once
// A stored debit-position run made row by row, so that a list can be given exactly the bookings and lines it must
// cope with: a run (ID 1) on 15 January 2026, its bookings and its protocol and error lines, opened from the
// database as the run result screen opens it.

#include "ReportFixture.h"

#include "tavoro/dues/clsSOLLSTELLUNGEN.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOG.h"

namespace runlists {

struct Booking
{
    int id;
    int account; // ADR_INR of the account booked
    int member;  // MITGL_NR: the member whose dues it is
    double soll, haben;
    int department, key;
    const char *remark = "";
    const char *period = "2026";
};

class RunListFixture : public ReportFixture
{
protected:
    void addRun()
    {
        execute(QStringLiteral("INSERT INTO SOLLSTELLUNGEN (ID, SOLLSTELLUNGDATUM, BUCHUNGSDATUM, TITEL, DRUCK, "
                               "KZGESPERRT) VALUES (1, ?, ?, 'Sollstellung 2026', FALSE, FALSE)"),
                {day(2026, 1, 15), day(2026, 1, 15)});
    }

    // The booking on the account and its protocol line (the line's ID is the booking's).
    void addBooking(const Booking &b)
    {
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, "
                               "KZSTORNIERT, bjoKZVerarbeitet, BUCH_TEXT, ID_SOLLSTELLUNG) VALUES (?, ?, ?, '1', ?, ?, "
                               "?, ?, FALSE, FALSE, 'Beitrag', 1)"),
                {b.id, b.account, b.member, day(2026, 1, 15), b.soll, b.haben, b.key});
        execute(
            QStringLiteral("INSERT INTO SOLLSTELLUNG_LOG (ID, ID_SOLLSTELLUNG, ID_BJOURNAL, ABTEILUNG, BS, KZFEHLER, "
                           "FEHLER_ADRINR, FEHLERART, ZEITRAUM, BEMERKUNG) VALUES (?, 1, ?, ?, ?, FALSE, 0, 0, ?, ?)"),
            {b.id, b.id, b.department, b.key, QString::fromUtf8(b.period), QString::fromUtf8(b.remark)});
    }

    void addError(int id, int address, int department, int key, const QString &text)
    {
        execute(
            QStringLiteral("INSERT INTO SOLLSTELLUNG_LOG (ID, ID_SOLLSTELLUNG, ID_BJOURNAL, ABTEILUNG, BS, KZFEHLER, "
                           "FEHLER_ADRINR, FEHLERART, FEHLERTEXT) VALUES (?, 1, 0, ?, ?, TRUE, ?, 1, ?)"),
            {id, department, key, address, text});
    }

    // The stored run as the run result screen reads it.
    std::shared_ptr<clsSOLLSTELLUNGENItem> storedRun()
    {
        m_runs = std::make_shared<clsSOLLSTELLUNGEN>();
        m_runs->OpenCollection(clsSOLLSTELLUNGEN::allRuns());
        return m_runs->CountAll() > 0 ? m_runs->Item(1) : nullptr;
    }

private:
    std::shared_ptr<clsSOLLSTELLUNGEN> m_runs;
};

} // namespace runlists

#pragma once
// Stored runs made row by row, so that a list can be given exactly the bookings and lines it must cope with: a
// debit-position run (ID 1) on 15 January 2026, its bookings and its protocol and error lines; collection runs
// (direct debit, invoice, dunning) with their protocol and error lines; each opened from the database as the run
// result screens open them.

#include "ReportFixture.h"

#include "platform/WaitIndicator.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOG.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"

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

// A protocol line of a collection run: who pays, for whom, what and how much.
struct CollectionLine
{
    int id;
    int payer;  // ADRINR
    int member; // ADRINR_ZAHLUNGFUER
    const char *payerName;
    double amount;
    const char *text = "Beitrag 2026";
};

// A dunning run's line: the payer, the open amount and level before and after, the fee.
struct DunningLine
{
    int id;
    int payer;
    const char *payerName;
    double openBefore;
    int levelBefore;
    double fee;
    double openAfter;
    int levelAfter;
};

class RunListFixture : public ReportFixture
{
protected:
    // The wait indicator's switching, noted among the windows.
    void SetUp() override
    {
        ReportFixture::SetUp();
        platform::setWaitIndicator(
            [this](bool on) { windows << (on ? QStringLiteral("Warten an") : QStringLiteral("Warten aus")); });
    }

    void TearDown() override
    {
        platform::setWaitIndicator(nullptr);
        ReportFixture::TearDown();
    }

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

    // A collection run of a kind (clsBEITRAGSEINZUEGEItem::Art) executed on 13 December 2026 at 10:30, open items
    // up to 30 November 2026, dunning from 10 euros.
    void addCollectionRun(int id, int art)
    {
        execute(QStringLiteral("INSERT INTO BEITRAGSEINZUEGE (ID, ART, DATUM_ZEIT, OPOSDATUM, MAHNBETRAG, KZGESPERRT) "
                               "VALUES (?, ?, ?, ?, 10, FALSE)"),
                {id, art, QDateTime(QDate(2026, 12, 13), QTime(10, 30)), day(2026, 11, 30)});
    }

    void addCollectionLine(int run, const CollectionLine &l)
    {
        execute(QStringLiteral("INSERT INTO BEITRAGSEINZUEGE_LOG (ID, ID_BEITRAGSEINZUG, ID_BJOURNAL, ABTEILUNG, BS, "
                               "KZFEHLER, FEHLER_ADRINR, FEHLERART, ZAHLERFULLNAME, BETRAG, BUCHUNGSTEXT, ADRINR, "
                               "ADRINR_ZAHLUNGFUER) VALUES (?, ?, 0, 1, 11, FALSE, 0, 0, ?, ?, ?, ?, ?)"),
                {l.id, run, QString::fromUtf8(l.payerName), l.amount, QString::fromUtf8(l.text), l.payer, l.member});
    }

    void addDunningLine(int run, const DunningLine &l)
    {
        execute(
            QStringLiteral("INSERT INTO BEITRAGSEINZUEGE_LOG (ID, ID_BEITRAGSEINZUG, ID_BJOURNAL, ABTEILUNG, BS, "
                           "KZFEHLER, FEHLER_ADRINR, FEHLERART, ZAHLERFULLNAME, BETRAG, ADRINR, "
                           "ADRINR_ZAHLUNGFUER, MAHN_OFFENERBETRAGALT, MAHNSTUFE_ALT, MAHNGEBUEHR, "
                           "MAHN_OFFENERBETRAGNEU, MAHNSTUFE_NEU) VALUES (?, ?, 0, 0, 0, FALSE, 0, 0, ?, 0, ?, ?, ?, "
                           "?, ?, ?, ?)"),
            {l.id, run, QString::fromUtf8(l.payerName), l.payer, l.payer, l.openBefore, l.levelBefore, l.fee,
             l.openAfter, l.levelAfter});
    }

    void addCollectionError(int run, int id, int address, const QString &text)
    {
        execute(QStringLiteral("INSERT INTO BEITRAGSEINZUEGE_LOG (ID, ID_BEITRAGSEINZUG, ID_BJOURNAL, ABTEILUNG, BS, "
                               "KZFEHLER, FEHLER_ADRINR, FEHLERART, FEHLERTEXT, BETRAG, ADRINR, ADRINR_ZAHLUNGFUER) "
                               "VALUES (?, ?, 0, 1, 11, TRUE, ?, 1, ?, 0, 0, 0)"),
                {id, run, address, text});
    }

    // The stored collection run of that ID as the run result screen reads it.
    std::shared_ptr<clsBEITRAGSEINZUEGEItem> storedCollectionRun(int id)
    {
        m_collectionRuns = std::make_shared<clsBEITRAGSEINZUEGE>();
        m_collectionRuns->OpenCollection(QStringLiteral("SELECT * FROM BEITRAGSEINZUEGE WHERE ID = ?"),
                                         QVariantList{id});
        return m_collectionRuns->CountAll() > 0 ? m_collectionRuns->Item(1) : nullptr;
    }

private:
    std::shared_ptr<clsSOLLSTELLUNGEN> m_runs;
    std::shared_ptr<clsBEITRAGSEINZUEGE> m_collectionRuns;
};

} // namespace runlists

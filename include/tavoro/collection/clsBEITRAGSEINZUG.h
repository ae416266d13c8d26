#pragma once
// The collection runs of the open club (direct debit, invoice, dunning) and the charge of unperformed work duty.
// Reached as clsApplication::Beitragseinzug.

#include <memory>
#include <QObject>

class clsBEITRAGSEINZUEGE;

class clsBEITRAGSEINZUG : public QObject
{
public:
    clsBEITRAGSEINZUG();
    ~clsBEITRAGSEINZUG() override;

    // The runs of one kind in the order of their IDs, read on first use and kept while the facade lives; a new
    // run is added to the list of its kind with Add(1, 0).
    std::shared_ptr<clsBEITRAGSEINZUEGE> Lastschriften();
    std::shared_ptr<clsBEITRAGSEINZUEGE> Rechnungen();
    std::shared_ptr<clsBEITRAGSEINZUEGE> Mahnlaeufe();

    // Charges the unperformed work duty of the address (all addresses when ADR_INR is below 1) in the department
    // Abt_NR (all departments when it is negative) into the member accounts, then saves the addresses with a new
    // change history. The root's address list drops its child collections afterwards, so that screens show the
    // new balances.
    void BelasteArbeitsdienst(qint32 ADR_INR, qint32 Abt_NR);

private:
    std::shared_ptr<clsBEITRAGSEINZUEGE> runs(std::shared_ptr<clsBEITRAGSEINZUEGE> &held, int art);

    std::shared_ptr<clsBEITRAGSEINZUEGE> m_lastschriften;
    std::shared_ptr<clsBEITRAGSEINZUEGE> m_rechnungen;
    std::shared_ptr<clsBEITRAGSEINZUEGE> m_mahnlaeufe;
};

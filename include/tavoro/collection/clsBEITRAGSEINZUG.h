#pragma once
// The collection runs of the open club (direct debit, invoice, dunning) and the charge of unperformed work duty.
// Reached as clsApplication::Beitragseinzug.

#include <QObject>

class clsBEITRAGSEINZUG : public QObject
{
public:
    // Charges the unperformed work duty of the address (all addresses when ADR_INR is below 1) in the department
    // Abt_NR (all departments when it is negative) into the member accounts, then saves the addresses with a new
    // change history. The root's address list drops its child collections afterwards, so that screens show the
    // new balances.
    void BelasteArbeitsdienst(qint32 ADR_INR, qint32 Abt_NR);
};

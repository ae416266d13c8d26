#pragma once
// Enters or changes one booking of the member account journal by hand: a dues debit or payment (kind 1), dues
// booked as a donation (kind 4) or a donation (kind 2) with the details of an in-kind donation. The caller adds a
// new booking to a journal collection whose Parent is the member (or takes one made by hand), sets ParentObj and
// shows the dialog modally; Cancel() tells whether it was saved.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

#include <functional>
#include <memory>

namespace pattern {
class ItemBase;
}

class QGroupBox;
class QRadioButton;
class basisCheckbox;
class basisTextbox;
class clsADRESSENItem;
class clsBJOURNALItem;

namespace accounts::sheet {

class fManuelleBuchung : public forms::EditDialog
{
    Q_OBJECT

public:
    explicit fManuelleBuchung(QWidget *parent = nullptr);

    std::shared_ptr<clsBJOURNALItem> ParentObj() const { return m_booking; }
    void setParentObj(const std::shared_ptr<clsBJOURNALItem> &booking);

    // The two amount fields, for callers that lock one side after ParentObj.
    basisTextbox *SOLLTextbox() const { return m_soll; }
    basisTextbox *HABENTextbox() const { return m_haben; }

    // A booking saved for a row it is recorded on (a payment received on its invoice): `record` writes that row inside
    // the booking's own unit, after the booking, so that both are stored or neither; once another user has deleted the
    // row, "Speichern" says so and stores nothing.
    void recordOn(const pattern::ItemBase &row, std::function<void()> record);

private:
    bool isDonation() const;
    clsADRESSENItem *member() const;
    void showKeyChoice();
    // The member field: a payment of a member who is his own payer may be for a member he pays for.
    void showMemberChoice();
    void memberChosen(qint64 mitglNr);
    void takeTypedKey(bool &cancel);
    void showInKindFrame(qint32 kind);
    // What the dues kind of the chosen key and the member the booking concerns decide before the validation.
    void takeDerivedValues();
    // A payment of dues that a written bank file collects already is booked only when the user says so.
    bool payingWhatABankFileCollectsIsMeant();
    // A new booking's text that ends in its date ("Zahlungseingang 18.12.2026") takes each date the user gives the
    // booking, until the user changes the text itself.
    void textFollowsDate();
    // The save: the booking, the settled dues marked, and the open invoices paid when the account is balanced.
    void saveBooking();

    forms::Binder m_binder;
    std::shared_ptr<clsBJOURNALItem> m_booking;
    // The row the booking is recorded on, and what records it there (recordOn).
    const pattern::ItemBase *m_recordedOn = nullptr;
    std::function<void()> m_record;
    // The account the dialog showed the booking on ("Zahler") when it opened.
    qint32 m_shownAccount = 0;
    basisTextbox *m_date;
    basisTextbox *m_text;
    // The text as the dialog wrote it after the date, while it follows the date; empty once the user changed it.
    QString m_textOfDate;
    basisTextbox *m_soll;
    basisTextbox *m_haben;
    basisTextbox *m_bs;
    basisTextbox *m_concerned;
    basisCheckbox *m_keinBS;
    QGroupBox *m_sachspende;
    // The origins of an in-kind donation, one option each.
    QRadioButton *m_optSachspende[3];
};

} // namespace accounts::sheet

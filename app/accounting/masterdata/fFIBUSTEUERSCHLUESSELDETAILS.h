#pragma once
// One tax key of the current fiscal year: number, name, rate, whether the tax is contained in the amount ("i.H.")
// or comes on top ("v.H."), the collecting account and the kind of tax. A key that bookings use keeps everything
// but its name. A collecting account the year lacks is created, on request, in the same transaction as the key.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

class QLabel;
class QPushButton;
class basisTextbox;
class clsFIBUKONTENItem;
class clsFIBUSTEUERSAETZEItem;

namespace accounting::masterdata {

class fFIBUSTEUERSCHLUESSELDETAILS : public forms::EditDialog
{
    Q_OBJECT
public:
    struct Fields
    {
        basisTextbox *txtKURZBEZ, *txtBezeichnung, *txtPROZENTSATZ, *txtART, *txtUSTKONTO, *txtTYP;
    };

    explicit fFIBUSTEUERSCHLUESSELDETAILS(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsFIBUSTEUERSAETZEItem> &key);
    void setReadOnly(bool value) override;
    const Fields &fields() const { return m_fields; }
    // The account the last save created for the key; none when it created none.
    std::shared_ptr<clsFIBUKONTENItem> CreatedAccount() const { return m_createdAccount; }

    // "Hier können Sie ein neues Konto anlegen": a new account of the year in the account dialog.
    void cmdNeuanlegen_Click();

private:
    std::shared_ptr<clsFIBUSTEUERSAETZEItem> key() const;
    void XX_SetKontoLabels(const QString &account);
    // A key that bookings use keeps everything but its name.
    void lockUsedKey();
    // Asked before the values are taken: a collecting account the year lacks is created with the key, or the save
    // stops. An account that could not be read stops it too (told), without the question.
    bool askForMissingAccount();
    // The key, and the collecting account asked for, in one transaction.
    void writeKeyAndAccount();

    forms::Binder m_binder;
    Fields m_fields{};
    QLabel *m_lblKontobezeichnung;
    QPushButton *m_cmdNeuanlegen;
    bool m_keyUsed = false;
    bool m_createAccount = false;
    std::shared_ptr<clsFIBUKONTENItem> m_createdAccount;
};

} // namespace accounting::masterdata

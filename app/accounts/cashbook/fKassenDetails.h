#pragma once
// One cash box: number and name, the balance brought forward, whether vouchers count up, and its link to the
// accounting (client, fiscal year, cash account, each chosen from the accounting's lists) with the switches of the
// booking fields, which follow the client's flags.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

class QLabel;
class basisCheckbox;
class basisTextbox;
class clsFIBUMANDANTENItem;
class clsKASSE_EINSTELLUNGENItem;

namespace accounts::cashbook {

class fKassenDetails : public forms::EditDialog
{
    Q_OBJECT
public:
    // The input fields and switches, made once by the constructor; their object names are their member names.
    struct Fields
    {
        basisTextbox *txtNR, *txtNAME, *txtKASSENVORTRAG, *txtVORTRAG, *txtBESTAND;
        basisTextbox *txtFIBU_MANDANTNR, *txtFIBU_BUCHUNGSJAHR, *txtFIBU_KASSENKONTO;
        basisCheckbox *chkKZBELEG;
        // The switches of the booking fields, which follow the client
        basisCheckbox *chkKZGEGENKONTO, *chkKZKOSTENSTELLE, *chkKZKOSTENTRAEGER, *chkKZSTEUER, *chkKZMITGLIEDSNR;
    };

    explicit fKassenDetails(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsKASSE_EINSTELLUNGENItem> &box);
    void setReadOnly(bool value) override;

    const Fields &fields() const { return m_fields; }

private:
    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> box() const;
    // The client field's number was chosen or left: the client's name beside it, the switches from the client's
    // flags, the fiscal year and cash account required; no client turns the switches off.
    void clientChosen();
    // The cash account's name beside its field, from the chart of the chosen client's chosen year.
    void showCashAccount();
    // The switches follow the client; the user never sets them.
    void lockSwitches();

    forms::Binder m_binder;
    Fields m_fields{};
    QLabel *m_lblMandant;
    QLabel *m_lblKassenkonto;
    std::shared_ptr<clsFIBUMANDANTENItem> m_client;
};

} // namespace accounts::cashbook

#pragma once
// One manual direct debit or transfer: the other party (a member chosen by number or name) with the bank details of
// its address, the invoice it settles, the cash discount with its days, the days to net payment and six purpose
// lines, which "Verwendungszweck erstellen" fills from the invoice. An entry already in a bank file is shown only.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

#include <memory>

class basisTextbox;
class clsMANUELLE_LSTItem;
class QPushButton;

namespace runs::manual {

class fManuelleLastschriftenDetails : public forms::EditDialog
{
    Q_OBJECT
public:
    // The input fields, made once by the constructor; their object names are their member names.
    struct Fields
    {
        basisTextbox *txtMitgliedsnummer, *txtNAME, *txtKONTONUMMER, *txtBLZ, *txtBANKNAME;
        basisTextbox *txtRECHNUNGS_NR, *txtRECHNUNGS_DATUM, *txtRECHNUNGS_BETRAG, *txtSKONTO_PROZENT, *txtSKONTO_BETRAG;
        basisTextbox *txtRECH_FAELLIG_TAGE, *txtRECH_FAELLIG_DATUM, *txtSKONTO_FAELLIG_TAGE, *txtSKONTO_FAELLIG_DATUM;
        basisTextbox *txtVZ1, *txtVZ2, *txtVZ3, *txtVZ4, *txtVZ5, *txtVZ6;
        basisTextbox *txtBEZAHLT_DATUM, *txtBEZAHLT_DURCH;
    };

    explicit fManuelleLastschriftenDetails(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsMANUELLE_LSTItem> &entry);
    const std::shared_ptr<clsMANUELLE_LSTItem> &ParentObj() const { return m_entry; }
    // The window's frame and Escape leave the dialog as "Abbrechen" does.
    void reject() override { XX_Abbrechen(); }

    // The address key of the member chosen; 0 when none.
    qint32 chosenAddress() const { return m_adrInr; }

    void cmdVerwendungszweck_Click();

    const Fields &fields() const { return m_fields; }

private:
    void lockShownFields();
    void clearMember();
    // Fills the member and bank fields from the member with the number, else the address with the key; false when
    // none is found.
    bool showMember(qint32 mitglNr, qint32 adrInr);
    void txtMitgliedsnummer_Validate(bool &cancel);
    void txtBLZ_Validate();
    void showDiscount();
    void showNetDueDate();
    QDate invoiceDate() const;

    forms::Binder m_binder;
    Fields m_fields{};
    std::shared_ptr<clsMANUELLE_LSTItem> m_entry;
    qint32 m_adrInr = 0;
    QPushButton *m_cmdSpeichern = nullptr;
    QPushButton *m_cmdVerwendungszweck = nullptr;
};

} // namespace runs::manual

#pragma once
// Tab "9: Zahl" of the member record: payment kind, bank account, deviating account holder and dunning block; the
// open amount, last payment and dunning; the addresses this one pays for; and a search of the bank-code catalogue.

#include "members/record/AddressPage.h"

class QListWidget;
class QRadioButton;

class bapiZAHL : public members::record::AddressPage
{
    Q_OBJECT
public:
    // The input fields, made once by the constructor; their object names are their member names.
    struct Fields
    {
        basisTextbox *txtZAHLART, *txtBLZ, *txtKONTO_NR, *txtBANKNAME, *txtKTOINH1, *txtKTOINH2;
        // Shown only
        basisTextbox *txtNochOffen, *txtletzteZahlung, *txtletzteMahnung, *txtMahnstufe;
        // The search of the bank-code catalogue
        basisTextbox *txtSucheBLZ;
    };

    explicit bapiZAHL(QWidget *parent = nullptr);

    const Fields &fields() const { return m_fields; }

    // A bank code chosen from either list: into the bank-code field, with the catalogue's bank name.
    void takeBankCode(const QString &code);
    void XX_GeheZu();

protected:
    void XX_DataToForm() override;
    void XX_ClearForm() override;
    void readOnlyChanged(bool value) override;

private:
    void bankSearchOpening(bool &cancel);
    void completeBankName();

    Fields m_fields{};
    QListWidget *m_lstZahlungFuer;
    QRadioButton *m_optLeft;
    QRadioButton *m_optMiddle;
};

#pragma once
// Tab 2 of the member record: the deviating postal address with its salutations, the letter salutation, birthday
// and age, occupation, residential area, newspaper and the old selection fields.

#include "members/record/AddressPage.h"

class QLabel;

class bapiADR2 : public members::record::AddressPage
{
    Q_OBJECT
public:
    // The input fields, made once by the constructor; their object names are their member names.
    struct Fields
    {
        // The deviating postal address
        basisTextbox *txtABW_ADR1, *txtABW_TITEL, *txtABW_ADR2, *txtABW_ADR3, *txtABW_ADR4, *txtABW_ADR5;
        basisTextbox *txtABW_ADR6, *txtABW_ADR7, *txtBR_Anrede2;
        basisTextbox *txtBR_Anrede, *txtGebTag, *txtBeruf, *txtWohngebiet;
        basisTextbox *txtSELEKT1, *txtSELEKT2, *txtSELEKT3, *txtSELEKT4, *txtSELEKT5;
    };

    explicit bapiADR2(QWidget *parent = nullptr);

    const Fields &fields() const { return m_fields; }

    // The letter salutations built by "Erstellen".
    QString XF_CreateBriefanrede() const;
    QString XF_CreateBriefanrede2() const;
    // Copies the address with that key into the deviating address (a former member copies nothing).
    void copyAddress(qint32 adrInr);

protected:
    void XX_DataToForm() override;
    void XX_ClearForm() override;

private:
    void XX_AlterLabelSetzen();

    Fields m_fields{};
    QLabel *m_lblAlter;
};

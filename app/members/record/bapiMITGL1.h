#pragma once
// Tab 3 of the member record: family number with the other family members, the payer, gender, the club's two free
// text fields, the consent to passing data on, the old work-duty fields and the running dues of all departments.

#include "members/record/AddressPage.h"

class QLabel;
class QListWidget;

class bapiMITGL1 : public members::record::AddressPage
{
    Q_OBJECT
public:
    // The input fields, made once by the constructor; their object names are their member names.
    struct Fields
    {
        basisTextbox *txtFAM_NR, *txtZahlerName, *txtZahlerStrasse, *txtZahlerOrt, *txtGESCHLECHT;
        basisTextbox *txtTEXTFELD1, *txtTEXTFELD2, *txtZUS_DAT_UE;
        // The old work-duty fields
        basisTextbox *txtARBD_JN, *txtARBD_SOLL, *txtARBD_IST, *txtARBD_DM;
    };

    explicit bapiMITGL1(QWidget *parent = nullptr);

    const Fields &fields() const { return m_fields; }

    // The payer chosen in the pick list (its ADR_INR): taken into the address at once.
    void choosePayer(qint32 adrInr);
    void XX_GeheZu();

protected:
    void XX_DataToForm() override;
    void XX_ClearForm() override;

private:
    void showPayer();
    void payerListOpening(bool &cancel);

    Fields m_fields{};
    QListWidget *m_lstFamilie;
    QLabel *m_lblLfdBetrag;
};

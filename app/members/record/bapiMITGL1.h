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
    explicit bapiMITGL1(QWidget *parent = nullptr);

    // The payer chosen in the pick list (its ADR_INR): taken into the address at once.
    void choosePayer(qint32 adrInr);
    void XX_GeheZu();

protected:
    void XX_DataToForm() override;
    void XX_ClearForm() override;

private:
    void showPayer();
    void payerListOpening(bool &cancel);

    QListWidget *m_lstFamilie;
    QLabel *m_lblLfdBetrag;
};

#pragma once
// Tab 2 of the member record: the deviating postal address with its salutations, the letter salutation, birthday
// and age, occupation, residential area, newspaper and the old selection fields.

#include "members/record/AddressPage.h"

class QLabel;

class bapiADR2 : public members::record::AddressPage
{
    Q_OBJECT
public:
    explicit bapiADR2(QWidget *parent = nullptr);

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

    QLabel *m_lblAlter;
};

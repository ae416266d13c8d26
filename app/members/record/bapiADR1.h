#pragma once
// Tab 1 of the member record: salutation and title, names, street, country, postal code and place, member number
// and the remarks with their time stamp.

#include "members/record/AddressPage.h"

class basisMultiline;

class bapiADR1 : public members::record::AddressPage
{
    Q_OBJECT
public:
    // The input fields, made once by the constructor; their object names are their member names.
    struct Fields
    {
        basisTextbox *txtAnrede, *txtTitel, *txtVorname, *txtName1, *txtName2, *txtName3;
        basisTextbox *txtStrasse, *txtLand, *txtPLZ, *txtOrt, *txtMITGL_NR;
    };

    explicit bapiADR1(QWidget *parent = nullptr);

    const Fields &fields() const { return m_fields; }

    // "Stempel": the weekday, date, time and user on top of the remarks.
    void cmdStempel_Click();
    void cmdDrucken_Click();
    // The salutation completed from the catalogue after the letters typed so far.
    void XX_SetAnrede(int keyCode);

protected:
    void XX_DataToForm() override;
    void readOnlyChanged(bool value) override;

private:
    Fields m_fields{};
    basisMultiline *m_txtBemerkung;
    QPushButton *m_cmdStempel;
    // The salutation was typed into since its last completion.
    bool m_anredeTyped = false;
};

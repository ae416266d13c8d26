#pragma once
// Tab 0 of the member record: a summary of the address that nobody types into: the address block, three
// communication entries, numbers and stamps, birthday and age, who pays and how, the balance, and the department
// memberships with their yearly dues. Two buttons hand the private e-mail address and homepage to the desktop.

#include "forms/RecordPage.h"

class QLabel;
class QPushButton;
class clsADRESSENItem;

namespace platform {
class DataGrid;
}

class bapiGES : public forms::RecordPage
{
    Q_OBJECT
public:
    // The labels the page fills, made once by the constructor; their object names are their member names.
    struct Fields
    {
        QLabel *lblZeile1, *lblZeile2, *lblZeile3, *lblZeile4, *lblZeile5, *lblZeile6, *lblZeile7;
        QLabel *lblTelebez1, *lblTelenum1, *lblTelebez2, *lblTelenum2, *lblTelebez3, *lblTelenum3;
        QLabel *lblMitgliedsnummer, *lblFamiliennummer, *lblNeuanlage, *lblAenderung, *lblGeburtstag, *lblAlter;
        QLabel *lblZeitung, *lblFunktionen, *lblEhrungen, *lblZahler, *lblZahlungsart, *lblWohngebiet, *lblKuerzel;
        QLabel *lblOffen, *lblLetzteZahlung, *lblArbeitsdienst, *lblWohngebietBeschriftung;
    };

    explicit bapiGES(QWidget *parent = nullptr);

    const Fields &fields() const { return m_fields; }

    void setParentObj(const std::shared_ptr<QObject> &object) override;
    void setReadOnly(bool value) override { m_readOnly = value; }
    void Refresh() override;
    void SetFocus() override {}

    void cmdEMailSenden_Click();
    void cmdHomepageBesuchen_Click();

private:
    QLabel *label(const char *name);
    void XX_DataToForm();
    void XX_ClearForm();
    void showPayer();
    void fillDepartments();

    Fields m_fields{};
    std::shared_ptr<clsADRESSENItem> m_address;
    bool m_readOnly = true;
    platform::DataGrid *m_grid;
    QPushButton *m_cmdEMailSenden;
    QPushButton *m_cmdHomepageBesuchen;
    QLabel *m_imgNotiz;
};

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
    explicit bapiGES(QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<QObject> &object) override;
    void setReadOnly(bool value) override { m_readOnly = value; }
    void Refresh() override;
    void SetFocus() override {}

    void cmdEMailSenden_Click();
    void cmdHomepageBesuchen_Click();

private:
    QLabel *label(const char *name);
    QLabel *shown(const char *name) const;
    void XX_DataToForm();
    void XX_ClearForm();
    void showPayer();
    void fillDepartments();

    std::shared_ptr<clsADRESSENItem> m_address;
    bool m_readOnly = true;
    platform::DataGrid *m_grid;
    QPushButton *m_cmdEMailSenden;
    QPushButton *m_cmdHomepageBesuchen;
    QLabel *m_imgNotiz;
};

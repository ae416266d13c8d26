#pragma once
// The list of the open fiscal year's evaluation definitions: the standard evaluations and the user's own, each by
// name. A view only: nothing of it changes data.

#include "shell/ContentControl.h"

#include <memory>

class clsFIBUMANDANTENItem;

namespace platform {
class DataGrid;
}

namespace accounting::rubrics {

class conFIBUAUSWERTUNGEN : public shell::ContentControl
{
    Q_OBJECT
public:
    explicit conFIBUAUSWERTUNGEN(QWidget *parent = nullptr);

    std::shared_ptr<clsFIBUMANDANTENItem> ParentObj() const { return m_client; }
    void setParentObj(const std::shared_ptr<clsFIBUMANDANTENItem> &client);
    void SetParentObj() override;
    void Reload() override;
    void ApplyMenu(qint16 ProgKey) override;
    void ApplyStatusbar() override;

    platform::DataGrid *Standard() const { return m_standard; }
    platform::DataGrid *Own() const { return m_own; }

private:
    void XX_DataToForm();

    platform::DataGrid *m_standard;
    platform::DataGrid *m_own;
    std::shared_ptr<clsFIBUMANDANTENItem> m_client;
};

} // namespace accounting::rubrics

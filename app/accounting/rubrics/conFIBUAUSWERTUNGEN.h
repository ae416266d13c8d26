#pragma once
// The list of the open fiscal year's evaluation definitions: the standard evaluations and the user's own, each by
// name. A view only: nothing of it changes data.

#include <QWidget>

#include <memory>

class clsFIBUMANDANTENItem;

namespace platform {
class DataGrid;
}

namespace accounting::rubrics {

class conFIBUAUSWERTUNGEN : public QWidget
{
    Q_OBJECT
public:
    explicit conFIBUAUSWERTUNGEN(QWidget *parent = nullptr);

    std::shared_ptr<clsFIBUMANDANTENItem> ParentObj() const { return m_client; }
    void setParentObj(const std::shared_ptr<clsFIBUMANDANTENItem> &client);
    Q_INVOKABLE void SetParentObj();
    Q_INVOKABLE bool ReadOnly() const { return m_readOnly; }
    Q_INVOKABLE void setReadOnly(bool value) { m_readOnly = value; }
    Q_INVOKABLE bool IsDirty() const { return false; }
    Q_INVOKABLE void Reload();
    Q_INVOKABLE void ApplyMenu(qint16 ProgKey);
    Q_INVOKABLE void ApplyStatusbar();
    Q_INVOKABLE void Init() {}
    Q_INVOKABLE void Apply() {}
    Q_INVOKABLE void DoPrint() {}
    Q_INVOKABLE void AddNew() {}
    Q_INVOKABLE void ShowProperties() {}
    Q_INVOKABLE void Delete() {}
    Q_INVOKABLE void UnloadCON(bool & /*Cancel*/) {}
    Q_INVOKABLE void ExtendedSearch() {}
    Q_INVOKABLE void LoadRes() {}
    Q_INVOKABLE void RefreshContent() {}
    Q_INVOKABLE void MoveNext() {}
    Q_INVOKABLE void MoveLast() {}
    Q_INVOKABLE void MovePrevious() {}
    Q_INVOKABLE void MoveFirst() {}

    platform::DataGrid *Standard() const { return m_standard; }
    platform::DataGrid *Own() const { return m_own; }

private:
    void XX_DataToForm();

    platform::DataGrid *m_standard;
    platform::DataGrid *m_own;
    std::shared_ptr<clsFIBUMANDANTENItem> m_client;
    bool m_readOnly = true;
};

} // namespace accounting::rubrics

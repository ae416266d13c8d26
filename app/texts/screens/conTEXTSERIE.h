#pragma once
// The serial letter program's window: an empty surface that answers the frame's commands. Its data object is the
// accounting's client list, which only saving and reloading touch; serial letters are written from the address
// list and the correspondence list.

#include <memory>
#include <QWidget>

class clsFIBUMANDANTEN;

namespace textscreens {

class conTEXTSERIE : public QWidget
{
    Q_OBJECT
public:
    explicit conTEXTSERIE(QWidget *parent = nullptr);

    Q_INVOKABLE void SetParentObj();
    const std::shared_ptr<clsFIBUMANDANTEN> &ParentObj() const { return m_parentObj; }
    void setParentObj(std::shared_ptr<clsFIBUMANDANTEN> clients) { m_parentObj = std::move(clients); }
    Q_INVOKABLE bool ReadOnly() const { return m_readOnly; }
    Q_INVOKABLE void setReadOnly(bool value) { m_readOnly = value; }
    Q_INVOKABLE bool IsDirty() const { return false; }
    Q_INVOKABLE void Apply();
    Q_INVOKABLE void Reload();
    Q_INVOKABLE void ApplyMenu(qint16 ProgKey);
    Q_INVOKABLE void ApplyStatusbar();
    Q_INVOKABLE void AddNew(int = 0) {}
    Q_INVOKABLE void ShowProperties() {}
    Q_INVOKABLE void Delete() {}
    Q_INVOKABLE void DoPrint() {}
    Q_INVOKABLE void UnloadCON(bool & /*Cancel*/) {}
    Q_INVOKABLE void Search(const QString &) {}
    Q_INVOKABLE void ShowAll() {}
    Q_INVOKABLE void ExtendedSearch() {}
    Q_INVOKABLE void LoadRes() {}
    Q_INVOKABLE void Init() {}
    Q_INVOKABLE void RefreshContent() {}
    Q_INVOKABLE void MoveFirst() {}
    Q_INVOKABLE void MovePrevious() {}
    Q_INVOKABLE void MoveNext() {}
    Q_INVOKABLE void MoveLast() {}

private:
    std::shared_ptr<clsFIBUMANDANTEN> m_parentObj;
    bool m_readOnly = true;
};

} // namespace textscreens

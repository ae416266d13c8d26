#pragma once
// The cash book program: the content of its program window, which answers the frame's commands and hands the
// club's cash boxes to their list. All work is done with the list's own buttons and menu.

#include <QWidget>

class clsApplication;

namespace accounts::cashbook {

class bapiKASSE;

class conKASSE : public QWidget
{
    Q_OBJECT
public:
    explicit conKASSE(QWidget *parent = nullptr);
    ~conKASSE() override;

    Q_INVOKABLE void SetParentObj();
    clsApplication *ParentObj() const { return m_root; }
    void setParentObj(clsApplication *root);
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

    bapiKASSE *List() const { return m_list; }

private:
    clsApplication *m_root = nullptr;
    bool m_readOnly = true;
    bapiKASSE *m_list;
};

// Registers the cash book program with the frame.
void registerScreens();

} // namespace accounts::cashbook

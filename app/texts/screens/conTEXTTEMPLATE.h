#pragma once
// The programs of the letter templates and of the list templates: the template grid filling the window. New and
// open hand the template to the letter editor; delete removes a template nobody's letter rests on.

#include <memory>
#include <QWidget>

class clsTXDOKUMENTE;

namespace textscreens {

class bapiTEXTVORLAGEN;

class conTEXTTEMPLATE : public QWidget
{
    Q_OBJECT
public:
    // art: 2 letter templates, 3 list templates.
    explicit conTEXTTEMPLATE(qint32 art = 2, QWidget *parent = nullptr);

    Q_INVOKABLE void SetParentObj();
    const std::shared_ptr<clsTXDOKUMENTE> &ParentObj() const { return m_parentObj; }
    void setParentObj(std::shared_ptr<clsTXDOKUMENTE> templates);
    Q_INVOKABLE bool ReadOnly() const { return m_readOnly; }
    Q_INVOKABLE void setReadOnly(bool value);
    Q_INVOKABLE bool IsDirty() const { return false; }
    Q_INVOKABLE void AddNew(int kind = 0);
    Q_INVOKABLE void ShowProperties();
    Q_INVOKABLE void Delete();
    Q_INVOKABLE void Reload();
    Q_INVOKABLE void ApplyMenu(qint16 ProgKey);
    Q_INVOKABLE void ApplyStatusbar();
    Q_INVOKABLE void Apply() {}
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

    bapiTEXTVORLAGEN *grid() const { return m_grid; }

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    std::shared_ptr<clsTXDOKUMENTE> freshList() const;

    qint32 m_art;
    std::shared_ptr<clsTXDOKUMENTE> m_parentObj;
    bool m_readOnly = true;
    bapiTEXTVORLAGEN *m_grid;
};

} // namespace textscreens

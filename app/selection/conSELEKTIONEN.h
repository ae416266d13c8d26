#pragma once
// The program window "Selektionen": every stored selection of the club, created empty or as a copy, opened in the
// selection editor and deleted. The frame commands it by name.

#include <memory>
#include <QWidget>

class clsSELEKTIONEN;
class QMenu;

namespace selectionscreens {

class bapiSEL_GRID;

class conSELEKTIONEN : public QWidget
{
    Q_OBJECT
public:
    // What AddNew makes.
    enum NewKind { NewEmpty = 0, NewCopy = 1 };

    explicit conSELEKTIONEN(QWidget *parent = nullptr);
    std::shared_ptr<clsSELEKTIONEN> ParentObj() const { return m_selections; }
    void setParentObj(const std::shared_ptr<clsSELEKTIONEN> &selections);
    bapiSEL_GRID *list() const { return m_list; }

    // The commands every content control answers.
    Q_INVOKABLE void SetParentObj();
    Q_INVOKABLE bool ReadOnly() const { return m_readOnly; }
    Q_INVOKABLE void setReadOnly(bool value) { m_readOnly = value; }
    Q_INVOKABLE bool IsDirty() const { return false; }
    Q_INVOKABLE void Apply() {}
    Q_INVOKABLE void DoPrint() {}
    Q_INVOKABLE void AddNew(int kind = NewEmpty);
    Q_INVOKABLE int CurrentColIndex() const;
    Q_INVOKABLE void Delete();
    Q_INVOKABLE void Reload();
    Q_INVOKABLE void UnloadCON(bool & /*Cancel*/) {}
    Q_INVOKABLE void Search(const QString & /*text*/) {}
    Q_INVOKABLE void ShowAll() {}
    Q_INVOKABLE void LoadRes() {}
    Q_INVOKABLE void Init() {}
    Q_INVOKABLE void RefreshContent() {}
    Q_INVOKABLE void ApplyStatusbar();
    Q_INVOKABLE void ApplyMenu(qint16 ProgKey);
    Q_INVOKABLE void MoveNext() {}
    Q_INVOKABLE void MoveLast() {}
    Q_INVOKABLE void MovePrevious() {}
    Q_INVOKABLE void MoveFirst() {}
    Q_INVOKABLE void ShowProperties();

private:
    std::shared_ptr<clsSELEKTIONEN> m_selections;
    bapiSEL_GRID *m_list;
    QMenu *m_popup;
    bool m_readOnly = true;
};

} // namespace selectionscreens

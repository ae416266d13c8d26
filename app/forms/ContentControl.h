#pragma once
// The commands every program window's content answers by name (the frame passes them through the container), with
// the answers of a content that has nothing to do for them: no unsaved edits, nothing to apply, no records to step
// through. A content derives from it, overrides what it does itself and declares its further commands
// (AddNew, Search, ShowAll, ExtendedSearch) only where it has them, since the container reports a missing one.

#include <QWidget>

namespace forms {

class ContentControl : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // What each content does itself.
    Q_INVOKABLE virtual void SetParentObj() = 0;
    Q_INVOKABLE virtual void Reload() = 0;
    Q_INVOKABLE virtual void ApplyMenu(qint16 ProgKey) = 0;

    // What a content may do, else nothing.
    Q_INVOKABLE virtual void DoPrint() {}
    Q_INVOKABLE virtual void ShowProperties() {}
    Q_INVOKABLE virtual void Delete() {}
    Q_INVOKABLE virtual void RefreshContent() {}
    Q_INVOKABLE virtual void ApplyStatusbar() {}

    // The same for every content.
    Q_INVOKABLE bool ReadOnly() const { return m_readOnly; }
    Q_INVOKABLE void setReadOnly(bool value) { m_readOnly = value; }
    Q_INVOKABLE bool IsDirty() const { return false; }
    Q_INVOKABLE void Apply() {}
    Q_INVOKABLE void UnloadCON(bool & /*Cancel*/) {}
    Q_INVOKABLE void LoadRes() {}
    Q_INVOKABLE void Init() {}
    Q_INVOKABLE void MoveNext() {}
    Q_INVOKABLE void MoveLast() {}
    Q_INVOKABLE void MovePrevious() {}
    Q_INVOKABLE void MoveFirst() {}

private:
    bool m_readOnly = true;
};

} // namespace forms

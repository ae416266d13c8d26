#pragma once
// The program window "Selektionen": every stored selection of the club, created empty or as a copy, opened in the
// selection editor and deleted. The frame commands it by name.

#include "forms/ContentControl.h"

#include <memory>

class clsSELEKTIONEN;
class QMenu;

namespace selectionscreens {

class bapiSEL_GRID;

class conSELEKTIONEN : public forms::ContentControl
{
    Q_OBJECT
public:
    // What AddNew makes.
    enum NewKind { NewEmpty = 0, NewCopy = 1 };

    explicit conSELEKTIONEN(QWidget *parent = nullptr);
    std::shared_ptr<clsSELEKTIONEN> ParentObj() const { return m_selections; }
    void setParentObj(const std::shared_ptr<clsSELEKTIONEN> &selections);
    bapiSEL_GRID *list() const { return m_list; }

    void SetParentObj() override;
    Q_INVOKABLE void AddNew(int kind = NewEmpty);
    Q_INVOKABLE int CurrentColIndex() const;
    void Delete() override;
    void Reload() override;
    Q_INVOKABLE void Search(const QString & /*text*/) {}
    Q_INVOKABLE void ShowAll() {}
    void ApplyStatusbar() override;
    void ApplyMenu(qint16 ProgKey) override;
    void ShowProperties() override;

private:
    std::shared_ptr<clsSELEKTIONEN> m_selections;
    bapiSEL_GRID *m_list;
    QMenu *m_popup;
};

} // namespace selectionscreens

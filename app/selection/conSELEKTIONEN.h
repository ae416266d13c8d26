#pragma once
// The program window "Selektionen": every stored selection of the club, created empty or as a copy, opened in the
// selection editor and deleted. The frame commands it by name.

#include "shell/ContentControl.h"

#include <memory>

class clsSELEKTIONEN;
class QMenu;

namespace selectionscreens {

class bapiSEL_GRID;

class conSELEKTIONEN : public shell::ContentControl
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
    void AddNew(bool /*Buchungsjahr*/) override { AddNewOfKind(NewEmpty); }
    void AddNewOfKind(NewKind kind);
    qint16 CurrentColIndex() const override;
    void Delete() override;
    void Reload() override;
    void ApplyStatusbar() override;
    void ApplyMenu(qint16 ProgKey) override;
    void ShowProperties() override;

private:
    std::shared_ptr<clsSELEKTIONEN> m_selections;
    bapiSEL_GRID *m_list;
    QMenu *m_popup;
};

} // namespace selectionscreens

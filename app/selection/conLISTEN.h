#pragma once
// The program window "Freie Listen": every free list of the club, created empty or as a copy, opened in the
// free-list editor and deleted. The frame commands it by name.

#include "shell/ContentControl.h"

#include <memory>

class clsFREIELISTEN;
class QMenu;
namespace platform {
class DataGrid;
}

namespace selectionscreens {

class conLISTEN : public shell::ContentControl
{
    Q_OBJECT
public:
    enum NewKind { NewEmpty = 0, NewCopy = 1 };

    explicit conLISTEN(QWidget *parent = nullptr);
    std::shared_ptr<clsFREIELISTEN> ParentObj() const { return m_lists; }
    void setParentObj(const std::shared_ptr<clsFREIELISTEN> &lists);
    platform::DataGrid *grid() const { return m_grid; }

    void SetParentObj() override;
    void AddNew(bool /*Buchungsjahr*/) override { AddNewOfKind(NewEmpty); }
    void AddNewOfKind(NewKind kind);
    qint16 CurrentColIndex() const override;
    void Delete() override;
    void Reload() override;
    void RefreshContent() override;
    void ApplyMenu(qint16 ProgKey) override;
    void ShowProperties() override;

private:
    std::shared_ptr<clsFREIELISTEN> m_lists;
    platform::DataGrid *m_grid;
    QObject *m_storedRows = nullptr;
    QMenu *m_popup;
};

} // namespace selectionscreens

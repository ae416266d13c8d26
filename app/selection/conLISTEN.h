#pragma once
// The program window "Freie Listen": every free list of the club, created empty or as a copy, opened in the
// free-list editor and deleted. The frame commands it by name.

#include "forms/ContentControl.h"

#include <memory>

class clsFREIELISTEN;
class QMenu;
namespace platform {
class DataGrid;
}

namespace selectionscreens {

class conLISTEN : public forms::ContentControl
{
    Q_OBJECT
public:
    enum NewKind { NewEmpty = 0, NewCopy = 1 };

    explicit conLISTEN(QWidget *parent = nullptr);
    std::shared_ptr<clsFREIELISTEN> ParentObj() const { return m_lists; }
    void setParentObj(const std::shared_ptr<clsFREIELISTEN> &lists);
    platform::DataGrid *grid() const { return m_grid; }

    void SetParentObj() override;
    Q_INVOKABLE void AddNew(int kind = NewEmpty);
    Q_INVOKABLE int CurrentColIndex() const;
    void Delete() override;
    void Reload() override;
    Q_INVOKABLE void Search(const QString & /*text*/) {}
    Q_INVOKABLE void ShowAll() {}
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

#pragma once
// The user's default values as a list: field number, field, value and creation date; new defaults, viewing and
// deleting through the toolbar. Defaults need no right: each user keeps his own.

#include <memory>
#include <QWidget>

class QToolBar;
class clsVORBELEGUNGEN;

namespace platform {
class DataGrid;
} // namespace platform

namespace members::catalogues {

class bapiSTAMMVORBELEGUNG : public QWidget
{
    Q_OBJECT
public:
    explicit bapiSTAMMVORBELEGUNG(QWidget *parent = nullptr);

    std::shared_ptr<clsVORBELEGUNGEN> ParentObj() const { return m_defaults; }
    void setParentObj(const std::shared_ptr<clsVORBELEGUNGEN> &defaults);
    int CurrentColIndex() const;
    platform::DataGrid *Grid() const { return m_grid; }
    QToolBar *toolbar() const { return m_toolbar; }

    void XX_Neuanlage();
    void XX_ShowProperties();
    void XX_Loeschen();

private:
    void showDefault(int position, bool readOnly);

    std::shared_ptr<clsVORBELEGUNGEN> m_defaults;
    QToolBar *m_toolbar;
    platform::DataGrid *m_grid;
};

} // namespace members::catalogues

#pragma once
// The address grid: a list of addresses with member number, name, first name, postal code, place and street. The
// screen hands it the collection; the grid reads the rows on demand and reports a double click with the position
// of the row's address in that collection.

#include <memory>
#include <QWidget>

class clsADRESSEN;
class clsADRESSENItem;

namespace platform {
class DataGrid;
} // namespace platform

class bapiADRGrid : public QWidget
{
    Q_OBJECT
public:
    explicit bapiADRGrid(QWidget *parent = nullptr);
    ~bapiADRGrid() override;

    std::shared_ptr<clsADRESSEN> ParentObj() const { return m_adressen; }
    // Shows the collection's addresses; nullptr empties the grid.
    void setParentObj(const std::shared_ptr<clsADRESSEN> &value);

    platform::DataGrid *Grid() const { return m_grid; }
    // The collection position of the current row's address; 0 without a current address.
    int CurrentPosition() const;
    // The address of the current row; nullptr without one.
    std::shared_ptr<clsADRESSENItem> CurrentItem() const;

    // Opens the record of the current row's address. There is no member record screen in this version yet, so
    // it does nothing.
    void ShowProperties() {}

Q_SIGNALS:
    // A double click on a row; Position is the address's position in the collection (0 outside the rows).
    void DblClick(int Position);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    platform::DataGrid *m_grid;
    std::shared_ptr<clsADRESSEN> m_adressen;
};

#pragma once
// The cash bookings of one cash box that wait for the accounting, of which the user chooses those to take over into
// a batch. The caller sets ParentObj, shows it through platform::ShowModal and, unless Cancel, reads the choice.

#include <memory>
#include <QDialog>
#include <QList>
#include <vector>

class clsKASSE_BUCHUNGENItem;
class clsKASSE_EINSTELLUNGENItem;

namespace platform {
class DataGrid;
}

namespace accounting::batches {

class fKassenBuchungenGridFIBU : public QDialog
{
    Q_OBJECT
public:
    explicit fKassenBuchungenGridFIBU(QWidget *parent = nullptr);

    // The cash box whose waiting bookings are listed; none empties the list.
    void setParentObj(const std::shared_ptr<clsKASSE_EINSTELLUNGENItem> &box);
    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> ParentObj() const { return m_box; }
    bool Cancel() const { return m_cancel; }
    // The positions (in the box's waiting bookings) of the rows chosen, in the order they are listed; empty before
    // "Gewählte Buchungen übernehmen".
    QList<int> GetSelRows() const { return m_chosen; }
    // The cash bookings at those positions.
    std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> chosenBookings() const;
    // The position of the current row's booking; 0 when no row is current.
    int CurrentColIndex() const;
    platform::DataGrid *grid() const { return m_grid; }

    void cmdUebernehmen_Click();
    // "Abbrechen", Escape and the close box.
    void reject() override;

private:
    platform::DataGrid *m_grid;
    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> m_box;
    QList<int> m_chosen;
    bool m_cancel = true;
};

} // namespace accounting::batches

#pragma once
// The bookings of one batch, read-only: the list with the sums of its debits and credits, and the details of the
// marked booking (accounts with their names, the member, cost centre and unit, tax account). "OK" leaves the
// batch's bookings holding the whole batch again.

#include <memory>
#include <QDialog>
#include <QVariantList>

class QLabel;
class clsFIBUBUCHUNGEN;
class clsFIBUBUCHUNGENItem;

namespace platform {
class DataGrid;
}

namespace accounting::batches {

class fFIBUStapelbuchungenView : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUStapelbuchungenView(QWidget *parent = nullptr);

    // The batch's record ID, by which the view reads its bookings again.
    qint32 StapelNR = 0;
    // The batch's bookings; none empties the details.
    void setParentObj(const std::shared_ptr<clsFIBUBUCHUNGEN> &bookings);
    std::shared_ptr<clsFIBUBUCHUNGEN> ParentObj() const { return m_bookings; }
    int CurrentColIndex() const;
    bool IsDirty() const { return false; }

    void cmdAlleAnzeigen_Click();
    // The selection dialog's criteria narrow the list; a cancelled dialog leaves it as it was.
    void cmdSelektieren_Click();
    // The list of the bookings shown, in their order, in the print preview.
    void cmdDrucken_Click();
    void cmdOK_Click();

    platform::DataGrid *grid() const { return m_grid; }
    // A value label of the view by its object name ("lblSUMMESOLL", "lblKontoDetails", ...).
    QString labelText(const QString &name) const;

private:
    void XX_DataToFormGrid();
    void XX_DataToFormForm();
    void XX_ClearForm();
    std::shared_ptr<clsFIBUBUCHUNGENItem> current() const;
    QString allBookings() const;
    // The bookings read anew by the statement with its bound values.
    void readBookings(const QString &sql, const QVariantList &values);

    platform::DataGrid *m_grid;
    std::shared_ptr<clsFIBUBUCHUNGEN> m_bookings;
    QString m_sql;
    QVariantList m_values;
};

} // namespace accounting::batches

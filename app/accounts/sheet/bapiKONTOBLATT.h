#pragma once
// One account panel of the member account sheet: the bookings of a journal collection in a grid, the balance of the
// member's account over the panel's kinds, and a booking-date filter. What it lists is decided by the collection it
// is given and by Art, Art2 and SummeWithStoniert, which the sheet sets before it hands the collection over.

#include <memory>
#include <QWidget>

class QLabel;
class QMenu;
class QAction;
class basisTextbox;
class clsADRESSENItem;
class clsBJOURNAL;
class clsBJOURNALItem;

namespace platform {
class DataGrid;
}

namespace accounts::sheet {

class bapiKONTOBLATT : public QWidget
{
    Q_OBJECT

public:
    explicit bapiKONTOBLATT(QWidget *parent = nullptr);

    // The two booking kinds the date filter admits, and whether the balance counts cancelled bookings.
    QString Art = QStringLiteral("1");
    QString Art2 = QStringLiteral("4");
    bool SummeWithStoniert = true;

    std::shared_ptr<clsBJOURNAL> ParentObj() const { return m_journal; }
    // Fills the panel from the collection, whose Parent is the member; nullptr empties it.
    void setParentObj(const std::shared_ptr<clsBJOURNAL> &journal);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }

    // Stores the two date fields as the remembered booking-date range.
    void DataToBapi();
    bool IsDirty() const;
    qint32 CurrentColIndex() const;
    // The booking of the current row, from the panel's own collection; nullptr without one.
    std::shared_ptr<clsBJOURNALItem> currentBooking() const;
    // "Anwenden": the bookings of the member in the range of the two fields.
    void XX_AuswahlAnwenden();
    // The caption the popup menu offers for the current row: "Spende stornieren", "Spendenstornierung aufheben",
    // or empty when it offers nothing.
    QString popupCaption() const;
    // The popup's command on the current row.
    void XX_SpendeStornieren();
    // Reads the collection again with its last statement and fills the panel.
    void refill();

    platform::DataGrid *Grid() const { return m_grid; }
    basisTextbox *txtBuchungVon() const { return m_von; }
    basisTextbox *txtBuchungBis() const { return m_bis; }
    QLabel *lblKontostand() const { return m_balance; }

Q_SIGNALS:
    // A double click on a booking made by hand.
    void editBooking(const std::shared_ptr<clsBJOURNALItem> &booking);

private:
    clsADRESSENItem *member() const;
    void fill();
    void showBalance();
    void showRememberedRange();
    void showPopup(const QPoint &position);

    std::shared_ptr<clsBJOURNAL> m_journal;
    bool m_readOnly = true;
    platform::DataGrid *m_grid;
    QLabel *m_balance;
    basisTextbox *m_von;
    basisTextbox *m_bis;
    QMenu *m_popup;
    QAction *m_cancelEntry;
};

// A booking written by a run (debit position, collection or its covering run) rather than by hand.
bool madeByRun(const clsBJOURNALItem &booking);

} // namespace accounts::sheet

#pragma once
// The lines of a collection run, grouped by payer, with their total (bapiBEITRAGSEINZUGERGEBNIS), and the errors
// the run found, grouped by member (bapiBEITRAGSEINZUGERGEBNIS_F). Both read the lines as the run holds them. A
// settled line shows a tick; from a line the right mouse button books the payment received on its invoice or a
// returned debit of its payer, or writes the invoice letters of the chosen lines.

#include <memory>
#include <optional>
#include <QSet>
#include <QWidget>

class QLabel;
class QMenu;
class QAction;
class clsBEITRAGSEINZUEGE_LOG;
class clsBEITRAGSEINZUEGE_LOGItem;
namespace platform {
class DataGrid;
}

namespace runs::collection {

class bapiBEITRAGSEINZUGERGEBNIS : public QWidget
{
    Q_OBJECT
public:
    explicit bapiBEITRAGSEINZUGERGEBNIS(QWidget *parent = nullptr);
    std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> ParentObj() const { return m_lines; }
    // Shows the lines under their payers with the total; nullptr empties the list.
    void setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> &lines);
    // The position of the current row's line; 0 on a group row or without one.
    int CurrentColIndex() const;
    void DoPrint();
    platform::DataGrid *Grid() const { return m_grid; }

    // The right mouse button's menu: its entries set for the current line; false (and no menu) on a group row or
    // without a line.
    bool preparePopup();
    QMenu *popupMenu() const { return m_popup; }
    // The menu's commands on the current line.
    void XX_Zahlungseingang();
    void XX_Ruecklastschrift();
    // The invoice letters of the chosen lines.
    void XX_RechnungenDrucken();

private:
    // The kind of the run whose lines are shown (1 direct debit, 2 invoices, 3 dunning); 0 without one.
    int runKind() const;
    // Settled: an invoice line when its invoice is paid, a debit line once the bank file booked its counter-entry.
    bool settled(const clsBEITRAGSEINZUEGE_LOGItem &line, int kind) const;
    void showTotal();

    std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> m_lines;
    // The positions of the lines whose invoice is paid, read once for all lines when the list first needs them and
    // again on each new reading of the list.
    mutable std::optional<QSet<qint32>> m_paidPositions;
    QObject *m_storedRows = nullptr;
    platform::DataGrid *m_grid;
    QLabel *m_total;
    QMenu *m_popup;
    QAction *m_mnuZahlungseingang;
    QAction *m_mnuRuecklastschrift;
    QAction *m_mnuRechnungDrucken;
};

class bapiBEITRAGSEINZUGERGEBNIS_F : public QWidget
{
    Q_OBJECT
public:
    explicit bapiBEITRAGSEINZUGERGEBNIS_F(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> &lines);
    void DoPrint();
    platform::DataGrid *Grid() const { return m_grid; }

private:
    std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> m_lines;
    platform::DataGrid *m_grid;
};

} // namespace runs::collection

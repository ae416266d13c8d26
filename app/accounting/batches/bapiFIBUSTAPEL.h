#pragma once
// The batches of the open fiscal year, by number: their period, whether and by whom they were posted, the totals
// of the marked batch, and the commands of a batch (new, details, delete, its bookings, posting). What only an open
// batch allows is offered for an open one alone.

#include "accounting/batches/BatchPrinters.h"

#include <memory>
#include <QWidget>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUSTAPEL;
class clsFIBUSTAPELItem;

namespace platform {
class DataGrid;
}

namespace accounting::batches {

// The program of the booking entry, which "Buchungen bearbeiten" opens for the marked batch.
extern const char *const BookingEntryProgId;

class bapiFIBUSTAPEL : public QWidget
{
    Q_OBJECT
public:
    explicit bapiFIBUSTAPEL(QWidget *parent = nullptr);

    // The batches shown and the year they belong to; none empties the list.
    void setParentObj(const std::shared_ptr<clsFIBUSTAPEL> &batches,
                      const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year);
    std::shared_ptr<clsFIBUSTAPEL> ParentObj() const { return m_batches; }
    // Reads the year's batches anew and shows them, the cursor on the batch with that ID (0: the first). When they
    // cannot be read (reported), the list of that year keeps the batches it shows.
    void showBatchesOf(const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year, qint32 batchId = 0);
    // The position of the current row's batch in ParentObj; 0 when no row is current.
    int CurrentColIndex() const;
    // Whether the list may not make batches (a consolidated client's).
    void setNoNewBatches(bool value);
    // Whether "Neu" makes a batch here: the list holds a year's batches and may make batches.
    bool makesNewBatches() const { return m_batches && m_year && !m_noNewBatches; }

    void XX_Neu();
    void XX_Bearbeiten(bool readOnly);
    void XX_Delete();
    // `askForBackup`: the button's question, which recommends a backup first.
    void XX_Verbuchen(bool askForBackup);
    void XX_StapelBearbeiten();
    void XX_BuchungenAnsehen();
    // The printout of the marked batch, with the please-wait box while it is made.
    void XX_Drucken(BatchPrinters::OfBatch BatchPrinters::*printout);

    platform::DataGrid *grid() const { return m_grid; }
    QMenu *popup() const { return m_popup; }
    // The popup's entries enabled for the current row, as the right mouse button does before it opens.
    void preparePopup();

private:
    // A popup entry and which batch offers it.
    struct PopupEntry
    {
        enum When { New, Open, Posted, Any, Entry };
        const char *name;
        const char *caption;
        When when;
        std::function<void()> action;
        bool separatorAfter = false;
        BatchPrinters::OfBatch BatchPrinters::*printout = nullptr;
    };
    struct PopupRule
    {
        QAction *action;
        PopupEntry::When when;
        BatchPrinters::OfBatch BatchPrinters::*printout;
    };

    std::shared_ptr<clsFIBUSTAPELItem> current() const;
    // Whether another user deleted the batch since the list read it: the user is told so, and the list shows the
    // batches as stored.
    bool goneMeanwhile(const clsFIBUSTAPELItem &batch);
    void showDetails();
    void enableCommands();

    platform::DataGrid *m_grid;
    QPushButton *m_neu, *m_bearbeiten, *m_loeschen, *m_stapelBearbeiten, *m_buchungenAnsehen, *m_verbuchen;
    QLabel *m_anzahl, *m_soll, *m_haben, *m_saldo;
    QMenu *m_popup;
    std::vector<PopupRule> m_popupRules;
    std::shared_ptr<clsFIBUSTAPEL> m_batches;
    // Follows the batches and their bookings that other windows and runs store (the booking entry, the
    // depreciation run), so that the list and its details never show an old state.
    QObject *m_storedRows = nullptr;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> m_year;
    bool m_noNewBatches = false;
};

} // namespace accounting::batches

#pragma once
// "Ergebnis der Sollstellung": what a debit-position run booked, or what a test run would book, with the refused
// lines on their own tab, and the run's list and error list for printing.

#include <memory>
#include <QDialog>

class clsSOLLSTELLUNGENItem;
class QMenu;
class QPushButton;
class QTimer;

namespace runs::debitpositions {

class bapiSOLLSTELLUNGERGEBNIS;
class bapiSOLLSTELLUNGERGEBNIS_F;

class fSollstellungErgebnis : public QDialog
{
    Q_OBJECT
public:
    explicit fSollstellungErgebnis(QWidget *parent = nullptr);

    std::shared_ptr<clsSOLLSTELLUNGENItem> ParentObj() const { return m_run; }
    void setParentObj(const std::shared_ptr<clsSOLLSTELLUNGENItem> &run);
    // Reads the bookings once more a second after the window is shown.
    void startRebindTimer();
    bapiSOLLSTELLUNGERGEBNIS *bookings() const { return m_bookings; }
    bapiSOLLSTELLUNGERGEBNIS_F *errors() const { return m_errors; }

    // The pop-up menu's two printouts.
    void mnuSollstellungsliste_Click();
    void mnuFehlerprotokoll_Click();

private:
    std::shared_ptr<clsSOLLSTELLUNGENItem> m_run;
    bapiSOLLSTELLUNGERGEBNIS *m_bookings;
    bapiSOLLSTELLUNGERGEBNIS_F *m_errors;
    QPushButton *m_drucken;
    QMenu *m_menu;
    QTimer *m_rebind;
};

} // namespace runs::debitpositions

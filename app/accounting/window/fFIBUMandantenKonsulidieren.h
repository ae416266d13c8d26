#pragma once
// "Mandanten konsolidieren ...": the user makes one fiscal year of one client the master, marks further clients'
// years of the same year, names the new client and starts the merge, whose progress the dialog shows. The marks
// live on the years themselves: the selection view shows the same years, so that what the user sees marked is what
// the merge takes.

#include <memory>
#include <QDialog>
#include <vector>

class QLabel;
class QProgressBar;
class basisTextbox;
class clsFIBUBUCHUNGSJAHR;
class clsFIBUBUCHUNGSJAHRItem;

namespace platform {
class DataGrid;
}

namespace accounting::window {

class fFIBUMandantenKonsulidieren : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUMandantenKonsulidieren(QWidget *parent = nullptr);
    ~fFIBUMandantenKonsulidieren() override;

    // Every fiscal year of every client; none empties the list.
    void setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHR> &years);
    // The year at a row of the list as it is shown; none outside the rows.
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> yearAt(int row) const;
    int rowCount() const { return int(m_view.size()); }
    platform::DataGrid *grid() const { return m_grid; }
    basisTextbox *txtKURZNAME() const { return m_name; }
    QLabel *lblFortschritt() const { return m_progressText; }
    QProgressBar *progressBar() const { return m_progress; }

    // The context menu's commands on the current row.
    void mnuPopUpMaster_Click();
    void mnuPopUpMarkieren_Click();
    // What the context menu offers for the current row: the master entry's caption and whether each is enabled.
    struct PopUp
    {
        QString masterCaption;
        bool masterEnabled = false;
        bool markEnabled = false;
    };
    PopUp popUpForCurrentRow() const;
    void SelektierteAnzeigen();
    void AlleAnzeigen();
    void cmdStarten_Click();
    void myObjekt_Ablauf(qint32 Value, const QString &Text);

private:
    struct Row
    {
        std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year;
        QString client;
        QString fiscalYear;
        qint32 jahr = 0;
    };
    void showRows(bool selectedOnly);
    bool XF_ValidateEntries();
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> currentYear() const;
    void contextMenu(const QPoint &position);

    platform::DataGrid *m_grid;
    basisTextbox *m_name;
    QProgressBar *m_progress;
    QLabel *m_progressText;
    std::shared_ptr<clsFIBUBUCHUNGSJAHR> m_years;
    std::vector<std::shared_ptr<Row>> m_all;
    std::vector<std::shared_ptr<Row>> m_view;
    qint32 m_masterJahr = 0;
};

} // namespace accounting::window

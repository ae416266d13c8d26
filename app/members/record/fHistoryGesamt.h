#pragma once
// "Gesamthistorie": the days on which member data changed, the persons changed on the chosen day, the change history
// of one of them for that day, and the list of the day's persons printed. Only reads.

#include <QDialog>

class QListWidget;
class clsApplication;
class clsDruckspooler;

class fHistoryGesamt : public QDialog
{
    Q_OBJECT
public:
    fHistoryGesamt(clsApplication *application, clsDruckspooler *spooler, QWidget *parent = nullptr);

    void XX_DataToForm();
    void lstDatum_Click();
    void lstPersonen_DblClick();
    void cmdDrucken_Click();

    QListWidget *lstDatum() const { return m_lstDatum; }
    QListWidget *lstPersonen() const { return m_lstPersonen; }

private:
    QString chosenDay() const;

    clsApplication *m_application;
    clsDruckspooler *m_spooler;
    QListWidget *m_lstDatum;
    QListWidget *m_lstPersonen;
};

#pragma once
// The manual direct debits ("Lastschriften") or transfers ("Überweisungen") of the club: new, change, delete, delete
// the processed ones, and "DTA ausführen", which writes the chosen open entries into a new bank file and prints its
// list and accompanying sheet. Every action needs the right to write bank files.

#include "reports/ReportFrame.h"

#include <memory>
#include <QDialog>
#include <QPoint>

class clsMANUELLE_LST;
class clsMANUELLE_LSTItem;
class QObject;
class QPushButton;

namespace platform {
class DataGrid;
}

namespace runs::manual {

class fManuelleLastschriften : public QDialog
{
    Q_OBJECT
public:
    // `art`: 0 direct debits, 1 transfers; `bankFileFolder`: where the folder choice starts.
    fManuelleLastschriften(const reports::ReportClub &club, qint32 art, const QString &bankFileFolder,
                           QWidget *parent = nullptr);
    ~fManuelleLastschriften() override;

    void setParentObj(const std::shared_ptr<clsMANUELLE_LST> &list);
    const std::shared_ptr<clsMANUELLE_LST> &ParentObj() const { return m_list; }
    qint32 myArt() const { return m_art; }
    // The position of the current row's entry; 0 when none.
    qint32 CurrentColIndex() const;
    platform::DataGrid *Grid() const { return m_grid; }

    void cmdNeuanlage_Click();
    void cmdAendern_Click();
    void cmdLoeschen_Click();
    void cmdLoescheBezahlte_Click();
    void cmdDTA_Click();

private:
    bool mayAct() const;
    void refill();
    void openDetails(const std::shared_ptr<clsMANUELLE_LSTItem> &entry, bool isNew);
    void writeBankFile();

    reports::ReportClub m_club;
    qint32 m_art;
    QString m_bankFileFolder;
    std::shared_ptr<clsMANUELLE_LST> m_list;
    platform::DataGrid *m_grid;
    QObject *m_storedRows = nullptr;
    QPoint m_lastMouseDown; // where the double click's first press landed, for the hit test
};

// Opens the list of that kind on the club's root list, after testing the right.
void showManualPayments(const reports::ReportClub &club, qint32 art, const QString &bankFileFolder, QWidget *parent);

} // namespace runs::manual

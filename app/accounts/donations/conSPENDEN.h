#pragma once
// The donations program: the club's donations of a booking-date range, optionally of one member, with their total;
// from it the user cancels donations and prints receipts for one donation or for all listed at once.

#include "reports/ReportFrame.h"

#include <functional>
#include <memory>
#include <optional>
#include <QWidget>

class basisTextbox;
class clsBJOURNAL;
class clsBJOURNALItem;
class QLabel;
class QMenu;
class QAction;
class QPushButton;

namespace platform {
class DataGrid;
}

namespace accounts::donations {

class conSPENDEN : public QWidget
{
    Q_OBJECT
public:
    explicit conSPENDEN(QWidget *parent = nullptr);
    ~conSPENDEN() override;

    // The start state: the current calendar year for all members, cancelled donations included.
    Q_INVOKABLE void SetParentObj();
    std::shared_ptr<clsBJOURNAL> ParentObj() const { return m_donations; }
    void setParentObj(const std::shared_ptr<clsBJOURNAL> &donations);
    Q_INVOKABLE bool ReadOnly() const { return m_readOnly; }
    Q_INVOKABLE void setReadOnly(bool value) { m_readOnly = value; }
    Q_INVOKABLE bool IsDirty() const { return false; }
    Q_INVOKABLE void Reload();
    // The donation list of the shown donations, titled with the donation year.
    Q_INVOKABLE void DoPrint();
    Q_INVOKABLE void ApplyMenu(qint16 ProgKey);
    Q_INVOKABLE void ApplyStatusbar();
    Q_INVOKABLE void Apply() {}
    Q_INVOKABLE void UnloadCON(bool & /*Cancel*/) {}
    Q_INVOKABLE void ShowProperties() {}
    Q_INVOKABLE void AddNew() {}
    Q_INVOKABLE void Delete() {}
    Q_INVOKABLE void LoadRes() {}
    Q_INVOKABLE void Init() {}
    Q_INVOKABLE void RefreshContent() {}
    Q_INVOKABLE void MoveNext() {}
    Q_INVOKABLE void MoveLast() {}
    Q_INVOKABLE void MovePrevious() {}
    Q_INVOKABLE void MoveFirst() {}
    Q_INVOKABLE void ExtendedSearch() {}

    // The donation year of the list printout: the current year unless set.
    QString Spendenjahr() const;
    void setSpendenjahr(const QString &year);

    // The position of the current row's donation in the list, 0 when none.
    int CurrentColIndex() const;
    std::shared_ptr<clsBJOURNALItem> CurrentDonation() const;

    // "Anwenden": the donations of the typed range, of the typed member or of all.
    void cmdAuswahlAnwenden_Click();
    // "Für alle Bescheinigung drucken".
    void cmdBescheinigungAlle_Click();
    // The popup menu's entries for the current row; prepareMenu sets their captions and states and tells whether
    // the row shows a menu at all.
    bool prepareMenu();
    void mnuPopUpSpendeStornieren_Click();
    void mnuPopUpBescheinigungDrucken_Click();
    QMenu *PopUp() const { return m_popUp; }
    // Where the receipts are printed: the open club's spooler unless told otherwise.
    using ClubSource = std::function<std::optional<reports::ReportClub>()>;
    void setClubSource(ClubSource source) { m_club = std::move(source); }

private:
    void XX_DataToForm();
    QWidget *buildCriteria();

    std::shared_ptr<clsBJOURNAL> m_donations;
    QObject *m_storedRows = nullptr;
    QString m_spendenjahr;
    bool m_readOnly = true;
    platform::DataGrid *m_grid;
    QLabel *m_lblKontostand;
    QPushButton *m_cmdBescheinigungAlle;
    basisTextbox *m_txtBuchungVon;
    basisTextbox *m_txtBuchungBis;
    basisTextbox *m_txtMitglNR;
    QPushButton *m_cmdAuswahlAnwenden;
    QMenu *m_popUp;
    QAction *m_mnuStornieren;
    QAction *m_mnuBescheinigung;
    ClubSource m_club;
};

// Registers the donations program with the frame.
void registerScreens();

} // namespace accounts::donations

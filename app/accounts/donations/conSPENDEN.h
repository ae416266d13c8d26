#pragma once
// The donations program: the club's donations of a booking-date range, optionally of one member, with their total;
// from it the user cancels donations and prints receipts for one donation or for all listed at once.

#include "reports/ReportFrame.h"

#include "shell/ContentControl.h"
#include <functional>
#include <memory>
#include <optional>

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

class conSPENDEN : public shell::ContentControl
{
    Q_OBJECT
public:
    explicit conSPENDEN(QWidget *parent = nullptr);
    ~conSPENDEN() override;

    // The start state: the current calendar year for all members, cancelled donations included.
    void SetParentObj() override;
    std::shared_ptr<clsBJOURNAL> ParentObj() const { return m_donations; }
    void setParentObj(const std::shared_ptr<clsBJOURNAL> &donations);
    void Reload() override;
    // The donation list of the shown donations, titled with the donation year.
    void DoPrint() override;
    void ApplyMenu(qint16 ProgKey) override;
    void ApplyStatusbar() override;

    // The donation year of the list printout: the current year unless set.
    QString Spendenjahr() const;
    void setSpendenjahr(const QString &year);

    // The position of the current row's donation in the list, 0 when none.
    qint16 CurrentColIndex() const override;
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

#pragma once
// "Verbandsmeldung": the yearly report of the members to the sports federations, counted by age group, gender and
// department or federation number, of all members or of a saved selection (and one of its departments), printed
// through the member printouts (reports::Verbandsmeldung, VerbandsmeldungVERBAND). The ten age limits are club
// settings, saved when the dialog prints or closes. "Export Jahrgänge HV" writes the women and men per birth year
// of all addresses into a semicolon-separated file.

#include "reports/ReportFrame.h"
#include "selection/SelectionPick.h"

#include <array>
#include <QDialog>

class QCheckBox;
class QRadioButton;
class basisTextbox;

namespace members::addresses {

class fVerbandsmeldung : public QDialog
{
    Q_OBJECT
public:
    fVerbandsmeldung(const reports::ReportClub &club, QWidget *parent = nullptr);

    // The selection chosen in the field, loaded once after its pick; nullptr while "Alle Mitglieder" is chosen.
    std::shared_ptr<clsSELEKTIONENItem> Selektion();
    // The department chosen for the selection: its number, or empty for all.
    QString Abteilung() const { return m_abteilung; }

    void cmdOK_Click();
    void cmdExport_Click();
    void cmdAbbrechen_Click();
    // "Schließen", Escape and the window's frame alike keep the age groups.
    void reject() override;
    void txtSelektion_ButtonClick();
    // The export's file name in a folder for a day: Kalvera_RGVMeld_ with year, month and day without leading zeros.
    static QString exportFileName(const QString &folder, const QDate &day);
    // The export's text: a header line and per birth year the women, the men and both, lines ended by CR LF.
    static QString exportText(clsApplication &application);

private:
    void chooseScope();
    void saveAgeGroups();

    reports::ReportClub m_club;
    basisTextbox *m_txtVerbandsmeldungPer;
    std::array<basisTextbox *, 10> m_txtAlter{};
    QRadioButton *m_optAlleMitglieder;
    QRadioButton *m_optSelektion;
    basisTextbox *m_txtSelektion;
    QCheckBox *m_chkNurAktive;
    QCheckBox *m_chkVerdichten;
    selectionscreens::PickedSelection m_picked;
    QString m_abteilung;
};

} // namespace members::addresses

#pragma once
// "Neues Buchungsjahr": the years within ten years of the current one that the client does not have yet, written
// as the current year is (a calendar year 2006, a differing one 2006/2007).

#include <QDialog>

class QComboBox;
class basisCheckbox;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUMANDANTENItem;

namespace accounting::window {

class fFIBUNeuesBuchungsjahr : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUNeuesBuchungsjahr(QWidget *parent = nullptr);

    // Fills the list for the client's current year; without a year the calendar year of today counts.
    void LoadData(clsFIBUMANDANTENItem *client, clsFIBUBUCHUNGSJAHRItem *currentYear);
    bool Cancel() const { return m_cancel; }
    bool AbweichendesGeschaeftsjahr() const;
    // The chosen entry's text; empty when the list is empty.
    QString AuswahlBuchungsjahr() const;
    QComboBox *cboBuchungsjahr() const { return m_years; }

    void reject() override;

private:
    basisCheckbox *m_abweichend;
    QComboBox *m_years;
    bool m_cancel = true;
};

} // namespace accounting::window

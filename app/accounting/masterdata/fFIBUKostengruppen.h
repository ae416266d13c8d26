#pragma once
// One cost centre or cost unit of the current fiscal year ("Kostengruppen"): number, name, whether its amounts are
// revenue or costs, and a budget per month, with what was booked on it each month ("Ist") and what is left of the
// budget ("Rest"). "Calc" spreads a total over the twelve months. The number of a cost group that bookings use
// stays.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class basisTextbox;
class clsFIBUKOSTENGRUPPENItem;

namespace accounting::masterdata {

class fFIBUKostengruppen : public forms::EditDialog
{
    Q_OBJECT
public:
    explicit fFIBUKostengruppen(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsFIBUKOSTENGRUPPENItem> &group);

    basisTextbox *txtNR() const { return m_txtNR; }
    basisTextbox *txtNAME() const { return m_txtNAME; }
    basisTextbox *month(int index) const { return m_months[index]; }
    basisTextbox *txtSumme() const { return m_txtSumme; }
    QLabel *actual(int index) const { return m_actual[index]; }
    QLabel *rest(int index) const { return m_rest[index]; }

    // "Summe": the numeric month fields added up.
    void XX_SummeBerechnen();
    // "Calc": the total's twelfth into every month.
    void cmdBerechnen_Click();

private:
    std::shared_ptr<clsFIBUKOSTENGRUPPENItem> group() const;
    // The number, and the number only, of a cost group in use stays as it is.
    bool numberMayChange();
    // "Ist" and "Rest" of every month and of the year.
    void showActuals();

    forms::Binder m_binder;
    QTabWidget *m_tabs;
    basisTextbox *m_txtNR, *m_txtNAME, *m_txtSumme;
    QRadioButton *m_optErloese, *m_optKosten;
    std::array<basisTextbox *, 12> m_months{};
    std::array<QLabel *, 12> m_actual{}, m_rest{};
    QLabel *m_lblGesamtIst, *m_lblGesamtRest;
};

} // namespace accounting::masterdata

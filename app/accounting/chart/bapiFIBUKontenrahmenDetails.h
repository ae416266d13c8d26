#pragma once
// Page "Details" of the account dialog: number, name and kind of the account, its budgets of the current and the
// coming year, whether it is booked with cost centres and cost units and their defaults, its default tax key and
// its notes. The number is typed only for a new account; the budgets only for a profit-and-loss account.

#include "forms/Binder.h"

#include <memory>
#include <QWidget>

class basisCheckbox;
class basisMultiline;
class basisTextbox;
class clsFIBUKONTENItem;

namespace accounting::chart {

class bapiFIBUKontenrahmenDetails : public QWidget
{
    Q_OBJECT

public:
    explicit bapiFIBUKontenrahmenDetails(QWidget *parent = nullptr);

    std::shared_ptr<clsFIBUKONTENItem> ParentObj() const { return m_account; }
    void setParentObj(const std::shared_ptr<clsFIBUKONTENItem> &account);
    void setReadOnly(bool value);
    forms::Binder &binder() { return m_binder; }
    // What the binder does not hold: kind, budgets, tax key, cost centre and cost unit. False stops the save: no
    // account, or a budget that is no amount (the user was told what is wrong with it).
    bool DataToBapi();

    struct Fields
    {
        basisTextbox *txtKontonummer = nullptr;
        basisTextbox *txtKontoname = nullptr;
        basisTextbox *txtKontoart = nullptr;
        basisTextbox *txtEtatlfdJahr = nullptr;
        basisTextbox *txtEtatkomJahr = nullptr;
        basisCheckbox *chkKZKOSTENSTELLE = nullptr;
        basisTextbox *txtKostenstelle = nullptr;
        basisCheckbox *chkKZKOSTENTRAEGER = nullptr;
        basisTextbox *txtKostentraeger = nullptr;
        basisTextbox *txtID_STEUERSCHLUESSEL = nullptr;
        basisMultiline *txtNotizen = nullptr;
    };
    const Fields &fields() const { return m_fields; }

private:
    void XX_DataToForm();
    // The kind the user chose: a balance-sheet account books no cost centres, a profit-and-loss account does. (The
    // kind shown, chosen or loaded, opens or locks the budgets.)
    void kindChosen(const QString &kind);
    // A cost switch: its field takes an entry only while it is ticked, and is emptied when it is cleared.
    void costSwitched(basisCheckbox *box, basisTextbox *field);
    void applyLocks();

    Fields m_fields;
    forms::Binder m_binder;
    std::shared_ptr<clsFIBUKONTENItem> m_account;
    bool m_readOnly = false;
    bool m_budgetsOpen = false;
};

} // namespace accounting::chart

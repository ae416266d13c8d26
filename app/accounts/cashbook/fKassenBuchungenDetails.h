#pragma once
// One cash booking: receipt or expense, voucher number, date and text, and the fields the cash box asks for (member
// number, contra account, tax key, cost centre, cost unit), each with the name of what it names beside it. The
// accounting fields are looked up in and checked against the fiscal year the cash box is linked to. A booking
// already in the accounting keeps its amounts.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

#include <array>

class QLabel;
class basisTextbox;
class clsFIBUBUCHUNGSJAHRItem;
class clsKASSE_BUCHUNGENItem;
class clsKASSE_EINSTELLUNGENItem;

namespace accounts::cashbook {

enum class YearEntry;

class fKassenBuchungenDetails : public forms::EditDialog
{
    Q_OBJECT
public:
    // The input fields and the labels of the fiscal year's names, made once by the constructor; their object names
    // are their member names.
    struct Fields
    {
        basisTextbox *txtEINNAHMEN, *txtAUSGABEN, *txtBELEGNR, *txtBELEGDATUM, *txtBUCHUNGSTEXT, *txtMITGLIEDSNUMMER;
        basisTextbox *txtGEGENKONTO, *txtNR_STEUER, *txtNR_KOSTENSTELLE, *txtNR_KOSTENTRAEGER;
        QLabel *lblGEGENKONTO, *lblNR_STEUER, *lblNR_KOSTENSTELLE, *lblNR_KOSTENTRAEGER;
    };

    explicit fKassenBuchungenDetails(QWidget *parent = nullptr);
    // The fiscal year the cash box is linked to (none without a link): its accounts, tax keys and cost objects.
    void setBuchungsjahr(const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year);
    // The cash box next: its switches decide which fields can be entered.
    void setKasse(const std::shared_ptr<clsKASSE_EINSTELLUNGENItem> &box);
    void setParentObj(const std::shared_ptr<clsKASSE_BUCHUNGENItem> &booking);
    void setReadOnly(bool value) override;

    const Fields &fields() const { return m_fields; }

private:
    void lockFields();
    static qint32 numberIn(const basisTextbox &field);
    // Leaving a field: false keeps the cursor in it, as it does when the number could not be looked up (the member
    // database or the year's file held by another program: told, and what was typed stays).
    bool memberLeft();
    bool accountingFieldLeft(YearEntry kind);
    void showLabel(YearEntry kind, qint32 nr);
    void showMember(qint64 nr);
    // The contra account's tax key into the tax field; cost centre and cost unit locked where it allows none.
    void applyContraAccount(qint32 nr);
    // A booking is a receipt or an expense: an amount in one field locks the other. False keeps the cursor in a
    // field that holds no number.
    bool amountLeft(bool income);
    // The checks before a save; false stops it with the message shown.
    bool fieldChecks();
    bool refuse(const QString &message, basisTextbox *field);

    forms::Binder m_binder;
    Fields m_fields{};
    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> m_box;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> m_year;
    bool m_amountsLocked = false;
    // The amount field the other one's amount locked.
    bool m_incomeLockedByExpense = false;
    bool m_expenseLockedByIncome = false;
    // Cost fields the contra account locked; they stay locked while the dialog is open.
    bool m_costCentreLockedByAccount = false;
    bool m_costUnitLockedByAccount = false;
    QLabel *m_lblMitglied;
};

} // namespace accounts::cashbook

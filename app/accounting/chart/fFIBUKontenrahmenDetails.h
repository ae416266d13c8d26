#pragma once
// The account dialog "Kontenrahmen Details": one account of the current fiscal year on three pages, saved with its
// change history; a new account that is not saved leaves the year's chart again.

#include "forms/EditDialog.h"

#include <memory>

class QTabWidget;
class clsFIBUKONTENItem;

namespace accounting::chart {

class bapiFIBUKontenrahmenDetails;
class bapiFIBUKontenrahmenDetails2;
class bapiFIBUKontenrahmenDetails3;

class fFIBUKontenrahmenDetails : public forms::EditDialog
{
    Q_OBJECT

public:
    explicit fFIBUKontenrahmenDetails(QWidget *parent = nullptr);

    std::shared_ptr<clsFIBUKONTENItem> ParentObj() const { return m_account; }
    // The account (saved, or new in the year's chart); set it before ReadOnly.
    void setParentObj(const std::shared_ptr<clsFIBUKONTENItem> &account);
    void setReadOnly(bool value) override;

    QTabWidget *tabs() const { return m_tabs; }
    bapiFIBUKontenrahmenDetails *details() const { return m_details; }
    bapiFIBUKontenrahmenDetails2 *rubrics() const { return m_rubrics; }
    bapiFIBUKontenrahmenDetails3 *figures() const { return m_figures; }

private:
    std::shared_ptr<clsFIBUKONTENItem> m_account;
    QTabWidget *m_tabs;
    bapiFIBUKontenrahmenDetails *m_details;
    bapiFIBUKontenrahmenDetails2 *m_rubrics;
    bapiFIBUKontenrahmenDetails3 *m_figures;
};

} // namespace accounting::chart

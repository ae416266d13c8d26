#pragma once
// The period of a VAT advance return, chosen from what the client's VAT interval offers: a month, a quarter or
// the fiscal year. The VAT return's report takes Zeitraum unless the dialog was cancelled.

#include "fibu/root/FiscalCalendar.h"

#include <memory>
#include <QDialog>

class basisTextbox;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUMANDANTENItem;

namespace accounting::window {

class fFIBUUmsatzsteuer : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUUmsatzsteuer(QWidget *parent = nullptr);

    // The client and its current fiscal year (none: the calendar year of today and no year's name).
    void setParentObj(const std::shared_ptr<clsFIBUMANDANTENItem> &client,
                      const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year);
    std::shared_ptr<clsFIBUMANDANTENItem> ParentObj() const { return m_client; }
    bool Cancel() const { return m_cancel; }
    // First day, last day and label of the chosen period.
    fibu::VatPeriod Zeitraum() const;
    basisTextbox *txtAUSWAHL() const { return m_choice; }

    void reject() override;

private:
    basisTextbox *m_choice;
    std::shared_ptr<clsFIBUMANDANTENItem> m_client;
    qint32 m_jahr = 0;
    bool m_cancel = false;
};

} // namespace accounting::window

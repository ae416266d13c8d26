#pragma once
// Tab "9: Zahl" of the member record: payment kind, bank account, deviating account holder and dunning block; the
// open amount, last payment and dunning; the addresses this one pays for; and a search of the bank-code catalogue.

#include "members/record/AddressPage.h"

class QListWidget;
class QRadioButton;

class bapiZAHL : public members::record::AddressPage
{
    Q_OBJECT
public:
    explicit bapiZAHL(QWidget *parent = nullptr);

    // A bank code chosen from either list: into the bank-code field, with the catalogue's bank name.
    void takeBankCode(const QString &code);
    void XX_GeheZu();

protected:
    void XX_DataToForm() override;
    void XX_ClearForm() override;
    void readOnlyChanged(bool value) override;

private:
    void bankSearchOpening(bool &cancel);
    void completeBankName();

    QListWidget *m_lstZahlungFuer;
    QRadioButton *m_optLeft;
    QRadioButton *m_optMiddle;
};

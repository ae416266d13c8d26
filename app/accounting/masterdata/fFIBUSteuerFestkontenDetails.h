#pragma once
// One fixed account of the current fiscal year ("Festkonto ..."): the account with its name, balance and currency
// shown below it, a description and the kind (opening-balance, input-tax or output-tax account). A fixed account
// that bookings use is shown read-only.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

class QLabel;
class basisTextbox;
class clsFIBUSTEUERFESTKONTENItem;

namespace accounting::masterdata {

// "Saldokonto", "Vorsteuerkonto" or "Umsatzsteuerkonto" for the kind 1, 2 or 3; else "".
QString fixedAccountKindText(qint32 typ);

class fFIBUSteuerFestkontenDetails : public forms::EditDialog
{
    Q_OBJECT
public:
    struct Fields
    {
        basisTextbox *txtKONTO, *txtBEZEICHNUNG, *txtTYP;
    };

    explicit fFIBUSteuerFestkontenDetails(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsFIBUSTEUERFESTKONTENItem> &account);
    const Fields &fields() const { return m_fields; }

    // The account of that number: its name (also into the description), its balance and the currency, none of
    // them for a number the year lacks; no balance for a balance of 0.
    void XX_SetKontoLabels(const QString &account);

private:
    std::shared_ptr<clsFIBUSTEUERFESTKONTENItem> fixedAccount() const;

    forms::Binder m_binder;
    Fields m_fields{};
    QLabel *m_lblKONTOBEZ, *m_lblKONTOSUM, *m_lblKONTOWKZ;
};

} // namespace accounting::masterdata

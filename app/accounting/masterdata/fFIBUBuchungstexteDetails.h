#pragma once
// One booking template of the current fiscal year ("Buchungsvorlagen"): the booking text, an amount, the contra
// account with its name and balance, a tax key with its description and a cost centre shown by its name with the
// number in front. A contra account the year lacks and a cost-centre number it lacks are refused at their fields
// and again when saving.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

class QLabel;
class basisTextbox;
class clsFIBUBUCHUNGSVORLAGENItem;

namespace accounting::masterdata {

class fFIBUBuchungstexteDetails : public forms::EditDialog
{
    Q_OBJECT
public:
    struct Fields
    {
        basisTextbox *txtBUCHTEXT, *txtBETRAG, *txtSTEUER, *txtGEGENKONTO, *txtKostenstelle;
    };

    explicit fFIBUBuchungstexteDetails(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSVORLAGENItem> &text);
    const Fields &fields() const { return m_fields; }

    // The contra account's name and balance, and its default tax key in the tax field.
    void XX_SetKontoLabels(const QString &account);
    // Leaving the tax field: the key's description for a number the year has, else no key. Keys that could not be
    // read (told) leave the field and its key as they were, the cursor in it.
    void txtSTEUER_MyValidate();
    // Leaving the cost-centre field (or Enter, which refuses an empty field too): a number the year has shows the
    // cost centre's name with the number in front; any other number empties the field with a message. False when
    // the field was refused, or when the cost centres could not be read (told; the field keeps what was typed).
    bool resolveCostCentre(bool enterPressed);

private:
    std::shared_ptr<clsFIBUBUCHUNGSVORLAGENItem> tmpl() const;
    void showCostCentre(qint32 nr);

    forms::Binder m_binder;
    Fields m_fields{};
    QLabel *m_lblHABENKONTOBEZ, *m_lblHABENKONTOSUM, *m_lblSteuerdetails;
};

} // namespace accounting::masterdata

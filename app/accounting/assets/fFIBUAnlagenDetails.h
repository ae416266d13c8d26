#pragma once
// One fixed asset of the current fiscal year ("Anlagen ..."): number, name, balance-sheet item, the two accounts of
// its depreciation bookings, acquisition, useful life, method and rate, the first-year depreciation, and its values
// at the start and the end of the year with the year's additions, disposals and depreciation. "Eintragen" shows the
// computed values; "Speichern" computes them afresh from what is typed before it writes. The price of an asset
// bought in the year becomes its first addition, as the dialog says; an addition of that amount typed besides asks
// first.

#include "forms/Binder.h"
#include "forms/EditDialog.h"
#include "platform/Amount.h"

#include <optional>
#include <QMap>

class QLabel;
class QPushButton;
class basisCheckbox;
class basisTextbox;
class clsFIBUANLAGENItem;
class clsFIBUANLAGENZUABGAENGE;

namespace accounting::assets {

class fFIBUAnlagenDetails : public forms::EditDialog
{
    Q_OBJECT
public:
    struct Fields
    {
        basisTextbox *txtINVENTARNUMMER, *txtBEZEICHNUNG, *txtBILANZPOSTEN, *txtBILANZKONTO, *txtGUVKONTO,
            *txtANSCHAFFUNG_AM, *txtANSCHAFFUNG_PREIS, *txtLETZTERABGANG, *txtNUTZUNGSDAUER, *cboAFAMETHODE,
            *txtAFASATZ, *cboAbschreibungsart, *txtAFA_EJ_MONATE, *txtAFA_EJ_BETRAG, *txtSonderAFA1, *txtSonderAFA2,
            *txtANSCHAFFUNGSKOSTEN0101, *txtAFA0101, *txtBUCHWERT0101, *txtANSCHAFFUNGSKOSTEN3112, *txtAFA3112,
            *txtBUCHWERT3112;
    };

    explicit fFIBUAnlagenDetails(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsFIBUANLAGENItem> &asset);
    std::shared_ptr<clsFIBUANLAGENItem> ParentObj() const;
    const Fields &fields() const { return m_fields; }

    // The fields into the asset with everything that follows from them; false when a field refused its text.
    bool DataToBapi();
    // "Eintragen": the fields into the asset, and the computed values shown.
    void XX_Eintragen();
    // "Zugang" / "Abgang": a new movement of that kind in its dialog.
    void XX_Bewegung(qint32 art);
    // "Übersicht Zugang" / "Übersicht Abgang": the list of the asset's movements of that kind.
    void XX_Uebersicht(qint32 art);
    // Leaving the useful life: the rate that follows from it.
    void XX_SatzAusNutzungsdauer();

private:
    bool assetSaved() const;
    // The price as typed when the next save makes it the asset's first addition; none otherwise.
    std::optional<money::Amount> purchaseStillToBook() const;
    void showValues();
    bool takeOwnFields();
    QLabel *label(const char *name);

    forms::Binder m_binder;
    Fields m_fields{};
    basisCheckbox *m_chkUmgestellt;
    QMap<QString, QLabel *> m_labels;
};

} // namespace accounting::assets

#pragma once
// One addition ("Zugang") or disposal ("Abgang") of a fixed asset: its date, amount and reason. A movement of a
// saved asset is written at once; one of an asset not saved yet stays with the asset and is written by the asset's
// own save, under the asset's record.

#include "forms/Binder.h"
#include "forms/EditDialog.h"
#include "platform/Amount.h"

#include <functional>

class basisTextbox;
class basisMultiline;
class clsFIBUANLAGENZUABGAENGEItem;

namespace accounting::assets {

class fFIBUAnlagenZuAbgang : public forms::EditDialog
{
    Q_OBJECT
public:
    explicit fFIBUAnlagenZuAbgang(QWidget *parent = nullptr);
    // `assetSaved` false: the asset itself is new, and its save writes the movement. `entered`: the movement is
    // one the asset already holds (not one just added), which "Abbrechen" gives its values back and keeps.
    void setParentObj(const std::shared_ptr<clsFIBUANLAGENZUABGAENGEItem> &movement, bool assetSaved,
                      bool entered = false);
    // Asked with the typed amount before the movement is stored: false keeps the dialog open, nothing stored.
    void setConfirmAmount(std::function<bool(money::Amount)> confirm);

private:
    forms::Binder m_binder;
    basisTextbox *m_txtDATUM;
    basisTextbox *m_txtBETRAG;
    basisMultiline *m_txtGRUND;
    class QTabWidget *m_tabs;
};

} // namespace accounting::assets

#pragma once
// The fixed-asset register of the current fiscal year ("Anlagenbuchhaltung"): the list of the year's assets with
// the total of their book values, and the register's commands: new, edit and delete an asset, the
// depreciation run, the carry-over into the next fiscal year and the printouts.

#include "shell/ContentControl.h"

#include <functional>
#include <memory>
#include <QPointer>
#include <vector>

class QLabel;
class clsFIBUANLAGEN;
class clsFIBUANLAGENItem;

namespace platform {
class DataGrid;
}

namespace accounting::assets {

class conFIBUANLAGEN : public shell::ContentControl
{
    Q_OBJECT
public:
    explicit conFIBUANLAGEN(QWidget *parent = nullptr);

    void SetParentObj() override;
    void Reload() override;
    void ApplyMenu(qint16 ProgKey) override;
    void ApplyStatusbar() override;

    std::shared_ptr<clsFIBUANLAGEN> ParentObj() const { return m_assets; }
    void setParentObj(const std::shared_ptr<clsFIBUANLAGEN> &assets);
    platform::DataGrid *Grid() const { return m_grid; }
    qint16 CurrentColIndex() const override;

    void XX_Neu();
    void XX_Bearbeiten();
    void XX_Loeschen();
    // The depreciation run, from the button and from the context menu alike.
    void XX_Fortschreibung();
    // "Karteiblatt": the card of the current asset; nothing without one.
    void XX_Karteiblatt();
    void XX_AlleKarteiblaetter();
    void XX_Anlagenspiegel();

private:
    void XX_Laden();
    void XX_DataToForm();
    void editAsset(const std::shared_ptr<clsFIBUANLAGENItem> &asset);

    std::shared_ptr<clsFIBUANLAGEN> m_assets;
    platform::DataGrid *m_grid;
    QLabel *m_lblSUMME;
    QPointer<QObject> m_storedRows;
};

// The register's printouts, which the accounting's printouts provide at the program's start: the asset schedule
// of the current year, and the record cards of the given assets in one preview.
struct AssetPrinters
{
    std::function<void()> schedule;
    std::function<void(const std::vector<std::shared_ptr<clsFIBUANLAGENItem>> &assets)> cards;
};
void setAssetPrinters(AssetPrinters printers);

void registerScreens();

} // namespace accounting::assets

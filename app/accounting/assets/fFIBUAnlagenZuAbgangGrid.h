#pragma once
// The additions or the disposals of one fixed asset ("Zugänge ..." / "Abgänge ..."), by date, with editing and
// deleting. A movement of a saved asset is written or deleted at once; one of an asset not saved yet stays with the
// asset until the asset's save.

#include <memory>
#include <QDialog>

class clsFIBUANLAGENZUABGAENGE;

namespace platform {
class DataGrid;
}

namespace accounting::assets {

class fFIBUAnlagenZuAbgangGrid : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUAnlagenZuAbgangGrid(QWidget *parent = nullptr);

    // `assetSaved` false: the asset itself is new, and its save writes the movements.
    void setParentObj(const std::shared_ptr<clsFIBUANLAGENZUABGAENGE> &movements, bool assetSaved);
    std::shared_ptr<clsFIBUANLAGENZUABGAENGE> ParentObj() const { return m_movements; }
    // 1: additions, anything else: disposals; the caption says which.
    void setTyp(qint32 typ);
    qint32 Typ() const { return m_typ; }
    int CurrentColIndex() const;
    platform::DataGrid *Grid() const { return m_grid; }

    void XX_Eigenschaften();
    void XX_Loeschen();

private:
    std::shared_ptr<clsFIBUANLAGENZUABGAENGE> m_movements;
    bool m_assetSaved = false;
    qint32 m_typ = 1;
    platform::DataGrid *m_grid;
};

} // namespace accounting::assets

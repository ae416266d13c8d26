#pragma once
// The target of the depreciation run ("Fortschreibung ..."): an open batch of the year chosen in the list, or a new
// batch "Fortschreibung" for the period typed in the two date fields. "Fortschreibung starten" books the year's
// depreciation of every asset not yet run into that batch.

#include <QDialog>

#include <memory>

class basisTextbox;
class clsFIBUSTAPEL;
class clsFIBUSTAPELItem;

namespace platform {
class DataGrid;
}

namespace accounting::assets {

class fFIBUAnlagenFortschreibung : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUAnlagenFortschreibung(QWidget *parent = nullptr);

    std::shared_ptr<clsFIBUSTAPEL> ParentObj() const { return m_batches; }
    void setParentObj(const std::shared_ptr<clsFIBUSTAPEL> &openBatches);
    int CurrentColIndex() const;
    bool Cancel() const { return m_cancel; }
    platform::DataGrid *Grid() const { return m_grid; }

    void XX_Fortschreibung();

private:
    // The two dates inside the fiscal year; false after saying which is not, with the cursor in it.
    bool datesValid();
    // The new batch for the typed period, saved; none when it could not be saved (the reason was said).
    std::shared_ptr<clsFIBUSTAPELItem> newBatch();

    std::shared_ptr<clsFIBUSTAPEL> m_batches;
    platform::DataGrid *m_grid;
    basisTextbox *m_txtVON;
    basisTextbox *m_txtBIS;
    bool m_cancel = true;
};

} // namespace accounting::assets

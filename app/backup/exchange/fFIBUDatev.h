#pragma once
// The chooser of the DATEV handover ("Buchungen -> DATEV"): the closed batches of the current fiscal year, all
// chosen at first, and the settlement and carrier numbers the tax adviser expects next. "Starten" refuses an empty
// choice and numbers out of range.

#include <memory>
#include <QDialog>
#include <QList>

class basisTextbox;
class clsFIBUSTAPEL;

namespace platform {
class DataGrid;
}

namespace exchange {

class fFIBUDatev : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUDatev(QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<clsFIBUSTAPEL> &batches);
    std::shared_ptr<clsFIBUSTAPEL> ParentObj() const { return m_batches; }
    // The numbers the fields show at first.
    void setNumbers(qint32 abrechnungsnummer, qint32 datentraeger);
    bool Cancel() const { return m_cancel; }
    // The IDs of the chosen batches, in the list's order.
    QList<qint32> StapelIDs() const;
    qint32 DATEVAbrechnungsnummer() const;
    qint32 Datentraegernummer() const;
    platform::DataGrid *Grid() const { return m_grid; }

    void XX_Starten();

private:
    std::shared_ptr<clsFIBUSTAPEL> m_batches;
    platform::DataGrid *m_grid;
    basisTextbox *m_abrechnungsnummer, *m_datentraeger;
    bool m_cancel = true;
};

} // namespace exchange

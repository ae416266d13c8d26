#pragma once
// The booking templates of the current fiscal year ("Buchungsvorlagen"): a list with "Neu", "Bearbeiten",
// "Löschen", "Kopieren" and "Schließen". Every save and deletion is written at once.

#include <memory>
#include <QDialog>
#include <QPointer>

class clsFIBUBUCHUNGSVORLAGEN;
class clsFIBUBUCHUNGSVORLAGENItem;

namespace platform {
class DataGrid;
}

namespace accounting::masterdata {

class fFIBUBuchungstexte : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUBuchungstexte(QWidget *parent = nullptr);
    ~fFIBUBuchungstexte() override;

    std::shared_ptr<clsFIBUBUCHUNGSVORLAGEN> ParentObj() const { return m_texts; }
    void setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSVORLAGEN> &texts);
    platform::DataGrid *Grid() const { return m_grid; }
    int CurrentColIndex() const;

    void XX_Neuanlage();
    void XX_Bearbeiten();
    void XX_Kopieren();
    void XX_Loeschen();

private:
    void XX_DataToForm();
    // The template of the current row; none, after saying so, without one.
    std::shared_ptr<clsFIBUBUCHUNGSVORLAGENItem> chosen();
    void editText(const std::shared_ptr<clsFIBUBUCHUNGSVORLAGENItem> &text);

    std::shared_ptr<clsFIBUBUCHUNGSVORLAGEN> m_texts;
    platform::DataGrid *m_grid;
    QPointer<QObject> m_storedRows;
};

} // namespace accounting::masterdata

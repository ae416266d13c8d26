#pragma once
// The label printing dialog: the chosen addresses and the print options on the page "Druck", the format on the page
// "Format". "Drucken" prints the sheets into the spooler's preview with the dialog's values (address labels for a
// format of Typ 0, membership cards otherwise) and leaves the stored format alone; "Speichern" stores the format
// through the edit form, "Abbrechen" closes without a question.

#include "reports/LabelSheets.h"
#include "reports/ReportFrame.h"

#include "forms/EditDialog.h"

#include <memory>

class basisCheckbox;
class basisTextbox;
class clsETIKETTENItem;
class QListWidget;
class QTabWidget;

namespace reports {

class bapiETIKETTENDETAILS;

// Opens the dialog on a stored format whose merge rows the caller filled (Clear, then LoadDataSource per chosen
// address) and shows it modally: the entry of the label and card commands of the address list and the member record.
void EtikettenDrucken(const ReportClub &club, std::shared_ptr<clsETIKETTENItem> format);

class fEtikettendruck : public forms::EditDialog
{
public:
    // The addresses listed and printed are the format's merge rows (its Datasource).
    fEtikettendruck(const ReportClub &club, std::shared_ptr<clsETIKETTENItem> format, QWidget *parent = nullptr);

    void XX_Drucken();
    // The format and print options as the dialog holds them; false when a number field stopped the reading.
    bool dialogFormat(LabelFormat &format) const;

private:
    // The dialog's values into the stored format, for its save.
    bool writeFormat();

    ReportClub m_club;
    std::shared_ptr<clsETIKETTENItem> m_format;
    LabelFormat m_shown;
    QTabWidget *m_tabs;
    bapiETIKETTENDETAILS *m_details;
    basisCheckbox *m_chkDruckMitglNr, *m_chkGeburtsdatum;
    basisTextbox *m_txtVerein, *m_txtAbsender, *m_txtGueltigBis;
    QListWidget *m_lstAdressen;
};

} // namespace reports

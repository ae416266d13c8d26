#pragma once
// The fields of one debit-position run: its dates, collection year, notes, whether the dues keys move on by
// themselves, whose dues are charged (the data-choice control), and the fiscal year the run belongs to.

#include "forms/Binder.h"

#include <memory>
#include <QDateTime>
#include <QWidget>

class basisTextbox;
class clsSOLLSTELLUNGENItem;
class QLabel;
class QProgressBar;

namespace selectionscreens {
class bapiSELEKTION;
}

namespace runs::debitpositions {

class bapiSOLLSTELLUNG : public QWidget
{
    Q_OBJECT
public:
    explicit bapiSOLLSTELLUNG(QWidget *parent = nullptr);
    ~bapiSOLLSTELLUNG() override;

    std::shared_ptr<clsSOLLSTELLUNGENItem> ParentObj() const { return m_run; }
    // A run fills the panel (editable only while it is new); nullptr empties it.
    void setParentObj(const std::shared_ptr<clsSOLLSTELLUNGENItem> &run);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    // Whether a field differs from the run; the data choice is not compared.
    bool IsDirty() const;
    // Takes the fields and the data choice into the run; false when a value does not fit.
    bool DataToBapi();
    selectionscreens::bapiSELEKTION *bapiSELEKTION() const { return m_auswahl; }

    // The fiscal year shown; the run is checked and charged against it.
    QDateTime GFBeginn;
    QDateTime GFEnde;

private:
    void showFiscalYear(int collectionYear, bool previousWhileAhead);
    void txtERHEBUNGSJAHR_LostFocus();

    std::shared_ptr<clsSOLLSTELLUNGENItem> m_run;
    forms::Binder m_binder;
    basisTextbox *m_sollstellungDatum;
    basisTextbox *m_jahr;
    selectionscreens::bapiSELEKTION *m_auswahl;
    QLabel *m_geschaeftsjahr;
    QProgressBar *m_monate;
    bool m_readOnly = true;
};

} // namespace runs::debitpositions

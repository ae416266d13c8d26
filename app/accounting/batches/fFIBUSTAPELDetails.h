#pragma once
// The master data of one batch: number, name, period, fiscal year and note. A new batch takes its period and shows
// the year's next number, which its save draws; a saved one keeps both, only its name and note change. Read-only it
// only shows.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

#include <memory>

class basisMultiline;
class basisTextbox;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUSTAPELItem;

namespace accounting::batches {

class fFIBUSTAPELDetails : public forms::EditDialog
{
    Q_OBJECT
public:
    struct Fields
    {
        basisTextbox *txtNR, *txtNAME, *txtVON, *txtBIS, *txtBUCHUNGSJAHR;
    };

    explicit fFIBUSTAPELDetails(QWidget *parent = nullptr);

    // The batch and the fiscal year it belongs to; a new batch shows the year's next number and its year text. A
    // number that cannot be read is reported and not made up: the caller judges by an error scope around it. The
    // save draws the number as it writes the batch: where another user took the one shown meanwhile, the batch
    // takes the next free one and the user is told which.
    void setParentObj(const std::shared_ptr<clsFIBUSTAPELItem> &batch,
                      const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year);
    std::shared_ptr<clsFIBUSTAPELItem> ParentObj() const { return m_batch; }
    void setReadOnly(bool value) override;
    // The window's frame and Escape leave the dialog as "Abbrechen" does.
    void reject() override { XX_Abbrechen(); }

    const Fields &fields() const { return m_fields; }
    basisMultiline *notiz() const { return m_notiz; }

private:
    // The period typed: each date within the fiscal year, the end not before the start.
    bool periodChecks();
    void applyLocks();
    void tellNumberTaken() const;

    forms::Binder m_binder;
    Fields m_fields{};
    basisMultiline *m_notiz;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    std::shared_ptr<clsFIBUSTAPELItem> m_batch;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> m_year;
    qint32 m_shownNumber = 0; // the number a new batch showed; 0 for none
};

} // namespace accounting::batches

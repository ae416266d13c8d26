#pragma once
// The batch chooser of the accounting's cash-book transfer: the open batches the caller hands over, or a new batch
// "Kassenbuchungen" for a period the user enters. The caller sets MyBJ and ParentObj, shows it through
// platform::ShowModal and, unless Cancel, reads GetStapel. A new batch is reported only once it is saved.

#include "forms/OpenOrNewBatchChooser.h"

#include <memory>

class clsFIBUBUCHUNGSJAHRItem;

namespace accounts::cashbook {

class fKasseStapelauswahl : public forms::OpenOrNewBatchChooser
{
    Q_OBJECT
public:
    explicit fKasseStapelauswahl(QWidget *parent = nullptr);

    // The fiscal year whose JAHR a new batch takes as its year.
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> MyBJ;

protected:
    // A new batch "Kassenbuchungen" for the two dates among all batches of the current fiscal year, saved; none,
    // with the errors shown, when the save failed.
    std::shared_ptr<clsFIBUSTAPELItem> newBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                const QDateTime &bis) override;
};

} // namespace accounts::cashbook

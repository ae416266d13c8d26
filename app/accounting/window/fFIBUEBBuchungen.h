#pragma once
// "EB-Buchungen Sachkonten": the batch that receives the opening balances carried over from the previous year, one
// of the year's open batches or a new batch "EB-Buchungen" for a period the user types. The batch chooser of the
// cash-book transfer, with the opening balances' texts and kind of batch.

#include "accounts/cashbook/fKasseStapelauswahl.h"

namespace accounting::window {

class fFIBUEBBuchungen : public accounts::cashbook::fKasseStapelauswahl
{
    Q_OBJECT
public:
    explicit fFIBUEBBuchungen(QWidget *parent = nullptr);

protected:
    std::shared_ptr<clsFIBUSTAPELItem> newBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                const QDateTime &bis) override;
};

} // namespace accounting::window

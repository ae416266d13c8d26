#pragma once
// "EB-Buchungen Sachkonten": the batch that receives the opening balances carried over from the previous year, dated
// on the current year's first day: one of the year's open batches whose period holds that day, or a new batch
// "EB-Buchungen" for a period the user types, which must begin on that day. The new batch is saved by the carry, and
// only when it books something into it.

#include "forms/OpenOrNewBatchChooser.h"

namespace accounting::window {

class fFIBUEBBuchungen : public forms::OpenOrNewBatchChooser
{
    Q_OBJECT
public:
    explicit fFIBUEBBuchungen(QWidget *parent = nullptr);

protected:
    std::shared_ptr<clsFIBUSTAPELItem> newBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                const QDateTime &bis) override;
    bool periodAccepted(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &start, const QDateTime &end) override;
};

} // namespace accounting::window

#pragma once
// What the choosers of the batch that takes bookings made elsewhere share (the cash-book take-over, the opening
// balances carried over): one of the open batches the caller hands in, or a new batch for a period the user types.
// Two dates typed ask for a new batch even when a row is current; without dates a current row is the choice. Each
// chooser gives its words and what its new batch is (newBatch); the caller shows it through platform::ShowModal and,
// unless Cancel, reads GetStapel. A new batch is handed back once it is saved, or, where the chooser says so, not yet
// saved, for the work that fills it to save with what it books (a carry that books nothing then leaves no empty
// batch behind).

#include "forms/ListChooser.h"

#include <memory>

class QDateTime;
class QLabel;
class basisTextbox;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUSTAPEL;
class clsFIBUSTAPELItem;

namespace forms {

class OpenOrNewBatchChooser : public ListChooser
{
    Q_OBJECT
public:
    // None empties the list; either way both date fields are emptied.
    void setParentObj(const std::shared_ptr<clsFIBUSTAPEL> &batches);
    std::shared_ptr<clsFIBUSTAPEL> ParentObj() const { return m_batches; }
    // The chosen open batch or the new one; none before a choice.
    std::shared_ptr<clsFIBUSTAPELItem> GetStapel() const { return m_chosen; }

    void cmdOK_Click();

protected:
    // The list ("GridEX": number, name, period), the dates "Datum von:" and "Datum bis:" in the frame "Neue
    // Abrechnungsnummer", "OK" and "Abbrechen"; the chooser names itself and says what it is for.
    OpenOrNewBatchChooser(const QString &name, const QString &title, const QString &description, QWidget *parent);

    // The new batch for the two dates among the current fiscal year's batches, saved (or left to the work that fills
    // it); none, with the errors shown, when the save failed or it was refused.
    virtual std::shared_ptr<clsFIBUSTAPELItem> newBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                        const QDateTime &bis) = 0;
    // Whether a new batch may have this period, checked before it is made; when not, the chooser has told the user
    // why and put the cursor into the field. Any period by default.
    virtual bool periodAccepted(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &start, const QDateTime &end);

    basisTextbox *von() const { return m_von; }
    basisTextbox *bis() const { return m_bis; }

private:
    basisTextbox *m_von;
    basisTextbox *m_bis;
    std::shared_ptr<clsFIBUSTAPEL> m_batches;
    std::shared_ptr<clsFIBUSTAPELItem> m_chosen;
};

// A new batch of the fiscal year named `name` with the note `note` for the period from `von` to `bis`, saved with
// `yearText` (when given) as its year, else the year's own. Its number is the year's next
// (clsFIBUSTAPELItem::NextNumber), so that two users making batches at the same time get a number each. None when it
// could not be saved (reported); the year's batch list, read anew, then holds nothing new.
std::shared_ptr<clsFIBUSTAPELItem> newNumberedBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                    const QDateTime &bis, const QString &name, const QString &note,
                                                    const QString &yearText = QString());
// The same batch, not saved yet: the work that books into it saves it with its first booking, and draws its number
// then.
std::shared_ptr<clsFIBUSTAPELItem> unsavedNumberedBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                        const QDateTime &bis, const QString &name, const QString &note,
                                                        const QString &yearText = QString());

} // namespace forms

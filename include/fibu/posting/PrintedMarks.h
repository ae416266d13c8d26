#pragma once
// What the accounting's printouts record of themselves so that the next printout goes on where they ended: the
// page counts of a batch's journal and prima nota, the prima nota page of each booking, the last account-sheet
// page of each account and the batches whose account sheets are printed. They are saved through the batches,
// bookings and accounts as one unit of work of the fiscal year's database, so that each row carries the change
// stamp and count of updates of every other save, and a printout stands either whole or not at all.

#include <memory>
#include <QString>
#include <QVariant>
#include <vector>

class clsFIBUBUCHUNGSJAHRItem;

namespace pattern {
class DataContext;
}

namespace fibu {

class PrintedMarks
{
public:
    enum class Table { Batch, Booking, Account };
    enum class Column { SeitenJournal, SeitenPrimanota, SeitePN, SeitenKontoblatt, KZKontoblatt };

    explicit PrintedMarks(clsFIBUBUCHUNGSJAHRItem &year);

    // A value to store in the row of that ID.
    void set(Table table, Column column, qint32 id, const QVariant &value);
    bool empty() const { return m_marks.empty(); }

    // Saves them now, in one unit of work; false (with an error entry) when the year is closed, a row was changed
    // by another user since the printout read it, or a save failed. Nothing is stored then.
    bool store() const;

    // The account sheets start again: every posted batch counts as not printed on account sheets, and every
    // account's sheet starts on page 1. One unit of work as well.
    static bool restartAccountSheets(clsFIBUBUCHUNGSJAHRItem &year);

private:
    struct Mark
    {
        Table table;
        Column column;
        qint32 id;
        QVariant value;
    };
    template <class Collection> bool storeInto(Table table) const;

    std::shared_ptr<pattern::DataContext> m_year;
    std::vector<Mark> m_marks;
};

} // namespace fibu

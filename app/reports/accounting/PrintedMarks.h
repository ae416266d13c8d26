#pragma once
// What the accounting's printouts record of themselves so that the next printout goes on where they ended: the
// page counts of a batch's journal and prima nota, the prima nota page of each booking, the last account-sheet
// page of each account and the batches whose account sheets are printed. They are stored only once every document
// of the printout went to the printer whole (a preview stores nothing) and only for a complete printout, all in
// one transaction of the fiscal year's database.

#include <memory>
#include <QString>
#include <QVariant>
#include <vector>

class clsDokument;
class clsFIBUBUCHUNGSJAHRItem;

namespace pattern {
class DataContext;
}

namespace accreports {

class PrintedMarks
{
public:
    enum class Table { Batch, Booking, Account };
    enum class Column { SeitenJournal, SeitenPrimanota, SeitePN, SeitenKontoblatt, KZKontoblatt };

    explicit PrintedMarks(clsFIBUBUCHUNGSJAHRItem &year);

    // A value to store in the row of that ID.
    void set(Table table, Column column, qint32 id, const QVariant &value);
    bool empty() const { return m_marks.empty(); }

    // Stores the marks once each of the documents was printed whole; nothing when any of them is dropped first.
    static void storeAfterPrint(const std::shared_ptr<PrintedMarks> &marks,
                                const std::vector<std::shared_ptr<clsDokument>> &documents);
    // Stores them now, in one transaction; false (with an error entry) when the year is closed or a write failed.
    bool store() const;

private:
    struct Mark
    {
        Table table;
        Column column;
        qint32 id;
        QVariant value;
    };
    std::shared_ptr<pattern::DataContext> m_year;
    std::vector<Mark> m_marks;
};

} // namespace accreports

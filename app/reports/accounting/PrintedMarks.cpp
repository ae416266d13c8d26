#include "PrintedMarks.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBTransaction.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "pattern/DataContext.h"
#include "spooler/clsDokument.h"

#include <set>

namespace accreports {

namespace {

// Table and column names come from these fixed lists only; the values are bound.
QString tableName(PrintedMarks::Table table)
{
    switch (table) {
    case PrintedMarks::Table::Batch:
        return QStringLiteral("STAPEL");
    case PrintedMarks::Table::Booking:
        return QStringLiteral("BUCHUNGEN");
    case PrintedMarks::Table::Account:
        return QStringLiteral("KONTEN");
    }
    return QString();
}

QString columnName(PrintedMarks::Column column)
{
    switch (column) {
    case PrintedMarks::Column::SeitenJournal:
        return QStringLiteral("SEITEN_JOURNAL");
    case PrintedMarks::Column::SeitenPrimanota:
        return QStringLiteral("SEITEN_PRIMANOTA");
    case PrintedMarks::Column::SeitePN:
        return QStringLiteral("SEITE_PN");
    case PrintedMarks::Column::SeitenKontoblatt:
        return QStringLiteral("SEITEN_KONTOBLATT");
    case PrintedMarks::Column::KZKontoblatt:
        return QStringLiteral("KZKONTOBLATT");
    }
    return QString();
}

// Which of a printout's documents went to the printer whole so far.
struct PrintProgress
{
    std::shared_ptr<PrintedMarks> marks;
    std::set<const clsDokument *> printed;
    size_t documents = 0;
    bool stored = false;
};

} // namespace

PrintedMarks::PrintedMarks(clsFIBUBUCHUNGSJAHRItem &year) : m_year(year.sharedYearContext()) {}

void PrintedMarks::set(Table table, Column column, qint32 id, const QVariant &value)
{
    m_marks.push_back({table, column, id, value});
}

void PrintedMarks::storeAfterPrint(const std::shared_ptr<PrintedMarks> &marks,
                                   const std::vector<std::shared_ptr<clsDokument>> &documents)
{
    auto progress = std::make_shared<PrintProgress>();
    progress->marks = marks;
    progress->documents = documents.size();
    for (const auto &document : documents) {
        const clsDokument *key = document.get();
        document->setAfterPrint([progress, key]() {
            progress->printed.insert(key);
            // Printed again later (a second copy): the marks stand already.
            if (progress->stored || progress->printed.size() < progress->documents)
                return;
            progress->stored = progress->marks->store();
        });
    }
}

bool PrintedMarks::store() const
{
    const QString objekt = QStringLiteral("basFIBUDrucken");
    const QString routine = QStringLiteral("Druckvermerke");
    clsDbLayer *layer = m_year ? m_year->DBLayer() : nullptr;
    if (!layer)
        return false;
    DBTransaction transaction(layer, objekt, routine);
    if (!transaction.begun())
        return false;
    for (const Mark &mark : m_marks) {
        const QString sql =
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?").arg(tableName(mark.table), columnName(mark.column));
        if (!layer->ExecuteSQL(sql, {mark.value, mark.id}, objekt, routine))
            return false;
    }
    return transaction.commit();
}

} // namespace accreports

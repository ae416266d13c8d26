#include "AccountingReports.h"

#include "fibu/root/clsFIBUDATENSICHERUNG.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/BasicConversions.h"

namespace accreports {

bool BackupRestore(const AccountingClub &club, qint16 kind)
{
    const bool backups = kind == 1;
    AccountingReport report(club, QStringLiteral("BackupRestore"));
    if (!report.open({prnDINA4Quer, 2, 1, 1, backups ? QStringLiteral("Backup") : QStringLiteral("Restore"), true, 0}))
        return false;
    report.titleRows(backups ? QStringLiteral("BACKUP") : QStringLiteral("RESTORE"), {12, 10, 24, 28, 1});
    report.headerBlank();
    report.headerBlank();
    std::vector<Column> columns = {
        {QStringLiteral("Name"), -1, Left}, {QStringLiteral("Datum"), 7, Left}, {QStringLiteral("von"), 10, Left}};
    if (backups) {
        columns.push_back({QStringLiteral("Mandant"), 13, Left});
        columns.push_back({QStringLiteral("Buchungsjahr"), 19, Left});
        columns.push_back({QStringLiteral("Speicherort"), 22, Left});
    }
    report.captionBlock(columns, {12, 10, 24, 28, 1});
    auto records = backups ? report.client()->Backup() : report.client()->Restore();
    for (qint32 i = 1; records && i <= records->CountAll(); ++i) {
        auto record = records->Item(i);
        if (!record)
            continue;
        report.field(record->NAME(), columns[0]);
        report.field(conv::CStr(record->DATUM()), columns[1]);
        report.field(record->VON(), columns[2]);
        if (backups) {
            report.field(record->Mandant(), columns[3]);
            report.field(record->Buchungsjahr(), columns[4]);
            report.field(record->Speicherort(), columns[5]);
        }
        report.rowEnd();
    }
    // An empty list still shows its header on one page.
    if (report.pageCount() == 0)
        report.newPage();
    return report.complete();
}

} // namespace accreports

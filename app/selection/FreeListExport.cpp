/*
 * Builds a free list as lines of values in memory and writes them in a single call at the end. The
 * header line comes first, in column order, then the rows of the selection follow in one of two
 * shapes: a line for each row, or one growing line for a member's rows. In both, address-level
 * values appear only on a member's first row. The header can grow while rows are read, so lines
 * are padded and joined only afterwards. A list without a selection yields just the header.
 */
#include "selection/FreeListExport.h"

#include "platform/BasicConversions.h"
#include "platform/CsvCells.h"
#include "platform/MessageBoxes.h"
#include "platform/PrivateFiles.h"
#include "platform/WaitIndicator.h"
#include "selection/FreeListRows.h"
#include "selection/SelectionVariables.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/selection/clsFREIELISTENItem.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

namespace selectionscreens {

namespace {

QString exportValue(const FreeListField &field, DBRecordset &rows)
{
    return field.feld ? conv::CStr(rows.FieldValue(freeListValueName(*field.feld), true)) : QString();
}

void exportFailed(const QString &reason)
{
    platform::MsgBox(QStringLiteral("Exportdatei konnte nicht erstellt werden: ") + reason, platform::vbInformation,
                     QStringLiteral("Hinweis"));
}

} // namespace

bool exportFreeList(clsFREIELISTENItem &list, const QString &path, FreeListExportKind kind, QWidget *parent)
{
    const std::vector<FreeListField> fields = freeListFields(list);
    // Lines as lists of values, so that a semicolon inside a value never counts as a separator.
    std::vector<QStringList> lines(1);
    for (const FreeListField &field : fields)
        lines[0] << (field.feld ? field.feld->CAPTION() : QString());
    const auto selection = list.ID_SELEKTION() > 0 ? list.SELEKTION() : nullptr;
    if (selection) {
        // The questions come before the wait indicator, and the list gets the answered selection
        // before its query is opened.
        GetSelektionSQL(*selection, false, parent);
        list.setSELEKTION(selection);
        platform::ShowBitteWarten();
        if (const DBRecordsetPtr rows = list.OpenAsRecordset()) {
            qint32 previousKey = 0;
            for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
                const qint32 key = rowAddressKey(*rows);
                // Compared with the row before only, so a member's rows must stand together to
                // count as one group.
                const bool firstRow = key != previousKey;
                previousKey = key;
                if (kind == FreeListExportKind::List) {
                    QStringList line;
                    for (const FreeListField &field : fields)
                        line << (!firstRow && field.feld && isAddressLevel(*field.feld, false)
                                     ? QString()
                                     : exportValue(field, *rows));
                    lines.push_back(line);
                    continue;
                }
                if (firstRow)
                    lines.emplace_back();
                QStringList &line = lines.back();
                for (const FreeListField &field : fields) {
                    // With an address field NAME and another field ABT, a member with the rows 3
                    // and 7 gives NAME, 3, 7, and the header becomes NAME, ABT, ABT.
                    if (!firstRow && (!field.feld || isAddressLevel(*field.feld, false)))
                        continue;
                    line << exportValue(field, *rows);
                    // A member with more rows than the header has values widens the header by the field's caption.
                    if (line.size() > lines[0].size())
                        lines[0] << (field.feld ? field.feld->CAPTION() : QString());
                }
            }
        }
        platform::HideBitteWarten();
    }
    QByteArray text("\xEF\xBB\xBF");
    const qsizetype width = lines[0].size();
    for (QStringList &line : lines) {
        // In that example a member with one row has two values and gets an empty third, so each
        // line is as wide as the final header.
        while (line.size() < width)
            line << QString();
        text += platform::csvLine(line);
    }
    // Written as every file of the club's folders is: never through a link put at the name.
    if (QString failure; !platform::writeWholeFile(path, text, &failure)) {
        exportFailed(failure);
        return false;
    }
    platform::MsgBox(QStringLiteral("Die Daten wurden erfolgreich exportiert."), platform::vbInformation,
                     QStringLiteral("Hinweis"));
    return true;
}

} // namespace selectionscreens

#include "texts/LetterPrint.h"

#include "platform/RichTextPages.h"

namespace texts {

bool printLettersToPdf(richtext::Document &letter, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                       const std::vector<MergeEntry> &entries, const QString &path, QString *error)
{
    return richtext::writePdfWith(
        letter.page, path,
        [&](QPainter &painter, QPagedPaintDevice &device) {
            DocumentMergeTarget target(letter);
            bool first = true;
            for (const clsTXDOKUMENTE_DATASOURCEItem *row : rows) {
                applyDatasource(*row, rows, entries, 0, target);
                richtext::printPages(letter, painter, device, !first);
                first = false;
            }
        },
        error);
}

} // namespace texts

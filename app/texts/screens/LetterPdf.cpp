#include "LetterPdf.h"

#include "platform/RichTextDocument.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "texts/LetterMerge.h"
#include "texts/LetterPrint.h"

namespace textscreens {

bool printLetterToPdf(clsTXDOKUMENTEItem &letter, const QString &path, QString *error)
{
    richtext::Document body;
    const auto base = letter.Vorlage();
    if (!base || !body.load(base->BodyPath(), error)) {
        if (error && error->isEmpty())
            *error = QStringLiteral("Der Brief hat keine Vorlage, deren Text gelesen werden kann.");
        return false;
    }
    const auto rows = letter.TXDatasource();
    const auto dictionary = rows ? rows->Felder() : nullptr;
    return texts::printLettersToPdf(body, texts::rowsOf(rows.get()),
                                    dictionary ? texts::mergeEntriesOf(*dictionary) : std::vector<texts::MergeEntry>{},
                                    path, error);
}

} // namespace textscreens

/*
 * Decides whether invoice or dunning letters can be made and tells the user when they cannot. Both
 * checks first count the letter templates in the database, then look at the template numbers in
 * the first settings record. The first failure shows its message and ends the check, so one call
 * shows at most one message.
 */
#include "runs/invoices/LetterChecks.h"

#include "dblayer/clsDbLayer.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"

namespace runs::invoices {

namespace {

// The result is false in every case, so a check can show its message and fail in one return
// statement.
bool letterChecksRefuse(const char *text)
{
    platform::MsgBox(QString::fromUtf8(text), platform::vbInformation, platform::noticeTitle);
    return false;
}

// Letter templates are text documents of kind 2.
bool letterChecksTemplatesExist(clsApplication &root)
{
    clsDbLayer *db = root.MITGL_DBLayer();
    // Without a database layer the count stays null, which ends in the same refusal as a count of
    // zero.
    const DBRecordsetPtr count =
        db ? db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE ART = 2"), {},
                               QStringLiteral("fRechnung"), QStringLiteral("TXVorlagenBriefe"))
           : nullptr;
    if (count && !count->Eof() && count->Value(0).toInt() > 0)
        return true;
    return letterChecksRefuse("Diese Aktion kann nicht durchgeführt werden, da keine Vorlagen zur Verfügung stehen. "
                              "Bitte pflegen Sie zuerst Briefvorlagen ein.");
}

std::shared_ptr<clsEINSTELLUNGENItem> letterChecksSettings(clsApplication &root)
{
    // Items are numbered from 1. Without a settings record the result is null, which both checks
    // treat as templates not set.
    const auto settings = root.Einstellungen();
    return settings && settings->CountAll() > 0 ? settings->Item(1) : nullptr;
}

} // namespace

bool invoiceLetterTemplatesSet(clsApplication &root)
{
    if (!letterChecksTemplatesExist(root))
        return false;
    const auto settings = letterChecksSettings(root);
    if (settings && settings->RECHNUNGSVORLAGE() > 0 && settings->RECHNUNGSVORLAGE_GESAMT() > 0)
        return true;
    return letterChecksRefuse("Diese Aktion kann nicht durchgeführt werden, da nicht alle Rechnungsvorlagen in den "
                              "Grundeinstellungen hinterlegt wurden.");
}

bool dunningLetterTemplatesSet(clsApplication &root)
{
    if (!letterChecksTemplatesExist(root))
        return false;
    const auto settings = letterChecksSettings(root);
    // All three levels must be set, even when the letter at hand needs only one of them.
    if (settings && settings->VORLAGEMAHNSTUFE1() > 0 && settings->VORLAGEMAHNSTUFE2() > 0 &&
        settings->VORLAGEMAHNSTUFE3() > 0)
        return true;
    return letterChecksRefuse("Diese Aktion kann nicht durchgeführt werden, da keine Vorlagen für Mahnstufe #1, "
                              "Mahnstufe #2 oder Mahnstufe #3 in den Grundeinstellungen hinterlegt wurden.");
}

void letterNeedsTextProgram()
{
    letterChecksRefuse("Der Brief wird in der Textverarbeitung erstellt, die in dieser Version noch nicht zur "
                       "Verfügung steht.");
}

} // namespace runs::invoices

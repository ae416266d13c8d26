/*
 * Carries one collective donation receipt from an empty template to a finished picture. The
 * template is stored among the club's letter templates, its id and the tax office data go into the
 * club's settings, and the receipt run then turns this year's donations from the journal into
 * letters. The first letter's data row is merged into the template's text and shown in a preview.
 * Each step needs the one before it, and a missing result ends the work early without a picture.
 */
#include "DonationReceiptGallery.h"

#include "GalleryShot.h"

#include "accounts/donations/DonationReceipts.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/MakeFolders.h"
#include "platform/RichTextDocument.h"
#include "platform/WinPath.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "texts/LetterMerge.h"
#include "texts/LetterPreview.h"

#include <QDir>
#include <QTextCursor>

namespace {

// The receipt template as a club would write it: the legal wording around the merge fields.
qint32 storeReceiptTemplate(clsApplication &root)
{
    // Text and fields are inserted through the same cursor, so the order of the calls below is the
    // order of the printed letter. The header band is filled separately and is no part of that
    // sequence.
    richtext::Document body;
    body.addBand(richtext::Band::Header).setPlainText(QStringLiteral("TV Musterstadt 1890 e.V."));
    QTextCursor cursor(&body.body());
    const auto text = [&](const char *words) { cursor.insertText(QString::fromUtf8(words)); };
    // The key goes in as Latin-1 because the keys are plain ASCII, while the visible mask is read
    // as UTF-8, since masks such as <<Förderung wegen>> contain umlauts.
    const auto field = [&](const char *key, const char *mask) {
        body.insertField(cursor, QString::fromLatin1(key), QString::fromUtf8(mask));
    };
    text("Sammelbestätigung über Geldzuwendungen/Mitgliedsbeiträge\n"
         "im Sinne des § 10b des Einkommensteuergesetzes an eine der in § 5 Abs. 1 Nr. 9 des "
         "Körperschaftsteuergesetzes bezeichneten Körperschaften\n\nName und Anschrift des Zuwendenden:\n");
    field("ZUWENDER", "<<Zuwender>>");
    text("\n\nGesamtbetrag der Zuwendung: ");
    field("BETRAG_ZUWENDUNG", "<<Betrag der Zuwendung>>");
    text("\nin Buchstaben: ");
    field("BETRAG_ZUWENDUNG_TEXT", "<<Betrag in Worten>>");
    text("\nZeitraum der Sammelbestätigung: ");
    field("SPENDENZEITRAUM", "<<Spendenzeitraum>>");
    text("\nLaufende Nummer: ");
    field("LAUFENDE_NUMMER", "<<Laufende Nummer>>");
    text("\n\nWir sind wegen Förderung ");
    field("FOERDERUNGWEGEN", "<<Förderung wegen>>");
    text(" nach dem Freistellungsbescheid des Finanzamtes ");
    field("FINANZAMT", "<<Finanzamt>>");
    text(", StNr. ");
    field("STEUERNUMMER", "<<Steuernummer>>");
    text(", vom ");
    field("FREISTELLUNGSBESCHEIDVOM", "<<Freistellungsbescheid vom>>");
    text(" von der Körperschaftsteuer befreit.\n\nZuwendungen:\n");
    field("SPENDENLISTE", "<<SPENDENLISTE>>");
    text("\n\nMusterstadt, den ");
    field("ZUWENDUNG_TAG", "<<Tag der Zuwendung>>");
    const auto templates = root.TXVorlagenBriefe();
    const auto item = templates->Add(pattern::StatusNew);
    item->setART(txBriefvorlage);
    item->setTITEL(QStringLiteral("Sammelbestätigung"));
    item->setBENUTZER(root.LOGIN());
    item->setKZERLAUBEDRUCK(true);
    // The page record has to come before the serialized text in the stored body. The id is read
    // only once the apply has succeeded; 0 means failure and is caught by the caller's check for
    // ids up to 0.
    return item->ApplyWithBody(body.pageRecord() + body.serialized()) ? item->ID() : 0;
}

} // namespace

void saveDonationReceiptScreens(clsApplication &root, QWidget *frame, const QString &folder)
{
    const auto settings = root.Einstellungen();
    // Collections count from 1, so without a settings row there would be no Item(1) to write to
    // below.
    if (!settings || settings->CountAll() == 0)
        return;
    platform::makeFolders(root.PfadVEREIN(), platform::fromWindowsPath(root.PfadTEXTE()));
    const qint32 templateId = storeReceiptTemplate(root);
    if (templateId <= 0)
        return;
    const auto club = settings->Item(1);
    club->setVORLAGESPENDENART_SAMMEL_VEREIN(qint16(templateId));
    club->setFOERDERUNGWEGEN(QStringLiteral("des Sports"));
    club->setFINANZAMT(QStringLiteral("Musterstadt-Nord"));
    club->setSTEUERNUMMER(QStringLiteral("12/345/67890"));
    club->setFREISTELLUNGSBESCHEIDVOM(conv::dateTime(QDate(2024, 5, 17)));
    club->Apply(nullptr);

    // The period follows the clock: run in 2026, it spans 1 January to 31 December 2026, and
    // donations dated in another year lie outside it.
    const int year = platform::now().date().year();
    auto donations = std::make_shared<clsBJOURNAL>();
    donations->setParent(&root);
    // Takes entries of ART 2 or 4 with a positive HABEN that are not cancelled. Sorting by ADR_INR
    // first keeps the donations of one address together.
    donations->OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL WHERE (ART='2' OR ART='4') AND HABEN > 0 AND "
                                             "KZSTORNIERT = FALSE ORDER BY ADR_INR, ART, BS_NR"));
    const accounts::donations::ReceiptRun run = accounts::donations::printAllCollectiveReceipts(
        root, *donations, conv::dateTime(QDate(year, 1, 1)), conv::dateTime(QDate(year, 12, 31)));
    if (run.letters.empty())
        return;
    clsTXDOKUMENTEItem &letter = *run.letters.front().document;
    const auto rows = letter.TXDatasource();
    // The text is loaded from the template's file and the values come from the letter's data rows,
    // so the picture needs both.
    const auto base = letter.Vorlage();
    richtext::Document receipt;
    if (!rows || rows->CountAll() == 0 || !base || !receipt.load(base->BodyPath()))
        return;
    texts::DocumentMergeTarget target(receipt);
    rows->setFieldView(0);
    texts::applyDatasource(*rows, *rows->Item(1), target);
    // The preview is built on the merged document, which is declared earlier and therefore
    // outlives it.
    texts::LetterPreview preview(receipt, frame);
    preview.resize(760, 700);
    gallery::saveShot(preview, folder, "spendenbescheinigung.png");
}

/*
 * Turns the booked bookings of chosen batches into a DATEV data file and its control file.
 * BuchungenAnDatev leads the user through the choice and the warning about batches sent before,
 * then gives writeExport a callback that runs writeDatevFiles in the folder made for this export.
 * That function checks the client's numbers, reads the bookings, writes both files and records the
 * export last, so a failure on the way leaves no record. readBookings decides how a booking with
 * tax is split into records.
 */
#include "DatevExport.h"

#include "fFIBUDatev.h"
#include "KneFile.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/RechtePruefung.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PrivateFiles.h"

#include <QDir>

namespace exchange {

namespace {

// A DATEV number of the client: its digits, when there are at most `digits` of them and it is above 0.
qint32 datevNumber(const QString &stored, int digits)
{
    // The length is taken from the trimmed text, so leading zeros count: with 5 digits allowed,
    // "00123" gives 123, but "000123" gives 0. Text that is no number gives 0 too, which the
    // caller takes as missing.
    const QString text = stored.trimmed();
    bool ok = false;
    const qint32 number = text.toInt(&ok);
    return ok && number > 0 && text.size() <= digits ? number : 0;
}

// The booking text as the adviser's program takes it: without accents and apostrophes, at most 30 characters.
QString bookingText(QString text)
{
    // Removed before the cut, so that the characters dropped do not use up places of the text
    // length.
    text.remove(QChar(0x00B4)).remove(QLatin1Char('`')).remove(QLatin1Char('\''));
    return text.left(kne::textLength);
}

// The tax account of each tax key of the year, by the key's number.
QMap<qint32, qint32> taxAccounts(clsDbLayer &layer)
{
    QMap<qint32, qint32> accounts;
    // A key number read twice keeps the account of its last row. An account that is no number
    // becomes 0, which readBookings treats as no tax account.
    layer.ReadRows(QStringLiteral("SELECT NR, USTKONTO FROM STEUERSAETZE"), {}, [&accounts](DBRecordset &row) {
        accounts.insert(row.Value(0).toInt(), row.Value(1).toString().trimmed().toInt());
        return true;
    });
    return accounts;
}

// Appends the booked rows of the batches to bookings and returns false when the query fails. Rows
// with neither amount are skipped, and a row with tax may become two records, so the number of
// records can differ from the number of rows.
bool readBookings(clsDbLayer &layer, const QList<qint32> &batchIds, std::vector<kne::Booking> &bookings)
{
    const QMap<qint32, qint32> keyAccounts = taxAccounts(layer);
    QVariantList values;
    // placeholders fills values along with the text for the IN list, so it has to run before the
    // query takes both.
    const QString in = fibu::placeholders(batchIds, values);
    return layer.ReadRows(
        QStringLiteral("SELECT HABEN_SOLL, BETRAGSOLL, BETRAGHABEN, GEGENKONTO, BELEG_NR, BELEG_DAT, KONTO, BUCHTEXT, "
                       "STEUERBETRAG, NR_STEUER, STEUERKONTO FROM BUCHUNGEN WHERE STAPELNR IN (%1) AND KZGEBUCHT = "
                       "TRUE ORDER BY BELEG_DAT ASC, BELEG_NR ASC, ID ASC")
            .arg(in),
        values, [&bookings, &keyAccounts](DBRecordset &row) {
            const money::Amount soll = money::Amount::fromDouble(row.Value(1).toDouble());
            const money::Amount haben = money::Amount::fromDouble(row.Value(2).toDouble());
            // A booking of nothing is no booking for the adviser.
            if (soll.isZero() && haben.isZero())
                return true;
            // Any value other than "S" counts as credit.
            const bool debit = row.Value(0).toString() == QLatin1String("S");
            kne::Booking b;
            // The sign carries the side: a debit of 50 stays 50, a credit of 50 becomes -50.
            b.umsatz = debit ? soll : -haben;
            b.gegenkonto = row.Value(3).toInt();
            b.beleg = qint32(row.Value(4).toDouble());
            b.datum = row.Value(5).toDateTime().date();
            b.konto = row.Value(6).toInt();
            b.text = bookingText(row.Value(7).toString());
            const money::Amount tax = money::Amount::fromDouble(row.Value(8).toDouble());
            const qint32 key = row.Value(9).toInt();
            // The tax account stored with the booking goes before that of its key. An unknown key
            // gives 0, and the booking then goes out unsplit.
            const qint32 taxAccount = row.Value(10).toInt() > 0 ? row.Value(10).toInt() : keyAccounts.value(key);
            if (key == 0 || tax.isZero() || taxAccount <= 0) {
                bookings.push_back(b);
                return true;
            }
            // The account carries the gross amount, the contra account the net amount and the tax account the tax,
            // as in the club's books: two records of the account, one against each. Their amounts stand as they
            // are, so that the adviser's automatic accounts split off no tax a second time.
            const money::Amount taxOnAccount = debit ? tax : -tax;
            // Set before the copy below, so that both records carry it; bookings that are not
            // split keep the default.
            b.buSchluessel = kne::withoutAutomaticTax;
            kne::Booking taxRecord = b;
            // A debit of 119 with 19 tax gives 100 against the contra account and 19 against the
            // tax account; as a credit it gives -100 and -19. The two always add up to the gross
            // amount, so a change to one needs the same change in the other.
            b.umsatz -= taxOnAccount;
            taxRecord.umsatz = taxOnAccount;
            taxRecord.gegenkonto = taxAccount;
            // When the tax is the whole amount the net is zero, and only the tax record goes out.
            if (!b.umsatz.isZero())
                bookings.push_back(b);
            bookings.push_back(taxRecord);
            return true;
        });
}

} // namespace

bool writeDatevFiles(const ExportClub &club, const DatevChoice &choice, const platform::HeldFolder &folder,
                     const QDateTime &when, QString &failure, int *count)
{
    const auto client = club.accounting ? club.accounting->MyMandant() : nullptr;
    const auto year = club.accounting ? club.accounting->MyBuchungsjahr() : nullptr;
    clsDbLayer *layer = year ? year->myDbLayer() : nullptr;
    if (!client || !layer) {
        failure = QStringLiteral("Es ist kein Buchungsjahr geöffnet.");
        return false;
    }
    kne::Header header;
    // 0 from either call means missing or unusable and ends the export before any booking is read
    // or file written.
    header.berater = datevNumber(client->DATEV_BERATERNR(), 7);
    header.beratername = client->DATEV_BERATERNAME().trimmed();
    header.mandant = datevNumber(client->DATEV_MANDANTENNR(), 5);
    if (header.berater == 0 || header.mandant == 0) {
        failure = QStringLiteral("Bitte tragen Sie beim Mandanten die DATEV-Beraternummer (bis zu 7 Ziffern) und die "
                                 "DATEV-Mandantennummer (bis zu 5 Ziffern) ein.");
        return false;
    }
    header.datentraeger = choice.datentraeger;
    header.namenskuerzel = QStringLiteral("HA");
    header.abrechnungsnummer = choice.abrechnungsnummer;
    header.jahr = year->JAHR();
    header.von = year->VON().date();
    header.bis = year->BIS().date();
    std::vector<kne::Booking> bookings;
    if (!readBookings(*layer, choice.batchIds, bookings)) {
        failure = QStringLiteral("Die Buchungen konnten nicht gelesen werden.");
        return false;
    }
    // Built before the control file, which states the data's size in blocks: data of three times
    // blockSize gives 3.
    const QByteArray data = kne::dataFile(header, bookings);
    // Recorded as sent only where the files lie where the message will say.
    if (!platform::writeWholeFile(folder, kne::dataFileName, data, &failure) ||
        !platform::writeWholeFile(folder, kne::controlFileName,
                                  kne::controlFile(header, qint32(data.size() / kne::blockSize)), &failure) ||
        !folder.stillInPlace(&failure))
        return false;
    // Comes after both files and the check of the folder, since the next export takes its
    // settlement number and its warning from this record.
    if (!fibu::recordDatevExport(*year, choice.abrechnungsnummer, choice.batchIds, when)) {
        failure = QStringLiteral("Der Export konnte im Buchungsjahr nicht vermerkt werden.");
        return false;
    }
    // Counts records, so a booking split for its tax counts twice.
    if (count)
        *count = int(bookings.size());
    return true;
}

void BuchungenAnDatev(const ExportClub &club, QWidget *parent)
{
    // Asked before the dialog, so that a user without the right chooses nothing in vain;
    // writeExport asks again before it makes a folder.
    if (!forms::RechtPruefen(club.members, RechtDatenexport))
        return;
    const auto client = club.accounting ? club.accounting->MyMandant() : nullptr;
    const auto year = club.accounting ? club.accounting->MyBuchungsjahr() : nullptr;
    clsDbLayer *layer = year ? year->myDbLayer() : nullptr;
    // A year whose database cannot be opened (its client's folder a link) has no batches to choose: the opening said
    // why.
    if (!client || !layer || !layer->IsOpen())
        return;
    DatevChoice choice;
    // Declared outside the dialog's block because the warning below still needs the batches once
    // the dialog is gone.
    std::shared_ptr<clsFIBUSTAPEL> batches;
    {
        // After settlement 12 the dialog offers 13, after 69 it starts again with 69 % 69 + 1 = 1.
        fFIBUDatev dialog(parent);
        dialog.setParentObj(year->Stapel(true, 2));
        batches = dialog.ParentObj();
        // The numbers of a year go round from 1 to 69.
        dialog.setNumbers(datevLastSettlement(*layer) % kne::lastSettlement + 1, 1);
        platform::ShowModal(dialog);
        if (dialog.Cancel())
            return;
        // Read while the dialog still exists; everything after the block works from this copy.
        choice = {dialog.StapelIDs(), dialog.DATEVAbrechnungsnummer(), dialog.Datentraegernummer()};
    }
    const QMap<qint32, QDateTime> exported = datevExportedBatches(*layer);
    QStringList sentBefore;
    for (qint32 id : choice.batchIds)
        if (exported.contains(id)) {
            // The warning names a batch by its NR; one not found in the list, position 0, is named
            // by its ID instead.
            const qint32 position =
                batches ? batches->GetPosByValue(QString::number(id), clsFIBUSTAPELItem::Prop::ID) : 0;
            sentBefore << QStringLiteral("%1 (am %2)")
                              .arg(position > 0 ? QString::number(batches->Item(position)->NR()) : QString::number(id))
                              .arg(exported.value(id).toString(QStringLiteral("dd.MM.yyyy hh:mm")));
        }
    // The question comes only when a chosen batch was sent before. Its second button is the
    // default, so confirming without a choice sends nothing.
    if (!sentBefore.isEmpty() &&
        platform::MsgBox(QStringLiteral("Die folgenden Abrechnungsnummern wurden bereits an DATEV exportiert: ") +
                             sentBefore.join(QStringLiteral(", ")) +
                             QStringLiteral(". Möchten Sie sie trotzdem noch einmal exportieren?"),
                         platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    // Taken once, so that the folder name and the record in the fiscal year carry the same time.
    const QDateTime when = platform::now();
    // The parts are joined as they stand, so exportFolder has to end with a slash.
    const QString folder = club.exportFolder + QStringLiteral("DATEV/") +
                           when.toString(QStringLiteral("yyyyMMdd_hhmmss")) + QLatin1Char('/');
    // writeExport calls the function before it returns, so capturing the locals by reference
    // holds. It also shows its own messages on refusal or failure, which is why nothing more is
    // said here.
    if (!writeExport(
            club, folder,
            [&](const platform::HeldFolder &held, QString &failure) {
                return writeDatevFiles(club, choice, held, when, failure);
            },
            QStringLiteral("Der DATEV-Export ist fehlgeschlagen: ")))
        return;
    hinweis(QStringLiteral("Ihre DATEV-Daten wurden in das Verzeichnis: \r\n") + folder +
                QStringLiteral("\r\n erfolgreich exportiert."),
            platform::vbInformation);
}

void BuchungenVonDatev()
{
    hinweis(QStringLiteral("Diese Funktion steht in dieser Version nicht zur Verfügung."), platform::vbInformation);
}

} // namespace exchange

/*
 * Prints the paper that goes with a payment file: a list of its payments, then an accompanying
 * sheet. Bankdatei prints that sheet twice, for the institute and for the submitter, while
 * ManuelleBankdatei prints the institute's copy only. Count and sums are taken from the file
 * object and not added up again here. Each print is a MemberReport of its own, closed by its block
 * before the next opens, and a later one starts only if the one before finished in order. The
 * layout is plain text in columns, so padding does the work of positions.
 */
#include "BankFileSheets.h"

#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/collection/clsMANUELLE_LST.h"
#include "tavoro/collection/CollectionBankFile.h"
#include "tavoro/collection/ManualBankFile.h"

namespace reports {

namespace {

const QString kBankFileSumMask = QStringLiteral("###,###,##0.00");
const QString kBankFileSeparator =
    QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -  -");
// The column captions in bankFileHeaderColumns are spaced by hand to these widths: the bank code
// starts after 36 characters and the amount ends at 80. Changing a width means spacing that text
// anew.
constexpr int kBankFileLine = 80;
constexpr int kBankFileName = 36;

// A name in its 36 columns: padded, or its first 35 characters and a blank.
QString bankFileName(const QString &name)
{
    // The last column is blank in either case, so the name never touches what follows: 35
    // characters are padded by one, and 36 are cut to 35 and a blank.
    return name.size() < kBankFileName ? name.leftJustified(kBankFileName) : name.left(kBankFileName - 1) + u' ';
}

QString bankFileToday()
{
    return platform::today().toString(QStringLiteral("dd.MM.yyyy"));
}

// What the accompanying sheet and the list's header say of a file.
struct BankFileFigures
{
    QString Bankname;
    dtaus::Account Konto;
    qsizetype Anzahl = 0;
    money::Amount Summe;
    // A German account number can have ten digits, so even a single one may exceed 32 bits; the
    // control sums need the wide type.
    qint64 SummeKontonummern = 0;
    qint64 SummeBankleitzahlen = 0;
};

// The lines of the accompanying sheet up to the club account's holder.
void bankFileSheet(MemberReport &r, const BankFileFigures &file, const QString &copy, const QString &label)
{
    const QString dots = QStringLiteral("...............................................");
    const auto entry = [&](const QString &caption, const QString &value) {
        // Caption and dots together fill 48 characters, which puts the colons under each other:
        // "Erstellungsdatum" has 16 and gets 32 dots. A caption must not be longer than 48, as
        // left() returns the whole row of dots for a negative count.
        r.line(caption + dots.left(48 - int(caption.size())) + QStringLiteral(": ") + value);
    };
    r.line(QStringLiteral("Datenträger-Begleitzettel"));
    r.line(QString());
    r.line(copy);
    r.line(QString());
    r.line(QString());
    r.line(QStringLiteral("Belegloser Datenträgeraustausch"));
    r.line(QString());
    entry(QStringLiteral("Sammel-Lastschrifteneinzugsauftrag an"), file.Bankname);
    r.line(QString());
    entry(QStringLiteral("Datenträger-Name (Label)"),
          label.isEmpty() ? QStringLiteral("(Kein Datenträger-Name vorhanden)") : label);
    entry(QStringLiteral("Name der Datenträgeraustausch-Datei"), QStringLiteral("DTAUS1.TXT"));
    r.line(QString());
    entry(QStringLiteral("Erstellungsdatum"), bankFileToday());
    r.line(QString());
    entry(QStringLiteral("Anzahl der Lastschriften"), QString::number(file.Anzahl));
    entry(QStringLiteral("Summe EUR"), file.Summe.format(kBankFileSumMask));
    entry(QStringLiteral("Kontrollsumme Kontonummern"), QString::number(file.SummeKontonummern));
    entry(QStringLiteral("Kontrollsumme Bankleitzahl"), QString::number(file.SummeBankleitzahlen));
    r.line(QString());
    entry(QStringLiteral("Absender-Bankleitzahl"), file.Konto.BLZ);
    entry(QStringLiteral("Kontonummer"), file.Konto.KONTO_NR);
    entry(QStringLiteral("Name"), file.Konto.NAME);
}

// The institute's copy ends in the place, date and signature lines.
void bankFileSignature(MemberReport &r)
{
    for (int n = 0; n < 6; ++n)
        r.line(QString());
    // 29 blanks put the date over the word "Datum" in the caption line below the rule.
    r.line(QString(29, u' ') + bankFileToday());
    r.line(QString(kBankFileLine, u'-'));
    r.line(QStringLiteral("Ort                          Datum                     Unterschrift(en)         "));
    r.line(QString());
    r.line(QString());
}

// The header's account lines are kept apart from the rest so that Bankdatei can put the bank code
// between the two parts; the manual list goes without that line.
void bankFileHeaderAccount(MemberReport &r, const QString &bankname, const QString &konto)
{
    r.headerLine(QString());
    r.headerLine(QStringLiteral("Kontobezeichnung      : ") + bankname);
    r.headerLine(QStringLiteral("Kontonummer           : ") + konto);
}

void bankFileHeaderColumns(MemberReport &r, const QString &label, qint32 serial)
{
    r.headerLine(QStringLiteral("Währung               : EURO"));
    r.headerLine(QStringLiteral("Datenträgerbezeichnung: ") +
                 (label.isEmpty() ? QStringLiteral("(keine Bezeichnung)") : label) +
                 QStringLiteral(" (Seriennummer: %1)").arg(serial));
    r.headerLine(QString());
    r.headerLine(QStringLiteral("Zahlungspflichtiger/"), true);
    r.headerLine(QStringLiteral("Verwendungszweck                    BLZ           Konto-Nr.               Betrag"),
                 true);
    r.headerLine(QString(kBankFileLine, u'-'), true);
}

// One payment on the list: name, bank code, account and amount; two purposes; two more when the third is there.
void bankFileEntry(MemberReport &r, const QString &name, const QString &blz, const QString &konto,
                   const money::Amount &betrag, const QStringList &purposes)
{
    // An eight-digit bank code and a ten-digit account make 36 + 8 + 6 + 10 = 60 characters, which
    // leaves 20 for the amount. A shorter account widens that field by as much, so the amounts
    // keep their common right edge.
    const QString start = bankFileName(name) + blz + QString(6, u' ') + konto;
    r.line(start + XF_RightAlign(betrag.format(QStringLiteral("0.00")), kBankFileLine - int(start.size())));
    // value() gives an empty string for an index past the end, so a list with fewer than four
    // purposes needs no test of its own.
    r.line(bankFileName(purposes.value(0)) + purposes.value(1));
    if (!purposes.value(2).isEmpty())
        r.line(purposes.value(2).leftJustified(kBankFileName) + purposes.value(3));
    r.line(kBankFileSeparator);
}

} // namespace

void Bankdatei(const ReportClub &club, const collection::BankFile &file, const QString &label, qint32 serial)
{
    const BankFileFigures figures{
        file.Bankname,           file.Konto, qsizetype(file.Lastschriften.size()), file.Summe, file.SummeKontonummern,
        file.SummeBankleitzahlen};
    {
        MemberReport r(club, "DTA");
        // The date is that of the file, so a later reprint shows the same one; the manual list and
        // the sheets print the current day.
        r.headerTop(QStringLiteral("Ausgeführte Lastschriftenaufträge per ") + conv::CStr(file.DATUM_ZEIT));
        bankFileHeaderAccount(r, file.Bankname, file.Konto.KONTO_NR);
        r.headerLine(QStringLiteral("Bankleitzahl          : ") + file.Konto.BLZ);
        bankFileHeaderColumns(r, label, serial);
        for (const collection::BankFileDebit &debit : file.Lastschriften) {
            // Leaving here skips finish() and both accompanying sheets, so no sheet is printed for
            // a list that broke off.
            if (!r.ok())
                return;
            // The member numbers take the first place and push the file's own purposes back by
            // one: the first of them stands beside the numbers, the second and third share the
            // extra line.
            bankFileEntry(r, debit.NAME, debit.BLZ, debit.KONTO_NR, debit.BETRAG,
                          QStringList{debit.Mitgliedsnummern} + debit.VZWECK);
        }
        r.line(QString());
        r.line(QStringLiteral("Summe der Lastschriften: ") + file.Summe.format(kBankFileSumMask), true);
        r.finish();
        if (!r.ok())
            return;
    }
    {
        MemberReport r(club, "DTABegleitzettelInstitut");
        bankFileSheet(r, figures, QStringLiteral("Ausfertigung für das Institut"), label);
        bankFileSignature(r);
        r.finish();
        if (!r.ok())
            return;
    }
    MemberReport r(club, "DTABegleitzettelEinreicher");
    bankFileSheet(r, figures, QStringLiteral("Ausfertigung für den Einreicher"), label);
    // Eleven blank lines match the height of the signature block on the institute's copy: six
    // blanks, date, rule, captions and two more blanks.
    for (int n = 0; n < 11; ++n)
        r.line(QString());
    r.finish();
}

void ManuelleBankdatei(const ReportClub &club, clsMANUELLE_LST &list, const collection::ManualBankFile &file,
                       const QString &label, qint32 serial)
{
    // Debits and transfers print under the same headings.
    const BankFileFigures figures{
        file.Bankname,           file.Konto, qsizetype(file.Positionen.size()), file.Summe, file.SummeKontonummern,
        file.SummeBankleitzahlen};
    {
        MemberReport r(club, "DTAManuell");
        r.headerTop(QStringLiteral("Ausgeführte Lastschriftenaufträge per ") + bankFileToday());
        bankFileHeaderAccount(r, file.Bankname, file.Konto.KONTO_NR);
        bankFileHeaderColumns(r, label, serial);
        // The file holds positions in the list and not the entries themselves, so the list must
        // still be in the state the file was made from. A position without an entry ends the whole
        // print, sheet included.
        for (const qint32 position : file.Positionen) {
            const auto entry = list.Item(position);
            if (!r.ok() || !entry)
                return;
            // The four purposes go in as they are, with no member numbers in front, unlike in
            // Bankdatei.
            bankFileEntry(r, entry->Mitgliedsname(), entry->BLZ(), entry->KONTO_NR(), entry->ZahlBetrag(),
                          {entry->VZ1(), entry->VZ2(), entry->VZ3(), entry->VZ4()});
        }
        r.line(QString());
        r.line(QStringLiteral("Gesamtbetrag EUR: ") + file.Summe.format(kBankFileSumMask), true);
        r.finish();
        if (!r.ok())
            return;
    }
    MemberReport r(club, "DTAManuellBegleitzettel");
    bankFileSheet(r, figures, QStringLiteral("Ausfertigung für das Institut"), label);
    bankFileSignature(r);
    r.finish();
}

} // namespace reports

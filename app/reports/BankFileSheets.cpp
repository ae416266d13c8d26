#include "BankFileSheets.h"

#include "platform/Clock.h"
#include "platform/BasicConversions.h"
#include "tavoro/collection/CollectionBankFile.h"

namespace reports {

namespace {

const QString kBankFileSumMask = QStringLiteral("###,###,##0.00");
const QString kBankFileSeparator =
    QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -  -");
constexpr int kBankFileLine = 80;
constexpr int kBankFileName = 36;

// A name in its 36 columns: padded, or its first 35 characters and a blank.
QString bankFileName(const QString &name)
{
    return name.size() < kBankFileName ? name.leftJustified(kBankFileName) : name.left(kBankFileName - 1) + u' ';
}

QString bankFileToday()
{
    return platform::today().toString(QStringLiteral("dd.MM.yyyy"));
}

// The lines of the accompanying sheet up to the club account's holder.
void bankFileSheet(MemberReport &r, const collection::BankFile &file, const QString &copy, const QString &label)
{
    const QString dots = QStringLiteral("...............................................");
    const auto entry = [&](const QString &caption, const QString &value) {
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
          label.isEmpty() ? QStringLiteral("(Keine Datenträger-Name vorhanden)") : label);
    entry(QStringLiteral("Name der Datenträgeraustausch-Datei"), QStringLiteral("DTAUS1.TXT"));
    r.line(QString());
    entry(QStringLiteral("Erstellungsdatum"), bankFileToday());
    r.line(QString());
    entry(QStringLiteral("Anzahl der Lastschriften"), QString::number(file.Lastschriften.size()));
    entry(QStringLiteral("Summe EUR"), file.Summe.format(kBankFileSumMask));
    entry(QStringLiteral("Kontrollsumme Kontonummern"), QString::number(file.SummeKontonummern));
    entry(QStringLiteral("Kontrollsumme Bankleitzahl"), QString::number(file.SummeBankleitzahlen));
    r.line(QString());
    entry(QStringLiteral("Absender-Bankleitzahl"), file.Konto.BLZ);
    entry(QStringLiteral("Kontonummer"), file.Konto.KONTO_NR);
    entry(QStringLiteral("Name"), file.Konto.NAME);
}

} // namespace

void Bankdatei(const ReportClub &club, const collection::BankFile &file, const QString &label, qint32 serial)
{
    {
        MemberReport r(club, "DTA");
        r.headerTop(QStringLiteral("Ausgeführte Lastschriftenaufträge per ") + conv::CStr(file.DATUM_ZEIT));
        r.headerLine(QString());
        r.headerLine(QStringLiteral("Kontobezeichnung      : ") + file.Bankname);
        r.headerLine(QStringLiteral("Kontonummer           : ") + file.Konto.KONTO_NR);
        r.headerLine(QStringLiteral("Bankleitzahl          : ") + file.Konto.BLZ);
        r.headerLine(QStringLiteral("Währung               : EURO"));
        r.headerLine(QStringLiteral("Datenträgerbezeichnung: ") +
                     (label.isEmpty() ? QStringLiteral("(keine Bezeichnung)") : label) +
                     QStringLiteral(" (Seriennummer: %1)").arg(serial));
        r.headerLine(QString());
        r.headerLine(QStringLiteral("Zahlungspflichtiger/"), true);
        r.headerLine(QStringLiteral("Verwendungszweck                    BLZ           Konto-Nr.               Betrag"),
                     true);
        r.headerLine(QString(kBankFileLine, u'-'), true);
        for (const collection::BankFileDebit &debit : file.Lastschriften) {
            if (!r.ok())
                return;
            const QString start = bankFileName(debit.NAME) + debit.BLZ + QString(6, u' ') + debit.KONTO_NR;
            r.line(start + XF_RightAlign(debit.BETRAG.format(QStringLiteral("0.00")), kBankFileLine - int(start.size())));
            r.line(bankFileName(debit.Mitgliedsnummern) + debit.VZWECK.value(0));
            if (!debit.VZWECK.value(1).isEmpty())
                r.line(debit.VZWECK.value(1).leftJustified(kBankFileName) + debit.VZWECK.value(2));
            r.line(kBankFileSeparator);
        }
        r.line(QString());
        r.line(QStringLiteral("Summe der Lastschriften: ") + file.Summe.format(kBankFileSumMask), true);
        r.finish();
        if (!r.ok())
            return;
    }
    {
        MemberReport r(club, "DTABegleitzettelInstitut");
        bankFileSheet(r, file, QStringLiteral("Ausfertigung für das Institut"), label);
        for (int n = 0; n < 6; ++n)
            r.line(QString());
        r.line(QString(29, u' ') + bankFileToday());
        r.line(QString(kBankFileLine, u'-'));
        r.line(QStringLiteral("Ort                          Datum                     Unterschriften(en)       "));
        r.line(QString());
        r.line(QString());
        r.finish();
        if (!r.ok())
            return;
    }
    MemberReport r(club, "DTABegleitzettelEinreicher");
    bankFileSheet(r, file, QStringLiteral("Ausfertigung für den Einreicher"), label);
    for (int n = 0; n < 11; ++n)
        r.line(QString());
    r.finish();
}

} // namespace reports

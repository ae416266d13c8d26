#include "TaxOfficeExport.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/RechtePruefung.h"
#include "platform/Amount.h"
#include "platform/CopyFiles.h"
#include "platform/MakeFolders.h"
#include "platform/MessageBoxes.h"
#include "platform/PrivateFiles.h"
#include "platform/TextFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace exchange {

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString amountPattern = QStringLiteral("##,###,##0.00");
const QString datePattern = QStringLiteral("yyyyMMdd");

// A column of a table as the index describes it: amounts have two decimals, dates the pattern YYYYMMDD.
enum class Kind { Number, Amount, Text, Date };
struct Column
{
    const char *name;
    Kind kind;
};

const Column accountColumns[] = {{"Kontoname", Kind::Text},
                                 {"EB-Wert", Kind::Amount},
                                 {"JVZ-Soll", Kind::Amount},
                                 {"JVZ-Haben", Kind::Amount},
                                 {"Saldo", Kind::Amount}};
const Column journalColumns[] = {{"Abrechnungs-Nr", Kind::Number},
                                 {"Beleg-Datum", Kind::Date},
                                 {"Konto-Nummer", Kind::Number},
                                 {"Gegenkonto-Nummer", Kind::Number},
                                 {"Umsatz-Soll", Kind::Amount},
                                 {"Umsatz-Haben", Kind::Amount},
                                 {"Beleg-Nummer", Kind::Number},
                                 {"Buchungstext", Kind::Text},
                                 {"Umsatzsteuer-Art", Kind::Text},
                                 {"Umsatzsteuer-Prozentsatz", Kind::Amount},
                                 {"Umsatzsteuer-Konto-Nummer", Kind::Number},
                                 {"Umsatzsteuer-Betrag-Soll", Kind::Amount},
                                 {"Umsatzsteuer-Betrag-Haben", Kind::Amount}};

const QString accountsFile = QStringLiteral("Konten.csv");
const QString journalFile = QStringLiteral("Journal.csv");
const QString dtdFile = QStringLiteral("gdpdu.dtd");

// Text as the content of an element: markup characters as entities, a carriage return as a character reference (a
// reader would turn it into a line feed), and the control characters XML cannot hold at all, not even as
// references, as blanks, so that the index stays a valid document whatever a name holds.
QString xmlText(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out += c;
            out += value.at(++i);
        } else if (c == QLatin1Char('&')) {
            out += QStringLiteral("&amp;");
        } else if (c == QLatin1Char('<')) {
            out += QStringLiteral("&lt;");
        } else if (c == QLatin1Char('>')) {
            out += QStringLiteral("&gt;");
        } else if (c == QLatin1Char('"')) {
            out += QStringLiteral("&quot;");
        } else if (c == QLatin1Char('\r')) {
            out += QStringLiteral("&#13;");
        } else if ((c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n')) || c.isSurrogate() ||
                   c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

// The lines of the index, each indented by its number of blanks.
class IndexLines
{
public:
    void add(int indent, const QString &text) { m_text += QString(indent, QLatin1Char(' ')) + text + crlf; }
    void element(int indent, const char *name, const QString &value)
    {
        add(indent, QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), xmlText(value)));
    }
    void typeOf(int indent, Kind kind)
    {
        switch (kind) {
        case Kind::Number:
            add(indent, QStringLiteral("<Numeric/>"));
            break;
        case Kind::Amount:
            add(indent, QStringLiteral("<Numeric>"));
            element(indent + 3, "Accuracy", QStringLiteral("2"));
            add(indent, QStringLiteral("</Numeric>"));
            break;
        case Kind::Text:
            add(indent, QStringLiteral("<AlphaNumeric/>"));
            break;
        case Kind::Date:
            add(indent, QStringLiteral("<Date>"));
            element(indent + 3, "Format", QStringLiteral("YYYYMMDD"));
            add(indent, QStringLiteral("</Date>"));
            break;
        }
    }
    void column(const char *tag, const QString &name, Kind kind)
    {
        add(10, QStringLiteral("<%1>").arg(QLatin1String(tag)));
        element(13, "Name", name);
        typeOf(13, kind);
        add(10, QStringLiteral("</%1>").arg(QLatin1String(tag)));
    }
    void tableStart(const QString &url, const QString &name, const QDate &von, const QDate &bis)
    {
        add(4, QStringLiteral("<Table>"));
        element(7, "URL", url);
        element(7, "Name", name);
        element(7, "Description", name);
        add(7, QStringLiteral("<Validity>"));
        add(10, QStringLiteral("<Range>"));
        element(13, "From", von.toString(datePattern));
        element(13, "To", bis.toString(datePattern));
        add(10, QStringLiteral("</Range>"));
        element(10, "Format", QStringLiteral("YYYYMMDD"));
        add(7, QStringLiteral("</Validity>"));
        add(7, QStringLiteral("<!-- Spezifiziert den Dezimaltrenner -->"));
        element(7, "DecimalSymbol", QStringLiteral(","));
        add(7, QStringLiteral("<!-- Spezifiziert den Tausender-Separator -->"));
        element(7, "DigitGroupingSymbol", QStringLiteral("."));
        add(7, QStringLiteral("<VariableLength>"));
    }
    void tableEnd()
    {
        add(7, QStringLiteral("</VariableLength>"));
        add(4, QStringLiteral("</Table>"));
    }
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

QString indexXml(const ExportClub &club, const QDate &von, const QDate &bis)
{
    IndexLines x;
    x.add(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    x.add(0, QStringLiteral("<!DOCTYPE DataSet SYSTEM \"%1\">").arg(dtdFile));
    x.add(0, QStringLiteral("<DataSet>"));
    x.element(2, "Version", club.version);
    x.add(2, QStringLiteral("<DataSupplier>"));
    x.element(5, "Name", clubName(club));
    x.element(5, "Location", QStringLiteral("Deutschland"));
    x.element(5, "Comment", QStringLiteral("Datentraeger Überlassung nach GDPdU vom 14.August 2002"));
    x.add(2, QStringLiteral("</DataSupplier>"));
    x.add(2, QStringLiteral("<Media>"));
    x.element(4, "Name", QStringLiteral("CD"));
    x.tableStart(accountsFile, QStringLiteral("Konten"), von, bis);
    x.column("VariablePrimaryKey", QStringLiteral("Konto-Nummer"), Kind::Number);
    for (const Column &column : accountColumns)
        x.column("VariableColumn", QLatin1String(column.name), column.kind);
    x.tableEnd();
    x.tableStart(journalFile, QStringLiteral("Buchungen"), von, bis);
    x.column("VariablePrimaryKey", QStringLiteral("ID"), Kind::Number);
    for (const Column &column : journalColumns)
        x.column("VariableColumn", QLatin1String(column.name), column.kind);
    x.add(10, QStringLiteral("<ForeignKey>"));
    x.element(13, "Name", QStringLiteral("Konto-Nummer"));
    x.element(13, "References", QStringLiteral("Konten"));
    x.add(10, QStringLiteral("</ForeignKey>"));
    x.tableEnd();
    x.add(1, QStringLiteral("</Media>"));
    x.add(0, QStringLiteral("</DataSet>"));
    return x.text();
}

// One line of a table: every field followed by ";".
class CsvLine
{
public:
    CsvLine &add(const QString &field)
    {
        m_text += field + QLatin1Char(';');
        return *this;
    }
    CsvLine &text(const QString &value)
    {
        return add(QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                   QLatin1Char('"'));
    }
    CsvLine &amount(money::Amount value) { return add(value.format(amountPattern)); }
    CsvLine &amount(double value) { return amount(money::Amount::fromDouble(value)); }
    // A plain number: no grouping, a fraction after a decimal comma.
    CsvLine &number(double value)
    {
        static const QLocale german = [] {
            QLocale locale(QLocale::German);
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            return locale;
        }();
        return add(german.toString(value, 'f', QLocale::FloatingPointShortest));
    }
    // The tax columns of a line without tax: no kind, and 0 for rate, account and amounts.
    CsvLine &noTax()
    {
        add(QString());
        for (int column = 0; column < 4; ++column)
            add(QStringLiteral("0"));
        return *this;
    }
    QString end() const { return m_text + crlf; }

private:
    QString m_text;
};

QString account4(qint32 nr)
{
    return QStringLiteral("%1").arg(nr, 4, 10, QLatin1Char('0'));
}

// Debit minus credit: positive on the debit side.
money::Amount debitBalance(const std::optional<fibu::Totals> &totals)
{
    return totals ? totals->debit - totals->credit : money::Amount();
}

QString accountsCsv(clsFIBUApplication &root, clsFIBUBUCHUNGSJAHRItem &year)
{
    QString text;
    const auto accounts = year.Kontenrahmen();
    for (int position = 1; accounts && position <= accounts->CountAll(); ++position) {
        const auto account = accounts->Item(position);
        fibu::SaldoFilter filter;
        filter.Kontonummer = account->NR();
        filter.Gebucht = -1;
        filter.Quelle = &year;
        filter.MitEBWerte = false;
        const std::optional<fibu::Totals> turnover = root.GetSaldo(filter);
        filter.MitEBWerte = true;
        filter.NurEBWerte = true;
        const money::Amount opening = debitBalance(root.GetSaldo(filter));
        filter.NurEBWerte = false;
        const money::Amount balance = debitBalance(root.GetSaldo(filter));
        // An account with neither an opening balance nor a booking of the year is left out.
        if (!turnover || (opening.isZero() && turnover->rows == 0))
            continue;
        text += CsvLine()
                    .number(account->NR())
                    .text(account->NAME())
                    .amount(opening)
                    .amount(turnover->debit)
                    .amount(turnover->credit)
                    .amount(balance)
                    .end();
    }
    return text;
}

QString journalCsv(clsFIBUBUCHUNGSJAHRItem &year)
{
    QString text;
    qint32 line = 0;
    const auto batches = year.Stapel(true, 2);
    for (int b = 1; batches && b <= batches->CountAll(); ++b) {
        const auto batch = batches->Item(b);
        if (!batch->KZGESCHLOSSEN())
            continue;
        const auto bookings = batch->Buchungen();
        for (int i = 1; bookings && i <= bookings->CountAll(); ++i) {
            const auto booking = bookings->Item(i);
            const bool credit = booking->HABEN_SOLL() == QLatin1String("H");
            // The booking's line and its contra account's line share their number, batch and date.
            const auto lineOf = [&](qint32 konto, qint32 gegenkonto) {
                CsvLine row;
                row.number(++line)
                    .number(batch->NR())
                    .add(booking->BELEG_DAT().date().toString(datePattern))
                    .add(account4(konto))
                    .add(account4(gegenkonto));
                return row;
            };
            text += lineOf(booking->KONTO(), booking->GEGENKONTO())
                        .amount(credit ? 0.0 : booking->BETRAGSOLL())
                        .amount(credit ? booking->BETRAGHABEN() : 0.0)
                        .number(booking->BELEG_NR())
                        .text(booking->BUCHTEXT())
                        .noTax()
                        .end();
            CsvLine contra = lineOf(booking->GEGENKONTO(), booking->KONTO());
            contra.amount(credit ? booking->BETRAGSOLL() : 0.0)
                .amount(credit ? 0.0 : booking->BETRAGHABEN())
                .number(booking->BELEG_NR())
                .text(booking->BUCHTEXT());
            if (const auto tax = booking->SteuersaetzeItem()) {
                const QString taxAmount = money::Amount::fromDouble(booking->STEUERBETRAG()).format(amountPattern);
                const bool debitTax = booking->HABEN_SOLL() == QLatin1String("S");
                contra.add(tax->TYP() == 2 ? QStringLiteral("Vorsteuer") : QStringLiteral("Umsatzsteuer"))
                    .number(tax->PROZENTSATZ())
                    .add(tax->USTKONTO())
                    .add(debitTax ? taxAmount : QString())
                    .add(debitTax ? QString() : taxAmount);
            } else {
                contra.noTax();
            }
            text += contra.end();
        }
    }
    return text;
}

// The club's copy of the description standard's document type definition, by either spelling of its name; an empty
// file is none. Whatever else lies there (a link, a pipe) is taken, for the copy to refuse.
// The club's own document type definition in its export folder, held (its name; "" when it has none).
QString clubDtd(const platform::HeldFolder &exportFolder)
{
    for (const QString &name : {QStringLiteral("GDPDU.DTD"), dtdFile}) {
        const platform::HeldFolder::Entry entry = exportFolder.entry(name);
        if (entry != platform::HeldFolder::Entry::Nothing &&
            !(entry == platform::HeldFolder::Entry::File &&
              QFileInfo(exportFolder.throughDescriptor(name)).size() == 0))
            return name;
    }
    return QString();
}

bool writeFile(const platform::HeldFolder &folder, const QString &name, const QString &content,
               platform::TextEncoding encoding, QString &failure)
{
    QString reason;
    if (platform::writeWholeFile(folder, name, platform::encode(content, encoding), &reason))
        return true;
    failure = name + QStringLiteral(": ") + reason;
    return false;
}

} // namespace

QString taxOfficeFolder(const QString &exportFolder, qint32 mandant, qint32 jahr)
{
    return exportFolder + QStringLiteral("Finanzamt/") + QString::number(mandant) + QLatin1Char('/') +
           QString::number(jahr) + QLatin1Char('/');
}

bool writeTaxOfficeFiles(const ExportClub &club, const platform::HeldFolder &folder, qint32 jahr, QString &failure)
{
    const auto year = club.accounting ? club.accounting->MyBuchungsjahr() : nullptr;
    const QDate von = year ? year->VON().date() : QDate(jahr, 1, 1);
    const QDate bis = year ? year->BIS().date() : QDate(jahr, 12, 31);
    // The definition is read from the export folder as it is held below the club's folder, never by a path checked
    // before: the export folder put aside for a link to a folder of the user's meanwhile hands over nothing there.
    platform::HeldFolder exportFolder;
    QString reason;
    if (!platform::holdFolder(QFileInfo(QDir::cleanPath(club.exportFolder)).path(), club.exportFolder, &reason,
                              &exportFolder)) {
        failure = reason;
        return false;
    }
    if (const QString dtd = clubDtd(exportFolder); !dtd.isEmpty()) {
        // Through a link the copy would hand over whatever file of the user's it points to, for the club's group to
        // read: the copier refuses one. A definition takes some KB; a file of many GB is none.
        if (!platform::copyFile(exportFolder, dtd, folder, dtdFile, {{1 * platform::MiB, "eine Dokumenttypdefinition"}},
                                platform::CopyTarget::Replacing, &reason)) {
            failure = dtdFile + QStringLiteral(": ") + reason;
            return false;
        }
    }
    if (!writeFile(folder, QStringLiteral("index.xml"), indexXml(club, von, bis), platform::TextEncoding::Utf8,
                   failure))
        return false;
    if (!year)
        return true;
    // A year whose database cannot be opened (its client's folder a link, the folder put aside while it was opened)
    // hands over nothing: the opening said why.
    if (const clsDbLayer *layer = year->myDbLayer(); !layer || !layer->IsOpen()) {
        failure = QStringLiteral("Das Buchungsjahr %1 kann nicht gelesen werden.").arg(year->YearText());
        return false;
    }
    year->Reload_Kontenrahmen();
    return writeFile(folder, accountsFile, accountsCsv(*club.accounting, *year), platform::TextEncoding::Windows1252,
                     failure) &&
           writeFile(folder, journalFile, journalCsv(*year), platform::TextEncoding::Windows1252, failure);
}

void DatenExportFinanzamt(const ExportClub &club, qint32 mandant, qint32 jahr)
{
    if (!forms::RechtPruefen(club.members, RechtDatenexport))
        return;
    if (platform::MsgBox(QStringLiteral("Möchten Sie nun die Daten für das Finanzamt exportieren, der Export kann je "
                                        "nach Rechnerleistung mehrere Minuten dauern?"),
                         platform::vbYesNo | platform::vbQuestion, QStringLiteral("Frage")) != platform::vbYes)
        return;
    const QString folder = taxOfficeFolder(club.exportFolder, mandant, jahr);
    if (!writeExport(
            club, folder,
            [&](const platform::HeldFolder &held, QString &failure) {
                return writeTaxOfficeFiles(club, held, jahr, failure);
            },
            QStringLiteral(
                "Beim Export für das Finanzamt ist ein Fehler aufgetreten, die Dateien sind unvollständig: ")))
        return;
    hinweis(QStringLiteral("Die Dateien wurden erfolgreich in das Verzeichnis: '") + folder +
                QStringLiteral("' exportiert."),
            platform::vbInformation);
}

} // namespace exchange

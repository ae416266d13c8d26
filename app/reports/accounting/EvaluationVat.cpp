// The VAT advance return of a period and the VAT value sheet of a batch. Both reckon with the tax keys' sums over
// posted bookings (the key's turnover, credits less debits, and its tax as the collecting account books it, so that
// a refund lowers its key's tax) and with the tax posted by hand onto the year's fixed input- and output-tax
// accounts; the advance payment is output tax less input tax, the balance of the tax accounts in the books.

#include "Evaluations.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTEN.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/BasicConversions.h"
#include "spooler/clsDruckspooler.h"

#include <algorithm>
#include <functional>

namespace accreports {

namespace {

const HeaderGeometry kVatGeometry{12, 10, 15, 19, 2};
constexpr qint16 kVatSize = 10;
const QString kChecksum = QStringLiteral("---------------------------");

enum FixedKind : qint32 { OpeningAccount = 1, InputTaxAccount = 2, OutputTaxAccount = 3 };

QString wholeEuros(money::Amount value)
{
    return value.format(QStringLiteral("##,###,##0"));
}

// An amount with its side: " H" for credit (not negative), " S" for debit.
QString sided(money::Amount magnitude, bool debit)
{
    return amountText(magnitude) + (debit ? QStringLiteral(" S") : QStringLiteral(" H"));
}

std::vector<std::shared_ptr<clsFIBUSTEUERSAETZEItem>> taxKeys(clsFIBUBUCHUNGSJAHRItem &year)
{
    std::vector<std::shared_ptr<clsFIBUSTEUERSAETZEItem>> keys;
    const auto list = year.Steuersaetze();
    for (qint32 i = 1; list && i <= list->CountAll(); ++i)
        if (auto key = list->Item(i))
            keys.push_back(key);
    return keys;
}

std::vector<std::shared_ptr<clsFIBUSTEUERFESTKONTENItem>> fixedTaxAccounts(clsFIBUBUCHUNGSJAHRItem &year,
                                                                           std::initializer_list<qint32> kinds)
{
    std::vector<std::shared_ptr<clsFIBUSTEUERFESTKONTENItem>> accounts;
    const auto list = year.Festkonten();
    for (qint32 i = 1; list && i <= list->CountAll(); ++i)
        if (auto account = list->Item(i);
            account && std::find(kinds.begin(), kinds.end(), account->TYP()) != kinds.end())
            accounts.push_back(account);
    return accounts;
}

// The accounts the year's opening balances are booked against.
QList<qint32> openingAccountsOf(clsFIBUBUCHUNGSJAHRItem &year)
{
    clsDbLayer *layer = year.myDbLayer();
    return layer ? fibu::openingAccounts(*layer, QStringLiteral("basFIBUDrucken"), QStringLiteral("Umsatzsteuer"))
                 : QList<qint32>();
}

// The tax posted by hand onto a fixed tax account in the posted bookings of the batches: the account's own and
// contra postings; the tax a tax key routes onto it (the account as STEUERKONTO) is the key's and counts there. The
// balance carried onto the account from the year before (a booking against an opening-balance account) was
// declared in that year and is no tax of these batches.
fibu::Totals taxByHand(clsFIBUBUCHUNGSJAHRItem &year, qint32 account, const QString &batchIds,
                       const QList<qint32> &opening)
{
    fibu::Totals totals;
    clsDbLayer *layer = year.myDbLayer();
    const QList<qint32> batches = fibu::idList(batchIds);
    if (!layer || batches.isEmpty())
        return totals;
    QVariantList values;
    QString sql = QStringLiteral("SELECT ") + fibu::bookingRowColumns() +
                  QStringLiteral(" FROM BUCHUNGEN WHERE KZGEBUCHT = TRUE AND STAPELNR IN (") +
                  fibu::placeholders(batches, values) + QStringLiteral(") AND (KONTO = ? OR GEGENKONTO = ?)");
    values << account << account;
    if (!opening.isEmpty()) {
        sql += QStringLiteral(" AND KONTO NOT IN (") + fibu::placeholders(opening, values) +
               QStringLiteral(") AND GEGENKONTO NOT IN (") + fibu::placeholders(opening, values) + QLatin1Char(')');
    }
    layer->ReadRows(sql, values, QStringLiteral("basFIBUDrucken"), QStringLiteral("Umsatzsteuer"),
                    [&totals, account](DBRecordset &rows) {
                        const auto postings = fibu::postingsOf(fibu::bookingRowAt(rows));
                        for (size_t k = 0; k < 2; ++k)
                            if (postings[k].account == account) {
                                totals.debit += postings[k].debit;
                                totals.credit += postings[k].credit;
                            }
                        ++totals.rows;
                        return true;
                    });
    return totals;
}

// Rows 1 and 2, "Mandant: ..." and three empty entries, the first of which ends the client's line.
void vatHeader(AccountingReport &report, const QString &title)
{
    report.titleRows(title, kVatGeometry);
    report.headerText(QStringLiteral("Mandant: ") + (report.client() ? report.client()->KURZNAME() : QString()), -1,
                      kVatSize, false, false);
    for (int i = 0; i < 3; ++i)
        report.headerBlank();
}

void emptyLines(AccountingReport &report, int count)
{
    for (int i = 0; i < count; ++i)
        report.rowEnd();
}

// The two compositions of a batch's VAT: by tax key with the taxes posted by hand, and by tax account; each closed
// by its check of output tax less input tax.
class BatchComposition
{
public:
    BatchComposition(AccountingReport &report, clsFIBUBUCHUNGSJAHRItem &year, const clsFIBUSTAPELItem &batch)
        : m_report(report), m_keys(taxKeys(year)), m_fixed(fixedTaxAccounts(year, {InputTaxAccount, OutputTaxAccount}))
    {
        for (const auto &key : m_keys)
            m_keyFigures.push_back({key->SteuerUmsatz(batch.ID()), key->SteuerSaldo(batch.ID())});
        const QList<qint32> opening = openingAccountsOf(year);
        for (const auto &account : m_fixed)
            m_byHand.push_back(taxByHand(year, account->KONTO(), QString::number(batch.ID()), opening));
    }

    // `opener`: the headline over the first composition, with the empty lines before it.
    void print(const QString &opener, int emptyBeforeOpener)
    {
        block({[&] {
                   emptyLines(m_report, emptyBeforeOpener);
                   m_report.lineEnd(opener, -1, Left, kVatSize, true);
                   emptyLines(m_report, 2);
                   m_report.underlinedLine(QStringLiteral("Zusammenstellung der Steuerschlüssel und manuellen Steuern"),
                                           kVatSize);
                   m_report.rowEnd();
                   m_report.field(QStringLiteral("Steuerschlüssel"), -1, Left, kVatSize, true);
                   m_report.field(QStringLiteral("Steuerart/-satz"), 9, Right, kVatSize, true);
                   m_report.field(QStringLiteral("Umsatz in EUR"), 14, Right, kVatSize, true);
                   m_report.field(QStringLiteral("Steuer in EUR"), 18, Right, kVatSize, true);
               },
               [&](const clsFIBUSTEUERSAETZEItem &key, const KeyFigures &figures) {
                   m_report.field(QString::number(key.NR()), -1, Left, kVatSize);
                   if (key.TYP() == 1 || key.TYP() == 2)
                       m_report.field(key.TYP() == 1 ? QStringLiteral("USt.") : QStringLiteral("VSt."), 6.5f, Left,
                                      kVatSize);
                   m_report.field(amountText(key.PROZENTSATZ()) + QStringLiteral("%"), 9, Right, kVatSize);
                   m_report.field(wholeEuros(figures.turnover.abs()) +
                                      (figures.turnover.sign() < 0 ? QStringLiteral(" S") : QStringLiteral(" H")),
                                  14, Right, kVatSize);
                   m_report.field(sided(figures.tax.abs(), figures.taxDebit()), 18, Right, kVatSize);
               },
               [&](const clsFIBUSTEUERFESTKONTENItem &account, const fibu::Totals &byHand) {
                   m_report.field(QStringLiteral("Konto: ") + QString::number(account.KONTO()), -1, Left, kVatSize);
                   m_report.field(sided(byHand.balance().abs(), byHand.side() == QStringLiteral("S")), 18, Right,
                                  kVatSize);
               },
               5});
        block({[&] {
                   m_report.underlinedLine(QStringLiteral("Zusammenstellung der Steuerkonten"), kVatSize);
                   m_report.rowEnd();
                   m_report.field(QStringLiteral("gebuchte"), 12, Right, kVatSize, true);
                   m_report.lineEnd(QStringLiteral("gebuchte"), 15, Right, kVatSize, true);
                   m_report.field(QStringLiteral("Konto-Nr."), -1, Left, kVatSize, true);
                   m_report.field(QStringLiteral("Bezeichnung"), 4, Left, kVatSize, true);
                   m_report.field(QStringLiteral("Summe SOLL"), 12, Right, kVatSize, true);
                   m_report.field(QStringLiteral("Summe HABEN"), 15, Right, kVatSize, true);
                   m_report.field(QStringLiteral("Saldo"), 18, Right, kVatSize, true);
               },
               [&](const clsFIBUSTEUERSAETZEItem &key, const KeyFigures &figures) {
                   m_report.field(key.USTKONTO(), -1, Left, kVatSize);
                   m_report.field(key.BEZEICHNUNG(), 4, Left, kVatSize);
                   m_report.field(amountText(figures.tax.abs()), figures.taxDebit() ? 12 : 15, Right, kVatSize);
                   m_report.field(sided(figures.tax.abs(), figures.taxDebit()), 18, Right, kVatSize);
               },
               [&](const clsFIBUSTEUERFESTKONTENItem &account, const fibu::Totals &byHand) {
                   m_report.field(QString::number(account.KONTO()), -1, Left, kVatSize);
                   m_report.field(account.BEZEICHNUNG(), 4, Left, kVatSize);
                   m_report.field(sided(byHand.balance().abs(), byHand.side() == QStringLiteral("S")), 18, Right,
                                  kVatSize);
               },
               1});
    }

private:
    // The key's turnover (credits less debits) and its tax as its collecting account books it (credit positive).
    struct KeyFigures
    {
        money::Amount turnover, tax;
        bool taxDebit() const { return tax.sign() < 0; }
    };

    // One composition: its header before the first key (or, without keys, the first account with tax posted by
    // hand), a row per key with turnover or tax and per such account, and the check of output tax less input tax:
    // the balance of the tax accounts, credit positive.
    struct Block
    {
        std::function<void()> header;
        std::function<void(const clsFIBUSTEUERSAETZEItem &, const KeyFigures &)> keyRow;
        std::function<void(const clsFIBUSTEUERFESTKONTENItem &, const fibu::Totals &)> accountRow;
        int emptyAfter;
    };

    void block(const Block &composition)
    {
        bool headed = false;
        const auto head = [&] {
            if (headed)
                return;
            headed = true;
            composition.header();
            m_report.rowEnd();
        };
        money::Amount check;
        for (size_t k = 0; k < m_keys.size(); ++k) {
            head();
            const KeyFigures &figures = m_keyFigures[k];
            if (figures.turnover.isZero() && figures.tax.isZero())
                continue;
            composition.keyRow(*m_keys[k], figures);
            m_report.rowEnd();
            check += figures.tax;
        }
        for (size_t k = 0; k < m_fixed.size(); ++k) {
            if (m_byHand[k].balance().isZero())
                continue;
            head();
            composition.accountRow(*m_fixed[k], m_byHand[k]);
            m_report.rowEnd();
            check += m_byHand[k].balance();
        }
        checkLines(check, composition.emptyAfter);
    }

    void checkLines(money::Amount check, int emptyAfter)
    {
        m_report.lineEnd(kChecksum, 18, Right, kVatSize, true);
        m_report.field(QStringLiteral("Verprobung: Umsatzsteuer abzgl. Vorsteuer"), -1, Left, kVatSize, true);
        m_report.lineEnd(sided(check.abs(), check.sign() <= 0), 18, Right, kVatSize, true);
        emptyLines(m_report, emptyAfter);
    }

    AccountingReport &m_report;
    std::vector<std::shared_ptr<clsFIBUSTEUERSAETZEItem>> m_keys;
    std::vector<KeyFigures> m_keyFigures;
    std::vector<std::shared_ptr<clsFIBUSTEUERFESTKONTENItem>> m_fixed;
    std::vector<fibu::Totals> m_byHand;
};

// The head of the computation: tax office, tax number and the VAT period, then the column captions.
void computationHead(AccountingReport &report, const QString &periodLabel)
{
    const auto client = report.client();
    report.underlinedLine(QStringLiteral("Berechnung der Umsatzsteuer-Vorauszahlung"), kVatSize);
    report.rowEnd();
    for (const auto &[caption, value] :
         {std::pair{QStringLiteral("Finanzamt"), client ? client->FA() : QString()},
          std::pair{QStringLiteral("Steuernummer"), client ? client->STEUERNUMMER() : QString()},
          std::pair{QStringLiteral("Voranmeldezeitraum"), periodLabel}}) {
        report.field(caption, -1, Left, kVatSize);
        report.lineEnd(value, 7, Left, kVatSize);
    }
    emptyLines(report, 3);
    report.field(QStringLiteral("volle EUR"), 12, Right, kVatSize, true);
    report.lineEnd(QStringLiteral("Steuer EUR"), 16, Right, kVatSize, true);
    report.rowEnd();
    report.lineEnd(QStringLiteral("Steuerpflichtige Umsätze"), -1, Left, kVatSize, true);
}

// Output tax per key and by hand on the fixed output-tax accounts, input tax per key and by hand on the fixed
// input-tax accounts, over the posted bookings of the batches, and the advance payment: output tax less input tax.
// Each key's tax is signed, so a key whose refunds exceed its charges lowers its side's sum.
void computation(AccountingReport &report, clsFIBUBUCHUNGSJAHRItem &year, const QString &batchIds)
{
    const auto keyName = [](const clsFIBUSTEUERSAETZEItem &key) -> QString {
        return QString::number(key.NR()) + QStringLiteral(" - ") + key.BEZEICHNUNG();
    };
    const auto accountName = [](const clsFIBUSTEUERFESTKONTENItem &account) -> QString {
        return QString::number(account.KONTO()) + QStringLiteral(" - ") + account.BEZEICHNUNG();
    };
    const auto keys = taxKeys(year);
    const QList<qint32> opening = openingAccountsOf(year);
    money::Amount output;
    for (const auto &key : keys) {
        if (key->TYP() != 1)
            continue;
        const money::Amount tax = key->SteuerSaldo(0, batchIds);
        if (tax.isZero())
            continue;
        report.field(keyName(*key), 2, Left, kVatSize);
        report.field(wholeEuros(key->SteuerUmsatz(0, batchIds)), 12, Right, kVatSize);
        report.lineEnd(amountText(tax), 16, Right, kVatSize);
        output += tax;
    }
    for (const auto &account : fixedTaxAccounts(year, {OutputTaxAccount})) {
        // A credit balance is output tax; a debit balance lowers it.
        const fibu::Totals byHand = taxByHand(year, account->KONTO(), batchIds, opening);
        if (byHand.balance().isZero())
            continue;
        report.field(accountName(*account), 2, Left, kVatSize);
        report.lineEnd(amountText(byHand.balance()), 16, Right, kVatSize);
        output += byHand.balance();
    }
    report.rowEnd();
    report.rule(13, 16);
    report.field(QStringLiteral("*** Summe Umsatzsteuer"), -1, Left, kVatSize, true);
    report.lineEnd(amountText(output), 16, Right, kVatSize, true);
    emptyLines(report, 2);

    report.lineEnd(QStringLiteral("Vorsteuer und Kürzungsbeträge"), -1, Left, kVatSize, true);
    money::Amount input;
    for (const auto &key : keys) {
        if (key->TYP() != 2)
            continue;
        // Input tax is debited: its key's tax as the account books it is credit positive.
        const money::Amount tax = -key->SteuerSaldo(0, batchIds);
        if (tax.isZero())
            continue;
        report.field(keyName(*key), 2, Left, kVatSize);
        report.lineEnd(amountText(tax), 12, Right, kVatSize);
        input += tax;
    }
    for (const auto &account : fixedTaxAccounts(year, {InputTaxAccount})) {
        // A debit balance is input tax; a credit balance lowers it.
        const fibu::Totals byHand = taxByHand(year, account->KONTO(), batchIds, opening);
        if (byHand.balance().isZero())
            continue;
        report.field(accountName(*account), 2, Left, kVatSize);
        report.lineEnd(amountText(-byHand.balance()), 12, Right, kVatSize);
        input -= byHand.balance();
    }
    report.field(QStringLiteral("*** Summe Vorsteuer"), -1, Left, kVatSize, true);
    report.lineEnd(amountText(input), 16, Right, kVatSize, true);
    report.rowEnd();
    report.lineEnd(kChecksum, 16, Right, kVatSize);
    report.rowEnd();
    report.field(QStringLiteral("Umsatzsteuer-Vorauszahlung"), -1, Left, kVatSize, true);
    report.lineEnd(amountText(output - input), 16, Right, kVatSize, true);
}

QString joinedIds(clsFIBUSTAPEL &batches)
{
    QStringList ids;
    for (qint32 i = 1; i <= batches.CountAll(); ++i)
        if (auto batch = batches.Item(i))
            ids << QString::number(batch->ID());
    return ids.join(QLatin1Char(','));
}

// The VAT period a batch belongs to by its last day, as the client's interval names it.
QString batchVatPeriod(const clsFIBUSTAPELItem &batch, const clsFIBUMANDANTENItem &client,
                       const clsFIBUBUCHUNGSJAHRItem &year)
{
    const QString interval = client.USTVORINTERVALL().toLower();
    const QDate end = batch.BIS().date();
    if (interval == QStringLiteral("monatlich"))
        return conv::Format(end, QStringLiteral("mmmm")) + QLatin1Char(' ') + QString::number(end.year());
    if (interval == QStringLiteral("vierteljährlich"))
        return QStringLiteral("%1. Quartal %2").arg((end.month() - 1) / 3 + 1).arg(end.year());
    if (interval == QStringLiteral("jährlich"))
        return QStringLiteral("Wirtschaftsjahr ") + year.NAME();
    return QString();
}

} // namespace

bool UmsatzsteuerVoranmeldung(const AccountingClub &club, const fibu::VatPeriod &period)
{
    AccountingReport report(club, QStringLiteral("UmsatzsteuerVoranmeldung"));
    if (!report.open({prnDINA4Hoch, 2, 1, 1, QStringLiteral("Umsatzsteuervoranmeldung"), true, 0}))
        return false;
    const auto year = report.year();
    vatHeader(report, QStringLiteral("UMSATZSTEUER-VORANMELDUNG"));
    computationHead(report, period.label);
    const auto batches = year->GetMyStapelsBIS(QDateTime(period.von, QTime()), QDateTime(period.bis, QTime()));
    if (!batches) {
        report.fail(QStringLiteral("Die Stapel des Zeitraums konnten nicht gelesen werden."));
        return false;
    }
    if (batches->CountAll() == 0)
        return report.complete();
    computation(report, *year, joinedIds(*batches));

    for (qint32 i = 1; i <= batches->CountAll(); ++i) {
        const auto batch = batches->Item(i);
        if (!batch)
            continue;
        if (!report.open({prnDINA4Hoch, 2, 1, 1,
                          QStringLiteral("Werteblatt für Stapel: ") + QString::number(batch->NR()), false, 0}))
            return false;
        vatHeader(report, QStringLiteral("UMSATZSTEUER-VORANMELDUNG"));
        BatchComposition(report, *year, *batch)
            .print(QStringLiteral("Werteblatt: Abr.-Nr. ") + QString::number(batch->NR()) + QStringLiteral("  vom ") +
                       shortDate(batch->VON()) + QStringLiteral(" - ") + shortDate(batch->BIS()),
                   1);
    }
    return report.complete();
}

bool UmsatzsteuerWerteblattStapel(const AccountingClub &club, const clsFIBUSTAPELItem &batch)
{
    AccountingReport report(club, QStringLiteral("Umsatzsteuerwerteblatt"));
    if (!report.open({prnDINA4Hoch, 2, 1, 1, QStringLiteral("Umsatzsteuerwerteblatt"), true, 0}))
        return false;
    const auto year = report.year();
    const auto client = report.client();
    vatHeader(report, QStringLiteral("UMSATZSTEUERWERTEBLATT"));
    BatchComposition(report, *year, batch)
        .print(QStringLiteral("Werteblatt: Abr. Nr. ") + settlementNumber(batch, *year) + QStringLiteral("  (") +
                   batch.Zeitraum() + QLatin1Char(')'),
               0);
    report.newPage();
    computationHead(report, batchVatPeriod(batch, *client, *year));
    const QString ids = year->GetMyStapelIDs(batch.NR());
    if (!ids.isEmpty())
        computation(report, *year, ids);
    return report.complete();
}

bool printUmsatzsteuerVoranmeldung(const AccountingClub &club, const fibu::VatPeriod &period)
{
    const bool complete = UmsatzsteuerVoranmeldung(club, period);
    club.Drucker.Preview();
    return complete;
}

} // namespace accreports

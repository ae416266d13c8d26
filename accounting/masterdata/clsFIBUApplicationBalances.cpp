// The root's balance query and the carry-forward of a year's balances into opening bookings; both sum by the one
// balance rule of AccountBalance.h.

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTEN.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "fibu/root/FiscalCalendar.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"

#include <algorithm>
#include <map>
#include <QStringList>

namespace {

const QString balancesClass = QStringLiteral("clsFIBUApplication");

// The opening-balance contra account when a year names none among its fixed accounts.
constexpr qint32 defaultOpeningAccount = 9000;
const QString openingText = QStringLiteral("Saldovortrag");

// The first and last day of the client's fiscal year of that number: the year's own when the client has it, else
// as the client's fiscal calendar makes it.
std::pair<QDate, QDate> fiscalYearRange(clsFIBUMANDANTENItem &client, qint32 jahr)
{
    const auto years = client.Buchungsjahre();
    for (const pattern::ItemPtr &entry : years->items()) {
        const auto *year = static_cast<const clsFIBUBUCHUNGSJAHRItem *>(entry.get());
        if (year->JAHR() == jahr)
            return {year->VON().date(), year->BIS().date()};
    }
    return {fibu::fiscalYearStart(client.WJ_VON(), jahr), fibu::fiscalYearEnd(client.WJ_VON(), jahr)};
}

// The account the year's opening bookings are booked against.
qint32 openingAccountOf(clsFIBUBUCHUNGSJAHRItem &year)
{
    const qint32 fixed = year.Festkonten()->Saldokonto();
    return fixed > 0 ? fixed : defaultOpeningAccount;
}

// The carry-forward's own bookings: against the opening-balance account, with its text and no voucher number.
const QString carriedRows = QStringLiteral("GEGENKONTO = ? AND BUCHTEXT = ? AND BELEG_NR = 0");

bool countsForFilter(const fibu::Posting &posting, const fibu::SaldoFilter &filter)
{
    if (filter.NRKostenstelle >= 0 && posting.kostenstelle != filter.NRKostenstelle)
        return false;
    if (filter.NRKostentraeger >= 0 && posting.kostentraeger != filter.NRKostentraeger)
        return false;
    if (filter.Kontonummer >= 0)
        return posting.account == filter.Kontonummer;
    // The cost view: the postings that carry the cost object asked for.
    return filter.NRKostenstelle >= 0 || filter.NRKostentraeger >= 0;
}

} // namespace

QString clsFIBUApplication::XF_GetFestkontenSaldenWerte()
{
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = MyBuchungsjahr();
    if (!year)
        return QString();
    QStringList accounts;
    const std::shared_ptr<clsFIBUSTEUERFESTKONTEN> opening = year->FestkontenSalden();
    for (const pattern::ItemPtr &entry : opening->items())
        accounts << QString::number(static_cast<const clsFIBUSTEUERFESTKONTENItem *>(entry.get())->KONTO());
    return accounts.join(QLatin1Char(','));
}

std::optional<fibu::Totals> clsFIBUApplication::GetSaldo(const fibu::SaldoFilter &filter)
{
    const std::shared_ptr<clsFIBUMANDANTENItem> client = MyMandant();
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> current = MyBuchungsjahr();
    if (!client || !current)
        return std::nullopt;
    clsFIBUBUCHUNGSJAHRItem *year = filter.Quelle ? filter.Quelle : current.get();
    clsDbLayer *layer = year->myDbLayer();
    if (!layer)
        return std::nullopt;

    QString sql =
        QStringLiteral("SELECT ") + fibu::bookingRowColumns() + QStringLiteral(" FROM BUCHUNGEN WHERE ID > 0");
    QVariantList values;
    if (!filter.StapelIDs.trimmed().isEmpty()) {
        const QList<qint32> batches = fibu::idList(filter.StapelIDs);
        sql += batches.isEmpty()
                   ? QStringLiteral(" AND 1 = 0")
                   : QStringLiteral(" AND STAPELNR IN (") + fibu::placeholders(batches, values) + QLatin1Char(')');
    }
    if (filter.Kontonummer > 0) {
        sql += QStringLiteral(" AND (KONTO = ? OR GEGENKONTO = ? OR STEUERKONTO = ?)");
        values << filter.Kontonummer << filter.Kontonummer << filter.Kontonummer;
    }
    const QList<qint32> opening = fibu::idList(XF_GetFestkontenSaldenWerte());
    if (!filter.MitEBWerte && !opening.isEmpty())
        sql += QStringLiteral(" AND GEGENKONTO NOT IN (") + fibu::placeholders(opening, values) + QLatin1Char(')');
    if (filter.NurEBWerte && !opening.isEmpty())
        sql += QStringLiteral(" AND GEGENKONTO IN (") + fibu::placeholders(opening, values) + QLatin1Char(')');
    const auto range = [&sql, &values](const QDate &from, const QDate &to) {
        sql += QStringLiteral(" AND (BELEG_DAT >= ? AND BELEG_DAT < ?)");
        values << conv::dateTime(from) << conv::dateTime(to.addDays(1));
    };
    if (filter.JAHR > 0) {
        const auto [from, to] = fiscalYearRange(*client, filter.JAHR);
        range(from, to);
    }
    if (filter.VON.isValid() && filter.BIS.isValid())
        range(filter.VON, filter.BIS);
    if (filter.Gebucht == 1 || filter.Gebucht == -1)
        sql += QStringLiteral(" AND KZGEBUCHT = TRUE");
    else if (filter.Gebucht == 0)
        sql += QStringLiteral(" AND KZGEBUCHT = FALSE");
    if (filter.MitKST)
        sql += QStringLiteral(" AND (nr_kostenstelle1 > 0 OR nr_kostenstelle2 > 0)");
    if (filter.NRKostenstelle >= 0) {
        sql += QStringLiteral(" AND (nr_kostenstelle1 = ? OR nr_kostenstelle2 = ?)");
        values << filter.NRKostenstelle << filter.NRKostenstelle;
    }
    if (filter.MitKTR)
        sql += QStringLiteral(" AND (nr_kostentraeger1 > 0 OR nr_kostentraeger2 > 0)");
    if (filter.NRKostentraeger >= 0) {
        sql += QStringLiteral(" AND (nr_kostentraeger1 = ? OR nr_kostentraeger2 = ?)");
        values << filter.NRKostentraeger << filter.NRKostentraeger;
    }

    fibu::Totals totals;
    layer->ReadRows(sql, values, balancesClass, QStringLiteral("GetSaldo"), [&totals, &filter](DBRecordset &row) {
        fibu::addPostings(totals, fibu::bookingRowAt(row),
                          [&filter](const fibu::Posting &posting) { return countsForFilter(posting, filter); });
        return true;
    });
    return totals;
}

bool clsFIBUApplication::EBBuchungen(clsFIBUBUCHUNGSJAHRItem *Quelle, clsFIBUSTAPELItem *ZielStapel,
                                     fibu::OpeningCarry *carriedOut)
{
    const QString routine = QStringLiteral("EBBuchungen");
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> current = MyBuchungsjahr();
    clsDbLayer *target = current ? current->myDbLayer() : nullptr;
    clsDbLayer *source = Quelle ? Quelle->myDbLayer() : nullptr;
    // A batch made for the carry is saved with its first booking.
    const bool newBatch = ZielStapel && ZielStapel->Status() == pattern::StatusNew;
    if (!target || !source || !ZielStapel || (!newBatch && ZielStapel->ID() < 1)) {
        reportError(QStringLiteral("Für den Saldovortrag fehlen das Vorjahr, das aktuelle Buchungsjahr oder der "
                                   "Stapel."),
                    routine);
        return false;
    }
    // The opening bookings are dated on the year's first day: a batch whose period does not hold it would take
    // bookings outside its period, and a posted one takes none.
    if (ZielStapel->KZGESCHLOSSEN() || !current->TakesOpeningBookings(ZielStapel->VON(), ZielStapel->BIS())) {
        reportError(QStringLiteral("Die EB-Buchungen werden zum %1 gebucht: der Stapel %2 (%3) kann sie nicht "
                                   "aufnehmen, er muss offen sein und diesen Tag umfassen.")
                        .arg(current->VON().date().toString(QStringLiteral("dd.MM.yyyy")))
                        .arg(ZielStapel->NR())
                        .arg(ZielStapel->Zeitraum()),
                    routine);
        return false;
    }
    const qint32 openingAccount = openingAccountOf(*current);

    // The balances first: a failed query must not leave the year without its earlier opening bookings. The
    // opening-balance accounts hold the balances carried into the previous year, no balance of its own: they are
    // never carried into themselves, whatever their kind.
    QList<qint32> accounts;
    if (!source->ReadRows(QStringLiteral("SELECT NR FROM KONTEN WHERE BIL_GUV = 1 ORDER BY NR ASC"), {}, balancesClass,
                          routine, [&accounts](DBRecordset &row) {
                              accounts << row.Value(0).toInt();
                              return true;
                          }))
        return false;
    const QList<qint32> sourceOpening = fibu::openingAccounts(*source, balancesClass, routine);
    // Each account's balance to carry, credit positive, in account-number order.
    std::map<qint32, money::Amount> toCarry;
    for (qint32 account : accounts) {
        if (account == openingAccount || sourceOpening.contains(account))
            continue;
        fibu::SaldoFilter filter;
        filter.Kontonummer = account;
        filter.VON = Quelle->VON().date();
        filter.BIS = Quelle->BIS().date();
        filter.Gebucht = -1;
        filter.Quelle = Quelle;
        const std::optional<fibu::Totals> balance = GetSaldo(filter);
        if (!balance) {
            reportError(QStringLiteral("Der Saldo des Kontos %1 konnte nicht ermittelt werden.").arg(account), routine);
            return false;
        }
        if (balance->rows > 0 && !balance->balance().isZero())
            toCarry[account] = balance->balance();
    }

    // Opening bookings already posted stay as they are: only what the previous year's balances differ from them by
    // is carried now (a booking posted into that year after them).
    bool postedBefore = false;
    if (!target->ReadRows(
            QStringLiteral("SELECT ") + fibu::bookingRowColumns() + QStringLiteral(" FROM BUCHUNGEN WHERE ") +
                carriedRows + QStringLiteral(" AND KZGEBUCHT = TRUE"),
            {openingAccount, openingText}, balancesClass, routine, [&toCarry, &postedBefore](DBRecordset &row) {
                const fibu::Posting posting = fibu::postingsOf(fibu::bookingRowAt(row))[0];
                toCarry[posting.account] -= posting.credit - posting.debit;
                postedBefore = true;
                return true;
            }))
        return false;

    pattern::UnitOfWork work(current->yearContext() ? *current->yearContext() : context(), target);
    if (!work.begun())
        return false;
    // A second carry-forward replaces the opening bookings not yet posted: the balances of the previous year may
    // have changed since.
    if (!target->ExecuteSQL(QStringLiteral("DELETE FROM BUCHUNGEN WHERE ") + carriedRows +
                                QStringLiteral(" AND KZGEBUCHT = FALSE"),
                            {openingAccount, openingText}, balancesClass, routine))
        return false;
    const bool anythingToBook =
        std::any_of(toCarry.begin(), toCarry.end(), [](const auto &carried) { return !carried.second.isZero(); });
    if (!anythingToBook) {
        // No batch is made for nothing: an empty open batch would stop the posting of every later batch.
        if (!work.commit())
            return false;
        if (carriedOut)
            *carriedOut = {0, postedBefore};
        return true;
    }
    if (newBatch) {
        work.keep(*ZielStapel);
        ZielStapel->Apply();
        if (work.failed())
            return false;
    }
    const std::shared_ptr<clsFIBUBUCHUNGEN> bookings = ZielStapel->Buchungen(true);
    // The batch's list is read anew after a rollback: the bookings added to it were not stored.
    work.onRollback([ZielStapel] { ZielStapel->Buchungen(true); });
    double lfdNr = bookings->CountAll() > 0 ? bookings->Item(bookings->CountAll())->LFD_NR() : 0;
    qint32 booked = 0;
    for (const auto &[account, balance] : toCarry) {
        if (balance.isZero())
            continue;
        const std::shared_ptr<clsFIBUBUCHUNGENItem> booking = bookings->Add(pattern::StatusNew);
        booking->setSTAPELNR(ZielStapel->ID());
        booking->setBELEG_DAT(current->VON());
        booking->setBELEG_NR(0);
        booking->setKONTO(account);
        booking->setGEGENKONTO(openingAccount);
        booking->setBUCHTEXT(openingText);
        const double amount = balance.abs().toDouble();
        booking->setBETRAGSOLL(amount);
        booking->setBETRAGHABEN(amount);
        booking->setHABEN_SOLL(balance.sign() > 0 ? QStringLiteral("H") : QStringLiteral("S"));
        booking->setLFD_NR(++lfdNr);
        booking->setWKZ(QStringLiteral("EUR"));
        booking->Apply();
        if (work.failed())
            break;
        ++booked;
    }
    if (!work.commit())
        return false;
    if (carriedOut)
        *carriedOut = {booked, postedBefore};
    return true;
}

qint32 clsFIBUApplication::NextYearWithPostedOpening(clsFIBUBUCHUNGSJAHRItem &year, bool postedOnly)
{
    const std::shared_ptr<clsFIBUMANDANTENItem> client = year.GetMandant();
    const auto years = client ? client->Buchungsjahre() : nullptr;
    const qint32 jahr = year.JAHR() + 1;
    const qint32 position =
        years ? years->GetPosByValue(QString::number(jahr), clsFIBUBUCHUNGSJAHRItem::Prop::JAHR, true) : 0;
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> next = position > 0 ? years->Item(position) : nullptr;
    clsDbLayer *layer = next ? next->myDbLayer() : nullptr;
    if (!layer)
        return 0;
    const DBRecordsetPtr posted = layer->OpenRecordset(
        QStringLiteral("SELECT ID FROM BUCHUNGEN WHERE ") + carriedRows +
            (postedOnly ? QStringLiteral(" AND KZGEBUCHT = TRUE") : QString()),
        {openingAccountOf(*next), openingText}, balancesClass, QStringLiteral("NextYearWithPostedOpening"));
    const bool found = posted && posted->RecordCount() > 0;
    // The next year is not the year worked in.
    if (next != MyBuchungsjahr())
        next->Terminate();
    return found ? jahr : 0;
}

// The second half of the debit-position calculation: the amounts of a row and the bookings, protocol lines and
// assignment charge of its due periods.

#include "tavoro/dues/clsSOLLSTELLUNG_Calculate.h"

#include "platform/BasicConversions.h"

namespace {

// The fraction of the type is cut off, not rounded: 1.0 and 1.9 both give "1".
QString entriesKind(double beitrArt)
{
    return QString::number(qint64(beitrArt));
}

} // namespace

// The amount for the whole row, before XF_GetSollBetrag splits it over the periods. The
// catalogue's calculation type decides: 1 takes the first price as it is, 2 multiplies it by a
// quantity, 3 by the difference of two readings, and 4 picks a price by family size. A row without
// a catalogue entry or with another type comes to zero, and ErzeugeBJournalEintrag books no period
// whose amount is zero.
money::Amount clsSOLLSTELLUNG_Calculate::XF_CalcJahresBetrag(const DuesRow &row) const
{
    if (!row.hasCatalogue)
        return {};
    const DuesCatalogueKey &key = row.key;
    const money::Amount price = money::Amount::fromDouble(key.jb[0]);
    const QString &type = key.berechArt;
    if (type == QLatin1String("1"))
        return price;
    // A quantity or a consumption at the catalogue's price comes to the cent, as it is booked.
    if (type == QLatin1String("2"))
        return price.times(row.zahl2);
    // With zahl2 at 120 and zahl3 at 150, 30 units are charged.
    if (type == QLatin1String("3"))
        return price.times(row.zahl3 - row.zahl2);
    if (type == QLatin1String("4")) {
        // The family size includes the member, hence the minus one. A family missing from the map
        // counts as one person, and a person without further family members pays the first price.
        const qint32 others = row.famNr > 0 ? m_familySize.value(row.famNr, 1) - 1 : 0;
        if (others <= 0)
            return price;
        const double persons = others + 1;
        money::Amount amount;
        for (size_t tier = 0; tier < 5; ++tier) {
            // The tier must name exactly the family's size; there is no fallback to a smaller one.
            // A family of 4 with tiers for 2 and 3 persons therefore comes to zero. If two tiers
            // name the same size, the later one wins.
            if (key.jbIsNumber[tier] && key.anzPers[tier] > 0 && key.jb[tier] > 0 && key.anzPers[tier] == persons)
                amount = money::Amount::fromDouble(key.jb[tier]);
        }
        return amount;
    }
    return {};
}

money::Amount clsSOLLSTELLUNG_Calculate::XF_GetSollBetrag(const money::Amount &yearly,
                                                          const clsSOLLSTELLUNG_Zeitraum &period)
{
    return yearly.instalment(period.index, period.count);
}

// Fills in what the bookings of a row share; the caller adds the text and the debit or credit
// amount. Name and membership number stay the member's, even when the account is that of another
// payer.
DuesBooking clsSOLLSTELLUNG_Calculate::baseBooking(qint32 account) const
{
    DuesBooking booking;
    booking.adrInr = account;
    booking.art = entriesKind(m_row.key.beitrArt);
    booking.buchDat = m_buchDatum;
    booking.wkz = m_row.wkz.isEmpty() ? QStringLiteral("1") : m_row.wkz;
    booking.name = m_displayName;
    booking.mitglNr = m_row.mitglNr;
    booking.bsNr = m_row.nrBs;
    return booking;
}

// A charge by readings shows the date of the reading in place of the period; the other types name
// the period.
QString clsSOLLSTELLUNG_Calculate::debitText(const clsSOLLSTELLUNG_Zeitraum &period) const
{
    const QString &type = m_row.key.berechArt;
    if (type == QLatin1String("2"))
        return period.text + QLatin1Char(' ') + conv::Format(m_row.zahl2, QStringLiteral("0.00")) + QLatin1Char(' ') +
               m_row.key.me;
    if (type == QLatin1String("3"))
        return conv::CStr(m_row.datum4.date()) + QLatin1Char(' ') +
               conv::Format(m_row.zahl3 - m_row.zahl2, QStringLiteral("0.00")) + QLatin1Char(' ') + m_row.key.me;
    return m_row.key.zeichen1 + QLatin1Char(' ') + period.text;
}

// Returns the position, not a reference: protocol lines point to their booking by it, and it stays
// right while the list grows.
int clsSOLLSTELLUNG_Calculate::addBooking(const DuesBooking &booking)
{
    m_entries.bookings.push_back(booking);
    return int(m_entries.bookings.size()) - 1;
}

void clsSOLLSTELLUNG_Calculate::addLine(DuesLogLine line)
{
    line.abteilung = m_row.nrAbteilung;
    line.bs = m_row.nrBs;
    m_entries.lines.push_back(std::move(line));
}

// Books the due periods of the current row. The payer is the row's own person unless zahlAdinr
// names someone else. Each way out leaves m_due empty, so that no period is carried into the next
// row.
void clsSOLLSTELLUNG_Calculate::ErzeugeBJournalEintrag()
{
    Payer payer{m_row.adrInr, m_row.name1, m_row.vorname, true};
    if (m_row.zahlAdinr != m_row.adrInr) {
        payer = m_payers.value(m_row.zahlAdinr);
        // A payer that does not exist: nothing is written for the row.
        if (!payer.found) {
            m_due.clear();
            return;
        }
    }
    QDateTime lastEnd;
    for (const clsSOLLSTELLUNG_Zeitraum &period : m_due) {
        const money::Amount amount = XF_GetSollBetrag(m_yearly, period);
        // Nothing to charge leaves the period due for the next run.
        if (amount.sign() <= 0)
            continue;
        writePeriod(period, payer, amount);
        // A skipped period does not move this date. If no period was charged it stays invalid, and
        // the assignment gets no charge.
        lastEnd = period.Bis;
    }
    m_due.clear();
    if (!lastEnd.isValid())
        return;
    // Exactly the assignment that was charged is stamped.
    DuesAssignmentCharge charge;
    charge.assignmentId = m_row.assignmentId;
    charge.assignmentRow = m_row.assignmentRow;
    charge.lastPeriodEnd = lastEnd;
    charge.berechArt = qint32(conv::Val(m_row.key.berechArt));
    charge.readingDate = m_row.datum4;
    charge.readingOld = m_row.zahl2;
    charge.readingNew = m_row.zahl3;
    charge.readingAmount = m_yearly;
    m_entries.charges.push_back(charge);
    // Entered only after the periods are written: reduceFirstContribution refuses a pair found
    // here, so entering it earlier would cost this row its own reduction. Later rows with the same
    // pair get none.
    m_chargedBefore.insert({m_row.adrInr, m_row.nrBs});
}

// The debit goes to the payer's account. If the payer is someone else, the member's account also
// gets a debit and an equal transfer credit: for 60, the payer is debited 60 while the member
// shows 60 against 60, which nets to zero.
void clsSOLLSTELLUNG_Calculate::writePeriod(const clsSOLLSTELLUNG_Zeitraum &period, const Payer &payer,
                                            const money::Amount &amount)
{
    const bool otherPayer = payer.adrInr != m_row.adrInr;
    const QString payerFullName =
        payer.vorname.isEmpty() ? payer.name1 : payer.name1 + QStringLiteral(", ") + payer.vorname;
    const QString &periodText = period.text;

    DuesBooking debit = baseBooking(payer.adrInr);
    debit.text = debitText(period);
    debit.soll = amount;
    const size_t debitIndex = size_t(addBooking(debit));
    DuesLogLine debitLine;
    debitLine.zahlerFullName = payerFullName;
    debitLine.zeitraum = periodText;
    if (otherPayer)
        debitLine.bemerkung = QStringLiteral("Zahlung für ") + m_displayName;
    debitLine.booking = int(debitIndex);
    addLine(debitLine);

    // m_chargedBefore does not hold this row yet while its periods are written, so this key is
    // what keeps the second period from being reduced as well. It is remembered only once a credit
    // was really written.
    const std::tuple<qint64, qint32, qint32> key{m_row.mitglNr, m_row.nrBs, m_row.nrAbteilung};
    if (key != m_reductionKey && reduceFirstContribution(amount, payer, debitIndex))
        m_reductionKey = key;

    if (!otherPayer)
        return;
    const QString transferText = QStringLiteral("Umbuchung auf ") + payer.name1 + QStringLiteral(", ") + payer.vorname;
    DuesBooking memberDebit = baseBooking(m_row.adrInr);
    memberDebit.text = m_row.key.zeichen1 + QLatin1Char(' ') + periodText;
    memberDebit.soll = amount;
    memberDebit.idLastschriftenpos = -1;
    DuesLogLine memberLine;
    memberLine.zahlerFullName = payerFullName;
    memberLine.zeitraum = periodText;
    memberLine.booking = addBooking(memberDebit);
    addLine(memberLine);

    DuesBooking transfer = baseBooking(m_row.adrInr);
    transfer.text = transferText;
    transfer.haben = amount;
    transfer.idLastschriftenpos = -1;
    DuesLogLine transferLine;
    transferLine.zahlerFullName = payerFullName;
    transferLine.zeitraum = periodText;
    transferLine.bemerkung = transferText;
    transferLine.booking = addBooking(transfer);
    addLine(transferLine);
}

// Credits the reduction to the account that was debited. The index must be that of the debit just
// written for the same period, because that booking is changed here too. False means that nothing
// was written.
bool clsSOLLSTELLUNG_Calculate::reduceFirstContribution(const money::Amount &amount, const Payer &payer, size_t debit)
{
    // Only the first contribution of a key is reduced: never once a run charged it.
    if (m_chargedBefore.contains({m_row.adrInr, m_row.nrBs}))
        return false;
    const money::Amount reduction = money::Amount::fromDouble(m_row.beiKue1J);
    if (reduction.sign() <= 0)
        return false;
    const bool otherPayer = payer.adrInr != m_row.adrInr;
    DuesBooking credit = baseBooking(payer.adrInr);
    credit.buchDat = m_sollDatum;
    credit.text = QStringLiteral("Kürzung 1. Beitrag");
    // The credit never exceeds the debit: a reduction of 50 on a debit of 30 credits 30, one of 20
    // credits 20.
    credit.haben = reduction < amount ? reduction : amount;
    credit.kzKeineSpende = true;
    // A reduction that covers the debit settles it: neither is left to collect.
    if (credit.haben == amount && m_row.key.beitrArt == 1) {
        credit.processed = true;
        m_entries.bookings[debit].processed = true;
    }
    m_entries.bookings[debit].kuerzungUm = credit.haben;
    DuesLogLine line;
    line.zahlerFullName = payer.name1 + QStringLiteral(", ") + payer.vorname;
    line.bemerkung =
        otherPayer ? QStringLiteral("Kürzung 1. Beitrag von ") + m_displayName : QStringLiteral("Kürzung 1. Beitrag");
    line.booking = addBooking(credit);
    addLine(line);
    return true;
}

/*
 * Saves a list of bookings and reckons account balances in two ways: by SQL sums over the stored
 * rows of the kinds m_art stands for, or by adding up the items loaded here. Unsaved changes
 * therefore count only in the second way. A zero or empty SQL result can also follow an error
 * reported to the context.
 */
#include "tavoro/dues/clsBJOURNAL.h"

#include "clsBJOURNALSums.h"

namespace {
const QString collectionClass = QStringLiteral("clsBJOURNAL");
} // namespace

void clsBJOURNAL::Apply(pattern::HistoryWriter *HisObject, bool DoHistory)
{
    // By position: a transfer adds its counter-row to this collection while it is saved.
    for (size_t i = 0; i < items().size(); ++i) {
        // Holds the booking by a pointer of its own, since the list may move its entries when it
        // grows during the save.
        const std::shared_ptr<clsBJOURNALItem> booking = typed(items()[i]);
        booking->Apply(HisObject, DoHistory);
        // The first error ends the run: later bookings stay unsaved, and since nothing is returned
        // the caller has to ask the context.
        if (context().HasErrors())
            return;
    }
}

money::Amount clsBJOURNAL::Kontostand(qint32 AbteilungsNR, bool WithStorniert) const
{
    const QString routine = QStringLiteral("Kontostand (Get)");
    QVariantList kinds;
    QString marks;
    if (!journal::kindsOf(m_art, &kinds, &marks)) {
        context().ErrorHandling(5, QStringLiteral("Die Buchungsarten des Kontos sind nicht angegeben."),
                                collectionClass, routine);
        return {};
    }
    const auto *owner = qobject_cast<const pattern::ItemBase *>(Parent());
    // -1 stands both for a missing owner and for one without an ADR_INR; the account comes from
    // the owner, not from the loaded bookings.
    const int adrInrColumn = owner ? owner->layout().propertyIndex(QStringLiteral("ADR_INR")) : -1;
    if (adrInrColumn < 0) {
        context().ErrorHandling(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                                collectionClass, routine);
        return {};
    }
    const QVariant adrInr = owner->get(adrInrColumn);
    const QString notCancelled = WithStorniert ? QString() : QStringLiteral(" AND KZSTORNIERT = FALSE");
    QString fromWhere;
    QVariantList values;
    // Any negative number takes the whole account; 0 is matched as a department number like the
    // others.
    if (AbteilungsNR < 0) {
        fromWhere = QStringLiteral("FROM BJOURNAL WHERE ADR_INR=?") + notCancelled + QStringLiteral(" AND ART IN (");
        values << adrInr;
    } else {
        // The rows whose dues key belongs to the department.
        fromWhere = QStringLiteral("FROM BJOURNAL, STAMM1 WHERE STAMM1.NR = BJOURNAL.BS_NR AND STAMM1.ART='B' AND "
                                   "STAMM1.ABTEILUNG_NR = ? AND BJOURNAL.ADR_INR=?") +
                    notCancelled + QStringLiteral(" AND BJOURNAL.ART IN (");
        values << AbteilungsNR << adrInr;
    }
    // The kinds are appended one by one and last, as the IN list closes the statement: department,
    // account, kinds.
    values << kinds;
    return journal::sums(context().DBLayer(), fromWhere + marks + QLatin1Char(')'), values, collectionClass, routine)
        .balanceOrZero();
}

QHash<qint32, money::Amount> clsBJOURNAL::Kontostaende(bool WithStorniert) const
{
    QVariantList kinds;
    QString marks;
    if (!journal::kindsOf(m_art, &kinds, &marks)) {
        context().ErrorHandling(5, QStringLiteral("Die Buchungsarten des Kontos sind nicht angegeben."),
                                collectionClass, QStringLiteral("Kontostaende"));
        return {};
    }
    // The rows Kontostand(-1, WithStorniert) sums for one account, for all of them.
    const QString fromWhere = QStringLiteral("FROM BJOURNAL WHERE ART IN (") + marks + QLatin1Char(')') +
                              (WithStorniert ? QString() : QStringLiteral(" AND KZSTORNIERT = FALSE"));
    QHash<qint32, money::Amount> balances;
    // On failure a fresh empty hash is returned, so balances read up to then do not pass for the
    // full set.
    if (!journal::balancesByAccount(context().DBLayer(), fromWhere, kinds, collectionClass,
                                    QStringLiteral("Kontostaende"), &balances))
        return {};
    return balances;
}

// Adds credits alone: 50 credited and 80 debited give 50.
money::Amount clsBJOURNAL::Kontostand2(bool WithStorniert) const
{
    money::Amount credits;
    for (const pattern::ItemPtr &item : items()) {
        const auto *booking = static_cast<const clsBJOURNALItem *>(item.get());
        if (WithStorniert || !booking->KZSTORNIERT())
            credits += booking->credit();
    }
    return credits;
}

// Credits less debits, so 50 credited and 80 debited give -30; cancelled bookings count whatever
// is passed.
money::Amount clsBJOURNAL::Kontostand3(bool) const
{
    money::Amount balance;
    for (const pattern::ItemPtr &item : items()) {
        const auto *booking = static_cast<const clsBJOURNALItem *>(item.get());
        balance += booking->credit() - booking->debit();
    }
    return balance;
}

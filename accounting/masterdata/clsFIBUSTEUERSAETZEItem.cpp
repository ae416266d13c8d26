/*
 * Maintains the tax keys, splits amounts by their rate and totals the tax and turnover of the
 * bookings that carry a key's number. Each write or successful delete ends in RefreshTaxAccounts,
 * which recomputes the tax-account flag in KONTEN for the whole year. SteuerUmsatz and SteuerSaldo
 * get their figures from sums, which applies one batch or date filter; SteuerBetrag is the
 * latter's absolute value. Whether bookings use a key is asked in one place, but KZinUSE and
 * IsUsed read a missing answer in opposite ways.
 */
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/YearContext.h"
#include "pattern/RowMarks.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"

#include <QRegularExpression>

PATTERN_TABLE_LAYOUT(clsFIBUSTEUERSAETZEItem, "STEUERSAETZE", "clsFIBUSTEUERSAETZE", CLSFIBUSTEUERSAETZE_COLUMNS,
                     [](pattern::TableLayout &s) {
                         fibu::accountingTable(s);
                         // The key's row and the accounts' tax-account flags change together.
                         s.ownTransaction = true;
                         s.uniqueMessages = {{Col_NR, QStringLiteral("Diese Nummer [%1] ist bereits vergeben.")}};
                     });

namespace {

const QString steuersaetzeItemClass = QStringLiteral("clsFIBUSTEUERSAETZEItem");

QString steuersaetzeInvalid(const QString &field)
{
    return QStringLiteral("Die Eingaben im Feld (%1) sind ungültig, bitte korrigieren Sie Ihre Eingabe.").arg(field);
}

// The number an account text starts with; 0 for none.
qint32 steuersaetzeLeadingNumber(const QString &text)
{
    // Leading blanks are allowed and the digits end at the first other character: "1776
    // Umsatzsteuer" gives 1776, "Konto 1776" gives 0.
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch match = digits.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

clsFIBUSTEUERSAETZEItem::clsFIBUSTEUERSAETZEItem() : ItemBase(tableLayout()) {}

// Every account of the year loses its tax-account flag, then the accounts that collect a tax key's tax and the
// input-tax and output-tax accounts among the fixed accounts get it.
void clsFIBUSTEUERSAETZEItem::RefreshTaxAccounts(clsDbLayer &layer)
{
    // Collects the account numbers first and then changes the flags in one unit of work.
    // Duplicates in the list do no harm, as it is used only inside IN and NOT IN.
    const QString routine = QStringLiteral("GlobalUpdateSteuerschluesselKonten");
    QList<qint32> accounts;
    layer.ReadRows(QStringLiteral("SELECT USTKONTO FROM STEUERSAETZE"), {}, steuersaetzeItemClass, routine,
                   [&accounts](DBRecordset &row) {
                       // A text without a leading number gives 0 and is left out, so no account
                       // number 0 enters the list.
                       if (const qint32 nr = steuersaetzeLeadingNumber(row.Value(0).toString()))
                           accounts << nr;
                       return true;
                   });
    layer.ReadRows(QStringLiteral("SELECT KONTO FROM STEUERFESTKONTEN WHERE TYP IN (2, 3)"), {}, steuersaetzeItemClass,
                   routine, [&accounts](DBRecordset &row) {
                       accounts << row.Value(0).toInt();
                       return true;
                   });
    // Only the accounts whose flag changes are stamped as changed; both marks stand or fall together.
    pattern::UnitOfWork work(fibu::masterContext(), &layer, steuersaetzeItemClass, routine);
    // Leaves the flags untouched when the unit of work could not be started.
    if (!work.begun())
        return;
    QVariantList values;
    const QString in = fibu::placeholders(accounts, values);
    // Both marks bind the same values, because their conditions contain the same IN list and no
    // other placeholder.
    const auto mark = [&](bool taxAccount, const QString &where) {
        const pattern::RowMark flag{.column = clsFIBUKONTENItem::Col_KZSTEUERKONTO,
                                    .value = taxAccount,
                                    .where = where,
                                    .values = values,
                                    .layer = &layer};
        return pattern::markRows(fibu::masterContext(), clsFIBUKONTENItem::tableLayout(), flag, steuersaetzeItemClass,
                                 routine);
    };
    // NULL NOT IN (...) isn't true in SQL, so accounts without a number need their own test to be
    // cleared. With no tax accounts at all, the condition is empty, the flag is cleared everywhere
    // and the second mark is skipped, as it would need an empty IN list.
    if (mark(false, accounts.isEmpty() ? QString() : QStringLiteral("NR IS NULL OR NR NOT IN (%1)").arg(in)) &&
        !accounts.isEmpty())
        mark(true, QStringLiteral("NR IN (%1)").arg(in));
    work.commit();
}

// Tests the number first and reports only the first broken rule. Without a layer only the number
// test is left out; the field checks still run.
void clsFIBUSTEUERSAETZEItem::validateRules(ValCollection &messages) const
{
    clsDbLayer *layer = context().DBLayer();
    if (layer) {
        const DBRecordsetPtr taken =
            layer->OpenRecordset(QStringLiteral("SELECT NR FROM STEUERSAETZE WHERE NR = ? AND ID <> ?"), {NR(), ID()},
                                 steuersaetzeItemClass, QStringLiteral("Validate"));
        if (taken && taken->RecordCount() > 0)
            return messages.append({uniqueMessage(Col_NR), QStringLiteral("NR"), vartWertNichtEindeutig});
    }
    if (TYP() == 0)
        return messages.append({steuersaetzeInvalid(QStringLiteral("STEUERART")), QStringLiteral("TYP"), vartMussfeld});
    if (ART().isEmpty())
        return messages.append({steuersaetzeInvalid(QStringLiteral("ART")), QStringLiteral("ART"), vartMussfeld});
    if (PROZENTSATZ() == 0)
        return messages.append(
            {steuersaetzeInvalid(QStringLiteral("PROZENTSATZ")), QStringLiteral("PROZENTSATZ"), vartMussfeld});
    // Uses the same reading as RefreshTaxAccounts, so a text accepted here also yields an account
    // to flag there.
    if (steuersaetzeLeadingNumber(USTKONTO()) == 0)
        messages.append({steuersaetzeInvalid(QStringLiteral("SAMMELKONTO")), QStringLiteral("USTKONTO"), vartMussfeld});
}

// Runs after inserts and updates alike, since either can change USTKONTO and with it the set of
// tax accounts.
void clsFIBUSTEUERSAETZEItem::afterWrite(bool)
{
    if (clsDbLayer *layer = context().DBLayer())
        RefreshTaxAccounts(*layer);
}

// Refuses while bookings use the key, and also when that can't be determined, because KZinUSE then
// answers true.
void clsFIBUSTEUERSAETZEItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    if (KZinUSE()) {
        reportError(QStringLiteral("Für Buchungen verwendete Steuerschlüssel können nicht gelöscht werden."),
                    QStringLiteral("XX_Delete"));
        return;
    }
    ItemBase::XX_Delete(HisObject);
    // The refresh must follow the deletion, or the deleted key's USTKONTO would still be read and
    // keep its flag. It is skipped if the context has errors, as the row may then still exist.
    if (clsDbLayer *layer = context().DBLayer(); layer && !context().HasErrors())
        RefreshTaxAccounts(*layer);
}

// Only "v.H.", in exactly this spelling apart from outer blanks, marks typed amounts as net; any
// other ART means gross.
bool clsFIBUSTEUERSAETZEItem::TypedIsNet() const
{
    return ART().trimmed() == QStringLiteral("v.H.");
}

// Splits a typed amount into net and tax according to ART. At 19 percent, 100 typed as net carries
// 19 of tax, while 119 typed as gross already contains those 19.
fibu::TaxSplit clsFIBUSTEUERSAETZEItem::Aufteilung(money::Amount betrag) const
{
    return TypedIsNet() ? fibu::splitNet(betrag, PROZENTSATZ()) : fibu::splitGross(betrag, PROZENTSATZ());
}

// An empty optional means that there was no layer or no recordset, which each caller has to settle
// for itself. Posted and unposted bookings both count.
std::optional<bool> clsFIBUSTEUERSAETZEItem::bookingsUseKey(const QString &routine) const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return std::nullopt;
    const DBRecordsetPtr rows = layer->OpenRecordset(QStringLiteral("SELECT ID FROM BUCHUNGEN WHERE NR_STEUER = ?"),
                                                     {NR()}, steuersaetzeItemClass, routine);
    if (!rows)
        return std::nullopt;
    return rows->RecordCount() > 0;
}

// Doubt counts as in use, which is the cautious answer XX_Delete relies on.
bool clsFIBUSTEUERSAETZEItem::KZinUSE() const
{
    return bookingsUseKey(QStringLiteral("KZinUSE (Get)")).value_or(true);
}

// Doubt counts as not used, the reverse of KZinUSE, so this answer is no basis for deleting a key.
bool clsFIBUSTEUERSAETZEItem::IsUsed() const
{
    return bookingsUseKey(QStringLiteral("IsUsed (Get)")).value_or(false);
}

// Reads the flag from the table rather than from this item, so the stored state counts. A key
// without an ID has no row to read and is not the standard.
bool clsFIBUSTEUERSAETZEItem::KZisSTANDARD() const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer || ID() < 1)
        return false;
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("SELECT KZSTANDARD FROM STEUERSAETZE WHERE ID = ?"), {ID()},
                             steuersaetzeItemClass, QStringLiteral("KZisSTANDARD (Get)"));
    return rows && rows->RecordCount() > 0 && rows->Value(0).toBool();
}

// Sums one column over the key's posted bookings, debit rows in first and credit rows in second.
// Just one filter applies, in this order: StapelID, then StapelIDs, then the dates. If none is
// given, or only one of the two dates is valid, all the key's posted bookings are summed.
std::pair<money::Amount, money::Amount> clsFIBUSTEUERSAETZEItem::sums(const QString &column, qint32 StapelID,
                                                                      const QString &StapelIDs, const QDate &VON,
                                                                      const QDate &BIS) const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return {};
    // The column is one of the library's own names, never input.
    QString sql =
        QStringLiteral("SELECT HABEN_SOLL, %1 FROM BUCHUNGEN WHERE NR_STEUER = ? AND KZGEBUCHT = TRUE").arg(column);
    // The key's number fills the first placeholder; each filter below appends its values in the
    // order its own placeholders appear.
    QVariantList values{NR()};
    if (StapelID > 0) {
        sql += QStringLiteral(" AND STAPELNR = ?");
        values << StapelID;
    } else if (!StapelIDs.trimmed().isEmpty()) {
        const QList<qint32> batches = fibu::idList(StapelIDs);
        // A list text without a usable number must match nothing. Leaving the condition out would
        // total every batch instead.
        sql += batches.isEmpty()
                   ? QStringLiteral(" AND 1 = 0")
                   : QStringLiteral(" AND STAPELNR IN (") + fibu::placeholders(batches, values) + QLatin1Char(')');
    } else if (VON.isValid() && BIS.isValid()) {
        // BIS itself is included: with 31 March the limit is before 1 April, so bookings with a
        // time of day on the 31st are counted.
        sql += QStringLiteral(" AND BELEG_DAT >= ? AND BELEG_DAT < ?");
        values << conv::dateTime(VON) << conv::dateTime(BIS.addDays(1));
    }
    const fibu::SideSums found =
        fibu::sumsBySide(*layer, sql, values, steuersaetzeItemClass, QStringLiteral("SteuerUmsatz (Get)"));
    return {found.debitSide, found.creditSide};
}

// Queries twice because the net amount sits in a different column on each side, and takes only the
// matching side of each result. Debit rows of 100 and credit rows of 30 give 70.
money::Amount clsFIBUSTEUERSAETZEItem::SteuerUmsatz(qint32 StapelID, const QString &StapelIDs, const QDate &VON,
                                                    const QDate &BIS) const
{
    // The net amounts: BETRAGHABEN of a debit row, BETRAGSOLL of a credit row.
    const money::Amount net = sums(QStringLiteral("BETRAGHABEN"), StapelID, StapelIDs, VON, BIS).first -
                              sums(QStringLiteral("BETRAGSOLL"), StapelID, StapelIDs, VON, BIS).second;
    return net;
}

// Drops the sign of SteuerSaldo; use that method where the direction of the tax matters.
money::Amount clsFIBUSTEUERSAETZEItem::SteuerBetrag(qint32 StapelID, const QString &StapelIDs, const QDate &VON,
                                                    const QDate &BIS) const
{
    return SteuerSaldo(StapelID, StapelIDs, VON, BIS).abs();
}

money::Amount clsFIBUSTEUERSAETZEItem::SteuerSaldo(qint32 StapelID, const QString &StapelIDs, const QDate &VON,
                                                   const QDate &BIS) const
{
    // A row debiting its account credits its tax account (AccountBalance.h), and the other way round.
    const auto [debitSide, creditSide] = sums(QStringLiteral("STEUERBETRAG"), StapelID, StapelIDs, VON, BIS);
    // Positive when the debit rows carry more tax: 19 on the debit side and 57 on the credit side
    // give -38, which SteuerBetrag returns as 38.
    return debitSide - creditSide;
}

// Returns a new collection on each call, with unposted bookings included, unlike the sums above.
std::shared_ptr<clsFIBUBUCHUNGEN> clsFIBUSTEUERSAETZEItem::SteuersaetzeBuchungen() const
{
    auto bookings = std::make_shared<clsFIBUBUCHUNGEN>();
    fibu::workWhere(*bookings, *this);
    bookings->OpenCollection(QStringLiteral("SELECT * FROM BUCHUNGEN WHERE NR_STEUER = ? ORDER BY BELEG_NR ASC"),
                             QVariantList{NR()});
    return bookings;
}

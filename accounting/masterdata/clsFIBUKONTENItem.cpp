/*
 * Checks, totals and describes the ledger accounts in KONTEN, both one account at a time and
 * across the whole chart. Bookings refer to an account by its NR in KONTO, GEGENKONTO or
 * STEUERKONTO, so the totals split each booking row into postings and keep those of the account in
 * question. Queries run on the layer of the item's own context, except that STAMMDATEN texts come
 * from the global layer. Display texts share firstText, which answers with an empty string when
 * nothing can be read. Deletion first asks whether bookings name the account.
 */
#include "fibu/masterdata/clsFIBUKONTENItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/DottedKeys.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/YearContext.h"
#include "pattern/RowMarks.h"
#include "platform/BasicConversions.h"

#include <QStringList>

// The general accounting settings go in first, then the table's own message. That text is keyed by
// Col_NR because validateRules fetches it through uniqueMessage(Col_NR).
PATTERN_TABLE_LAYOUT(clsFIBUKONTENItem, "KONTEN", "clsFIBUKONTEN", CLSFIBUKONTEN_COLUMNS, [](pattern::TableLayout &s) {
    fibu::accountingTable(s);
    // Bookings name accounts by number: two accounts of one number would share their bookings.
    s.uniqueMessages = {{Col_NR, QStringLiteral("Diese Kontonummer [%1] ist bereits vergeben.")}};
});

namespace {

// Handed to the database calls together with a routine name, as the Objekt of the call.
const QString kontenItemClass = QStringLiteral("clsFIBUKONTENItem");

QString kontenRequired(const QString &caption)
{
    return QStringLiteral("Das Feld %1 ist ein Mussfeld, bitte korrigieren Sie Ihre Eingabe.").arg(caption);
}

} // namespace

clsFIBUKONTENItem::clsFIBUKONTENItem() : ItemBase(tableLayout()) {}

clsFIBUKONTENItem::~clsFIBUKONTENItem() = default;

std::vector<pattern::ChildDeclaration> clsFIBUKONTENItem::childDeclarations() const
{
    // Only the list cached by BuchungenNeu is declared. Buchungen and Kontenrahmen build a new
    // collection on each call and keep no member.
    return {pattern::declareChild(m_buchungenNeu, pattern::ChildHeld)};
}

// Builds a new collection on each call. Without SQL it finds the rows that name this account in
// any of the three account columns, oldest document first; KZGebucht limits them to posted rows.
std::shared_ptr<clsFIBUBUCHUNGEN> clsFIBUKONTENItem::Buchungen(const QString &SQL, bool KZGebucht)
{
    auto bookings = std::make_shared<clsFIBUBUCHUNGEN>();
    // Ties the collection to this account before OpenCollection runs its query.
    fibu::workWhere(*bookings, *this);
    // A statement from the caller replaces the built-in one entirely: neither the account number
    // nor KZGebucht is applied to it.
    if (!SQL.isEmpty()) {
        bookings->OpenCollection(SQL);
        return bookings;
    }
    // The same number is bound three times, once per account column. A row naming the account in
    // two columns still comes back once, because the conditions are joined by OR.
    bookings->OpenCollection(
        QStringLiteral("SELECT * FROM BUCHUNGEN WHERE (KONTO = ? OR GEGENKONTO = ? OR STEUERKONTO = ?)") +
            (KZGebucht ? QStringLiteral(" AND KZGEBUCHT = TRUE") : QString()) +
            QStringLiteral(" ORDER BY BELEG_DAT ASC, BELEG_NR ASC"),
        QVariantList{NR(), NR(), NR()});
    return bookings;
}

// The first call fills m_buchungenNeu, and while it is set later calls return that same list,
// whatever SQL they pass. Passing false means that the default query returns unposted rows as well
// as posted ones.
std::shared_ptr<clsFIBUBUCHUNGEN> clsFIBUKONTENItem::BuchungenNeu(const QString &SQL)
{
    if (!m_buchungenNeu)
        m_buchungenNeu = Buchungen(SQL, false);
    return m_buchungenNeu;
}

// Totals this account's posted rows in the given batches and keeps opening entries apart from
// ordinary turnover. Also finds the latest document date among those rows. With opening credit
// 100, debit 30 and credit 50, the balance is 50 - 30 + 100 = 120.
clsFIBUKONTENItem::Eingangszeile clsFIBUKONTENItem::GenerateEingangszeilenWerte(const QString &StapelIDs) const
{
    Eingangszeile figures;
    clsDbLayer *layer = context().DBLayer();
    const QList<qint32> batches = fibu::idList(StapelIDs);
    // An empty batch list has to stop here, since the statement would otherwise contain an IN with
    // nothing in it.
    if (!layer || batches.isEmpty())
        return figures;
    const QString routine = QStringLiteral("GenerateEingangszeilenWerte");
    const QList<qint32> opening = fibu::openingAccounts(*layer, kontenItemClass, routine);
    // The order matters: the three account numbers fill the first three question marks, and
    // placeholders then appends the batch numbers for the IN list that follows them.
    QVariantList values{NR(), NR(), NR()};
    const QString in = fibu::placeholders(batches, values);
    money::Amount debit, credit, openingDebit, openingCredit;
    const qint32 account = NR();
    layer->ReadRows(QStringLiteral("SELECT BELEG_DAT, ") + fibu::bookingRowColumns() +
                        QStringLiteral(" FROM BUCHUNGEN WHERE (KONTO = ? OR GEGENKONTO = ? OR STEUERKONTO = ?) AND "
                                       "STAPELNR IN (") +
                        in + QStringLiteral(") AND KZGEBUCHT = TRUE"),
                    values, [&](DBRecordset &row) {
                        // The date is column 0 of the statement, so the booking columns start at
                        // 1, the offset given to bookingRowAt below.
                        const QDateTime date = row.Value(0).toDateTime();
                        // Opening rows count towards the latest date too; rows without a valid
                        // date are passed over.
                        if (date.isValid() && (!figures.latest.isValid() || date > figures.latest))
                            figures.latest = date;
                        const fibu::BookingRow booking = fibu::bookingRowAt(row, 1);
                        // The contra account alone decides whether a row is an opening entry, and
                        // the decision holds for all postings taken from that row.
                        const bool openingRow = opening.contains(booking.gegenkonto);
                        // A row is found through any of its three accounts but can yield postings
                        // to others as well, so those of other accounts are skipped before adding.
                        for (const fibu::Posting &posting : fibu::postingsOf(booking)) {
                            if (posting.account != account)
                                continue;
                            (openingRow ? openingDebit : debit) += posting.debit;
                            (openingRow ? openingCredit : credit) += posting.credit;
                        }
                        return true;
                    });
    // Credit minus debit, the same sign convention as the balance, so that the two can simply be
    // added.
    const money::Amount openingValue = openingCredit - openingDebit;
    figures.opening = openingValue;
    figures.debit = debit;
    figures.credit = credit;
    figures.balance = credit - debit + openingValue;
    return figures;
}

// Stops at the first rule broken, so the user gets one message at a time. The required fields come
// before the number test, which needs the database and is left out without a layer.
void clsFIBUKONTENItem::validateRules(ValCollection &messages) const
{
    if (NR() == 0)
        return messages.append({kontenRequired(QStringLiteral("KONTONUMMER")), QStringLiteral("NR"), vartMussfeld});
    if (NAME().trimmed().isEmpty())
        return messages.append({kontenRequired(QStringLiteral("KONTONAME")), QStringLiteral("NAME"), vartMussfeld});
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return;
    // The item's own ID is excluded; otherwise saving an existing account again would find its own
    // row and report its number as taken.
    const DBRecordsetPtr taken = layer->OpenRecordset(QStringLiteral("SELECT NR FROM KONTEN WHERE NR = ? AND ID <> ?"),
                                                      {NR(), ID()}, kontenItemClass, QStringLiteral("Validate"));
    if (taken && taken->RecordCount() > 0)
        messages.append({uniqueMessage(Col_NR), QStringLiteral("NR"), vartWertNichtEindeutig});
}

// Returns the accounts whose ID_ID points to this one, sorted by number, in a new collection that
// has this account as its parent.
std::shared_ptr<clsFIBUKONTEN> clsFIBUKONTENItem::Kontenrahmen()
{
    auto subAccounts = std::make_shared<clsFIBUKONTEN>();
    fibu::workWhere(*subAccounts, *this);
    subAccounts->setParent(this);
    // An account without an ID yet has no sub-accounts. Running the query with ID 0 would pick up
    // rows whose ID_ID is 0, so the collection stays unopened and empty.
    if (ID() >= 1)
        subAccounts->OpenCollection(QStringLiteral("SELECT * FROM KONTEN WHERE ID_ID = ? ORDER BY NR ASC"),
                                    QVariantList{ID()});
    return subAccounts;
}

// Moves GEBUCHT_AM forward, never back: with 5 March stored, 3 March changes nothing and 8 March
// replaces it. A null date is always filled. The argument by becomes part of the SQL as a column
// name, so it must be a name fixed in code, while key and date are bound.
bool clsFIBUKONTENItem::RaiseLastPosted(clsDbLayer &year, const QString &by, const QVariant &key, const QVariant &date,
                                        const QString &Objekt, const QString &Routine)
{
    // The numbered placeholders let the date serve twice, as the new value and as the limit in the
    // condition. The value list must therefore stay in the order date, key.
    return pattern::updateStamped(fibu::masterContext(), tableLayout(),
                                  {.set = QStringLiteral("GEBUCHT_AM = ?1"),
                                   .where = by + QStringLiteral(" = ?2 AND (GEBUCHT_AM IS NULL OR GEBUCHT_AM < ?1)")},
                                  {date, key}, Objekt, Routine, &year);
}

// Sets the column link to 0 in the accounts whose link is among rubrics. Both arguments go into
// the statement as SQL text, and values must supply one entry for each placeholder inside rubrics,
// in order.
bool clsFIBUKONTENItem::UnlinkRubrics(clsDbLayer &year, const QString &link, const QString &rubrics,
                                      const QVariantList &values, const QString &Objekt, const QString &Routine)
{
    const pattern::StampedStatement unlink(fibu::masterContext(), tableLayout(),
                                           {.set = QStringLiteral("%1 = 0").arg(link),
                                            .where = QStringLiteral("%1 IN (").arg(link) + rubrics + QLatin1Char(')')},
                                           &year);
    // The first list is empty because the SET part writes a literal 0 and has no placeholder;
    // values belong to the WHERE part alone.
    return year.ExecuteSQL(unlink.sql().SQL(), unlink.values({}, values), Objekt, Routine);
}

// An unanswered query counts as not used here. Code that must not act on a guess has to ask
// accountInBookings itself, as XX_Delete does.
bool clsFIBUKONTENItem::IsUsed() const
{
    return fibu::accountInBookings(context().DBLayer(), NR(), kontenItemClass, QStringLiteral("IsUsed (Get)"))
        .value_or(false);
}

// Distinguishes three answers: used is reported and refused, unknown ends the call, and only a
// definite no reaches the base class.
void clsFIBUKONTENItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    const std::optional<bool> used =
        fibu::accountInBookings(context().DBLayer(), NR(), kontenItemClass, QStringLiteral("XX_Delete"));
    // Without an answer the row is kept, since bookings might still name the account and would
    // lose it.
    if (!used)
        return;
    if (*used) {
        reportError(
            QStringLiteral("Das Konto %1 wird in Buchungen verwendet und kann nicht gelöscht werden.").arg(NR()),
            QStringLiteral("XX_Delete"));
        return;
    }
    ItemBase::XX_Delete(HisObject);
}

// Only 1 means the balance sheet; every other value, 0 included, reads as profit and loss.
QString clsFIBUKONTENItem::BillanzGuVText() const
{
    return BIL_GUV() == 1 ? QStringLiteral("Billanz") : QStringLiteral("Gewinn und Verlust");
}

// Zero and negative numbers are answered without a query. A query that gives no recordset also
// counts as not found.
bool clsFIBUKONTEN::KontoVorhanden(qint32 Kontonummer) const
{
    clsDbLayer *layer = context().DBLayer();
    if (Kontonummer <= 0 || !layer)
        return false;
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("SELECT ID FROM KONTEN WHERE NR = ?"), {Kontonummer},
                             QStringLiteral("clsFIBUKONTEN"), QStringLiteral("KontoVorhanden"));
    return rows && rows->RecordCount() > 0;
}

// Sums the posted bookings of KONTONR. An empty ART returns the balance, exactly "SOLL" the debit
// total, and any other text the credit total. The comparison is case-sensitive, so "soll" yields
// credit.
money::Amount clsFIBUKONTEN::Kontostand(qint32 KONTONR, const QString &ART, qint32 STAPELNR) const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return {};
    QString statement = QStringLiteral("SELECT ") + fibu::bookingRowColumns() +
                        QStringLiteral(" FROM BUCHUNGEN WHERE KZGEBUCHT = TRUE AND (KONTO = ? OR GEGENKONTO = ? OR "
                                       "STEUERKONTO = ?)");
    QVariantList values{KONTONR, KONTONR, KONTONR};
    // Batch 0 stands for all batches. The condition and its value are added together, so
    // placeholders and values stay in step.
    if (STAPELNR != 0) {
        statement += QStringLiteral(" AND STAPELNR = ?");
        values << STAPELNR;
    }
    fibu::Totals totals;
    layer->ReadRows(statement, values, QStringLiteral("clsFIBUKONTEN"), QStringLiteral("Kontostand (Get)"),
                    [&totals, KONTONR](DBRecordset &row) {
                        // The row also carries postings to its other accounts; the filter lets
                        // just those of KONTONR into the totals.
                        fibu::addPostings(totals, fibu::bookingRowAt(row), [KONTONR](const fibu::Posting &posting) {
                            return posting.account == KONTONR;
                        });
                        return true;
                    });
    if (ART.isEmpty())
        return totals.balance();
    return ART == QStringLiteral("SOLL") ? totals.debit : totals.credit;
}

// Returns the condition and appends its values to the caller's list in the order of the question
// marks. SearchFor is bound as given, so any LIKE wildcards must already be in it.
QString clsFIBUKONTEN::searchCondition(const QString &SearchFor, QVariantList &values) const
{
    // A number finds the account of that number and one named exactly so; a text every account whose name holds it.
    if (conv::IsNumeric(SearchFor)) {
        // The text serves the name and its integer the number. Should a text like 12.5 pass
        // IsNumeric, toInt gives 0, a number validateRules refuses for accounts.
        values << SearchFor << SearchFor.toInt();
        return QStringLiteral("(NAME LIKE ? OR NR = ?)");
    }
    values << SearchFor;
    return QStringLiteral("(NAME LIKE ?)");
}

// Gives the first column of the first row. A missing layer, a failed query and an empty result all
// end in an empty string, so callers can pass their layer on unchecked but can't tell these cases
// apart.
QString clsFIBUKONTENItem::firstText(clsDbLayer *layer, const QString &sql, const QVariantList &values,
                                     const QString &routine) const
{
    if (!layer)
        return QString();
    const DBRecordsetPtr rows = layer->OpenRecordset(sql, values, kontenItemClass, routine);
    return rows && rows->RecordCount() > 0 ? rows->Value(0).toString() : QString();
}

// Key is a reference: a 0 is turned into 1 for the caller's variable as well, not just for this
// lookup.
QString clsFIBUKONTENItem::KontoartText(qint16 &Key) const
{
    if (Key == 0)
        Key = 1;
    return firstText(fibu::GlobalDbLayer(), QStringLiteral("SELECT NAME FROM STAMMDATEN WHERE ART = 'KTO' AND NR = ?"),
                     {Key}, QStringLiteral("KontoartText (Get)"));
}

// Category 0 means none is assigned, so no query is run. The names sit in STAMMDATEN under ART
// 'KA', in the global database rather than in that of the item's context.
QString clsFIBUKONTENItem::KategorieText() const
{
    if (ID_KATEGORIE() == 0)
        return QString();
    return firstText(fibu::GlobalDbLayer(), QStringLiteral("SELECT NAME FROM STAMMDATEN WHERE ART = 'KA' AND NR = ?"),
                     {ID_KATEGORIE()}, QStringLiteral("KategorieText (Get)"));
}

// Cost centres and cost objects share KOSTENGRUPPEN and may use the same numbers. TYP = 1 is
// needed here, as TYP = 2 is in KostentraegerText, to avoid the name of the other kind.
QString clsFIBUKONTENItem::KostenstellenText() const
{
    if (nr_kostenstelle() == 0)
        return QString();
    return firstText(context().DBLayer(), QStringLiteral("SELECT NAME FROM KOSTENGRUPPEN WHERE TYP = 1 AND NR = ?"),
                     {nr_kostenstelle()}, QStringLiteral("KostenstellenText (Get)"));
}

QString clsFIBUKONTENItem::KostentraegerText() const
{
    if (nr_kostentraeger() == 0)
        return QString();
    return firstText(context().DBLayer(), QStringLiteral("SELECT NAME FROM KOSTENGRUPPEN WHERE TYP = 2 AND NR = ?"),
                     {nr_kostentraeger()}, QStringLiteral("KostentraegerText (Get)"));
}

// TYP chooses the column, "nr" or "bezeichnung" in any letter case; other values give an empty
// text. The number is read back from STEUERSAETZE too, so a key without a row there shows nothing.
QString clsFIBUKONTENItem::SteuerschluesselText(const QString &TYP) const
{
    const QString kind = TYP.toLower();
    if (NR_STEUER() <= 0 || (kind != QStringLiteral("nr") && kind != QStringLiteral("bezeichnung")))
        return QString();
    return firstText(context().DBLayer(),
                     kind == QStringLiteral("nr") ? QStringLiteral("SELECT NR FROM STEUERSAETZE WHERE NR = ?")
                                                  : QStringLiteral("SELECT BEZEICHNUNG FROM STEUERSAETZE WHERE NR = ?"),
                     {NR_STEUER()}, QStringLiteral("SteuerschluesselText (Get)"));
}

QString clsFIBUKONTENItem::AuswertungsrubrikText(qint32 myID) const
{
    if (myID <= 0)
        return QString();
    return firstText(context().DBLayer(), QStringLiteral("SELECT NAME FROM AUSWERTUNGSGRUPPEN WHERE ID = ?"), {myID},
                     QStringLiteral("AuswertungsrubrikText (Get)"));
}

QString clsFIBUKONTENItem::KontotypName(qint32 Key) const
{
    return firstText(context().DBLayer(), QStringLiteral("SELECT NAME FROM KONTENGRUPPEN WHERE ID = ?"), {Key},
                     QStringLiteral("KontotypName (Get)"));
}

// Names the group one level above Key, not the group of Key itself. A key for which parentKeyOf
// gives nothing returns an empty text.
QString clsFIBUKONTENItem::KategorieName(const QString &Key) const
{
    const QString parent = fibu::parentKeyOf(Key);
    if (parent.isEmpty())
        return QString();
    return firstText(context().DBLayer(), QStringLiteral("SELECT NAME FROM KONTENGRUPPEN WHERE KEY = ?"), {parent},
                     QStringLiteral("KategorieName (Get)"));
}

// Takes KatName as a group's ID written in digits and returns the NAME of that group's parent.
// Text that isn't an integer gives an empty result.
QString clsFIBUKONTENItem::KategorieID(const QString &KatName) const
{
    clsDbLayer *layer = context().DBLayer();
    bool isNumber = false;
    const qint32 groupId = KatName.trimmed().toInt(&isNumber);
    if (!layer || !isNumber)
        return QString();
    const QString routine = QStringLiteral("KategorieID (Get)");
    const DBRecordsetPtr group = layer->OpenRecordset(QStringLiteral("SELECT ID_ID FROM KONTENGRUPPEN WHERE ID = ?"),
                                                      {groupId}, kontenItemClass, routine);
    if (!group || group->RecordCount() == 0)
        return QString();
    const QVariant parent = group->Value(0);
    // Null has to be tested before toInt, which would turn it into 0. The two differ: a null
    // parent returns "0", a stored 0 returns an empty text.
    if (parent.isNull())
        return QStringLiteral("0");
    if (parent.toInt() == 0)
        return QString();
    return firstText(layer, QStringLiteral("SELECT NAME FROM KONTENGRUPPEN WHERE ID = ?"), {parent.toInt()}, routine);
}

// Builds the path from the top group down to the account's own, joined by " - ". Say group C lies
// under B, and B under A: if A has ID_ID 0 the result is "A - B - C", if A has null it is "B - C".
QString clsFIBUKONTENItem::KontengruppenText() const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer || KEY_KONTENGRUPPE().isEmpty())
        return QString();
    const QString routine = QStringLiteral("KontengruppenText (Get)");
    const DBRecordsetPtr own =
        layer->OpenRecordset(QStringLiteral("SELECT ID_ID, NAME FROM KONTENGRUPPEN WHERE KEY = ?"),
                             {KEY_KONTENGRUPPE()}, kontenItemClass, routine);
    if (!own || own->RecordCount() == 0)
        return QString();
    // The account's own group is named in any case, even when its ID_ID is null; the rule below
    // concerns only its ancestors.
    QStringList path{own->Value(1).toString()};
    QVariant parent = own->Value(0);
    // A group whose ID_ID is null is a top group stored without parent: it ends the path and is not named. The
    // depth is bounded, so that a loop in the tree never hangs the screen.
    for (int depth = 0; depth < 100 && !parent.isNull() && parent.toInt() != 0; ++depth) {
        const DBRecordsetPtr row =
            layer->OpenRecordset(QStringLiteral("SELECT ID_ID, NAME FROM KONTENGRUPPEN WHERE ID = ?"), {parent.toInt()},
                                 kontenItemClass, routine);
        // A parent that is missing or can't be read ends the path as well, and the names gathered
        // so far are still returned.
        if (!row || row->RecordCount() == 0 || row->Value(0).isNull())
            break;
        path.prepend(row->Value(1).toString());
        parent = row->Value(0);
    }
    return path.join(QStringLiteral(" - "));
}

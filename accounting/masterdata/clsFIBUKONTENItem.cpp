#include "fibu/masterdata/clsFIBUKONTENItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/root/basAllgemein.h"
#include "platform/BasicConversions.h"

PATTERN_TABLE_LAYOUT(clsFIBUKONTENItem, "KONTEN", "clsFIBUKONTEN", CLSFIBUKONTEN_COLUMNS, [](pattern::TableLayout &s) {
    fibu::accountingTable(s);
    // Bookings name accounts by number: two accounts of one number would share their bookings.
    s.uniqueMessages = {{Col_NR, QStringLiteral("Diese Kontonummer [%1] ist bereits vergeben.")}};
});

namespace {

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
    return {pattern::declareChild(m_buchungenNeu, pattern::ChildHeld)};
}

std::shared_ptr<clsFIBUBUCHUNGEN> clsFIBUKONTENItem::Buchungen(const QString &SQL, bool KZGebucht)
{
    auto bookings = std::make_shared<clsFIBUBUCHUNGEN>();
    bookings->setContext(&context());
    if (!SQL.isEmpty()) {
        bookings->OpenCollection(SQL);
        return bookings;
    }
    bookings->OpenCollection(QStringLiteral("SELECT * FROM BUCHUNGEN WHERE (KONTO = ? OR GEGENKONTO = ? OR STEUERKONTO = ?)") +
                                 (KZGebucht ? QStringLiteral(" AND KZGEBUCHT = TRUE") : QString()) +
                                 QStringLiteral(" ORDER BY BELEG_DAT ASC, BELEG_NR ASC"),
                             QVariantList{NR(), NR(), NR()});
    return bookings;
}

std::shared_ptr<clsFIBUBUCHUNGEN> clsFIBUKONTENItem::BuchungenNeu(const QString &SQL)
{
    if (!m_buchungenNeu)
        m_buchungenNeu = Buchungen(SQL, false);
    return m_buchungenNeu;
}

clsFIBUKONTENItem::Eingangszeile clsFIBUKONTENItem::GenerateEingangszeilenWerte(const QString &StapelIDs) const
{
    Eingangszeile figures;
    clsDbLayer *layer = context().DBLayer();
    const QList<qint32> batches = fibu::idList(StapelIDs);
    if (!layer || batches.isEmpty())
        return figures;
    const QString routine = QStringLiteral("GenerateEingangszeilenWerte");
    QList<qint32> opening;
    layer->ReadRows(QStringLiteral("SELECT KONTO FROM STEUERFESTKONTEN WHERE TYP = 1"), {}, kontenItemClass, routine,
                    [&opening](DBRecordset &row) {
                        opening << row.Value(0).toInt();
                        return true;
                    });
    if (opening.isEmpty())
        opening << 9000;
    QVariantList values{NR(), NR(), NR()};
    const QString in = fibu::placeholders(batches, values);
    money::Amount debit, credit, openingDebit, openingCredit;
    const qint32 account = NR();
    layer->ReadRows(QStringLiteral("SELECT BELEG_DAT, ") + fibu::bookingRowColumns() +
                        QStringLiteral(" FROM BUCHUNGEN WHERE (KONTO = ? OR GEGENKONTO = ? OR STEUERKONTO = ?) AND "
                                       "STAPELNR IN (") +
                        in + QStringLiteral(") AND KZGEBUCHT = TRUE"),
                    values, kontenItemClass, routine, [&](DBRecordset &row) {
                        const QDateTime date = row.Value(0).toDateTime();
                        if (date.isValid() && (!figures.latest.isValid() || date > figures.latest))
                            figures.latest = date;
                        const fibu::BookingRow booking = fibu::bookingRowAt(row, 1);
                        const bool openingRow = opening.contains(booking.gegenkonto);
                        for (const fibu::Posting &posting : fibu::postingsOf(booking)) {
                            if (posting.account != account)
                                continue;
                            (openingRow ? openingDebit : debit) += posting.debit;
                            (openingRow ? openingCredit : credit) += posting.credit;
                        }
                        return true;
                    });
    const money::Amount openingValue = openingCredit - openingDebit;
    figures.opening = openingValue.toDouble();
    figures.debit = debit.toDouble();
    figures.credit = credit.toDouble();
    figures.balance = (credit - debit + openingValue).toDouble();
    return figures;
}

void clsFIBUKONTENItem::validateRules(ValCollection &messages) const
{
    if (NR() == 0)
        return messages.append({kontenRequired(QStringLiteral("KONTONUMMER")), QStringLiteral("NR"), vartMussfeld});
    if (NAME().trimmed().isEmpty())
        return messages.append({kontenRequired(QStringLiteral("KONTONAME")), QStringLiteral("NAME"), vartMussfeld});
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return;
    const DBRecordsetPtr taken = layer->OpenRecordset(QStringLiteral("SELECT NR FROM KONTEN WHERE NR = ? AND ID <> ?"),
                                                      {NR(), ID()}, kontenItemClass, QStringLiteral("Validate"));
    if (taken && taken->RecordCount() > 0)
        messages.append({uniqueMessage(Col_NR), QStringLiteral("NR"), vartWertNichtEindeutig});
}

std::shared_ptr<clsFIBUKONTEN> clsFIBUKONTENItem::Kontenrahmen()
{
    auto subAccounts = std::make_shared<clsFIBUKONTEN>();
    subAccounts->setContext(&context());
    subAccounts->setParent(this);
    if (ID() >= 1)
        subAccounts->OpenCollection(QStringLiteral("SELECT * FROM KONTEN WHERE ID_ID = ? ORDER BY NR ASC"),
                                    QVariantList{ID()});
    return subAccounts;
}

bool clsFIBUKONTENItem::IsUsed() const
{
    return fibu::accountInBookings(context().DBLayer(), NR(), kontenItemClass, QStringLiteral("IsUsed (Get)"))
        .value_or(false);
}

void clsFIBUKONTENItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    const std::optional<bool> used =
        fibu::accountInBookings(context().DBLayer(), NR(), kontenItemClass, QStringLiteral("XX_Delete"));
    if (!used)
        return;
    if (*used) {
        reportError(QStringLiteral("Das Konto %1 wird in Buchungen verwendet und kann nicht gelöscht werden.").arg(NR()),
                    QStringLiteral("XX_Delete"));
        return;
    }
    ItemBase::XX_Delete(HisObject);
}

QString clsFIBUKONTENItem::BillanzGuVText() const
{
    return BIL_GUV() == 1 ? QStringLiteral("Billanz") : QStringLiteral("Gewinn und Verlust");
}

bool clsFIBUKONTEN::KontoVorhanden(qint32 Kontonummer) const
{
    clsDbLayer *layer = context().DBLayer();
    if (Kontonummer <= 0 || !layer)
        return false;
    const DBRecordsetPtr rows = layer->OpenRecordset(QStringLiteral("SELECT ID FROM KONTEN WHERE NR = ?"),
                                                     {Kontonummer}, QStringLiteral("clsFIBUKONTEN"),
                                                     QStringLiteral("KontoVorhanden"));
    return rows && rows->RecordCount() > 0;
}

double clsFIBUKONTEN::Kontostand(qint32 KONTONR, const QString &ART, qint32 STAPELNR) const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return 0;
    QString statement = QStringLiteral("SELECT ") + fibu::bookingRowColumns() +
                        QStringLiteral(" FROM BUCHUNGEN WHERE KZGEBUCHT = TRUE AND (KONTO = ? OR GEGENKONTO = ? OR "
                                       "STEUERKONTO = ?)");
    QVariantList values{KONTONR, KONTONR, KONTONR};
    if (STAPELNR != 0) {
        statement += QStringLiteral(" AND STAPELNR = ?");
        values << STAPELNR;
    }
    fibu::Totals totals;
    layer->ReadRows(statement, values, QStringLiteral("clsFIBUKONTEN"), QStringLiteral("Kontostand (Get)"),
                    [&totals, KONTONR](DBRecordset &row) {
                        fibu::addPostings(totals, fibu::bookingRowAt(row),
                                          [KONTONR](const fibu::Posting &posting) { return posting.account == KONTONR; });
                        return true;
                    });
    if (ART.isEmpty())
        return totals.balance().toDouble();
    return ART == QStringLiteral("SOLL") ? totals.debit.toDouble() : totals.credit.toDouble();
}

QString clsFIBUKONTEN::searchCondition(const QString &SearchFor, QVariantList &values) const
{
    // A number finds the account of that number and one named exactly so; a text every account whose name holds it.
    if (conv::IsNumeric(SearchFor)) {
        values << SearchFor << SearchFor.toInt();
        return QStringLiteral("(NAME LIKE ? OR NR = ?)");
    }
    values << SearchFor;
    return QStringLiteral("(NAME LIKE ?)");
}

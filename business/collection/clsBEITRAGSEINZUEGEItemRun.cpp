// Executing a direct-debit or invoice run. The open bookings of the chosen payers, of their own dues keys and of
// the members they pay for, are read in one statement in the order the payers are worked through; the run turns
// them into protocol lines (less a "Guthaben" line per key where the account holds a credit), error lines for
// missing bank data, and for an invoice run one invoice per payer with one position per line. A real run writes
// all of it with statements made once, in one transaction.

#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"

#include "core/NumberLists.h"
#include "core/RunWork.h"
#include "pattern/RunInsertRow.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "dblayer/DBRow.h"
#include "pattern/RowMarks.h"
#include "platform/BasicConversions.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/collection/clsRECHNUNGEN_POSItem.h"
#include "tavoro/collection/clsRECHNUNGENItem.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/selection/MemberSelection.h"

#include <optional>
#include <QHash>
#include <QSet>

namespace {

const QString collectionRunClass = QStringLiteral("clsBEITRAGSEINZUEGEItem");

// One open booking with its payer, member, membership and dues key, as the run's statement reads it.
struct OpenBookingRow
{
    qint32 payer;
    QString name1;
    QString vorname;
    bool noBlz;
    bool noKonto;
    qint32 person;
    qint64 mitglNr;
    qint32 wkz;
    qint32 department;
    qint32 key;
    qint32 bookingId;
    double soll;
    QString text;
    bool keyFound;
    qint32 beitrArt;
    QString zeichen1;
    QString deptName;
    bool deptComplete;

    static OpenBookingRow read(const DBRow &row)
    {
        return {qint32(row.integer(0)),
                row.text(1),
                row.text(2),
                row.text(3).trimmed().isEmpty(),
                row.text(4).trimmed().isEmpty(),
                qint32(row.integer(5)),
                row.integer(6),
                qint32(row.integer(7)),
                qint32(row.integer(8)),
                qint32(row.integer(9)),
                qint32(row.integer(10)),
                row.number(11),
                row.text(12),
                !row.isNull(13),
                qint32(row.integer(14)),
                row.text(15),
                row.text(16),
                !row.text(17).isEmpty() && !row.text(18).isEmpty() && !row.text(19).isEmpty()};
    }
};

// A department or dues-key bound: both from 0 on give the range (either way round), one alone that number, none all.
// Its values are appended to `values` and numbered after those already there.
QString boundCondition(const QString &column, qint32 from, qint32 to, QVariantList &values)
{
    if (from >= 0 && to >= 0) {
        values << qMin(from, to) << qMax(from, to);
        return QStringLiteral(" AND %1 BETWEEN ?%2 AND ?%3").arg(column).arg(values.size() - 1).arg(values.size());
    }
    if (from >= 0 || to >= 0) {
        values << (from >= 0 ? from : to);
        return QStringLiteral(" AND %1 = ?%2").arg(column).arg(values.size());
    }
    return QString();
}

qint32 criterionNumber(const QString &criterion)
{
    return conv::CLng(conv::Val(criterion));
}

QString fullNameNV(const QString &name1, const QString &vorname)
{
    return vorname.isEmpty() ? name1 : name1 + QStringLiteral(", ") + vorname;
}

// The balance of one key of one member on the payer's account, unprocessed rows only and all rows.
struct KeyBalance
{
    money::Amount unprocessed;
    money::Amount all;
};

// Whose balance: the payer's account, the dues key, the member's number (whole).
struct PayerKeyMember
{
    qint64 payer;
    qint32 key;
    qint64 mitglNr;

    bool operator==(const PayerKeyMember &) const = default;
};

size_t qHash(const PayerKeyMember &balance, size_t seed = 0)
{
    return qHashMulti(seed, balance.payer, balance.key, balance.mitglNr);
}

PayerKeyMember balanceKey(qint64 payer, qint32 key, qint64 mitglNr)
{
    return {payer, key, mitglNr};
}

} // namespace

// One line of the run as the calculation makes it.
struct CollectionLine
{
    bool fehler = false;
    qint32 department = 0;
    qint32 key = 0;
    money::Amount amount;
    QString text;
    qint32 payer = 0;
    QString payerName;
    qint32 member = 0;
    qint32 fehlerArt = 0;
    qint32 bookingId = 0; // the open booking the line collects; 0 for a credit or an error line
    qint32 beitrArt = 0;
    qint32 wkz = 0;
};

// Writes what the calculation yields inside the run's transaction, or keeps it in the run's lists for a test run.
class CollectionRunWriter
{
public:
    CollectionRunWriter(clsBEITRAGSEINZUEGEItem &run, clsDbLayer &layer, bool test)
        : m_run(run), m_layer(layer), m_test(test), m_stamp(pattern::WriterStamp::now(run.context().CurrentUser()))
    {}

    // The lines of one payer, then his invoice (an invoice run).
    void payer(const std::vector<CollectionLine> &lines, qint32 grouping)
    {
        const bool invoice = m_run.ART() == clsBEITRAGSEINZUEGEItem::Rechnung;
        if (m_test) {
            for (const CollectionLine &line : lines)
                keepInMemory(line);
            return;
        }
        qint32 invoiceId = 0;
        money::Amount invoiceSum;
        qint32 position = 0;
        for (const CollectionLine &line : lines) {
            qint32 positionId = 0;
            if (invoice && !line.fehler) {
                if (!invoiceId && !(invoiceId = newId(QStringLiteral("RECHNUNGEN"))))
                    return;
                positionId = writePosition(invoiceId, ++position, line);
                invoiceSum += line.amount;
            }
            writeLine(line, positionId);
            if (line.bookingId > 0 && invoice)
                m_layer.ExecuteNative(m_linkPosition.sql(), m_linkPosition.values({positionId}, {line.bookingId}),
                                      collectionRunClass, QStringLiteral("XX_SetBJournalItem"));
            else if (line.bookingId > 0)
                m_collected << QString::number(line.bookingId);
        }
        if (invoiceId)
            writeInvoice(invoiceId, lines.front().payer, grouping, invoiceSum.sign() <= 0);
    }

    // The lines not written yet; then the bookings a direct-debit run collected carry the run, marked in one
    // statement at the end.
    void finish()
    {
        if (!flushLines() || m_collected.isEmpty())
            return;
        m_layer.ExecuteNative(
            m_collect.sql(),
            m_collect.values({m_run.ID()},
                             {QString(QLatin1Char('[') + m_collected.join(QLatin1Char(',')) + QLatin1Char(']'))}),
            collectionRunClass, QStringLiteral("XX_SetBJournalItem"));
    }

private:
    qint32 newId(const QString &table)
    {
        return m_layer.GetNewId(table, QStringLiteral("ID"), collectionRunClass, QStringLiteral("XX_BerechneSummen"));
    }

    void writeLine(const CollectionLine &line, qint32 positionId)
    {
        const qint32 id = newId(QStringLiteral("BEITRAGSEINZUEGE_LOG"));
        if (id < 1)
            return;
        using L = clsBEITRAGSEINZUEGE_LOGItem;
        m_pendingLines.push_back(
            m_lineRow.values(m_lineShared, {{L::Col_ID, id},
                                            {L::Col_Abteilung, line.department},
                                            {L::Col_BS, line.key},
                                            {L::Col_KZFEHLER, line.fehler},
                                            {L::Col_FEHLER_ADRINR, line.fehler ? line.member : 0},
                                            {L::Col_FEHLERART, line.fehlerArt},
                                            {L::Col_FEHLERTEXT, line.fehler ? line.text : QString()},
                                            {L::Col_ZAHLERFULLNAME, line.payerName},
                                            {L::Col_BETRAG, line.amount.toDouble()},
                                            {L::Col_BUCHUNGSTEXT, line.fehler ? QString() : line.text},
                                            {L::Col_ADRINR, line.fehler ? 0 : line.payer},
                                            {L::Col_ADRINR_ZAHLUNGFUER, line.fehler ? 0 : line.member},
                                            {L::Col_ID_RECHNUNGENPOS, positionId}}));
        if (m_pendingLines.size() >= pendingLines)
            flushLines();
    }

    // Writes the lines not written yet, many to a statement; false when any was not written.
    bool flushLines()
    {
        const bool written = m_lineRow.insertAll(m_run.context(), m_pendingLines);
        m_pendingLines.clear();
        return written;
    }

    qint32 writePosition(qint32 invoiceId, qint32 position, const CollectionLine &line)
    {
        const qint32 id = newId(QStringLiteral("RECHNUNGEN_POS"));
        if (id < 1)
            return 0;
        using P = clsRECHNUNGEN_POSItem;
        m_layer.ExecuteNative(m_positionRow.statement(),
                              m_positionRow.values(m_stamp, {{P::Col_ID, id},
                                                             {P::Col_ID_RECHNUNG, invoiceId},
                                                             {P::Col_BS_NR, line.key},
                                                             {P::Col_POS, position},
                                                             {P::Col_BETRAG, line.amount.toDouble()},
                                                             {P::Col_NOTIZ, line.text},
                                                             {P::Col_ZAHLUNGFUER_ADRINR, line.member},
                                                             {P::Col_WKZ, line.wkz},
                                                             {P::Col_BEITRAGSART, line.beitrArt},
                                                             {P::Col_ZAHLUNGSTYP, 0}}),
                              collectionRunClass, QStringLiteral("XX_ErzeugeProtokoll"));
        return id;
    }

    void writeInvoice(qint32 id, qint32 payer, qint32 grouping, bool paid)
    {
        using R = clsRECHNUNGENItem;
        m_layer.ExecuteNative(m_invoiceRow.statement(),
                              m_invoiceRow.values(m_stamp, {{R::Col_ID, id},
                                                            {R::Col_ADR_INR, payer},
                                                            {R::Col_Datum, conv::dateTime(m_run.OPOSDATUM().date())},
                                                            {R::Col_KZBEZAHLT, paid},
                                                            {R::Col_GRUPPIERUNG, grouping},
                                                            {R::Col_MAHNSTUFE, 0}}),
                              collectionRunClass, QStringLiteral("XX_BerechneSummen"));
    }

    void keepInMemory(const CollectionLine &line)
    {
        const auto list = line.fehler ? m_run.Fehler() : m_run.Protokoll();
        const auto item = list->Add(pattern::StatusNew);
        item->setAbteilung(line.department);
        item->setBS(line.key);
        item->setKZFEHLER(line.fehler);
        item->setZAHLERFULLNAME(line.payerName);
        if (line.fehler) {
            item->setFEHLER_ADRINR(line.member);
            item->setFEHLERART(line.fehlerArt);
            item->setFEHLERTEXT(line.text);
        } else {
            item->setBETRAG(line.amount.toDouble());
            item->setBUCHUNGSTEXT(line.text);
            item->setADRINR(line.payer);
            item->setADRINR_ZAHLUNGFUER(line.member);
        }
    }

    clsBEITRAGSEINZUEGEItem &m_run;
    clsDbLayer &m_layer;
    bool m_test;
    // The writer's stamp of the run's start on every row it writes.
    pattern::WriterStamp m_stamp;
    const pattern::RunInsertRow m_lineRow{clsBEITRAGSEINZUEGE_LOGItem::tableLayout()};
    // What every line of the run holds alike: the run, the writer and the stamp, converted once.
    const QVariantList m_lineShared =
        m_lineRow.values(m_stamp, {{clsBEITRAGSEINZUEGE_LOGItem::Col_ID_BEITRAGSEINZUG, m_run.ID()}});
    // Lines are written in groups, many rows to a statement.
    static constexpr size_t pendingLines = 500;
    std::vector<QVariantList> m_pendingLines;
    const pattern::RunInsertRow m_positionRow{clsRECHNUNGEN_POSItem::tableLayout()};
    const pattern::RunInsertRow m_invoiceRow{clsRECHNUNGENItem::tableLayout()};
    QStringList m_collected;
    // A booking the run collects or puts on an invoice is stamped as a save of it would be: a window that holds it as
    // it was before the run is refused on its save.
    const pattern::StampedStatement m_linkPosition{
        m_run.context(),
        clsBJOURNALItem::tableLayout(),
        {.set = QStringLiteral("ID_RECHNUNGENPOS = ?"), .where = QStringLiteral("ID = ?")},
        &m_layer};
    const pattern::StampedStatement m_collect{m_run.context(),
                                              clsBJOURNALItem::tableLayout(),
                                              {.set = QStringLiteral("ID_LASTSCHRIFTENPOS = ?"),
                                               .from = QStringLiteral("json_each(?) AS W"),
                                               .where = QStringLiteral("BJOURNAL.ID = W.value")},
                                              &m_layer};
};

namespace {

// The payer calculation over the rows of one payer: lines per booking, a credit line per key and member.
class PayerCalculation
{
public:
    PayerCalculation(const clsBEITRAGSEINZUEGEItem &run, const QHash<PayerKeyMember, KeyBalance> &balances,
                     std::function<QString(qint32, qint32, qint64)> firstText)
        : m_directDebit(run.ART() == clsBEITRAGSEINZUEGEItem::Lastschrift), m_departmentAccounts(run.KZKONTODATENABT()),
          m_balances(balances), m_firstText(std::move(firstText))
    {}

    // The lines of the payer whose rows start at `next`; `next` ends on the next payer's first row.
    std::vector<CollectionLine> payer(const std::vector<OpenBookingRow> &rows, size_t &next)
    {
        std::vector<CollectionLine> lines;
        const qint32 payer = rows[next].payer;
        const QString &name1 = rows[next].name1;
        const QString &vorname = rows[next].vorname;
        const bool noBlz = rows[next].noBlz;
        const bool noKonto = rows[next].noKonto;
        const QString nameNV = fullNameNV(name1, vorname);
        const QString fullName = vorname + QLatin1Char(' ') + name1;

        std::optional<std::tuple<qint32, qint32, qint32>> group; // person, department, key
        money::Amount open;
        CollectionLine groupLine;
        qint64 groupMitglNr = 0;
        bool groupOwn = true;
        const auto closeGroup = [&] {
            if (group && open.sign() > 0) {
                const KeyBalance balance = m_balances.value(balanceKey(payer, groupLine.key, groupMitglNr));
                const money::Amount b = groupOwn ? balance.unprocessed : balance.all;
                const money::Amount surplus = open - b;
                if (surplus.sign() > 0) {
                    CollectionLine credit = groupLine;
                    credit.amount = -std::min(surplus, open);
                    credit.text = QStringLiteral("Guthaben");
                    credit.bookingId = 0;
                    lines.push_back(credit);
                }
            }
            open = money::Amount();
        };

        for (; next < rows.size() && rows[next].payer == payer; ++next) {
            const OpenBookingRow &row = rows[next];
            const qint32 bookingId = row.bookingId;
            // A key held in two departments names its bookings twice; each is collected once.
            if (m_seen.contains(bookingId))
                continue;
            m_seen.insert(bookingId);
            const qint32 person = row.person;
            const qint32 department = row.department;
            const qint32 key = row.key;
            const auto current = std::make_tuple(person, department, key);
            if (group != current) {
                closeGroup();
                group = current;
                groupOwn = person == payer;
                groupMitglNr = row.mitglNr;
                groupLine = CollectionLine{};
                groupLine.department = department;
                groupLine.key = key;
                groupLine.payer = payer;
                groupLine.payerName = nameNV;
                groupLine.member = person;
                groupLine.beitrArt = row.beitrArt;
                groupLine.wkz = row.wkz;
            }
            const bool keyFound = row.keyFound;
            const auto error = [&](qint32 art, const QString &text) {
                CollectionLine line = groupLine;
                line.fehler = true;
                line.fehlerArt = art;
                line.text = text;
                line.payerName = fullName;
                lines.push_back(line);
            };
            int counted = 0;
            if (m_directDebit && keyFound && noBlz) {
                error(4, QStringLiteral("BLZ ist nicht eingetragen."));
                ++counted;
            }
            if (m_directDebit && m_departmentAccounts && !row.deptComplete) {
                error(4, QStringLiteral("Für die Abteilung %1 sind keine vollständigen Kontodaten hinterlegt.")
                             .arg(row.deptName));
                ++counted;
            }
            if (m_directDebit && keyFound && noKonto) {
                error(4, QStringLiteral("Konto-Nr ist nicht eingetragen."));
                ++counted;
            }
            if (!keyFound)
                error(3, QStringLiteral("Beitragsschlüssel-Nr <<%1>> nicht gefunden.").arg(key));

            const money::Amount soll = money::Amount::fromDouble(row.soll);
            // The payer's own bookings count into the key's open sum once checked, those of members paid for always.
            if (counted == 0 || !groupOwn)
                open += soll;
            if (counted > 0 || soll.sign() <= 0)
                continue;
            CollectionLine line = groupLine;
            line.amount = soll;
            line.bookingId = bookingId;
            line.text = row.text;
            if (line.text.isEmpty())
                line.text = m_firstText(payer, key, groupMitglNr);
            if (line.text.isEmpty())
                line.text = row.zeichen1;
            lines.push_back(line);
        }
        closeGroup();
        return lines;
    }

private:
    bool m_directDebit;
    bool m_departmentAccounts;
    const QHash<PayerKeyMember, KeyBalance> &m_balances;
    std::function<QString(qint32, qint32, qint64)> m_firstText;
    QSet<qint32> m_seen;
};

} // namespace

void clsBEITRAGSEINZUEGEItem::Execute(MemberSelection *SELEKTION, bool Test)
{
    const QString routine = QStringLiteral("Execute");
    clsDbLayer *layer = context().DBLayer();
    if (!layer || !mayRun(routine))
        return;
    pattern::ErrorScope operation(context());
    ClearChilds();
    if (ART() == Mahnlauf) {
        // Dunning writes notices and fees as it goes: there is nothing a test could show without writing.
        if (Test)
            reportError(QStringLiteral("Ein Mahnlauf kann nicht als Testlauf ausgeführt werden."), routine);
        else
            executeDunning(SELEKTION);
        return;
    }
    if (ART() != Lastschrift && ART() != Rechnung)
        return;

    // The payers: each pays for himself, pays as the run's kind asks, and is no former member.
    QVariantList values{ART() == Lastschrift ? QStringLiteral("LS") : QStringLiteral("RE")};
    QString payers;
    switch (SELEKTIONSTYP()) {
    case 1:
    case 3:
    case 4:
        break;
    case 2: {
        // A selection that finds nobody collects from nobody.
        const QString list = SELEKTION ? SELEKTION->ADR_INRListe() : QString();
        QVariantList keys;
        if (operation.failed() || list.trimmed().isEmpty())
            return;
        if (!tavoro::parseNumberList(list, false, &keys)) {
            reportError(QStringLiteral("Die Auswahl liefert keine Liste von Adressnummern."), routine);
            return;
        }
        payers = QStringLiteral(" AND Z.ADR_INR IN (%1)").arg(tavoro::sqlNumberList(keys));
        const QString department =
            SelektionsAbteilungen.trimmed().isEmpty() ? QStringLiteral("-99999") : SelektionsAbteilungen.trimmed();
        if (!SelektionsAbteilungen.trimmed().isEmpty())
            payers += QStringLiteral(" AND EXISTS (SELECT 1 FROM ABTEILUNGEN AS S WHERE S.ADR_INR = Z.ADR_INR AND "
                                     "S.NR_ABTEILUNG = %1)")
                          .arg(criterionNumber(department));
        setSELKRITERIUM1(department);
        setSELKRITERIUM2(department);
        break;
    }
    default:
        return;
    }
    if (SELKRITERIUM1().isEmpty())
        setSELKRITERIUM1(QStringLiteral("-99999"));
    if (SELKRITERIUM2().isEmpty())
        setSELKRITERIUM2(QStringLiteral("-99999"));

    QVariantList rowValues = values;
    const QString departments = boundCondition(QStringLiteral("A.NR_ABTEILUNG"), criterionNumber(SELKRITERIUM1()),
                                               criterionNumber(SELKRITERIUM2()), rowValues);
    const QString keys = boundCondition(QStringLiteral("B.NR_BS"), criterionNumber(SELKRITERIUM3()),
                                        criterionNumber(SELKRITERIUM4()), rowValues);
    const QString payerCondition = QStringLiteral("Z.ADR_INR = Z.ZAHL_ADINR AND IFNULL(Z.KZEHEMALIG, 0) = 0 AND "
                                                  "Z.ZAHLART = ?1") +
                                   payers;

    std::optional<tavoro::RunWork> work;
    if (!Test) {
        work.emplace(*this);
        if (!work->begun())
            return;
        work->saveRun();
    }

    // Balances per payer, key and member: unprocessed rows and all rows of the dues, fee and other kinds.
    QHash<PayerKeyMember, KeyBalance> balances;
    layer->ReadRowsNative(
        QStringLiteral(
            "SELECT ADR_INR, BS_NR, MITGL_NR, "
            "SUM(CASE WHEN IFNULL(BJOKZVERARBEITET, 0) = 0 THEN IFNULL(SOLL, 0) - IFNULL(HABEN, 0) ELSE 0 END), "
            "SUM(IFNULL(SOLL, 0) - IFNULL(HABEN, 0)) FROM BJOURNAL WHERE ART IN ('1', '3', '4') AND ADR_INR "
            "IN (SELECT Z.ADR_INR FROM ADRESSEN AS Z WHERE %1) GROUP BY ADR_INR, BS_NR, MITGL_NR")
            .arg(payerCondition),
        {values[0]}, collectionRunClass, routine, [&balances](const DBRow &row) {
            balances.insert(balanceKey(row.integer(0), qint32(row.integer(1)), row.integer(2)),
                            {money::Amount::fromDouble(row.number(3)), money::Amount::fromDouble(row.number(4))});
            return true;
        });

    // The open bookings of every payer, of his own keys and of those of the members he pays for, in the order
    // they are worked through: payers by name, the payer himself first, then departments, keys, bookings. Besides,
    // every other open debit on the payer's account: one he booked for a member who has another payer since (a
    // child now paid by the other parent) stays his to pay, and no other payer's run would find it.
    const QString selected = QStringLiteral(
        "SELECT Z.ADR_INR, Z.NAME1, Z.VORNAME, Z.BLZ, Z.KONTO_NR, P.ADR_INR, P.MITGL_NR, P.WKZ, A.NR_ABTEILUNG, "
        "B.NR_BS, J.ID, J.SOLL, J.BUCH_TEXT, S.NR, S.BEITR_ART, S.ZEICHEN1, D.NAME, D.KONTONUMMER, D.BLZ, "
        "D.KONTOINHABER1, B.ID, P.ADR_INR <> Z.ADR_INR FROM ADRESSEN AS Z ");
    const QString openBooking = QStringLiteral(
        "IFNULL(J.BJOKZVERARBEITET, 0) = 0 AND IFNULL(J.ID_RECHNUNGENPOS, 0) = 0 AND IFNULL(J.ID_LASTSCHRIFTENPOS, 0) "
        "= 0");
    const QString keyAndDepartment = QStringLiteral("LEFT JOIN STAMM1 AS S ON S.ART = 'B' AND S.NR = B.NR_BS "
                                                    "LEFT JOIN STAMM1 AS D ON D.ART = 'A' AND D.NR = A.NR_ABTEILUNG ");
    std::vector<OpenBookingRow> rows;
    layer->ReadRowsNative(
        selected +
            QStringLiteral(
                "INNER JOIN ADRESSEN AS P ON P.ZAHL_ADINR = Z.ADR_INR AND IFNULL(P.KZEHEMALIG, 0) = 0 "
                "INNER JOIN ABTEILUNGEN AS A ON A.ADR_INR = P.ADR_INR%2 "
                "INNER JOIN BEITRAGSSCHLUESSEL AS B ON B.ADR_INR = P.ADR_INR AND B.NR_ABTEILUNG = A.NR_ABTEILUNG%3 "
                "INNER JOIN BJOURNAL AS J ON J.ADR_INR = Z.ADR_INR AND J.BS_NR = B.NR_BS AND J.MITGL_NR = P.MITGL_NR "
                "AND %4 %5WHERE %1 UNION ALL ")
                .arg(payerCondition, departments, keys, openBooking, keyAndDepartment) +
            selected +
            QStringLiteral(
                "INNER JOIN BJOURNAL AS J ON J.ADR_INR = Z.ADR_INR AND J.SOLL > 0 AND J.MITGL_NR > 0 AND %4 "
                "INNER JOIN ADRESSEN AS P ON P.MITGL_NR = J.MITGL_NR AND IFNULL(P.KZEHEMALIG, 0) = 0 AND "
                "P.ZAHL_ADINR <> Z.ADR_INR "
                "INNER JOIN ABTEILUNGEN AS A ON A.ADR_INR = P.ADR_INR%2 "
                "INNER JOIN BEITRAGSSCHLUESSEL AS B ON B.ADR_INR = P.ADR_INR AND B.NR_ABTEILUNG = A.NR_ABTEILUNG "
                "AND B.NR_BS = J.BS_NR%3 %5WHERE %1 "
                // Payer's name and key, the payer himself first, member, department, assignment, member's number,
                // booking.
                "ORDER BY 2, 1, 22, 6, 9, 21, 7, 11")
                .arg(payerCondition, departments, keys, openBooking, keyAndDepartment),
        rowValues, collectionRunClass, routine, [&rows](const DBRow &row) {
            rows.push_back(OpenBookingRow::read(row));
            return true;
        });

    const QString firstTextStatement(QStringLiteral(
        "SELECT BUCH_TEXT FROM BJOURNAL WHERE SOLL > 0 AND ADR_INR = ? AND BS_NR = ? AND MITGL_NR = ? "
        "AND IFNULL(ID_RECHNUNGENPOS, 0) = 0 AND IFNULL(ID_LASTSCHRIFTENPOS, 0) = 0 ORDER BY ID LIMIT 1"));
    PayerCalculation calculation(*this, balances, [&](qint32 payer, qint32 key, qint64 mitglNr) {
        const DBRecordsetPtr text = layer->OpenNative(firstTextStatement, {payer, key, mitglNr}, collectionRunClass,
                                                      QStringLiteral("XF_GetBuchtext"));
        return text && !text->Eof() ? text->Value(0).toString() : QString();
    });
    CollectionRunWriter writer(*this, *layer, Test);
    qint32 grouping = 0;
    if (!rows.empty() && ART() == Rechnung && !Test)
        grouping = qint32(
            layer->GetNextNr(collectionRunClass, routine, QStringLiteral("GRUPPIERUNG"), QStringLiteral("RECHNUNGEN")));
    const qint32 steps = qint32(rows.size());
    reportProgress(0, steps);
    for (size_t next = 0; next < rows.size() && !operation.failed();) {
        const qint32 before = qint32(next);
        const std::vector<CollectionLine> lines = calculation.payer(rows, next);
        if (!lines.empty())
            writer.payer(lines, grouping);
        if (qint32(next) / progressStep != before / progressStep)
            reportProgress(qint32(next), steps);
    }
    reportProgress(steps, steps);
    if (Test)
        return;
    // The rows read are done with: their memory goes before the last statements fill SQLite's page cache.
    std::vector<OpenBookingRow>().swap(rows);
    balances = {};
    writer.finish();
    if (!operation.failed())
        Apply(nullptr);
    commitRun(*work);
}

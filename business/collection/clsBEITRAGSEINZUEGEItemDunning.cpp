// A dunning run: each unpaid invoice of the chosen payers that is older than the waiting days of its next level is
// raised one level; levels 1 to 3 book their fee, where it is not 0, into the payer's account (never collected by a
// later run), every level records a dunning notice on the invoice and a protocol line. Everything in one transaction,
// each invoice as a unit of its own in it: one that cannot be dunned is an error line of the run and stops no other. A
// run that dunns nothing is not kept.

#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"

#include "core/NumberLists.h"
#include "core/RunWork.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "pattern/RowMarks.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_MAHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_POS.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/selection/MemberSelection.h"

#include <optional>

namespace {

const QString dunningClass = QStringLiteral("clsBEITRAGSEINZUEGEItem");
const QString dunningRoutine = QStringLiteral("XX_BerechneMahnung");
// The kind of an error line of an invoice the run could not dun (as the collection's lines of missing bank data).
constexpr qint32 dunningNotDone = 4;

// What the next level of an invoice asks: the days it waits after the invoice date, its fee, the level reached.
struct DunningStep
{
    qint32 waitingDays;
    money::Amount fee;
    qint32 level;
};

std::optional<DunningStep> nextDunningStep(const clsEINSTELLUNGENItem &settings, qint32 level)
{
    using money::Amount;
    switch (level) {
    case 0:
        return DunningStep{settings.MAHNSTUFE1ANZTAGE(), Amount::fromDouble(settings.MAHNGEBUEHR1()), 1};
    case 1:
        return DunningStep{settings.MAHNSTUFE2ANZTAGE(), Amount::fromDouble(settings.MAHNGEBUEHR2()), 2};
    case 2:
        return DunningStep{settings.MAHNSTUFE3ANZTAGE(), Amount::fromDouble(settings.MAHNGEBUEHR3()), 3};
    case 3:
        // The court dunning order stage: no fee.
        return DunningStep{30, Amount(), 4};
    default:
        return std::nullopt;
    }
}

// The dues key the fee is booked on: the one key of the invoice's positions, else the first position's when the
// payer has no membership, else the first key of the payer's first membership.
qint32 feeKey(clsRECHNUNGEN_POS &positions, clsDbLayer &layer, qint32 payer)
{
    const auto first = positions.CountAll() > 0 ? positions.Item(1) : nullptr;
    const qint32 firstKey = first ? first->BS_NR() : 0;
    if (positions.CountAll() == 1 || positions.BSCount() < 2)
        return firstKey;
    const DBRecordsetPtr membership = layer.OpenNative(
        QStringLiteral("SELECT NR_ABTEILUNG FROM ABTEILUNGEN WHERE ADR_INR = ? ORDER BY NR_ABTEILUNG LIMIT 1"), {payer},
        dunningClass, dunningRoutine);
    if (!membership || membership->Eof())
        return firstKey;
    const DBRecordsetPtr key = layer.OpenNative(
        QStringLiteral(
            "SELECT NR_BS FROM BEITRAGSSCHLUESSEL WHERE ADR_INR = ? AND NR_ABTEILUNG = ? ORDER BY ID LIMIT 1"),
        {payer, membership->Value(0)}, dunningClass, dunningRoutine);
    return key && !key->Eof() ? key->Value(0).toInt() : 0;
}

// The department of a dunning line: that of the first position's key when the invoice spans one department.
qint32 dunningDepartment(clsRECHNUNGENItem &invoice)
{
    const auto positions = invoice.Positionen();
    if (invoice.AbteilungsCount() >= 2 || positions->CountAll() == 0)
        return 0;
    const auto key = positions->Item(1)->Beitragsschluessel();
    return key && key->ABTEILUNG_NR() > 0 ? key->ABTEILUNG_NR() : 0;
}

} // namespace

void clsBEITRAGSEINZUEGEItem::executeDunning(MemberSelection *SELEKTION)
{
    const QString routine = QStringLiteral("Execute");
    clsDbLayer *layer = context().DBLayer();
    clsApplication *application = basAllgemein::currentApplication();
    const auto settingsList = application ? application->Einstellungen() : nullptr;
    const auto settings = settingsList && settingsList->CountAll() > 0 ? settingsList->Item(1) : nullptr;
    if (!settings) {
        reportError(QStringLiteral("Die Einstellungen des Vereins fehlen; der Mahnlauf kann nicht ausgeführt werden."),
                    routine);
        return;
    }
    QString payers;
    if (SELEKTIONSTYP() == 2) {
        const QString list = SELEKTION ? SELEKTION->ADR_INRListe() : QString();
        QVariantList keys;
        if (list.trimmed().isEmpty() || !tavoro::parseNumberList(list, false, &keys))
            return;
        payers = QStringLiteral(" AND Z.ADR_INR IN (%1)").arg(tavoro::sqlNumberList(keys));
    } else if (SELEKTIONSTYP() < 1 || SELEKTIONSTYP() > 4) {
        return;
    }

    tavoro::RunWork operation(*this);
    if (!operation.begun())
        return;
    for (auto setter : {&clsBEITRAGSEINZUEGEItem::setSELKRITERIUM2, &clsBEITRAGSEINZUEGEItem::setSELKRITERIUM3,
                        &clsBEITRAGSEINZUEGEItem::setSELKRITERIUM4, &clsBEITRAGSEINZUEGEItem::setSELKRITERIUM5})
        (this->*setter)(QStringLiteral("-99"));
    operation.saveRun();

    // The run records who executed it and when (a run without a time of execution is executed now); its notices,
    // fee bookings and texts carry the day.
    if (!DATUM_ZEIT().isValid() || conv::isZeroDate(DATUM_ZEIT()))
        setDATUM_ZEIT(platform::now());
    setAUSGEFUEHRTUSER(context().CurrentUser());
    const QDateTime runDate(DATUM_ZEIT().date(), QTime(0, 0));
    const QDate today = platform::today();
    const qint32 department = conv::CLng(conv::Val(SELKRITERIUM1()));
    const money::Amount minimum = money::Amount::fromDouble(MAHNBETRAG());
    // The unpaid invoices up to the cut-off of the payers without a dunning block, payers by name.
    const DBRecordsetPtr invoices = layer->OpenNative(
        QStringLiteral(
            "SELECT R.ID, R.DATUM, IFNULL(R.MAHNSTUFE, 0), Z.ADR_INR, Z.MITGL_NR, Z.WKZ, Z.NAME1, Z.VORNAME "
            "FROM RECHNUNGEN AS R INNER JOIN ADRESSEN AS Z ON Z.ADR_INR = R.ADR_INR "
            "WHERE Z.ADR_INR = Z.ZAHL_ADINR AND IFNULL(Z.KZEHEMALIG, 0) = 0 AND IFNULL(Z.KZMAHNSPERRE, 0) = 0 "
            "AND IFNULL(R.KZBEZAHLT, 0) = 0 AND R.DATUM <= ?%1 ORDER BY Z.NAME1, Z.ADR_INR, R.ID")
            .arg(payers),
        {conv::dateTime(OPOSDATUM().date())}, dunningClass, dunningRoutine);
    const qint32 steps = invoices ? qint32(invoices->RecordCount()) : 0;
    qint32 done = 0;
    reportProgress(done, steps);
    for (; invoices && !invoices->Eof() && !operation.failed(); invoices->MoveNext()) {
        if (done > 0 && done % progressStep == 0)
            reportProgress(done, steps);
        ++done;
        const qint32 level = invoices->Value(2).toInt();
        const std::optional<DunningStep> step = nextDunningStep(*settings, level);
        const QDate dated = invoices->Value(1).toDateTime().date();
        if (!step || dated.daysTo(today) <= step->waitingDays)
            continue;
        const qint32 invoiceId = invoices->Value(0).toInt();
        clsRECHNUNGEN held;
        held.setParent(this);
        held.OpenCollection(QStringLiteral("SELECT * FROM RECHNUNGEN WHERE ID = ?"), QVariantList{invoiceId});
        const auto invoice = held.CountAll() > 0 ? held.Item(1) : nullptr;
        if (!invoice || invoice->Summe() < minimum || !invoice->HasABT(department))
            continue;

        const qint32 payer = invoices->Value(3).toInt();
        const QString name1 = invoices->Value(6).toString();
        const QString vorname = invoices->Value(7).toString();
        const qint64 payerNumber = invoices->Value(4).toLongLong();
        const qint32 payerCurrency = invoices->Value(5).toInt();
        const money::Amount openBefore = invoice->SummeOffen();
        const qint32 linesBefore = Protokoll()->CountAll();

        // One invoice that cannot be dunned (a fee the journal refuses, a row another user holds) stops no other: it
        // is reported among the run's errors with its payer, and the run goes on with the next.
        QStringList reasons;
        const bool dunned = tavoro::runRowOnItsOwn(
            context(),
            [&] {
                const auto line = Protokoll()->Add(pattern::StatusNew);
                line->setAbteilung(dunningDepartment(*invoice));
                line->setBETRAG(step->fee.toDouble());
                const QString date = conv::CStr(runDate);
                line->setBUCHUNGSTEXT(step->level == 4
                                          ? QStringLiteral("Mahnbescheid vom ") + date
                                          : QStringLiteral("Mahnung #%1 vom %2").arg(step->level).arg(date));
                line->setADRINR(payer);
                line->setADRINR_ZAHLUNGFUER(payer);
                line->setZAHLERFULLNAME(vorname.isEmpty() ? name1 : name1 + QStringLiteral(", ") + vorname);
                line->setID_RECHNUNG_MAHN(invoiceId);
                line->setMAHN_OFFENERBETRAGALT(openBefore.toDouble());
                line->setMAHN_OFFENERBETRAGNEU((openBefore + step->fee).toDouble());
                line->setMAHNGEBUEHR(step->fee.toDouble());
                line->setMAHNSTUFE_ALT(level);
                line->setMAHNSTUFE_NEU(step->level);

                qint32 feeBooking = 0;
                // A level without a fee (the club's setting 0,00) books nothing.
                if (step->level <= 3 && !step->fee.isZero()) {
                    // Booked on the payer's account, kept out of every later collection by ID_LASTSCHRIFTENPOS -1.
                    auto bookings = std::make_shared<clsBJOURNAL>();
                    bookings->setParent(this);
                    const auto booking = bookings->Add(pattern::StatusNew);
                    const qint32 key = feeKey(*invoice->Positionen(), *layer, payer);
                    line->setBS(key);
                    booking->setADR_INR(payer);
                    booking->setBS_NR(key);
                    // An invoice of bookings without a dues key gives its fee none either.
                    booking->setKZKeinBS(key < 1);
                    booking->setMITGL_NR(payerNumber);
                    booking->setART(QStringLiteral("1"));
                    booking->setBUCH_DAT(runDate);
                    booking->setBuch_Text(line->BUCHUNGSTEXT());
                    booking->setSOLL(step->fee.toDouble());
                    booking->setWKZ(QString::number(payerCurrency));
                    booking->setNAME(line->ZAHLERFULLNAME());
                    booking->setID_LASTSCHRIFTENPOS(-1);
                    booking->Apply(nullptr, true, false);
                    if (context().HasErrors())
                        return;
                    feeBooking = booking->ID();
                    line->setOBJBuchung(booking);
                }
                const auto notice = invoice->Mahnungen()->Add(pattern::StatusNew);
                notice->setDatum(runDate);
                notice->setMAHNSTUFE(step->level);
                notice->setMAHNBETRAG(step->fee.toDouble());
                notice->setID_BEITRAGSEINZUG(ID());
                notice->setID_BJOURNAL(feeBooking);
                invoice->Apply(nullptr);
                // The invoice's level and the payer's last dunning are stamped as saves of their rows: an invoice
                // dialog or a member record that holds the row as it was before the run is refused on its save.
                pattern::markRows(context(), clsRECHNUNGENItem::tableLayout(),
                                  {.column = clsRECHNUNGENItem::Col_MAHNSTUFE,
                                   .value = step->level,
                                   .where = QStringLiteral("ID = ?"),
                                   .values = {invoiceId}},
                                  dunningClass, dunningRoutine);
                pattern::updateStamped(
                    context(), clsADRESSENItem::tableLayout(),
                    {.set = QStringLiteral("MAHNSTUFE = ?1, LZT_MAHN = ?2"), .where = QStringLiteral("ADR_INR = ?3")},
                    {step->level, platform::now(), payer}, dunningClass, dunningRoutine);
            },
            &reasons);
        if (dunned)
            continue;
        // What the invoice added in memory goes with what it wrote.
        while (Protokoll()->CountAll() > linesBefore)
            Protokoll()->Remove(Protokoll()->CountAll());
        const auto error = Fehler()->Add(pattern::StatusNew);
        error->setKZFEHLER(true);
        error->setZAHLERFULLNAME(vorname.isEmpty() ? name1 : vorname + QLatin1Char(' ') + name1);
        error->setFEHLER_ADRINR(payer);
        error->setFEHLERART(dunningNotDone);
        error->setFEHLERTEXT(QStringLiteral("Die Rechnung vom %1 wurde nicht gemahnt: %2")
                                 .arg(dated.toString(QStringLiteral("dd.MM.yyyy")), reasons.join(QLatin1Char(' ')))
                                 .left(255));
    }
    reportProgress(done, steps);
    // A run that dunned nothing is no run to keep: the user is told (with the invoices it could not dun), and nothing
    // of it is stored.
    if (!operation.failed() && Protokoll()->CountAll() == 0) {
        QStringList told{QStringLiteral("Es wurde keine Rechnung gefunden, die gemahnt werden kann; der Mahnlauf wurde "
                                        "nicht gespeichert.")};
        for (qint32 index = 1; index <= Fehler()->CountAll(); ++index)
            told << Fehler()->Item(index)->ZAHLERFULLNAME() + QStringLiteral(": ") +
                        Fehler()->Item(index)->FEHLERTEXT();
        context().Notice(0, told.join(QLatin1Char('\n')), dunningClass, routine);
    }
    if (!operation.failed())
        Apply(nullptr);
    commitRun(operation);
}

#include "MemberReports.h"
#include "ReportFrame.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "platform/Amount.h"
#include "platform/BasicConversions.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <cmath>
#include <map>
#include <set>

namespace reports {

namespace {

// Basic's error for a member of an object that is not there (a line without its payer or member).
constexpr qint32 kCollectionNoObject = 91;
const QString kCollectionNoObjectText = QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt");

const QString kCollectionAmountMask = QStringLiteral("0.00");
const QString kCollectionEuroMask = QStringLiteral("0.00 €");

// What tells the debit list and the invoice list apart.
struct CollectionListKind
{
    const char *procedure;
    QString title;
    QString subtotalLabel; // with the blanks that bring the subtotal to column 80
    QString totalLabel;
    bool debitList;
};

// The dashed line under a payer's block; its last gap is two blanks wide.
QString collectionPayerRule()
{
    return QStringLiteral("- ").repeated(39) + QStringLiteral(" -");
}

// The net amount, in cents, of each member paid for in a stored run: the debit list leaves out a member whose
// amounts were set off completely by credits.
std::map<qint32, qint64> collectionNetPerMember(MemberReport &r, qint32 runId)
{
    std::map<qint32, qint64> net;
    clsDbLayer *layer = r.application().MITGL_DBLayer();
    if (!layer)
        return net;
    layer->ReadRowsNative(
        QStringLiteral("SELECT ADRINR_ZAHLUNGFUER, SUM(ROUND(IFNULL(BETRAG, 0) * 100)) FROM "
                       "BEITRAGSEINZUEGE_LOG WHERE ID_BEITRAGSEINZUG = ? GROUP BY ADRINR_ZAHLUNGFUER"),
        {runId}, QStringLiteral("basDrucken"), QStringLiteral("Abbuchungsliste"), [&net](const DBRow &row) {
            net[qint32(row.integer(0))] = std::llround(row.number(1));
            return true;
        });
    return net;
}

// The payer's heading: the debit list adds the bank account the amounts are collected from.
QString collectionPayerLine(MemberReport &r, const CollectionListKind &kind, const clsBEITRAGSEINZUEGE_LOGItem &line)
{
    const QString name = line.ZAHLERFULLNAME();
    if (!kind.debitList)
        return name;
    const auto payer = line.Person();
    if (!payer)
        r.fail(kCollectionNoObject, kCollectionNoObjectText);
    return fixedField(name.size() > 36 ? name.left(34) : name, 36) + QStringLiteral("BLZ ") +
           (payer ? payer->BLZ() : QString()) + QStringLiteral(", Kto. ") + (payer ? payer->KONTO_NR() : QString());
}

QString collectionDetailLine(MemberReport &r, const CollectionListKind &kind, const clsBEITRAGSEINZUEGE_LOGItem &line,
                             const clsADRESSENItem *member)
{
    QString text;
    if (member) {
        text = QLatin1Char('[') + paddedMemberNumber(member->MITGL_NR()) + QStringLiteral("] ") + member->FullName();
    } else {
        r.fail(kCollectionNoObject, kCollectionNoObjectText);
        text = line.ZAHLERFULLNAME();
    }
    text = fixedField(text.left(35), 36) + line.BUCHUNGSTEXT();
    if (kind.debitList && text.size() > 70)
        text = text.left(68);
    else if (!kind.debitList && text.size() > 68)
        text = text.left(69);
    return fixedField(text, 70) + XF_RightAlign(line.amount().format(kCollectionAmountMask), 10);
}

void collectionSubtotal(MemberReport &r, const CollectionListKind &kind, money::Amount subtotal)
{
    r.line(QString(36, QLatin1Char(' ')) + kind.subtotalLabel +
               XF_RightAlign(subtotal.format(kCollectionAmountMask), 10),
           true);
    r.line(collectionPayerRule());
}

// The debit list and the invoice list: per payer his heading, one line per amount and his subtotal, then the total.
void collectionList(const ReportClub &club, clsBEITRAGSEINZUEGEItem &run, const CollectionListKind &kind)
{
    MemberReport r(club, kind.procedure);
    r.headerTop(kind.title + dateTimeText(run.DATUM_ZEIT()));
    r.headerLine(QString());
    r.headerLine(QStringLiteral("Name"), true);
    r.headerLine(QStringLiteral("Verwendungszweck") + QString(58, QLatin1Char(' ')) + QStringLiteral("Betrag"), true);
    r.headerLine(QString(r.frame().Breite, QLatin1Char('-')), true);

    // A run not stored yet has nothing to set off in the table; it prints every line.
    const bool setOff = kind.debitList && run.ID() != 0;
    const std::map<qint32, qint64> net = setOff ? collectionNetPerMember(r, run.ID()) : std::map<qint32, qint64>();
    const std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> lines = run.Protokoll();
    money::Amount total, subtotal;
    QString payerName;
    bool payerShown = false;
    for (qint32 i = 1; lines && i <= lines->CountAll(); ++i) {
        const auto line = lines->Item(i);
        const auto member = line->ZahlungFuer();
        if (setOff) {
            const auto found = net.find(member ? member->ADR_INR() : line->ADRINR());
            if (found == net.end() || found->second == 0)
                continue;
        }
        if (line->ZAHLERFULLNAME() != payerName) {
            if (payerShown)
                collectionSubtotal(r, kind, subtotal);
            payerName = line->ZAHLERFULLNAME();
            r.line(collectionPayerLine(r, kind, *line));
            payerShown = true;
            subtotal = money::Amount();
        }
        // An invoice line needs the member it invoices; its payer's heading stands all the same.
        if (!kind.debitList && !member)
            continue;
        r.line(collectionDetailLine(r, kind, *line, member.get()));
        subtotal += line->amount();
        total += line->amount();
    }
    collectionSubtotal(r, kind, subtotal);
    r.line(QString());
    r.line(kind.totalLabel + total.format(QStringLiteral("###,###,##0.00")), true);
    r.finish();
}

// One line of the dunning list in its fixed columns.
QString dunningLine(const clsBEITRAGSEINZUEGE_LOGItem &line, const clsADRESSENItem &payer)
{
    // An amount too wide for its field leaves the field blank, so that the columns after it keep their places.
    const auto euro = [](double value) {
        return fixedField(XF_RightAlign(money::Amount::fromDouble(value).format(kCollectionEuroMask), 10), 10);
    };
    return fixedField(QString::number(payer.MITGL_NR()), 8) + QString(2, QLatin1Char(' ')) +
           fixedField(line.ZAHLERFULLNAME(), 21) + QString(2, QLatin1Char(' ')) + euro(line.MAHN_OFFENERBETRAGALT()) +
           QLatin1Char(' ') + XF_RightAlign(QString::number(line.MAHNSTUFE_ALT()), 5) + QString(2, QLatin1Char(' ')) +
           euro(line.MAHNGEBUEHR()) + QString(2, QLatin1Char(' ')) + euro(line.MAHN_OFFENERBETRAGNEU()) +
           QString(2, QLatin1Char(' ')) + XF_RightAlign(QString::number(line.MAHNSTUFE_NEU()), 5);
}

} // namespace

void Abbuchungsliste(const ReportClub &club, clsBEITRAGSEINZUEGEItem &run)
{
    collectionList(club, run,
                   {"Abbuchungsliste", QStringLiteral("Abbuchungsliste per "),
                    QStringLiteral("Abbuchungsbetrag:") + QString(17, QLatin1Char(' ')),
                    QStringLiteral("Summe der Abbuchungen: "), true});
}

void Rechnungsliste(const ReportClub &club, clsBEITRAGSEINZUEGEItem &run)
{
    collectionList(club, run,
                   {"Rechnungsliste", QStringLiteral("Rechnungsliste per "),
                    QStringLiteral("Rechnungsbetrag:") + QString(18, QLatin1Char(' ')),
                    QStringLiteral("Summe der Rechnungen: "), false});
}

void Mahnlauf(const ReportClub &club, clsBEITRAGSEINZUEGEItem &run)
{
    MemberReport r(club, "Mahnlauf");
    r.headerTop(QStringLiteral("Mahnlauf"));
    r.headerLine(QString());
    r.headerLine(QStringLiteral("Mahnung ab.............: ") +
                 money::Amount::fromDouble(run.MAHNBETRAG()).format(kCollectionEuroMask));
    r.headerLine(QStringLiteral("Rechnungen bis Datum...: ") + dateText(run.OPOSDATUM()));
    r.headerLine(QString());
    const auto settings = club.Application.Einstellungen();
    const auto club1 = settings && settings->CountAll() > 0 ? settings->Item(1) : nullptr;
    if (!club1)
        return r.fail(kCollectionNoObject, kCollectionNoObjectText);
    const std::pair<double, qint32> levels[] = {{club1->MAHNGEBUEHR1(), club1->MAHNSTUFE1ANZTAGE()},
                                                {club1->MAHNGEBUEHR2(), club1->MAHNSTUFE2ANZTAGE()},
                                                {club1->MAHNGEBUEHR3(), club1->MAHNSTUFE3ANZTAGE()}};
    for (int level = 1; level <= 3; ++level) {
        const auto &[fee, days] = levels[level - 1];
        r.headerLine(QStringLiteral("Mahngebühren Stufe %1...: ").arg(level) +
                     money::Amount::fromDouble(fee).format(kCollectionEuroMask) + QStringLiteral(" (ab ") +
                     QString::number(days) + QStringLiteral(" Tage Verzug)"));
    }
    r.headerLine(QString());
    r.headerLine(QStringLiteral("                                 Offener     Stufe  Mahngebühr  Offener     Stufe"));
    r.headerLine(QStringLiteral("Mitgl-Nr  Name                   Betrag Alt  Alt                Betrag neu  neu  "));
    r.headerLine(QString(81, QLatin1Char('=')));

    const std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> lines = run.Protokoll();
    if (!lines || lines->CountAll() == 0)
        r.line(QStringLiteral("-Keine Daten gefunden-"));
    money::Amount total;
    for (qint32 i = 1; r.ok() && lines && i <= lines->CountAll(); ++i) {
        const auto line = lines->Item(i);
        const auto payer = line->Person();
        if (!payer)
            return r.fail(kCollectionNoObject, kCollectionNoObjectText);
        r.line(dunningLine(*line, *payer));
        total += money::Amount::fromDouble(line->MAHN_OFFENERBETRAGNEU());
    }
    r.line(QString());
    r.line(QStringLiteral("Summe offener Beträge: ") + total.format(kCollectionEuroMask));
    r.finish();
}

void Fehlerprotokoll(const ReportClub &club, clsBEITRAGSEINZUEGEItem &run)
{
    MemberReport r(club, "Fehlerprotokoll");
    r.headerTop(QStringLiteral("Fehlerprotokoll"), QDateTime(),
                QStringLiteral("Abbuchung per ") + dateText(run.OPOSDATUM()));
    r.headerLine(QString());
    const std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> lines = run.Fehler();
    if (!lines || lines->CountAll() == 0)
        r.line(QStringLiteral("- keine Fehler aufgetreten -"));
    // One entry per member number; the addresses without one share the number 0 and thereby one entry.
    std::set<qint64> printed;
    for (qint32 i = 1; lines && i <= lines->CountAll(); ++i) {
        const auto line = lines->Item(i);
        const auto person = line->FehlerPerson();
        if (!person || !printed.insert(person->MITGL_NR()).second)
            continue;
        r.line(QLatin1Char('[') + QString::number(person->MITGL_NR()) + QStringLiteral("] ") + person->FullNameNV());
        r.line(line->FEHLERTEXT());
        r.line(QString());
    }
    r.finish();
}

} // namespace reports

/*
 * Builds accounting printouts by placing text and rules at given positions in a spooler document,
 * and formats the amounts, dates and numbers that go into them. A report object must open its
 * document first: until then the header and body calls return without writing anything. Header
 * entries come next, then body rows, where several fields share one line until an entry with a
 * line feed closes it. Failures go to the error collection shared with the rest of the accounting,
 * and the report judges its own completeness partly by whether that collection's count has
 * changed. The free functions at the end hold no state, while the member number lookup keeps its
 * results for as long as its object lives.
 */
#include "AccountingReportKit.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsInhalte.h"
#include "spooler/clsSeiten.h"
#include "spooler/clsTextzeile.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"

namespace accreports {

namespace {

const QString kModule = QStringLiteral("basFIBUDrucken");
const QString kCourier = QStringLiteral("Courier New");

// A missing error collection counts as zero errors, so the comparison in complete() works without
// one.
qint32 errorCount()
{
    const clsErrors *errors = fibu::Errors();
    return errors ? errors->Count() : 0;
}

} // namespace

// The error count is taken at construction, so errors recorded by earlier reports are not held
// against this one. Create the object before any work whose errors should make the report
// incomplete.
AccountingReport::AccountingReport(const AccountingClub &club, const QString &procedure)
    : m_club(club), m_procedure(procedure), m_errorsAtStart(errorCount())
{}

bool AccountingReport::open(const DocumentSetup &setup)
{
    // Checked before the spooler is touched, so a report refused here leaves the documents already
    // in it alone.
    if (!client() || !year()) {
        fail(QStringLiteral("Es ist kein Mandant oder kein Wirtschaftsjahr gewählt."));
        return false;
    }
    // A report that fills several documents has to switch this off for the later ones, or opening
    // the second would drop the first.
    if (setup.ClearsSpooler)
        m_club.Drucker.Clear();
    auto dokumente = m_club.Drucker.Dokumente();
    const qint16 index = dokumente->Add(setup.Format);
    // The collection counts from 1, so the item at Count() is the last one, taken here as the
    // document just added. An index of 0 or less means nothing was added and leaves the report
    // without a document.
    m_document = index > 0 ? dokumente->Item(qint16(dokumente->Count())) : nullptr;
    if (!m_document) {
        fail(QStringLiteral("Dokument wurde nicht gefunden."));
        return false;
    }
    // Before anything is added: the page list takes the start page over when it is first used.
    m_document->setStartseite(setup.Startseite);
    m_document->setRandLinks(setup.Links);
    m_document->setRandOben(setup.Oben);
    m_document->setRandUnten(setup.Unten);
    m_document->setSeitenformat(setup.Format);
    m_document->setName(setup.Name);
    return true;
}

std::shared_ptr<clsFIBUMANDANTENItem> AccountingReport::client() const
{
    return m_club.FIBU.MyMandant();
}

std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> AccountingReport::year() const
{
    return m_club.FIBU.MyBuchungsjahr();
}

QString AccountingReport::clubName() const
{
    // Settings are also counted from 1; the count is checked first so that an empty collection
    // yields an empty club name.
    if (auto settings = m_club.Application.Einstellungen(); settings && settings->CountAll() > 0)
        return settings->Item(1)->Verein();
    return QString();
}

void AccountingReport::headerText(const QString &text, float x, qint16 size, bool bold, bool lineFeed, Align align)
{
    if (!m_document)
        return;
    m_document->Header()->Add(prnTextzeile, spooler::markupOf(text), kCourier, size, bold, false, false, lineFeed, x,
                              -1, align, 0, 0, 0, 0, false);
}

void AccountingReport::headerBlank(qint16 size)
{
    headerText(QString(), -1, size, false, true);
}

void AccountingReport::headerRule(float x1, float x2)
{
    if (!m_document)
        return;
    m_document->Header()->Add(prnGrafik, QString(), kCourier, 10, false, false, false, false, -1, -1, Left, x1, -1, x2,
                              -1, false);
}

// Only the date and the page number carry a line feed, so everything before each of them lands on
// the same row. A new item for row 1 must therefore be added before the date.
void AccountingReport::titleRows(const QString &title, const HeaderGeometry &g, const TitleItem &second)
{
    headerText(title, -1, g.T, true, false);
    if (!second.Text.isEmpty())
        headerText(second.Text, second.X, second.Size, second.Bold, false, second.Alignment);
    headerText(QStringLiteral("gedruckt:"), g.L, g.H, true, false);
    headerText(longDate(platform::now()), g.R, g.H, true, true, Right);
    headerText(clubName(), -1, g.H, true, false);
    headerText(QStringLiteral("Seite:"), g.L, g.H, true, false);
    // Header entries are stored once and repeated on every page, so the number is written as a
    // placeholder instead of a fixed value.
    headerText(QStringLiteral("[PAGE]"), g.R, g.H, true, true, Right);
}

void AccountingReport::clientRows(qint16 size)
{
    // Without a client or year the label is still printed alone, which keeps the height of the
    // header unchanged.
    headerText(QStringLiteral("Mandant: ") + (client() ? client()->KURZNAME() : QString()), -1, size, false, true);
    headerText(QStringLiteral("Wirtschaftsjahr: ") + (year() ? year()->NAME() : QString()), -1, size, false, true);
}

// The captions are added without line feeds, so the first blank closes their line. The rule does
// not advance either, and the second blank moves the body clear of it.
void AccountingReport::captionBlock(const std::vector<Column> &columns, const HeaderGeometry &g, qint16 size)
{
    for (const Column &column : columns)
        headerText(column.Caption, column.X, size, true, false, column.Alignment);
    headerBlank();
    headerRule(g.RuleStart, g.R);
    headerBlank();
}

void AccountingReport::field(const QString &text, float x, Align align, qint16 size, bool bold)
{
    if (!m_document)
        return;
    m_document->AddTextzeile(spooler::markupOf(text), 0, kCourier, size, bold, false, false, false, x, -1, align);
}

// Returns 0 when there is no document, which a caller cannot tell from a full page.
qint32 AccountingReport::lineEnd(const QString &text, float x, Align align, qint16 size, bool bold, float y,
                                 bool italic)
{
    if (!m_document)
        return 0;
    qint32 room = 0;
    m_document->AddTextzeile(spooler::markupOf(text), 0, kCourier, size, bold, italic, false, true, x, y, align, &room);
    return room;
}

void AccountingReport::underlinedLine(const QString &text, qint16 size)
{
    if (m_document)
        m_document->AddTextzeile(spooler::markupOf(text), 0, kCourier, size, true, false, true, true, -1, -1, Left);
}

void AccountingReport::rule(float x1, float x2, bool doubled)
{
    if (m_document)
        m_document->AddGrafik(x1, -1, x2, -1, doubled, 0);
}

void AccountingReport::newPage()
{
    if (m_document)
        m_document->Seiten()->Add();
}

// Call it before the first line of the block is written; it only looks at the room left and moves
// nothing already placed.
void AccountingReport::keepTogether(int lines, qint16 size)
{
    if (m_document && !m_document->HatPlatzFuer(lines, size))
        newPage();
}

qint32 AccountingReport::currentPage() const
{
    return m_document ? m_document->AktuelleSeite() : 0;
}

qint32 AccountingReport::pageCount() const
{
    return m_document ? m_document->Seiten()->Count() : 0;
}

// The flag is never reset, so one failure marks the whole run incomplete even if a later open()
// succeeds.
void AccountingReport::fail(const QString &description)
{
    m_failed = true;
    fibu::ErrorHandling(0, description, kModule, m_procedure);
}

// Any change in the shared count matters, whoever caused it: with 3 errors at the start, a count
// of 4 makes the report incomplete, while 3 passes only if fail() was not called.
bool AccountingReport::complete() const
{
    return m_document && !m_failed && errorCount() == m_errorsAtStart;
}

QString amountText(money::Amount value)
{
    return value.toText();
}

QString amountText(double value)
{
    return money::Amount::fromDouble(value).toText();
}

QString rateText(double value)
{
    return conv::Format(value, QStringLiteral("#,##0.0"));
}

QString percentText(double value)
{
    return conv::Format(value, QStringLiteral("0.00"));
}

// Both an invalid date and the database's zero date give an empty text, so callers can print the
// result unchecked.
QString longDate(const QDateTime &value)
{
    if (!value.isValid() || conv::isZeroDate(value))
        return QString();
    return value.date().toString(QStringLiteral("dd.MM.yyyy"));
}

QString shortYearDate(const QDateTime &value)
{
    if (!value.isValid() || conv::isZeroDate(value))
        return QString();
    return value.date().toString(QStringLiteral("dd.MM.yy"));
}

QString shortDate(const QDateTime &value)
{
    return longDate(value);
}

// Three digits are a minimum and longer numbers are not cut: 7 gives "007", 1234 stays "1234".
QString number3(qint64 value)
{
    return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

QString number4(qint64 value)
{
    return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'));
}

QString plainNumber(double value)
{
    return conv::CStr(value);
}

// The two limits are independent: with whole 30 and cut 27, a text of 30 characters stays as it
// is, and one of 31 becomes 27 characters plus three dots, again 30.
QString shortened(const QString &text, int whole, int cut)
{
    return text.size() <= whole ? text : text.left(cut) + QStringLiteral("...");
}

QString settlementNumber(const clsFIBUSTAPELItem &batch, const clsFIBUBUCHUNGSJAHRItem &year)
{
    const QString suffix =
        year.KZABWEICHEND() ? QStringLiteral(" - ") + year.NAME() : QStringLiteral("/") + QString::number(year.JAHR());
    return number3(batch.NR()) + suffix;
}

QString batchTitle(const QString &kind, const clsFIBUSTAPELItem &batch, const clsFIBUBUCHUNGSJAHRItem &year)
{
    return kind + QStringLiteral(" Abr.Nr. ") + settlementNumber(batch, year);
}

QString batchPeriod(const clsFIBUSTAPELItem &batch)
{
    return shortDate(batch.VON()) + QStringLiteral(" bis ") + shortDate(batch.BIS());
}

// IDs 7 and 12 give "007, 012"; an empty list gives an empty text.
QString idLine(const QList<qint32> &ids)
{
    QStringList parts;
    for (qint32 id : ids)
        parts << number3(id);
    return parts.join(QStringLiteral(", "));
}

// Each address is queried at most once per object, and an empty result is remembered as well.
// Changes made to a member number after the first lookup are not seen, so use a new object for
// each run.
QString MemberNumbers::of(qint32 addressId)
{
    if (addressId <= 0)
        return QString();
    if (auto known = m_known.find(addressId); known != m_known.end())
        return known->second;
    QString number;
    // Former members count too: a booking keeps the member it was made for.
    if (clsDbLayer *layer = ::basAllgemein::DBLayer()) {
        const DBRecordsetPtr rows = layer->OpenRecordset(QStringLiteral("SELECT MITGL_NR FROM ADRESSEN WHERE ID = ?"),
                                                         {addressId}, kModule, QStringLiteral("Mitgliedsnummer"));
        // The row count is checked before the value is read, and a null number stays an empty text
        // instead of turning into "0".
        if (rows && rows->RecordCount() > 0 && !rows->Value(0).isNull())
            number = QString::number(rows->Value(0).toLongLong());
    }
    m_known.emplace(addressId, number);
    return number;
}

} // namespace accreports

/*
 * Opens, fills and ends the spooler document of a report, and formats the dates, numbers and
 * fixed-width fields its lines are made of. A procedure name picks a row of the frame table, and
 * the MemberReport constructor turns that row into a document with margins, format and name.
 * Header and body calls then append to this document, and finish() ends the run. Failures that
 * MemberReport notices go through fail(), which applies the row's error mode. In stop mode it
 * clears m_ok, the flag the writing calls test, so a report need not check after every line.
 */
#include "ReportFrame.h"

#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/WaitIndicator.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsInhalte.h"
#include "spooler/clsSeiten.h"
#include "spooler/clsTextzeile.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <cstring>

namespace reports {

namespace {

// Default margins in cm, in the order of the frame's fields: left, top, right, bottom.
constexpr float kStdL = 1.5f, kStdO = 1.0f, kStdR = 1.5f, kStdU = 1.0f;
// Has to be negative: the constructor sets every margin from 0 upwards, so the 0 of Etiketten is a
// real margin, while a negative one leaves the document's own value in place.
constexpr float kNotSet = -1.0f;

// Every member report's document. Kept as one table so that a change of a report's frame is one row.
const ReportFrame kReportFrames[] = {
    {"Karteiblatt", "", kStdL, kStdO, kStdR, kStdU, 80, 10, prnDINA4Hoch, Who::Caller, Who::Caller, ErrorMode::Stop},
    {"ADR4Spalten", "", kStdL, kStdO, kStdR, kStdU, 80, 10, prnDINA4Hoch, Who::Itself, Who::Itself, ErrorMode::Stop,
     true},
    {"Bemerkungen", "Bemerkungen", kStdL, kStdO, kStdR, kStdU, 80, 10, prnDINA4Hoch, Who::Itself, Who::Itself,
     ErrorMode::Stop},
    {"Stamm2", "", kStdL, kStdO, kStdR, kStdU, 80, 10, prnDINA4Hoch, Who::Itself, Who::Itself, ErrorMode::Stop},
    {"StammABT", "Abteilungen", kStdL, kStdO, kStdR, kStdU, 80, 10, prnDINA4Hoch, Who::Itself, Who::Itself,
     ErrorMode::Stop},
    {"StammBS", "Beitragsschlüssel", kStdL, kStdO, kStdR, kStdU, 87, 10, prnDINA4Hoch, Who::Itself, Who::Itself,
     ErrorMode::Stop},
    {"MitgliederStatistik", "Mitgliederstatistik", kStdL, kStdO, kStdR, kStdU, 85, 10, prnDINA4Hoch, Who::Caller,
     Who::Caller, ErrorMode::Stop},
    {"Fehlerbericht", "Fehlerbericht", kStdL, kStdO, kStdR, kStdU, 0, 10, prnDINA4Hoch, Who::Itself, Who::Itself,
     ErrorMode::Skip},
    {"Importfehlerliste", "Importfehlerliste", kStdL, kStdO, kStdR, kStdU, 130, 10, prnDINA4Quer, Who::Itself,
     Who::Itself, ErrorMode::Stop, true},
    {"Etiketten", "Etiketten", 0, 0, 0, 0, 0, 10, prnDINA4Hoch, Who::Caller, Who::Caller, ErrorMode::Resume},
    {"Ausweise", "Ausweise", 0, 0, 0, 0, 0, 10, prnDINA4Hoch, Who::Caller, Who::Caller, ErrorMode::Stop},
    {"Mitgliedsbeitrag", "Mitglieder/Beitrag", 2, 2, 2, 2, 110, 8, prnDINA4Hoch, Who::Itself, Who::Itself,
     ErrorMode::Stop, true},
    {"Beitragsvorschau", "Beitragsvorschau", kStdL, kStdO, kStdR, kStdU, 120, 8, prnDINA4Hoch, Who::Itself, Who::Caller,
     ErrorMode::Stop},
    {"SollHaben", "Soll/Haben-Liste", 2, 1, kNotSet, kNotSet, 102, 8, prnDINA4Hoch, Who::Itself, Who::Itself,
     ErrorMode::Resume},
    {"Mitgliedskontoblatt", "Kontoblatt", 1, 1, kNotSet, 1, 0, 10, prnDINA4Hoch, Who::Itself, Who::Caller,
     ErrorMode::Stop},
    {"Verbandsmeldung", "Verbandsmeldung", kStdL, kStdO, kStdR, kStdU, 80, 10, prnDINA4Hoch, Who::Itself, Who::Caller,
     ErrorMode::Stop},
    // The grid printout sets its margins and orientation from the grid's layout.
    {"GridDrucken", "", kNotSet, kNotSet, kNotSet, kNotSet, 0, 8, prnDINA4Hoch, Who::Itself, Who::Caller,
     ErrorMode::Stop},
    {"VerbandsmeldungVERBAND", "Verbandsmeldung", kStdL, kStdO, kStdR, kStdU, 80, 10, prnDINA4Hoch, Who::Itself,
     Who::Caller, ErrorMode::Stop},
    {"Sollstellungsliste", "Sollstellungsliste", kStdL, kStdO, kStdR, kStdU, 83, 10, prnDINA4Hoch, Who::Itself,
     Who::Caller, ErrorMode::Stop, true},
    {"Sollstellungsfehlerliste", "Sollstellungsfehlerliste", kStdL, kStdO, kStdR, kStdU, 80, 10, prnDINA4Hoch,
     Who::Itself, Who::Caller, ErrorMode::Stop, true},
    {"Abbuchungsliste", "Abbuchungsliste", kStdL, kStdO, kStdR, kStdU, 80, 10, prnDINA4Hoch, Who::Itself, Who::Caller,
     ErrorMode::Resume, true},
    {"Rechnungsliste", "Rechnungsliste", kStdL, kStdO, kStdR, kStdU, 80, 10, prnDINA4Hoch, Who::Itself, Who::Caller,
     ErrorMode::Resume, true},
    {"Mahnlauf", "Mahnlauf", kStdL, kStdO, kStdR, kStdU, 80, 10, prnDINA4Hoch, Who::Itself, Who::Itself,
     ErrorMode::Stop},
    // Past its header every error of a line is ignored: the line is left out and the list goes on.
    {"Fehlerprotokoll", "Fehlerprotokoll", kStdL, kStdO, kStdR, kStdU, 80, 10, prnDINA4Hoch, Who::Itself, Who::Caller,
     ErrorMode::Stop},
    // The right margin keeps the spooler's default.
    {"Kassenbericht", "Kassenbericht", 1.0f, 1.0f, kNotSet, 1.0f, 0, 10, prnDINA4Hoch, Who::Itself, Who::Caller,
     ErrorMode::Stop},
    {"Spendenliste", "Spendenliste", kStdL, kStdO, kStdR, kStdU, 80, 10, prnDINA4Hoch, Who::Itself, Who::Itself,
     ErrorMode::Resume},
    // The bank file's list and its two accompanying sheets, one print job.
    {"DTA", "Ausgeführte Lastschriften", kStdL, kStdO, kStdR, 2.0f, 80, 10, prnDINA4Hoch, Who::Itself, Who::Caller,
     ErrorMode::Stop},
    {"DTABegleitzettelInstitut", "Begleitzettel für Institut", kStdL, 2.0f, kStdR, kStdU, 80, 10, prnDINA4Hoch,
     Who::Caller, Who::Caller, ErrorMode::Stop},
    {"DTABegleitzettelEinreicher", "Begleitzettel für Einreicher", kStdL, 2.0f, kStdR, kStdU, 80, 10, prnDINA4Hoch,
     Who::Caller, Who::Caller, ErrorMode::Stop},
    // A manual bank file's list and its accompanying sheet, one print job that shows itself.
    {"DTAManuell", "Ausgeführte Lastschriften", kStdL, kStdO, kStdR, kStdU, 80, 10, prnDINA4Hoch, Who::Itself,
     Who::Caller, ErrorMode::Stop},
    {"DTAManuellBegleitzettel", "Datenträgerbegleitzettel", kStdL, 2.0f, kStdR, kStdU, 80, 10, prnDINA4Hoch,
     Who::Caller, Who::Itself, ErrorMode::Stop},
};

const QString kModule = QStringLiteral("basDrucken");
const QString kCourier = QStringLiteral("Courier New");

// Basic's error for a negative repeat count, which a title or club name too long for its line causes.
constexpr qint32 kInvalidArgument = 5;
const QString kInvalidArgumentText = QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument");

// Blanks of a count that may come out negative; false when it does.
bool fillerBlanks(int count, QString &out)
{
    // Tested before the string is built because QString takes a negative count as empty, which
    // would let an overlong line through without an error. A count of 0 is valid and gives an
    // empty filler; on false `out` stays as it was.
    if (count < 0)
        return false;
    out = QString(count, QLatin1Char(' '));
    return true;
}

void showReportWait(bool on)
{
    if (on)
        platform::ShowBitteWarten();
    else
        platform::HideBitteWarten();
}

} // namespace

// Compares the names by content, so the spelling must match the table exactly, case included. An
// unknown name stops a build with assertions; without them the first row, Karteiblatt, is returned
// so that the reference stays valid.
const ReportFrame &frameOf(const char *procedure)
{
    for (const ReportFrame &frame : kReportFrames)
        if (std::strcmp(frame.Procedure, procedure) == 0)
            return frame;
    Q_ASSERT_X(false, "reports::frameOf", procedure);
    return kReportFrames[0];
}

// With width 8, "42" gets six blanks in front, and a text of exactly 8 characters comes back
// unchanged. A longer one is recorded here directly and not through MemberReport::fail(), so the
// error mode of the calling report does not apply: it goes on with an empty field.
QString XF_RightAlign(const QString &text, int width)
{
    QString blanks;
    if (!fillerBlanks(width - int(text.size()), blanks)) {
        basAllgemein::ErrorHandling(kInvalidArgument, kInvalidArgumentText, kModule, QStringLiteral("XF_RightAlign"));
        return QString();
    }
    return blanks + text;
}

// A text that is too long is cut without an error, unlike in XF_RightAlign(): width 3 makes "123"
// of "12345".
QString fixedField(const QString &text, int width)
{
    return text.size() >= width ? text.left(width) : text + QString(width - text.size(), QLatin1Char(' '));
}

QString dateText(const QDateTime &value)
{
    // Tested before formatting so that a missing date prints as nothing; printedAge() relies on
    // this empty result.
    if (!value.isValid() || conv::isZeroDate(value))
        return QString();
    return conv::Format(value, QStringLiteral("dd.mm.yyyy"));
}

// A country of blanks only counts as none, but one that is present is printed untrimmed. The blank
// between postal code and place is there even when one of them is empty.
QString placeLine(const QString &land, const QString &plz, const QString &ort, const QString &separator)
{
    const QString place = plz + QLatin1Char(' ') + ort;
    return land.trimmed().isEmpty() ? place : land + separator + place;
}

QString dateTimeText(const QDateTime &value)
{
    if (!value.isValid() || conv::isZeroDate(value))
        return QString();
    return conv::CStr(value);
}

qint16 printedAge(const clsADRESSENItem &member)
{
    // An empty dateText() covers both an invalid and a zero birth date, so ALTER() is asked only
    // when there is a date to count from.
    return dateText(member.GEBTAG()).isEmpty() ? 0 : member.ALTER();
}

QString numberText(double value)
{
    return conv::CStr(value);
}

// 42 becomes "00042", while 123456 keeps its six digits. The 5 is a minimum, so a caller that
// needs exactly five characters must cut the text itself.
QString paddedMemberNumber(qint64 number)
{
    return QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

// Each entry is parsed and written anew from its value, so " 007, 12" gives "7,12". Empty entries
// are dropped, which makes an empty list an empty string and not nullopt; callers must tell the
// two apart, as the first means no restriction and the second an error. An entry of blanks only is
// not dropped and fails, as does a number beyond 64 bits.
std::optional<QString> numberList(const QString &list)
{
    QStringList numbers;
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong value = part.trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        numbers << QString::number(value);
    }
    return numbers.join(QLatin1Char(','));
}

// Clearing must come before the document is added and happen only where the row says Itself.
// Reports that share a print job depend on this: the DTA row clears the spooler, and its two
// Begleitzettel rows append behind it.
MemberReport::MemberReport(const ReportClub &club, const char *procedure, const QString &name)
    : m_club(club), m_frame(frameOf(procedure))
{
    if (m_frame.ShowsWait)
        showReportWait(true);
    if (m_frame.Clears == Who::Itself)
        m_club.Drucker.Clear();
    auto dokumente = m_club.Drucker.Dokumente();
    const qint16 index = dokumente->Add(prnDINA4Hoch);
    spooler::SpoolerError error;
    // The document just added is the last one, hence Count(). A failed Add() leaves `error` unset,
    // so the general not-found error is reported for it below.
    m_document = index > 0 ? dokumente->Item(dokumente->Count(), &error) : nullptr;
    if (!m_document) {
        fail(error.isSet() ? error.Nummer : spooler::DokumentNichtGefunden,
             error.isSet() ? error.Beschreibung : spooler::fehlerText(spooler::DokumentNichtGefunden));
        // Needed beside fail(), which clears the flag only in stop mode: without a document even a
        // resuming report has nothing to write to.
        m_ok = false;
        return;
    }
    if (m_frame.Links >= 0)
        m_document->setRandLinks(m_frame.Links);
    if (m_frame.Oben >= 0)
        m_document->setRandOben(m_frame.Oben);
    if (m_frame.Rechts >= 0)
        m_document->setRandRechts(m_frame.Rechts);
    if (m_frame.Unten >= 0)
        m_document->setRandUnten(m_frame.Unten);
    m_document->setSeitenformat(m_frame.Format);
    m_document->setName(name.isEmpty() ? QString::fromUtf8(m_frame.DocumentName) : name);
}

void MemberReport::headerBlock(const QString &title, const QString &columns, const QDateTime &date)
{
    headerTop(title, date);
    headerLine(QString());
    // Null, not empty, means no headings: an empty but non-null text would still print a blank
    // heading line and its rule.
    if (!columns.isNull()) {
        headerLine(columns, true);
        headerLine(QString(m_frame.Breite, QLatin1Char('-')), true);
    }
}

// Title and club line are filled with blanks between their left and right parts. With W 80, a
// title of 30 characters gets 80 - 10 - 30 = 40 blanks before the ten characters of the date.
// Frames with a Breite of 0 cannot use this block, since the filler would come out negative.
void MemberReport::headerTop(const QString &title, const QDateTime &date, const QString &subtitle)
{
    if (!m_ok)
        return;
    const int w = m_frame.Breite;
    const QString rule(w, QLatin1Char('-'));
    QString verein;
    // Without a settings row the club name stays empty and the line holds only the page number.
    if (auto settings = m_club.Application.Einstellungen(); settings && settings->CountAll() > 0)
        verein = settings->Item(1)->Verein();
    QString titleGap, clubGap;
    headerLine(rule);
    // A title that is too long ends the block with only the first rule written; in resume mode
    // headerBlock() still adds its empty line and headings.
    if (!fillerBlanks(w - 10 - int(title.size()), titleGap))
        return fail(kInvalidArgument, kInvalidArgumentText);
    headerLine(title + titleGap + dateText(date.isValid() ? date : platform::now()));
    if (!subtitle.isNull())
        headerLine(subtitle);
    // Reserves 9 columns although "Seite [PAGE]" has 12 characters, so the line is W wide once
    // three characters take the place of [PAGE]. With W 80 a club name may have up to 71
    // characters.
    if (!fillerBlanks(w - int(verein.size()) - 9, clubGap))
        return fail(kInvalidArgument, kInvalidArgumentText);
    headerLine(verein + clubGap + QStringLiteral("Seite [PAGE]"));
    headerLine(rule);
}

// Builds two lines of three entries each. Only the third entry has a line feed, which keeps the
// other two on the same line; the empty entry begins the second line where the title begins the
// first. Breite is not used, so frames with a width of 0 can call this.
void MemberReport::sheetTitle(const QString &title)
{
    headerText(title, -1, 12, true, false, 1);
    headerText(QStringLiteral("gedruckt:"), 16.0f, 10, true, false, 1);
    headerText(dateText(platform::now()), 20.0f, 10, true, true, 3);
    headerText(QString(), -1, 10, true, false, 1);
    headerText(QStringLiteral("Seite:"), 16.0f, 10, true, false, 1);
    headerText(QStringLiteral("[PAGE]"), 20.0f, 10, true, true, 3);
}

void MemberReport::headerLine(const QString &text, bool bold)
{
    headerText(text, -1, m_frame.FontSize, bold, true, 1);
}

// Header texts all pass through here, so this is the one place that tests the stop flag for them
// and hands a spooler error to fail().
void MemberReport::headerText(const QString &text, float x, qint16 size, bool bold, bool lineFeed, qint16 align)
{
    if (!m_ok)
        return;
    spooler::SpoolerError error;
    m_document->Header()->Add(prnTextzeile, spooler::markupOf(text), kCourier, size, bold, false, false, lineFeed, x,
                              -1, align, -1, -1, -1, -1, false, &error);
    if (error.isSet())
        fail(error.Nummer, error.Beschreibung);
}

void MemberReport::headerRule(float x1, float x2)
{
    if (!m_ok)
        return;
    spooler::SpoolerError error;
    m_document->Header()->Add(prnGrafik, QString(), QString(), 10, false, false, false, false, -1, -1, 1, x1, -1, x2,
                              -1, false, &error);
    if (error.isSet())
        fail(error.Nummer, error.Beschreibung);
}

void MemberReport::line(const QString &text, bool bold)
{
    // The parameter hides the method of the same name, so the call needs this->.
    this->text(text, -1, -1, m_frame.FontSize, bold);
}

void MemberReport::text(const QString &text, float x, float y, qint16 size, bool bold, bool lineFeed, qint16 align,
                        const QString &font)
{
    if (m_ok)
        m_document->AddTextzeile(spooler::markupOf(text), 0, font, size, bold, false, false, lineFeed, x, y, align);
}

void MemberReport::rule(float x1, float y1, float x2, float y2)
{
    if (m_ok)
        m_document->AddGrafik(x1, y1, x2, y2, false, 0);
}

void MemberReport::newPage()
{
    if (m_ok)
        m_document->Seiten()->Add();
}

void MemberReport::fail(qint32 number, const QString &description)
{
    if (m_frame.Errors == ErrorMode::Skip)
        return;
    // Done here and not left to finish(), because reports such as Sollstellungsliste return right
    // after fail() and never reach it.
    if (m_frame.ShowsWait)
        showReportWait(false);
    basAllgemein::ErrorHandling(number, description, kModule, QString::fromUtf8(m_frame.Procedure));
    if (m_frame.Errors == ErrorMode::Stop)
        m_ok = false;
}

// Hides the wait indicator after a stop too. A report in resume mode keeps m_ok and so gets its
// preview despite recorded errors. Where the caller previews, the document just stays in the
// spooler, so more can be appended before it is shown.
void MemberReport::finish()
{
    if (m_frame.ShowsWait)
        showReportWait(false);
    if (m_ok && m_frame.Previews == Who::Itself)
        m_club.Drucker.Preview();
}

} // namespace reports

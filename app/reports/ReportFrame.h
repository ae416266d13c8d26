#pragma once
// What every printout of the member side shares: the open club as a report needs it, the table of each report's
// document (name, margins, line width, who clears the spooler and who opens the preview, how errors end it), the
// standard header block of title, date, club and page number, fixed-width fields and the error modes.
//
// A report is a plain function that takes a ReportClub and the business objects it prints; it builds its document
// in the club's spooler and returns nothing. Errors go to the club's error collection under "basDrucken" and the
// report's own name, never to the caller.

#include "spooler/SpoolerTypes.h"

#include <memory>
#include <optional>
#include <QDateTime>
#include <QString>

class clsADRESSENItem;
class clsApplication;
class clsDokument;
class clsDruckspooler;

namespace reports {

// The open club: the spooler every report of a session shares and the member root the reports read.
struct ReportClub
{
    clsDruckspooler &Drucker;
    clsApplication &Application;
};

enum class Who { Itself, Caller };
// Stop: the first error ends the report (a report that previews itself then shows no preview). Resume: the error
// is recorded and the report goes on with its next step. Skip: a failing step is left out and nothing recorded.
enum class ErrorMode { Stop, Resume, Skip };

// One row of the frame table: how a report's document is opened and ended.
struct ReportFrame
{
    const char *Procedure;
    const char *DocumentName;         // empty: the report names its document itself
    float Links, Oben, Rechts, Unten; // cm; a negative margin is not set
    int Breite;                       // characters of the fixed-width lines and of the header block; 0 for none
    qint16 FontSize;                  // of the header block and the body lines
    prnSeitenformat Format;
    Who Clears;
    Who Previews;
    ErrorMode Errors;
    bool ShowsWait = false; // reads many rows: the wait indicator shows while it works
};

// The row of a report procedure ("Karteiblatt", "Etiketten", ...); the procedure must be in the table.
const ReportFrame &frameOf(const char *procedure);

// The text right-aligned to a width: blanks before it so that it ends in column `width`. A text longer than the
// width is an error that is recorded under "XF_RightAlign"; the result is then empty.
QString XF_RightAlign(const QString &text, int width);
// Exactly `width` characters: the text padded with blanks or cut.
QString fixedField(const QString &text, int width);
// A date in the short German form; the zero date (nothing recorded) and an invalid value print empty.
QString dateText(const QDateTime &value);
// A date with its time of day when it has one ("13.12.2026 10:30:00"); the zero date prints empty.
QString dateTimeText(const QDateTime &value);
// A member's age as the reports print it: 0 without a birth date (not the years since the first day of the date
// scale).
qint16 printedAge(const clsADRESSENItem &member);
// "D-34117 Kassel": the postal code and place, the country before them with the separator only when there is one.
QString placeLine(const QString &land, const QString &plz, const QString &ort, const QString &separator);
// A number as plain text (decimal comma, no thousands separator).
QString numberText(double value);
// A member number as the lists print it in brackets: at least five digits, zeros in front.
QString paddedMemberNumber(qint64 number);
// A comma list of whole numbers (address keys, department numbers) as a statement's IN list may hold it; nullopt
// when an entry is no whole number, so that no text of such a list ever becomes part of the SQL.
std::optional<QString> numberList(const QString &list);

// The document of one run of a report: opened by the frame row, written line by line, ended with finish(). After
// an error in stop mode every further call does nothing, and finish() opens no preview.
class MemberReport
{
public:
    // Opens the document: clears the spooler first when the report clears it itself, else appends behind the
    // documents already there. An empty name takes the frame's.
    MemberReport(const ReportClub &club, const char *procedure, const QString &name = QString());

    bool ok() const { return m_ok; }
    const ReportFrame &frame() const { return m_frame; }
    const std::shared_ptr<clsDokument> &document() const { return m_document; }
    clsApplication &application() const { return m_club.Application; }
    clsDruckspooler &drucker() const { return m_club.Drucker; }

    // The standard header block of width W: rule, title and date, club and page number, rule, empty line; with
    // column headings these follow in bold with a bold rule. A title or club name too long for W is an error. The
    // date is today's unless the report prints another one there.
    void headerBlock(const QString &title, const QString &columns = QString(), const QDateTime &date = QDateTime());
    // The block's first four lines alone: rule, title and date, club and page number, rule; a subtitle, when
    // given, stands between the title and the club.
    void headerTop(const QString &title, const QDateTime &date = QDateTime(), const QString &subtitle = QString());
    void headerLine(const QString &text, bool bold = false);
    // The title of the positioned sheets (account sheet, cash report) in 12 points bold, the printing date and the
    // page number at the right, each "gedruckt:" and "Seite:" at 16 cm.
    void sheetTitle(const QString &title);
    // A header entry at a position in cm (-1 for the current one) in a size of its own.
    void headerText(const QString &text, float x, qint16 size, bool bold, bool lineFeed, qint16 align);
    // A single rule in the header from x1 to x2 cm at the current height.
    void headerRule(float x1, float x2);
    // A body line in Courier New of the frame's size, left-aligned, with line feed.
    void line(const QString &text, bool bold = false);
    // A text at a position in cm (-1 for the current one) in a font and size of its own.
    void text(const QString &text, float x, float y, qint16 size, bool bold = false, bool lineFeed = true,
              qint16 align = 1, const QString &font = QStringLiteral("Courier New"));
    void rule(float x1, float y1, float x2, float y2);
    void newPage();

    // Records an error under the report's name; in stop mode the report ends here.
    void fail(qint32 number, const QString &description);
    // Opens the preview when the report previews itself and did not stop.
    void finish();

private:
    ReportClub m_club;
    const ReportFrame &m_frame;
    std::shared_ptr<clsDokument> m_document;
    bool m_ok = true;
};

} // namespace reports

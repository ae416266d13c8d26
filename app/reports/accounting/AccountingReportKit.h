#pragma once
// What every printout of the accounting shares: the open club as such a report needs it (spooler, member root,
// accounting root), one document laid out by position in centimetres, the header block that the spooler repeats
// on every page (title, print date, club, page number, client and fiscal year, column captions, rule), body rows of
// 8-point fields closed by a 10-point line feed, right-aligned amounts, totals, and the value formats of the books.
//
// A report is a plain function that fills one or more documents and returns whether they are complete; it never
// opens the preview. Its errors go to the shared error collection under "basFIBUDrucken" and its own name.

#include "platform/Amount.h"
#include "spooler/SpoolerTypes.h"

#include <map>
#include <memory>
#include <QDateTime>
#include <QList>
#include <QString>
#include <vector>

class clsApplication;
class clsDokument;
class clsDruckspooler;
class clsFIBUApplication;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUMANDANTENItem;
class clsFIBUSTAPELItem;

namespace accreports {

// The open club: the spooler every report of a session shares, the member root (club name, members) and the
// accounting root (current client and fiscal year).
struct AccountingClub
{
    clsDruckspooler &Drucker;
    clsApplication &Application;
    clsFIBUApplication &FIBU;
};

// Alignment of an entry: text begins at X, is centred on X, or ends at X.
enum Align : qint16 { Left = 1, Centre = 2, Right = 3 };

// The header's sizes and places: title size, size of the header rows, X of "gedruckt:"/"Seite:" and of the date
// and page number (also the right end of the rule), and where the rule starts.
struct HeaderGeometry
{
    qint16 T = 10;
    qint16 H = 10;
    float L = 15;
    float R = 19;
    float RuleStart = 2;
};

// One column of a report: its caption and where caption and values stand.
struct Column
{
    QString Caption;
    float X;
    Align Alignment;
};

// An item of a header row beside the title.
struct TitleItem
{
    QString Text;
    float X = -1;
    qint16 Size = 10;
    bool Bold = true;
    Align Alignment = Left;
};

// How a document is opened.
struct DocumentSetup
{
    prnSeitenformat Format = prnDINA4Hoch;
    float Links = 2, Oben = 1, Unten = 1;
    QString Name;
    bool ClearsSpooler = true;
    qint32 Startseite = 0; // the page count the numbering continues from; 0: pages from 001
};

// One run of a report: the documents it fills and whether they came out complete.
class AccountingReport
{
public:
    // `procedure`: the report's name in error entries ("Journal", "Kontoblatt", ...).
    AccountingReport(const AccountingClub &club, const QString &procedure);

    // Adds a document (clearing the spooler first when the setup says so) and makes it the one written to.
    bool open(const DocumentSetup &setup);
    const std::shared_ptr<clsDokument> &document() const { return m_document; }
    const AccountingClub &club() const { return m_club; }

    // The current client and fiscal year; a report without them fails at open.
    std::shared_ptr<clsFIBUMANDANTENItem> client() const;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year() const;
    QString clubName() const;

    // Header entries (all before the first body row).
    void headerText(const QString &text, float x, qint16 size, bool bold, bool lineFeed, Align align = Left);
    void headerBlank(qint16 size = 10);
    void headerRule(float x1, float x2);
    // Rows 1 and 2: title (with an optional second item on row 1), "gedruckt:" and today, club, "Seite:" and the
    // page number.
    void titleRows(const QString &title, const HeaderGeometry &g, const TitleItem &second = TitleItem());
    // "Mandant: ..." and "Wirtschaftsjahr: ...", not bold, in the given size.
    void clientRows(qint16 size);
    // The caption line (bold, 8 pt unless told, closed by an empty 10-point text), the rule and a blank line.
    void captionBlock(const std::vector<Column> &columns, const HeaderGeometry &g, qint16 size = 8);

    // Body entries on the current page.
    void field(const QString &text, float x, Align align = Left, qint16 size = 8, bool bold = false);
    void field(const QString &text, const Column &column, bool bold = false)
    {
        field(text, column.X, column.Alignment, 8, bold);
    }
    // A text that ends its line; returns the room left on the page in twips.
    qint32 lineEnd(const QString &text, float x, Align align, qint16 size, bool bold = false, float y = -1,
                   bool italic = false);
    // The closing entry of a row: one blank in 10 points with line feed. Returns the room left in twips.
    qint32 rowEnd() { return lineEnd(QStringLiteral(" "), -1, Left, 10); }
    // A bold, underlined heading at the left margin that ends its line.
    void underlinedLine(const QString &text, qint16 size);
    void rule(float x1, float x2, bool doubled = false);
    void newPage();
    // Begins the next page unless `lines` more lines of `size` points stand on this one: a block that must not be
    // parted (a total's caption and its figure, a heading and its first row) is never split by a page break.
    void keepTogether(int lines, qint16 size);
    // The printed number of the page last written to.
    qint32 currentPage() const;
    qint32 pageCount() const;

    // Records an error under the report's name; the report is incomplete from here on.
    void fail(const QString &description);
    // Whether every document is complete: opened, and no error recorded since the report began.
    bool complete() const;

private:
    AccountingClub m_club;
    QString m_procedure;
    std::shared_ptr<clsDokument> m_document;
    qint32 m_errorsAtStart = 0;
    bool m_failed = false;
};

// Value formats of the books (German regional settings).
QString amountText(money::Amount value);       // "##,###,##0.00"
QString amountText(double value);              // the same for a double column, rounded to the cent
QString rateText(double value);                // "##,###,##0.0"
QString percentText(double value);             // "0.00"
QString longDate(const QDateTime &value);      // "dd/mm/yyyy"; empty for no date
QString shortYearDate(const QDateTime &value); // "dd/mm/yy"
QString shortDate(const QDateTime &value);     // the short date form of the regional settings
QString number3(qint64 value);                 // "000"
QString number4(qint64 value);                 // "0000"
QString plainNumber(double value);             // the number's shortest decimal form
// A text cut to `limit` characters followed by "..." when it is longer than `whole` characters.
QString shortened(const QString &text, int whole, int cut);

// "007/2025", or "007 - 2025/2026" in a fiscal year that deviates from the calendar year.
QString settlementNumber(const clsFIBUSTAPELItem &batch, const clsFIBUBUCHUNGSJAHRItem &year);
// "JOURNAL Abr.Nr. " and the settlement number.
QString batchTitle(const QString &kind, const clsFIBUSTAPELItem &batch, const clsFIBUBUCHUNGSJAHRItem &year);
// "01.03.2025 bis 31.03.2025".
QString batchPeriod(const clsFIBUSTAPELItem &batch);
// Batch IDs as the headers list them: each with three digits at least, joined by ", ".
QString idLine(const QList<qint32> &ids);

// The member number of the address with that ID, former members included; empty when there is none.
class MemberNumbers
{
public:
    MemberNumbers() = default;
    QString of(qint32 addressId);

private:
    std::map<qint32, QString> m_known;
};

} // namespace accreports

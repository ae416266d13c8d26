/*
 * Lays out merge rows on label sheets. One shared loop computes the corner of each label from the
 * format's geometry and hands it, with the row, to a printer function, which is the only
 * difference between address labels and membership cards. A stored format is first copied into a
 * LabelFormat, so stored and edited formats take the same path. The printers place their first
 * text at the given corner and pass -1 as height for the lines below, so the order of their calls
 * is the layout.
 */
#include "LabelSheets.h"
#include "ReportFrame.h"

#include "platform/BasicConversions.h"
#include "tavoro/texts/clsETIKETTENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

#include <functional>

namespace reports {

namespace {

const QString kLabelCourier = QStringLiteral("Courier New");

// The member number that the text begins with; 0 when it begins with none.
bool labelHasMemberNumber(const LabelFormat &format, const clsTXDOKUMENTE_DATASOURCEItem &row)
{
    // Needs both the print option and a number above 0. The number is text here, and text that is
    // no whole number converts to 0, so such a row is printed without one.
    return format.KZDruckMitglNr && row.MITGL_NR().toLongLong() > 0;
}

// X2 of the rule under the sender line, which is also where the member number starts.
float labelRuleEnd(const LabelFormat &format, float x)
{
    // x already includes the left inner margin. With a label from 0 to 7.0 and inner margins of
    // 0.5 on both sides, x is 0.5 and the rule ends at 0.5 + 7.0 - 1.0 = 6.5, which is 0.5 before
    // the edge.
    return float(x + format.ETIKETTENBREITE - 2 * format.INNENRANDRECHTS);
}

// Prints sender, rule and address of one label. Optional lines are left out, not printed empty, so
// the lines below them move up.
void printAddressLabel(MemberReport &r, const LabelFormat &format, const clsTXDOKUMENTE_DATASOURCEItem &row, float x,
                       float y)
{
    r.text(format.Verein + QLatin1Char(' ') + format.Absender, x, y, 8);
    r.rule(x, -1, labelRuleEnd(format, x), -1);
    if (row.NAME2().isEmpty() && row.NAME3().isEmpty())
        r.text(QStringLiteral(" "), -1, -1, 10);
    // The number is given y again, not -1, which puts it at the height of the sender line although
    // the rule has been drawn in between.
    if (labelHasMemberNumber(format, row))
        r.text(row.MITGL_NR(), labelRuleEnd(format, x), y, 8, false, true, 1, QStringLiteral("Arial"));
    r.text(row.ANREDE(), x, -1, 10);
    r.text(row.VORNAME() + QLatin1Char(' ') + row.NAME1(), x, -1, 10);
    // Rows marked KZIstAbweichendeAdresse print neither NAME2 nor NAME3, even when they are
    // filled.
    if (!row.NAME2().isEmpty() && !row.KZIstAbweichendeAdresse)
        r.text(row.NAME2(), x, -1, 10);
    if (!row.NAME3().isEmpty() && !row.KZIstAbweichendeAdresse)
        r.text(row.NAME3(), x, -1, 10);
    r.text(row.STRASSE(), x, -1, 10);
    r.text(row.PLZ() + QLatin1Char(' ') + row.Ort(), x, -1, 10);
    if (!row.LAND().isEmpty())
        r.text(row.LAND(), x, -1, 10, true);
}

// Prints one card. Missing values are replaced by empty texts or another form of the line, so each
// card makes the same eight text calls and all cards keep the same height.
void printMembershipCard(MemberReport &r, const LabelFormat &format, const clsTXDOKUMENTE_DATASOURCEItem &row, float x,
                         float y)
{
    r.text(QStringLiteral("Mitgliedsausweis"), x, y, 10);
    r.text(QString(), -1, -1, 10);
    r.text(format.Verein + QLatin1Char(' ') + format.Absender, x, -1, 8);
    r.rule(x, -1, labelRuleEnd(format, x), -1);
    r.text(QString(), -1, -1, 10);
    if (labelHasMemberNumber(format, row)) {
        r.text(QLatin1Char('[') + paddedMemberNumber(row.MITGL_NR().toLongLong()) + QStringLiteral("] ") +
                   row.VORNAME(),
               x, -1, 10);
        // Eight blanks are the width of a bracket, five digits, a bracket and a blank, which sets
        // the surname under the first name for a number padded to five digits.
        r.text(QString(8, QLatin1Char(' ')) + row.NAME1(), x, -1, 10);
    } else {
        r.text(row.VORNAME(), x, -1, 10);
        r.text(row.NAME1(), x, -1, 10);
    }
    r.text(QString(), -1, -1, 10);
    // An empty text means that the format has no validity date. Together with KZGEBURTSTAG this
    // gives four cases for the one last line: birthday and validity, validity alone, birthday
    // alone, or an empty line.
    const QString validUntil = dateText(format.GUELTIGBIS);
    if (!validUntil.isEmpty() && format.KZGEBURTSTAG)
        r.text(row.GEBTAG() + QStringLiteral("  ") + validUntil + QStringLiteral("  "), x, -1, 10);
    else if (!validUntil.isEmpty())
        r.text(validUntil, x, -1, 10);
    else if (format.KZGEBURTSTAG)
        r.text(row.GEBTAG(), x, -1, 10);
    else
        r.text(QString(), -1, -1, 10);
}

using LabelPrinter =
    std::function<void(MemberReport &, const LabelFormat &, const clsTXDOKUMENTE_DATASOURCEItem &, float, float)>;

// The sheet loop both procedures share: a sheet per page, rows from the top, labels left to right.
void printSheets(const ReportClub &club, const char *procedure, const LabelFormat &format,
                 clsTXDOKUMENTE_DATASOURCE &rows, const LabelPrinter &print)
{
    MemberReport r(club, procedure);
    const qint32 perColumn = conv::CInt(format.ANZBAHNEN);
    const qint32 perRow = conv::CInt(format.ANZETIKETTENPROBAHN);
    if (perColumn < 1 || perRow < 1) {
        // Such a format would never fill a sheet; stop before the first label, whatever the mode.
        r.fail(5, QStringLiteral("Das Etikettenformat \"%1\" hat keine ganzen Etiketten pro Zeile und Spalte.")
                      .arg(format.CAPTION));
        return;
    }
    const qint32 count = rows.CountAll();
    // Counts the labels printed and, raised before use, is also the index of the row to print,
    // starting at 1. It runs on across sheets.
    qint32 n = 0;
    while (n < count && r.ok()) {
        for (qint32 row = 1; row <= perColumn && n < count; ++row) {
            // Only the pitch of label height plus gap is multiplied: with margins 1.0 and 0.3,
            // height 3.7 and gap 0.2, the third row starts at 1.3 + 2 * 3.9 = 9.1.
            const float y = float(format.RANDOBEN + format.INNENRANDOBEN +
                                  (row - 1) * (format.ETIKETTENHOEHE + format.ABSTANDVERTIKAL));
            for (qint32 column = 1; column <= perRow && n < count; ++column) {
                const float x = float(format.RANDLINKS + format.INNENRANDLINKS +
                                      (column - 1) * (format.ETIKETTENBREITE + format.ABSTANDHORIZONTAL));
                ++n;
                print(r, format, *rows.Item(n), x, y);
            }
        }
        // A new page is begun only when rows remain. With 3 x 7 labels, 25 rows give a second
        // sheet with 4 labels, while exactly 21 rows leave no blank sheet behind.
        if (n < count)
            r.newPage();
    }
    r.finish();
}

} // namespace

// Copies by value, so later changes to the stored item do not reach a run that uses the result. A
// field added to LabelFormat has to be added here too, or it keeps its default for stored formats.
LabelFormat labelFormatOf(const clsETIKETTENItem &stored)
{
    LabelFormat f;
    f.CAPTION = stored.CAPTION();
    f.ANZBAHNEN = stored.ANZBAHNEN();
    f.ANZETIKETTENPROBAHN = stored.ANZETIKETTENPROBAHN();
    f.ETIKETTENHOEHE = stored.ETIKETTENHOEHE();
    f.ETIKETTENBREITE = stored.ETIKETTENBREITE();
    f.RANDLINKS = stored.RANDLINKS();
    f.RANDOBEN = stored.RANDOBEN();
    f.RANDRECHTS = stored.RANDRECHTS();
    f.RANDUNTEN = stored.RANDUNTEN();
    f.ABSTANDVERTIKAL = stored.ABSTANDVERTIKAL();
    f.ABSTANDHORIZONTAL = stored.ABSTANDHORIZONTAL();
    f.INNENRANDLINKS = stored.INNENRANDLINKS();
    f.INNENRANDRECHTS = stored.INNENRANDRECHTS();
    f.INNENRANDOBEN = stored.INNENRANDOBEN();
    f.INNENRANDUNTEN = stored.INNENRANDUNTEN();
    f.Typ = stored.Typ();
    f.KZGEBURTSTAG = stored.KZGEBURTSTAG();
    f.GUELTIGBIS = stored.GUELTIGBIS();
    f.Verein = stored.Verein;
    f.Absender = stored.Absender;
    f.KZDruckMitglNr = stored.KZDruckMitglNr;
    return f;
}

void Etiketten(const ReportClub &club, const LabelFormat &format, clsTXDOKUMENTE_DATASOURCE &rows)
{
    printSheets(club, "Etiketten", format, rows, printAddressLabel);
}

void Ausweise(const ReportClub &club, const LabelFormat &format, clsTXDOKUMENTE_DATASOURCE &rows)
{
    printSheets(club, "Ausweise", format, rows, printMembershipCard);
}

void Etiketten(const ReportClub &club, clsETIKETTENItem &format)
{
    // The format must already have its Datasource, which is dereferenced here. The values are
    // copied, but the rows are used in place.
    Etiketten(club, labelFormatOf(format), *format.Datasource());
}

void Ausweise(const ReportClub &club, clsETIKETTENItem &format)
{
    Ausweise(club, labelFormatOf(format), *format.Datasource());
}

} // namespace reports

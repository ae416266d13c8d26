/*
 * Lays out a free list as fixed-pitch text in a spooler document: page header, body, then totals.
 * The column starts computed along with the headings are used again to pad the cells of the body,
 * so both must leave out the same deleted columns. Each database row is spread over an array of
 * paper lines, and the key of the last printed row decides whether a member's own values appear
 * again. Totals gather in the list's field items while the rows are printed, so they can be
 * written only after the body.
 */
#include "selection/FreeListPrint.h"

#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/WaitIndicator.h"
#include "selection/FreeListRows.h"
#include "selection/SelectionVariables.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsInhalte.h"
#include "spooler/clsTextzeile.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN_F.h"
#include "tavoro/selection/clsFREIELISTENItem.h"
#include "tavoro/selection/clsSELEKTIONEN.h"
#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"

#include <array>
#include <cmath>
#include <QDate>

namespace selectionscreens {

namespace {

const QString freeListFont = QStringLiteral("Courier New");
constexpr int freeListNumberWidth = 7;

struct FreeListPrinter
{
    clsFREIELISTENItem &list;
    clsDokument &document;
    qint16 size;
    int gap;
    bool landscape;

    // Places the date and page number and is also passed to the graphic under the column headings,
    // so all three follow the paper's orientation.
    float rightEdge() const { return landscape ? 26.0f : 19.0f; }
    int separatorLength() const { return landscape ? 125 : 80; }

    void header(const QString &text, qint16 fontSize, bool bold, bool lineFeed, float x = -1, qint16 align = 1)
    {
        document.Header()->Add(prnTextzeile, spooler::markupOf(text), freeListFont, fontSize, bold, false, false,
                               lineFeed, x, -1, align, -1, -1, -1, -1, false);
    }
    // A line of text as it stands.
    void line(const QString &text, qint16 fontSize, bool bold = false)
    {
        // Converts the text itself, so a text that already carries markup must go to markupLine
        // directly, or its tags would be treated as plain characters.
        markupLine(spooler::markupOf(text), fontSize, bold);
    }
    // A line of markup: its values written by markupOf.
    void markupLine(const QString &markup, qint16 fontSize, bool bold = false)
    {
        document.AddTextzeile(markup, 0, freeListFont, fontSize, bold, false, false, true, -1, -1, 1);
    }

    // The separator between members, by the first four characters of TRENNLINIE.
    QString separator() const
    {
        // Not trimmed, because the blanks count: the last three kinds below differ only in where
        // their blanks stand.
        const QString kind = list.TRENNLINIE().left(4).toLower();
        const int n = separatorLength();
        // Repeats the unit up to n - 1 characters, pads with blanks and closes with a dash, so the
        // line ends at the same place for each unit. In portrait n is 80: "-   " fits 19 times,
        // which makes 76 characters, three blanks fill up to 79 and the dash is the 80th.
        const auto pattern = [n](const QString &unit) -> QString {
            QString text;
            while (text.size() + unit.size() <= n - 1)
                text += unit;
            return text.leftJustified(n - 1, QLatin1Char(' ')) + QLatin1Char('-');
        };
        if (kind == QLatin1String("===="))
            return QString(n, QLatin1Char('='));
        if (kind == QLatin1String("----"))
            return QString(n, QLatin1Char('-'));
        if (kind == QLatin1String("- - "))
            return pattern(QStringLiteral("- "));
        if (kind == QLatin1String("-  -"))
            return pattern(QStringLiteral("-  "));
        if (kind == QLatin1String("-   "))
            return pattern(QStringLiteral("-   "));
        // An unknown kind gives an empty text, for which the caller prints no separator.
        return QString();
    }
};

// Halves to the even number, as the layout of the columns always has.
int roundEven(double value)
{
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4; std::round would turn 2.5
    // into 3 and move the columns.
    return int(std::nearbyint(value));
}

QString printedValue(clsFREIELISTENItem &list, const FreeListField &field, DBRecordset &rows, int width)
{
    clsFELDERItem &feld = *field.feld;
    // A special value from the list takes precedence; the database field is read only when that is
    // empty.
    QString value = list.GetSpecialFieldValue(&feld, &rows);
    if (value.isEmpty())
        value = conv::CStr(rows.FieldValue(freeListValueName(feld), true)).trimmed();
    value = value.left(width);
    // Only whole values are replaced. A lone 0 is blanked except for NR_ABTEILUNG: compare returns
    // 0 on equality, which makes the last condition false for that field.
    if (value.compare(QLatin1String("wahr"), Qt::CaseInsensitive) == 0 ||
        value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        value = QStringLiteral("[X]");
    else if (value.compare(QLatin1String("falsch"), Qt::CaseInsensitive) == 0 ||
             value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        value = QStringLiteral("[ ]");
    else if (value == QLatin1String("00:00:00"))
        value.clear();
    else if (value == QLatin1String("0") && feld.DBFELD().compare(QLatin1String("NR_ABTEILUNG"), Qt::CaseInsensitive))
        value.clear();
    // With two decimals, a width of 8 and a German locale, 12,5 becomes 12,50 with three blanks
    // before it. An empty value becomes eight blanks.
    if ((feld.DATENTYP() == 1 || feld.DATENTYP() == 2) && feld.ANZDEZ() > 0) {
        if (!value.isEmpty()) {
            bool ok = false;
            // Read by the default locale first, then with a decimal point; a text that neither can
            // read keeps its wording and is only aligned.
            const double number = QLocale().toDouble(value, &ok);
            const double parsed = ok ? number : value.toDouble(&ok);
            if (ok)
                value = QLocale().toString(parsed, 'f', feld.ANZDEZ());
        }
        // A number longer than its column cannot stand right-aligned in it: the cell stays empty.
        value = value.size() > width ? QString() : value.rightJustified(width, QLatin1Char(' '));
    }
    return value;
}

} // namespace

void buildFreeListDocument(clsFREIELISTENItem &list, clsDruckspooler &spooler, QWidget *parent)
{
    spooler.Clear();
    const bool landscape = list.SEITENFORMAT() != 0;
    const auto documents = spooler.Dokumente();
    const auto document = documents->Item(documents->Add(landscape ? prnDINA4Quer : prnDINA4Hoch));
    if (!document)
        return;
    // The sums live in the field items of the list, which outlast this call, so they are reset
    // before any row adds to them.
    list.ClearSumme();
    document->setRandLinks(float(list.RANDLINKS()));
    document->setRandOben(float(list.RANDOBEN()));
    document->setRandUnten(1.0f);
    document->setSeitenformat(landscape ? prnDINA4Quer : prnDINA4Hoch);
    document->setName(list.UEBERSCHRIFT());

    const qint16 size = qint16(list.SCHRIFTGROESSE() > 0 ? list.SCHRIFTGROESSE() : 10);
    FreeListPrinter p{list, *document, size, roundEven(list.SPALTENABSTAND()), landscape};
    const auto selection = list.ID_SELEKTION() > 0 ? list.SELEKTION() : nullptr;
    if (selection) {
        // Asked before the page header is built, because the header prints the selection's key
        // date and criteria.
        GetSelektionSQL(*selection, false, parent);
        list.setSELEKTION(selection);
    }
    platform::ShowBitteWarten();

    // The page header.
    p.header(list.UEBERSCHRIFT(), 12, true, false);
    // The heading before it was added without a line feed, so the date shares its line. The club
    // and the page number below are paired in the same way.
    p.header(platform::today().toString(QStringLiteral("dd.MM.yyyy")), 10, true, true, p.rightEdge(), 3);
    QString club;
    // Without an application or a settings entry the club stays empty, but its header line is
    // still added so that the layout keeps its height.
    if (clsApplication *root = basAllgemein::currentApplication())
        if (const auto settings = root->Einstellungen(); settings && settings->CountAll() > 0)
            club = settings->Item(1)->Verein();
    p.header(club, 10, true, false);
    p.header(QStringLiteral("Seite [PAGE]"), 10, true, true, p.rightEdge(), 3);
    p.header(QString(), 10, false, true);
    p.header(QString(), 10, false, true);
    if (const auto sort = list.ID_SORTIERFELD1() > 0 ? list.SORTIERFELD1() : nullptr)
        p.header(QStringLiteral("Sortierfeld 1: ") + sort->CAPTION(), size, false, true);
    if (const auto sort = list.ID_SORTIERFELD2() > 0 ? list.SORTIERFELD2() : nullptr)
        p.header(QStringLiteral("Sortierfeld 2: ") + sort->CAPTION(), size, false, true);
    if (selection) {
        p.header(QStringLiteral("Selektion....: ") + selection->TITEL(), size, false, true);
        p.header(QStringLiteral("Stichtag.....: ") +
                     selection->Stichtag().date().toString(QStringLiteral("dd.MM.yyyy")),
                 size, false, true);
    } else {
        p.header(QStringLiteral("Selektion....: <<keine>>"), size, false, true);
        p.header(QStringLiteral("Stichtag.....: "), 10, false, true);
    }
    p.header(QString(), 10, false, true);
    if (list.KZDRUCKKRITERIEN()) {
        if (selection) {
            p.header(QStringLiteral("Selektionskriterien"), size, false, true);
            p.header(QStringLiteral("-------------------"), size, false, true);
            p.header(QString(), 10, false, true);
            const auto levels = selection->Ebenen();
            for (int i = 1; i <= levels->CountAll(); ++i) {
                const auto criteria = levels->Item(i)->Kriterien();
                for (int j = 1; j <= criteria->CountAll(); ++j)
                    p.header(criteria->Item(j)->FormelDeutsch(), size, false, true);
            }
        }
        p.header(QStringLiteral(" "), 10, false, true);
    }

    // Column starts and headings.
    const auto columns = list.Spalten();
    std::vector<int> starts;
    std::vector<int> widths;
    QString heading1;
    QString heading2;
    const QString gapText(p.gap, QLatin1Char(' '));
    // The number column takes 7 characters plus the gap, so with a gap of 2 the first list column
    // starts at 9. The two heading texts below are 7 characters wide for the same reason.
    double start = list.KZNUMMERIERUNG() ? freeListNumberWidth + p.gap : 0;
    if (list.KZNUMMERIERUNG()) {
        heading1 = QStringLiteral("Lfd.   ") + gapText;
        heading2 = QStringLiteral("Nr.    ") + gapText;
    }
    for (int c = 1; c <= columns->CountAll(); ++c) {
        const auto column = columns->Item(c);
        // freeListFields skips deleted columns too; only then does a field's column number point
        // at the right entry of starts and widths.
        if (column->Status() == pattern::StatusDeleted)
            continue;
        const int width = int(column->BREITE());
        starts.push_back(int(start));
        widths.push_back(width);
        // With numbering, a gap of 2 and widths of 20 and 10, the columns start at 9 and 31, and a
        // third would start at 43.
        start = roundEven(start + width + p.gap);
        // Cut and padded to the column's width, so that a long caption cannot push the later
        // headings away from their cells.
        heading1 += column->CAPTION1().left(width).leftJustified(width, QLatin1Char(' ')) + gapText;
        heading2 += column->CAPTION2().left(width).leftJustified(width, QLatin1Char(' ')) + gapText;
    }
    p.header(heading1, size, true, true);
    p.header(heading2, size, false, true);
    document->Header()->Add(prnGrafik, QString(), QString(), 10, false, false, false, true, -1, -1, 1,
                            float(list.RANDLINKS()), -1, p.rightEdge(), -1, false);
    p.header(QStringLiteral(" "), 6, false, true);

    // The body.
    const std::vector<FreeListField> fields = freeListFields(list);
    // Without a selection no query is opened, and the document consists of the header and the
    // totals section.
    const DBRecordsetPtr rows = selection ? list.OpenAsRecordset() : nullptr;
    if (rows) {
        const QString department = list.Abteilung().trimmed();
        qint32 previousKey = 0;
        int counter = 0;
        rows->MoveFirst();
        while (!rows->Eof()) {
            const qint32 key = rowAddressKey(*rows);
            // An empty department lets each row through; otherwise the row's number must equal the
            // text exactly.
            const bool skipped = !department.isEmpty() &&
                                 conv::CStr(rows->FieldValue(QStringLiteral("NR_ABTEILUNG"), true)) != department;
            if (!skipped) {
                // One database row may fill up to 100 paper lines, one for each field stacked in a
                // column. The loop below drops fields beyond that, which keeps the index within
                // both arrays.
                std::array<QString, 100> lines;
                // For each line, an allowance for characters that stand in the text but not on
                // paper; without it, later cells would move to the left.
                std::array<int, 100> markers{};
                const bool firstRow = key != previousKey;
                // Counts members, not rows: further rows of a member leave this space blank. The
                // number plus the gap ends just where the first column starts.
                if (list.KZNUMMERIERUNG() && firstRow)
                    lines[0] = QString(QString::number(++counter) + QLatin1Char('.'))
                                   .leftJustified(freeListNumberWidth, QLatin1Char(' ')) +
                               gapText;
                for (const FreeListField &field : fields) {
                    if (!field.feld || field.line >= 100)
                        continue;
                    QString &text = lines[size_t(field.line)];
                    int &marker = markers[size_t(field.line)];
                    const int s = starts[size_t(field.column)];
                    // Pads up to the column's start plus the allowance: a start of 31 with a
                    // marker of 2 pads the text to 33 characters. A line already past the start is
                    // left as it is.
                    if (text.size() - marker <= s)
                        text = text.leftJustified(s + marker, QLatin1Char(' '));
                    // Skipping the cell also skips AddSumme, so yearly dues of 60 for a member
                    // with three rows add 60 to the total, not 180.
                    if (!firstRow && isAddressLevel(*field.feld, true))
                        continue;
                    const QString printed = printedValue(list, field, *rows, widths[size_t(field.column)]);
                    // The value as it stands: its own braces take room in the line's text, not on paper.
                    const QString value = spooler::markupOf(printed);
                    marker += int(value.size() - printed.size());
                    const bool bold = field.item->KZFETT();
                    const bool italic = field.item->KZKURSIV();
                    if (bold && italic) {
                        text += QStringLiteral("{ b}{ i}") + value + QStringLiteral("{/i}{/b}");
                        marker += 17;
                    } else if (bold) {
                        text += QStringLiteral("{ b}") + value + QStringLiteral("{/b}");
                        marker += 9;
                    } else if (italic) {
                        text += QStringLiteral("{ i}") + value + QStringLiteral("{/i}");
                        marker += 9;
                    } else {
                        text += value;
                    }
                    // The total takes the value in its printed form, rounded to the field's
                    // decimals, with the alignment blanks removed.
                    if (field.item->KZSUMME())
                        field.item->AddSumme(printed.trimmed());
                }
                // Lines without content are dropped, so a member with few filled fields takes less
                // paper.
                for (const QString &text : lines)
                    if (!text.trimmed().isEmpty())
                        p.markupLine(text, size);
            }
            // A skipped row leaves the key alone. If a member's first row belongs to another
            // department, the next one that is printed still counts as the first and shows the
            // name and number.
            previousKey = skipped ? previousKey : key;
            rows->MoveNext();
            // Looks one row ahead, so no separator follows the last row or stands between two rows
            // of the same member.
            if (!skipped && !rows->Eof()) {
                const qint32 next = rowAddressKey(*rows);
                if (next != 0 && next != key) {
                    const QString kind = list.TRENNLINIE().left(4).toLower();
                    // This kind asks for a blank line. It is handled here because separator()
                    // returns an empty text for it, which means no line at all.
                    if (kind == QLatin1String("{lee"))
                        p.line(QString(), 10);
                    else if (const QString separator = p.separator(); !separator.isEmpty())
                        p.line(separator, 10);
                }
            }
        }
    }

    // The totals.
    p.line(QString(), 10);
    // The heading "Summen" is printed only if at least one field is summed.
    bool anyTotal = false;
    for (const FreeListField &field : fields)
        anyTotal = anyTotal || field.item->KZSUMME();
    if (anyTotal) {
        p.line(QStringLiteral("Summen"), size, true);
        for (const FreeListField &field : fields)
            if (field.item->KZSUMME() && field.feld)
                p.line(field.feld->CAPTION() + QStringLiteral(": ") + field.item->SummeText(), size);
    }
    platform::HideBitteWarten();
}

} // namespace selectionscreens

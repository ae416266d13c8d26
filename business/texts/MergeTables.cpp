/*
 * Builds the tables a letter shows in place of certain placeholders. mergeTableFor picks headings,
 * amount columns and widths by the exact text of the mask, and tableOf unpacks the packed rows
 * into that shape, sending the amount cells through amountCell. The account statements also get a
 * closing line from the merge row, while the other tables get a substitute text when nothing was
 * packed.
 */
#include "tavoro/texts/MergeTarget.h"

#include "platform/Amount.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCEItem.h"
#include "tavoro/texts/PackedList.h"

namespace textlib {

namespace {

// An amount cell as the table shows it; a cell that holds no amount stays as it is.
QString amountCell(const QString &cell, const QString &pattern)
{
    if (cell.trimmed().isEmpty())
        return cell;
    const std::optional<money::Amount> amount = money::Amount::fromText(cell);
    return amount ? amount->format(pattern) : cell;
}

// amountColumns counts from 1, so {5, 6} formats cells[4] and cells[5]; none of its numbers may
// exceed the count of headings.
MergeTable tableOf(const QString &packed, QStringList header, std::vector<int> amountColumns, const QString &pattern,
                   std::vector<int> widths)
{
    MergeTable table;
    table.header = std::move(header);
    table.widths = std::move(widths);
    // Copied rather than moved, because the loop below still reads amountColumns.
    table.rightAligned = amountColumns;
    for (QStringList cells : unpackRows(packed)) {
        // A short row is filled up first: under three headings a row of two cells gets an empty
        // third, so that cells[2] exists for the amount. The count comes from table.header, as
        // header has been moved from.
        while (cells.size() < table.header.size())
            cells << QString();
        for (const int column : amountColumns)
            cells[column - 1] = amountCell(cells[column - 1], pattern);
        table.rows.push_back(cells);
    }
    return table;
}

} // namespace

std::optional<MergeTable> mergeTableFor(const QString &mask, const QString &packed,
                                        const clsTXDOKUMENTE_DATASOURCEItem &row)
{
    const QString euro = QStringLiteral("0.00 €");
    if (mask == QLatin1String("<<KONTOAUSZUG>>") || mask == QLatin1String("<<KONTOAUSZUG2>>")) {
        // A statement without bookings still shows its heading and its total.
        MergeTable table = tableOf(packed,
                                   {QStringLiteral("Mitglieds-Nr"), QStringLiteral("Name"), QStringLiteral("Datum"),
                                    QStringLiteral("Text"), QStringLiteral("Soll"), QStringLiteral("Haben")},
                                   {5, 6}, euro, {});
        const bool department = mask == QLatin1String("<<KONTOAUSZUG2>>");
        const QString total = department ? row.OFFEN_ZAHLERABT() : row.OFFEN_ZAHLER();
        // An empty total becomes "0" first, since amountCell leaves a blank text blank and the
        // line would end after the colon.
        table.closingLine =
            (department ? QStringLiteral("Offener Gesamtbetrag für ") + row.ABTEILUNGSNAME() + QStringLiteral(": ")
                        : QStringLiteral("Offener Gesamtbetrag: ")) +
            amountCell(total.isEmpty() ? QStringLiteral("0") : total, euro);
        return table;
    }
    if (mask == QLatin1String("<<RECPOSITIONEN>>") || mask == QLatin1String("<<MAHNUNGSPOSITIONEN>>") ||
        mask == QLatin1String("<<ZAHLUNGSEINGAENGE>>")) {
        MergeTable table =
            tableOf(packed, {QStringLiteral("Pos"), QStringLiteral("Beschreibung"), QStringLiteral("Betrag")}, {3},
                    euro, {750, 6900, 1500});
        if (packed.isEmpty())
            table.instead = QStringLiteral("\n-");
        return table;
    }
    if (mask == QLatin1String("<<SPENDENLISTE>>")) {
        MergeTable table =
            tableOf(packed,
                    {QStringLiteral("Datum der Zuwendung"), QStringLiteral("Mitgliedsbeitrag"),
                     QStringLiteral("Geldzuwendung"), QStringLiteral("Verzicht auf Erstattung von Aufwendungen")},
                    {2, 3, 4}, euro, {2280, 2280, 2280, 2280});
        if (packed.isEmpty())
            table.instead = QStringLiteral("\n-");
        return table;
    }
    // No value, unlike a table without rows, tells the caller that the mask stands for no table.
    return std::nullopt;
}

} // namespace textlib

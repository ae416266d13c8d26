/*
 * Wraps the lines of a run in row sources and adds fields that are computed from each line by a
 * callback. Booking lines reach their member through the booking's payer, error lines through
 * FehlerPerson; both then share the same helpers for number and name. A missing booking, person or
 * currency yields an empty cell, so a grid can show incomplete lines.
 */
#include "runs/debitpositions/LogLineFields.h"

#include "lists/CollectionSource.h"
#include "platform/Amount.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOG.h"
#include "tavoro/dues/clsWAEHRUNGENItem.h"
#include "tavoro/members/clsADRESSENItem.h"

namespace runs::debitpositions {

namespace {

using Line = clsSOLLSTELLUNG_LOGItem;

// Returns null both when the line has no booking and when the booking has no payer; the helpers
// for number and name accept that.
std::shared_ptr<clsADRESSENItem> logLineOwner(const Line &line)
{
    const std::shared_ptr<clsBJOURNALItem> booking = line.objBJournal();
    return booking ? booking->Zahler() : nullptr;
}

// An amount above zero as "##0.00" and the booking currency's short name; otherwise an empty cell.
QString logLineAmount(const Line &line, bool debit)
{
    const std::shared_ptr<clsBJOURNALItem> booking = line.objBJournal();
    if (!booking)
        return QString();
    const money::Amount amount = debit ? booking->debit() : booking->credit();
    const std::shared_ptr<clsWAEHRUNGENItem> currency = booking->Waehrung();
    // Zero and negative amounts stay blank: a booking with 0 cents debit and a positive credit
    // fills only the credit column. Without a currency the amount is left out too, rather than
    // shown without its unit.
    if (!currency || amount.cents() <= 0)
        return QString();
    return amount.format(QStringLiteral("##0.00")) + QLatin1Char(' ') + currency->Kuerzel();
}

// An invalid QVariant, unlike a 0, leaves the cell empty when there is no person.
QVariant logLineMemberNumber(const std::shared_ptr<clsADRESSENItem> &person)
{
    return person ? QVariant(person->MITGL_NR()) : QVariant();
}

QString logLineName(const std::shared_ptr<clsADRESSENItem> &person)
{
    return person ? person->FullNameNV() : QString();
}

} // namespace

std::shared_ptr<lists::CollectionSource> bookingLinesSource(const std::shared_ptr<clsSOLLSTELLUNG_LOG> &lines)
{
    auto source = std::make_shared<lists::CollectionSource>(lines);
    source->addField<Line>(QStringLiteral("ADR_INR"), [](const Line &line) {
        const std::shared_ptr<clsBJOURNALItem> booking = line.objBJournal();
        return booking ? QVariant(booking->ADR_INR()) : QVariant();
    });
    source->addField<Line>(QStringLiteral("GruppierfeldZahler"), [](const Line &line) {
        // The explicit QString makes the lambda return a finished string, even where Qt's string
        // builder would make the sum an expression that refers to temporaries.
        return QString(QStringLiteral("Zahler: ") + line.ZAHLERFULLNAME());
    });
    source->addField<Line>(QStringLiteral("MITGL_NR"),
                           [](const Line &line) { return logLineMemberNumber(logLineOwner(line)); });
    source->addField<Line>(QStringLiteral("Name"), [](const Line &line) { return logLineName(logLineOwner(line)); });
    source->addField<Line>(QStringLiteral("AbteilungText"), &Line::AbteilungText);
    source->addField<Line>(QStringLiteral("BSText"), &Line::BSText);
    // Debit and credit share one helper; the flag picks the side of the booking.
    source->addField<Line>(QStringLiteral("Soll"), [](const Line &line) { return logLineAmount(line, true); });
    source->addField<Line>(QStringLiteral("Haben"), [](const Line &line) { return logLineAmount(line, false); });
    return source;
}

std::shared_ptr<lists::CollectionSource> errorLinesSource(const std::shared_ptr<clsSOLLSTELLUNG_LOG> &lines)
{
    auto source = std::make_shared<lists::CollectionSource>(lines);
    // Uses the person the error refers to, not a payer, so the number appears even for a line
    // without a booking.
    source->addField<Line>(QStringLiteral("MITGL_NR"),
                           [](const Line &line) { return logLineMemberNumber(line.FehlerPerson()); });
    source->addField<Line>(QStringLiteral("Name"), [](const Line &line) { return logLineName(line.FehlerPerson()); });
    source->addField<Line>(QStringLiteral("GEB_TAG"), [](const Line &line) {
        const std::shared_ptr<clsADRESSENItem> person = line.FehlerPerson();
        return person ? QVariant(person->GEBTAG()) : QVariant();
    });
    source->addField<Line>(QStringLiteral("AbteilungText"), &Line::AbteilungText);
    source->addField<Line>(QStringLiteral("BSText"), &Line::BSText);
    return source;
}

} // namespace runs::debitpositions

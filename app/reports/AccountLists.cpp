/*
 * Prints two account reports through a MemberReport. SollHaben walks all addresses by name and
 * lists those with a membership in a range of departments, their own or that of someone they pay
 * for, with dues keys and open balances beside the address. Mitgliedskontoblatt prints the
 * bookings of one collection with both totals and the balance. Columns are placed by fixed
 * horizontal positions, so a caption and the values under it have to be moved together.
 * Collections are read from item 1 up to CountAll.
 */
#include "MemberReports.h"
#include "ReportFrame.h"

#include "platform/Amount.h"
#include "platform/BasicConversions.h"
#include "spooler/clsDokument.h"
#include "spooler/clsInhalte.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

#include <cmath>

namespace reports {

namespace {

const QString kAmountMask = QStringLiteral("##,###,##0.00");

// A text cut to fit its column: whole when shorter than `whole`, else its first `kept` characters and "...".
QString kontoblattCut(const QString &text, int whole, int kept)
{
    // With 29 and 25, a text of 28 characters stays whole and one of 29 becomes 25 characters and
    // three dots, 28 again. Keep `kept` at least four below `whole`, or a cut text gets longer
    // than the longest uncut one.
    return text.size() < whole ? text : text.left(kept) + QStringLiteral("...");
}

// The debit and credit list's department lines of one membership range check.
struct SollHabenRange
{
    // Both ends belong to the range. A negative lower end leaves it open downwards, so department
    // 0 is held as well.
    qint32 von, bis;
    bool holds(qint32 nr) const { return nr >= von && nr <= bis; }
};

bool sollHabenHasDepartmentIn(clsADRESSENItem &address, const SollHabenRange &range)
{
    auto memberships = address.Abteilungen(-1, -1);
    // The null test sits in the loop condition, so an address without a collection falls through
    // to false.
    for (qint32 i = 1; memberships && i <= memberships->CountAll(); ++i)
        if (range.holds(memberships->Item(i)->NR_ABTEILUNG()))
            return true;
    return false;
}

// The fill level of the document in cm, rounded to one decimal.
float sollHabenLevel(const MemberReport &r)
{
    // 567 units of Y make one centimetre: 13608 gives 24.0, and 13640 gives 24.1. The rounding
    // means that a position a hair over 24 cm still counts as 24.0 in the page break test.
    return float(std::round(r.document()->Y() / 567.0 * 10) / 10);
}

// The department lines of one address on the right-hand side; the count of dues-key lines written. The amounts
// of a paid-for member stand a little further right, and its balance shows whenever bookings are open.
int sollHabenDepartmentLines(MemberReport &r, clsADRESSENItem &address, const SollHabenRange &range, bool paidFor)
{
    auto memberships = address.Abteilungen(-1, -1);
    if (!memberships || memberships->CountAll() == 0) {
        // The address still uses up a line on the right-hand side, though it counts no key lines.
        r.text(QStringLiteral(" "), -1, -1, 8);
        return 0;
    }
    int keyLines = 0;
    for (qint32 m = 1; m <= memberships->CountAll(); ++m) {
        auto membership = memberships->Item(m);
        // A membership outside the range is not skipped silently: it leaves a blank line in its
        // place.
        if (!range.holds(membership->NR_ABTEILUNG())) {
            r.text(QStringLiteral(" "), -1, -1, 8);
            continue;
        }
        // The height is noted before the department number and dates are written, and the blank
        // below goes back to it, so the first dues key stands on the same line as its department.
        const float lineY = float(r.document()->Y() / 567.0);
        r.text(QString::number(membership->NR_ABTEILUNG()), 9.5f, -1, 8, false, false, 3);
        if (const QString entry = dateText(membership->EINTRITT()); !entry.isEmpty())
            r.text(entry, 9.8f, -1, 8, false, false);
        if (const QString exit = dateText(membership->AUSTRITT()); !exit.isEmpty())
            r.text(exit, 11.6f, -1, 8, false, false);
        r.text(QStringLiteral(" "), -1, lineY, 10, false, false);
        auto keys = membership->Beitragsschluessel(-1, -1);
        if (!keys || keys->CountAll() == 0) {
            r.text(QStringLiteral(" "), -1, -1, 8);
            continue;
        }
        // Each key takes a line of its own; the blank at the end of the pass closes it. The
        // department number and dates are therefore printed once, beside the first key.
        for (qint32 k = 1; k <= keys->CountAll(); ++k) {
            auto key = keys->Item(k);
            r.text(QString::number(key->NR_BS()), 13.9f, -1, 8, false, false, 3);
            r.text(key->BSBetragJaehrlich().format(QStringLiteral("##,##0.00")), paidFor ? 15.75f : 15.7f, -1, 8, false,
                   false, 3);
            // The balance is read from the first open booking alone, as the standing of the key's
            // account, and is not summed over the bookings. In the member's own lines it shows
            // only if the address carries the KZZAHLER mark.
            auto open = key->OffeneBuchungen(0, false);
            if (open && open->CountAll() > 0 && (paidFor || address.KZZAHLER()))
                r.text(open->Item(1)->BSKontostand().format(QStringLiteral("##,##0.00")), 17.0f, -1, 8, false, false,
                       3);
            r.text(QStringLiteral(" "), -1, -1, 8);
        }
        keyLines += keys->CountAll();
    }
    return keyLines;
}

// The address on the left takes three lines for name, street and town, so the right-hand side is
// padded towards the same height. With one membership and one key, n runs through 1 and 2 and adds
// two blanks; from three upwards nothing is added.
void sollHabenFillUp(MemberReport &r, int keyLines, int memberships)
{
    for (int n = std::max(keyLines, memberships); n < 3; ++n)
        r.text(QStringLiteral(" "), -1, -1, 8);
}

} // namespace

void SollHaben(const ReportClub &club, qint32 AbtVon, qint32 AbtBis)
{
    // A negative bound means not given, and the order of the two tests matters. 5 and -1 become 5
    // to 5; -1 and 7 become 7 to 7; with neither given the upper end becomes 9999, which the
    // second test leaves alone so that the lower end stays open.
    if (AbtBis < 0)
        AbtBis = AbtVon >= 0 ? AbtVon : 9999;
    if (AbtVon < 0 && AbtBis >= 0 && AbtBis != 9999)
        AbtVon = AbtBis;
    const SollHabenRange range{AbtVon, AbtBis};
    clsADRESSEN members;
    // The query takes every address in name order; the department range is applied in the loop
    // below, since it also depends on the people an address pays for.
    members.OpenCollection(QStringLiteral("Select ADRESSEN.* from ADRESSEN ORDER BY NAME1 ASC"), 0, nullptr, true,
                           false, false);
    MemberReport r(club, "SollHaben");
    r.headerBlock(QStringLiteral("Soll/Haben-Liste"),
                  QStringLiteral("Adresse (Mitg-Nr.)                Geburtstag   Abt.  Eintritt    Austritt    BS    "
                                 "Lfd. Soll    Offen"));
    r.text(QStringLiteral(" "), -1, -1, 10, false, false);
    for (qint32 i = 1; i <= members.CountAll(); ++i) {
        auto member = members.Item(i);
        auto paidFor = member->ZahlerFuer(false);
        bool listed = sollHabenHasDepartmentIn(*member, range);
        // A payer without a membership in the range is still listed for the sake of those paid
        // for. The search stops at the first hit.
        for (qint32 p = 1; !listed && paidFor && p <= paidFor->CountAll(); ++p)
            listed = sollHabenHasDepartmentIn(*paidFor->Item(p), range);
        if (!listed)
            continue;
        float y = sollHabenLevel(r);
        // The page is only turned here, between two addresses, so the limit leaves room below for
        // a block. The level is read again afterwards, because y places the columns beside the
        // name on the new page.
        if (y > 24.0f) {
            r.newPage();
            y = sollHabenLevel(r);
        }
        r.text(member->FullNameNV().left(28) + QStringLiteral(" (") + QString::number(member->MITGL_NR()) +
                   QLatin1Char(')'),
               2.0f, -1, 8);
        r.text(member->STRASSE(), 2.0f, -1, 8);
        r.text(member->PLZ() + QLatin1Char(' ') + member->Ort(), 2.0f, -1, 8);
        const QString born = dateText(member->GEBTAG());
        // A missing birthday is printed as a blank, so that the age still lands on the line below
        // it.
        r.text(born.isEmpty() ? QStringLiteral(" ") : born, 7.0f, y, 8);
        r.text(QString::number(printedAge(*member)) + QStringLiteral(" Jahre"), 7.0f, -1, 8);
        // Goes back to the height of the name, so the department lines start beside the address
        // and not under it.
        r.text(QStringLiteral(" "), -1, y, 10, false, false);
        auto memberships = member->Abteilungen(-1, -1);
        const int keyLines = sollHabenDepartmentLines(r, *member, range, false);
        sollHabenFillUp(r, keyLines, memberships ? memberships->CountAll() : 0);
        for (qint32 p = 1; paidFor && p <= paidFor->CountAll(); ++p) {
            auto person = paidFor->Item(p);
            // An address paid for without a membership in the range prints nothing.
            if (!sollHabenHasDepartmentIn(*person, range))
                continue;
            r.text(QStringLiteral("-> ") + person->FullNameNV().left(28) + QLatin1Char('(') +
                       QString::number(person->MITGL_NR()) + QLatin1Char(')'),
                   -1, -1, 8, false, false);
            auto theirs = person->Abteilungen(-1, -1);
            const int theirLines = sollHabenDepartmentLines(r, *person, range, true);
            sollHabenFillUp(r, theirLines, theirs ? theirs->CountAll() : 0);
        }
        r.text(QString(102, QLatin1Char('-')), -1, -1, 8);
    }
    r.finish();
}

void Mitgliedskontoblatt(const ReportClub &club, clsBJOURNAL &bookings)
{
    MemberReport r(club, "Mitgliedskontoblatt");
    // The member is the parent of the booking collection. When the parent is no address, the title
    // says "unbekannt" and the address block is left out, but the bookings are printed all the
    // same.
    auto *member = qobject_cast<clsADRESSENItem *>(bookings.Parent());
    r.sheetTitle(QStringLiteral("KONTOBLATT FÜR: ") + (member ? member->FullName() : QStringLiteral("unbekannt")));
    r.headerText(QString(), -1, 10, false, true, 1);
    r.headerText(QString(), -1, 10, false, true, 1);
    if (member) {
        r.headerText(QStringLiteral("Mitgliedsnummer: ") + QString::number(member->MITGL_NR()), -1, 10, false, true, 1);
        r.headerText(member->FullName(), -1, 10, false, true, 1);
        r.headerText(member->STRASSE(), -1, 10, false, true, 1);
        r.headerText(member->PLZ() + QLatin1Char(' ') + member->Ort(), -1, 10, false, true, 1);
    }
    r.headerText(QString(), -1, 10, false, true, 1);
    r.headerText(QString(), -1, 10, false, true, 1);
    const std::tuple<const char *, float, qint16> captions[] = {
        {"Datum", 1.0f, 1},  {"Beitragsschlüssel", 3.0f, 1}, {"Soll", 9.0f, 3},
        {"Haben", 11.0f, 3}, {"Buchungstext", 12.0f, 1},     {"Mitglied", 16.5f, 1}};
    // The positions are those of the booking lines below: 1.0, 3.0, 9.0, 11.0, 12.0 and 16.5.
    for (const auto &[caption, x, align] : captions)
        r.headerText(QString::fromUtf8(caption), x, 8, true, false, align);
    r.headerText(QString(), -1, 10, false, true, 1);
    r.headerRule(1.0f, 20.0f);
    r.headerText(QString(), -1, 10, false, true, 1);

    money::Amount debit, credit;
    for (qint32 i = 1; i <= bookings.CountAll() && r.ok(); ++i) {
        auto booking = bookings.Item(i);
        // The stored doubles are turned into amounts before they are added, so the totals build up
        // from amounts and not from binary fractions.
        const money::Amount soll = money::Amount::fromDouble(booking->SOLL());
        const money::Amount haben = money::Amount::fromDouble(booking->HABEN());
        debit += soll;
        credit += haben;
        r.text(dateText(booking->BUCH_DAT()), 1.0f, -1, 8, false, false);
        r.text(booking->BSText(), 3.0f, -1, 8, false, false);
        // A zero side stays empty, so a booking shows a figure only where it has one.
        if (!soll.isZero())
            r.text(soll.format(kAmountMask), 9.0f, -1, 8, false, false, 3);
        if (!haben.isZero())
            r.text(haben.format(kAmountMask), 11.0f, -1, 8, false, false, 3);
        r.text(kontoblattCut(booking->Buch_Text(), 29, 25), 12.0f, -1, 8, false, false);
        r.text(kontoblattCut(booking->NAME(), 24, 20), 16.5f, -1, 8, false, false);
        r.text(QString(), -1, -1, 10);
    }
    r.text(QStringLiteral(" "), -1, -1, 10);
    r.rule(1.0f, -1, 20.0f, -1);
    r.text(QStringLiteral(" "), -1, -1, 10);
    r.text(QStringLiteral("Summe"), 1.0f, -1, 8, true, false);
    r.text(debit.format(kAmountMask), 9.0f, -1, 8, true, false, 3);
    r.text(credit.format(kAmountMask), 11.0f, -1, 8, true, false, 3);
    r.text(QString(), -1, -1, 10);
    r.text(QStringLiteral("Saldo"), 1.0f, -1, 8, true, false);
    // The balance stands as a positive figure on the heavier side: debits of 120 and credits of
    // 100 print 20 under Soll. Equal sides print zero under Haben.
    if (debit > credit)
        r.text((debit - credit).format(kAmountMask), 9.0f, -1, 8, true, false, 3);
    else
        r.text((credit - debit).format(kAmountMask), 11.0f, -1, 8, true, false, 3);
    r.text(QString(), -1, -1, 10);
    r.finish();
}

} // namespace reports

/*
 * Prints two reports on dues: a list of members with their running contribution keys, and a
 * preview of the income per department and key. The member list loads all addresses, filters them
 * by ranges of departments and keys, and totals the yearly amounts in its innermost loop. The
 * preview starts from the departments instead: for each key it asks the application for the sum
 * over the selected members, places it in the column of its payment interval and converts it to a
 * year. Department sums are collected along the way and end in a grand total.
 */
#include "MemberReports.h"
#include "ReportFrame.h"

#include "platform/Amount.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

namespace reports {

namespace {

// The first of the member's telephone and fax numbers with its label; empty texts when there is none.
std::pair<QString, QString> mitgliedsbeitragPhone(clsADRESSENItem &member)
{
    const std::pair<QString, QString> numbers[] = {
        {QStringLiteral("Telefon privat"), member.TelefonPrivat()},
        {QStringLiteral("Telefon geschäftlich"), member.TelefonGeschaeftlich()},
        {QStringLiteral("Fax privat"), member.FaxPrivat()},
        {QStringLiteral("Fax geschäftlich"), member.FaxGeschaeftlich()}};
    // The order of the array is the order of preference: a fax number appears only when both
    // telephone numbers are empty.
    for (const auto &number : numbers)
        if (!number.second.isEmpty())
            return number;
    return {};
}

// A range's end given alone: the start when that is given, else open upwards.
qint32 completedRangeEnd(qint32 from, qint32 to)
{
    // A negative number means not given: 3 and -1 become 3 to 3, while -1 and -1 become -1 to
    // 9999.
    return to >= 0 ? to : (from >= 0 ? from : 9999);
}

// The preview's columns by payment interval: right edge in cm and instalments per year; index 0 is unused.
struct BeitragsvorschauColumn
{
    float x;
    int perYear;
};
// The index is the payment interval: 1 yearly, 2 half-yearly, 3 quarterly, 4 monthly, 5 one-off.
// The positions therefore do not rise with the index, and they are repeated in the caption table
// of Beitragsvorschau, which must be changed along with them.
const BeitragsvorschauColumn kBeitragsvorschauColumns[] = {{0, 0},     {15.0f, 1},  {13.3f, 2},
                                                           {11.5f, 4}, {10.0f, 12}, {18.3f, 1}};
constexpr float kBeitragsvorschauPerYear = 16.6f;

// The six sums of a department or of the whole preview: by payment interval 1 to 5, and per year.
struct BeitragsvorschauSums
{
    // Six slots let the interval serve as index directly; slot 0 stays unused.
    double byInterval[6] = {};
    double perYear = 0;
};

void beitragsvorschauSumsLine(MemberReport &r, const QString &label, const BeitragsvorschauSums &sums)
{
    const auto amount = [](double value) { return conv::Format(value, QStringLiteral("##,###,##0.00")); };
    r.text(label, -1, -1, 10, true, false);
    // Runs from left to right on the sheet, monthly at 10.0 cm to yearly at 15.0 cm. Only the
    // one-off sum, printed last, carries the line feed.
    for (int zw : {4, 3, 2, 1})
        r.text(amount(sums.byInterval[zw]), kBeitragsvorschauColumns[zw].x, -1, 8, true, false, 3);
    r.text(amount(sums.perYear), kBeitragsvorschauPerYear, -1, 8, true, false, 3);
    r.text(amount(sums.byInterval[5]), kBeitragsvorschauColumns[5].x, -1, 8, true, true, 3);
}

} // namespace

void Mitgliedsbeitrag(const ReportClub &club, qint32 BSVon, qint32 BSBis, qint32 AbtVon, qint32 AbtBis)
{
    // Both ends must be completed before the first test, since the loops below compare with them
    // directly. The open end of 9999 still fits the qint16 that HasABT and HasBS are given.
    BSBis = completedRangeEnd(BSVon, BSBis);
    AbtBis = completedRangeEnd(AbtVon, AbtBis);
    clsADRESSEN members;
    members.OpenCollection(QStringLiteral("Select * from ADRESSEN ORDER BY NAME1, VORNAME ASC"), 0, nullptr, true,
                           false, false);
    MemberReport r(club, "Mitgliedsbeitrag");
    r.headerBlock(QStringLiteral("Mitglieder/Beitrag"),
                  QStringLiteral("Adresse (Mitg-Nr.)                         Telefon            Geburtstag   Abt.  "
                                 "Eintritt    BS   Lfd. Soll"));
    // Taken once, so that every key and exit date is judged against the same moment.
    const QDateTime now = platform::now();
    // The width of the address block, 42 + 1 + 18 + 1 + 12, so that the key lines start to the
    // right of it.
    const QString blanks74(74, QLatin1Char(' '));
    int count = 0;
    money::Amount total;
    for (qint32 i = 1; i <= members.CountAll() && r.ok(); ++i) {
        auto member = members.Item(i);
        // Decides about the address as a whole. A member who passes is printed and counted even if
        // the loops below drop each of his keys.
        if (!member->HasABT(qint16(AbtVon), qint16(AbtBis)) || !member->HasBS(qint16(BSVon), qint16(BSBis)))
            continue;
        const auto [label, number] = mitgliedsbeitragPhone(*member);
        r.line(fixedField(member->FullNameNV() + QStringLiteral(" (") + QString::number(member->MITGL_NR()) +
                              QLatin1Char(')'),
                          42) +
               QLatin1Char(' ') + fixedField(label, 18) + QLatin1Char(' ') +
               fixedField(dateText(member->GEBTAG()), 12));
        r.line(fixedField(member->STRASSE(), 42) + QLatin1Char(' ') + fixedField(number, 18) + QLatin1Char(' ') +
               fixedField(QString::number(printedAge(*member)) + QStringLiteral(" Jahre"), 12));
        r.line(fixedField(member->PLZ() + QLatin1Char(' ') + member->Ort(), 42) + QString(32, QLatin1Char(' ')));
        auto memberships = member->Abteilungen(-1, -1);
        for (qint32 m = 1; memberships && m <= memberships->CountAll(); ++m) {
            auto membership = memberships->Item(m);
            if (AbtVon >= 0 && (membership->NR_ABTEILUNG() < AbtVon || membership->NR_ABTEILUNG() > AbtBis))
                continue;
            auto keys = membership->Beitragsschluessel(-1, -1);
            for (qint32 k = 1; keys && k <= keys->CountAll(); ++k) {
                auto key = keys->Item(k);
                if (key->NR_BS() < BSVon || key->NR_BS() > BSBis)
                    continue;
                // A key without an end date is still running. The comparison includes the time of
                // day, so a key that ended at midnight today is already left out.
                if (!dateText(key->DATUM2()).isEmpty() && key->DATUM2() < now)
                    continue;
                QString amount;
                const QDateTime exit = membership->AUSTRITT();
                // Only an exit in an earlier year replaces the amount and keeps it out of the
                // total; for one in the current year the full yearly amount still counts. In 2024,
                // an exit in June 2023 prints "Aust. 06.23", which fills the 11 characters of the
                // field exactly.
                if (!dateText(exit).isEmpty() && exit.date().year() < now.date().year()) {
                    amount = QStringLiteral("Aust. ") + conv::Format(exit, QStringLiteral("mm.yy"));
                } else {
                    const money::Amount yearly = key->BSBetragJaehrlich();
                    total += yearly;
                    amount = XF_RightAlign(yearly.format(QStringLiteral("0.00")), 11);
                }
                r.line(blanks74 + XF_RightAlign(QString::number(membership->NR_ABTEILUNG()), 5) + QStringLiteral("  ") +
                       fixedField(dateText(membership->EINTRITT()), 11) +
                       XF_RightAlign(QString::number(key->NR_BS()), 4) + QLatin1Char(' ') + fixedField(amount, 11));
            }
        }
        r.line(QString(110, QLatin1Char('-')));
        ++count;
    }
    r.text(QString(), -1, -1, 10);
    r.text(QString::number(count) + QStringLiteral(" Adressen"), -1, -1, 10);
    r.text(QStringLiteral("Summe laufender Beitrag = ") + total.format(QStringLiteral("###,###,##0.00")), -1, -1, 10);
    r.finish();
}

void Beitragsvorschau(const ReportClub &club, const QString &ADR_INRs, const QString &Abteilungen)
{
    MemberReport r(club, "Beitragsvorschau");
    const auto keysOfSelection = numberList(ADR_INRs);
    const auto chosen = numberList(Abteilungen);
    // The standard block's first four lines in 8 points, two empty lines in 10, then the column captions.
    r.headerTop(QStringLiteral("Beitragsvorschau"));
    // An empty list is valid and differs from a text that is no list of numbers. The latter stops
    // the report here, before the departments' text goes into the query below.
    if (!keysOfSelection || !chosen)
        return r.fail(5, QStringLiteral("Die Auswahl oder die Abteilungen sind keine Liste von Nummern."));
    r.headerText(QString(), -1, 10, false, true, 1);
    r.headerText(QString(), -1, 10, false, true, 1);
    const std::pair<const char *, float> captions[] = {{"mtl.", 10.0f},   {"1/4-j.", 11.5f},    {"1/2-j.", 13.3f},
                                                       {"jährl.", 15.0f}, {"lfd. p.a.", 16.6f}, {"einmal.", 18.3f}};
    // Only the last caption carries the line feed, so all six stand on one line.
    for (size_t i = 0; i < std::size(captions); ++i)
        r.headerText(QString::fromUtf8(captions[i].first), captions[i].second, 8, true, i + 1 == std::size(captions),
                     3);
    r.headerText(QString(65, QLatin1Char('-')), 9.3f, 8, false, true, 1);
    r.text(QString(), -1, -1, 10);

    clsSTAMM1 departments;
    // An empty list takes every department; 1,3 narrows the query to NR IN(1,3).
    departments.OpenCollection(chosen->isEmpty() ? QStringLiteral("SELECT * FROM STAMM1 WHERE ART='A' ORDER BY NR ASC")
                                                 : QStringLiteral("SELECT * FROM STAMM1 WHERE ART='A' AND NR IN(") +
                                                       *chosen + QStringLiteral(") ORDER BY NR ASC"));
    auto stammdaten = club.Application.Stammdaten();
    BeitragsvorschauSums grand;
    bool printed = false;
    for (qint32 d = 1; d <= departments.CountAll() && r.ok(); ++d) {
        auto department = departments.Item(d);
        const qint16 nr = qint16(department->NR());
        auto keys = stammdaten->BeitragsschluesselAbteilung(nr);
        // A department without keys, or with a used count of zero or less, gets no block and does
        // not count as printed.
        if (!keys || keys->CountAll() == 0 || stammdaten->UsedCount(nr) <= 0)
            continue;
        printed = true;
        BeitragsvorschauSums sums;
        const QString title =
            QStringLiteral("Abteilung ") + QString::number(nr) + QStringLiteral(" -  ") + department->NAME();
        r.text(title, -1, -1, 8, true);
        r.text(QString(title.size(), QLatin1Char('-')), -1, -1, 8, true);
        r.text(QStringLiteral("Beitragsschlüssel"), -1, -1, 8);
        for (qint32 k = 1; k <= keys->CountAll(); ++k) {
            auto key = keys->Item(k);
            r.text(QStringLiteral("  ") + conv::Format(key->NR(), QStringLiteral("00000")) + QStringLiteral(" - ") +
                       key->NAME(),
                   -1, -1, 8, false, false);
            const int zw = int(key->ZW());
            // The sum is for one instalment; the per-year figures come from multiplying it by the
            // interval's instalments. A monthly key with 50.00 shows 50.00 at 10.0 cm and 600.00
            // per year.
            const double amount =
                club.Application.GetSummeBSBeitrag(qint32(key->NR()), key->JB(), qint16(zw), *keysOfSelection);
            // Guards the array accesses below. A key with another interval is listed by name only
            // and enters no sum.
            const bool known = zw >= 1 && zw <= 5;
            // A one-off sum of zero leaves its column blank, whereas the recurring intervals print
            // 0.00.
            if (known && (zw != 5 || amount > 0))
                r.text(conv::Format(amount, QStringLiteral("##,###,##0.00")), kBeitragsvorschauColumns[zw].x, -1, 8,
                       false, false, 3);
            if (known) {
                sums.byInterval[zw] += amount;
                grand.byInterval[zw] += amount;
                sums.perYear += amount * kBeitragsvorschauColumns[zw].perYear;
            }
            const int perYear = known ? kBeitragsvorschauColumns[zw].perYear : 0;
            // Printed even when empty, because this text carries the line feed that ends the key's
            // row.
            r.text(amount > 0 && known ? conv::Format(amount * perYear, QStringLiteral("##,###,##0.00")) : QString(),
                   kBeitragsvorschauPerYear, -1, 8, false, true, 3);
        }
        beitragsvorschauSumsLine(r, QStringLiteral("gesamt"), sums);
        // The yearly total grows once per department, unlike the interval totals, which grow with
        // each key; adding it in the key loop as well would count it twice.
        grand.perYear += sums.perYear;
        r.text(QString(), -1, -1, 10);
        r.text(QString(), -1, -1, 10);
    }
    r.text(QString(), -1, -1, 10);
    r.text(QString(120, QLatin1Char('-')), -1, -1, 8);
    r.text(QString(), -1, -1, 10);
    beitragsvorschauSumsLine(r, QStringLiteral("SUMME"), grand);
    r.text(QString(), -1, -1, 10);
    // The message does not replace the report: it is still finished, with a grand total of zeros.
    // After an error the message is left out.
    if (!printed && r.ok())
        platform::MsgBox(QStringLiteral("Es konnten keine Daten ermittelt werden. Eventuell sind die vorhandenen "
                                        "Beitragsschlüssel keiner Abteilung zugeordnet."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
    r.finish();
}

} // namespace reports

/*
 * Prints simple lists of addresses, remarks, catalogues, departments, dues keys and member counts.
 * Each function builds its own MemberReport, sets the header, writes its lines and calls finish at
 * the end; a refused input is recorded with fail and returns before that. The loops over
 * collections count from 1 and stop once the report is no longer ok. Columns are made by fixed
 * character widths that must agree with the heading text, except in the statistics, which place
 * their figures by position.
 */
#include "MemberReports.h"
#include "ReportFrame.h"

#include "platform/BasicConversions.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/selection/MemberSelection.h"

namespace reports {

namespace {

const QString kKeineDaten = QStringLiteral(" - keine Daten eingetragen -");

// The four hand-filled columns after an address text: "|" and blanks of each width, "|" between them.
QString adr4SpaltenColumns(const std::array<int, 4> &widths)
{
    // Widths 3, 3, 2 and 2 give a bar before each group of blanks and none after the last, 14
    // characters in all.
    QString columns;
    for (int k = 0; k < 4; ++k)
        columns += QLatin1Char('|') + QString(widths[size_t(k)], QLatin1Char(' '));
    return columns;
}

} // namespace

// Prints three address lines per member with the same empty columns beside each. The address takes
// 35 characters and the four bars 4, so widths of 41 together fill the 80 characters of the dashed
// line between members.
void ADR4Spalten(const ReportClub &club, const std::array<QString, 4> &captions, const std::array<int, 4> &widths,
                 const QString &title, MemberSelection &selection)
{
    MemberReport r(club, "ADR4Spalten", title);
    QString heading = QStringLiteral("Adresse (Mitglieds-Nr.)            |");
    for (int k = 0; k < 4; ++k) {
        const QString caption = captions[size_t(k)];
        // Checked before the header is written, because a caption wider than its column would push
        // the bars of the heading away from those of the lines below.
        if (caption.size() > widths[size_t(k)])
            return r.fail(5, QStringLiteral("Die Spaltenüberschrift \"%1\" ist breiter als ihre Spalte.").arg(caption));
        // The heading text already ends with the first bar, so each caption adds the bar after it
        // and the last one adds none. This matches the columns built for the lines.
        heading += fixedField(caption, widths[size_t(k)]) + (k < 3 ? QStringLiteral("|") : QString());
    }
    r.headerBlock(title, heading);
    const auto keys = numberList(selection.ADR_INRListe());
    // The keys become part of the SQL text and are not bound as parameters, so a list that
    // numberList does not accept must not get past this point.
    if (!keys)
        return r.fail(5, QStringLiteral("Die Auswahl liefert keine Liste von Adressnummern."));
    clsADRESSEN members;
    // With no keys the query is skipped, since standard SQL does not allow an empty IN list. The
    // collection stays empty and the line for no data is printed.
    if (!keys->isEmpty())
        members.OpenComplete(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR IN (") + *keys +
                                 QStringLiteral(") AND KZEHEMALIG=FALSE ORDER BY NAME1 ASC"),
                             QVariantList());
    if (members.CountAll() == 0)
        r.line(kKeineDaten);
    const QString columns = adr4SpaltenColumns(widths);
    for (qint32 i = 1; i <= members.CountAll() && r.ok(); ++i) {
        // Read whole by the one statement above: Item would read each row again.
        auto member = members.Item2(i);
        r.line(fixedField(member->FullNameNV() + QStringLiteral(" (M-Nr.: ") + QString::number(member->MITGL_NR()) +
                              QLatin1Char(')'),
                          35) +
               columns);
        r.line(fixedField(member->STRASSE(), 35) + columns);
        r.line(fixedField(member->PLZ() + QLatin1Char(' ') + member->Ort(), 35) + columns);
        r.line(QString(80, QLatin1Char('-')));
    }
    r.finish();
}

// Prints the text passed in; the address only supplies the name for the header.
void Bemerkungen(const ReportClub &club, clsADRESSENItem &address, const QString &text)
{
    MemberReport r(club, "Bemerkungen");
    r.headerBlock(QStringLiteral("Bemerkungen ") + address.FullNameNV());
    // Cuts by character count, not at words: 170 characters give lines of 80, 80 and 10. An empty
    // text still prints one empty line, because piece 0 is always taken.
    for (qsizetype piece = 0; piece <= text.size() / 80; ++piece)
        r.line(text.mid(piece * 80, 80));
    r.finish();
}

// Prints number and name of each entry. The number field of 5 and a blank put the name at offset
// 6, under its heading.
void Stamm2(const ReportClub &club, clsSTAMM2 &catalogue)
{
    MemberReport r(club, "Stamm2", catalogue.NAME());
    r.headerBlock(catalogue.NAME(), QStringLiteral("Nr    Name"));
    if (catalogue.CountAll() == 0)
        r.line(kKeineDaten);
    for (qint32 i = 1; i <= catalogue.CountAll() && r.ok(); ++i) {
        auto entry = catalogue.Item(i);
        r.line(fixedField(entry->NR(), 5) + QLatin1Char(' ') + entry->NAME());
    }
    r.finish();
}

// Prints one line of 80 characters per department. The head is stored only as an address key, so
// name and telephone are looked up for each department in turn.
void StammABT(const ReportClub &club, clsSTAMM1 &departments)
{
    MemberReport r(club, "StammABT");
    r.headerBlock(QStringLiteral("Abteilungen"),
                  QStringLiteral("Nr    Name                     Abteilungsleiter       Telefon         Verbandsnr"));
    if (departments.CountAll() == 0)
        r.line(kKeineDaten);
    for (qint32 i = 1; i <= departments.CountAll() && r.ok(); ++i) {
        auto department = departments.Item(i);
        // Both stay empty when the department has no head or the address is not found; the line is
        // then printed with blank columns.
        QString head, phone;
        if (department->ABT_ADINR() > 0) {
            clsADRESSEN heads;
            // The key is bound as a parameter. A fresh collection for each department keeps the
            // previous head from showing up in the next line.
            heads.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"),
                                 QVariantList{department->ABT_ADINR()}, true, true);
            if (heads.CountAll() > 0) {
                auto address = heads.Item(1);
                head = address->FullName();
                phone = address->TelefonPrivat();
            }
        }
        r.line(fixedField(numberText(department->NR()), 5) + QLatin1Char(' ') + fixedField(department->NAME(), 24) +
               QLatin1Char(' ') + fixedField(head, 22) + QLatin1Char(' ') + fixedField(phone, 15) + QLatin1Char(' ') +
               fixedField(numberText(department->NR_VERBAND()), 10));
    }
    r.finish();
}

void StammBS(const ReportClub &club, clsSTAMM1 &duesKeys)
{
    MemberReport r(club, "StammBS");
    r.headerBlock(
        QStringLiteral("Beitragsschlüssel"),
        QStringLiteral("Nr    Name                     Abteilung           bis Alter  Zahlungsweise      Betrag"));
    // Has to run before the count and the loop, which would otherwise work on the rows the caller
    // had loaded. It replaces the content of the caller's own collection.
    duesKeys.Refresh(QStringLiteral("SELECT * FROM STAMM1 WHERE ART='B' ORDER BY ABTEILUNG_NR ASC, NR ASC"));
    if (duesKeys.CountAll() == 0)
        r.line(kKeineDaten);
    for (qint32 i = 1; i <= duesKeys.CountAll() && r.ok(); ++i) {
        auto key = duesKeys.Item(i);
        // Both forms are 10 characters wide, a number right-aligned in 9 plus a blank or 10
        // blanks, so the columns after it do not shift. An age of 0 is shown as no limit.
        const QString age = key->BIS_ALTER() > 0 ? XF_RightAlign(numberText(key->BIS_ALTER()), 9) + QLatin1Char(' ')
                                                 : QString(10, QLatin1Char(' '));
        // Eight-point lines: 120 characters stand as wide as the ten-point header of 87.
        r.text(fixedField(numberText(key->NR()), 8) + QLatin1Char(' ') + fixedField(key->NAME(), 33) +
                   QLatin1Char(' ') + fixedField(key->Abteilung(), 30) + QLatin1Char(' ') + age + QStringLiteral("  ") +
                   fixedField(key->Zahlweise(), 24) + QLatin1Char(' ') +
                   XF_RightAlign(conv::Format(key->JB(), QStringLiteral("##,###,##0.00")), 9),
               -1, -1, 8);
    }
    r.finish();
}

// Prints three counts per department, each from its own call to the address collection. No line is
// written in place of an empty department list.
void MitgliederStatistik(const ReportClub &club, MemberSelection *selection, clsADRESSEN &addresses,
                         const QString &departments)
{
    MemberReport r(club, "MitgliederStatistik");
    r.headerBlock(QStringLiteral("Mitglieder-Statistik"));
    r.headerLine(QString());
    const auto chosen = numberList(departments);
    // Without a selection an empty text is passed, so the key list is empty and is handed on like
    // that to each count.
    const auto keys = numberList(selection ? selection->ADR_INRListe() : QString());
    if (!chosen || !keys)
        return r.fail(5, QStringLiteral("Die Abteilungen oder die Auswahl sind keine Liste von Nummern."));
    clsSTAMM1 list;
    // An empty choice drops the IN condition and takes the rows of ART A without restriction. A
    // given one goes into the SQL text, which is why it was checked above.
    list.OpenCollection(chosen->isEmpty() ? QStringLiteral("SELECT * FROM STAMM1 WHERE ART='A' ORDER BY NR ASC")
                                          : QStringLiteral("SELECT * FROM STAMM1 WHERE ART='A' AND NR IN(") + *chosen +
                                                QStringLiteral(") ORDER BY NR ASC"));
    r.text(fixedField(QStringLiteral("Abteilung"), 40), -1, -1, 10, true, false);
    r.text(QStringLiteral("aktiv"), 11.5f, -1, 10, true, false);
    r.text(QStringLiteral("passiv"), 14.0f, -1, 10, true, false);
    r.text(QStringLiteral("gesamt"), 17.0f, -1, 10, true, true);
    r.line(QString(85, QLatin1Char('-')));
    r.line(QString());
    for (qint32 i = 1; i <= list.CountAll() && r.ok(); ++i) {
        auto department = list.Item(i);
        const qint16 nr = qint16(department->NR());
        // The number is filled up with zeros to five digits, so department 7 starts with "00007 -
        // " and the names begin at the same offset.
        r.text(conv::Format(department->NR(), QStringLiteral("00000")) + QStringLiteral(" - ") + department->NAME(), -1,
               -1, 10, false, false);
        // The kinds are the active, the passive and, as an empty text, both together. The total is
        // counted by itself and is not the sum of the other two figures. Order and length must
        // match the positions in the next array.
        const QString kinds[] = {QStringLiteral("A"), QStringLiteral("P"), QString()};
        const float at[] = {12.5f, 15.0f, 18.0f};
        // Only the third figure passes true as the sixth argument, as the last caption above does,
        // so the three figures share one line. Each stands 1.0 to the right of its caption's
        // position, 12.5 against 11.5 for the first.
        for (int k = 0; k < 3; ++k)
            r.text(numberText(conv::CDbl(addresses.AnzahlMitgliederInAbteilung(nr, kinds[k], *keys))), at[k], -1, 10,
                   false, k == 2, 3);
    }
    r.finish();
}

} // namespace reports

// Member exports that give departments, dues keys, honours and functions by their catalogue numbers: one with up to
// three departments each with its own dues key, whose catalogues the club holds already; a short one whose
// catalogues come with the converter.

#include "CatalogueSteps.h"
#include "ConversionRun.h"
#include "ConverterRegistry.h"
#include "FieldRules.h"
#include "MemberLayout.h"
#include "MemberSteps.h"

#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

namespace converters {

namespace {

// --- Numbered departments and honours ---

struct DepartmentFields
{
    // The four members are field numbers within a line, not values. With {31, 32, 33, 34}, the
    // department number is read from field 31, its state from 32, the entry date from 33 and the
    // dues key from 34.
    int department;
    int aktiv;
    int entry;
    int duesKey;
};
// The main club is not listed here; its values come from fields 15, 17, 27 and 29. The afterSave
// hook walks this table, so another department block needs just another row.
const DepartmentFields furtherDepartments[] = {{31, 32, 33, 34}, {36, 37, 38, 39}};

// The layout has no mainClub entry because the main-club state is read from field 27. The
// beforeSave hook creates the membership instead and does not use its third parameter.
const MemberLayout numberedLayout = {
    .reading = Reading::WholeFileTerminated,
    .trimFields = true,
    .fields = {{1, "MITGL_NR", Take::Number},
               {2, "ANREDE"},
               {3, "VORNAME"},
               {4, "NAME1"},
               {5, "STRASSE"},
               {6, "PLZ", Take::PostalCode},
               {7, "Ort"},
               {8, "GEBTAG", Take::Birthday},
               {9, "GESCHLECHT", Take::Upper},
               {22, "KONTO_NR", Take::Account},
               {24, "KTOINH1"}},
    .communication = {{10, 1}, {13, 7}},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            // Unlike a plain either-or, a gender other than "m" or "w" leaves the letter
            // salutation untouched, so no form of address is invented for it.
            const QString gender = line.field(9);
            if (gender == QLatin1String("m") || gender == QLatin1String("w"))
                member.setBR_ANREDE(letterSalutation(gender == QLatin1String("m") ? Salutation::Man : Salutation::Woman,
                                                     line.field(4)) +
                                    QStringLiteral(", "));
            // The default is the invoice here: a lower-case "l" alone means direct debit, and an
            // empty field is invoiced.
            member.setZAHLART(line.field(21) == QLatin1String("l") ? directDebit() : invoice());
            takeBank(line, member, line.field(23));
            // The layout takes the account holder from field 24. If no bank code is present after
            // takeBank, the holder is cleared again, so this test must stay behind that call.
            if (member.BLZ().isEmpty())
                member.setKTOINH1(QString());
            // The state is upper-cased, so "a" in field 27 is stored as "A". The row is kept for
            // the dues key that follows.
            const auto main = addMembership(line, member, 0, entryDate(line.field(15)), anyDate(line.field(17)), true,
                                            line.field(27).toUpper());
            if (!line.field(29).isEmpty())
                addDuesKeyOfField(line, *main, 29);
        },
    .afterSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            // 1 January 1980 stands in where the file gives no usable date. The function below
            // shows it: an unreadable field 52 falls back to this day.
            const QDateTime undated = dayOf(1980, 1, 1);
            // Honours stand in pairs of adjacent fields, hence the step of two: 54/55, 56/57,
            // 58/59, 60/61 and 62/63, five at most.
            for (int field = 54; field <= 62; field += 2)
                addHonourOfFields(line, member, field, field + 1, undated);
            // The empty test comes first, so that a member without a function does not reach the
            // number conversion. A text that yields no whole number adds no function.
            if (!line.field(51).isEmpty())
                if (const std::optional<qint32> function = wholeNumberOf(line, 51))
                    addFunction(line, member, *function, anyDate(line.field(52)).value_or(undated));
            // A null row means no membership was added, and then its dues key is left out as well.
            for (const DepartmentFields &fields : furtherDepartments) {
                const auto row =
                    addMembershipOfField(line, member, fields.department, entryDate(line.field(fields.entry)),
                                         line.field(fields.aktiv).toUpper());
                // A key of "0" counts as none, like an empty field. With "3", "a", a date and "0"
                // in fields 31 to 34, the member joins department 3 with state "A" and gets no
                // dues key.
                const QString key = line.field(fields.duesKey);
                if (row && !key.isEmpty() && key != QLatin1String("0"))
                    addDuesKeyOfField(line, *row, fields.duesKey);
            }
        },
};

// --- Short format with seeded catalogues ---

void shortFormatCatalogues(ConversionRun &run)
{
    // The lines refer to departments by these numbers, so the gap at 4 must stay; closing it would
    // move members to another department. Two of the dues keys below belong to departments 3 and
    // 5.
    seedDepartments(run, {{1, "Fußball"}, {2, "Turnen"}, {3, "Karate"}, {5, "Tennis"}});
    // An entry gives the department, the key number, the name and the amount. Department 0 is the
    // main club; keys 30 and 50 belong to departments 3 and 5.
    seedDuesKeys(run, {{0, 1, "Jugendbeitrag", 20},
                       {0, 2, "Einzelbeitrag", 32},
                       {0, 3, "Familienbeitrag", 44},
                       {0, 4, "Ehepaarbeitrag", 40},
                       {0, 6, "Seniorenbeitrag", 20},
                       {0, 7, "Mutter-Kind-Beitrag", 20},
                       {0, 9, "Rechnungsgebühr", 5},
                       {0, 80, "Beitragsfrei Familie", 0},
                       {0, 81, "Beitragsfrei Kind", 0},
                       {0, 90, "Beitragsfrei ÜL SR", 0},
                       {3, 30, "Karatebeitrag", 0},
                       {5, 50, "Tennisbeitrag", 0}});
    // "EH" is the list of honours. Its numbers are the ones the member lines carry, so their gaps
    // must be kept as well.
    seedEntries(run, QStringLiteral("EH"),
                {{10, "Mitglied bronze"},
                 {11, "Mitglied silber"},
                 {12, "Mitglied gold"},
                 {15, "Anerkennung Verein"},
                 {16, "Vereinsehrennadel silber"},
                 {17, "Vereinsehrennadel gold"},
                 {20, "SR bronze"},
                 {21, "SR silber"},
                 {22, "SR gold"},
                 {23, "Fachverband bronze"},
                 {24, "Fachverband silber"},
                 {25, "Fachverband gold"},
                 {26, "Landesfachverband bronze"},
                 {27, "Landesfachverband silber"},
                 {28, "Landesfachverband gold"},
                 {30, "Sportkreis silber"},
                 {31, "Sportkreis gold"},
                 {32, "KMVO bronze"},
                 {33, "KMVO silber"},
                 {35, "Sportjugend bronze"},
                 {36, "Sportjugend silber"},
                 {37, "Sportjugend gold"},
                 {40, "Turngau"},
                 {41, "Turnverband silber"},
                 {42, "Turnverband gold"},
                 {45, "Landesehrennadel"}});
}

// Surname and first name are swapped against numberedLayout: field 3 is NAME1 here and field 4
// VORNAME. In mainClub, field 11 is the entry date and 0 says that there is no exit field.
const MemberLayout shortFormatLayout = {
    .reading = Reading::WholeFileTerminated,
    .fields = {{1, "MITGL_NR", Take::Number},
               {2, "ANREDE"},
               {3, "NAME1"},
               {4, "VORNAME"},
               {5, "STRASSE"},
               {6, "PLZ", Take::PostalCode},
               {7, "Ort"},
               {8, "GEBTAG", Take::Birthday},
               {9, "GESCHLECHT", Take::Upper},
               {13, "KONTO_NR", Take::Account}},
    .mainClub = MainClubFields{11, 0},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main) {
            member.setZAHLART(line.field(10).toLower() == QLatin1String("bar") ? invoice() : directDebit());
            // As in the other layouts with a named bank, the name in field 14 is used only if
            // field 12 yields a bank code.
            const QString bank = accountDigits(line.field(12));
            takeNamedBank(line, member, bank, bank.isEmpty() ? QString() : line.field(14));
            // The number of field 15 goes to main, the membership from the mainClub entry; an
            // empty field is skipped.
            if (!line.field(15).isEmpty())
                addDuesKeyOfField(line, *main, 15);
        },
    .afterSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            // The format has neither a state nor an entry date per department, so both memberships
            // are active and start on the main club's entry date in field 11.
            for (const int field : {16, 17})
                addMembershipOfField(line, member, field, entryDate(line.field(11)), QStringLiteral("A"));
            // The pairs are 18/19, 20/21 and 22/23, which ends at the last of the 23 fields. No
            // substitute date is passed, in contrast to the 1980 date of numberedLayout.
            for (const int field : {18, 20, 22})
                addHonourOfFields(line, member, field, field + 1, std::nullopt);
        },
};

} // namespace

// Only the short format passes a catalogue function. The numbers in daten_neu.txt must be in the
// club's catalogues beforehand, as that converter seeds none.
std::vector<ConverterDefinition> numberedExportConverters()
{
    return {memberFileConverter(QStringLiteral("datenneu"),
                                QStringLiteral("Mitgliederexport mit bis zu drei Abteilungen, Beitragsschlüsseln, "
                                               "Ehrungen und einer Funktion als Katalognummern; die Kataloge müssen "
                                               "die Nummern enthalten"),
                                QStringLiteral("daten_neu.txt"), numberedLayout),
            memberFileConverter(QStringLiteral("kurzformat"),
                                QStringLiteral("Kurzer Mitgliederexport (23 Felder); legt Abteilungen, "
                                               "Beitragsschlüssel und Ehrungen des Vereins an"),
                                QStringLiteral("daten.txt"), shortFormatLayout, shortFormatCatalogues)};
}

} // namespace converters

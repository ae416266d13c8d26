// Member files of two clubs: one with a yes/no column per department and a year column per honour, whose
// catalogues come with the converter; one that groups families by a number and names residential areas and a
// status word in words.

#include "CatalogueSteps.h"
#include "ConversionRun.h"
#include "ConverterRegistry.h"
#include "FieldRules.h"
#include "MemberLayout.h"
#include "MemberSteps.h"

#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

#include <cmath>
#include <map>

namespace converters {

namespace {

// --- Department columns and honour years ---

void departmentColumnCatalogues(ConversionRun &run)
{
    // The numbers are tied to departmentColumnLayout, which computes them from the column: field
    // 18 gives 10 and field 24 gives 70. Renumbering a department here means changing that formula
    // too.
    seedDepartments(run, {{10, "Fussball"},
                          {20, "Handball"},
                          {30, "Rahrfahren"},
                          {40, "Schwimmen"},
                          {50, "Tennis"},
                          {60, "Turnen"},
                          {70, "Volleyball"}});
    seedDuesKeys(run, {{0, 1, "Kinder/Schüler bis 14 Jahre", 45},
                       {0, 2, "Zweitmitglied", 54},
                       {0, 3, "Rentner", 54},
                       {0, 4, "Schüler/Student/Azubi über 18 Jahre", 54},
                       {0, 6, "15-18 Jahre", 54},
                       {0, 7, "Einzelmitglied über 18 Jahre", 94},
                       {0, 8, "Familienbeitrag", 139},
                       {0, 0, "Beitragsfrei", 0}});
    // These numbers also follow from the file: the year columns 29 to 39 become honours 1 to 11,
    // in this order.
    seedEntries(run, QStringLiteral("EH"),
                {{1, "Ehrennadel Silber"},
                 {2, "Ehrennadel Gold"},
                 {3, "Ehrenplakette Silber"},
                 {4, "Ehrenplakette Gold"},
                 {5, "Treuenadel Silber"},
                 {6, "Treuenadel Gold"},
                 {7, "Treueplakette Silber"},
                 {8, "Treueplakette Gold"},
                 {9, "Leistungsnadel Silber"},
                 {10, "Leistungsnadel Gold"},
                 {11, "Ehrenmitglied"}});
}

// Layout of the file with one column per department. `fields` copies single columns into the
// member; what depends on several columns or needs a choice is done in the two functions.
// `beforeSave` uses `main` without a null test, so it depends on `mainClub` being set. The members
// have to be initialised in the order MemberLayout declares them.
const MemberLayout departmentColumnLayout = {
    .reading = Reading::WholeFileTerminated,
    .fields = {{3, "MITGL_NR", Take::Value},
               {7, "VORNAME"},
               {6, "NAME1"},
               {8, "STRASSE"},
               {9, "PLZ", Take::PostalCode},
               {10, "Ort"},
               {11, "GEBTAG", Take::Birthday}},
    .communication = {{2, 5}},
    .mainClub = MainClubFields{12, 0},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main) {
            if (line.field(4) == QLatin1String("1"))
                member.setZEITUNG(QStringLiteral("J"));
            // Only W or w makes a woman; an empty or unknown entry is treated as a man, in the
            // salutations too.
            const bool woman = line.field(5).toUpper() == QLatin1String("W");
            member.setGESCHLECHT(woman ? QStringLiteral("W") : QStringLiteral("M"));
            member.setANREDE(woman ? QStringLiteral("Frau") : QStringLiteral("Herr"));
            member.setBR_ANREDE(letterSalutation(woman ? Salutation::Woman : Salutation::Man, line.field(6)));
            // The account decides the whole payment block: without digits in field 27 the bank and
            // account holder are passed on empty whatever the file says, and the member is
            // invoiced instead of debited.
            const QString account = accountDigits(line.field(27));
            member.setKONTO_NR(account);
            takeNamedBank(line, member, account.isEmpty() ? QString() : line.field(26),
                          account.isEmpty() ? QString() : line.field(25));
            member.setKTOINH1(account.isEmpty() ? QString() : line.field(28));
            member.setZAHLART(account.isEmpty() ? invoice() : directDebit());
            // An exit date still to come keeps the membership active until then.
            if (const std::optional<QDateTime> exit = anyDate(line.field(13))) {
                // The date is stored in either case, but the status changes only for a day before
                // today: an exit dated today still counts as active.
                main->setAUSTRITT(*exit);
                if (*exit < todayDate())
                    main->setAKTIV(QStringLiteral("P"));
            }
            addDuesKeyOfField(line, *main, 14);
            // Has to follow the exit check, because each department membership is given the status
            // `main` has by now. Field 18 becomes department 10, field 20 becomes 30.
            for (int field = 18; field <= 24; ++field)
                if (line.field(field) == QLatin1String("1"))
                    addMembership(line, member, (field - 17) * 10, entryDate(line.field(12)), std::nullopt, false,
                                  main->AKTIV());
        },
    .afterSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            for (int field = 29; field <= 39; ++field) {
                const QString year = line.field(field);
                if (year.isEmpty())
                    continue;
                // The file gives only a year, so the honour is dated 1 January: "1998" is read as
                // 01.01.1998.
                const std::optional<QDateTime> date = anyDate(QStringLiteral("01.01.") + year);
                if (!date)
                    return line.refuse(QStringLiteral("Feld %1 („%2“) ist kein Jahr").arg(field).arg(year));
                addHonour(line, member, field - 28, date);
            }
        },
};

// --- Family numbers, residential areas and status words ---

// The characteristic of a status word in lower case; 0 for any other word.
qint32 characteristicOfStatus(const QString &word)
{
    // The keys must be lower case, since the word is lowered before the search. This converter
    // seeds no characteristics, so 1 to 5 have to fit the club's own catalogue.
    static const std::map<QString, qint32> characteristics = {{QStringLiteral("abzuholen"), 1},
                                                              {QStringLiteral("ausgegeben"), 2},
                                                              {QStringLiteral("gesperrt"), 3},
                                                              {QStringLiteral("zurück"), 4},
                                                              {QStringLiteral("nicht ausgegeben"), 5}};
    // The whole word must match, which keeps "nicht ausgegeben" apart from "ausgegeben".
    const auto found = characteristics.find(word.toLower());
    return found == characteristics.end() ? 0 : found->second;
}

// A number written with at least eight digits, leading zeros filling.
QString eightDigits(double value)
{
    const qint64 whole = std::llround(value);
    // The sign is put in front after the padding: 1234 gives 00001234, -42 gives -00000042. Longer
    // numbers are not cut, so 123456789 keeps its nine digits.
    const QString digits = QString::number(std::llabs(whole)).rightJustified(8, QLatin1Char('0'));
    return whole < 0 ? QStringLiteral("-") + digits : digits;
}

// Layout of the file with family numbers and residential areas. `beforeSave` also works on shared
// state of the run, namely the payer found for a family and the residential areas that earlier
// lines added, so the order of the lines in the file matters.
const MemberLayout residentialAreaLayout = {
    .reading = Reading::WholeFileTerminated,
    .fields = {{2, "MITGL_NR", Take::Value},
               {3, "NAME1"},
               {15, "PLZ", Take::PostalCode},
               {16, "Ort"},
               {20, "BERUF"},
               {21, "TEXTFELD2"},
               {8, "GEBTAG", Take::Birthday},
               {26, "KTOINH1", Take::NotEmpty}},
    .communication = {{18, 1}, {19, 5}},
    .mainClub = MainClubFields{22, 23},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main) {
            // Both numbers are fetched before the test; if either is missing, the rest of the
            // function is left out, so no family, payment or area is set.
            const std::optional<double> familyValue = valueOf(line, 1);
            const std::optional<double> number = valueOf(line, 5);
            if (!familyValue || !number)
                return;
            const double family = std::max(0.0, *familyValue);
            member.setFAM_NR(family);
            const QString firstName = line.field(4);
            member.setVORNAME(firstName.isEmpty() ? QStringLiteral("-") : firstName);
            member.setSTRASSE(line.field(13) + QLatin1Char(' ') + line.field(14));
            member.setTEXTFELD1(eightDigits(*number));
            member.setGESCHLECHT(QStringLiteral("M"));
            // Field 30 alone decides between debit and invoice; field 28 is used only if field 29
            // holds digits.
            const QString account = accountDigits(line.field(30));
            member.setKONTO_NR(account);
            member.setZAHLART(account.isEmpty() ? invoice() : directDebit());
            const QString bank = accountDigits(line.field(29));
            takeNamedBank(line, member, bank, bank.isEmpty() ? QString() : line.field(28));
            // Without a family member with an account saved before, the member pays for itself.
            if (const qint32 payer = line.run().familyPayer(family))
                member.setZAHL_ADINR(payer);
            const QString area = line.field(17);
            if (!area.isEmpty()) {
                const qint32 nr = catalogueNumberByName(line, *line.run().Wohngebiete(), QStringLiteral("WO"), area);
                // A refused new area comes back as 0; leaving here keeps that 0 out of the member
                // record and adds no dues key.
                if (!line.stands())
                    return;
                member.setWOHNGEBIET(nr);
            }
            addDuesKeyOfField(line, *main, 6);
        },
    .afterSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            // An empty or unlisted status gives 0 and adds nothing. A known one is entered with
            // the day of the run as its date.
            if (const qint32 characteristic = characteristicOfStatus(line.field(25)))
                addCharacteristic(line, member, characteristic, todayDate());
        },
};

} // namespace

std::vector<ConverterDefinition> columnFileConverters()
{
    // Only the first converter passes a catalogue function, because its layout computes department
    // and honour numbers that must match the seeded ones. The second adds just the residential
    // areas it meets.
    return {memberFileConverter(QStringLiteral("spartenspalten"),
                                QStringLiteral("Mitgliederliste mit einer Spalte je Abteilung und Ehrungsjahren; legt "
                                               "die Abteilungen, Beitragsschlüssel und Ehrungen des Vereins an"),
                                QStringLiteral("daten.txt"), departmentColumnLayout, departmentColumnCatalogues),
            memberFileConverter(QStringLiteral("wohngebiete"),
                                QStringLiteral("Mitgliederliste mit Familiennummern, Wohngebieten und Statuswörtern; "
                                               "legt fehlende Wohngebiete an; die Beitragsschlüssel müssen im Katalog "
                                               "stehen"),
                                QStringLiteral("Mitglieder.txt"), residentialAreaLayout)};
}

} // namespace converters

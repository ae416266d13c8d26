// Member exports whose departments come with their dues, with the club's catalogues seeded first: a football and
// tennis club whose dues keys follow from the amounts paid, and a wide family export whose later family members are
// paid for by the first.

#include "CatalogueSteps.h"
#include "ConversionRun.h"
#include "ConverterRegistry.h"
#include "FieldRules.h"
#include "MemberLayout.h"
#include "MemberSteps.h"

#include "platform/BasicConversions.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

#include <map>

namespace converters {

namespace {

// --- Football and tennis with dues amounts ---

constexpr qint32 football = 10;
// These two numbers tie the seeded catalogue, the table in keyOfAmount and the memberships added
// in afterSave together, so the three have to go on using the same constants.
constexpr qint32 tennis = 20;

// Each row of the dues keys holds the department, the key number, the name and the yearly amount;
// department 0 is the main club. The amounts come back in keyOfAmount, which finds the key by
// them: 60 in department 0 is key 4 in both places. An amount changed here has to be changed there
// too, or the file's amounts no longer find their key.
void footballTennisCatalogues(ConversionRun &run)
{
    seedDepartments(run, {{football, "Fussball"}, {tennis, "Tennis"}});
    seedDuesKeys(run, {{0, 1, "Erwachsene", 25},
                       {0, 2, "Jugendliche ab 16", 15},
                       {0, 3, "Jugendliche bis 15", 10},
                       {0, 4, "Familienbeitrag", 60},
                       {football, 11, "Erwachsene", 15},
                       {football, 12, "Jugendliche ab 16", 12},
                       {football, 13, "Jugendliche bis 15", 10},
                       {football, 14, "Familienbeitrag", 40},
                       {tennis, 21, "Erwachsene", 45},
                       {tennis, 22, "Jugendliche ab 16", 45},
                       {tennis, 23, "Jugendliche bis 15", 25},
                       {tennis, 24, "Familienbeitrag", 115}});
}

// The dues key a yearly amount gives in a department; 0 for an amount the department has no key for. Tennis's 45 is
// the adults' key or the youths' by age.
qint32 keyOfAmount(qint32 department, double yearly, int age)
{
    // The department is part of the map key because the same amount means different keys: 10 is
    // key 3 in the main club and 13 in football, 25 is key 1 in the main club and 23 in tennis.
    // The amounts are compared exactly, so 25.5 finds nothing.
    static const std::map<std::pair<qint32, double>, qint32> keys = {
        {{0, 25}, 1},         {{0, 15}, 2},         {{0, 10}, 3},         {{0, 60}, 4},       {{football, 15}, 11},
        {{football, 12}, 12}, {{football, 10}, 13}, {{football, 40}, 14}, {{tennis, 25}, 23}, {{tennis, 115}, 24}};
    // One pair of department and amount can lead to only one key in the map, so tennis's 45 is
    // decided ahead of it: a member of 18 gets key 21, one of 17 key 22.
    if (department == tennis && yearly == 45)
        return age > 17 ? 21 : 22;
    const auto found = keys.find({department, yearly});
    return found == keys.end() ? 0 : found->second;
}

// The dues key of an amount field on the membership; an empty field or 0 assigns none, an amount without a key is
// named in the log.
void keyOfAmountField(Line &line, clsADRESSENItem &member, clsABTEILUNGENItem &membership, int field)
{
    // A text that does not begin with a number counts as 0 too and therefore passes without a
    // notice.
    const double yearly = numericValue(line.field(field));
    if (yearly == 0)
        return;
    // The department is read from the membership, which must carry its number by now, and the age
    // from the member, whose birthday must be set. The 0 of keyOfAmount works as "no key" because
    // no key in its table has that number.
    if (const qint32 key = keyOfAmount(membership.NR_ABTEILUNG(), yearly, member.ALTER()))
        addDuesKey(line, membership, key);
    else
        line.notice(QStringLiteral("Für den Betrag %1 in Abteilung %2 gibt es keinen Beitragsschlüssel")
                        .arg(line.field(field))
                        .arg(membership.NR_ABTEILUNG()));
}

// The file gives only the year: "2004" becomes 01.01.2004. When the text put together is no
// readable date, entryDate gives today.
QDateTime entryYear(const QString &year)
{
    return entryDate(QStringLiteral("01.01.") + year);
}

// This layout names no main-club fields. Instead beforeSave adds the membership in department 0
// itself, and afterSave finds it again with membershipOf to give it its dues key; without the
// first step the second would have no membership to work on.
const MemberLayout footballTennisLayout = {
    .reading = Reading::WholeFileTerminated,
    .trimFields = true,
    .takenNumber = Line::TakenNumber::Renumber,
    .fields =
        {{1, "MITGL_NR", Take::Value}, {3, "VORNAME"}, {2, "NAME1"}, {5, "STRASSE"}, {7, "GEBTAG", Take::Birthday}},
    .communication = {{6, 1}},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            // The postal code is the first word, the town all after it.
            const QString place = line.field(4);
            // "12345 Bad Musterort" gives "12345" and "Bad Musterort". Further blanks after the
            // postal code are trimmed off the town.
            member.setPLZ(place.section(QLatin1Char(' '), 0, 0));
            member.setOrt(place.section(QLatin1Char(' '), 1).trimmed());
            // One test decides the sex, the salutation and the letter salutation, so the three
            // agree with each other. Whatever is not "M" or "m", an empty field included, counts
            // as a woman.
            const bool man = line.field(8).toUpper() == QLatin1String("M");
            member.setGESCHLECHT(man ? QStringLiteral("M") : QStringLiteral("W"));
            member.setANREDE(man ? QStringLiteral("Herr") : QStringLiteral("Frau"));
            member.setBR_ANREDE(letterSalutation(man ? Salutation::Man : Salutation::Woman, line.field(2)));
            // The account number decides the payment kind. A text that does not begin with a
            // digit, such as an IBAN, gives no digits and so leads to invoice with an empty bank
            // name.
            const QString account = accountDigits(line.field(14));
            member.setKONTO_NR(account);
            member.setZAHLART(account.isEmpty() ? invoice() : directDebit());
            if (account.isEmpty())
                member.setBANKNAME(QString());
            else
                takeNamedBank(line, member, line.field(15), line.field(16));
            addMembership(line, member, 0, entryYear(line.field(9)));
        },
    .afterSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            keyOfAmountField(line, member, *membershipOf(member, 0), 20);
            // The flag must read exactly "WAHR"; otherwise no membership is added and the
            // department's amount field is not looked at. Football takes its entry year from field
            // 9, as the main club does, while tennis has its own in field 10.
            if (line.field(11) == QLatin1String("WAHR"))
                keyOfAmountField(line, member, *addMembership(line, member, football, entryYear(line.field(9))), 18);
            if (line.field(13) == QLatin1String("WAHR"))
                keyOfAmountField(line, member, *addMembership(line, member, tennis, entryYear(line.field(10))), 19);
        },
};

// --- Wide family export ---

constexpr qint32 swimming = 25;
// This is the number of a dues key, not of a department: in the catalogue below, department 10 is
// handball.
constexpr qint32 swimmingDues = 10;

void wideFamilyCatalogues(ConversionRun &run)
{
    seedDepartments(run, {{1, "Badminton"},
                          {3, "Basketball"},
                          {7, "Fußball"},
                          {89, "Gymnastik"},
                          {10, "Handball"},
                          {34, "Herzsport"},
                          {15, "Leichtathletik"},
                          {35, "Volleyball"},
                          {42, "Lungensport"},
                          {swimming, "Schwimmen"},
                          {40, "Taekwon-Doo"},
                          {29, "Tanzen"},
                          {41, "Theater"},
                          {32, "Tischtennis"},
                          {33, "Turnen"}});
    seedDuesKeys(run, {{0, 1, "Schüler, Studenten", 40},
                       {0, 3, "Mitglieder über 16 Jahre", 70},
                       {0, 4, "Familienbeitrag", 125},
                       {swimming, swimmingDues, "Abteilungsbeitrag Schwimmen", 40}});
}

// Surname and first name of a full name written surname first, with blanks or a comma between; the first name of
// its own field when the full name has none, else one blank.
std::pair<QString, QString> nameOfFields(const QString &fullName, const QString &firstName)
{
    // "Muster Anna Maria" gives "Muster" and "Anna Maria". For "Muster" alone the first name comes
    // from its own field.
    QString surname = fullName.section(QLatin1Char(' '), 0, 0);
    QString first = fullName.section(QLatin1Char(' '), 1).trimmed();
    if (first.isEmpty())
        first = firstName;
    // The comma is tried only when neither the blank nor the separate field has given a first
    // name: "Muster,Anna" with an empty field gives "Muster" and "Anna".
    if (first.isEmpty() && fullName.contains(QLatin1Char(','))) {
        surname = fullName.section(QLatin1Char(','), 0, 0);
        first = fullName.section(QLatin1Char(','), 1).trimmed();
    }
    return {surname, first.isEmpty() ? QStringLiteral(" ") : first};
}

const MemberLayout wideFamilyLayout = {
    .reading = Reading::WholeFileTerminated,
    .memberNumber = -2,
    .fields = {{30, "TITEL"},
               {12, "STRASSE"},
               {14, "PLZ", Take::PostalCode},
               {15, "Ort"},
               {226, "GEBTAG", Take::Birthday},
               {23, "KONTO_NR", Take::Account}},
    .mainClub = MainClubFields{227, 0},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            // The family number comes first because the search for the payer at the end needs it.
            // Without one the step ends here and sets neither names nor payment kind.
            const std::optional<double> family = valueOf(line, 2);
            if (!family)
                return;
            member.setFAM_NR(*family);
            const auto [surname, first] = nameOfFields(line.field(9), line.field(10));
            member.setNAME1(surname);
            member.setVORNAME(first);
            const bool man = line.field(17) == QLatin1String("0");
            member.setANREDE(man ? QStringLiteral("Herr") : QStringLiteral("Frau"));
            member.setGESCHLECHT(man ? QStringLiteral("M") : QStringLiteral("W"));
            // Empty fields are left out before joining, so the remark gets no blank line when only
            // one of the two holds a text, and it is empty when neither does.
            QStringList remark;
            for (const int field : {29, 34})
                if (!line.field(field).isEmpty())
                    remark << line.field(field);
            member.setBEMERKUNG(remark.join(QStringLiteral("\r\n")));
            member.setZAHLART(line.field(19) == QLatin1String("6") ? invoice() : directDebit());
            const QString bank = accountDigits(line.field(22));
            takeNamedBank(line, member, bank, bank.isEmpty() ? QString() : line.field(20));
            // A payer is set only when the run knows a head for the family; 0 means there is none.
            // Since the first member of a family pays for the later ones, the order of the lines
            // decides who pays.
            if (const qint32 payer = line.run().familyHead(*family))
                member.setZAHL_ADINR(payer);
        },
    .afterSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            const QString key = line.field(47);
            if (!key.isEmpty() && key != QLatin1String("0"))
                addDuesKeyOfField(line, *membershipOf(member, 0), 47);
            // The departments take the same entry date as the main club, from field 227, or today
            // when it cannot be read.
            const QDateTime entry = entryDate(line.field(227));
            // Each department field is followed by its dues flag: 52 by 53 and 58 by 59. With 25
            // in field 58 and "1" in field 59, the new swimming membership gets dues key 10. The
            // membership may be missing, so it is tested before use.
            for (const int field : {52, 58}) {
                const auto membership = addMembershipOfField(line, member, field, entry, QStringLiteral("A"));
                if (membership && membership->NR_ABTEILUNG() == swimming && line.field(field + 1) == QLatin1String("1"))
                    addDuesKey(line, *membership, swimmingDues);
            }
        },
};

} // namespace

std::vector<ConverterDefinition> departmentDuesConverters()
{
    // A layout and its catalogue routine belong together, because the layout works with the
    // numbers the routine seeds, such as keys 11 to 14 for football or key 10 for swimming.
    return {memberFileConverter(QStringLiteral("fussballtennis"),
                                QStringLiteral("Mitgliederexport mit Fußball- und Tennisabteilung und "
                                               "Beitragsbeträgen; legt Abteilungen und Beitragsschlüssel an"),
                                QStringLiteral("daten.txt"), footballTennisLayout, footballTennisCatalogues),
            memberFileConverter(QStringLiteral("familienexport"),
                                QStringLiteral("Breiter Familienexport mit Abteilungsspalten; spätere "
                                               "Familienmitglieder zahlen über das erste; legt Abteilungen und "
                                               "Beitragsschlüssel an"),
                                QStringLiteral("daten.txt"), wideFamilyLayout, wideFamilyCatalogues)};
}

} // namespace converters

// Member lists of 86, 122 and 31 fields: departments, dues keys, honours and functions given by name, found in the
// club's catalogues or added to them on the way.

#include "CatalogueSteps.h"
#include "ConversionRun.h"
#include "ConverterRegistry.h"
#include "FieldRules.h"
#include "MemberLayout.h"
#include "MemberSteps.h"

#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

namespace converters {

namespace {

// A dues key column group: its name, payment interval ("halbj." or "jährlich") and amount per interval.
struct DuesColumns
{
    // All three are field numbers within the line, not values: {56, 63, 70} means the name in
    // field 56, the interval in field 63 and the amount in field 70.
    int name;
    int interval;
    int amount;
};

// The number of the dues key the group names, found by name or added for the department; the yearly amount of a
// half-yearly key is twice the amount of the file when `perInterval` (the main club's keys of the long lists),
// else the amount as it stands. What a new key assumes is named in the log. 0 when the group names none.
qint32 listDuesKey(Line &line, const DuesColumns &columns, qint32 department, bool perInterval)
{
    const QString name = line.field(columns.name);
    // 0 also comes back for a line already refused, so callers test the result once and add no key
    // in either case.
    if (name.isEmpty() || !line.stands())
        return 0;
    // Lower case lets "Halbj." and "halbj." count as the same interval; the messages below quote
    // the field as the file writes it.
    const QString interval = line.field(columns.interval).toLower();
    const QString amountText = line.field(columns.amount);
    // The callback describes a key that is new to the catalogue; it refuses the line when amount
    // or interval cannot be read.
    return duesKeyByName(line, name, [&](clsSTAMM1Item &key) {
        describeDuesKey(key, department, name);
        const std::optional<money::Amount> yearly = amount(amountText);
        if (!yearly)
            return line.refuse(QStringLiteral("Feld %1 („%2“) ist kein Betrag").arg(columns.amount).arg(amountText));
        const bool halfYearly = interval == QLatin1String("halbj.");
        // An amount of 30 with "halbj." becomes a yearly 60 when perInterval is set and stays 30
        // when it is not; with "jährlich" it is 30 either way.
        const money::Amount jb = perInterval && halfYearly ? *yearly * 2 : *yearly;
        key.setJB(jb.toDouble());
        // ZW is 2 for half-yearly and 1 for yearly payment. Other texts refuse the line, an empty
        // interval included, because a new key needs one of the two.
        if (halfYearly)
            key.setZW(2);
        else if (interval == QStringLiteral("jährlich"))
            key.setZW(1);
        else
            return line.refuse(QStringLiteral("Zahlweise „%1“ des Beitragsschlüssels „%2“ ist unbekannt")
                                   .arg(line.field(columns.interval), name));
        // The four texts go in with one arg call, which replaces them in a single pass, so a key
        // name that itself contains "%2" is shown unchanged.
        line.notice(QStringLiteral("neuer Beitragsschlüssel „%1“: %2, Jahresbetrag %3 (%4)")
                        .arg(name, halfYearly ? QStringLiteral("halbjährlich") : QStringLiteral("jährlich"),
                             jb.toText(),
                             perInterval && halfYearly
                                 ? QStringLiteral("der Betrag %1 aus Feld %2 gilt je Halbjahr")
                                       .arg(amountText)
                                       .arg(columns.amount)
                                 : QStringLiteral("der Betrag aus Feld %1 gilt als Jahresbetrag").arg(columns.amount)));
    });
}

// The payment code: "r" invoice, anything else direct debit.
QString paymentKind(Line &line, int field)
{
    // Upper and lower case count alike, and an empty field means direct debit.
    return line.field(field).toLower() == QLatin1String("r") ? invoice() : directDebit();
}

// A named honour and function with their dates.
void namedHonour(Line &line, clsADRESSENItem &member, int field, const std::optional<QDateTime> &date)
{
    const QString name = line.field(field);
    if (name.isEmpty())
        return;
    // Looks the name up in the club's honours, adding it when it is new; addHonour then checks
    // that the line still stands before it saves.
    const qint32 nr = catalogueNumberByName(line, *line.run().Ehrungen(), QStringLiteral("EH"), name);
    addHonour(line, member, nr, date);
}

// Works like namedHonour but on the catalogue of functions; the date becomes the start of the
// function, and no end is set.
void namedFunction(Line &line, clsADRESSENItem &member, int field, const std::optional<QDateTime> &date)
{
    const QString name = line.field(field);
    if (name.isEmpty())
        return;
    const qint32 nr = catalogueNumberByName(line, *line.run().Funktionen(), QStringLiteral("FU"), name);
    addFunction(line, member, nr, date);
}

// A named department with its dues key, whose amount is a yearly one whatever its interval.
void namedDepartment(Line &line, clsADRESSENItem &member, int field, const QString &aktiv,
                     const std::optional<QDateTime> &entry, const DuesColumns &dues)
{
    const QString name = line.field(field);
    if (name.isEmpty() || !line.stands())
        return;
    // The lookup can itself refuse the line, hence the second check: without it a membership would
    // be started with a number that does not count.
    const qint32 nr = departmentByName(line, name);
    if (!line.stands())
        return;
    // Runs after the member is saved, so the membership is stored at once. No exit is given, so
    // the state stays as passed in, and a missing entry date becomes today.
    const auto membership = addMembership(line, member, nr, entry.value_or(todayDate()), std::nullopt, true, aktiv);
    // With perInterval false, 40 at "halbj." gives a key with a yearly amount of 40 and ZW 2. A
    // result of 0 leaves the department without a key.
    if (const qint32 key = listDuesKey(line, dues, nr, false))
        addDuesKey(line, *membership, key);
}

// The state "a" or "p" of a membership column; anything else is active.
QString stateOf(Line &line, int field)
{
    return line.field(field).toLower() == QLatin1String("p") ? QStringLiteral("P") : QStringLiteral("A");
}

// --- 86 fields ---

const MemberLayout list86 = {
    .reading = Reading::WholeFileTerminated,
    .fields = {{1, "MITGL_NR", Take::Number},
               {3, "TITEL"},
               {4, "VORNAME"},
               {5, "NAME1"},
               {7, "STRASSE"},
               {8, "PLZ", Take::PostalCode},
               {9, "Ort"},
               {10, "LAND"},
               {16, "GEBTAG", Take::Birthday},
               {17, "GESCHLECHT", Take::Upper},
               {31, "KONTO_NR", Take::Account}},
    .communication = {{19, 1}, {20, 2}, {21, 3}, {22, 0}},
    .mainClub = MainClubFields{24, 26},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            const QString anrede = line.field(2);
            // "Frl." is stored as "Frau", and "Herrn" below as "Herr". A salutation outside these
            // three leaves both ANREDE and BR_ANREDE untouched.
            if (anrede == QLatin1String("Frau") || anrede == QLatin1String("Frl.")) {
                member.setANREDE(QStringLiteral("Frau"));
                member.setBR_ANREDE(letterSalutation(Salutation::Woman, line.field(5)));
            } else if (anrede == QLatin1String("Herrn")) {
                member.setANREDE(QStringLiteral("Herr"));
                member.setBR_ANREDE(letterSalutation(Salutation::Man, line.field(5)));
            }
            const QString newspaper = line.field(45);
            // The number is compared, not the text. 1 sets the newspaper, 0 or an empty field
            // leaves it unset silently, and a text that is no number is named in the log while the
            // member is still converted.
            if (localNumber(newspaper) == 1.0)
                member.setZEITUNG(QStringLiteral("J"));
            else if (!newspaper.isEmpty() && !localNumber(newspaper))
                line.notice(QStringLiteral("Feld 45 („%1“) ist keine Zahl: keine Zeitung").arg(newspaper));
            member.setZAHLART(paymentKind(line, 30));
            // Field 32 holds the bank code; the account number has already come from field 31
            // through the field list.
            takeBank(line, member, line.field(32));
        },
    .afterSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main) {
            // main can be used without a null check because this layout declares mainClub.
            // Department 0 is the main club, and its amounts count per interval.
            if (const qint32 key = listDuesKey(line, {56, 63, 70}, 0, true))
                addDuesKey(line, *main, key);
            // The honour and the function below get the fixed date 1 January 1980, whatever the
            // line holds.
            namedHonour(line, member, 82, dayOf(1980, 1, 1));
            namedFunction(line, member, 77, dayOf(1980, 1, 1));
            // The columns of the three departments lie side by side, right after the main club's:
            // for i = 1 the name is in field 51 and its dues key in fields 58, 65 and 72. Empty
            // names are passed over, so a gap between departments does no harm.
            for (int i = 0; i < 3; ++i)
                namedDepartment(line, member, 50 + i, QStringLiteral("A"), todayDate(), {57 + i, 64 + i, 71 + i});
        },
};

// --- 122 fields ---

const MemberLayout list122 = {
    .reading = Reading::WholeFileTerminated,
    .fields = {{1, "MITGL_NR", Take::Number},
               {2, "ANREDE"},
               {3, "TITEL"},
               {4, "VORNAME"},
               {5, "NAME1"},
               {7, "STRASSE"},
               {8, "PLZ", Take::PostalCode},
               {9, "Ort"},
               {10, "LAND"},
               {17, "GEBTAG", Take::Birthday},
               {18, "GESCHLECHT", Take::Upper},
               {36, "KONTO_NR", Take::Account}},
    .communication = {{20, 1}, {21, 2}, {22, 3}, {23, 0}, {24, 7}, {25, 7}, {26, 5}, {27, 8}},
    // The entry of field 67 when it is a date, else of field 29 (below).
    .mainClub = MainClubFields{29, 31},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main) {
            // The field list has already copied field 2 into ANREDE as it stands, so just the
            // letter salutation is added here and "Herrn" stays "Herrn", unlike in the list of 86
            // fields.
            const QString anrede = line.field(2);
            if (anrede == QLatin1String("Frau"))
                member.setBR_ANREDE(letterSalutation(Salutation::Woman, line.field(5)));
            else if (anrede == QLatin1String("Herrn"))
                member.setBR_ANREDE(letterSalutation(Salutation::Man, line.field(5)));
            member.setZAHLART(paymentKind(line, 35));
            takeBank(line, member, line.field(37));
            // Replaces the entry that convertMembers took from field 29. This must happen before
            // the save, because main is stored along with the member.
            if (const std::optional<QDateTime> entry = anyDate(line.field(67)))
                main->setEINTRITT(*entry);
            // An exit date in field 31 has already made the membership passive and must win: with
            // a date there and "a" in field 60 the state stays "P". Field 60 decides just when
            // field 31 holds no date.
            if (!anyDate(line.field(31)))
                main->setAKTIV(stateOf(line, 60));
        },
    .afterSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main) {
            // The main-club membership was stored with the member, so addDuesKey saves this key on
            // its own.
            if (const qint32 key = listDuesKey(line, {74, 81, 88}, 0, true))
                addDuesKey(line, *main, key);
            // An honour whose field 110 holds no date is stored undated, whereas the function
            // below falls back to today.
            namedHonour(line, member, 105, anyDate(line.field(110)));
            namedFunction(line, member, 95, dottedDate(line.field(100)).value_or(todayDate()));
            // Each department column directly follows its main-club counterpart: state 60 and 61,
            // entry 67 and 68, dues key name 74 and 75.
            namedDepartment(line, member, 54, stateOf(line, 61), anyDate(line.field(68)), {75, 82, 89});
        },
};

// --- 31 fields ---

const MemberLayout list31 = {
    .reading = Reading::WholeFileTerminated,
    .fields = {{1, "MITGL_NR", Take::Value},
               {2, "ANREDE"},
               {3, "VORNAME"},
               {4, "NAME1"},
               {5, "STRASSE"},
               {6, "PLZ", Take::PostalCode},
               {7, "Ort"},
               {8, "GEBTAG", Take::Birthday},
               {9, "GESCHLECHT", Take::Upper},
               {19, "KONTO_NR", Take::Account}},
    .communication = {{10, 1}, {11, 2}, {12, 3}, {13, 7}, {14, 5}, {24, 5}},
    .mainClub = MainClubFields{15, 16},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main) {
            // The field list of this layout fills no country, so the same one is set for each
            // member.
            member.setLAND(QStringLiteral("Deutschland"));
            member.setZAHLART(paymentKind(line, 18));
            takeBank(line, member, line.field(20));
            // Written to main before the save so that it is stored with the member; a field 17
            // that holds no date leaves it unset.
            if (const std::optional<QDateTime> notice = anyDate(line.field(17)))
                main->setKUEND_EING(*notice);
        },
    .afterSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main) {
            // Today's date stands for both honours and both functions, as this layout reads no
            // dates for them.
            namedHonour(line, member, 30, todayDate());
            namedHonour(line, member, 31, todayDate());
            namedFunction(line, member, 28, todayDate());
            namedFunction(line, member, 29, todayDate());
            // perInterval is false here, unlike in the two longer lists: 60 in field 27 is the
            // yearly amount even with "halbj." in field 26.
            if (const qint32 key = listDuesKey(line, {25, 26, 27}, 0, false))
                addDuesKey(line, *main, key);
        },
};

} // namespace

// The three converters expect the same file name, so the converter chosen, not the file, decides
// which layout applies. The layouts are constants of this namespace and live as long as the
// program, so the lambdas need no captures.
std::vector<ConverterDefinition> memberListConverters()
{
    return {
        {QStringLiteral("liste86"),
         QStringLiteral("Mitgliederliste mit 86 Feldern: bis zu drei Abteilungen mit Beitragsschlüsseln, eine "
                        "Funktion, eine Ehrung"),
         {QStringLiteral("daten.txt")},
         [](ConversionRun &run, const QDir &folder) {
             convertMembers(run, fileIn(folder, QStringLiteral("daten.txt")), list86);
         }},
        {QStringLiteral("liste122"),
         QStringLiteral("Mitgliederliste mit 122 Feldern: eine Abteilung mit Beitragsschlüssel, eine Funktion, "
                        "eine Ehrung"),
         {QStringLiteral("daten.txt")},
         [](ConversionRun &run, const QDir &folder) {
             convertMembers(run, fileIn(folder, QStringLiteral("daten.txt")), list122);
         }},
        {QStringLiteral("liste31"),
         QStringLiteral("Mitgliederliste mit 31 Feldern: ein Beitragsschlüssel, zwei Funktionen, zwei Ehrungen"),
         {QStringLiteral("daten.txt")},
         [](ConversionRun &run, const QDir &folder) {
             convertMembers(run, fileIn(folder, QStringLiteral("daten.txt")), list31);
         }},
    };
}

} // namespace converters

// Member files of single clubs: one line per member with the dues given as a text, a number, two codes or an
// amount, and families linked to the member who pays for them.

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

#include <map>

namespace converters {

namespace {

// --- Member file with dues texts ---

// The dues key of a dues text, with blanks around it removed and in lower case.
std::optional<qint32> duesKeyOfText(const QString &text)
{
    // The texts here must be in lower case, since the lookup lowers its input first. Two texts
    // share key 3, and the numeric texts are matched as strings, not as amounts, so "20" gives key
    // 4 while "20,00" finds nothing.
    static const std::map<QString, qint32> keys = {
        {QStringLiteral("fm"), 1},           {QStringLiteral("em"), 2},
        {QStringLiteral("beitragsfrei"), 3}, {QStringLiteral("beitragsfrei bis 18."), 3},
        {QStringLiteral("20"), 4},           {QStringLiteral("45"), 5},
        {QStringLiteral("50"), 6},           {QStringLiteral("70"), 7},
        {QStringLiteral("80"), 8},           {QStringLiteral("110"), 9},
        {QStringLiteral("150"), 10}};
    // " FM " is cut and lowered to "fm" and gives key 1. An empty or unlisted text gives no key,
    // and the caller refuses the line.
    const auto key = keys.find(text.trimmed().toLower());
    return key == keys.end() ? std::nullopt : std::optional<qint32>(key->second);
}

// The table covers the fields that are copied with at most a simple conversion; fields 9 to 12
// depend on each other or on the catalogue and are read in beforeSave. Designated initializers
// must keep the order in which MemberLayout declares its members, so entries can't be rearranged
// freely.
const MemberLayout duesTextLayout = {
    .memberNumber = -2,
    .fields = {{1, "ANREDE"},
               {2, "NAME1"},
               {3, "VORNAME"},
               {4, "STRASSE"},
               {5, "PLZ", Take::PostalCode},
               {6, "Ort"},
               {7, "GEBTAG", Take::Birthday}},
    .communication = {{14, 5}},
    .mainClub = MainClubFields{8, 0},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main) {
            // The dues key is settled before the callback changes the member, so a line with an
            // unknown text ends here with none of the values below set.
            const std::optional<qint32> key = duesKeyOfText(line.field(9));
            if (!key)
                return line.refuse(QStringLiteral("Beitragstext „%1“ ist unbekannt").arg(line.field(9)));
            // The text table only says which number is meant. Whether the catalogue holds that
            // number is a separate question, because this converter creates no dues keys itself.
            if (!knownDuesKey(line, *key))
                return;
            const QString anrede = line.field(1);
            const bool woman = anrede == QLatin1String("Frau");
            const bool man = anrede == QLatin1String("Herr");
            member.setGESCHLECHT(man ? QStringLiteral("M") : QStringLiteral("W"));
            // Only the exact texts "Frau" and "Herr" select a gendered letter salutation. An empty
            // field or "Firma" falls through to Salutation::Other.
            member.setBR_ANREDE(letterSalutation(woman ? Salutation::Woman
                                                 : man ? Salutation::Man
                                                       : Salutation::Other,
                                                 line.field(2)));
            const QString account = accountDigits(line.field(12));
            member.setKONTO_NR(account);
            // The account alone decides the way of payment: digits in field 12 mean direct debit,
            // none mean invoice. The bank fields have no say in it.
            member.setZAHLART(account.isEmpty() ? invoice() : directDebit());
            const QString bank = accountDigits(line.field(10));
            // The bank name is handed over only together with a bank number; without digits in
            // field 10 the name in field 11 is dropped.
            takeNamedBank(line, member, bank, bank.isEmpty() ? QString() : line.field(11));
            // main is dereferenced without a test, so this callback relies on the layout having a
            // mainClub entry that supplies the membership.
            addDuesKey(line, *main, *key);
        },
};

// --- Member file with family numbers and coded fields ---

// The dues key of field 24, created with its fixed name and amount when the catalogue lacks it; 0 for none.
qint32 familyDuesKey(Line &line)
{
    // Used only for numbers the catalogue lacks. Numbers 3 and 4 are not listed, so they are
    // accepted only if the catalogue already has them.
    static const std::map<qint32, std::pair<const char *, double>> created = {
        {1, {"Beitrag Nummer 1", 21}}, {2, {"Beitrag Nummer 2", 16}}, {5, {"Beitrag Nummer 5", 36}},
        {6, {"Beitrag Nummer 6", 16}}, {7, {"Beitrag Nummer 7", 13}}, {8, {"Beitrag Nummer 8", 11}}};
    const std::optional<double> value = valueOf(line, 24);
    if (!value)
        return 0;
    // The cast cuts off decimals, so 5.7 is treated as key 5.
    const qint32 nr = qint32(*value);
    // Zero and negative numbers mean no dues key and are not looked up. A key already in the
    // catalogue is returned as it is, so its name and amount take precedence over the fixed ones.
    // For example, 5 is created with 36 only when it is missing.
    if (nr <= 0 || duesKeyByNumber(line, nr))
        return nr > 0 ? nr : 0;
    const auto fixed = created.find(nr);
    if (fixed == created.end()) {
        line.refuse(QStringLiteral("Beitragsschlüssel %1 fehlt im Katalog").arg(nr));
        return 0;
    }
    // Seeding can fail and leave the line refused, so the state of the line is checked again
    // before the number is returned. A result of 0 therefore covers both "no key" and "refused",
    // and the caller tells them apart with stands().
    seedDuesKey(line, 0, nr, QString::fromUtf8(fixed->second.first), fixed->second.second, 1);
    return line.stands() ? nr : 0;
}

const MemberLayout familyLayout = {
    .memberNumber = -2,
    .fields = {{5, "NAME1"},
               {6, "VORNAME", Take::FirstName},
               {7, "TEXTFELD1"},
               {8, "STRASSE"},
               {9, "PLZ", Take::PostalCode},
               {10, "Ort"}},
    .mainClub = MainClubFields{17, 0},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main) {
            // Lines without a family number (the header among them) are no members; only the first line goes unnamed.
            const std::optional<double> value = valueOf(line, 1);
            // A field without a value becomes 0 and so falls under the same test as a number that
            // is zero or negative.
            const double family = value.value_or(0);
            if (family <= 0)
                return line.skip(line.number() == 1 || !value ? QString()
                                                              : QStringLiteral("keine Familiennummer über 0"));
            // Called before any member value is set, because it may refuse the line. A 0 on a line
            // that still stands just means a member without dues key.
            const qint32 key = familyDuesKey(line);
            if (!line.stands())
                return;
            // The family number is stored only if field 1 also passes localNumber; the payer
            // search below uses the value from valueOf either way.
            if (localNumber(line.field(1)))
                member.setFAM_NR(family);
            member.setGEBTAG(birthdayOf(line, 16));
            const QString anrede = line.field(14);
            // Codes 2 and 3 give "Frau" and 4 gives "Firma". Every other content, an empty field
            // included, gives "Herr".
            member.setANREDE(anrede == QLatin1String("2") || anrede == QLatin1String("3") ? QStringLiteral("Frau")
                             : anrede == QLatin1String("4")                               ? QStringLiteral("Firma")
                                                                                          : QStringLiteral("Herr"));
            member.setZAHLART(line.field(26) == QLatin1String("6") ? invoice() : directDebit());
            const QString account = accountDigits(line.field(27));
            // A member with an own account pays from it, and no payer is looked up. Without an
            // account the run is asked for the payer of the family; 0 means there is none, and
            // ZAHL_ADINR is then left alone. The answer reflects what the run knows at this line,
            // so the order of lines in the file can matter.
            if (!account.isEmpty()) {
                takeNamedBank(line, member, accountDigits(line.field(28)), line.field(29));
                member.setKONTO_NR(account);
            } else if (const qint32 payer = line.run().familyPayer(family)) {
                member.setZAHL_ADINR(payer);
            }
            const QString state = line.field(21);
            // Codes 2 and 3 give "P"; any other code, and an empty field, gives "A".
            main->setAKTIV(state == QLatin1String("2") || state == QLatin1String("3") ? QStringLiteral("P")
                                                                                      : QStringLiteral("A"));
            // Refused lines have left above, so 0 can only mean here that the line names no dues
            // key.
            if (key > 0)
                addDuesKey(line, *main, key);
        },
};

// --- Three files: dues keys, members, department dues ---

// A dues key number made of a group code followed by the digits of a key code (group 1, key 3: key 13).
std::optional<qint32> joinedKey(Line &line, int groupField, int keyField)
{
    // Blanks inside the code are removed too, so "1 2" is read as 12.
    QString code = line.field(keyField);
    code.remove(QLatin1Char(' '));
    const std::optional<qint32> key = wholeNumber(code);
    // A negative key is refused because its minus sign would land in the middle of the joined
    // digits.
    if (!key || *key < 0) {
        line.refuse(QStringLiteral("Feld %1 („%2“) ist keine Schlüsselnummer").arg(keyField).arg(line.field(keyField)));
        return std::nullopt;
    }
    // The parts are joined as text, not added. The key goes through a number first, which drops
    // leading zeros: group 1 with key "03" gives "13", not "103". An empty group leaves just the
    // key.
    const QString joined = line.field(groupField).trimmed() + QString::number(*key);
    const double nr = numericValue(joined);
    // The joined digits can outgrow a qint32 even when both parts fit: 99999 and 99999 give
    // 9999999999. The range is therefore tested on the double, before the cast below.
    if (!inWholeNumberRange(nr)) {
        line.refuse(QStringLiteral("Die Schlüsselnummer %1 aus den Feldern %2 und %3 liegt außerhalb des möglichen "
                                   "Bereichs")
                        .arg(joined)
                        .arg(groupField)
                        .arg(keyField));
        return std::nullopt;
    }
    return qint32(nr);
}

// Fills the catalogue with the numbers that departmentDues later rebuilds from its own file. Both
// go through joinedKey, so a change to the joining has to stay common to both or the keys no
// longer match.
void joinedDuesKeys(ConversionRun &run, const QString &path)
{
    run.convert(path, Reading::LineByLine, false, [](Line &line) {
        // The group stands in field 2 and the key code in field 1 here, while the department file
        // has the code in field 3. joinedKey has already refused the line when it returns nothing.
        const std::optional<qint32> nr = joinedKey(line, 2, 1);
        if (!nr)
            return;
        // A field that can't be read as an amount refuses the whole line, so no key is created
        // with a made-up amount.
        const std::optional<money::Amount> yearly = amount(line.field(7));
        if (!yearly)
            return line.refuse(QStringLiteral("Feld 7 („%1“) ist kein Betrag").arg(line.field(7)));
        seedDuesKey(line, 0, *nr, line.field(3), yearly->toDouble(), 1);
    });
}

// The callback ignores the membership because the dues come from the third file. Field 1 becomes
// the member number by which departmentDues finds the member again.
const MemberLayout threeFileLayout = {
    .reading = Reading::WholeFileTerminated,
    .fields = {{1, "MITGL_NR", Take::Value},
               {2, "NAME1"},
               {3, "VORNAME", Take::FirstName},
               {4, "NAME2"},
               {5, "NAME3"},
               {6, "STRASSE"},
               {7, "PLZ", Take::PostalCode},
               {8, "Ort"},
               {10, "ANREDE"},
               {16, "KONTO_NR", Take::Account},
               {18, "BR_ANREDE"},
               {22, "BEMERKUNG"},
               {32, "GEBTAG", Take::Birthday},
               {36, "GESCHLECHT", Take::Upper}},
    .communication = {{11, 1}, {12, 3}},
    .mainClub = MainClubFields{33, 0},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            const QString land = line.field(9);
            member.setLAND(land.isEmpty() ? QStringLiteral("Deutschland") : land);
            // Only "J" in either case means direct debit; any other content, or none, means
            // invoice.
            member.setZAHLART(line.field(13).toUpper() == QLatin1String("J") ? directDebit() : invoice());
            // Must come before the test of BLZ: the field table doesn't fill BLZ, so the bank
            // taken here decides whether the account holder in field 17 is stored.
            takeBank(line, member, line.field(15));
            if (!member.BLZ().isEmpty())
                member.setKTOINH1(line.field(17));
        },
};

// Puts the dues key of each line on the member's first membership. It relies on the two earlier
// steps, since a missing member skips the line and an unknown key ends it.
void departmentDues(ConversionRun &run, const QString &path)
{
    run.convert(path, Reading::LineByLine, false, [](Line &line) {
        const auto member = line.memberByNumber(numericValue(line.field(1)));
        if (!member)
            return line.skip(QStringLiteral("Mitglied Nr. %1 nicht gefunden").arg(line.field(1)));
        const auto memberships = member->Abteilungen(-1, -1);
        // Item counts from 1, so this test is what makes Item(1) below valid.
        if (memberships->CountAll() < 1)
            return line.skip(QStringLiteral("%1 hat keine Abteilung").arg(member->FullNameNV()));
        const std::optional<qint32> nr = joinedKey(line, 2, 3);
        if (!nr || !knownDuesKey(line, *nr))
            return;
        // The line is described only when addDuesKey reports success.
        if (addDuesKey(line, *memberships->Item(1), *nr, QStringLiteral("A")))
            line.describe(QStringLiteral("Beitragsschlüssel %1 für %2").arg(*nr).arg(member->FullNameNV()));
    });
}

// --- Member file with dues amounts and family payers ---

void amountCatalogues(ConversionRun &run)
{
    // The member lines refer to these departments by number in fields 11 and 12, so the numbers
    // must stay in step with the file's codes.
    seedDepartments(run, {{1, "Eltern- und Kind-Turnen"},
                          {2, "Kleinkinderturnen"},
                          {3, "Kinderturnen m/w"},
                          {4, "Leichtathletik I"},
                          {5, "Leichtathletik II"},
                          {6, "Leistungsturnen Mädchen"},
                          {7, "Leistungsturnen Jungen"},
                          {8, "Tischtennis"},
                          {9, "Aerobic"},
                          {10, "Basketball"},
                          {11, "Freizeitturnen"},
                          {12, "Indiaca"},
                          {13, "Jazztanz"},
                          {14, "Volleyball"},
                          {15, "Gymnastik Frauen"},
                          {16, "Gymnastik Senniorinnen"},
                          {17, "Fit-Gymnastik"},
                          {18, "Turn- und Gym.Gruppe"},
                          {19, "Freizeitgruppe gemischt"},
                          {20, "Freizeitgruppe Männer"},
                          {21, "Senioren-Fitness-Gruppe"},
                          {22, "Lauftreff"},
                          {23, "Walking"},
                          {24, "Tanz Hip Hop"},
                          {25, "Badminton"}});
    // duesByAmount chooses among these six keys by amount. Changing a number or an amount here
    // requires the same change in its switch.
    seedDuesKeys(run, {{0, 1, "Kinder", 26},
                       {0, 2, "Jugentliche", 26},
                       {0, 3, "Erwachsene aktiv", 50},
                       {0, 4, "Erwachsene passiv", 15},
                       {0, 5, "Familienbeitrag", 100},
                       {0, 6, "Beitragsfrei", 0}});
    // Field 14 of a member line names one of these numbers, and a 7 in field 13 selects entry 7.
    seedEntries(run, QStringLiteral("FU"),
                {{1, "1. Vorsitzender"},
                 {2, "2. Vorsitzender"},
                 {3, "3. Vorsitzender"},
                 {4, "Schriftführer"},
                 {5, "Kassier"},
                 {6, "Oberturnwart"},
                 {7, "Übungsleiter"},
                 {8, "Jugendleiter"},
                 {9, "stellv. Jugendleiter"},
                 {10, "Jugendsprecher"},
                 {11, "Beisitzer"}});
    seedEntries(run, QStringLiteral("EH"), {{40, "Ehrenmitglied"}});
}

// The dues key of a yearly amount, on the member's first membership; none for an amount the table lacks.
void duesByAmount(Line &line, clsADRESSENItem &member, double yearly)
{
    // Rounding lets 25.99 count as 26. An amount outside the whole number range becomes -1, which
    // matches no case and ends in the notice, so the cast never sees a value that doesn't fit.
    const qint32 whole = inWholeNumberRange(yearly) ? qint32(conv::Round(yearly)) : -1;
    qint32 nr = 0;
    switch (whole) {
    case 0:
        nr = 6;
        break;
    case 15:
        nr = 4;
        break;
    case 26:
        // Two keys cost 26, so the age decides: a member of 10 gets key 1, one of 11 gets key 2.
        // The birthday must therefore be set on the member beforehand.
        nr = member.ALTER() > 10 ? 2 : 1;
        break;
    case 50:
        nr = 3;
        break;
    case 100:
        nr = 5;
        break;
    default:
        line.notice(QStringLiteral("Für den Betrag %1 gibt es keinen Beitragsschlüssel").arg(conv::CStr(yearly)));
        return;
    }
    // A member without any membership gets no dues key, and no notice is given for it.
    const auto memberships = member.Abteilungen(-1, -1);
    if (memberships->CountAll() > 0)
        addDuesKey(line, *memberships->Item(1), nr);
}

// Links the family member of the member number in `field` to its payer; with an amount it gets its dues key.
void linkFamilyMember(Line &line, clsADRESSENItem &payer, int field, std::optional<double> yearly)
{
    const std::optional<qint32> number = wholeNumber(line.field(field));
    // The relative must be findable when the payer's line is converted. Otherwise only a notice
    // remains and the link isn't made later.
    const auto relative = number ? line.memberByNumber(*number) : nullptr;
    if (!relative) {
        line.notice(QStringLiteral("Familienmitglied %1 nicht gefunden, nicht verknüpft").arg(line.field(field)));
        return;
    }
    // The family number is copied from the payer, so the payer must have received its own before
    // this call.
    relative->setFAM_NR(payer.FAM_NR());
    relative->setZAHL_ADINR(payer.ADR_INR());
    relative->setZAHLART(payer.ZAHLART());
    // Without an amount the relative's dues keys stay untouched; the link and the way of payment
    // are saved all the same.
    if (yearly)
        duesByAmount(line, *relative, *yearly);
    line.save(*relative, QStringLiteral("Familienmitglied ") + relative->FullNameNV());
}

const MemberLayout amountLayout = {
    .reading = Reading::WholeFileTerminated,
    .fields = {{1, "MITGL_NR", Take::Value},
               {2, "NAME1"},
               {3, "VORNAME"},
               {4, "ANREDE"},
               {5, "PLZ", Take::PostalCode},
               {6, "Ort"},
               {9, "GEBTAG", Take::Birthday}},
    .mainClub = MainClubFields{10, 0},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            member.setSTRASSE(line.field(7) + QLatin1Char(' ') + line.field(8));
            const QString anrede = line.field(4);
            // The salutation is searched, not compared, so "Frau Dr." still gives "W". "Frau" is
            // tested first, and a text with neither word leaves the sex empty.
            member.setGESCHLECHT(anrede.contains(QLatin1String("Frau"))   ? QStringLiteral("W")
                                 : anrede.contains(QLatin1String("Herr")) ? QStringLiteral("M")
                                                                          : QString());
            const QString account = accountDigits(line.field(29));
            member.setKONTO_NR(account);
            member.setZAHLART(account.isEmpty() ? invoice() : directDebit());
            const QString bank = accountDigits(line.field(28));
            takeNamedBank(line, member, bank, bank.isEmpty() ? QString() : line.field(27));
        },
    .afterSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            // Field 1 is used twice: as the member number in the table above and as the number of
            // the family this member pays for.
            const std::optional<double> value = valueOf(line, 1);
            if (!value)
                return;
            const double family = *value;
            // Saves the family number only once: when it is already set, or not above 0, the call
            // does nothing. That allows the loop below to call it for each relative, and a member
            // without relatives there gets no family number.
            const auto joinFamily = [&] {
                if (family <= 0 || member.FAM_NR() == family)
                    return;
                member.setFAM_NR(family);
                line.save(member, QStringLiteral("Familiennummer"));
            };
            // An amount in field 20 means that the total in field 18 is split. With 76 in field 18
            // and 26 in field 20 the payer's own share is 50, key 3, and the relative in field 19
            // gets a key for 26. Fields 21 and 22 hold a second relative and amount in the same
            // way.
            if (!line.field(20).isEmpty()) {
                double own = numericValue(line.field(18)) - numericValue(line.field(20));
                if (!line.field(22).isEmpty())
                    own -= numericValue(line.field(22));
                duesByAmount(line, member, own);
                joinFamily();
                if (family > 0) {
                    linkFamilyMember(line, member, 19, numericValue(line.field(20)));
                    if (!line.field(22).isEmpty())
                        linkFamilyMember(line, member, 21, numericValue(line.field(22)));
                }
            } else {
                // Without a split the payer carries the whole amount, such as 100 for key 5, and
                // up to five relatives are linked without dues of their own.
                duesByAmount(line, member, numericValue(line.field(18)));
                for (const int field : {19, 21, 23, 24, 25}) {
                    if (line.field(field).isEmpty() || family <= 0)
                        continue;
                    // Has to precede the link, which copies the payer's family number to the
                    // relative.
                    joinFamily();
                    linkFamilyMember(line, member, field, std::nullopt);
                }
            }
            // Runs after the dues were assigned, so the first membership used there was chosen
            // before these departments were added. Empty and "0" both mean no department.
            for (const int field : {11, 12}) {
                const QString department = line.field(field);
                if (department.isEmpty() || department == QLatin1String("0"))
                    continue;
                if (const std::optional<double> nr = valueOf(line, field))
                    addMembership(line, member, qint32(conv::Round(*nr)), todayDate());
            }
            // Field 13 counts only when it is exactly "7", whereas field 14 may name any function
            // number. Functions and honours get the fixed date 1 January 1980, while departments
            // start today.
            if (line.field(13) == QLatin1String("7"))
                addFunction(line, member, 7, dayOf(1980, 1, 1));
            if (!line.field(14).isEmpty())
                if (const std::optional<double> nr = valueOf(line, 14))
                    addFunction(line, member, qint32(conv::Round(*nr)), dayOf(1980, 1, 1));
            if (line.field(15) == QLatin1String("40"))
                addHonour(line, member, 40, dayOf(1980, 1, 1));
        },
};

} // namespace

// Each entry names its input files twice, in the list and in the function that opens them; both
// must be changed together.
std::vector<ConverterDefinition> memberFileConverters()
{
    return {
        {QStringLiteral("beitragstext"),
         QStringLiteral("Mitgliederliste mit Beitragstexten (14 Felder); die Beitragsschlüssel 1 bis 10 müssen "
                        "angelegt sein"),
         {QStringLiteral("daten.txt")},
         [](ConversionRun &run, const QDir &folder) {
             convertMembers(run, fileIn(folder, QStringLiteral("daten.txt")), duesTextLayout);
         }},
        {QStringLiteral("familie"),
         QStringLiteral("Mitgliederliste mit Familiennummern und Schlüsselfeldern; Familienmitglieder ohne Konto "
                        "zahlen über ein Familienmitglied mit Konto"),
         {QStringLiteral("daten.txt")},
         [](ConversionRun &run, const QDir &folder) {
             convertMembers(run, fileIn(folder, QStringLiteral("daten.txt")), familyLayout);
         }},
        {QStringLiteral("spartenimport"),
         QStringLiteral("Drei Dateien: Beitragsschlüssel, Mitglieder und Spartenbeiträge"),
         {QStringLiteral("Beitraege_1.txt"), QStringLiteral("daten_1.txt"), QStringLiteral("Spart1.txt")},
         [](ConversionRun &run, const QDir &folder) {
             // The order is binding: department dues need the keys from the first file and the
             // members with their memberships from the second.
             joinedDuesKeys(run, fileIn(folder, QStringLiteral("Beitraege_1.txt")));
             convertMembers(run, fileIn(folder, QStringLiteral("daten_1.txt")), threeFileLayout);
             departmentDues(run, fileIn(folder, QStringLiteral("Spart1.txt")));
         }},
        {QStringLiteral("beitragsbetraege"),
         QStringLiteral("Mitgliederliste mit Beitragsbeträgen und Familienzahlern; legt zuerst Abteilungen, "
                        "Beitragsschlüssel, Funktionen und Ehrungen an"),
         {QStringLiteral("daten.txt")},
         [](ConversionRun &run, const QDir &folder) {
             // The catalogues come first because the callbacks of amountLayout assign dues keys,
             // departments, functions and honours by the numbers created here.
             amountCatalogues(run);
             convertMembers(run, fileIn(folder, QStringLiteral("daten.txt")), amountLayout);
         }},
    };
}

} // namespace converters

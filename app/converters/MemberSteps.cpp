/*
 * Turns the fields of a line into a member's properties and child entries. Trouble is reported
 * through the Line: a refusal ends the line, a notice logs and lets it go on, and most steps that
 * add a child first ask whether the line still stands. Memberships and dues keys look at their
 * parent's status, waiting for its save while it is new and saving themselves afterwards.
 * Communication entries, honours, functions and characteristics are saved at once and therefore
 * belong after the member's save.
 */
#include "MemberSteps.h"

#include "CatalogueSteps.h"
#include "ColumnLimits.h"
#include "ConversionRun.h"
#include "FieldRules.h"

#include "platform/BasicConversions.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsFUNKTIONEN.h"
#include "tavoro/members/clsKOMMUNIKATION.h"
#include "tavoro/members/clsMERKMALE.h"

namespace converters {

namespace {

QString outOfRange(int field, const QString &text)
{
    // The field number goes in first, then text and limit in one pass, so a percent sign followed
    // by a digit in the file's text is not taken for a placeholder.
    return QStringLiteral("Feld %1 („%2“) liegt außerhalb des möglichen Bereichs (höchstens %3)")
        .arg(field)
        .arg(text.trimmed(), conv::CStr(largestWholeNumber));
}

// The value of a field as the layout takes it; nothing when the field cannot be taken, or when it is to be left
// unset.
std::optional<QVariant> taken(Line &line, const FieldTarget &target)
{
    const QString text = line.field(target.field);
    switch (target.take) {
    case Take::Text:
        return QVariant(text);
    case Take::Upper:
        return QVariant(text.toUpper());
    case Take::Value:
        // valueOf has already refused the line when it returns nothing, so no message is added
        // here.
        if (const std::optional<double> number = valueOf(line, target.field))
            return QVariant(*number);
        return std::nullopt;
    case Take::Number:
        // The number declared in this condition stays in scope through the else branches, which is
        // why the range check can use it.
        if (const std::optional<double> number = localNumber(text); !number)
            line.refuse(QStringLiteral("Feld %1 („%2“) ist keine Zahl").arg(target.field).arg(text));
        else if (!inWholeNumberRange(*number))
            line.refuse(outOfRange(target.field, text));
        else
            return QVariant(*number);
        // Reached after either refusal, so nothing is set and takeFields stops before the next
        // field.
        return std::nullopt;
    case Take::Birthday:
        // Yields a date in every case: a missing or unreadable birthday is replaced and logged,
        // not refused.
        return QVariant(birthdayOf(line, target.field));
    case Take::PostalCode:
        return QVariant(postalCode(text));
    case Take::Account:
        return QVariant(accountDigits(text));
    case Take::NotEmpty:
        // Nothing is returned here without refusing the line, so the property keeps its former
        // value and the next field is taken.
        return text.isEmpty() ? std::nullopt : std::optional<QVariant>(text);
    case Take::FirstName:
        return QVariant(text.isEmpty() ? QStringLiteral("leer") : text);
    }
    return std::nullopt;
}

} // namespace

void takeFields(Line &line, clsADRESSENItem &member, const std::vector<FieldTarget> &fields)
{
    for (const FieldTarget &target : fields) {
        // Checked before each field, so the first refusal ends the loop and later fields add no
        // further messages. Properties set up to then stay on the member.
        if (!line.stands())
            return;
        const std::optional<QVariant> value = taken(line, target);
        // The property is set by its name; a false result means that the value was not accepted,
        // which refuses the line.
        if (value && !member.letByName(QString::fromLatin1(target.property), *value))
            line.refuse(QStringLiteral("Feld %1 („%2“) passt nicht in %3")
                            .arg(target.field)
                            .arg(line.field(target.field), QString::fromLatin1(target.property)));
    }
}

void addCommunication(Line &line, clsADRESSENItem &member, int kind, const QString &text)
{
    if (text.isEmpty() || !line.stands())
        return;
    // The library keeps only the kinds of its catalogue; a text of no kind is named in the log instead.
    if (kind < 1) {
        // Kind 0, which the list of 86 fields gives its field 22, ends here; the line itself goes
        // on.
        line.notice(QStringLiteral("„%1“ hat keine Kommunikationsart und wird nicht übernommen").arg(text));
        return;
    }
    const auto entry = member.Kommunikationen()->Add(pattern::StatusNew);
    entry->setNR(kind);
    entry->setKOMTEXT(text);
    line.save(*entry, QStringLiteral("Kommunikation „%1“").arg(text));
}

void addCommunications(Line &line, clsADRESSENItem &member, const std::vector<CommunicationField> &fields)
{
    // Two fields of the same kind give two entries, such as fields 24 and 25 of the list of 122
    // fields, both of kind 7.
    for (const CommunicationField &field : fields)
        addCommunication(line, member, field.kind, line.field(field.field));
}

std::shared_ptr<clsABTEILUNGENItem> addMembership(Line &line, clsADRESSENItem &member, qint32 department,
                                                  const std::optional<QDateTime> &entry,
                                                  const std::optional<QDateTime> &exit, bool exitMakesPassive,
                                                  const QString &aktiv)
{
    // A membership is stored only in a department the club holds: the line waits until the department is made.
    if (department != 0 && !departmentInCatalogue(line, department))
        line.refuse(
            QStringLiteral("Die Abteilung %1 gibt es im Verein nicht; bitte legen Sie sie zuerst an.").arg(department));
    // Also reached when the department has just been refused: callers write through the result
    // without a null check, so they must ask the line whether it still stands.
    const auto membership = member.Abteilungen(-1, -1)->Add(pattern::StatusNew, 0, -1);
    membership->setNR_ABTEILUNG(department);
    if (entry)
        membership->setEINTRITT(*entry);
    // Set before the exit is looked at, so that an exit can override it: "A" with an exit date
    // ends as "P", or stays "A" when exitMakesPassive is false.
    membership->setAKTIV(aktiv);
    if (exit) {
        membership->setAUSTRITT(*exit);
        if (exitMakesPassive)
            membership->setAKTIV(QStringLiteral("P"));
    }
    // While the member is new, as in convertMembers before saveMember, the membership waits for
    // the member's save; once the member is stored it has to be saved here.
    if (member.Status() != pattern::StatusNew)
        line.save(*membership, QStringLiteral("Abteilungszuordnung %1").arg(department));
    return membership;
}

std::shared_ptr<clsABTEILUNGENItem> addMembershipOfField(Line &line, clsADRESSENItem &member, int field,
                                                         const QDateTime &entry, const QString &aktiv)
{
    const QString text = line.field(field);
    if (text.trimmed().isEmpty() || !line.stands())
        return nullptr;
    const std::optional<qint32> department = wholeNumberOf(line, field);
    // Both cases return nullptr but differ in the line: a text that is no whole number has refused
    // it, while 0 leaves it standing. A caller that needs the difference must ask the line.
    if (!department || *department == 0)
        return nullptr;
    return addMembership(line, member, *department, entry, std::nullopt, true, aktiv);
}

QDateTime birthdayOf(Line &line, int field, bool anyForm)
{
    const QString text = line.field(field).trimmed();
    // The strict birthday forms apply unless anyForm is set; blanks around the text are removed
    // first in both cases.
    if (const std::optional<QDateTime> date = anyForm ? anyDate(text) : birthDate(text))
        return *date;
    line.notice(
        text.isEmpty()
            ? QStringLiteral("kein Geburtstag (Feld %1): 01.01.1950 eingetragen").arg(field)
            : QStringLiteral("Feld %1 („%2“) ist kein Geburtsdatum: 01.01.1950 eingetragen").arg(field).arg(text));
    // The substitute keeps the member convertible, and the notice above lets the club find and
    // correct it.
    return dayOf(1950, 1, 1);
}

std::optional<double> valueOf(Line &line, int field)
{
    // "12a" counts as 12 and "abc" as 0, so a text is never refused for its letters, just for a
    // number out of range.
    const double value = numericValue(line.field(field));
    if (inWholeNumberRange(value))
        return value;
    line.refuse(outOfRange(field, line.field(field)));
    return std::nullopt;
}

std::shared_ptr<clsABTEILUNGENItem> membershipOf(clsADRESSENItem &member, qint32 department)
{
    const auto memberships = member.Abteilungen(-1, -1);
    // The library's collections count from 1 up to and including CountAll. Should two memberships
    // name the same department, the first is returned.
    for (qint32 i = 1; i <= memberships->CountAll(); ++i) {
        const auto membership = memberships->Item(i);
        if (membership->NR_ABTEILUNG() == department)
            return membership;
    }
    return nullptr;
}

bool addDuesKey(Line &line, clsABTEILUNGENItem &membership, qint32 nrBs, const QString &aktiv)
{
    if (!line.stands())
        return false;
    const auto keys = membership.Beitragsschluessel(-1, -1);
    // Looks through the keys already held before adding, so a repeated key is logged and false is
    // returned, as for a line that no longer stands.
    for (qint32 i = 1; i <= keys->CountAll(); ++i)
        if (keys->Item(i)->NR_BS() == nrBs) {
            line.notice(QStringLiteral("Beitragsschlüssel %1 ist bereits zugewiesen").arg(nrBs));
            return false;
        }
    const auto key = keys->Add(pattern::StatusNew, 0, 0);
    // The key carries the department number itself, copied from its membership, so that number
    // must be set before this call.
    key->setNR_ABTEILUNG(membership.NR_ABTEILUNG());
    key->setNR_BS(nrBs);
    if (!aktiv.isEmpty())
        key->setAKTIV(aktiv);
    // On a new membership true means added but not yet stored: the key goes with the later save.
    // On a stored one the result is that of the save.
    if (membership.Status() != pattern::StatusNew)
        return line.save(*key, QStringLiteral("Beitragsschlüssel %1").arg(nrBs));
    return true;
}

std::optional<qint32> wholeNumberOf(Line &line, int field)
{
    const std::optional<qint32> nr = wholeNumber(line.field(field));
    if (!nr)
        line.refuse(QStringLiteral("Feld %1 („%2“) ist keine ganze Zahl").arg(field).arg(line.field(field)));
    return nr;
}

void addDuesKeyOfField(Line &line, clsABTEILUNGENItem &membership, int field)
{
    const std::optional<qint32> nr = wholeNumber(line.field(field));
    // Just a notice, unlike wholeNumberOf, which would refuse the line and lose the member over a
    // missing key.
    if (!nr)
        return line.notice(
            QStringLiteral("Feld %1 („%2“) ist keine Beitragsschlüsselnummer: kein Beitragsschlüssel zugewiesen")
                .arg(field)
                .arg(line.field(field)));
    if (*nr == 0)
        return line.notice(QStringLiteral("Beitragsschlüssel 0: kein Beitragsschlüssel zugewiesen"));
    // A number the catalogue lacks refuses the line inside this check, so nothing more is reported
    // here.
    if (knownDuesKey(line, *nr))
        addDuesKey(line, membership, *nr);
}

void addHonour(Line &line, clsADRESSENItem &member, qint32 nr, const std::optional<QDateTime> &date)
{
    if (!line.stands())
        return;
    const auto honour = member.Ehrungen()->Add(pattern::StatusNew, 0);
    honour->setNR_EH(nr);
    // Without a date the honour is stored undated.
    if (date)
        honour->setDATUM1(*date);
    line.save(*honour, QStringLiteral("Ehrung %1").arg(nr));
}

void addFunction(Line &line, clsADRESSENItem &member, qint32 nr, const std::optional<QDateTime> &from,
                 const std::optional<QDateTime> &until)
{
    if (!line.stands())
        return;
    const auto function = member.Funktionen()->Add(pattern::StatusNew, 0);
    function->setNR_FU(nr);
    // DATUM1 is the start and DATUM2 the end; holdsFunction compares the start alone.
    if (from)
        function->setDATUM1(*from);
    if (until)
        function->setDATUM2(*until);
    line.save(*function, QStringLiteral("Funktion %1").arg(nr));
}

void addHonourOfFields(Line &line, clsADRESSENItem &member, int numberField, int dateField,
                       const std::optional<QDateTime> &fallback)
{
    if (line.field(numberField).isEmpty() || !line.stands())
        return;
    const std::optional<qint32> nr = wholeNumberOf(line, numberField);
    if (!nr)
        return;
    const QString text = line.field(dateField);
    std::optional<QDateTime> date = anyDate(text);
    // A fallback wins over the refusal: with one, "abc" in the date field takes the fallback date;
    // without one, "abc" refuses the line and an empty field leaves the honour undated.
    if (!date && fallback)
        date = fallback;
    else if (!date && !text.isEmpty())
        return line.refuse(QStringLiteral("Feld %1 („%2“) ist kein Datum").arg(dateField).arg(text));
    addHonour(line, member, *nr, date);
}

bool holdsHonour(clsADRESSENItem &member, qint32 nr, const std::optional<QDateTime> &date)
{
    const auto held = member.Ehrungen();
    for (qint32 i = 1; i <= held->CountAll(); ++i)
        if (held->Item(i)->NR_EH() == nr && (!date || held->Item(i)->DATUM1() == *date))
            return true;
    return false;
}

bool holdsFunction(clsADRESSENItem &member, qint32 nr, const std::optional<QDateTime> &from)
{
    const auto held = member.Funktionen();
    for (qint32 i = 1; i <= held->CountAll(); ++i)
        if (held->Item(i)->NR_FU() == nr && (!from || held->Item(i)->DATUM1() == *from))
            return true;
    return false;
}

void addCharacteristic(Line &line, clsADRESSENItem &member, qint32 nr, const std::optional<QDateTime> &date)
{
    if (!line.stands())
        return;
    const auto characteristic = member.Merkmale()->Add(pattern::StatusNew);
    characteristic->setNR(nr);
    if (date)
        characteristic->setDatum(*date);
    line.save(*characteristic, QStringLiteral("Merkmal %1").arg(nr));
}

void linkPayerByNumber(Line &line, clsADRESSENItem &member, const QString &number)
{
    // The lookup depends on the numbers convertMembers registers line by line. A result of 0 or
    // below means no member was found, which is logged without refusing the line.
    const qint32 key = line.keyOfNumber(numericValue(number));
    if (key > 0)
        member.setZAHL_ADINR(key);
    else
        line.notice(QStringLiteral("Zahler Nr. %1 nicht gefunden, nicht verknüpft").arg(number));
}

void takeBank(Line &line, clsADRESSENItem &member, const QString &bankCodeField)
{
    // The code is reduced to its digits, and the empty name makes takeNamedBank look the bank up.
    takeNamedBank(line, member, accountDigits(bankCodeField), QString());
}

void takeNamedBank(Line &line, clsADRESSENItem &member, const QString &bankCode, const QString &bankName)
{
    member.setBLZ(bankCode);
    // A name from the file wins, even without a bank code. The table is asked just when there is a
    // code but no name. The code is stored as passed in, so a caller that wants digits alone must
    // reduce it first, as takeBank does.
    member.setBANKNAME(bankName.isEmpty() && !bankCode.isEmpty() ? line.run().bankName(bankCode) : bankName);
}

} // namespace converters

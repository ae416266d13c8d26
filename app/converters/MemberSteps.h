#pragma once
// The steps by which converters fill a member: a layout's fields set by their property names, the main-club and
// department memberships, dues keys, communication entries, honours, functions and characteristics. A child
// added before the member is saved goes with the member's save; one added after it is saved on its own.

#include <optional>
#include <QDateTime>
#include <QString>
#include <vector>

class clsABTEILUNGENItem;
class clsADRESSENItem;

namespace converters {

class Line;

// How a field's text becomes the value of a property.
enum class Take {
    Text,       // as it stands
    Upper,      // in upper case
    Value,      // the number it begins with (0 when none); one beyond the whole-number range refuses the line
    Number,     // a number in the German format; anything else refuses the line, as does one beyond the range
    Birthday,   // the birthday rule: a date with dots or an ISO date, else 01.01.1950 (named in the log)
    PostalCode, // as it stands, leading zeros kept
    Account,    // the digits of an account number or bank code, empty when their value is not above 0
    NotEmpty,   // as it stands, set only when not empty
    FirstName,  // as it stands; an empty first name is "leer"
};

// One field of a layout and the member's property it fills.
struct FieldTarget
{
    int field;
    const char *property;
    Take take = Take::Text;
};

// One field that holds a communication text of a kind (1 private telephone, 2 business telephone, 3 private fax,
// 5 e-mail, 7 mobile, 8 web page, 9 pager, 0 other).
struct CommunicationField
{
    int field;
    int kind;
};

// Sets the properties of the layout's fields on the member; a field that cannot be taken refuses the line.
void takeFields(Line &line, clsADRESSENItem &member, const std::vector<FieldTarget> &fields);
// Adds and saves a communication entry for every field of the list that is not empty (the member is saved).
void addCommunications(Line &line, clsADRESSENItem &member, const std::vector<CommunicationField> &fields);
void addCommunication(Line &line, clsADRESSENItem &member, int kind, const QString &text);

// A new membership of the department (0: the main club) from the entry date, in the state `aktiv`; passive when
// an exit date is given (unless the layout keeps the state). Saved with the member when the member is new, else saved
// at once.
std::shared_ptr<clsABTEILUNGENItem> addMembership(Line &line, clsADRESSENItem &member, qint32 department,
                                                  const std::optional<QDateTime> &entry,
                                                  const std::optional<QDateTime> &exit = std::nullopt,
                                                  bool exitMakesPassive = true,
                                                  const QString &aktiv = QStringLiteral("A"));
// A membership of the department whose number a field gives, saved with the member or at once; none when the field
// is empty or 0 (the main club, which the member holds), or when it is no whole number (the line refused).
std::shared_ptr<clsABTEILUNGENItem> addMembershipOfField(Line &line, clsADRESSENItem &member, int field,
                                                         const QDateTime &entry, const QString &aktiv);
// The birthday rule on a field's text (with `anyForm` a date in any form the German settings read); a birthday it
// invents is named in the log.
QDateTime birthdayOf(Line &line, int field, bool anyForm = false);
// The number a field begins with (Basic's Val); nothing, and the line refused with the field's name, when it lies
// beyond the whole numbers the club's number columns hold.
std::optional<double> valueOf(Line &line, int field);
// The member's membership of the department; nullptr when it has none.
std::shared_ptr<clsABTEILUNGENItem> membershipOf(clsADRESSENItem &member, qint32 department);
// A dues key of the catalogue on the membership: saved with the member when the member is new, else at once; a
// key the membership holds already is not added again (a second run duplicates nothing).
// True when the key was added.
bool addDuesKey(Line &line, clsABTEILUNGENItem &membership, qint32 nrBs, const QString &aktiv = QString());
// The whole number of a field; nothing, and the line refused, for a text that is no whole number.
std::optional<qint32> wholeNumberOf(Line &line, int field);
// The dues key of a field that holds its number, added to the membership: 0, an empty field or a text that is no
// whole number assign no key (named in the log; the member is converted without it), a key the catalogue lacks
// refuses the line.
void addDuesKeyOfField(Line &line, clsABTEILUNGENItem &membership, int field);
// The member's honour, function and characteristic of the catalogues' numbers, saved at once.
void addHonour(Line &line, clsADRESSENItem &member, qint32 nr, const std::optional<QDateTime> &date);
void addFunction(Line &line, clsADRESSENItem &member, qint32 nr, const std::optional<QDateTime> &from,
                 const std::optional<QDateTime> &until = std::nullopt);
// The honour whose number a field gives (nothing when it is empty), dated by another field: a date there, else
// `fallback`. Without a fallback an empty date field leaves the honour undated and a text that is no date refuses
// the line, as does a number that is no whole number.
void addHonourOfFields(Line &line, clsADRESSENItem &member, int numberField, int dateField,
                       const std::optional<QDateTime> &fallback);
// Whether the member holds the honour or function already (from that date, when one is given): a second run adds
// it no more.
bool holdsHonour(clsADRESSENItem &member, qint32 nr, const std::optional<QDateTime> &date);
bool holdsFunction(clsADRESSENItem &member, qint32 nr, const std::optional<QDateTime> &from);
void addCharacteristic(Line &line, clsADRESSENItem &member, qint32 nr,
                       const std::optional<QDateTime> &date = std::nullopt);
// The payer whose member number the text gives: the member the file gives that number (also when it was
// renumbered), among the members saved so far; a number no member has links none and is named in the log.
void linkPayerByNumber(Line &line, clsADRESSENItem &member, const QString &number);
// Bank code and the bank's name from the club's bank code table; both empty without a bank code.
void takeBank(Line &line, clsADRESSENItem &member, const QString &bankCodeField);
// Bank code and the bank's name as the layout takes them from the file; where it gives no name, the name from the
// club's bank code table (a payer without a bank name cannot pay for his family).
void takeNamedBank(Line &line, clsADRESSENItem &member, const QString &bankCode, const QString &bankName);

} // namespace converters

#pragma once
// The steps by which converters find and add entries of the club's catalogues: departments and dues keys
// (STAMM1), honours, functions, characteristics and residential areas (STAMM2). Every entry is saved through its
// catalogue item within the line that needs it; an entry that is there already is found, never added twice.

#include <functional>
#include <memory>
#include <QString>
#include <vector>

class clsSTAMM1;
class clsSTAMM1Item;
class clsSTAMM2;

namespace converters {

class ConversionRun;
class Line;

// A fixed catalogue entry: its number and name; a fixed dues key with its department and yearly amount.
struct FixedEntry
{
    qint32 nr;
    const char *name;
};
struct FixedDuesKey
{
    qint32 department;
    qint32 nr;
    const char *name;
    double yearly;
};

// Fixed entries, each as a unit of its own and added unless its number is there: of the simple catalogue of the
// kind `art` (honours "EH", functions "FU", characteristics "ME", residential areas "WO"), departments, and dues
// keys (charged yearly, paid by the interval `zahlweise`).
void seedEntries(ConversionRun &run, const QString &art, const std::vector<FixedEntry> &entries);
// `describe`, when given, fills what else a new department holds (the captions of its memberships' free fields).
void seedDepartments(ConversionRun &run, const std::vector<FixedEntry> &entries,
                     const std::function<void(clsSTAMM1Item &)> &describe = nullptr);
void seedDuesKeys(ConversionRun &run, const std::vector<FixedDuesKey> &keys, qint32 zahlweise = 1);

// The next free number of a simple catalogue: one above the highest it holds.
qint32 nextFreeNumber(clsSTAMM2 &catalogue);
// The number of the first entry whose name contains `name` (case ignored), or of a new entry with the next free
// number; 0 when the new entry is refused (the line is refused with it).
qint32 catalogueNumberByName(Line &line, clsSTAMM2 &catalogue, const QString &art, const QString &name);
// A fixed entry of a simple catalogue, added unless the catalogue holds its number already.
void seedEntry(Line &line, clsSTAMM2 &catalogue, const QString &art, qint32 nr, const QString &name);

// The number of the first department whose name contains `name`, or of a new one with the next free number.
qint32 departmentByName(Line &line, const QString &name);
// Whether the club's catalogue holds the department of that number.
bool departmentInCatalogue(Line &line, qint32 nr);
// A fixed department, added unless one with its number is there.
void seedDepartment(Line &line, qint32 nr, const QString &name,
                    const std::function<void(clsSTAMM1Item &)> &describe = nullptr);
// The number of the first department whose name contains `name` (case ignored); 0 when there is none.
qint32 departmentNamed(Line &line, const QString &name);
// The number of the first dues key whose name contains `name`, or of a new one (the next higher number) that
// `fill` describes; 0 when the new key is refused.
qint32 duesKeyByName(Line &line, const QString &name, const std::function<void(clsSTAMM1Item &)> &fill);
// The number of the dues key a name gives: the first whose name contains it, or a new yearly key of the department
// by that name whose amount the field `amountField` gives (an empty field or none: 0; a text that is no amount
// refuses the line, or, with `noAmountIsZero`, is 0 and named in the log). An empty name names no key: 0.
qint32 duesKeyOfName(Line &line, const QString &name, qint32 department, int amountField = 0,
                     bool noAmountIsZero = false);
// The dues key whose number is `nr`; nullptr when the catalogue has none.
std::shared_ptr<clsSTAMM1Item> duesKeyByNumber(Line &line, qint32 nr);
// True when the catalogue holds the dues key; else the line is refused, since a key is never invented.
bool knownDuesKey(Line &line, qint32 nr);
// A dues key of the catalogue (department, number, name and booking text, yearly amount, payment interval; every
// key is charged per year as a fixed amount), added unless one with its number is there.
void seedDuesKey(Line &line, qint32 abteilung, qint32 nr, const QString &name, double betrag, qint32 zahlweise);
// The fields every new dues key of a converter gets: kind, department, name as booking text, a fixed amount.
void describeDuesKey(clsSTAMM1Item &key, qint32 abteilung, const QString &name);

} // namespace converters

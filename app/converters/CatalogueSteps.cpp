/*
 * Looks up entries in the club's catalogues by number or by name and adds the ones that are
 * missing. The seeding functions take a fixed number, skip the entry if that number is taken and
 * otherwise save a new one. The lookups by name serve a line being converted: most add an entry
 * when none matches and return its number, with 0 when nothing was found or saved. Catalogue
 * positions start at 1, so position 0 means no match. The catalogues are reached through the
 * ConversionRun, so an entry added for one line can be found by later ones.
 */
#include "CatalogueSteps.h"

#include "ConversionRun.h"
#include "FieldRules.h"

#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/masterdata/clsSTAMM2.h"

#include <QHash>

namespace converters {

namespace {

// Compares whole numbers, so a number column and a text column can share the search: 7.0 and "7"
// both match 7. A text that is no number counts as 0. The result is the position, not the number.
template <class Catalogue> qint32 positionOfNumber(Catalogue &catalogue, qint32 nr)
{
    for (qint32 i = 1; i <= catalogue.CountAll(); ++i) {
        const auto entry = catalogue.Item(i);
        if (entry && qint32(QVariant(entry->NR()).toDouble()) == nr)
            return i;
    }
    return 0;
}

qint32 stamm1Number(const clsSTAMM1Item &entry)
{
    return qint32(entry.NR());
}

// A new entry of the catalogue with kind, number (as the catalogue's column takes it) and name, saved; nullptr when
// it is refused (and the line with it).
template <class Catalogue, class Number, class Describe = std::nullptr_t>
auto addEntry(Line &line, Catalogue &catalogue, const QString &art, const Number &nr, const QString &name,
              const QString &what, const Describe &describe = nullptr) -> decltype(catalogue.Add(pattern::StatusNew, 0))
{
    const auto entry = catalogue.Add(pattern::StatusNew, 0);
    entry->setART(art);
    entry->setNR(nr);
    entry->setNAME(name);
    // An omitted `describe` is a nullptr_t, which cannot be called, so the branch must vanish at
    // compile time. A std::function can still be empty at run time, as with seedDepartment's
    // default, and calling it would throw; hence the second test.
    if constexpr (!std::is_same_v<Describe, std::nullptr_t>)
        if (describe)
            describe(*entry);
    if (!line.save(*entry, what))
        return nullptr;
    return entry;
}

// A fixed entry, added unless the catalogue holds its number; `label` names it in the log.
template <class Catalogue, class Number, class Describe = std::nullptr_t>
void seedNumbered(Line &line, Catalogue &catalogue, const QString &art, qint32 nr, const Number &stored,
                  const QString &name, const QString &label, const Describe &describe = nullptr)
{
    // `nr` is for the comparison and `stored` is the same number in the type the column takes: "7"
    // from seedEntry, 7.0 from seedDepartment.
    if (positionOfNumber(catalogue, nr) > 0)
        return line.skip(label + QStringLiteral(" ist bereits vorhanden"));
    if (addEntry(line, catalogue, art, stored, name, label, describe))
        line.describe(label);
}

} // namespace

// Gaps are not filled: 1, 2, 3 and 9 give 10, and an empty catalogue gives 1. A number text that
// cannot be read counts as 0.
qint32 nextFreeNumber(clsSTAMM2 &catalogue)
{
    qint32 highest = 0;
    for (qint32 i = 1; i <= catalogue.CountAll(); ++i)
        highest = std::max(highest, catalogue.Item(i)->NR().toInt());
    return highest + 1;
}

qint32 catalogueNumberByName(Line &line, clsSTAMM2 &catalogue, const QString &art, const QString &name)
{
    // A line already refused must not leave a new entry behind in the catalogue.
    if (!line.stands())
        return 0;
    const qint32 position = catalogue.GetPosByValue(name, clsSTAMM2Item::Prop::NAME);
    if (position > 0)
        return catalogue.Item(position)->NR().toInt();
    // These words only name the new entry in messages; a kind not listed here is still added, as
    // "Katalogeintrag".
    static const QHash<QString, QString> kinds = {{QStringLiteral("EH"), QStringLiteral("Ehrung")},
                                                  {QStringLiteral("FU"), QStringLiteral("Funktion")},
                                                  {QStringLiteral("ME"), QStringLiteral("Merkmal")},
                                                  {QStringLiteral("WO"), QStringLiteral("Wohngebiet")}};
    const qint32 nr = nextFreeNumber(catalogue);
    const QString what = QStringLiteral("%1 „%2“").arg(kinds.value(art, QStringLiteral("Katalogeintrag")), name);
    if (!addEntry(line, catalogue, art, QString::number(nr), name, what))
        return 0;
    line.createdInCatalogue(what + QStringLiteral(" (Nr. %1)").arg(nr));
    return nr;
}

void seedEntry(Line &line, clsSTAMM2 &catalogue, const QString &art, qint32 nr, const QString &name)
{
    seedNumbered(line, catalogue, art, nr, QString::number(nr), name,
                 QStringLiteral("„%1“ (Nr. %2)").arg(name).arg(nr));
}

// Only looks: unlike departmentByName it adds nothing, so the caller decides what to do about 0.
qint32 departmentNamed(Line &line, const QString &name)
{
    clsSTAMM1 &departments = *line.run().Abteilungen();
    const qint32 position = departments.GetPosByValue(name, clsSTAMM1Item::Prop::NAME);
    return position > 0 ? stamm1Number(*departments.Item(position)) : 0;
}

qint32 departmentByName(Line &line, const QString &name)
{
    if (!line.stands())
        return 0;
    if (const qint32 found = departmentNamed(line, name))
        return found;
    const QString what = QStringLiteral("Abteilung „%1“").arg(name);
    // -1 is not the final number. The number is read back from the entry after the save, so it
    // must not be used before that.
    const auto entry = addEntry(line, *line.run().Abteilungen(), QStringLiteral("A"), -1.0, name, what);
    if (!entry)
        return 0;
    line.createdInCatalogue(what + QStringLiteral(" (Nr. %1)").arg(stamm1Number(*entry)));
    return stamm1Number(*entry);
}

bool departmentInCatalogue(Line &line, qint32 nr)
{
    return positionOfNumber(*line.run().Abteilungen(), nr) > 0;
}

void seedDepartment(Line &line, qint32 nr, const QString &name, const std::function<void(clsSTAMM1Item &)> &describe)
{
    seedNumbered(line, *line.run().Abteilungen(), QStringLiteral("A"), nr, double(nr), name,
                 QStringLiteral("Abteilung „%1“ (Nr. %2)").arg(name).arg(nr), describe);
}

// Only the number is set here. `fill` has to supply the rest, including the kind and `name`
// itself, or a later search by that name would not find the key.
qint32 duesKeyByName(Line &line, const QString &name, const std::function<void(clsSTAMM1Item &)> &fill)
{
    if (!line.stands())
        return 0;
    clsSTAMM1 &keys = *line.run().Beitragsschluessel();
    const qint32 position = keys.GetPosByValue(name, clsSTAMM1Item::Prop::NAME);
    if (position > 0)
        return stamm1Number(*keys.Item(position));
    const auto entry = keys.Add(pattern::StatusNew, 0);
    entry->setNR(-2);
    fill(*entry);
    const QString what = QStringLiteral("Beitragsschlüssel „%1“").arg(name);
    if (!line.save(*entry, what))
        return 0;
    line.createdInCatalogue(what + QStringLiteral(" (Nr. %1)").arg(stamm1Number(*entry)));
    return stamm1Number(*entry);
}

qint32 duesKeyOfName(Line &line, const QString &name, qint32 department, int amountField, bool noAmountIsZero)
{
    if (name.isEmpty())
        return 0;
    // The lambda runs only if no key matches the name, so the amount field is neither read nor
    // checked here when the key exists already.
    return duesKeyByName(line, name, [&](clsSTAMM1Item &key) {
        describeDuesKey(key, department, name);
        key.setZW(1);
        const QString text = amountField > 0 ? line.field(amountField).trimmed() : QString();
        if (text.isEmpty())
            return key.setJB(0);
        const std::optional<money::Amount> yearly = amount(text);
        if (yearly)
            return key.setJB(yearly->toDouble());
        if (!noAmountIsZero)
            return line.refuse(QStringLiteral("Feld %1 („%2“) ist kein Betrag").arg(amountField).arg(text));
        line.notice(QStringLiteral("Feld %1 („%2“) ist kein Betrag: Beitragsschlüssel „%3“ mit Jahresbetrag 0")
                        .arg(amountField)
                        .arg(text, name));
        key.setJB(0);
    });
}

std::shared_ptr<clsSTAMM1Item> duesKeyByNumber(Line &line, qint32 nr)
{
    clsSTAMM1 &keys = *line.run().Beitragsschluessel();
    const qint32 position = positionOfNumber(keys, nr);
    return position > 0 ? keys.Item(position) : nullptr;
}

// Number, yearly amount and payment interval are left to the caller: seedDuesKey sets all three
// itself, while duesKeyOfName gets its number from duesKeyByName.
void describeDuesKey(clsSTAMM1Item &key, qint32 abteilung, const QString &name)
{
    key.setART(QStringLiteral("B"));
    key.setABTEILUNG_NR(abteilung);
    key.setNAME(name);
    key.setZEICHEN1(name);
    key.setBEITR_ART(1);
    key.setBERECH_ART(QStringLiteral("1"));
}

bool knownDuesKey(Line &line, qint32 nr)
{
    if (duesKeyByNumber(line, nr))
        return true;
    line.refuse(QStringLiteral("Beitragsschlüssel %1 fehlt im Katalog").arg(nr));
    return false;
}

void seedDuesKey(Line &line, qint32 abteilung, qint32 nr, const QString &name, double betrag, qint32 zahlweise)
{
    // The test is for an entry, not for its number, so 0 is a usable key number here.
    if (duesKeyByNumber(line, nr)) {
        line.skip(QStringLiteral("Beitragsschlüssel „%1“ (Nr. %2) ist bereits vorhanden").arg(name).arg(nr));
        return;
    }
    const auto entry = line.run().Beitragsschluessel()->Add(pattern::StatusNew, 0);
    entry->setNR(nr);
    describeDuesKey(*entry, abteilung, name);
    entry->setJB(betrag);
    entry->setZW(zahlweise);
    if (line.save(*entry, QStringLiteral("Beitragsschlüssel „%1“").arg(name)))
        line.describe(QStringLiteral("Beitragsschlüssel „%1“ (Nr. %2)").arg(name).arg(nr));
}

// An `art` outside the table matches no row, and then nothing is added and nothing reported.
void seedEntries(ConversionRun &run, const QString &art, const std::vector<FixedEntry> &entries)
{
    struct Kind
    {
        const char *art;
        const char *source;
        std::shared_ptr<clsSTAMM2> (ConversionRun::*catalogue)();
    };
    static const Kind kinds[] = {{"EH", "Ehrungen", &ConversionRun::Ehrungen},
                                 {"FU", "Funktionen", &ConversionRun::Funktionen},
                                 {"ME", "Merkmale", &ConversionRun::Merkmale},
                                 {"WO", "Wohngebiete", &ConversionRun::Wohngebiete}};
    for (const Kind &kind : kinds) {
        if (art != QLatin1String(kind.art))
            continue;
        for (const FixedEntry &entry : entries)
            run.unit(QString::fromLatin1(kind.source), 0, [&](Line &line) {
                // The names are narrow literals that may hold umlauts or ß, as in "Hauptausschuß",
                // so they are decoded as UTF-8.
                seedEntry(line, *(run.*kind.catalogue)(), art, entry.nr, QString::fromUtf8(entry.name));
            });
    }
}

void seedDepartments(ConversionRun &run, const std::vector<FixedEntry> &entries,
                     const std::function<void(clsSTAMM1Item &)> &describe)
{
    // The lambda holds references to `entry` and `describe`, so `unit` has to run it before it
    // returns.
    for (const FixedEntry &entry : entries)
        run.unit(QStringLiteral("Abteilungen"), 0, [&entry, &describe](Line &line) {
            seedDepartment(line, entry.nr, QString::fromUtf8(entry.name), describe);
        });
}

void seedDuesKeys(ConversionRun &run, const std::vector<FixedDuesKey> &keys, qint32 zahlweise)
{
    // `zahlweise` applies to the whole list; keys with different intervals need one call per
    // interval.
    for (const FixedDuesKey &key : keys)
        run.unit(QStringLiteral("Beitragsschlüssel"), 0, [&key, zahlweise](Line &line) {
            seedDuesKey(line, key.department, key.nr, QString::fromUtf8(key.name), key.yearly, zahlweise);
        });
}

} // namespace converters

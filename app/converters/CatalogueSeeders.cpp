// Catalogues for a club that starts empty: dues keys from a list file, and a fixed set of honours, functions,
// departments and dues keys. Entries whose number is there already are left as they are.

#include "CatalogueSteps.h"
#include "ConversionRun.h"
#include "ConverterRegistry.h"
#include "FieldRules.h"
#include "MemberSteps.h"

#include "tavoro/masterdata/clsSTAMM2.h"

namespace converters {

namespace {

// Turns each line of the list into one dues key: field 1 is the number, field 2 the name, field 3
// the yearly amount. The amount is checked before the number, so a line with both wrong is refused
// for its amount. Nothing is added until both have passed.
void duesKeyList(ConversionRun &run, const QString &path)
{
    run.convert(path, Reading::WholeFile, false, [](Line &line) {
        const std::optional<money::Amount> yearly = amount(line.field(3));
        if (!yearly)
            return line.refuse(QStringLiteral("Feld 3 („%1“) ist kein Betrag").arg(line.field(3)));
        const std::optional<double> value = valueOf(line, 1);
        if (!value)
            return;
        // The cast cuts off decimals before the range check: 12.7 becomes 12, while 0.9 becomes 0
        // and is refused.
        const qint32 nr = qint32(*value);
        if (nr < 1)
            return line.refuse(QStringLiteral("Feld 1 („%1“) ist keine Schlüsselnummer").arg(line.field(1)));
        seedDuesKey(line, 0, nr, line.field(2), yearly->toDouble(), 1);
    });
}

// Departments go in before the dues keys, because some keys name department 3, 4 or 7 and
// seedDuesKey does not check that the department exists.
void clubCatalogues(ConversionRun &run)
{
    // With 999 as the highest number, nextFreeNumber gives 1000 for an honour added later by name.
    seedEntries(run, QStringLiteral("EH"),
                {{1, "silberne Ehrennadel"},
                 {2, "goldene Ehrennadel"},
                 {3, "Ehrenbrief"},
                 {4, "Ehrenmitgliedschaft"},
                 {5, "Ehrenring"},
                 {999, "lehnt Ehrungen ab"}});
    seedEntries(run, QStringLiteral("FU"), {{1, "Vorstand"}, {2, "Beirat"}, {3, "Hauptausschuß"}, {9, "sonstige"}});
    seedDepartments(run, {{2, "Fussball/passiv"},
                          {3, "Fussball/aktiv"},
                          {4, "Fussballjugend"},
                          {5, "Tischtennis"},
                          {6, "American Football"},
                          {7, "Gymnastik"},
                          {8, "Boxen"},
                          {9, "AH-Fussball"},
                          {11, "Koronarsport"}});
    // The first value is the department, the second the key number. Keys are looked up by number
    // alone, so the department keys 10, 20, 30 and 31 must differ from each other and from the
    // general ones.
    seedDuesKeys(run, {{0, 1, "Normalbeitrag", 75},
                       {0, 2, "erm. Beitrag/Jgd.", 50},
                       {0, 3, "Familienbeitrag", 100},
                       {0, 4, "Familienmitglied", 0},
                       {0, 5, "Wehrpflichtiger", 0},
                       {0, 6, "Mehrkinderbeitrag", 75},
                       {0, 12, "erm. Beitrag/Erw.", 65},
                       {0, 99, "beitragsfrei", 0},
                       {3, 20, "Abteilungsbeitrag", 0},
                       {4, 10, "Abteilungsbeitrag", 0},
                       {7, 30, "Abteilungsbeitrag Erw.", 0},
                       {7, 31, "Abteilungsbeitrag Jgd.", 0}});
}

} // namespace

std::vector<ConverterDefinition> catalogueConverters()
{
    // The second converter lists no file and ignores the folder, since its entries are all in
    // clubCatalogues.
    return {
        {QStringLiteral("beitragsliste"),
         QStringLiteral("Beitragsschlüssel aus einer Liste (Nummer; Name; Jahresbetrag)"),
         {QStringLiteral("beitragsliste.txt")},
         [](ConversionRun &run, const QDir &folder) {
             duesKeyList(run, fileIn(folder, QStringLiteral("beitragsliste.txt")));
         }},
        {QStringLiteral("vereinskataloge"),
         QStringLiteral("Feste Ehrungen, Funktionen, Abteilungen und Beitragsschlüssel für einen leeren Verein"),
         {},
         [](ConversionRun &run, const QDir &) { clubCatalogues(run); }},
    };
}

} // namespace converters

// A member file with short department codes, a payer by member number, and flags for functions, honours and
// characteristics whose numbers the club's catalogues hold already.

#include "ConversionRun.h"
#include "ConverterRegistry.h"
#include "FieldRules.h"
#include "MemberLayout.h"
#include "MemberSteps.h"

#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

namespace converters {

namespace {

// The function flags with the fields of their from and to dates, for functions 1 to 7.
struct FunctionFlag
{
    // The three members are field numbers of the line. The flag counts as set when its field is
    // not empty, whatever stands in it.
    int flag;
    int from;
    int until;
};
// The position in this table plus one is the function number handed to addFunction, so the order
// of the rows matters. A text in field 28, the third row, gives function 3 from the date in field
// 57 to the one in field 58. A row put in between would renumber those after it.
const FunctionFlag functionFlags[] = {{26, 61, 62}, {27, 51, 52}, {28, 57, 58}, {29, 47, 48},
                                      {30, 49, 50}, {31, 53, 54}, {32, 59, 60}};

// The department of a short code; nothing for a code the layout does not know.
std::optional<qint32> departmentOfCode(const QString &code)
{
    // Blanks around the code and its case do not matter, but the code is compared whole: " te "
    // gives 2, while "T" and an empty text give nothing.
    const QString upper = code.trimmed().toUpper();
    if (upper == QLatin1String("F"))
        return 1;
    if (upper == QLatin1String("TE"))
        return 2;
    if (upper == QLatin1String("TU"))
        return 3;
    return std::nullopt;
}

const MemberLayout departmentCodeLayout = {
    .reading = Reading::WholeFileTerminated,
    .fields = {{1, "MITGL_NR", Take::Number},
               {3, "VORNAME"},
               {2, "NAME1"},
               {5, "STRASSE"},
               {6, "PLZ", Take::PostalCode},
               {8, "Ort"},
               {7, "NAME2"},
               {4, "GEBTAG", Take::Birthday},
               {15, "KONTO_NR", Take::Account},
               {44, "TEXTFELD1", Take::NotEmpty},
               {65, "TEXTFELD2", Take::NotEmpty}},
    .mainClub = MainClubFields{9, 10},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main) {
            // The test for an empty field comes first, so that a line without a family number
            // leaves FAM_NR as it is.
            if (!line.field(21).isEmpty())
                if (const std::optional<double> family = valueOf(line, 21))
                    member.setFAM_NR(*family);
            if (!line.field(23).isEmpty())
                linkPayerByNumber(line, member, line.field(23));
            // The file writes "Herrn", which is stored as "Herr". With a text other than these
            // two, neither the salutation nor the letter salutation is set here.
            const QString anrede = line.field(13);
            if (anrede == QLatin1String("Frau")) {
                member.setANREDE(QStringLiteral("Frau"));
                member.setBR_ANREDE(letterSalutation(Salutation::Woman, line.field(2)));
            } else if (anrede == QLatin1String("Herrn")) {
                member.setANREDE(QStringLiteral("Herr"));
                member.setBR_ANREDE(letterSalutation(Salutation::Man, line.field(2)));
            }
            // Only "1" gives M, so an empty field 12 gives W; the salutation in field 13 has no
            // say in it. Likewise an empty field 14 means invoice.
            member.setGESCHLECHT(line.field(12) == QLatin1String("1") ? QStringLiteral("M") : QStringLiteral("W"));
            member.setZAHLART(line.field(14).toUpper() == QLatin1String("J") ? directDebit() : invoice());
            // The bank code is reduced to its digits first. When none are left, an empty name is
            // handed on too, so that field 17 does not bring in a bank name without its code.
            const QString bank = accountDigits(line.field(16));
            takeNamedBank(line, member, bank, bank.isEmpty() ? QString() : line.field(17));
            // A dues key number of 0 (an empty field) names no key: the membership gets none.
            const std::optional<double> key = valueOf(line, 20);
            if (key && qint32(conv::Round(*key)) > 0)
                addDuesKey(line, *main, qint32(conv::Round(*key)));
        },
    .afterSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            for (const int field : {42, 43})
                if (!line.field(field).isEmpty())
                    addCharacteristic(line, member, field - 41);
            // Fields 35 to 40 stand for honours 1 to 6, so field 37 gives honour 3. The day of the
            // honour is fixed at 01.01.1980 and not read from the line.
            for (int field = 35; field <= 40; ++field)
                if (!line.field(field).isEmpty())
                    addHonour(line, member, field - 34, dayOf(1980, 1, 1));
            for (qint32 i = 0; i < qint32(std::size(functionFlags)); ++i) {
                const FunctionFlag &flag = functionFlags[i];
                if (!line.field(flag.flag).isEmpty())
                    addFunction(line, member, i + 1, anyDate(line.field(flag.from)).value_or(dayOf(1980, 1, 1)),
                                anyDate(line.field(flag.until)));
            }
            const QString codes = line.field(24);
            if (codes.isEmpty())
                return;
            // One code, or the two codes before and after the first "/".
            const QStringList parts =
                codes.contains(QLatin1Char('/'))
                    ? QStringList{codes.section(QLatin1Char('/'), 0, 0), codes.section(QLatin1Char('/'), 1, 1)}
                    : QStringList{codes};
            // The codes are taken in turn, with today as the entry date. An unknown code refuses
            // the line and ends the loop, so in "XX/TE" the second code is not looked at. An empty
            // part is unknown as well: "F/" gives "F" and an empty text.
            for (const QString &code : parts) {
                const std::optional<qint32> department = departmentOfCode(code);
                if (!department)
                    return line.refuse(QStringLiteral("Abteilungskürzel „%1“ ist unbekannt").arg(code));
                addMembership(line, member, *department, todayDate());
            }
        },
};

} // namespace

std::vector<ConverterDefinition> departmentCodeConverters()
{
    return {{QStringLiteral("abteilungskuerzel"),
             QStringLiteral("Mitgliederliste mit Abteilungskürzeln (F, TE, TU), Zahler, Funktionen, Ehrungen und "
                            "Merkmalen; die Kataloge müssen die Nummern enthalten"),
             {QStringLiteral("daten.txt")},
             [](ConversionRun &run, const QDir &folder) {
                 convertMembers(run, fileIn(folder, QStringLiteral("daten.txt")), departmentCodeLayout);
             }}};
}

} // namespace converters

// Member exports with the membership state in a field of its own: one whose status code tells gender and state at
// once, with four department columns and catalogues seeded first; one with ten communication columns, the state as a
// word and the dues key by name.

#include "CatalogueSteps.h"
#include "ConversionRun.h"
#include "ConverterRegistry.h"
#include "FieldRules.h"
#include "MemberLayout.h"
#include "MemberSteps.h"

#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

namespace converters {

namespace {

// --- Status codes and four department columns ---

void statusCodeCatalogues(ConversionRun &run)
{
    seedDepartments(run, {{1, "Gesang"},
                          {2, "Turnen"},
                          {3, "Fußball"},
                          {4, "Tischtennis"},
                          {5, "Theater"},
                          {6, "Badminton"},
                          {7, "Ballett"}});
    seedDuesKeys(run, {{0, 1, "2.-10. Kind bzw. Jugendmitglied", 10},
                       {0, 2, "1. Kind bzw. Jugendmitglied", 20},
                       {0, 3, "Zweitmitglied", 12},
                       {0, 4, "Einzelmitgliedschaft", 30},
                       {0, 5, "Familienmitgliedschaft", 52},
                       {0, 7, "Einzelmitgliedschaft ermäßigt", 15}});
}

// What a status code tells: a woman or a man, active or passive.
struct StatusCode
{
    bool woman;
    bool passive;
};

std::optional<StatusCode> statusOfCode(const QString &code)
{
    static const QStringList codes = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3")};
    const qsizetype value = codes.indexOf(code);
    if (value < 0)
        return std::nullopt;
    return StatusCode{value % 2 == 1, value >= 2};
}

const MemberLayout statusCodeLayout = {
    .reading = Reading::WholeFileTerminated,
    .memberNumber = -2,
    .fields = {{5, "NAME1"},
               {7, "NAME2"},
               {8, "STRASSE"},
               {9, "PLZ", Take::PostalCode},
               {10, "Ort"},
               {16, "GEBTAG", Take::Birthday}},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            const std::optional<StatusCode> status = statusOfCode(line.field(21));
            if (!status)
                return line.refuse(QStringLiteral("Statuscode „%1“ ist unbekannt").arg(line.field(21)));
            const std::optional<double> family = valueOf(line, 1);
            if (!family)
                return;
            member.setFAM_NR(*family);
            const QString first = line.field(6);
            member.setVORNAME(first.isEmpty() ? QStringLiteral("-") : first);
            member.setANREDE(status->woman ? QStringLiteral("Frau") : QStringLiteral("Herr"));
            member.setGESCHLECHT(status->woman ? QStringLiteral("W") : QStringLiteral("M"));
            member.setBR_ANREDE(letterSalutation(status->woman ? Salutation::Woman : Salutation::Man, line.field(5)));
            const QString account = accountDigits(line.field(27));
            member.setKONTO_NR(account);
            takeNamedBank(line, member, account.isEmpty() ? QString() : accountDigits(line.field(28)),
                          account.isEmpty() ? QString() : line.field(29));
            if (account.isEmpty())
                member.setKTOINH1(QString());
            member.setZAHLART(numericValue(line.field(26)) != 0 ? invoice() : directDebit());
            const QString aktiv = status->passive ? QStringLiteral("P") : QStringLiteral("A");
            // The exit date is written; the state stays the status code's.
            const auto main =
                addMembership(line, member, 0, entryDate(line.field(17)), anyDate(line.field(4)), false, aktiv);
            addDuesKeyOfField(line, *main, 24);
            for (const int field : {34, 36, 38, 40}) {
                const std::optional<double> value = valueOf(line, field);
                const qint32 department = value ? qint32(*value) : 0;
                if (department > 0 && !membershipOf(member, department))
                    addMembership(line, member, department, entryDate(line.field(17)), std::nullopt, false, aktiv);
            }
        },
};

// --- Ten communication columns and a dues-key name ---

const MemberLayout communicationListLayout = {
    .reading = Reading::WholeFileTerminated,
    .fields = {{1, "MITGL_NR", Take::Number},
               {28, "ANREDE"},
               {4, "VORNAME"},
               {3, "NAME1"},
               {6, "STRASSE"},
               {7, "PLZ", Take::PostalCode},
               {8, "Ort"},
               {20, "GEBTAG", Take::Birthday},
               {27, "KONTO_NR", Take::Account}},
    .communication = {{10, 1}, {11, 1}, {12, 2}, {13, 2}, {18, 3}, {19, 4}, {14, 7}, {15, 11}, {16, 5}, {17, 6}},
    .mainClub = MainClubFields{21, 30},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main) {
            const QString anrede = line.field(28);
            if (anrede == QLatin1String("Frau") || anrede == QLatin1String("Herr")) {
                const bool woman = anrede == QLatin1String("Frau");
                member.setGESCHLECHT(woman ? QStringLiteral("W") : QStringLiteral("M"));
                member.setBR_ANREDE(letterSalutation(woman ? Salutation::Woman : Salutation::Man, line.field(3)));
            }
            member.setZAHLART(member.KONTO_NR().isEmpty() ? invoice() : directDebit());
            const QString bank = accountDigits(line.field(26));
            takeNamedBank(line, member, bank, bank.isEmpty() ? QString() : line.field(25));
            // An exit date has made the membership passive already; else the state word decides.
            if (!anyDate(line.field(30)) && line.field(22).toLower() == QLatin1String("passiv"))
                main->setAKTIV(QStringLiteral("P"));
            if (const qint32 key = duesKeyOfName(line, line.field(23), 0, 24))
                addDuesKey(line, *main, key);
        },
};

} // namespace

std::vector<ConverterDefinition> statusExportConverters()
{
    return {memberFileConverter(QStringLiteral("statuscodes"),
                                QStringLiteral("Mitgliederexport mit Statuscodes (Geschlecht und aktiv/passiv) und "
                                               "vier Abteilungsspalten; legt Abteilungen und Beitragsschlüssel an"),
                                QStringLiteral("daten.txt"), statusCodeLayout, statusCodeCatalogues),
            memberFileConverter(QStringLiteral("kommunikationsliste"),
                                QStringLiteral("Mitgliederexport mit zehn Kommunikationsspalten, Status als Wort und "
                                               "Beitragsschlüssel als Name; legt fehlende Beitragsschlüssel an"),
                                QStringLiteral("daten.txt"), communicationListLayout)};
}

} // namespace converters

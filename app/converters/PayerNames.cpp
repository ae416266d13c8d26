// A member export that names a member's payer by first name and surname. A payer may stand later in the file than
// the members he pays for, so the file is read twice: the first pass converts the members and links the payers it
// can find already, the second links every member whose payer name matches exactly one address, and names those
// that match no one or several.

#include "CatalogueSteps.h"
#include "ConversionRun.h"
#include "ConverterRegistry.h"
#include "FieldRules.h"
#include "MemberLayout.h"
#include "MemberSteps.h"

#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

#include <set>

namespace converters {

namespace {

constexpr int payerField = 24;

void payerNameCatalogues(ConversionRun &run)
{
    seedDepartments(run, {{1, "Fußball"},
                          {2, "Leichtathletik"},
                          {3, "Turnen"},
                          {4, "Tischtennis"},
                          {5, "Volleyball"},
                          {6, "Freizeitgruppe"}});
    seedDuesKeys(run,
                 {{0, 1, "bis 14 Jahre", 54},
                  {0, 2, "bis 18 Jahre", 60},
                  {0, 3, "ab 19 Jahre", 66},
                  {0, 4, "Familienbeitrag", 120},
                  {0, 5, "Familienmitglied", 0},
                  {0, 6, "Beitragsfrei", 0},
                  {0, 7, "Ehrenmitglied", 0}},
                 2);
}

// The addresses whose first name and surname are the payer name: how many, and the key of the first.
struct PayerMatch
{
    qint64 count = 0;
    qint32 adrInr = 0;
};

PayerMatch payerOfName(Line &line, const QString &name)
{
    const QString where = QStringLiteral(" FROM ADRESSEN WHERE VOR_NACHNAME=? AND KZEHEMALIG=FALSE");
    PayerMatch match;
    match.count = line.run().lookUp(QStringLiteral("SELECT COUNT(*)") + where, {name}).toLongLong();
    if (match.count > 0)
        match.adrInr = line.run()
                           .lookUp(QStringLiteral("SELECT ADR_INR") + where + QStringLiteral(" ORDER BY ID"), {name})
                           .toInt();
    return match;
}

const MemberLayout payerNameLayout = {
    .reading = Reading::WholeFileTerminated,
    .fields = {{2, "MITGL_NR", Take::Value},
               {3, "FAM_NR", Take::Value},
               {5, "VORNAME"},
               {6, "NAME1"},
               {7, "STRASSE"},
               {8, "PLZ", Take::PostalCode},
               {9, "Ort"},
               {10, "GEBTAG", Take::Birthday}},
    .mainClub = MainClubFields{1, 0},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main) {
            const bool woman = line.field(4).toUpper() == QLatin1String("W");
            member.setBR_ANREDE(letterSalutation(woman ? Salutation::Woman : Salutation::Man, line.field(6)));
            member.setANREDE(woman ? QStringLiteral("Frau") : QStringLiteral("Herr"));
            member.setGESCHLECHT(woman ? QStringLiteral("W") : QStringLiteral("M"));
            const QString account = accountDigits(line.field(21));
            member.setKONTO_NR(account);
            if (!account.isEmpty()) {
                takeNamedBank(line, member, line.field(22), line.field(23));
                if (member.BANKNAME().isEmpty())
                    member.setBANKNAME(QStringLiteral("Unbekannt"));
                // A payer named only once is linked now; the second pass links the others and names what is left.
                const QString payer = line.field(payerField);
                if (!payer.isEmpty())
                    if (const PayerMatch match = payerOfName(line, payer); match.count == 1)
                        member.setZAHL_ADINR(match.adrInr);
            } else {
                member.setBLZ(QString());
                member.setBANKNAME(QString());
                member.setKTOINH1(QString());
                if (const qint32 payer = line.run().familyPayer(member.FAM_NR()))
                    member.setZAHL_ADINR(payer);
            }
            member.setZAHLART(line.field(20) == QLatin1String("Rechnung") ? invoice() : directDebit());
            addDuesKeyOfField(line, *main, 16);
            const std::optional<double> department = valueOf(line, 14);
            if (department && qint32(*department) > 0)
                addMembership(line, member, qint32(*department), entryDate(line.field(1)));
        },
};

// The second pass: the member of the line's number is linked to the one address its payer name matches.
void linkPayers(ConversionRun &run, const QString &path)
{
    run.convert(path, Reading::WholeFileTerminated, false, [](Line &line) {
        const QString name = line.field(payerField);
        if (name.isEmpty())
            return line.skip();
        const auto member = line.memberByNumber(numericValue(line.field(2)));
        if (!member)
            return line.skip(QStringLiteral("Mitglied Nr. %1 nicht gefunden").arg(line.field(2)));
        const PayerMatch match = payerOfName(line, name);
        if (match.count == 0)
            return line.skip(QStringLiteral("Zahler „%1“ passt auf keine Adresse").arg(name));
        if (match.count > 1)
            return line.skip(
                QStringLiteral("Zahler „%1“ passt auf %2 Adressen, nicht verknüpft").arg(name).arg(match.count));
        if (member->ZAHL_ADINR() == match.adrInr)
            return line.skip();
        // The members of his family he pays for since the first pass go along to his payer: a payer pays for
        // himself, and the runs charge one level of payers only.
        std::set<qint32> movedAlong;
        while (const auto paidFor = line.findMember(
                   QStringLiteral("SELECT * FROM ADRESSEN WHERE ZAHL_ADINR = ? AND ADR_INR <> ? ORDER BY ID"),
                   {member->ADR_INR(), member->ADR_INR()})) {
            if (!movedAlong.insert(paidFor->ADR_INR()).second)
                break;
            paidFor->setZAHL_ADINR(match.adrInr);
            if (!line.save(*paidFor, QStringLiteral("Mitglied ") + paidFor->FullNameNV()))
                return;
            line.notice(QStringLiteral("%1 wird nun ebenfalls von „%2“ bezahlt").arg(paidFor->FullNameNV(), name));
        }
        member->setZAHL_ADINR(match.adrInr);
        if (line.save(*member, QStringLiteral("Mitglied ") + member->FullNameNV()))
            line.describe(QStringLiteral("Zahler „%1“ für %2").arg(name, member->FullNameNV()));
    });
}

} // namespace

std::vector<ConverterDefinition> payerNameConverters()
{
    return {{QStringLiteral("zahlernamen"),
             QStringLiteral("Mitgliederexport mit Zahlern als Namen; zwei Durchgänge, damit auch später stehende "
                            "Zahler gefunden werden; legt Abteilungen und Beitragsschlüssel an"),
             {QStringLiteral("daten.txt")},
             [](ConversionRun &run, const QDir &folder) {
                 const QString path = fileIn(folder, QStringLiteral("daten.txt"));
                 payerNameCatalogues(run);
                 convertMembers(run, path, payerNameLayout);
                 linkPayers(run, path);
             }}};
}

} // namespace converters

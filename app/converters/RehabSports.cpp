// The export of a rehabilitation sports club: one line per group membership, so a member with two groups stands in
// two lines, found again by member number; health insurers stand in it as addresses without a member number. The
// groups are departments whose memberships carry the prescription in their free fields.

#include "CatalogueSteps.h"
#include "ConversionRun.h"
#include "ConverterRegistry.h"
#include "FieldRules.h"
#include "MemberSteps.h"

#include "platform/BasicConversions.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

namespace converters {

namespace {

// The department of a line without a group.
constexpr qint32 noGroupDepartment = 50;

// The captions under which a group's memberships show the prescription.
void describeGroup(clsSTAMM1Item &group)
{
    // The captions must match what groupOfLine writes into the same free fields: ZEICHEN1 gets the
    // group, ZEICHEN2 field 46, ZEICHEN3 field 48 and ZEICHEN4 field 50. Moving a value there
    // without its caption here would show it under the wrong heading.
    group.setZEICHEN1(QStringLiteral("Gruppe"));
    group.setZEICHEN2(QStringLiteral("Krankenkasse"));
    group.setZEICHEN3(QStringLiteral("Arzt"));
    group.setZEICHEN4(QStringLiteral("Verordnungsart"));
    group.setZAHL1(QStringLiteral("KV-Versicherten-Nr"));
    group.setZAHL3(QStringLiteral("Anz.Übstd.Abr.Zeitr"));
    group.setZAHL4(QStringLiteral("Anz.Übstd.ber.abger"));
    group.setDATUM1(QStringLiteral("Arzt-Verordnung bis"));
    group.setDATUM2(QStringLiteral("KV-Genehmigung bis"));
}

// This must run before the lines are read: groupOfLine looks groups up by name and refuses a line
// whose group is not in the catalogue, rather than adding it. The names are therefore search keys
// for field 36, and describeGroup goes along to give the departments their captions.
void rehabGroups(ConversionRun &run)
{
    seedDepartments(run,
                    {{1, "Herzsport"},
                     {2, "Dabetiker"},
                     {3, "Zivil-Behindert"},
                     {5, "Zivil-Behindert H"},
                     {6, "Zivil-Behindert K"},
                     {7, "Zivil-Behindert D"},
                     {8, "Sport nach Krebs"},
                     {9, "Kriegs-Beschädigt"},
                     {20, "Trainings-Gruppe"},
                     {21, "Übungs-Gruppe"},
                     {22, "Hsp-Üb-Gruppe"},
                     {23, "Krebs-Gruppe"},
                     {24, "Diabetiker-Gruppe Nord"},
                     {25, "Diabetiker-Gruppe Süd"},
                     {26, "Rolli-Gruppe"},
                     {27, "Schwimm/Sauna-Gruppe"},
                     {noGroupDepartment, "Krankenkasse"}},
                    describeGroup);
}

// An empty result lets the caller leave the free field unset instead of storing a zero or refusing
// the line.
std::optional<double> numberOrNothing(const QString &text)
{
    return localNumber(text.trimmed());
}

// A new address of the line: a member, or a health insurer without a member number.
std::shared_ptr<clsADRESSENItem> newAddress(Line &line, double number)
{
    // For an insurer the number is 0, the value by which rehabLine finds the same insurer again in
    // a later line.
    const auto member = line.newMember();
    member->setMITGL_NR(number);
    const QString anrede = line.field(3);
    // "An die" is the opening of a postal address, so it is stored as "Firma"; other forms of
    // address are kept.
    member->setANREDE(anrede == QLatin1String("An die") ? QStringLiteral("Firma") : anrede);
    member->setTITEL(line.field(39));
    member->setVORNAME(line.field(40));
    member->setNAME1(line.field(29));
    member->setSTRASSE(line.field(38));
    member->setPLZ(postalCode(line.field(33)));
    member->setOrt(line.field(42));
    member->setLAND(line.field(25));
    member->setNAME2(line.field(30));
    member->setNAME3(line.field(31));
    // The salutation is chosen from the field's own text, not from the replaced one. "Herrn"
    // becomes "herrn" and gives the man's form, "Frau" the woman's, while "An die" falls to the
    // neutral form.
    const QString salutation = anrede.toLower();
    member->setBR_ANREDE(letterSalutation(salutation == QLatin1String("frau")    ? Salutation::Woman
                                          : salutation == QLatin1String("herrn") ? Salutation::Man
                                                                                 : Salutation::Other,
                                          line.field(29)));
    member->setGESCHLECHT(line.field(22).toUpper());
    member->setGEBTAG(birthdayOf(line, 21, true));
    member->setZAHLART(line.field(45).toLower() == QLatin1String("rechnung") ? invoice() : directDebit());
    member->setKONTO_NR(accountDigits(line.field(24)));
    const QString bank = accountDigits(line.field(7));
    takeNamedBank(line, *member, bank, bank.isEmpty() ? QString() : line.field(6));
    // The exit date ends the main-club membership. Field 5 is noted on that membership only if
    // there is such a date, before saveMember is called.
    const std::optional<QDateTime> exit = anyDate(line.field(4));
    const auto main = addMembership(line, *member, 0, entryDate(line.field(16)), exit);
    if (exit)
        main->setZEICHEN1(line.field(5));
    // Null tells rehabLine to stop with this line; the phone and the other contact entry are added
    // only to a saved address.
    if (!line.saveMember(*member))
        return nullptr;
    const QString phone = line.field(35);
    if (!phone.isEmpty()) {
        // Area code and number are joined with a slash: "0123" and "4567" give "0123/4567". An
        // area code without a number is ignored.
        const QString area = line.field(41);
        addCommunication(line, *member, 1, area.isEmpty() ? phone : area + QLatin1Char('/') + phone);
    }
    addCommunication(line, *member, 5, line.field(13));
    return member;
}

// The honour of the line, when it has a date: its name found in the catalogue or added to it. What it added, for
// the log; empty when nothing.
QString honourOfLine(Line &line, clsADRESSENItem &member)
{
    // The date decides whether there is an honour: with field 15 empty, a name in field 14 is
    // passed over.
    const QString text = line.field(15);
    if (text.isEmpty() || !line.stands())
        return QString();
    // The date is checked before the catalogue is touched, so a line refused for a bad date adds
    // no honour to it. The refusal also makes functionOfLine and groupOfLine return at once.
    const std::optional<QDateTime> date = anyDate(text);
    if (!date) {
        line.refuse(QStringLiteral("Feld 15 („%1“) ist kein Datum").arg(text));
        return QString();
    }
    const qint32 nr = catalogueNumberByName(line, *line.run().Ehrungen(), QStringLiteral("EH"), line.field(14));
    // Number and date are compared together. A member with two groups stands in two lines that may
    // repeat the honour, and the second must not add it again.
    if (nr <= 0 || holdsHonour(member, nr, date))
        return QString();
    addHonour(line, member, nr, date);
    return QStringLiteral("Ehrung „%1“").arg(line.field(14));
}

// The function of the line; "<Kein Eintrag>" and an empty name name none.
QString functionOfLine(Line &line, clsADRESSENItem &member)
{
    const QString name = line.field(20);
    if (name.isEmpty() || name == QLatin1String("<Kein Eintrag>") || !line.stands())
        return QString();
    const qint32 nr = catalogueNumberByName(line, *line.run().Funktionen(), QStringLiteral("FU"), name);
    // A missing or unreadable start date does not refuse the line here, unlike the date of an
    // honour; the function is then compared and added without one.
    const std::optional<QDateTime> from = anyDate(line.field(19));
    if (nr <= 0 || holdsFunction(member, nr, from))
        return QString();
    addFunction(line, member, nr, from, anyDate(line.field(18)));
    return QStringLiteral("Funktion „%1“").arg(name);
}

// The group membership of the line with its prescription, and the dues key of a named group.
QString groupOfLine(Line &line, clsADRESSENItem &member)
{
    const QString group = line.field(36);
    if (group.isEmpty() || !line.stands())
        return QString();
    // "<Kein Eintrag>" in any case is not a group name but leads to department 50, which needs no
    // look-up. A named group that is not found comes back as 0 and refuses the line.
    const bool named = group.toUpper() != QLatin1String("<KEIN EINTRAG>");
    const qint32 department = named ? departmentNamed(line, group) : noGroupDepartment;
    if (department == 0) {
        line.refuse(QStringLiteral("Gruppe „%1“ steht nicht im Abteilungskatalog").arg(group));
        return QString();
    }
    // A repeated group is reported but does not refuse the line, so an honour or function already
    // added from it stays.
    if (membershipOf(member, department)) {
        line.notice(QStringLiteral("Gruppe „%1“ ist bereits zugeordnet").arg(group));
        return QString();
    }
    // The member is saved by now, so the new row is filled here and saved by itself further down.
    // Dates and numbers are set only where the field yields a value.
    const auto row = member.Abteilungen(-1, -1)->Add(pattern::StatusNew, 0, -1);
    row->setNR_ABTEILUNG(department);
    if (const auto from = anyDate(line.field(10)))
        row->setSTILL_VON(*from);
    if (const auto until = anyDate(line.field(11)))
        row->setSTILL_BIS(*until);
    row->setEINTRITT(entryDate(line.field(16)));
    // Field 4 drives both state and exit date: with a date the row becomes "P" and gets AUSTRITT,
    // without one it is "A". newAddress uses the same field for the main club.
    const std::optional<QDateTime> exit = anyDate(line.field(4));
    row->setAKTIV(exit ? QStringLiteral("P") : QStringLiteral("A"));
    if (exit)
        row->setAUSTRITT(*exit);
    row->setZEICHEN1(group);
    row->setZEICHEN2(line.field(46));
    row->setZEICHEN3(line.field(48));
    row->setZEICHEN4(line.field(50));
    if (const auto insured = numberOrNothing(line.field(47)))
        row->setZAHL1(*insured);
    if (const auto billed = numberOrNothing(line.field(55)))
        row->setZAHL4(*billed);
    if (const auto prescribed = anyDate(line.field(49)))
        row->setDATUM1(*prescribed);
    if (const auto approved = anyDate(line.field(52)))
        row->setDATUM2(*approved);
    const QString added = QStringLiteral("Gruppe „%1“").arg(group);
    // The placeholder group gets no dues key, so the method ends here for it, with the membership
    // already named for the log.
    if (!line.save(*row, added) || !named)
        return added;
    // The key is sought under the group's own department. Without a usable key the membership
    // still stands and is reported alone.
    const qint32 key = duesKeyOfName(line, line.field(9), department, 8, true);
    if (key <= 0 || !addDuesKey(line, *row, key))
        return added;
    // The start date belongs on the key just added. Item counts from 1, so Item(CountAll()) is the
    // last entry, Item(3) of three; another key added in between would receive the date instead.
    // The entry is saved again after the change.
    if (const auto from = anyDate(line.field(17))) {
        const auto keys = row->Beitragsschluessel(-1, -1);
        const auto held = keys->Item(keys->CountAll());
        held->setDATUM1(*from);
        line.save(*held, QStringLiteral("Beitragsschlüssel %1").arg(key));
    }
    return added + QStringLiteral(" mit Beitragsschlüssel „%1“").arg(line.field(9));
}

void rehabLine(Line &line)
{
    // Insurers have no member number, so they are recognised by field 2 and found by name among
    // current addresses with number 0.
    const bool insurer = line.field(2) == QLatin1String("Krankenkasse");
    std::shared_ptr<clsADRESSENItem> member;
    double number = 0;
    if (insurer) {
        member = line.findMember(
            QStringLiteral("SELECT * FROM ADRESSEN WHERE MITGL_NR=0 AND NAME1=? AND KZEHEMALIG=FALSE ORDER BY ID"),
            {line.field(29)});
    } else {
        // Numbers below 1 are refused, because 0 is reserved for insurers; a member stored with it
        // could be taken for one.
        const std::optional<qint32> given = wholeNumber(line.field(28));
        if (!given || *given < 1)
            return line.refuse(QStringLiteral("Feld 28 („%1“) ist keine Mitgliedsnummer").arg(line.field(28)));
        number = *given;
        member = line.memberByNumber(number);
    }
    // This is noted before newAddress can fill member, since the log text below differs for an
    // address that already existed.
    const bool found = member != nullptr;
    if (!member && !(member = newAddress(line, number)))
        return;
    QStringList added;
    // A braced list is evaluated from left to right, so honour, function and group are handled in
    // that order, and a refusal in one makes the later ones return empty.
    for (const QString &text : {honourOfLine(line, *member), functionOfLine(line, *member), groupOfLine(line, *member)})
        if (!text.isEmpty())
            added << text;
    // The log names everything the line adds, also to a member an earlier line created.
    if (added.isEmpty() || !line.stands())
        return;
    // A new address keeps the description the line already has. For one found again, the text is
    // built from the member number, or from the name alone if the number is 0, as with an insurer.
    QString who = line.description();
    if (found)
        who = member->MITGL_NR() > 0
                  ? QStringLiteral("Mitglied %1 %2").arg(conv::CStr(member->MITGL_NR()), member->FullNameNV())
                  : QStringLiteral("Adresse %1").arg(member->FullNameNV());
    line.describe(who + QStringLiteral(": ") + added.join(QStringLiteral(", ")));
}

} // namespace

std::vector<ConverterDefinition> rehabSportsConverters()
{
    // A member can span several lines, so the converter hands rehabLine to the run directly
    // instead of using a member layout with one member per line.
    return {{QStringLiteral("rehasport"),
             QStringLiteral("Export eines Reha-Sportvereins: eine Zeile je Gruppe, Krankenkassen als Adressen; legt "
                            "die Gruppen als Abteilungen an"),
             {QStringLiteral("daten.txt")},
             [](ConversionRun &run, const QDir &folder) {
                 rehabGroups(run);
                 run.convert(fileIn(folder, QStringLiteral("daten.txt")), Reading::WholeFile, false, rehabLine);
             }}};
}

} // namespace converters

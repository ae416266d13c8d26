// The export of another club program: eleven ".io" files of one folder with a header line each. Catalogues and
// persons first, then what hangs on the persons, found by person key or member number.

#include "CatalogueSteps.h"
#include "ConversionRun.h"
#include "ConverterRegistry.h"
#include "FieldRules.h"
#include "MemberLayout.h"
#include "MemberSteps.h"

#include "platform/BasicConversions.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsFUNKTIONEN.h"

#include <map>
#include <QFileInfo>
#include <QSet>

namespace converters {

namespace {

// In the files this code stands for the main club, which is department 0 here. It is therefore not
// added to the departments, and its lines in the membership file change the existing main-club
// membership.
const QString mainClubCode = QStringLiteral("00V0");

bool isMainClub(Line &line)
{
    return line.field(1) == mainClubCode;
}

// The department whose code (ZEICHEN1) is the code, compared whole: a code is a key, not a name.
std::shared_ptr<clsSTAMM1Item> departmentByCode(Line &line, const QString &code)
{
    // The catalogue counts from 1. The first department with the code is returned, and null when
    // there is none, which callers use as the test for "not there yet".
    clsSTAMM1 &departments = *line.run().Abteilungen();
    for (qint32 i = 1; i <= departments.CountAll(); ++i)
        if (departments.Item(i)->ZEICHEN1() == code)
            return departments.Item(i);
    return nullptr;
}

// The codes and texts of the code-text file; empty when it has none.
std::map<QString, QString> codeTexts(ConversionRun &run, const QString &path)
{
    std::map<QString, QString> texts;
    SourceFile file = run.read(path, Reading::WholeFile);
    bool header = true;
    run.readLines(file, [&](const SourceLine &line) {
        // The exchange yields true for the first line only, so just the header is passed over.
        if (std::exchange(header, false))
            return;
        QString text = line.text;
        // A code that comes twice keeps the text of its first line, because emplace does not
        // replace an entry.
        texts.emplace(Feld(1, text), Feld(2, text));
    });
    return texts;
}

// Sets the dates (and the state) of the main-club membership that differ and saves it; false when nothing
// differed, so that a second run changes nothing.
bool changeMainClub(Line &line, clsABTEILUNGENItem &main, const std::optional<QDateTime> &entry,
                    const std::optional<QDateTime> &exit, const QString &aktiv)
{
    // A date that is missing from the file leaves the stored one alone, so an empty field does not
    // clear an exit date. An empty `aktiv` likewise leaves the state as it is. The result is true
    // only when something differed and the save succeeded.
    bool differs = false;
    if (!aktiv.isEmpty() && main.AKTIV() != aktiv) {
        main.setAKTIV(aktiv);
        differs = true;
    }
    if (entry && main.EINTRITT() != *entry) {
        main.setEINTRITT(*entry);
        differs = true;
    }
    if (exit && main.AUSTRITT() != *exit) {
        main.setAUSTRITT(*exit);
        differs = true;
    }
    return differs && line.save(main, QStringLiteral("Hauptverein"));
}

std::shared_ptr<clsADRESSENItem> memberByKey(Line &line, const QString &key)
{
    // The search works because personLayout stores the person key of field 1 in TEXTFELD1. The
    // persons must therefore be converted before the steps that look them up by this key.
    return line.findMember(QStringLiteral("SELECT * FROM ADRESSEN WHERE TEXTFELD1=?"), {key});
}

std::shared_ptr<clsADRESSENItem> memberOfLine(Line &line)
{
    // The reason for a missing member is logged here, so a caller only has to return when it gets
    // null.
    const double number = numericValue(line.field(1));
    if (number <= 0) {
        line.skip(QStringLiteral("keine Mitgliedsnummer"));
        return nullptr;
    }
    auto member = line.memberByNumber(number);
    if (!member)
        line.skip(QStringLiteral("Mitglied Nr. %1 nicht gefunden").arg(conv::CStr(number)));
    return member;
}

void departments(ConversionRun &run, const QString &path)
{
    run.convert(path, Reading::WholeFile, true, [](Line &line) {
        const QString code = line.field(1);
        // The main club is tested first and passed over without a message. After that an empty
        // code is refused, because the memberships could not find their department by it.
        if (code == mainClubCode)
            return line.skip();
        if (code.isEmpty())
            return line.refuse(QStringLiteral("Die Abteilung hat kein Kürzel"));
        if (departmentByCode(line, code))
            return line.skip(QStringLiteral("Abteilung %1 ist bereits vorhanden").arg(code));
        const auto entry = line.run().Abteilungen()->Add(pattern::StatusNew, 0);
        entry->setART(QStringLiteral("A"));
        entry->setNR(-1);
        entry->setNAME(line.field(2));
        // departmentMemberships finds the department again by this code, not by its number.
        entry->setZEICHEN1(code);
        // The number is read for the log only after the save has succeeded; before that, the entry
        // holds the -1 set above.
        if (line.save(*entry, QStringLiteral("Abteilung %1").arg(code)))
            line.describe(QStringLiteral("Abteilung „%1“ (Nr. %2)").arg(entry->NAME()).arg(entry->NR()));
    });
}

void duesRates(ConversionRun &run, const QString &path)
{
    // The booking texts name the club: " / " and its name from the settings row.
    const auto settings = run.application().Einstellungen();
    // The settings may be missing or have no row; the suffix is then " / " without a name.
    const auto club = settings && settings->CountAll() > 0 ? settings->Item(1) : nullptr;
    const QString suffix = QStringLiteral(" / ") + (club ? club->Verein() : QString());
    run.convert(path, Reading::WholeFile, true, [&suffix](Line &line) {
        // The number is read here but judged only after the main-club test. A department's rate
        // with an unreadable number is thus skipped like its neighbours and not refused.
        const std::optional<qint32> nr = wholeNumber(line.field(2));
        if (!isMainClub(line))
            return line.skip(QStringLiteral("Beitragssatz einer Abteilung, nicht übernommen"));
        if (!nr)
            return line.refuse(QStringLiteral("Feld 2 („%1“) ist keine Satznummer").arg(line.field(2)));
        // A key that is there already keeps its name and amount, so a second run does not
        // overwrite what the club has changed since.
        if (duesKeyByNumber(line, *nr))
            return line.skip(QStringLiteral("Beitragsschlüssel %1 ist bereits vorhanden").arg(*nr));
        const std::optional<money::Amount> yearly = amount(line.field(7));
        QString name = line.field(3);
        // A rate without a name is named after its amount: "60,00" in field 7 gives "Beitrag
        // 60,00". With neither name nor amount the name stays empty, and so does the booking text
        // below, which would otherwise consist of the suffix alone.
        if (name.isEmpty() && yearly)
            name = QStringLiteral("Beitrag ") + line.field(7);
        const auto key = line.run().Beitragsschluessel()->Add(pattern::StatusNew, 0);
        key->setNR(*nr);
        describeDuesKey(*key, 0, name);
        key->setZEICHEN1(name.isEmpty() ? QString() : name + suffix);
        if (yearly)
            key->setJB(yearly->toDouble());
        key->setZW(1);
        if (line.save(*key, QStringLiteral("Beitragsschlüssel %1").arg(*nr)))
            line.describe(QStringLiteral("Beitragsschlüssel „%1“ (Nr. %2)").arg(name).arg(*nr));
    });
}

void characteristics(ConversionRun &run)
{
    // The numbers are the two-digit endings of the member numbers that personLayout's afterSave
    // reads. Four endings, 11 to 14, mean a family and so share one name. The entries are seeded
    // before the persons are converted, since the persons are given these numbers.
    seedEntries(run, QStringLiteral("ME"),
                {{10, "persönliche Mitglieder"},
                 {11, "Familie"},
                 {12, "Familie"},
                 {13, "Familie"},
                 {14, "Familie"},
                 {20, "Förderer"},
                 {30, "Firmen"},
                 {40, "Vereine/Verbände"},
                 {50, "Schulen/Institutionen"},
                 {60, "Städte/Kommunen/Länder"}});
}

// The persons; the member number's last two digits name the kind of person (a characteristic).
const MemberLayout personLayout = {
    .header = true,
    .fields = {{1, "TEXTFELD1"},
               {2, "MITGL_NR", Take::Value},
               {5, "ANREDE"},
               {6, "TITEL"},
               {9, "TEXTFELD2"},
               {11, "PLZ", Take::PostalCode},
               {12, "STRASSE"},
               {13, "Ort"},
               {26, "GESCHLECHT"},
               {29, "BLZ"},
               {30, "KONTO_NR"}},
    .communication = {{24, 1}, {19, 2}, {18, 3}, {20, 7}, {21, 9}, {22, 5}, {23, 8}},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            // A line is passed over only when number, first name and surname are all missing. A
            // person with a number but no name is kept, and the missing names become one blank
            // each further down.
            const QString key = line.field(1);
            const QString vorname = line.field(7);
            const QString name = line.field(8);
            if (line.field(2).isEmpty() && vorname.trimmed().isEmpty() && name.trimmed().isEmpty())
                return line.skip(QStringLiteral("weder Mitgliedsnummer noch Name"));
            // An empty key is not looked up, since it could match an address stored without one.
            // For a person already there, the line is given that address's number before it is
            // skipped.
            if (const auto there = key.isEmpty() ? nullptr : memberByKey(line, key)) {
                line.memberIsThere(there->ADR_INR());
                return line.skip(QStringLiteral("Person %1 ist bereits vorhanden").arg(key));
            }
            member.setVORNAME(vorname.isEmpty() ? QStringLiteral(" ") : vorname);
            member.setNAME1(name.isEmpty() ? QStringLiteral(" ") : name);
            // Direct debit is only the starting value: clubMemberships later switches the members
            // with "R" in its field 2 to invoice.
            member.setZAHLART(directDebit());
            if (numericValue(line.field(31)) > 0)
                member.setZEITUNG(QStringLiteral("1"));
            // The other program writes the zero date for "no birthday"; 31.12.1899 keeps that apart from a real one,
            // and a member, whom the library does not save without a birthday, gets it for an empty field too.
            const QString born = line.field(25).trimmed();
            // A text that is no date at all is refused first. What anyDate still rejects after
            // that is a date up to the zero date: "30.12.1899" passes this test, gives nothing
            // below and is stored as 31.12.1899 with a notice. An empty field without a member
            // number leaves the birthday unset and gives no notice.
            if (!born.isEmpty() && !conv::IsDate(born))
                return line.refuse(QStringLiteral("Feld 25 („%1“) ist kein Datum").arg(born));
            std::optional<QDateTime> date = anyDate(born);
            if (!date && (!born.isEmpty() || member.MITGL_NR() > 0)) {
                date = dayOf(1899, 12, 31);
                line.notice(QStringLiteral("kein Geburtstag (Feld 25 „%1“): 31.12.1899 eingetragen").arg(born));
            }
            if (date)
                member.setGEBTAG(*date);
        },
    .afterSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            // Member number 100320 ends in 20 and gives characteristic 20, "Förderer". An ending
            // of 00, or an empty field, gives 0 and adds nothing.
            const qint32 kind = qint32(numericValue(line.field(2).trimmed().right(2)));
            if (kind > 0)
                addCharacteristic(line, member, kind);
        },
};

void bankNames(ConversionRun &run, const QString &path)
{
    run.convert(path, Reading::WholeFile, true, [](Line &line) {
        const QString code = line.field(1);
        if (numericValue(code) <= 0)
            return line.skip(QStringLiteral("keine Bankleitzahl"));
        // The count asks whether an address with this bank code has no bank name yet or a
        // different one. With none, the line is skipped, so a repeated run reports no change.
        if (line.run()
                .lookUp(
                    QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE BLZ=? AND (BANKNAME IS NULL OR BANKNAME<>?)"),
                    {code, line.field(2)})
                .toInt() == 0)
            return line.skip(QStringLiteral("keine Adresse mit der Bankleitzahl %1 ohne diesen Namen").arg(code));
        // Old and new code are the same, so only the bank name changes. A negative result means
        // failure; otherwise it is the number of addresses for the log.
        const qint32 changed = line.run().application().BankleitzahlAendern(code, code, line.field(2));
        if (changed < 0)
            return line.refuse(QStringLiteral("Bankname zu %1 nicht übernommen").arg(code));
        line.describe(QStringLiteral("Bankname zu %1 bei %2 Adressen").arg(code).arg(changed));
    });
}

// What the notes file does to one person's remark: its lines as stored and as taken, and the notes of the file's
// later lines, saved together after the file's last line.
struct PersonNotes
{
    qint32 ADR_INR = 0; // 0: no person has the key
    QString name;
    // Holds the lines of the stored remark and the notes taken so far, so that a repeated note is
    // found without reading the address again.
    QSet<QString> lines;
    // The notes waiting for the joint save, in the order of the file.
    QStringList pending;
    // The line under which the joint save is reported; it is set when the first waiting note is
    // taken.
    int firstPendingLine = 0;
};

// A person's first note of the file is saved in its own line, as any line is; the person's further notes are taken
// by their lines and saved with one save of the remark after the file's last line. Saved line by line, the growing
// remark was read, split and written again for every note: a file of a few thousand notes of one person took
// minutes, and twenty thousand did not end.
void notes(ConversionRun &run, const QString &path)
{
    // The map outlives the conversion of the lines because the loop after it saves the waiting
    // notes from it.
    std::map<QString, PersonNotes> persons; // by person key
    run.convert(path, Reading::WholeFile, true, [&persons](Line &line) {
        const QString key = line.field(1);
        if (numericValue(key) <= 0)
            return line.skip(QStringLiteral("kein Personenschlüssel"));
        const QString note = line.field(3);
        if (const auto known = persons.find(key); known != persons.end()) {
            PersonNotes &person = known->second;
            // An unknown person is kept in the map with number 0, so the further notes with that
            // key are skipped without another query.
            if (person.ADR_INR == 0)
                return line.skip(QStringLiteral("Person %1 nicht gefunden").arg(key));
            if (person.lines.contains(note))
                return line.skip(QStringLiteral("Notiz ist bereits übernommen"));
            // The note is entered at once, although it is saved later, so that its repetition in
            // the file is noticed. For a stored remark "A" and the notes A, B, C, B, the first and
            // last are skipped, B and C wait, and the remark ends as A, B, C on separate lines.
            person.lines.insert(note);
            if (person.pending.isEmpty())
                person.firstPendingLine = line.number();
            person.pending << note;
            return line.describe(QStringLiteral("Notiz zu %1").arg(person.name));
        }
        const auto member = memberByKey(line, key);
        if (!member) {
            persons.emplace(key, PersonNotes());
            return line.skip(QStringLiteral("Person %1 nicht gefunden").arg(key));
        }
        // Whole lines are compared: a note "Trainer" is not taken for present because a stored
        // line reads "Trainer bis 2010".
        const QStringList stored = member->BEMERKUNG().split(QStringLiteral("\r\n"));
        PersonNotes person{member->ADR_INR(), member->FullNameNV(), QSet<QString>(stored.begin(), stored.end()), {}, 0};
        if (person.lines.contains(note)) {
            persons.emplace(key, std::move(person));
            return line.skip(QStringLiteral("Notiz ist bereits übernommen"));
        }
        member->setBEMERKUNG(member->BEMERKUNG() + QStringLiteral("\r\n") + note);
        // A person whose save is refused is not kept: the next note tries again.
        if (!line.save(*member, QStringLiteral("Notiz")))
            return;
        person.lines.insert(note);
        persons.emplace(key, std::move(person));
        line.describe(QStringLiteral("Notiz zu %1").arg(member->FullNameNV()));
    });
    const QString name = QFileInfo(path).fileName();
    // The map is sorted by person key, so the joint saves follow that order and not the order of
    // the file. Each person gets a unit of their own.
    for (const auto &entry : persons) {
        const PersonNotes &person = entry.second;
        if (person.pending.isEmpty())
            continue;
        run.unit(name, person.firstPendingLine, [&person](Line &line) {
            const QString what =
                QStringLiteral("%1 Notizen zu %2 ab dieser Zeile").arg(person.pending.size()).arg(person.name);
            // The address is read afresh because the map keeps only its number. The remark read
            // here already contains the first note saved in its own line, and the waiting ones are
            // put after it.
            const auto member =
                line.findMember(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR=?"), {person.ADR_INR});
            if (!member)
                return line.refuse(what + QStringLiteral(": Person nicht mehr vorhanden"));
            member->setBEMERKUNG(member->BEMERKUNG() + QStringLiteral("\r\n") +
                                 person.pending.join(QStringLiteral("\r\n")));
            line.save(*member, what);
        });
    }
}

void departmentMemberships(ConversionRun &run, const QString &path)
{
    run.convert(path, Reading::WholeFile, true, [](Line &line) {
        const auto member = memberOfLine(line);
        if (!member)
            return;
        const QString code = line.field(2);
        // An empty field and an unreadable date both give nothing. For the main club that leaves
        // the stored date untouched.
        const std::optional<QDateTime> entry = anyDate(line.field(4));
        const std::optional<QDateTime> exit = anyDate(line.field(5));
        if (code == mainClubCode) {
            // The main-club membership is only changed here, not created. Its state is set to "A"
            // along with the dates.
            const auto main = membershipOf(*member, 0);
            if (!main)
                return line.skip(QStringLiteral("keine Mitgliedschaft im Hauptverein"));
            if (!changeMainClub(line, *main, entry, exit, QStringLiteral("A")))
                return line.skip(
                    QStringLiteral("Hauptverein von %1 ist bereits so eingetragen").arg(member->FullNameNV()));
            line.describe(QStringLiteral("Hauptverein von %1").arg(member->FullNameNV()));
            return;
        }
        // This needs the departments to be converted already: a code that neither that step nor
        // the club's catalogue has provided makes the line skipped.
        const auto department = departmentByCode(line, code);
        if (!department)
            return line.skip(QStringLiteral("Abteilung %1 nicht gefunden").arg(code));
        const qint32 nr = qint32(department->NR());
        // A member already in the department keeps the dates stored there, even when the file
        // gives others.
        if (membershipOf(*member, nr))
            return line.skip(QStringLiteral("%1 ist bereits in Abteilung %2").arg(member->FullNameNV(), code));
        addMembership(line, *member, nr, entry, exit, false);
        // addMembership may have refused the line, and a refused line must not be reported as
        // taken.
        if (line.stands())
            line.describe(QStringLiteral("%1 in Abteilung %2").arg(member->FullNameNV(), code));
    });
}

void duesAssignments(ConversionRun &run, const QString &path)
{
    run.convert(path, Reading::WholeFile, true, [](Line &line) {
        const auto member = memberOfLine(line);
        if (!member)
            return;
        const std::optional<double> value = valueOf(line, 3);
        if (!value)
            return;
        // The fraction is cut off, not rounded: 12.7 would give key 12.
        const qint32 nr = qint32(*value);
        // duesRates takes only the rates of the main club. An assignment to a department's rate
        // therefore ends here, unless the club has a key of that number anyway.
        if (!duesKeyByNumber(line, nr))
            return line.skip(QStringLiteral("Beitragsschlüssel %1 nicht gefunden").arg(nr));
        const auto main = membershipOf(*member, 0);
        if (!main)
            return line.skip(QStringLiteral("keine Mitgliedschaft im Hauptverein"));
        if (addDuesKey(line, *main, nr))
            line.describe(QStringLiteral("Beitragsschlüssel %1 für %2").arg(nr).arg(member->FullNameNV()));
    });
}

void clubMemberships(ConversionRun &run, const QString &path)
{
    run.convert(path, Reading::WholeFile, true, [](Line &line) {
        const auto member = memberOfLine(line);
        if (!member)
            return;
        bool changed = false;
        // The empty state tells changeMainClub to leave the state alone, so that only the dates of
        // fields 10 and 12 are compared.
        if (const auto main = membershipOf(*member, 0))
            changed = changeMainClub(line, *main, anyDate(line.field(10)), anyDate(line.field(12)), QString());
        const QString kind = line.field(2) == QLatin1String("R") ? invoice() : directDebit();
        if (member->ZAHLART() != kind) {
            member->setZAHLART(kind);
            // The save stands to the left of the "or" on purpose: the other way round, a
            // membership already changed above would cut the evaluation short and the payment kind
            // would not be saved.
            changed = line.save(*member, QStringLiteral("Mitglied")) || changed;
        }
        if (!changed)
            return line.skip(
                QStringLiteral("Mitgliedschaft von %1 ist bereits so eingetragen").arg(member->FullNameNV()));
        line.describe(QStringLiteral("Mitgliedschaft von %1").arg(member->FullNameNV()));
    });
}

// Functions and honours: a code whose text names the catalogue entry, found by name or added with the next free
// number.
void coded(ConversionRun &run, const QString &path, const QString &codesPath, bool honours)
{
    // The code texts are read once, before the lines, and shared by them.
    const std::map<QString, QString> texts = codeTexts(run, codesPath);
    if (texts.empty()) {
        // The entry has line number 0 because it concerns the code file as a whole. Only this step
        // ends; the converter goes on with the next one.
        run.log().add(QFileInfo(codesPath).fileName(), 0, ConversionLog::Kind::Refused,
                      QStringLiteral("Das Codeverzeichnis fehlt oder ist leer; nichts übernommen."));
        return;
    }
    run.convert(path, Reading::WholeFile, true, [&texts, honours](Line &line) {
        std::shared_ptr<clsADRESSENItem> member;
        if (honours) {
            // memberOfLine reads just the leading number of the field, so "12abc" would find
            // member 12. The stricter test before it refuses such a text.
            if (!localNumber(line.field(1)))
                return line.refuse(QStringLiteral("Feld 1 („%1“) ist keine Zahl").arg(line.field(1)));
            member = memberOfLine(line);
        } else {
            // The functions file names its persons by person key, the honours file by member
            // number; hence the two ways to the member.
            const QString key = line.field(1);
            if (key.isEmpty())
                return line.skip(QStringLiteral("kein Personenschlüssel"));
            member = memberByKey(line, key);
            if (!member)
                line.skip(QStringLiteral("Person %1 nicht gefunden").arg(key));
        }
        if (!member)
            return;
        const auto text = texts.find(line.field(2));
        if (text == texts.end())
            return line.skip(QStringLiteral("Code %1 steht nicht im Codeverzeichnis").arg(line.field(2)));
        clsSTAMM2 &catalogue = honours ? *line.run().Ehrungen() : *line.run().Funktionen();
        // A name the catalogue lacks is added by this call, so it comes after the tests for the
        // member and the code. A line skipped by those adds no entry.
        const qint32 nr =
            catalogueNumberByName(line, catalogue, honours ? QStringLiteral("EH") : QStringLiteral("FU"), text->second);
        const std::optional<QDateTime> from = anyDate(line.field(3));
        if (honours) {
            // The same honour from the same day counts as taken already, which keeps a second run
            // from doubling it. With another date it is added again.
            if (holdsHonour(*member, nr, from))
                return line.skip(QStringLiteral("Ehrung ist bereits übernommen"));
            addHonour(line, *member, nr, from);
        } else {
            // The end date takes no part in the comparison: a function already held from that day
            // is skipped even when field 4 gives another end.
            if (holdsFunction(*member, nr, from))
                return line.skip(QStringLiteral("Funktion ist bereits übernommen"));
            addFunction(line, *member, nr, from, anyDate(line.field(4)));
        }
        if (line.stands())
            line.describe(QStringLiteral("%1 „%2“ für %3")
                              .arg(honours ? QStringLiteral("Ehrung") : QStringLiteral("Funktion"), text->second,
                                   member->FullNameNV()));
    });
}

} // namespace

std::vector<ConverterDefinition> foreignExportConverters()
{
    // Three file names are easily confused: relEAAbt holds the departments, relEAbtg the dues
    // rates and relEAbt the memberships in departments.
    return {{QStringLiteral("fremdexport"),
             QStringLiteral("Export eines anderen Vereinsprogramms (.io-Dateien): Kataloge, Personen, "
                            "Abteilungen, Beiträge, Mitgliedschaften, Funktionen, Ehrungen, Banken, Notizen"),
             {QStringLiteral("relEAAbt.io"), QStringLiteral("relEAbtg.io"), QStringLiteral("relEPers.io"),
              QStringLiteral("relEZTStr.io"), QStringLiteral("relEFkt.io"), QStringLiteral("relEEhr.io"),
              QStringLiteral("relEAbt.io"), QStringLiteral("relEBtrg.io"), QStringLiteral("relEMtgl.io"),
              QStringLiteral("relEZTBa.io"), QStringLiteral("relEText.io")},
             [](ConversionRun &run, const QDir &folder) {
                 // The order of the steps matters. Departments, dues keys and characteristics come
                 // before the lines that refer to them, and the persons before the steps that look
                 // up members. The bank names come after the persons as well, because they are
                 // matched against the bank codes stored with the addresses.
                 departments(run, fileIn(folder, QStringLiteral("relEAAbt.io")));
                 duesRates(run, fileIn(folder, QStringLiteral("relEAbtg.io")));
                 characteristics(run);
                 convertMembers(run, fileIn(folder, QStringLiteral("relEPers.io")), personLayout);
                 // Both calls of coded use this file, and each reads it anew.
                 const QString codes = fileIn(folder, QStringLiteral("relEZTStr.io"));
                 coded(run, fileIn(folder, QStringLiteral("relEFkt.io")), codes, false);
                 coded(run, fileIn(folder, QStringLiteral("relEEhr.io")), codes, true);
                 departmentMemberships(run, fileIn(folder, QStringLiteral("relEAbt.io")));
                 duesAssignments(run, fileIn(folder, QStringLiteral("relEBtrg.io")));
                 clubMemberships(run, fileIn(folder, QStringLiteral("relEMtgl.io")));
                 bankNames(run, fileIn(folder, QStringLiteral("relEZTBa.io")));
                 notes(run, fileIn(folder, QStringLiteral("relEText.io")));
             }}};
}

} // namespace converters

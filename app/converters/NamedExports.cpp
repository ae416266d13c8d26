// Member exports that name departments and dues keys in words, which are found in the catalogues or added to them:
// one with up to five departments and a dues key of the main club, one with one department and its dues key, and a
// spreadsheet table that links each member to its payer by member number.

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

// The membership of a department named in a field, the department found or added by name; nothing when the field is
// empty, the member holds the department already, or the line is refused.
std::shared_ptr<clsABTEILUNGENItem> namedDepartment(Line &line, clsADRESSENItem &member, const QString &name,
                                                    const QDateTime &entry,
                                                    const std::optional<QDateTime> &exit = std::nullopt)
{
    // Empty names and refused lines are turned away before the look-up, because departmentByName
    // can add a department to the catalogue.
    if (name.isEmpty() || !line.stands())
        return nullptr;
    // The look-up may itself refuse the line, so stands() is asked again before the number is
    // used. A name repeated in a second field finds the same number and yields no second
    // membership: with "Turnen" in fields 18 and 20, field 20 returns null.
    const qint32 nr = departmentByName(line, name);
    if (!line.stands() || membershipOf(member, nr))
        return nullptr;
    return addMembership(line, member, nr, entry, exit);
}

// --- Department names ---

const MemberLayout departmentNameLayout = {
    .fields = {{1, "MITGL_NR", Take::Number},
               {2, "ANREDE"},
               {3, "VORNAME"},
               {4, "NAME1"},
               {5, "STRASSE"},
               {6, "PLZ", Take::PostalCode},
               {7, "Ort"},
               {9, "GEBTAG", Take::Birthday},
               {10, "GESCHLECHT", Take::Upper},
               {14, "KONTO_NR", Take::Account}},
    .communication = {{11, 1}},
    .mainClub = MainClubFields{13, 0},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *main) {
            // An exact lower-case "m" in field 10 selects the man's salutation; other text, or
            // none, selects the woman's. Field 4 is the surname that the layout also stores as
            // NAME1.
            member.setBR_ANREDE(
                letterSalutation(line.field(10) == QLatin1String("m") ? Salutation::Man : Salutation::Woman,
                                 line.field(4)) +
                QStringLiteral(", "));
            member.setZAHLART(directDebit());
            takeBank(line, member, line.field(15));
            // Department 0 is the main club, so the key is sought among its keys and attached to
            // main, the membership that comes from this layout's mainClub entry. A result of 0
            // attaches nothing.
            if (const qint32 key = duesKeyOfName(line, line.field(23), 0, 24))
                addDuesKey(line, *main, key);
        },
    .afterSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            // Blank names drop out in namedDepartment. "Hauptverein" is passed over because
            // mainClub already covers that membership; without the test the word would be looked
            // up, and if missing added, as a department of its own. The departments share field 13
            // as entry date with the main club.
            for (int field = 18; field <= 22; ++field)
                if (line.field(field) != QLatin1String("Hauptverein"))
                    namedDepartment(line, member, line.field(field), entryDate(line.field(13)));
        },
};

// --- Department and dues-key names ---

const MemberLayout memberTextLayout = {
    .fields = {{24, "MITGL_NR", Take::Number},
               {4, "ANREDE"},
               {42, "TITEL"},
               {44, "VORNAME"},
               {28, "NAME1"},
               {36, "STRASSE"},
               {30, "PLZ", Take::PostalCode},
               {29, "Ort"},
               {23, "LAND"},
               {10, "BR_ANREDE"},
               {19, "GEBTAG", Take::Birthday},
               {20, "GESCHLECHT", Take::Upper},
               {22, "KONTO_NR", Take::Account}},
    .communication = {{40, 1}, {39, 3}, {41, 7}, {14, 5}, {45, 8}},
    .mainClub = MainClubFields{25, 5},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            // Case is ignored, so "Überweisung" means an invoice. The word is a QStringLiteral
            // because of its ü, which QLatin1String would misread from a UTF-8 source.
            member.setZAHLART(line.field(47).toLower() == QStringLiteral("überweisung") ? invoice() : directDebit());
            // The bank name in field 6 is passed on only when accountDigits leaves something of
            // field 9; a name without a bank code is dropped.
            const QString bank = accountDigits(line.field(9));
            takeNamedBank(line, member, bank, bank.isEmpty() ? QString() : line.field(6));
        },
    .afterSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            // The membership is kept because the dues key hangs on it. Fields 25 and 5 are the
            // same pair as in mainClub, so both memberships carry the same dates.
            const auto membership =
                namedDepartment(line, member, line.field(1), entryDate(line.field(25)), anyDate(line.field(5)));
            // Without a new membership the dues key name is not looked up either, so it adds
            // nothing to the catalogue.
            if (!membership)
                return;
            // The key belongs to the department, not to the main club: for a membership in
            // department 7, the name in field 43 is sought among the keys of department 7.
            if (const qint32 key = duesKeyOfName(line, line.field(43), membership->NR_ABTEILUNG()))
                addDuesKey(line, *membership, key);
        },
};

// --- Spreadsheet table with payer link ---

// The payment methods of the table that mean an invoice; any other is a direct debit.
bool paysByInvoice(const QString &method)
{
    // Entries must be lower case and without surrounding blanks, since the method is compared in
    // that form: " Bar " becomes "bar" and is found, an empty text is not.
    static const std::set<QString> invoiced = {QStringLiteral("rechnung"), QStringLiteral("überweisung"),
                                               QStringLiteral("bar"), QStringLiteral("barzahlung"),
                                               QStringLiteral("re")};
    return invoiced.count(method.trimmed().toLower()) > 0;
}

// There is no mainClub entry, because the state of the main-club membership depends on a flag in
// field 2. The beforeSave hook adds that membership itself and leaves its third parameter unused.
const MemberLayout spreadsheetLayout = {
    .reading = Reading::WholeFileTerminated,
    .takenNumber = Line::TakenNumber::Renumber,
    .fields = {{36, "MITGL_NR", Take::Value},
               {5, "ANREDE"},
               {82, "VORNAME"},
               {42, "NAME1"},
               {65, "STRASSE"},
               {46, "PLZ", Take::PostalCode},
               {45, "Ort"},
               {25, "GEBTAG", Take::Birthday},
               {26, "GESCHLECHT", Take::Upper},
               {30, "KONTO_NR", Take::Account},
               {29, "KTOINH1"}},
    .communication = {{69, 1}, {68, 3}, {19, 5}},
    .beforeSave =
        [](Line &line, clsADRESSENItem &member, clsABTEILUNGENItem *) {
            // A salutation in the file wins and is stored as it stands; trimming serves only to
            // recognise a blank one. For a blank one the text is built from field 5, where "Frau"
            // in any case gives the woman's form and other text the man's.
            const QString salutation = line.field(12);
            member.setBR_ANREDE(salutation.trimmed().isEmpty()
                                    ? letterSalutation(line.field(5).toUpper() == QLatin1String("FRAU")
                                                           ? Salutation::Woman
                                                           : Salutation::Man,
                                                       line.field(42))
                                    : salutation);
            member.setLAND(QStringLiteral("Deutschland"));
            member.setZAHLART(paysByInvoice(line.field(85)) ? invoice() : directDebit());
            const QString bank = accountDigits(line.field(11));
            takeNamedBank(line, member, bank, bank.isEmpty() ? QString() : line.field(7));
            // Field 86 holds the payer's member number; when it is empty, no payer is linked here.
            if (!line.field(86).isEmpty())
                linkPayerByNumber(line, member, line.field(86));
            // The active flag decides the state; an exit date leaves it as it is.
            const auto main = addMembership(line, member, 0, entryDate(line.field(37)), anyDate(line.field(6)), false,
                                            line.field(2).toUpper() == QLatin1String("WAHR") ? QStringLiteral("A")
                                                                                             : QStringLiteral("P"));
            // This has to follow addMembership, since the key is attached to the main-club row
            // created there. Department 0 limits the search to main-club keys.
            if (const qint32 key = duesKeyOfName(line, line.field(72), 0, 27))
                addDuesKey(line, *main, key);
        },
};

} // namespace

// Two of the three converters read a file called daten.txt, so the chosen converter, not the file
// name, decides which layout is applied. A layout with changed field numbers needs its description
// checked too, as some of them state the column count.
std::vector<ConverterDefinition> namedExportConverters()
{
    return {
        memberFileConverter(QStringLiteral("abteilungsnamen"),
                            QStringLiteral("Mitgliederexport mit bis zu fünf Abteilungsnamen und dem Namen des "
                                           "Beitragsschlüssels; legt fehlende Abteilungen und Beitragsschlüssel an"),
                            QStringLiteral("daten.txt"), departmentNameLayout),
        memberFileConverter(QStringLiteral("tabellenexport"),
                            QStringLiteral("Mitgliedertabelle einer Tabellenkalkulation (86 Spalten) mit Zahler und "
                                           "Beitragsschlüssel als Name; vergebene Mitgliedsnummern werden neu "
                                           "vergeben"),
                            QStringLiteral("daten.txt"), spreadsheetLayout),
        memberFileConverter(QStringLiteral("mitgliedtxt"),
                            QStringLiteral("Mitgliederexport „mitglied.txt“ (49 Felder) mit einer Abteilung und "
                                           "einem Beitragsschlüssel als Namen; legt fehlende an"),
                            QStringLiteral("mitglied.txt"), memberTextLayout)};
}

} // namespace converters

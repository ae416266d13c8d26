/*
 * Fills the club's database with 320 invented addresses and saves pictures of the address module
 * and the department catalogue. The rows are written with direct SQL, and names, places, ages,
 * contact data and memberships are drawn from one generator with a fixed seed. Each draw moves
 * that generator on, so the order of the draws is part of the result: one more or one fewer
 * changes everything drawn after it. A small search helper turns an address ID into its position
 * in a list.
 */
#include "AddressScreens.h"

#include "controls/bapiADRGrid.h"
#include "dblayer/clsDbLayer.h"
#include "members/addresses/conADR.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fStammdaten.h"
#include "platform/DataGrid.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QSet>

namespace {

// A small, fixed random sequence, so that every run of the tool shows the same club.
class SampleDice
{
public:
    explicit SampleDice(quint32 seed) : m_state(seed) {}
    // Returns a value from 0 to count - 1. The count must be above 0, since it is the divisor of
    // the remainder.
    int below(int count)
    {
        // A linear congruential step; the unsigned arithmetic wraps at 2^32, which is defined and
        // intended here.
        m_state = m_state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped. The 24 bits left always fit an int without turning negative. A state of 0x1234,
        // for example, gives 0x12 = 18, and below(10) then returns 8.
        return int((m_state >> 8) % quint32(count));
    }
    // The list must not be empty, because its size becomes the count of below(). The result refers
    // into the list and is no copy.
    template <class List> const auto &pick(const List &list) { return list.at(below(int(list.size()))); }

private:
    quint32 m_state;
};

// A name as a mail address has it: lower case, umlauts written out.
QString sampleMailName(const QString &name)
{
    // Lowering the case first means the table needs only the small umlauts: "Jürgen" becomes
    // "juergen" and "Groß" becomes "gross". The last pair of the table removes blanks.
    QString mail = name.toLower();
    const std::pair<const char *, const char *> umlauts[] = {
        {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"ß", "ss"}, {" ", ""}};
    for (const auto &[from, to] : umlauts)
        mail.replace(QString::fromUtf8(from), QLatin1String(to));
    return mail;
}

} // namespace

void fillSampleAddresses(clsApplication &root)
{
    clsDbLayer *layer = root.MITGL_DBLayer();
    const auto run = [layer](const QString &sql, const QVariantList &values) {
        layer->ExecuteSQL(sql, values, QStringLiteral("Galerie"), QStringLiteral("fillSampleAddresses"));
    };
    const QStringList women = {"Anna",   "Marie",   "Sophie", "Lena",     "Emma",      "Hannah",  "Mia",    "Laura",
                               "Julia",  "Katrin",  "Sabine", "Petra",    "Ute",       "Monika",  "Birgit", "Clara",
                               "Greta",  "Ida",     "Lina",   "Paula",    "Frieda",    "Johanna", "Helga",  "Renate",
                               "Ingrid", "Claudia", "Nicole", "Stefanie", "Andrea",    "Susanne", "Elke",   "Heike",
                               "Carina", "Miriam",  "Leonie", "Amelie",   "Charlotte", "Emilia",  "Nele",   "Tanja"};
    const QStringList men = {"Lukas",     "Felix",    "Jonas",     "Paul",    "Leon",   "Finn",   "Elias",   "Ben",
                             "Noah",      "Stefan",   "Thomas",    "Michael", "Jürgen", "Klaus",  "Uwe",     "Peter",
                             "Wolfgang",  "Dieter",   "Andreas",   "Frank",   "Markus", "Tobias", "Florian", "Jan",
                             "Sebastian", "Matthias", "Christian", "Daniel",  "Karl",   "Heinz",  "Günter",  "Manfred",
                             "Moritz",    "Emil",     "Anton",     "Theo",    "Henri",  "Mats",   "Oskar",   "Kai"};
    const QStringList namen = {
        "Müller",   "Schmidt", "Schneider",  "Fischer",   "Weber",   "Meyer",    "Wagner",     "Schulz",
        "Hoffmann", "Schäfer", "Koch",       "Bauer",     "Richter", "Klein",    "Wolf",       "Schröder",
        "Neumann",  "Schwarz", "Zimmermann", "Braun",     "Krüger",  "Hofmann",  "Hartmann",   "Lange",
        "Schmitt",  "Werner",  "Krause",     "Meier",     "Lehmann", "Köhler",   "Herrmann",   "König",
        "Walter",   "Kaiser",  "Fuchs",      "Peters",    "Lang",    "Scholz",   "Möller",     "Weiß",
        "Jung",     "Hahn",    "Vogel",      "Friedrich", "Keller",  "Günther",  "Frank",      "Berger",
        "Winkler",  "Roth",    "Beck",       "Lorenz",    "Baumann", "Franke",   "Albrecht",   "Schuster",
        "Simon",    "Ludwig",  "Böhm",       "Winter",    "Kraus",   "Martin",   "Schumacher", "Krämer",
        "Vogt",     "Stein",   "Jäger",      "Otto",      "Sommer",  "Groß",     "Seidel",     "Heinrich",
        "Brandt",   "Haas",    "Schreiber",  "Graf",      "Schulte", "Dietrich", "Ziegler",    "Kuhn"};
    const QStringList strassen = {"Hauptstraße",
                                  "Schulstraße",
                                  "Gartenstraße",
                                  "Bahnhofstraße",
                                  "Lindenweg",
                                  "Kirchgasse",
                                  "Am Sportplatz",
                                  "Birkenweg",
                                  "Waldstraße",
                                  "Mühlenweg",
                                  "Goethestraße",
                                  "Schillerstraße",
                                  "Ringstraße",
                                  "Bergstraße",
                                  "Wiesenweg",
                                  "Ahornallee",
                                  "Am Anger",
                                  "Brunnenstraße",
                                  "Dorfstraße",
                                  "Eichenweg",
                                  "Feldstraße",
                                  "Friedhofsweg",
                                  "Hohlweg",
                                  "Kasseler Straße",
                                  "Lessingstraße",
                                  "Marktplatz",
                                  "Rosenstraße",
                                  "Sonnenhang",
                                  "Teichweg",
                                  "Untere Fuldagasse",
                                  "Wilhelmshöher Allee",
                                  "Friedrich-Ebert-Straße",
                                  "Holländische Straße",
                                  "Frankfurter Straße"};
    // Postcode and town are drawn as one pair so that they fit together. Nine of the twenty
    // entries are Kassel, so close to half of the addresses lie there.
    const QList<QPair<QString, QString>> orte = {
        {"34117", "Kassel"},  {"34119", "Kassel"},   {"34121", "Kassel"},      {"34125", "Kassel"},
        {"34127", "Kassel"},  {"34128", "Kassel"},   {"34130", "Kassel"},      {"34131", "Kassel"},
        {"34134", "Kassel"},  {"34225", "Baunatal"}, {"34253", "Lohfelden"},   {"34260", "Kaufungen"},
        {"34292", "Ahnatal"}, {"34246", "Vellmar"},  {"34277", "Fuldabrück"},  {"34233", "Fuldatal"},
        {"34314", "Espenau"}, {"34302", "Guxhagen"}, {"34355", "Staufenberg"}, {"34270", "Schauenburg"}};
    // The area codes of Kassel and the towns around it.
    const QStringList vorwahlen = {"0561", "0561", "0561", "05601", "05605", "05607", "05609", "05665", "05673"};
    // The twelve placeholders are filled by position, so the value list in the loop must keep the
    // column order. Country, WKZ and KZEHEMALIG are the same for every row and stand in the
    // statement itself.
    const QString address =
        QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, ANREDE, GESCHLECHT, NAME1, VORNAME, "
                       "PLZ, ORT, STRASSE, LAND, GEBTAG, WKZ, KZEHEMALIG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "'D', ?, 1, 0)");
    const QString membership = QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, EINTRITT, AUSTRITT, "
                                              "AKTIV) VALUES (?, ?, ?, ?, ?, 'A')");
    const QString contact = QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (?, ?, ?, ?)");
    // The seed must stay fixed; with another one the pictures show other people.
    SampleDice dice(1890);
    QSet<QString> taken;
    // Both counters are raised before use, so the first row of each table gets the ID 20001.
    int membershipId = 20000, contactId = 20000;
    // The IDs run from 1000 to 1319. They do not depend on the dice, and neither do the special
    // cases picked below by remainders of i.
    for (int i = 0; i < 320; ++i) {
        const int id = 1000 + i;
        const bool woman = dice.below(2) == 0;
        QString vorname, name;
        // Draws again until surname and first name together are new. With 40 first names for each
        // sex and 80 surnames there are 3200 pairs for at most 320 people, so the loop soon finds
        // a free one. The repeated draws are part of the fixed sequence too.
        do {
            vorname = woman ? dice.pick(women) : dice.pick(men);
            name = dice.pick(namen);
        } while (taken.contains(name + vorname));
        taken.insert(name + vorname);
        const auto &ort = dice.pick(orte);
        // House numbers run from 1 to 120.
        const QString strasse = QStringLiteral("%1 %2").arg(dice.pick(strassen)).arg(1 + dice.below(120));
        // Children and youths, adults and seniors, as a sports club has them.
        const int age = dice.below(10) < 3 ? 6 + dice.below(13) : 19 + dice.below(66);
        // Ages are 6 to 18 for three in ten and 19 to 84 for the rest. They are counted from the
        // fixed year 2026 and not from today, which keeps the birthdays equal on each run. At most
        // 364 days are added, so the birthday stays in its year: age 30 gives a day in 1996.
        const QDate birthday = QDate(2026 - age, 1, 1).addDays(dice.below(365));
        // One in twenty-three is a contact without a member number.
        const bool isContact = i % 23 == 7;
        // A contact gets member number 0, a member 200 + i. For i = 7 that is ID 1007 with number
        // 0, for i = 8 ID 1008 with number 208.
        run(address, {id, id, id, isContact ? 0 : 200 + i, woman ? QStringLiteral("Frau") : QStringLiteral("Herr"),
                      woman ? QStringLiteral("W") : QStringLiteral("M"), name, vorname, ort.first, ort.second, strasse,
                      QDateTime(birthday, QTime(0, 0))});
        // Telephone, mobile and mail for many, a business number for some.
        if (dice.below(10) < 7)
            run(contact, {++contactId, id, 1,
                          QStringLiteral("%1 %2").arg(dice.pick(vorwahlen)).arg(100000 + dice.below(899999))});
        // The extension is 10 to 99, so it always has two digits. NR tells the kinds of contact
        // apart: 1 telephone, 2 business, 5 mail, 7 mobile.
        if (dice.below(10) < 2)
            run(contact,
                {++contactId, id, 2, QStringLiteral("0561 %1-%2").arg(700 + dice.below(299)).arg(dice.below(90) + 10)});
        // The prefixes run from 0151 to 0178, and the number behind them always has seven digits.
        if (dice.below(10) < 4)
            run(contact, {++contactId, id, 7,
                          QStringLiteral("01%1 %2").arg(51 + dice.below(28)).arg(1000000 + dice.below(8999999))});
        // First name and surname are converted separately and joined with a dot, so Jürgen Groß
        // gets juergen.gross as the part before the @.
        if (dice.below(10) < 5)
            run(contact, {++contactId, id, 5,
                          QString(sampleMailName(vorname) + QLatin1Char('.') + sampleMailName(name) +
                                  QStringLiteral("@example.de"))});
        // Members belong to the main club; a few left it, one in twenty has no main-club row (shown yellow). Many
        // are in a department too.
        if (isContact || i % 20 == 3)
            continue;
        // The latest possible entry is 10999 days after the start, 11 February 2025. It therefore
        // lies before the exit date used below.
        const QDate entry = QDate(1995, 1, 1).addDays(dice.below(11000));
        // 30 December 1899 is day zero of OLE dates and stands here for "has not left"; the column
        // gets a date in either case.
        const QVariant exit = i % 17 == 5 ? QVariant(QDate(2025, 12, 31)) : QVariant(QDate(1899, 12, 30));
        // Department 0 is the main club.
        run(membership, {++membershipId, id, 0, entry, exit});
        // The department row gets a number from 1 to 3, starts up to 23 months after the main-club
        // entry and shares its exit, so someone who left the club left the department as well.
        // Addresses without a main-club row do not get here.
        if (dice.below(10) < 6)
            run(membership, {++membershipId, id, 1 + dice.below(3), entry.addMonths(dice.below(24)), exit});
    }
}

// Searches from the front and stops at the first match, so the cost grows with the position.
// Positions start at 1, which leaves 0 free to mean "not found".
qint32 positionOfAddress(const clsADRESSEN &list, qint32 id)
{
    for (qint32 position = 1; position <= list.CountAll(); ++position)
        if (list.IdAt(position) == id)
            return position;
    return 0;
}

void saveAddressScreens(clsApplication &root, QWidget *frame, const QString &folder)
{
    // Built without a parent, so the module is a window of its own; the frame is used only for the
    // catalogue below.
    members::addresses::conADR module;
    module.resize(1000, 700);
    module.SetParentObj();
    module.show();
    // Nothing runs an event loop here, so pending layout and paint work has to be processed by
    // hand before the picture. It is repeated after the row change so that the new selection is
    // visible as well.
    QApplication::processEvents();
    module.Grid()->Grid()->setRow(5);
    QApplication::processEvents();
    // save() does not create folders and reports failure only through its result, so the target
    // folder has to exist beforehand.
    module.grab().save(QDir(folder).filePath(QStringLiteral("adressen.png")));

    members::catalogues::fStammdaten window(frame);
    window.setParentObj(root.Stammdaten());
    window.setTyp(members::catalogues::TypAbteilungen);
    window.show();
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(QStringLiteral("abteilungen.png")));
}

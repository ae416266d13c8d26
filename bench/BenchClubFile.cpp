/*
 * Makes and keeps filled member databases for the benchmarks. clubFile returns a kept club whose
 * name matches the wanted size and the fingerprint of its sources; without one, Generator fills a
 * fresh BenchClub and the closed file is copied into the cache folder. Generator first makes the
 * persons in memory, then writes addresses and child rows from them, and last reads those rows
 * back to book dues. The numbers come from seeded Sequences, so no clock or outside random source
 * shapes the content. An empty path tells the caller that no club could be had.
 */
#include "BenchClubFile.h"

#include "BenchClub.h"
#include "dblayer/DBRow.h"
#include "dblayer/DBStatement.h"
#include "dblayer/DBTransaction.h"
#include "platform/BasicConversions.h"

#include <array>
#include <cstdio>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace benchclub {

namespace {

// Raise it with every change of what the generator writes, so that kept clubs are made anew.
constexpr int generatorVersion = 3;

// The order counts: people() draws through skewed(), so early names turn up far more often than
// late ones. The texts are UTF-8 and must go through QString::fromUtf8. A letter that ascii() does
// not replace would end up in the mail addresses.
const char *const surnames[] = {
    "Müller",   "Schmidt",    "Schneider", "Fischer",  "Weber",    "Meyer",    "Wagner",    "Becker",     "Schulz",
    "Hoffmann", "Schäfer",    "Koch",      "Bauer",    "Richter",  "Klein",    "Wolf",      "Schröder",   "Neumann",
    "Schwarz",  "Zimmermann", "Braun",     "Krüger",   "Hofmann",  "Hartmann", "Lange",     "Schmitt",    "Werner",
    "Schmitz",  "Krause",     "Meier",     "Lehmann",  "Schmid",   "Schulze",  "Maier",     "Köhler",     "Herrmann",
    "König",    "Walter",     "Mayer",     "Huber",    "Kaiser",   "Fuchs",    "Peters",    "Lang",       "Scholz",
    "Möller",   "Weiß",       "Jung",      "Hahn",     "Schubert", "Vogel",    "Friedrich", "Keller",     "Günther",
    "Frank",    "Berger",     "Winkler",   "Roth",     "Beck",     "Lorenz",   "Baumann",   "Franke",     "Albrecht",
    "Schuster", "Simon",      "Ludwig",    "Böhm",     "Winter",   "Kraus",    "Martin",    "Schumacher", "Krämer",
    "Vogt",     "Stein",      "Jäger",     "Otto",     "Sommer",   "Groß",     "Seidel",    "Heinrich",   "Brandt",
    "Haas",     "Schreiber",  "Graf",      "Schulte",  "Dietrich", "Ziegler",  "Kuhn",      "Kühn",       "Pohl",
    "Engel",    "Horn",       "Busch",     "Bergmann", "Thomas",   "Voigt",    "Sauer",     "Arnold",     "Wolff",
    "Pfeiffer", "Yilmaz",     "Kaya",      "Nowak",    "Kowalski", "Popović",  "Öztürk",    "Lindner",    "Ebert",
    "Hesse",    "Döring",     "Gärtner",   "Rühl",     "Dreßler",  "Lüdtke"};
const char *const femaleNames[] = {"Anna",   "Maria",     "Ursula",  "Monika",   "Petra",   "Elisabeth", "Sabine",
                                   "Renate", "Helga",     "Karin",   "Brigitte", "Ingrid",  "Erika",     "Andrea",
                                   "Gisela", "Claudia",   "Susanne", "Gabriele", "Christa", "Christine", "Hannelore",
                                   "Julia",  "Katharina", "Laura",   "Lena",     "Lea",     "Hannah",    "Sophie",
                                   "Marie",  "Emma",      "Mia",     "Lina",     "Jana",    "Jessica",   "Jörg-Anne",
                                   "Björna", "Käthe",     "Jülide",  "Zoë",      "Amélie"};
const char *const maleNames[] = {
    "Peter", "Michael",    "Thomas", "Andreas", "Wolfgang", "Klaus",   "Jürgen",  "Günter", "Stefan",     "Christian",
    "Uwe",   "Werner",     "Horst",  "Frank",   "Dieter",   "Manfred", "Gerhard", "Hans",   "Bernd",      "Helmut",
    "Ralf",  "Jan",        "Lukas",  "Leon",    "Finn",     "Jonas",   "Paul",    "Ben",    "Elias",      "Noah",
    "Felix", "Maximilian", "Tim",    "Niklas",  "Björn",    "Sören",   "Jörg",    "Mehmet", "Karl-Heinz", "Hans-Peter"};
const char *const streets[] = {"Hauptstraße",
                               "Schulstraße",
                               "Gartenstraße",
                               "Bahnhofstraße",
                               "Dorfstraße",
                               "Bergstraße",
                               "Birkenweg",
                               "Lindenstraße",
                               "Kirchstraße",
                               "Waldstraße",
                               "Ringstraße",
                               "Wiesenweg",
                               "Am Sportplatz",
                               "Mühlenweg",
                               "Goethestraße",
                               "Schillerstraße",
                               "Friedrich-Ebert-Straße",
                               "Kasseler Straße",
                               "Wilhelmshöher Allee",
                               "Am Weinberg",
                               "Fuldablick",
                               "Tannenweg",
                               "Rosenstraße",
                               "Eichendorffweg",
                               "Brüder-Grimm-Straße",
                               "Königstor",
                               "Holländische Straße",
                               "Frankfurter Straße",
                               "Ahornweg",
                               "Im Grund"};
struct Town
{
    const char *plz;
    const char *name;
};
// Drawn by skewed() too, so the towns at the top get most of the members.
const Town towns[] = {{"34117", "Kassel"},          {"34119", "Kassel"},
                      {"34121", "Kassel"},          {"34125", "Kassel"},
                      {"34127", "Kassel"},          {"34131", "Kassel"},
                      {"34134", "Kassel"},          {"34225", "Baunatal"},
                      {"34246", "Vellmar"},         {"34233", "Fuldatal"},
                      {"34253", "Lohfelden"},       {"34260", "Kaufungen"},
                      {"34266", "Niestetal"},       {"34270", "Schauenburg"},
                      {"34292", "Ahnatal"},         {"34289", "Zierenberg"},
                      {"34302", "Guxhagen"},        {"34317", "Habichtswald"},
                      {"34320", "Söhrewald"},       {"34355", "Staufenberg"},
                      {"34359", "Reinhardshagen"},  {"34379", "Calden"},
                      {"34393", "Grebenstein"},     {"34369", "Hofgeismar"},
                      {"34582", "Borken (Hessen)"}, {"37235", "Hessisch Lichtenau"}};
struct Bank
{
    const char *blz;
    const char *name;
};
const Bank banks[] = {{"52050353", "Kasseler Sparkasse"},      {"52090000", "Kasseler Bank"},
                      {"52060410", "Evangelische Bank"},       {"50010517", "ING"},
                      {"52040021", "Commerzbank Kassel"},      {"52070012", "Deutsche Bank Kassel"},
                      {"52250030", "Sparkasse Werra-Meißner"}, {"43060967", "GLS Gemeinschaftsbank"}};
const char *const mailHosts[] = {"web.de", "gmx.de", "t-online.de", "gmail.com", "posteo.de", "outlook.de"};
// catalogues() reads one name for each number from 1 to departments, so departments must not
// exceed the six entries here.
const char *const departmentNames[] = {"Fußball", "Turnen", "Handball", "Tennis", "Schwimmen", "Leichtathletik"};

// Takes the length from the array's type, so a table may grow without a count to maintain. It
// returns int because below() and skewed() take int.
template <class T, size_t N> constexpr int countOf(const T (&)[N])
{
    return int(N);
}

// A repeatable sequence of numbers, the same on every machine.
class Sequence
{
public:
    explicit Sequence(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        // The state moves on by a fixed odd step, wrapping at 64 bits, and the lines below only
        // mix a copy of it. The same seed thus gives the same numbers, and each draw moves the
        // sequence one step: a draw added, removed or moved changes what follows it in that
        // sequence.
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. n must be positive, as zero would divide by zero.
    int below(int n) { return int(next() % quint64(n)); }
    // True for draws under percent: chance(3) holds for 0, 1 and 2 of a hundred.
    bool chance(int percent) { return below(100) < percent; }
    // Early entries far more often than late ones, as surnames are spread.
    int skewed(int n)
    {
        // u lies in 0 to 0.999999, and squaring pulls it towards zero: u = 0.5 gives index 25 of
        // 100, so half of the draws fall into the first quarter. The min keeps the index inside
        // the table whatever the rounding.
        const double u = double(next() % 1000000) / 1000000.0;
        return std::min(n - 1, int(u * u * n));
    }

private:
    quint64 m_state;
};

// A date as a plain number in which one day counts 1; history() relies on that when it adds a time
// of day as a fraction.
double jetDay(const QDate &date)
{
    return conv::toJetDate(date);
}

// Makes the local part of a mail address from a name: Öztürk becomes oeztuerk. Lowering comes
// first, so the small letters alone need a replacement.
QString ascii(const QString &text)
{
    QString result = text.toLower();
    result.replace(QStringLiteral("ä"), QStringLiteral("ae"))
        .replace(QStringLiteral("ö"), QStringLiteral("oe"))
        .replace(QStringLiteral("ü"), QStringLiteral("ue"))
        .replace(QStringLiteral("ß"), QStringLiteral("ss"))
        .replace(QStringLiteral("é"), QStringLiteral("e"))
        .replace(QStringLiteral("ë"), QStringLiteral("e"))
        .replace(QStringLiteral("ć"), QStringLiteral("c"))
        .replace(QLatin1Char(' '), QLatin1Char('-'));
    return result;
}

// Leaves out empty parts together with their separator, so an address without a title has no
// double blank.
QString joinedNonEmpty(std::initializer_list<QString> parts, const QString &separator)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept << part;
    }
    return kept.join(separator);
}

// One address as the generator makes it; families share the head's surname and home.
struct Person
{
    int adrInr = 0;
    // Index in m_people and ADR_INR of the address that pays; a member's own number when nobody
    // else does.
    int payer = 0;
    // 0 for a member without a family.
    int family = 0;
    bool female = false;
    bool former = false;
    QString anrede, titel, vorname, name, strasse, plz, ort;
    QDate birth, entry;
    // Pays by direct debit. Only then are blz, bank and konto filled; otherwise they stay empty
    // and addresses() writes no bank data.
    bool debit = false;
    QString blz, bank, konto;
    QString phone, mail, mobile, office;
};

// Fills one opened, still empty club. The index in m_people, ID, ADR_INR and MITGL_NR are one and
// the same number, and the steps after people() depend on that.
class Generator
{
public:
    Generator(BenchClub &club, int members) : m_club(club), m_members(members) {}

    bool run()
    {
        // One transaction spans the whole fill. The order of the steps matters: addresses() and
        // children() need the persons made by people(), and history() reads dues keys, addresses
        // and catalogue rows back from the database.
        DBTransaction fill(&m_club.db());
        m_club.addAdministrator();
        catalogues();
        people();
        addresses();
        children();
        history();
        // exec() does not look at the outcome of its statements; an error reported on the way
        // shows up here in the club's collection. The commit has then already run, so a caller
        // must drop the club when this returns false, as clubFile() does.
        return fill.commit() && m_club.errors.Count() == 0;
    }

private:
    void exec(const QString &sql, const QVariantList &values = {})
    {
        m_club.db().ExecuteNative(sql, values, QStringLiteral("Bench"), QStringLiteral("club"));
    }
    // For statements built once before a loop and run for many rows.
    void exec(const DBStatement &statement, const QVariantList &values)
    {
        m_club.db().ExecuteNative(statement, values, QStringLiteral("Bench"), QStringLiteral("club"));
    }

    void catalogues()
    {
        // One running number gives the IDs of both STAMM1 and STAMM2; raised before use, it starts
        // at 9001.
        int id = 9000;
        for (int d = 1; d <= departments; ++d)
            exec(QStringLiteral(
                     "INSERT INTO STAMM1 (ID, ART, NR, NAME, JB, JB2, JB3, JB4, JB5) VALUES (?, 'A', ?, ?, 0, "
                     "0, 0, 0, 0)"),
                 {++id, d, QString::fromUtf8(departmentNames[d - 1])});
        // The thirteen values of each row below follow the question marks: ID, NR, NAME,
        // BERECH_ART, ZW, the amounts JB to JB3, ANZ_PERS1 to ANZ_PERS3, ZEICHEN1 and
        // ABTEILUNG_NR. ZEICHEN1 comes back in history() as the text of the debit.
        const QString key = QStringLiteral(
            "INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ZW, JB, JB2, JB3, JB4, JB5, ANZ_PERS1, ANZ_PERS2, "
            "ANZ_PERS3, BIS_ALTER, BEITR_ART, ZEICHEN1, ABTEILUNG_NR) VALUES (?, 'B', ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, "
            "?, 0, 1, ?, ?)");
        exec(key, {++id, yearlyKey, QStringLiteral("Erwachsene"), QStringLiteral("1"), 1, 120, 0, 0, 0, 0, 0,
                   QStringLiteral("Mitgliedsbeitrag"), 0});
        exec(key, {++id, monthlyKey, QStringLiteral("Monatlich"), QStringLiteral("1"), 4, 96, 0, 0, 0, 0, 0,
                   QStringLiteral("Monatsbeitrag"), 0});
        // The one key with BERECH_ART 4 and three amounts: 50, 80 and 100 beside the person counts
        // 1, 2 and 3. history() recognises it by that 4 and books JB3.
        exec(key, {++id, familyKey, QStringLiteral("Familie"), QStringLiteral("4"), 1, 50, 80, 100, 1, 2, 3,
                   QStringLiteral("Familienbeitrag"), 0});
        exec(key, {++id, youthKey, QStringLiteral("Jugend"), QStringLiteral("1"), 1, 60, 0, 0, 0, 0, 0,
                   QStringLiteral("Jugendbeitrag"), 0});
        // A department's dues rise with its number: 36 for the first, 48 for the second. The key
        // number is departmentKeyBase plus the department, which children() computes the same way.
        for (int d = 1; d <= departments; ++d)
            exec(key, {++id, departmentKeyBase + d,
                       QStringLiteral("Abteilung %1").arg(QString::fromUtf8(departmentNames[d - 1])),
                       QStringLiteral("1"), 1, 24 + 12 * d, 0, 0, 0, 0, 0,
                       QStringLiteral("Abteilungsbeitrag %1").arg(QString::fromUtf8(departmentNames[d - 1])), d});
        const QString entry =
            QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME, KZSTANDARD) VALUES (?, ?, ?, ?, 0)");
        const char *const honours[] = {"Silberne Ehrennadel", "Goldene Ehrennadel", "Ehrenmitglied", "25 Jahre",
                                       "40 Jahre"};
        const char *const functions[] = {"Vorstand", "Kassenwart", "Übungsleiter", "Jugendwart"};
        const char *const marks[] = {"Rundbrief per E-Mail", "Ehrenamt", "Schiedsrichter", "Sportabzeichen"};
        // The bounds of these three loops must match the arrays above and the below(5) and
        // below(4) in children(), which draw the numbers written here. A larger draw there would
        // refer to an entry that does not exist.
        for (int n = 1; n <= 5; ++n)
            exec(entry, {++id, QStringLiteral("EH"), n, QString::fromUtf8(honours[n - 1])});
        for (int n = 1; n <= 4; ++n)
            exec(entry, {++id, QStringLiteral("FU"), n, QString::fromUtf8(functions[n - 1])});
        for (int n = 1; n <= 4; ++n)
            exec(entry, {++id, QStringLiteral("ME"), n, QString::fromUtf8(marks[n - 1])});
        // The two past dues runs, both on 15 March. children() writes the later one as the date of
        // the last run, and history() books its debits on the same days; the dates have to move
        // together.
        for (int year : {nextRunYear - 2, nextRunYear - 1})
            exec(QStringLiteral(
                     "INSERT INTO SOLLSTELLUNGEN (ID, AUSGEFUEHRTUSER, DATUM_ZEIT, SOLLSTELLUNGDATUM, TITEL, "
                     "BUCHUNGSDATUM, SELEKTIONSTYP, KZGESPERRT, AUTOBS, LUSER) VALUES (?, 'admin', ?, ?, ?, ?, "
                     "1, 1, 1, 'admin')"),
                 {runId(year), jetDay(QDate(year, 3, 15)), jetDay(QDate(year, 3, 15)),
                  QStringLiteral("Beiträge %1").arg(year), jetDay(QDate(year, 3, 15))});
    }

    // Numbers the runs from 1: two years before nextRunYear gives 1, the year before it gives 2.
    // The journal's ID_SOLLSTELLUNG uses the same function, which ties the debits to their run.
    static int runId(int year) { return year - (nextRunYear - 3); }

    void people()
    {
        // people(), children() and history() each have a seed of their own, so a further draw in
        // one does not shift the numbers of the others. The size is part of the seed: a larger
        // club is not a smaller one with members added.
        Sequence random(0x4b616c76657261ull + quint64(m_members));
        // One more than the members, as entry 0 stays unused and the index is the address number.
        m_people.resize(size_t(m_members) + 1);
        const int unique = uniqueSurnameMember(m_members);
        for (int i = 1; i <= m_members; ++i) {
            Person &p = m_people[size_t(i)];
            p.adrInr = i;
            // Every tenth address heads a family of three, who live and pay with the head.
            const int place = i % 10;
            // Last digits 7, 8 and 9 make a family, and 7 is its head. Address 28 gets family 28 /
            // 10 + 1 = 3 and, on the next line, payer 28 - 8 + 7 = 27.
            p.family = place >= 7 ? i / 10 + 1 : 0;
            p.payer = place >= 8 ? i - place + 7 : i;
            p.female = random.chance(48);
            // Members of families never leave. For them the test stops before chance(), so they
            // take no number from the sequence here.
            p.former = place < 7 && random.chance(3);
            p.vorname = QString::fromUtf8(p.female ? femaleNames[random.below(countOf(femaleNames))]
                                                   : maleNames[random.below(countOf(maleNames))]);
            p.anrede = p.female ? QStringLiteral("Frau") : QStringLiteral("Herr");
            p.titel = random.chance(2) ? QStringLiteral("Dr.") : QString();
            // The two dependants of a family are 3 to 32 years old, evenly spread; everyone else
            // is 16 to 85, with the younger ages more frequent. It is the age reached during
            // nextRunYear, since the birthday falls anywhere in the birth year.
            const int age = place >= 8 ? 3 + random.below(30) : 16 + random.skewed(70);
            p.birth = QDate(nextRunYear - age, 1, 1).addDays(random.below(365));
            // Joined at six at the earliest and not before 1960, plus up to twenty years.
            p.entry = std::max(p.birth.addYears(6), QDate(1960, 1, 1)).addDays(random.below(20 * 365));
            // Nobody may join after 1 March of last year, as the run of 15 March has charged
            // everyone. A later date is replaced by one from 1 January to 28 February of that year
            // (at most 58 days on), even for a child not yet six.
            if (p.entry > QDate(nextRunYear - 1, 3, 1))
                p.entry = QDate(nextRunYear - 1, 1, 1).addDays(random.below(59));
            if (place >= 8) {
                // The head is complete by now, because 7 comes before 8 and 9 in the loop. Filling
                // the persons in another order would copy empty names and homes.
                const Person &head = m_people[size_t(p.payer)];
                p.name = head.name;
                p.strasse = head.strasse;
                p.plz = head.plz;
                p.ort = head.ort;
            } else {
                // A single member gets the fixed surname in place of a drawn one, so that a search
                // can aim at one address.
                p.name = i == unique ? uniqueSurname() : QString::fromUtf8(surnames[random.skewed(countOf(surnames))]);
                if (random.chance(3))
                    p.name += QLatin1Char('-') + QString::fromUtf8(surnames[random.below(countOf(surnames))]);
                p.strasse = QStringLiteral("%1 %2")
                                .arg(QString::fromUtf8(streets[random.below(countOf(streets))]))
                                .arg(1 + random.below(120));
                const Town &town = towns[random.skewed(countOf(towns))];
                p.plz = QString::fromLatin1(town.plz);
                p.ort = QString::fromUtf8(town.name);
            }
            p.debit = random.chance(75);
            if (p.debit) {
                const Bank &bank = banks[random.below(countOf(banks))];
                p.blz = QString::fromLatin1(bank.blz);
                p.bank = QString::fromUtf8(bank.name);
                // The result has ten digits throughout: from 1000000000 to 9999999998.
                p.konto = QStringLiteral("%1").arg(quint64(1000000000ull + random.next() % 8999999999ull));
            }
            const QString local = ascii(p.vorname) + QLatin1Char('.') + ascii(p.name);
            p.phone = QStringLiteral("0561 %1").arg(100000 + random.below(899999));
            p.mail =
                QStringLiteral("%1%2@%3").arg(local, random.chance(30) ? QString::number(random.below(99)) : QString(),
                                              QString::fromLatin1(mailHosts[random.below(countOf(mailHosts))]));
            if (random.chance(45))
                p.mobile = QStringLiteral("01%1 %2").arg(51 + random.below(28)).arg(1000000 + random.below(8999999));
            if (random.chance(15))
                p.office = QStringLiteral("0561 %1-%2").arg(700000 + random.below(99999)).arg(random.below(90) + 10);
        }
    }

    void addresses()
    {
        const DBStatement insert(QStringLiteral(
            "INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, FAM_NR, GESCHLECHT, MITGLIED, ZAHLER, ANREDE, "
            "TITEL, VORNAME, NAME1, STRASSE, PLZ, ORT, EMAIL, HANDY, ANGELEGT, BR_ANREDE, GEBTAG, ZEITUNG, WKZ, "
            "ARBD_JN, KONTO_NR, BLZ, BANKNAME, KTOINH1, ZAHLART, OFFEN, MAHNSTUFE, LAENDERUNG, KZEHEMALIG, "
            "KZMAHNSPERRE, LUSER, TELEFON_PRIVAT, GEBURTSTAG_TTMM, GEBURTSTAG_MM, ANSCHRIFT, NACH_VORNAME, "
            "VOR_NACHNAME, L_PLZ_ORT, L_PLZ_ORT_STRASSE, ABW_ZAHLER, OFFEN_ZAHLER, NAME_ABW_ZAHLER, "
            "MITGL_NR_ABW_ZAHLER) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 1, 'N', ?, "
            "?, ?, ?, ?, 0, 0, ?, ?, 0, 'admin', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"));
        // A fixed day stands in for the time of writing, so that clubs made on different days hold
        // the same stamps.
        const double stamp = jetDay(QDate(nextRunYear - 1, 11, 20));
        for (int i = 1; i <= m_members; ++i) {
            const Person &p = m_people[size_t(i)];
            const Person &payer = m_people[size_t(p.payer)];
            const bool otherPayer = p.payer != i;
            // ANSCHRIFT, NACH_VORNAME, L_PLZ_ORT and the like store text joined from the single
            // fields of the same row. A change to how a field is made must reach these copies as
            // well, or the row contradicts itself.
            const QString plzOrt = joinedNonEmpty({p.plz, p.ort}, QStringLiteral(" "));
            const QString anschrift = joinedNonEmpty({p.anrede, p.titel, p.vorname, p.name}, QStringLiteral(" ")) +
                                      QStringLiteral(", ") +
                                      joinedNonEmpty({p.strasse, p.plz, p.ort}, QStringLiteral(" "));
            // The values are bound by position and must keep the order of the column list above.
            // Constants such as MITGLIED, ZEITUNG or OFFEN stand in the statement itself and have
            // no value here.
            exec(insert, {i,
                          i,
                          p.payer,
                          i,
                          p.family > 0 ? QVariant(p.family) : QVariant(0),
                          p.female ? QStringLiteral("W") : QStringLiteral("M"),
                          !otherPayer,
                          p.anrede,
                          nullIfEmpty(p.titel),
                          p.vorname,
                          p.name,
                          p.strasse,
                          p.plz,
                          p.ort,
                          p.mail,
                          nullIfEmpty(p.mobile),
                          jetDay(p.entry),
                          QStringLiteral("%1 %2 %3,")
                              .arg(p.female ? QStringLiteral("Liebe") : QStringLiteral("Lieber"), p.vorname, p.name),
                          jetDay(p.birth),
                          nullIfEmpty(p.konto),
                          nullIfEmpty(p.blz),
                          nullIfEmpty(p.bank),
                          p.debit ? QVariant(p.vorname + QLatin1Char(' ') + p.name) : QVariant(),
                          p.debit ? QStringLiteral("LS") : QStringLiteral("RE"),
                          stamp,
                          p.former,
                          p.phone,
                          p.birth.toString(QStringLiteral("dd.MM")),
                          p.birth.month(),
                          anschrift,
                          QString(p.name + QStringLiteral(", ") + p.vorname),
                          QString(p.vorname + QLatin1Char(' ') + p.name),
                          plzOrt,
                          QString(plzOrt + QLatin1Char(' ') + p.strasse),
                          otherPayer,
                          otherPayer ? QVariant(payer.name + QLatin1Char(',') + payer.vorname) : QVariant(),
                          otherPayer ? QVariant(p.payer) : QVariant()});
        }
    }

    // A missing title, mobile number or bank field goes in as an invalid QVariant and not as an
    // empty text.
    static QVariant nullIfEmpty(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

    void children()
    {
        Sequence random(0x4b696e646572ull + quint64(m_members));
        const double stamp = jetDay(QDate(nextRunYear - 1, 11, 20));
        const DBStatement entry(
            QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT, LAENDERUNG, LUSER) "
                           "VALUES (?, ?, ?, ?, ?, 'admin')"));
        const DBStatement membership(QStringLiteral(
            "INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, EINTRITT, AUSTRITT, AKTIV, LAENDERUNG, LUSER) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, 'admin')"));
        const DBStatement key(QStringLiteral(
            "INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS, DATUM1, DATUM3, BEZAHLT_BIS, "
            "LAENDERUNG, LUSER) VALUES (?, 'B', ?, ?, ?, ?, ?, ?, ?, 'admin')"));
        const DBStatement honour(QStringLiteral(
            "INSERT INTO EHRUNGEN (ID, ADR_INR, NR_EH, DATUM1, LAENDERUNG, LUSER) VALUES (?, ?, ?, ?, ?, 'admin')"));
        const DBStatement function(QStringLiteral(
            "INSERT INTO FUNKTIONEN (ID, ADR_INR, NR_FU, DATUM1, LAENDERUNG, LUSER) VALUES (?, ?, ?, ?, ?, 'admin')"));
        const DBStatement mark(QStringLiteral(
            "INSERT INTO MERKMALE (ID, ADR_INR, NR, DATUM, LAENDERUNG, LUSER) VALUES (?, ?, ?, ?, ?, 'admin')"));
        const double lastRun = jetDay(QDate(nextRunYear - 1, 3, 15));
        const double paidUntil = jetDay(QDate(nextRunYear - 1, 12, 31));
        // Born after this day means under 18 on 15 March of nextRunYear. With nextRunYear at 2026
        // the limit is 15 March 2008: someone born that very day already pays as an adult.
        const QDate youthLimit(nextRunYear - 18, 3, 15);
        // KOMMUNIKATION, ABTEILUNGEN and BEITRAGSSCHLUESSEL count their IDs separately. Honours,
        // functions and marks share one counter, so their IDs are unique but have gaps within each
        // table.
        int entries = 0, memberships = 0, keys = 0, others = 0;
        for (int i = 1; i <= m_members; ++i) {
            const Person &p = m_people[size_t(i)];
            // Pairs of entry number and text: 1 phone, 5 mail, 7 mobile, 2 office. An empty text
            // makes no row and uses up no ID.
            for (const auto &[nr, text] :
                 std::array<std::pair<int, QString>, 4>{{{1, p.phone}, {5, p.mail}, {7, p.mobile}, {2, p.office}}}) {
                if (!text.isEmpty())
                    exec(entry, {++entries, i, nr, text, stamp});
            }
            // One leaving date serves all memberships of a former member, the main club's and the
            // departments'.
            const QVariant exit = p.former ? QVariant(jetDay(QDate(nextRunYear - 2, 12, 31))) : QVariant();
            const QString active = random.chance(70) ? QStringLiteral("A") : QStringLiteral("P");
            // Department 0 is the main club, so every address has at least this membership.
            exec(membership, {++memberships, i, 0, jetDay(p.entry), exit, active, stamp});
            // The main club's key: the head of a family pays the family's, one in ten monthly, the young less.
            const int place = i % 10;
            // The place is tested before the age, so a family's head of 17 still gets the family
            // key. The two dependants fall through to the age test and have a youth or yearly key
            // of their own, which history() books on the head's account.
            const int mainKey = place == 7             ? familyKey
                                : place == 6           ? monthlyKey
                                : p.birth > youthLimit ? youthKey
                                                       : yearlyKey;
            // One in twenty has no key for the main club and so gets no debit for it in history().
            if (!random.chance(5))
                exec(key, {++keys, i, 0, mainKey, jetDay(p.entry), lastRun, paidUntil, stamp});
            if (random.chance(85)) {
                const int first = 1 + random.below(departments);
                const int count = random.chance(15) ? 2 : 1;
                for (int d = 0; d < count; ++d) {
                    // Steps on from the first department and wraps round at the end: with six
                    // departments, first = 6 gives 6 and then 1. With two or more departments a
                    // member is never entered twice in the same one.
                    const int department = (first - 1 + d) % departments + 1;
                    // Joined before last year's run, as the first department.
                    const double joined = jetDay(std::min(p.entry.addYears(d), QDate(nextRunYear - 1, 3, 1)));
                    exec(membership, {++memberships, i, department, joined, exit, active, stamp});
                    // About a fifth of the department memberships carry no dues.
                    if (random.chance(80))
                        exec(key, {++keys, i, department, departmentKeyBase + department, joined, lastRun, paidUntil,
                                   stamp});
                }
            }
            if (random.chance(8))
                exec(honour,
                     {++others, i, 1 + random.below(5), jetDay(QDate(2000, 5, 1).addDays(random.below(9000))), stamp});
            if (random.chance(4))
                exec(function,
                     {++others, i, 1 + random.below(4), jetDay(QDate(2010, 1, 1).addDays(random.below(5000))), stamp});
            if (random.chance(20))
                exec(mark,
                     {++others, i, 1 + random.below(4), jetDay(QDate(2015, 1, 1).addDays(random.below(3000))), stamp});
        }
    }

    // Two years of dues debits with their payments (on the payer's account), some donations, and the changes of
    // the addresses with their history rows.
    void history()
    {
        Sequence random(0x486973746f7279ull + quint64(m_members));
        const DBStatement booking(QStringLiteral(
            "INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, WKZ, SOLL, HABEN, NAME, MITGL_NR, BUCH_TEXT, "
            "LAENDERUNG, ID_SOLLSTELLUNG, BS_NR, BJOKZVERARBEITET, LUSER) VALUES (?, ?, ?, ?, '1', ?, ?, ?, ?, ?, ?, "
            "?, ?, 1, 'admin')"));
        // Runs on through both years of dues and the donations, as all of them go into BJOURNAL.
        int id = 0;
        for (int year : {nextRunYear - 2, nextRunYear - 1}) {
            const double debitDay = jetDay(QDate(year, 3, 15));
            const double paidDay = jetDay(QDate(year, 4, 2));
            // The callback reads the columns by position, so its indexes must follow the select
            // list: 0 the payer, 1 the member number, 4 JB, 5 JB3, 6 BERECH_ART. The order by B.ID
            // fixes which journal ID a booking gets. The callback inserts into BJOURNAL, a table
            // this query does not read.
            m_club.db().ReadRowsNative(
                QStringLiteral("SELECT A.ZAHL_ADINR, A.MITGL_NR, A.NAME1 || ', ' || A.VORNAME, B.NR_BS, S.JB, "
                               "S.JB3, S.BERECH_ART, S.ZEICHEN1 FROM BEITRAGSSCHLUESSEL AS B JOIN ADRESSEN AS A ON "
                               "A.ADR_INR = B.ADR_INR JOIN STAMM1 AS S ON S.ART = B.ART AND S.NR = B.NR_BS ORDER BY "
                               "B.ID"),
                {}, QStringLiteral("Bench"), QStringLiteral("club"), [&](const DBRow &row) {
                    // A family pays 100 from JB3, its amount for three persons; other keys pay JB,
                    // such as 120 for an adult.
                    const double amount = row.value(6).toString() == QLatin1String("4") ? row.number(5) : row.number(4);
                    // ADR_INR is the payer's address while name and number are the member's: the
                    // dues of member 28 stand on the account of address 27.
                    exec(booking,
                         {++id, row.value(0), QStringLiteral("1"), debitDay, amount, 0, row.value(2), row.value(1),
                          QStringLiteral("%1 %2").arg(row.text(7)).arg(year), debitDay, runId(year), row.value(3)});
                    // The same amount on the credit side, eighteen days after the debit. Dues
                    // therefore balance to zero on every account, in keeping with the OFFEN of 0
                    // that addresses() writes. A payment has no ID_SOLLSTELLUNG.
                    exec(booking,
                         {++id, row.value(0), QStringLiteral("1"), paidDay, 0, amount, row.value(2), row.value(1),
                          QStringLiteral("Lastschrift %1").arg(year), paidDay, QVariant(), row.value(3)});
                    return true;
                });
        }
        for (int i = 1; i <= m_members; ++i) {
            if (!random.chance(6))
                continue;
            const Person &p = m_people[size_t(i)];
            const double day = jetDay(QDate(nextRunYear - 1, 1, 1).addDays(random.below(360)));
            // A donation of 20 to 110 in steps of ten, booked on the member's own account even
            // when someone else pays the dues.
            exec(booking,
                 {++id, i, QStringLiteral("2"), day, 0, 20 + 10 * random.below(10),
                  QString(p.name + QStringLiteral(", ") + p.vorname), i, QStringLiteral("Spende"), day, QVariant(), 1});
        }
        const DBStatement change(QStringLiteral(
            "INSERT INTO HISTORY (ID, TABELLE, ZEITSTEMPEL, FELD, WERTALT, WERTNEU, LUSER, DATENSATZ_ID, ADR_INR, "
            "LAENDERUNG) VALUES (?, 'ADRESSEN', ?, ?, ?, ?, 'admin', ?, ?, ?)"));
        const char *const fields[] = {"STRASSE", "ZAHLART", "KONTO_NR", "NAME1", "ORT", "BEMERKUNG"};
        int changes = 0;
        for (int i = 1; i <= m_members; ++i) {
            // None to four changes per address, two on average, so HISTORY gets about twice as
            // many rows as there are members.
            const int count = random.below(5);
            for (int n = 0; n < count; ++n) {
                // A day within 1000 days from 1 January three years before nextRunYear, plus a
                // time of day: up to 36000 of the 86400 seconds, which is before ten in the
                // morning.
                const double when =
                    jetDay(QDate(nextRunYear - 3, 1, 1).addDays(random.below(1000))) + random.below(36000) / 86400.0;
                // The old and new values are filler and do not match the address itself. The
                // record and the address get the same number, as ID and ADR_INR are equal in
                // ADRESSEN.
                exec(change, {++changes, when, QString::fromLatin1(fields[random.below(countOf(fields))]),
                              QStringLiteral("alter Wert %1").arg(random.below(1000)),
                              QStringLiteral("neuer Wert %1").arg(random.below(1000)), i, i, when});
            }
        }
    }

    BenchClub &m_club;
    int m_members;
    std::vector<Person> m_people;
};

QString cacheFolder()
{
    // An unset and an empty variable count alike and lead to the folder beside the program's own.
    // That needs a QCoreApplication to exist already.
    const QString configured = qEnvironmentVariable("KALVERA_BENCH_CACHE");
    return configured.isEmpty()
               ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bench-cache"))
               : configured;
}

// What a kept club was made from: the template and the generator.
QString fingerprint(int members)
{
    // Without a readable template there is no name, and clubFile() gives up on the empty string.
    QFile file(QDir(platform::programFolder()).filePath(QStringLiteral("voreinstellungen/tavoro2005.mdb")));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&file);
    // The version stands for the generator's code, which the hash cannot see. A changed template
    // alters the name by itself; changed tables or draws here do so only through a raised version.
    hash.addData(QByteArray::number(generatorVersion));
    // The size stays readable in front of the first twelve hex digits, so clubs of several sizes
    // lie side by side and clubFile() can pick out those of one size.
    return QStringLiteral("club-%1-%2.mdb").arg(members).arg(QString::fromLatin1(hash.result().toHex().left(12)));
}

} // namespace

QString uniqueSurname()
{
    return QStringLiteral("Zimmermann-Unikat");
}

// A size of 1000 gives 501, whose last digit 1 lies outside the families. The size must be one for
// which that digit stays below 7. people() and the callers share this function, so both mean the
// same member.
int uniqueSurnameMember(int members)
{
    // Not in a family, whose members share the surname.
    return members / 2 + 1;
}

// Returns the path of the kept club, making it first if needed, or an empty string on failure.
// Call it before opening a BenchClub of your own: the one made here sets the schema hook shared by
// all database layers and clears it again when it goes. Open the result through BenchClub, which
// works on a copy, so the kept file stays as it was made.
QString clubFile(int members)
{
    const QString name = fingerprint(members);
    if (name.isEmpty()) {
        std::fprintf(stderr, "Die Vorlage der Mitgliederdatenbank fehlt.\n");
        return QString();
    }
    QDir folder(cacheFolder());
    if (!folder.mkpath(QStringLiteral(".")))
        return QString();
    const QString path = folder.filePath(name);
    // The name alone decides. A file under this name is complete, because it gets there by a
    // rename as the last step.
    if (QFileInfo::exists(path))
        return path;
    std::fprintf(stderr, "Der Benchmark-Verein mit %d Mitgliedern wird angelegt (einmalig) ...\n", members);
    QString made;
    {
        // The club lives in this block only. At its end the temporary folder with the working file
        // is deleted, so the copy has to be taken before.
        BenchClub club;
        Generator generator(club, members);
        if (!generator.run()) {
            std::fprintf(stderr, "Der Benchmark-Verein konnte nicht angelegt werden: %s\n",
                         club.errors.Count() > 0 ? qPrintable(club.errors.Item(1)->DescriptionOriginal) : "");
            // Nothing has reached the cache yet, so the next call starts afresh.
            return QString();
        }
        made = club.path;
        club.db().CloseIt();
        // The copy is taken once the club is closed: a kept club never holds a half-written transaction. Programs
        // run side by side (the tests' smoke runs) may make the same club at once: each copies under a name of its
        // own, and the first rename stands.
        const QString partial = path + QStringLiteral(".%1.partial").arg(QCoreApplication::applicationPid());
        // A leftover of an earlier process with the same number has to go, since QFile::copy does
        // not overwrite.
        QFile::remove(partial);
        // QFile::rename fails when the target exists, so a club put there by another program in
        // the meantime is not replaced.
        const bool renamed = QFile::copy(made, partial) && QFile::rename(partial, path);
        if (!renamed) {
            QFile::remove(partial);
            // A failed rename is no error if another program has put the same club there; its file
            // is used then. Without one the copy itself failed, for instance on a full disk.
            if (!QFileInfo::exists(path))
                return QString();
        }
    }
    // Clubs of older templates or generators go.
    for (const QString &old : folder.entryList({QStringLiteral("club-%1-*.mdb").arg(members)}, QDir::Files)) {
        // The hyphen after the size in the pattern keeps a cleanup for 1000 members away from the
        // clubs of 10000. Unfinished copies of other programs end in .partial and do not match
        // either.
        if (old != name)
            folder.remove(old);
    }
    return path;
}

} // namespace benchclub

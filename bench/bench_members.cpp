// What the users wait for in the member record: loading the address list of a club of 10,000 members with its
// default statement ("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC", former members left out). It must stay under
// 300 ms.
//
//   build/bin/bench_members        (KALVERA_PROGRAM_DIR may point at another program folder)

#include "BenchClub.h"
#include "dblayer/clsDbLayer.h"
#include "ddc/clsDDCApplication.h"
#include "platform/BasicConversions.h"
#include "platform/clsErrors.h"
#include "platform/FileVersion.h"
#include "platform/Heap.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsFUNKTIONEN.h"
#include "tavoro/members/clsKOMMUNIKATION.h"
#include "tavoro/members/clsMERKMALE.h"
#include "tavoro/selection/clsFREIELISTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN_F.h"
#include "tavoro/selection/clsSELEKTIONEN.h"
#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr int memberCount = 10000;

// A club opened through the member library on a copy of the program folder's template, with 10,000 members whose
// rows are filled as a real club's are (every column of the record, the derived ones included), and 300 former
// members that the list leaves out.
class Club : public BenchClub
{
public:
    Club() { fill(); }

    void fill()
    {
        const pattern::TableLayout &table = clsADRESSENItem::tableLayout();
        QStringList columns;
        QStringList marks;
        for (const pattern::ColumnLayout &column : table.columns) {
            columns << QString::fromLatin1(column.column);
            marks << QStringLiteral("?");
        }
        const QStringList derived{QStringLiteral("TELEFON_PRIVAT"), QStringLiteral("ANSCHRIFT"),
                                  QStringLiteral("NACH_VORNAME"), QStringLiteral("VOR_NACHNAME"),
                                  QStringLiteral("L_PLZ_ORT_STRASSE")};
        for (const QString &column : derived) {
            columns << column;
            marks << QStringLiteral("?");
        }
        const QString insert = QStringLiteral("INSERT INTO ADRESSEN (%1) VALUES (%2)")
                                   .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        db().BeginTrans();
        for (int row = 1; row <= memberCount + 300; ++row) {
            QVariantList values;
            for (const pattern::ColumnLayout &column : table.columns) {
                const QString name = QString::fromLatin1(column.column);
                switch (column.type) {
                case pattern::ColType::Text:
                    values << QStringLiteral("%1 Müller %2").arg(name).arg(row);
                    break;
                case pattern::ColType::Date:
                    values << QDateTime(QDate(1950, 1, 1).addDays(row * 3), QTime(0, 0));
                    break;
                case pattern::ColType::Bool:
                    values << (name == QLatin1String("KZEHEMALIG") ? row > memberCount : row % 2 == 0);
                    break;
                default:
                    values << (name == QLatin1String("ID") || name == QLatin1String("ADR_INR") ||
                                       name == QLatin1String("MITGL_NR")
                                   ? QVariant(row)
                                   : QVariant(row * 0.5));
                }
            }
            for (const QString &column : derived)
                values << QStringLiteral("%1 Lindenweg %2, 12345 Musterstadt").arg(column).arg(row);
            db().ExecuteSQL(insert, values, QStringLiteral("bench"), QStringLiteral("fill"));
        }
        db().CommitTrans();
    }
};

void LoadAddressList10000Members(benchmark::State &state)
{
    Club club;
    for (auto _ : state) {
        auto list = std::make_unique<clsADRESSEN>();
        list->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
        if (list->CountAll() != memberCount)
            state.SkipWithError("nicht alle Mitglieder geladen");
        // Letting go of the items is no part of loading them.
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    if (club.errors.Count() > 0)
        state.SkipWithError("Fehler beim Laden");
    state.SetItemsProcessed(state.iterations() * memberCount);
}
BENCHMARK(LoadAddressList10000Members)->Unit(benchmark::kMillisecond);

// Opening the club of 10,000 filled addresses, as the program does after the login (with the schema hook).
void OpenClub10000Members(benchmark::State &state)
{
    Club club;
    for (auto _ : state) {
        clsDbLayer layer;
        layer.setErrors(&club.errors);
        if (!layer.OpenIt(club.path, false, false))
            state.SkipWithError("Fehler beim Öffnen");
    }
    if (club.errors.Count() > 0)
        state.SkipWithError("Fehler beim Öffnen");
    state.counters["MB"] = double(QFileInfo(club.path).size()) / 1e6;
}
BENCHMARK(OpenClub10000Members)->Unit(benchmark::kMillisecond);

// Completing one row of the list, as the member record form does when it opens an address.
void CompleteOneListItem(benchmark::State &state)
{
    Club club;
    clsADRESSEN list;
    list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
    int position = 0;
    for (auto _ : state) {
        position = position % memberCount + 1;
        benchmark::DoNotOptimize(list.Item(position));
    }
}
BENCHMARK(CompleteOneListItem)->Unit(benchmark::kMicrosecond);

// Saving one new member (each a different person) with five child rows (membership, honour, function, communication
// entry, characteristic) and its change history, in its one transaction, into the club of 10,000 members.
void SaveMemberWithFiveChildRows(benchmark::State &state)
{
    Club club;
    clsADRESSEN list;
    int saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto member = list.Add(pattern::StatusNew);
        member->setVORNAME(QStringLiteral("Carl"));
        member->setNAME1(QStringLiteral("Mohr %1").arg(saved));
        member->setGEBTAG(conv::dateTime(QDate(1975, 3, 2).addDays(saved)));
        member->setZAHLART(QStringLiteral("RE"));
        member->setMITGL_NR(-1);
        member->Abteilungen()->Add(pattern::StatusNew, 0, 0)->setAKTIV(QStringLiteral("A"));
        member->Ehrungen()->Add(pattern::StatusNew)->setNR_EH(3);
        member->Funktionen()->Add(pattern::StatusNew)->setNR_FU(2);
        const auto entry = member->Kommunikationen()->Add(pattern::StatusNew);
        entry->setNR(5);
        entry->setKOMTEXT(QStringLiteral("carl@example.de"));
        member->Merkmale()->Add(pattern::StatusNew)->setNR(6);
        state.ResumeTiming();
        member->Apply(basAllgemein::HisObject());
        ++saved;
    }
    const DBRecordsetPtr rows = club.db().OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM ADRESSEN INNER JOIN MERKMALE ON MERKMALE.ADR_INR = ADRESSEN.ADR_INR "
                       "WHERE ADRESSEN.NAME1 LIKE 'Mohr *'"));
    // Every member saved with its children: one characteristic row per saved member.
    if (club.errors.Count() > 0 || !rows || rows->Value(0).toInt() != saved)
        state.SkipWithError("Fehler beim Speichern");
    state.SetItemsProcessed(saved);
}
BENCHMARK(SaveMemberWithFiveChildRows)->Unit(benchmark::kMillisecond);

// The work duty run over the 5,000 members of one department: every member pays for himself, one in ten by
// another member, and each membership stands on two rows of the run (two dues keys).
class WorkDutyClub : public Club
{
public:
    static constexpr int departmentMembers = 5000;

    WorkDutyClub()
    {
        db().BeginTrans();
        db().ExecuteSQL(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, JB, JB2, JB3, JB4, JB5) "
                                       "VALUES (9001, 'A', 1, 'Fußball', 0, 0, 0, 0, 0)"));
        db().ExecuteSQL(QStringLiteral("UPDATE ADRESSEN SET ZAHL_ADINR = ADR_INR, ARBD_JN = 'N', WKZ = 1"));
        db().ExecuteSQL(QStringLiteral("UPDATE ADRESSEN SET ZAHL_ADINR = ADR_INR - 1 WHERE ADR_INR % 10 = 0"));
        for (int member = 1; member <= departmentMembers; ++member) {
            db().ExecuteSQL(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, ARBD_SOLL, "
                                           "ARBD_IST, ARBD_GELDWERT) VALUES (?, ?, 1, 'A', 0, 0, 0)"),
                            {member, member}, QStringLiteral("bench"), QStringLiteral("fill"));
            for (int key = 0; key < 2; ++key)
                db().ExecuteSQL(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, "
                                               "NR_BS) VALUES (?, 'B', ?, 1, ?)"),
                                {member * 2 + key, member, 10 + key}, QStringLiteral("bench"), QStringLiteral("fill"));
        }
        db().CommitTrans();
        run = application.ARBEITSDIENST_SETZEN();
        run->SELEKTIONSTYP = 3;
        run->SELKRITERIUM1 = QStringLiteral("1");
        run->SELKRITERIUM2 = QStringLiteral("1");
    }

    qint32 membershipsWithTarget()
    {
        const DBRecordsetPtr rows =
            db().OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ABTEILUNGEN WHERE ARBD_SOLL > 0"));
        return rows ? rows->Value(0).toInt() : -1;
    }

    std::shared_ptr<clsARBEITSDIENST_SETZEN> run;
};

// Action 0: target hours and money value for every current membership of the department.
void WorkDutyRunTargets5000Members(benchmark::State &state)
{
    WorkDutyClub club;
    double hours = 0;
    for (auto _ : state) {
        club.run->ANZSTUNDEN = ++hours;
        club.run->ERSATZLEISTUNG = 15;
        club.run->Execute(nullptr, 0);
    }
    if (club.errors.Count() > 0 || club.membershipsWithTarget() != WorkDutyClub::departmentMembers)
        state.SkipWithError("Fehler beim Setzen");
    state.SetItemsProcessed(state.iterations() * WorkDutyClub::departmentMembers);
}
BENCHMARK(WorkDutyRunTargets5000Members)->Unit(benchmark::kMillisecond);

// Action 2: every membership owes four of twelve hours; each is charged into the member accounts (the
// department's work duty key created once) and its address saved with history.
void WorkDutyRunCharge5000Members(benchmark::State &state)
{
    WorkDutyClub club;
    for (auto _ : state) {
        state.PauseTiming();
        club.run->ANZSTUNDEN = 12;
        club.run->ERSATZLEISTUNG = 15;
        club.run->Execute(nullptr, 0);
        club.db().ExecuteSQL(QStringLiteral("UPDATE ABTEILUNGEN SET ARBD_IST = 8"));
        state.ResumeTiming();
        club.run->Execute(nullptr, 2);
    }
    if (club.errors.Count() > 0)
        qWarning("%s", qPrintable(club.errors.Item(1)->DescriptionOriginal));
    if (club.errors.Count() > 0 || club.membershipsWithTarget() != 0)
        state.SkipWithError("Fehler beim Belasten");
    state.SetItemsProcessed(state.iterations() * WorkDutyClub::departmentMembers);
}
BENCHMARK(WorkDutyRunCharge5000Members)->Unit(benchmark::kMillisecond)->Iterations(2);

// A club of 50,000 addresses (1,500 of them former members) in twenty towns, each in the main club and one of
// five departments, for the selection engine.
class SelectionClub : public BenchClub
{
public:
    static constexpr int addressCount = 50000;

    SelectionClub()
    {
        static const char *towns[] = {"Berlin",  "Hamburg",   "München",  "Köln",     "Frankfurt", "Stuttgart", "Dortmund",
                                      "Essen",   "Leipzig",   "Bremen",   "Dresden",  "Hannover",  "Nürnberg",  "Duisburg",
                                      "Bochum",  "Wuppertal", "Bielefeld", "Bonn",    "Münster",   "Mannheim"};
        db().BeginTrans();
        for (int department = 1; department <= 5; ++department)
            db().ExecuteSQL(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, JB, JB2, JB3, JB4, JB5) VALUES "
                                           "(?, 'A', ?, ?, 0, 0, 0, 0, 0)"),
                            {9000 + department, department, QStringLiteral("Abteilung %1").arg(department)},
                            QStringLiteral("bench"), QStringLiteral("fill"));
        for (int row = 1; row <= addressCount; ++row) {
            db().ExecuteSQL(
                QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, STRASSE, PLZ, "
                               "ORT, GEBTAG, ARBD_SOLL, KZMAHNSPERRE, KZEHEMALIG, EMAIL, ZAHLART) VALUES "
                               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {row, row, row, row, QStringLiteral("Name %1").arg(row % 997), QStringLiteral("Vorname %1").arg(row % 89),
                 QStringLiteral("Lindenweg %1").arg(row % 200), QStringLiteral("%1").arg(10000 + row % 80000),
                 QString::fromUtf8(towns[row % 20]), QDate(1940, 1, 1).addDays(row % 30000), (row % 9) * 0.5,
                 row % 13 == 0, row % 33 == 0, QStringLiteral("mitglied%1@example.de").arg(row),
                 QStringLiteral("LA")},
                QStringLiteral("bench"), QStringLiteral("fill"));
            db().ExecuteSQL(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, EINTRITT, ARBD_SOLL) "
                                           "VALUES (?, ?, 0, ?, 0), (?, ?, ?, ?, ?)"),
                            {row * 2, row, QDate(1980, 1, 1).addDays(row % 15000), row * 2 + 1, row, 1 + row % 5,
                             QDate(1990, 1, 1).addDays(row % 12000), double(row % 4)},
                            QStringLiteral("bench"), QStringLiteral("fill"));
        }
        db().CommitTrans();
        selections = std::make_shared<clsSELEKTIONEN>();
        selections->setParent(&application);
    }

    std::shared_ptr<clsSELEKTIONEN_KRITERIENItem> criterion(clsSELEKTIONEN_EBENENItem &level, int feld,
                                                            const QString &operand, const QString &wert,
                                                            const QString &connector)
    {
        const auto item = level.Kriterien()->Add(pattern::StatusNew);
        item->setFELD1(QString::number(feld));
        item->setOPERAND1(operand);
        item->setWERT1(wert);
        item->setOPERAND2(connector);
        return item;
    }

    // Three levels, five criteria: (Berlin or a town with "ham") or (department 2 and of age), and member number
    // above 20,000.
    std::shared_ptr<clsSELEKTIONENItem> threeLevels()
    {
        const auto selection = selections->Add(pattern::StatusNew);
        selection->setTITEL(QStringLiteral("Drei Ebenen"));
        selection->setFILTER(1);
        const auto first = selection->Ebenen()->Add(pattern::StatusNew);
        first->setOPERANDNACHHER(QStringLiteral("OR"));
        criterion(*first, 10, QStringLiteral("="), QStringLiteral("Berlin"), QStringLiteral("OR"));
        criterion(*first, 10, QStringLiteral("LIKE"), QStringLiteral("ham"), QStringLiteral("AND"));
        const auto second = selection->Ebenen()->Add(pattern::StatusNew);
        second->setOPERANDNACHHER(QStringLiteral("AND"));
        criterion(*second, 50, QStringLiteral("="), QStringLiteral("2"), QStringLiteral("AND"));
        criterion(*second, 15, QStringLiteral(">="), QStringLiteral("18"), QStringLiteral("AND"));
        const auto third = selection->Ebenen()->Add(pattern::StatusNew);
        criterion(*third, 2, QStringLiteral(">"), QStringLiteral("20000"), QStringLiteral("AND"));
        return selection;
    }

    std::shared_ptr<clsSELEKTIONEN> selections;
};

// The address keys of a selection of three levels with five criteria, one of them on the departments, one the
// age at the cut-off date, over 50,000 addresses. It must stay under 200 ms.
void SelectionKeys50000Addresses(benchmark::State &state)
{
    SelectionClub club;
    const auto selection = club.threeLevels();
    qsizetype found = 0;
    for (auto _ : state)
        found = selection->ADR_INRListe().count(QLatin1Char(',')) + 1;
    if (club.errors.Count() > 0 || found < 1000)
        state.SkipWithError("Fehler bei der Selektion");
    state.counters["Adressen"] = double(found);
}
BENCHMARK(SelectionKeys50000Addresses)->Unit(benchmark::kMillisecond);

// The rows of a free list of ten columns (name, first name, street, postal code, town, birthday, age, e-mail, member
// number and membership of the main club at the cut-off date) over the 48,500 current members of 50,000 addresses,
// sorted by town and name and read whole as the print and the exports read them. It must stay under 1 s.
void FreeList10Columns50000Addresses(benchmark::State &state)
{
    SelectionClub club;
    const auto selection = club.selections->Add(pattern::StatusNew);
    selection->setTITEL(QStringLiteral("Alle Mitglieder"));
    selection->setFILTER(1);
    club.criterion(*selection->Ebenen()->Add(pattern::StatusNew), 2, QStringLiteral(">"), QStringLiteral("0"),
                   QStringLiteral("AND"));
    selection->Apply();
    clsFREIELISTEN lists;
    lists.setParent(&club.application);
    const auto list = lists.Add(pattern::StatusNew);
    list->setTITEL(QStringLiteral("Zehn Spalten"));
    list->setUEBERSCHRIFT(QStringLiteral("Mitglieder"));
    list->setID_SELEKTION(selection->ID());
    list->setID_SORTIERFELD1(10);
    for (int feld : {3, 4, 8, 9, 10, 14, 15, 20, 2, 61}) {
        const auto column = list->Spalten()->Add(pattern::StatusNew);
        column->Felder()->Add(pattern::StatusNew)->setID_FELD(feld);
    }
    qint64 rows = 0;
    for (auto _ : state) {
        const DBRecordsetPtr records = list->OpenAsRecordset();
        rows = records ? records->RecordCount() : 0;
    }
    if (club.errors.Count() > 0 || rows < 48000)
        state.SkipWithError("Fehler bei der freien Liste");
    state.counters["Zeilen"] = double(rows);
}
BENCHMARK(FreeList10Columns50000Addresses)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}

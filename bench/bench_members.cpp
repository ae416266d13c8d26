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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    platform::tuneHeap(); // as the program does
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

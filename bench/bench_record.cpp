// What the club staff wait for in the member record window, on the benchmark club of 50,000 members: opening the
// window on a member with the overview shown, paging to the next member, and saving a member with an honour and
// several communication entries, with the change history.

#include "BenchClub.h"
#include "BenchClubFile.h"

#include "controls/basisTextbox.h"
#include "members/record/fPerson.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsKOMMUNIKATION.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QPushButton>

namespace {

constexpr int memberCount = 50000;

// The benchmark club of 50,000 members with its list of current members loaded as the shell loads it.
class RecordClub : public BenchClub
{
public:
    RecordClub() : BenchClub(benchclub::clubFile(benchrun::scaled(memberCount)))
    {
        list = std::make_shared<clsADRESSEN>();
        list->setParent(&application);
        list->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
    }

    // A window on the list at that row, in browse state, shown.
    std::unique_ptr<fPerson> openWindow(int row)
    {
        auto window = std::make_unique<fPerson>();
        window->setParentObj(list);
        window->setButtonsDisabled(true);
        window->setPos(row);
        window->show();
        QApplication::processEvents();
        return window;
    }

    std::shared_ptr<clsADRESSEN> list;
};

RecordClub &club()
{
    static RecordClub instance;
    return instance;
}

void OpenRecordWindow50000Members(benchmark::State &state)
{
    RecordClub &bench = club();
    int row = benchrun::scaled(memberCount) / 2;
    for (auto _ : state) {
        std::unique_ptr<fPerson> window = bench.openWindow(row);
        if (!window->current()) {
            state.SkipWithError("kein Mitglied");
            break;
        }
        state.PauseTiming();
        window.reset();
        row += 101;
        state.ResumeTiming();
    }
}
BENCHMARK(OpenRecordWindow50000Members)->Unit(benchmark::kMillisecond);

void PageToNextMember50000Members(benchmark::State &state)
{
    RecordClub &bench = club();
    std::unique_ptr<fPerson> window = bench.openWindow(1);
    auto *next = window->findChild<QPushButton *>(QStringLiteral("cmdVorblaettern"));
    for (auto _ : state) {
        next->click();
        QApplication::processEvents();
    }
    if (window->Pos() != 1 + int(state.iterations()))
        state.SkipWithError("nicht weitergeblättert");
}
BENCHMARK(PageToNextMember50000Members)->Unit(benchmark::kMillisecond);

// Each save changes one field of the address and one of each of its child rows: the first current member with an
// honour, and so two to four communication entries.
void SaveMemberWithChildRows(benchmark::State &state)
{
    RecordClub &bench = club();
    const qint64 honoured = bench.count(QStringLiteral(
        "SELECT MIN(E.ADR_INR) FROM EHRUNGEN AS E JOIN ADRESSEN AS A ON A.ADR_INR = E.ADR_INR WHERE A.KZEHEMALIG = 0"));
    const qint32 position =
        bench.list->GetPosByValue(QString::number(honoured), QStringLiteral("ADR_INR"), QString(), QString(), true);
    std::unique_ptr<fPerson> window = bench.openWindow(position);
    const auto member = window->current();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window->XX_Aendern();
        ++round;
        window->findChild<basisTextbox *>(QStringLiteral("txtName2"))->setText(QStringLiteral("Zusatz %1").arg(round));
        const auto honours = member->Ehrungen();
        for (qint32 i = 1; i <= honours->CountAll(); ++i)
            honours->Item(i)->setDATUM1(QDateTime(QDate(2000, 1, 1).addDays(round + i), QTime()));
        const auto entries = member->Kommunikationen();
        for (qint32 i = 1; i <= entries->CountAll(); ++i)
            entries->Item(i)->setKOMTEXT(QStringLiteral("0561 %1-%2").arg(round).arg(i));
        state.ResumeTiming();
        window->XX_Speichern();
    }
    if (bench.errors.Count() > 0 || !window->ReadOnly())
        state.SkipWithError("nicht gespeichert");
}
BENCHMARK(SaveMemberWithChildRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::vbYes); });
    platform::setFormHandler([](QDialog &) {});
    return runBenchmarks<QApplication>(argc, argv);
}

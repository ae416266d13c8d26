// What a printout notes on the rows it printed is a save of those rows: it carries the change stamp and the count
// of updates, so that another program's save of a row it read before the printout is refused as for any other
// save, and the printout's marks stand whole or not at all.

#include "FibuTwoPrograms.h"
#include "FibuYearRows.h"

#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/PrintedMarks.h"

namespace {

std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> printedMarksYear(clsFIBUApplication &application)
{
    application.setMandantNummer(3002);
    application.setBuchungsjahrNummer(2025);
    return application.MyBuchungsjahr();
}

} // namespace

TEST_F(FibuTwoPrograms, AMarkOfAPrintoutRefusesAnotherProgramsSaveOfTheBatchItReadBefore)
{
    ASSERT_TRUE(startOther([this](const QString &command) -> QString {
        // The other program's batch screen: it reads the batch, and later saves a new name into what it read.
        static std::shared_ptr<clsFIBUSTAPEL> batches;
        if (command == QLatin1String("lesen")) {
            const auto year = printedMarksYear(*application);
            batches = year ? year->Stapel(true) : nullptr;
            return batches && batches->CountAll() == 1 ? QStringLiteral("gelesen") : QStringLiteral("Stapel fehlt");
        }
        const auto batch = batches->Item(1);
        batch->setNAME(command);
        batch->Apply();
        return errors.Count() > 0 ? errors.Item(1)->DescriptionOriginal : QStringLiteral("gespeichert");
    }));
    openAll();
    ASSERT_FALSE(HasFatalFailure());
    clientWithYears(3002, {2025});
    const auto current = printedMarksYear(*application);
    ASSERT_TRUE(current);
    auto batch = current->Stapel(true)->Add(pattern::StatusNew);
    batch->setNR(1);
    batch->setNAME(QStringLiteral("Januar"));
    batch->setVON(current->VON());
    batch->setBIS(current->BIS());
    batch->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    clsDbLayer *year = current->myDbLayer();
    const auto stored = [&](const char *column) {
        return yearScalar(year, QStringLiteral("SELECT %1 FROM STAPEL WHERE ID = ?").arg(QLatin1String(column)),
                          {batch->ID()});
    };
    const qint64 versionBefore = stored("ZR_VERSION").toLongLong();
    ASSERT_EQ(other.ask(QStringLiteral("lesen")), QStringLiteral("gelesen"));

    fibu::PrintedMarks marks(*current);
    marks.set(fibu::PrintedMarks::Table::Batch, fibu::PrintedMarks::Column::SeitenJournal, batch->ID(), 4);
    marks.set(fibu::PrintedMarks::Table::Batch, fibu::PrintedMarks::Column::KZKontoblatt, batch->ID(), true);
    ASSERT_TRUE(marks.store()) << errorText();
    EXPECT_EQ(stored("SEITEN_JOURNAL").toInt(), 4);
    EXPECT_TRUE(stored("KZKONTOBLATT").toBool());
    EXPECT_EQ(stored("ZR_VERSION").toLongLong(), versionBefore + 1) << "both marks are one save of the row";

    const QString answer = other.ask(QStringLiteral("Februar"));
    EXPECT_TRUE(refusedAsChangedElsewhere(answer)) << answer.toStdString();
    EXPECT_EQ(stored("NAME").toString(), QStringLiteral("Januar"));
    EXPECT_EQ(stored("SEITEN_JOURNAL").toInt(), 4) << "the printout's mark is not overwritten";
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// "Buchungsjahr anlegen" whose program ends in the middle (killed as a crash or a power cut would end it), at the
// moments the making of the year and the take-over of the last year's master data pass: a year the making left
// without its row is made anew by the next "Buchungsjahr anlegen", a take-over is finished when the year is next
// opened, nothing of the work's own stays in the client's folder, and the user is told.

#include "WindowFixture.h"

#include "accounting/window/conFIBU.h"
#include "OtherUser.h"
#include "platform/WorkPoints.h"

#include <QDir>

using namespace accounting::window;

namespace {

enum class Cut { Making, TakeOver };

// Where the other program is stopped: a named moment of its work, the first at which the condition holds.
struct Moment
{
    const char *what;
    const char *workPoint;
    Cut cut;
    const char *said; // part of the notice the next making or opening gives
};

void PrintTo(const Moment &moment, std::ostream *out)
{
    *out << moment.what;
}

const Moment moments[] = {
    {"the empty year written beside its place, before its first rename", "file written beside its place", Cut::Making,
     "was davon übrig war, ist entfernt"},
    {"with the copy of the empty year made", "year: copy of the empty year made", Cut::Making,
     "was davon übrig war, ist entfernt"},
    {"with the database in place, before its row", "year: database in place", Cut::Making, "Seine Datenbank"},
    {"after the cost groups were taken over", "take-over: Kostengruppen", Cut::TakeOver, "Sie ist nun abgeschlossen"},
    {"after the chart of accounts was taken over", "take-over: Kontenrahmen", Cut::TakeOver,
     "Sie ist nun abgeschlossen"},
    {"after the tax rates were taken over", "take-over: Steuersaetze", Cut::TakeOver, "Sie ist nun abgeschlossen"},
};

class NewYearCutShort : public WindowFixture, public ::testing::WithParamInterface<Moment>
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        const auto client = clientWithYears(3001, QStringLiteral("TSV"), {2028});
        makeCurrent(client);
        const auto last = accounting->MyBuchungsjahr();
        yearRows(*last, QStringLiteral("INSERT INTO KONTENGRUPPEN (ID, NAME) VALUES (?, ?)"),
                 {{21, QStringLiteral("Kasse und Bank")}, {22, QStringLiteral("Erlöse")}});
        yearRows(*last, QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME, ID_KONTENGRUPPE) VALUES (?, ?, ?, ?)"),
                 {{11, 1000, QStringLiteral("Kasse"), 21},
                  {12, 1200, QStringLiteral("Bank"), 21},
                  {13, 8400, QStringLiteral("Erlöse"), 22}});
        yearRows(*last,
                 QStringLiteral("INSERT INTO STEUERSAETZE (ID, NR, BEZEICHNUNG, PROZENTSATZ) VALUES (?, ?, ?, ?)"),
                 {{31, 90, QStringLiteral("USt 19 %"), 19.0}, {32, 91, QStringLiteral("USt 7 %"), 7.0}});
        yearRows(*last,
                 QStringLiteral("INSERT INTO KOSTENGRUPPEN (ID, NR, NAME, TYP, ART, JAHR) VALUES (?, ?, ?, 1, 0, "
                                "2028)"),
                 {{41, 10, QStringLiteral("Jugend")}});
        for (const char *table : {"KONTEN", "KONTENGRUPPEN", "STEUERSAETZE", "KOSTENGRUPPEN"})
            taken[QLatin1String(table)] =
                yearScalar(*last, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
        clientFolder = QDir(client->MANDANT_PFAD()).absolutePath();
        // "Buchungsjahr anlegen" for 2029 with the master data of 2028.
        formScript = [this](QDialog &form) {
            if (form.objectName() == QLatin1String("fFIBUNeuesBuchungsjahr")) {
                choose(form, "cboBuchungsjahr", QStringLiteral("2029"));
                click(form, "cmdOK");
            } else if (form.objectName() == QLatin1String("fFIBUBJUebernahme")) {
                choose(form, "txtBJ", QStringLiteral("2028"));
                click(form, "cmdOK");
            }
        };
    }

    // Both roots opened anew on the club, with the client current in its last year, as the program opens them.
    void reopen()
    {
        accounting.reset();
        application.reset();
        ASSERT_NO_FATAL_FAILURE(open());
        // The member root the fixture made at its start is gone: the new one is the one to put back at its end.
        previousApplication = application.get();
        basAllgemein::setCurrentApplication(application.get());
        ASSERT_NO_FATAL_FAILURE(openAccounting());
        const qint32 position =
            accounting->MANDANTEN()->GetPosByValue(QStringLiteral("3001"), clsFIBUMANDANTENItem::Prop::NR, true);
        ASSERT_GT(position, 0);
        ASSERT_TRUE(switchClient(*accounting, position));
    }

    // "Buchungsjahr anlegen" in a program of its own, which stops at the moment and waits there until it is killed.
    void newYearCutShortAt(const Moment &moment)
    {
        accounting.reset();
        application.reset();
        OtherUser maker;
        ASSERT_TRUE(maker.start([&](const QString &) -> QString {
            clsDbLayer::setSchemaHook(nullptr);
            reopen();
            if (HasFatalFailure())
                return QStringLiteral("nicht geöffnet: ") + errorText();
            platform::setAtWorkPoint([&](const QString &name) {
                if (name != QLatin1String(moment.workPoint))
                    return;
                // The first rename of the making: its temporary file beside the copy of the empty year.
                if (name == QLatin1String("file written beside its place") &&
                    QDir(clientFolder)
                        .entryList({QStringLiteral(".2029.mdb.neu.*")}, QDir::Files | QDir::Hidden)
                        .isEmpty())
                    return;
                maker.tell(QStringLiteral("angehalten"));
                maker.nextLine(); // killed while waiting here
            });
            newYear(nullptr);
            return QStringLiteral("zu Ende: ") + errorText();
        }));
        ASSERT_EQ(maker.ask(QStringLiteral("anlegen")), QStringLiteral("angehalten"));
        maker.kill();
    }

    // What lies in the client's folder of the work's own: marks, copies, temporary files.
    QString leftovers() const
    {
        QStringList left;
        for (const QString &name :
             QDir(clientFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (name.startsWith(QLatin1Char('.')) || name.contains(QLatin1String(".neu")) ||
                name.contains(QLatin1String(".anlegen")) || name.contains(QLatin1String(".uebernahme")))
                left << name;
        return left.join(QStringLiteral(", "));
    }

    // The year 2029 as it stands: its row and what it took over from 2028.
    void expectTheYearWhole()
    {
        EXPECT_EQ(masterScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR WHERE JAHR = 2029")).toInt(), 1);
        const auto year = accounting->MyBuchungsjahr();
        ASSERT_TRUE(year);
        ASSERT_EQ(year->JAHR(), 2029);
        for (auto table = taken.cbegin(); table != taken.cend(); ++table)
            EXPECT_EQ(yearScalar(*year, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table.key())).toInt(),
                      table.value())
                << table.key().toStdString();
        EXPECT_EQ(yearScalar(*year, QStringLiteral("SELECT NAME FROM KONTEN WHERE NR = 1200")).toString(),
                  QStringLiteral("Bank"));
    }

    QMap<QString, int> taken;
    QString clientFolder;
};

TEST_P(NewYearCutShort, IsMadeWholeAgainAndSaid)
{
    const Moment &moment = GetParam();
    ASSERT_NO_FATAL_FAILURE(newYearCutShortAt(moment));
    ASSERT_NO_FATAL_FAILURE(reopen());
    messages.clear();
    if (moment.cut == Cut::Making) {
        // The year has no row: the next "Buchungsjahr anlegen" of it is not refused, and clears what was left.
        ASSERT_EQ(masterScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR WHERE JAHR = 2029")).toInt(), 0);
        newYear(nullptr);
    } else {
        // The year opened as the accounting window opens it.
        ASSERT_EQ(accounting->MyBuchungsjahr()->JAHR(), 2029);
        conFIBU window;
        window.SetParentObj();
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shownTexts()[0].contains(QString::fromUtf8(moment.said))) << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].contains(QStringLiteral("2029"))) << shownTexts()[0].toStdString();
    expectTheYearWhole();
    EXPECT_EQ(leftovers().toStdString(), "");

    // Said once: the year opens again without a word.
    messages.clear();
    ASSERT_NO_FATAL_FAILURE(reopen());
    conFIBU window;
    window.SetParentObj();
    EXPECT_EQ(shownTexts().join(QLatin1Char('\n')).toStdString(), "");
}

// The year the take-over named is gone by the time the new year is opened again: the new year, which holds nothing
// but what was taken over so far, is undone, and the client goes on in its last year.
TEST_F(NewYearCutShort, ATakeOverWhoseSourceIsGoneUndoesTheYear)
{
    ASSERT_NE(accounting->MyMandant()->NeuesBuchungsjahr(2027), nullptr);
    accounting->MyMandant()
        ->Buchungsjahre()
        ->Item(accounting->MyMandant()->Buchungsjahre()->CountAll())
        ->Apply(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_NO_FATAL_FAILURE(newYearCutShortAt(moments[4]));
    ASSERT_NO_FATAL_FAILURE(reopen());
    const auto years = accounting->MyMandant()->Buchungsjahre();
    const auto source =
        years->Item(years->GetPosByValue(QStringLiteral("2028"), clsFIBUBUCHUNGSJAHRItem::Prop::JAHR, true));
    source->setStatus(pattern::StatusDeleted);
    source->Apply(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_NO_FATAL_FAILURE(reopen());
    ASSERT_EQ(accounting->MyBuchungsjahr()->JAHR(), 2029);
    messages.clear();
    conFIBU window;
    window.SetParentObj();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(shownTexts().join(QLatin1Char('\n')).toStdString(),
              "Die Übernahme der Stammdaten aus dem Buchungsjahr 2028 in das Buchungsjahr 2029 wurde unterbrochen und "
              "kann nicht zu Ende geführt werden, weil es das Buchungsjahr 2028 nicht mehr gibt. Das Buchungsjahr 2029 "
              "ist wieder gelöscht; bitte legen Sie es neu an.");
    EXPECT_EQ(masterScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR WHERE JAHR = 2029")).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(clientFolder).filePath(QStringLiteral("2029.mdb"))));
    EXPECT_EQ(leftovers().toStdString(), "");
    ASSERT_TRUE(accounting->MyBuchungsjahr());
    EXPECT_EQ(accounting->MyBuchungsjahr()->JAHR(), 2027);
    QApplication::processEvents();
    EXPECT_EQ(restarts, 1);
}

INSTANTIATE_TEST_SUITE_P(AtEachMoment, NewYearCutShort, ::testing::ValuesIn(moments),
                         [](const ::testing::TestParamInfo<Moment> &info) { return std::to_string(info.index); });

} // namespace

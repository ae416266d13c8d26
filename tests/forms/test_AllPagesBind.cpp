// The bound pages of the program, filled from the sample club of the screens program: no binding of any page may
// fail (a control its page lacks, a property its item lacks), and the pages the tour fills are exactly those of
// the list, so that a page the tour stops reaching is noticed, and so is one it reaches that nobody listed. It
// takes some seconds: the screens program makes its sample club and shows every screen once.

#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

// The binders' object names of the pages and dialogs with a binding table that the screens program fills.
const char *const boundPages[] = {
    "bapiADR1",
    "bapiADR2",
    "bapiMITGL1",
    "bapiZAHL",
    "bapiABT",
    "bapiFREI",
    "bapiEINSTELLUNGEN",
    "bapiSTAMM_BS_Detail",
    "fSTAMM_BS",
    "bapiSTAMM_ABT_Detail",
    "bapiSTAMM2Details",
    "bapiSTAMMVORBELEGUNGDETAILS",
    "bapiSEL_ALLGEMEIN",
    "bapiLISTE",
    "bapiSOLLSTELLUNG",
    "bapiMahnlauf",
    "fManuelleLastschriftenDetails",
    "fKassenDetails",
    "fKassenBuchungenDetails",
    "fFIBUMandant",
    "fEhrungen",
    "fFunktionen",
    "fKommunikation",
    "fMerkmale",
    "fArbeitsdienst",
    "bapiBSDETAIL",
    "fMeineEinstellungen",
    "bapiBenutzerRechteDetails",
    "fNeueRechnung",
    "bapiMANUELLEBUCHUNG",
    "fFIBUSTEUERSCHLUESSELDETAILS",
    "fFIBUSteuerFestkontenDetails",
    "fFIBUBuchungstexteDetails",
    "fFIBUKostengruppen",
    "bapiFIBUSTAPELDETAILS",
    "bapiFIBUSTAPELBUCHUNGEN",
    "bapiFIBUKontenrahmenDetails",
    "fFIBUAnlagenDetails",
    "fFIBUAnlagenZuAbgang",
    "fFIBUPlanbetraegeDetails",
};

TEST(AllPages, EveryBoundPageFillsWithoutAFailedBinding)
{
    QTemporaryDir shots;
    ASSERT_TRUE(shots.isValid());
    QProcess screens;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    screens.setProcessEnvironment(environment);
    screens.start(QStringLiteral(KALVERA_SHELL_SCREENS), {QStringLiteral("--screenshots"), shots.path()});
    ASSERT_TRUE(screens.waitForFinished(testtime::bound(300'000))) << "the screens program did not end";
    const QString output = QString::fromUtf8(screens.readAllStandardOutput());
    const QString faults = QString::fromUtf8(screens.readAllStandardError());
    const QStringList failed = faults.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^Bindung: ")));
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(screens.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(screens.exitCode(), 0) << faults.toStdString();

    QSet<QString> filled;
    for (const QString &line : output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Seite: ")))
            filled.insert(line.mid(7).trimmed());
    QSet<QString> listed;
    QStringList notFilled;
    for (const char *page : boundPages) {
        listed.insert(QLatin1String(page));
        if (!filled.contains(QLatin1String(page)))
            notFilled << QLatin1String(page);
    }
    QStringList notListed(filled.cbegin(), filled.cend());
    notListed.removeIf([&listed](const QString &page) { return listed.contains(page); });
    notListed.sort();
    EXPECT_TRUE(notFilled.isEmpty()) << "listed pages the tour no longer fills from an item: "
                                     << notFilled.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(notListed.isEmpty()) << "pages the tour fills that the list lacks: "
                                     << notListed.join(QStringLiteral(", ")).toStdString();
}

} // namespace

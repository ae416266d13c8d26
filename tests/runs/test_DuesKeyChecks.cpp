// The dues-key checks every run screen passes before it starts: a key given twice to a member, a key the catalogue
// marks as a donation and an assignment of a key the catalogue does not know each stop the action with a message
// of its own, all three shown, in the words of the screen that asked; nothing is written.

#include "collection/CollectionScreensFixture.h"

#include "runs/collection/fBeitragseinzuege.h"
#include "runs/debitpositions/fSollstellung.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"

#include <functional>
#include <ostream>

namespace {

class DuesKeyChecks;

struct DuesKeyCaller
{
    const char *name;
    const char *refusal; // how the screen's messages begin
    std::function<void(DuesKeyChecks &)> act;
};

void PrintTo(const DuesKeyCaller &caller, std::ostream *os)
{
    *os << caller.name;
}

class DuesKeyChecks : public CollectionScreensFixture, public ::testing::WithParamInterface<DuesKeyCaller>
{
public:
    using CollectionScreensFixture::application;
    using CollectionScreensFixture::click;
    using CollectionScreensFixture::scripts;

    void SetUp() override
    {
        CollectionScreensFixture::SetUp();
        addBankFilePayers();
        // Anna holds the football key twice; Carl holds the tennis key, which the catalogue takes for a donation;
        // Dora holds a key the catalogue does not know.
        execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES (900, "
                               "'B', 1, 1, 10), (901, 'B', 3, 1, 20), (902, 'B', 4, 1, 99)"));
        execute(QStringLiteral("UPDATE STAMM1 SET BEITR_ART = 2 WHERE ART = 'B' AND NR = 20"));
    }

    // A new debit-position run in its dialog, and the button pressed.
    void debitDialog(const char *button)
    {
        runs::debitpositions::fSollstellung dialog;
        dialog.setParentObj(application->Sollstellungen()->Add(pattern::StatusNew));
        click(dialog, button);
    }

    void collectionList(const char *button)
    {
        runs::collection::fBeitragseinzuege list(*application);
        list.setParentObj(application->Beitragseinzug());
        click(list, button);
    }
};

TEST_P(DuesKeyChecks, EachFindingStopsTheActionWithItsOwnMessage)
{
    const DuesKeyCaller &caller = GetParam();
    const QString before = dump();
    caller.act(*this);

    const QString refusal = QString::fromUtf8(caller.refusal);
    const QString crlf = QStringLiteral("\r\n");
    QStringList shown;
    for (const ShownMessage &message : messages) {
        EXPECT_EQ(message.title, QStringLiteral("Hinweis"));
        shown << message.text;
    }
    EXPECT_EQ(
        shown,
        (QStringList{refusal +
                         QStringLiteral("bei folgenden Mitgliedern Beitragsschlüssel doppelt vergeben "
                                        "wurden: ") +
                         crlf + QStringLiteral("[1001] Müller, Anna: Beitragsschlüssel 10 wurde 2x vergeben.") + crlf,
                     refusal +
                         QStringLiteral("folgenden Beitragsschlüssel in den Stammdaten als Spende deklariert "
                                        "sind: ") +
                         crlf + QStringLiteral("[20] Beitrag Tennis") + crlf + crlf +
                         QStringLiteral("Beitragsschlüssel als Spende sind nicht zulässig. Bitte ändern Sie die "
                                        "Beitragsschlüssel in den Stammdaten in 'Beitrag als Spende'."),
                     refusal +
                         QStringLiteral("bei folgenden Mitgliedern ungültige Beitragsschlüssel vergeben "
                                        "wurden: ") +
                         crlf + QStringLiteral("[1004] Berg, Dora") + crlf}));
    EXPECT_EQ(dump(), before) << "a refused action writes nothing";
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

const DuesKeyCaller duesKeyCallers[] = {
    {"DebitTrialRun", "Es kann keine Sollstellung gestartet werden, da ",
     [](DuesKeyChecks &t) { t.debitDialog("cmdTestlauf"); }},
    {"DebitRun", "Es kann keine Sollstellung gestartet werden, da ",
     [](DuesKeyChecks &t) { t.debitDialog("cmdStarten"); }},
    {"CollectionRunDialog", "Es kann kein Beitragseinzug gestartet werden, da ",
     [](DuesKeyChecks &t) {
         t.scripts.push_back([](QDialog &form) {
             DuesKeyChecks::click(form, "cmdTestlauf");
             DuesKeyChecks::click(form, "cmdAbbrechen");
         });
         t.collectionList("cmdNeu");
     }},
    {"BankFileFromTheList", "Es kann keine DTA erzeugt werden, da ",
     [](DuesKeyChecks &t) { t.collectionList("cmdDTAUS"); }},
};

INSTANTIATE_TEST_SUITE_P(Screens, DuesKeyChecks, ::testing::ValuesIn(duesKeyCallers),
                         [](const ::testing::TestParamInfo<DuesKeyCaller> &info) {
                             return std::string(info.param.name);
                         });

} // namespace

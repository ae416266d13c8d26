/*
 * Checks evaluation rubrics: the sums over their accounts, their planned amounts, deletion with
 * the subtree, and copies within a year or from another client's year. The fixtures build a small
 * tree in the year and link accounts to it by SQL. The tests then act through the rubric and
 * application objects and mostly read the outcome back from the year's database, so that they see
 * what was stored. A derived fixture adds a second client as the source of a take-over. The last
 * test lets a second program change a rubric between this program's read and its delete.
 */
#include "ChildRubric.h"
#include "FibuBalanceFixture.h"
#include "FibuTwoPrograms.h"
#include "FibuYearRows.h"

#include "fibu/masterdata/clsFIBUAUSWERTUNGEN.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUPLANBETRAEGE.h"
#include "WriteCheck.h"

// The profit-and-loss tree of the year with its accounts, and the top rubric of the budget plan:
//   1 Gewinn- und Verlustrechnung
//     1.1 Erlöse          8400
//     1.2 Aufwand         4900
//       1.2.1 Sonstiges   (no accounts)
class FibuRubrics : public FibuBalances
{
protected:
    // The pointers to the rubrics are set in tree order, since a child is made through its parent,
    // and the links come last because they need the rubrics' IDs.
    void SetUp() override
    {
        FibuBalances::SetUp();
        // A failed ASSERT in the base leaves only the base's own SetUp, so without this check the
        // code below would go on with a year that may not be there.
        if (HasFatalFailure())
            return;
        // The top rubrics come with every year.
        ASSERT_EQ(previous->AuswertungsrubrikenGUV()->CountAll(), 1);
        guv = previous->AuswertungsrubrikenGUV()->Item(1);
        budget = previous->AuswertungsrubrikenHH()->Item(1);
        income = childRubric(*guv, QStringLiteral("Erlöse"));
        expenses = childRubric(*guv, QStringLiteral("Aufwand"));
        other = childRubric(*expenses, QStringLiteral("Sonstiges"));
        link(8400, income->ID());
        link(4900, expenses->ID());
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // Writes the link straight into the account's row. The column name is put into the text
    // because a placeholder cannot stand for a column, while the values are bound. ID_GUV links to
    // the profit-and-loss tree and ID_HAUSHALT to the budget plan.
    void link(qint32 nr, qint32 rubricId, const QString &column = QStringLiteral("ID_GUV"))
    {
        const writecheck::TestWrites planted("an account linked to a rubric by hand");
        ASSERT_TRUE(
            previous->myDbLayer()->ExecuteSQL(QStringLiteral("UPDATE KONTEN SET %1 = ? WHERE NR = ?").arg(column),
                                              {rubricId, nr}, QStringLiteral("Test"), QStringLiteral("link")));
    }

    // Gives back a new amount that is not stored yet: the caller validates it, applies it or drops
    // it. Year and amount may be 0, which the tests use to provoke the messages.
    std::shared_ptr<clsFIBUPLANBETRAEGEItem> planned(clsFIBUAUSWERTUNGSGRUPPENItem &owner, qint32 jahr, double betrag)
    {
        // The screens hold the rubric's list while they edit its amounts.
        lists.push_back(owner.Planbetraege());
        auto amount = lists.back()->Add(pattern::StatusNew);
        // The amount names its rubric twice, by ID and by key, so both are filled from the same
        // owner.
        amount->setID_AUSWERTUNGSGRUPPE(owner.ID());
        amount->setKEY_AUSWERTUNGSGRUPPE(owner.Key());
        amount->setJAHR(jahr);
        amount->setBETRAG(betrag);
        return amount;
    }

    // Returns the first column of the first row. -1 stands for a failed or empty read, so an error
    // cannot pass for a count of 0. Later tests also read a single ID_GUV with it.
    qint32 count(const QString &sql)
    {
        const DBRecordsetPtr rows =
            previous->myDbLayer()->OpenRecordset(sql, {}, QStringLiteral("Test"), QStringLiteral("count"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0).toInt() : -1;
    }

    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> guv, budget, income, expenses, other;
    std::vector<std::shared_ptr<clsFIBUPLANBETRAEGE>> lists;
};

TEST_F(FibuRubrics, AnEvaluationLineIsTheSumOfItsAccountsByTheOneRule)
{
    // The year's bookings come first, then two more on 8400 in its first batch: 1000 on the credit
    // side and 150 back on the debit side.
    bookTheYear();
    auto target = previous->Stapel()->Item(1);
    book(*target, {{2025, 7, 1}, QStringLiteral("H"), 8400, 1200, 1000.00, 1000.00});
    book(*target, {{2025, 7, 2}, QStringLiteral("S"), 8400, 1200, 150.00, 150.00});
    // The expected amounts by account number, fetched after the last booking so that they include
    // both.
    const std::map<qint32, money::Amount> expected = reckoned(true);
    const QDate none;

    // Income: the net turnover of the sale with tax, not its gross amount.
    EXPECT_EQ(income->MySaldo(QStringLiteral("GUV"), none, none, 1), expected.at(8400));
    // The kind of tree is accepted in small letters too. 100 from the year's bookings plus 1000
    // less 150 makes 950.
    EXPECT_EQ(income->MySaldo(QStringLiteral("guv"), none, none, 1), euro(100 + 1000 - 150));
    EXPECT_EQ(expenses->MySaldo(QStringLiteral("GUV"), none, none, 1), euro(-50));
    EXPECT_TRUE(other->MySaldo(QStringLiteral("GUV"), none, none, 1).isZero());
    // The unposted sale counts where all bookings are asked for.
    EXPECT_EQ(income->MySaldo(QStringLiteral("GUV"), none, none, 99), euro(1950));
    // Both limits belong to the range: 1 July to 1 July finds the 1000 of that day and leaves out
    // the 150 of 2 July.
    EXPECT_EQ(income->MySaldo(QStringLiteral("GUV"), {2025, 7, 1}, {2025, 7, 1}, 1), euro(1000));

    money::Amount sum;
    // The walk puts its result into the caller's sum, which is therefore emptied before the next
    // one. Starting at the top rubric it gathers both accounts below: 950 and -50 make 900.
    guv->MyGlobalSaldo(*guv, sum, QStringLiteral("GUV"), none, none, 1);
    EXPECT_EQ(sum, expected.at(8400) + expected.at(4900));
    sum = {};
    // Started at a rubric without accounts or children, the walk leaves the sum at zero, so it
    // does not climb to the parents.
    guv->MyGlobalSaldo(*other, sum, QStringLiteral("GUV"), none, none, 1);
    EXPECT_TRUE(sum.isZero());
}

TEST_F(FibuRubrics, PlannedAmountsOneARubricAndYear)
{
    // Year and amount are both missing, yet only the year is reported. The amount's turn comes
    // once the year is set.
    auto amount = planned(*income, 0, 0);
    ASSERT_EQ(amount->Validate()->size(), 1);
    EXPECT_EQ(amount->Validate()->at(0).Beschreibung,
              QStringLiteral("Das Feld JAHR ist ein Pflichtfeld, bitte korrigieren Sie Ihre Eingabe."));
    amount->setJAHR(2024);
    EXPECT_EQ(amount->Validate()->at(0).KEY, QStringLiteral("BETRAG"));
    // A negative amount is valid; just 0 counts as missing.
    amount->setBETRAG(-250);
    EXPECT_EQ(amount->Validate()->size(), 0);
    amount->Apply();
    planned(*other, 2024, 75.5)->Apply();
    planned(*other, 2025, 10)->Apply();
    planned(*expenses, 2025, 1000)->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // Income already has a stored amount for 2024, so a second one for the same rubric and year is
    // refused. The twin is validated but not applied.
    auto twin = planned(*income, 2024, 10);
    ASSERT_EQ(twin->Validate()->size(), 1);
    EXPECT_EQ(twin->Validate()->at(0).Beschreibung, QStringLiteral("Dieses JAHR [2024] ist bereits vergeben."));
    // The stored amount must not be taken for a duplicate of itself when it is edited. The 300 is
    // not applied, so the walk below still counts -250.
    auto stored = income->PlanbetragItem(2024);
    ASSERT_TRUE(stored);
    stored->setBETRAG(300);
    EXPECT_EQ(stored->Validate()->size(), 0);
    EXPECT_FALSE(income->PlanbetragItem(2030));

    // The walk skips rubrics without an amount for the year and adds those below them.
    money::Amount sum;
    // For 2024 there is -250 on income and 75.50 on the rubric below expenses, together -174.50.
    // Expenses itself has no amount for that year, which must not end the walk there.
    guv->MyPlanjahrSaldo(*guv, sum, QStringLiteral("GUV"), 2024);
    EXPECT_EQ(sum, euro(-250 + 75.5));
    sum = {};
    // For 2025 the 1000 on expenses and the 10 on its child both count: a parent's amount does not
    // replace those below it. Income has none for that year.
    guv->MyPlanjahrSaldo(*guv, sum, QStringLiteral("GUV"), 2025);
    EXPECT_EQ(sum, euro(1010));
}

TEST_F(FibuRubrics, ADeletedRubricTakesItsSubtreeAndTheLinksToIt)
{
    // This account hangs on the child of the rubric to be deleted, so its link is cleared only if
    // the delete goes through the whole subtree.
    link(1000, other->ID());
    planned(*other, 2024, 5)->Apply();
    // Setting the status only marks the rubric; Apply carries out the delete.
    expenses->setStatus(pattern::StatusDeleted);
    expenses->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Left are the top rubric and income. Expenses and the rubric below it are gone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AUSWERTUNGSGRUPPEN WHERE ART = 1")), 2);
    // Of the three links to 8400, 4900 and 1000, the one of 8400 to income remains.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KONTEN WHERE ID_GUV <> 0")), 1);
    // Cleared links hold 0, not NULL, which the comparison with 0 would miss.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KONTEN WHERE NR IN (1000, 4900) AND ID_GUV = 0")), 2);
    // Planned amounts stay: they are kept for the year's records.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PLANBETRAEGE")), 1);
}

TEST_F(FibuRubrics, TheBudgetTreeIsCopiedFromTheProfitAndLossTree)
{
    // An earlier copy with an account on it: it goes, and so does the link.
    auto stale = budget->AuswertungsrubrikenHH()->Add(pattern::StatusNew);
    stale->setART(3);
    stale->setKey(QStringLiteral("3.9"));
    stale->setNAME(QStringLiteral("Alt"));
    budget->Apply();
    link(4900, stale->ID(), QStringLiteral("ID_HAUSHALT"));
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // The first number is the kind copied from, the second the kind replaced: 1 is the
    // profit-and-loss tree and 3 the budget plan.
    ASSERT_TRUE(application->CopyAuswertungsRubrik_AnachB(1, 3));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Four are the budget's top rubric and the copies of the three rubrics below the
    // profit-and-loss top. The earlier 3.9 is not among them.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AUSWERTUNGSGRUPPEN WHERE ART = 3")), 4);
    // The accounts are not linked to the copies either, so no budget link is left at all.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KONTEN WHERE ID_HAUSHALT <> 0")), 0);
    // A copy keeps its place and swaps the first part of its key: 1.2.1 becomes 3.2.1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AUSWERTUNGSGRUPPEN WHERE ART = 3 AND KEY = '3.2.1' AND "
                                   "NAME = 'Sonstiges'")),
              1);
    // The copies hang below the budget's top rubric, which a second copy keeps.
    ASSERT_TRUE(application->CopyAuswertungsRubrik_AnachB(1, 3));
    // Directly below the top are 3.1 and 3.2; 3.2.1 hangs one level deeper and is not counted. The
    // top rubric's ID is the one read in SetUp, so the row itself has survived both copies.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AUSWERTUNGSGRUPPEN WHERE ART = 3 AND ID_ID = ") +
                    QString::number(budget->ID())),
              2);
}

TEST_F(FibuRubrics, ACopyThatCannotWorkDeletesNothing)
{
    auto stale = budget->AuswertungsrubrikenHH()->Add(pattern::StatusNew);
    stale->setART(3);
    stale->setKey(QStringLiteral("3.9"));
    stale->setNAME(QStringLiteral("Alt"));
    budget->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The first two pairs name the same tree as source and target, the others differ. Each has to
    // be refused with one message.
    for (const auto &[quelle, ziel] : std::vector<std::pair<qint32, qint32>>{{3, 3}, {1, 1}, {2, 3}, {4, 3}, {1, 2}}) {
        SCOPED_TRACE(ziel);
        EXPECT_FALSE(application->CopyAuswertungsRubrik_AnachB(quelle, ziel));
        EXPECT_EQ(errors.Count(), 1);
        // Emptied in each pass, or the next pair would find the old message still counted.
        errors.Clear();
        // The top rubric and 3.9 are both still there, so the refusal came before the target tree
        // was cleared.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AUSWERTUNGSGRUPPEN WHERE ART = 3")), 2);
    }
}

TEST_F(FibuRubrics, FreeEvaluationsAreWrittenToTheirYear)
{
    // The fixed and the free evaluations are separate lists, and the year starts without fixed
    // ones.
    EXPECT_EQ(previous->AuswertungenFest()->CountAll(), 0);
    auto free = previous->AuswertungenFrei()->Add(pattern::StatusNew);
    free->setTYP(2);
    free->setNAME(QStringLiteral("Vorstandsbericht"));
    free->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Apply has given the new evaluation its ID, and the count below finds the row in the year's
    // own database.
    EXPECT_GT(free->ID(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AUSWERTUNGEN WHERE TYP = 2")), 1);
}

// Another client's year with a profit-and-loss rubric "Spenden" below its top rubric, on which its account 8400 is.
class FibuRubricTakeover : public FibuRubrics
{
protected:
    // Builds the source year on top of the fixture's tree, so that the target already has rubrics
    // and links which a take-over must replace. The local "other" is a client here and hides the
    // rubric of that name.
    void SetUp() override
    {
        FibuRubrics::SetUp();
        if (HasFatalFailure())
            return;
        auto other = clientWithYears(3002, {2025});
        source = other->Buchungsjahre()->Item(1);
        account(*source, 8400, QStringLiteral("Erlöse 19 %"), 2);
        donations = childRubric(*source->AuswertungsrubrikenGUV()->Item(1), QStringLiteral("Spenden"));
        {
            const writecheck::TestWrites planted("an account linked to a rubric by hand");
            ASSERT_TRUE(source->myDbLayer()->ExecuteSQL(QStringLiteral("UPDATE KONTEN SET ID_GUV = ? WHERE NR = 8400"),
                                                        {donations->ID()}, QStringLiteral("Test"),
                                                        QStringLiteral("SetUp")));
        }
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // The names of the stored profit-and-loss tree in key order, top rubric first. Reading the
    // table and not the objects shows what a take-over left in the database; a failed read gives
    // an empty list.
    QStringList guvNames()
    {
        QStringList names;
        const DBRecordsetPtr rows = previous->myDbLayer()->OpenRecordset(
            QStringLiteral("SELECT NAME FROM AUSWERTUNGSGRUPPEN WHERE ART = 1 ORDER BY KEY"), {},
            QStringLiteral("Test"), QStringLiteral("guvNames"));
        for (; rows && !rows->Eof(); rows->MoveNext())
            names << rows->Value(0).toString();
        return names;
    }

    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> source;
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> donations;
};

TEST_F(FibuRubricTakeover, AnotherClientsRubricsAndAccountLinksReplaceTheYears)
{
    ASSERT_EQ(guvNames(), QStringList({guv->NAME(), QStringLiteral("Erlöse"), QStringLiteral("Aufwand"),
                                       QStringLiteral("Sonstiges")}));
    // The first argument is the year that is written, the second the one that is read.
    ASSERT_TRUE(application->AuswertungenUebernehmen(*previous, *source)) << errorText();
    // The target's own three rubrics are gone, while its top rubric has stayed.
    EXPECT_EQ(guvNames(), QStringList({guv->NAME(), QStringLiteral("Spenden")}));
    // The account takes its link by number, to the copied rubric of the same key.
    EXPECT_EQ(count(QStringLiteral("SELECT ID_GUV FROM KONTEN WHERE NR = 8400")),
              previous->AuswertungsrubrikIDbyKEY(donations->Key()));
}

TEST_F(FibuRubricTakeover, ACopyThatFailsHalfwayLeavesTheYearAsItWas)
{
    const QStringList before = guvNames();
    // The link is noted as well as the names, since a take-over changes both.
    const qint32 linkBefore = count(QStringLiteral("SELECT ID_GUV FROM KONTEN WHERE NR = 8400"));
    // The accounts' links are taken over after the rubrics were replaced: let that step fail.
    ASSERT_TRUE(previous->myDbLayer()->ExecuteSQL(
        QStringLiteral("CREATE TRIGGER refuse_links BEFORE UPDATE ON KONTEN BEGIN SELECT RAISE(ABORT, 'gesperrt'); "
                       "END"),
        {}, QStringLiteral("Test"), QStringLiteral("trigger")))
        << errorText();
    // The trigger aborts each UPDATE of KONTEN, so the failure comes when the rubrics have already
    // been exchanged. The names and the link below are as before only if both steps are undone
    // together.
    EXPECT_FALSE(application->AuswertungenUebernehmen(*previous, *source));
    EXPECT_GT(errors.Count(), 0);
    errors.Clear();
    EXPECT_EQ(guvNames(), before);
    EXPECT_EQ(count(QStringLiteral("SELECT ID_GUV FROM KONTEN WHERE NR = 8400")), linkBefore);
}

TEST_F(FibuRubricTakeover, TheOpenYearIsNoSourceOfItsOwnRubrics)
{
    const QStringList before = guvNames();
    // Source and target are the same year. Replacing the rubrics would remove what is to be read,
    // so the call must end with its message before it changes anything.
    EXPECT_FALSE(application->AuswertungenUebernehmen(*previous, *previous));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(QStringLiteral("nicht von sich selbst")));
    errors.Clear();
    EXPECT_EQ(guvNames(), before);
}

namespace {

// Client 3001's year 2025, made the current year.
std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> currentYear2025(clsFIBUApplication &application)
{
    // Both numbers are set before the year is asked for, because they decide which one is found.
    application.setMandantNummer(3001);
    application.setBuchungsjahrNummer(2025);
    return application.MyBuchungsjahr();
}

// The profit-and-loss rubric "Erlöse" of a year, with the account 8400 on it, as the rubric screen reads it: the
// first child of the year's top rubric.
std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> revenueRubric(clsFIBUBUCHUNGSJAHRItem &year)
{
    // Gives null when there is no top rubric or nothing below it, so callers test the result
    // before they use it.
    const auto top = year.AuswertungsrubrikenGUV();
    const auto children = top && top->CountAll() > 0 ? top->Item(1)->AuswertungsrubrikenGUV() : nullptr;
    return children && children->CountAll() > 0 ? children->Item(1) : nullptr;
}

} // namespace

// The other program renames a rubric after this one has read it: this one's delete of what it read is refused with
// the message of a refused save, and the rubric keeps its subtree and the account on it. Read again, it goes with
// both.
TEST_F(FibuTwoPrograms, ARubricAnotherProgramChangedIsNotDeletedNorItsSubtree)
{
    // The handler does the other program's work: it reads the rubric for itself, saves the name it
    // is sent and answers with its own errors. The text "gespeichert" tells the test that the
    // rename is in the database.
    ASSERT_TRUE(startOther([this](const QString &name) -> QString {
        const auto year = currentYear2025(*application);
        const auto rubric = year ? revenueRubric(*year) : nullptr;
        if (!rubric)
            return QStringLiteral("Rubrik fehlt");
        rubric->setNAME(name);
        rubric->Apply();
        return errors.Count() > 0 ? errorText() : QStringLiteral("gespeichert");
    }));
    openAll();
    ASSERT_FALSE(HasFatalFailure());
    clientWithYears(3001, {2025});
    // This program's year stays current throughout, and with it the database its statements read.
    const auto current = currentYear2025(*application);
    ASSERT_TRUE(current);
    clsDbLayer *year = current->myDbLayer();
    // The chart's IDs start from 500. The rubric "Erlöse" is 501, and row 600 is planted below it
    // so that there is a subtree to lose.
    fillSmallChart(year, 500);
    yearExec(year, QStringLiteral("INSERT INTO AUSWERTUNGSGRUPPEN (ID, ID_ID, ART, KEY, KEYZAEHLER, NAME, KZSTANDARD, "
                                  "TYP) VALUES (600, 501, 1, '1.1.1', 0, 'Spenden', 0, 2)"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // This read has to come before the other program's save, or the rubric would not be out of
    // date when it is deleted.
    const auto mine = revenueRubric(*current);
    ASSERT_TRUE(mine);
    ASSERT_EQ(mine->NAME(), QStringLiteral("Erlöse"));
    ASSERT_EQ(other.ask(QStringLiteral("Erlöse aus Beiträgen")), QStringLiteral("gespeichert"));

    const auto rubrics = [year] {
        // Joins the names below the top rubric in key order; rows with ID_ID 0 are left out.
        // Without rows the result is NULL, which becomes an empty string.
        return yearScalar(year, QStringLiteral("SELECT GROUP_CONCAT(NAME, '|') FROM (SELECT NAME FROM "
                                               "AUSWERTUNGSGRUPPEN WHERE ART = 1 AND ID_ID <> 0 ORDER BY KEY)"))
            .toString();
    };
    const auto link = [year] {
        return yearScalar(year, QStringLiteral("SELECT ID_GUV FROM KONTEN WHERE NR = 8400")).toInt();
    };
    // The refusal must cover the whole delete: the renamed rubric, its child and the account's
    // link to 501 are all expected unchanged.
    mine->setStatus(pattern::StatusDeleted);
    mine->Apply();
    ASSERT_EQ(errors.Count(), 1) << errorText();
    EXPECT_TRUE(refusedAsChangedElsewhere(errors.Item(1)->DescriptionOriginal)) << errorText();
    EXPECT_EQ(rubrics(), QStringLiteral("Erlöse aus Beiträgen|Spenden"));
    EXPECT_EQ(link(), 501);
    other.end();

    // Read again, as after the message's "Bitte laden Sie die Daten neu".
    errors.Clear();
    // The year keeps the rubrics it has read, so they are dropped first and the next read brings
    // the row as the other program saved it.
    current->Reload_Auswertungsgruppen();
    const auto fresh = revenueRubric(*current);
    ASSERT_TRUE(fresh);
    fresh->setStatus(pattern::StatusDeleted);
    fresh->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // This time rubric and child are both gone and the account's link is back to 0.
    EXPECT_EQ(rubrics(), QString());
    EXPECT_EQ(link(), 0);
}

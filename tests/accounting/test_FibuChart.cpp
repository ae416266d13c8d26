/*
 * Exercises the chart of accounts of one fiscal year: accounts are added, checked, stored,
 * searched and exported, and the year's fixed tax accounts and evaluation rubrics are read beside
 * them. SetUp creates client 3001 with the year 2025, and the tests reach their collections
 * through that year object. An edit goes through Add, the setters and Apply; its outcome shows in
 * the item's status, in the collections and in the shared errors list.
 */
#include "FibuFixture.h"

#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTEN.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

#include <algorithm>

// The chart of accounts of a fiscal year made from the empty year database.
class FibuChart : public FibuFixture
{
protected:
    void SetUp() override
    {
        FibuFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // asked for here; otherwise a client would be made on a half-built fixture.
        if (HasFatalFailure())
            return;
        auto client = clientWithYears(3001, {2025});
        // Only 2025 was requested, so the front item is that year. items() hands out base
        // pointers, and the static cast is unchecked: it relies on this collection holding year
        // items.
        year = std::static_pointer_cast<clsFIBUBUCHUNGSJAHRItem>(client->Buchungsjahre()->items().front());
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // Nothing is asserted here, so a caller that depends on the save checks the returned item's
    // status or the errors list itself.
    std::shared_ptr<clsFIBUKONTENItem> account(qint32 nr, const QString &name)
    {
        auto item = year->Kontenrahmen()->Add(pattern::StatusNew);
        item->setNR(nr);
        item->setNAME(name);
        item->Apply();
        return item;
    }

    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year;
};

TEST_F(FibuChart, EveryYearStartsWithTheTemplatesAccountsAndRubrics)
{
    auto chart = year->Kontenrahmen();
    ASSERT_EQ(chart->CountAll(), 1);
    EXPECT_EQ(chart->Item(1)->NR(), 9000);
    EXPECT_EQ(chart->Item(1)->NAME(), QStringLiteral("Saldenvorträge"));
    EXPECT_EQ(year->FestkontenSalden()->Saldokonto(), 9000);
    // The question below goes to the application and not to the year, so client 3001 is made the
    // current one first. The answer is text, not a number.
    application->setMandantNummer(3001);
    EXPECT_EQ(application->XF_GetFestkontenSaldenWerte(), QStringLiteral("9000"));
    for (const auto &rubrics : {year->AuswertungsrubrikenGUV(), year->AuswertungsrubrikenBWA(),
                                year->AuswertungsrubrikenHH(), year->AuswertungsrubrikenPI()}) {
        ASSERT_EQ(rubrics->CountAll(), 1);
        EXPECT_TRUE(rubrics->Item(1)->KZSTANDARD());
        EXPECT_EQ(rubrics->Item(1)->Key(), QString::number(rubrics->Item(1)->ART()));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(FibuChart, AnAccountNeedsANumberANameAndANumberOfItsOwn)
{
    ASSERT_EQ(account(4400, QStringLiteral("Erlöse"))->Status(), pattern::StatusUnchanged);
    struct Case
    {
        qint32 nr;
        const char *name;
        const char *message;
        const char *key;
    };
    // The first case lacks both number and name yet yields a single message, for NR: the number is
    // checked first and validation stops there. The number 0 counts as missing. 4400 collides with
    // the account stored above.
    for (const Case &test : std::vector<Case>{
             {0, "", "Das Feld KONTONUMMER ist ein Mussfeld, bitte korrigieren Sie Ihre Eingabe.", "NR"},
             {4500, "", "Das Feld KONTONAME ist ein Mussfeld, bitte korrigieren Sie Ihre Eingabe.", "NAME"},
             {4400, "Zweite", "Diese Kontonummer [4400] ist bereits vergeben.", "NR"}}) {
        auto item = year->Kontenrahmen()->Add(pattern::StatusNew);
        item->setNR(test.nr);
        item->setNAME(QString::fromUtf8(test.name));
        const ValCollectionPtr messages = item->Validate();
        ASSERT_EQ(messages->size(), 1);
        EXPECT_EQ(messages->at(0).Beschreibung, QString::fromUtf8(test.message));
        EXPECT_EQ(messages->at(0).KEY, QString::fromLatin1(test.key));
        // A refused save writes nothing and leaves the account new.
        item->Apply();
        EXPECT_EQ(item->Status(), pattern::StatusNew);
        // The refused item would otherwise stay in the shared chart and be there for the following
        // cases.
        year->Kontenrahmen()->Remove(item->ColIndex());
    }
    // Each refused Apply followed an explicit Validate, so the refusals added no entry of their
    // own to errors.
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // Re-saving an account with its own number passes.
    auto stored = year->Kontenrahmen()->Item(1);
    stored->setNAME(QStringLiteral("Erlöse 19 %"));
    EXPECT_EQ(stored->Validate()->size(), 0);
}

TEST_F(FibuChart, RenumberingOntoATakenNumberIsRefused)
{
    account(1000, QStringLiteral("Kasse"));
    auto bank = account(1200, QStringLiteral("Bank"));
    bank->setNR(1000);
    bank->Apply();
    // StatusChanged means the edit is still waiting to be saved. 1200 is still reported as present
    // although the item itself was given 1000, so the refused number did not get through.
    EXPECT_EQ(bank->Status(), pattern::StatusChanged);
    EXPECT_TRUE(year->Kontenrahmen()->KontoVorhanden(1200));
    EXPECT_FALSE(year->Kontenrahmen()->KontoVorhanden(0));
}

TEST_F(FibuChart, AFilteredChartIsNotHandedToLaterCallers)
{
    account(1000, QStringLiteral("Kasse"));
    account(1200, QStringLiteral("Bank"));
    // Passing a statement yields a collection of its own, while the call without one must go on
    // returning the whole chart: 9000, 1000 and 1200.
    auto filtered = year->Kontenrahmen(QStringLiteral("SELECT * FROM KONTEN WHERE NR = 1200"));
    EXPECT_EQ(filtered->CountAll(), 1);
    // With the template's opening-balance account 9000.
    EXPECT_EQ(year->Kontenrahmen()->CountAll(), 3);
    EXPECT_NE(filtered, year->Kontenrahmen());

    // No account has the number -1, so the collection starts empty and what it holds later comes
    // from Search alone. "ank" is found inside "Bank", and "1000" is matched against the account
    // number.
    auto found = year->Kontenrahmen(QStringLiteral("SELECT * FROM KONTEN WHERE NR = -1"));
    found->Search(QStringLiteral("ank"));
    ASSERT_EQ(found->CountAll(), 1);
    EXPECT_EQ(found->Item(1)->NR(), 1200);
    found->Search(QStringLiteral("1000"));
    ASSERT_EQ(found->CountAll(), 1);
    EXPECT_EQ(found->Item(1)->NAME(), QStringLiteral("Kasse"));
}

TEST_F(FibuChart, TypedSearchTextsAreFoundAsTheyStand)
{
    for (const auto &[nr, name] : {std::pair{1000, "Kasse"}, std::pair{1005, "Konto #5"}, std::pair{1010, "[alt] Bank"},
                                   std::pair{1020, "Sparbuch 50%"}, std::pair{1030, "Kasse*"}})
        account(nr, QString::fromUtf8(name));
    auto found = year->Kontenrahmen(QStringLiteral("SELECT * FROM KONTEN WHERE NR = -1"));
    struct Case
    {
        const char *typed;
        QList<qint32> found;
    };
    // Characters that serve as wildcards in SQL patterns must count as plain text. "se*" finds
    // 1030 "Kasse*" but not 1000 "Kasse", and "?" finds nothing, where a one-character wildcard
    // would match every account. "kasse" finds both 1000 and 1030, so case is ignored.
    for (const Case &test : std::vector<Case>{{"[alt]", {1010}},
                                              {"#5", {1005}},
                                              {"[", {1010}},
                                              {"50%", {1020}},
                                              {"se*", {1030}},
                                              {"?", {}},
                                              {"kasse", {1000, 1030}}}) {
        SCOPED_TRACE(test.typed);
        // One collection serves all cases, so each Search has to replace the hits of the one
        // before.
        found->Search(QString::fromUtf8(test.typed));
        QList<qint32> numbers;
        for (const pattern::ItemPtr &entry : found->items())
            numbers << static_cast<const clsFIBUKONTENItem &>(*entry).NR();
        // The order of the hits is not under test; sorting makes them comparable with the
        // ascending lists above.
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers, test.found);
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(FibuChart, SubAccountsAndUse)
{
    auto main = account(1200, QStringLiteral("Bank"));
    auto sub = year->Kontenrahmen()->Add(pattern::StatusNew);
    sub->setNR(1201);
    sub->setNAME(QStringLiteral("Bank Unterkonto"));
    // The link to the parent is its row ID, not its account number 1200, so the parent must be
    // saved before the sub-account is linked to it.
    sub->setID_ID(main->ID());
    sub->Apply();
    ASSERT_EQ(main->Kontenrahmen()->CountAll(), 1);
    EXPECT_EQ(main->Kontenrahmen()->Item(1)->NR(), 1201);

    // Having a sub-account does not by itself count as use; the booking stored next is what
    // changes the answer.
    EXPECT_FALSE(main->IsUsed());
    storeBooking(*year, {{QStringLiteral("KONTO"), 4000},
                         {QStringLiteral("GEGENKONTO"), 8400},
                         {QStringLiteral("STEUERKONTO"), 1200},
                         {QStringLiteral("HABEN_SOLL"), QStringLiteral("S")}});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Named only as the tax account of an unposted booking: in use, and no posted balance.
    EXPECT_TRUE(main->IsUsed());
    EXPECT_TRUE(year->Kontenrahmen()->Kontostand(1200).isZero());
}

TEST_F(FibuChart, AFixedTaxAccountInUseIsNotDeleted)
{
    auto fixed = year->Festkonten()->Add(pattern::StatusNew);
    fixed->setBEZEICHNUNG(QStringLiteral("Umsatzsteuer"));
    fixed->setKONTO(1776);
    fixed->setTYP(3);
    fixed->Apply();
    // The booking names 1776 only as its tax account, which must be enough to block the deletion.
    // It has to be stored before the deletion is tried.
    storeBooking(*year, {{QStringLiteral("KONTO"), 1200},
                         {QStringLiteral("GEGENKONTO"), 8400},
                         {QStringLiteral("STEUERKONTO"), 1776},
                         {QStringLiteral("HABEN_SOLL"), QStringLiteral("S")}});
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // Deleting takes two steps: the status marks the item, and Apply carries the deletion out or
    // refuses it with one error.
    fixed->setStatus(pattern::StatusDeleted);
    fixed->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(QStringLiteral("kann nicht gelöscht werden")));
    errors.Clear();
    year->Terminate();
    // Beside the template's opening-balance account.
    EXPECT_EQ(year->Festkonten()->CountAll(), 2);
}

TEST_F(FibuChart, TheChartIsSavedOneLinePerAccountInTheTablesColumnOrder)
{
    auto item = year->Kontenrahmen()->Add(pattern::StatusNew);
    item->setNR(4400);
    item->setNAME(QStringLiteral("Erlöse Sport"));
    item->setKZGESPERRT(true);
    item->setSOLL(12.5);
    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const QString file = folder.filePath(QStringLiteral("konten.txt"));
    // The filter keeps the template's account 9000 out of the export, so exactly one line is
    // expected.
    auto chart = year->Kontenrahmen(QStringLiteral("SELECT * FROM KONTEN WHERE NR = 4400"));
    ASSERT_TRUE(chart->SaveToFile(file));
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    // The file is read as Latin-1, one byte for each character; were it written in UTF-8, the "ö"
    // of "Erlöse" would come back as two characters and the name check would fail. Skipping empty
    // parts drops the piece after a closing line break.
    const QStringList lines = QString::fromLatin1(read.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    const QStringList fields = lines.front().split(QLatin1Char(';'));
    // Fields are checked by position, counted from 0, so a column inserted or moved in the export
    // shifts them and fails here. The amount 12.5 must appear with a decimal comma, as "12,5".
    ASSERT_EQ(fields.size(), 31);
    EXPECT_EQ(fields[0], QString::number(item->ID()));
    EXPECT_EQ(fields[10], QStringLiteral("4400"));
    EXPECT_EQ(fields[11], QStringLiteral("Erlöse Sport"));
    EXPECT_EQ(fields[14], QStringLiteral("12,5"));
    // The flag and the change stamp are compared through conv::CStr, so the test asks for the same
    // text as that conversion and does not fix its spelling.
    EXPECT_EQ(fields[20], conv::CStr(QVariant(true)));
    EXPECT_EQ(fields[30], conv::CStr(QVariant(item->LAENDERUNG())));
}

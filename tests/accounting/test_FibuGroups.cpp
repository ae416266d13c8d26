/*
 * Checks the tree of account groups in one fiscal year: how keys are issued, which accounts a
 * group covers, and the texts an account takes from its groups. The fixture stores one top group
 * with key 2, and the tests grow the tree from it with child() and hang accounts on it with
 * account(). A group must be saved before its children, because they store its ID and get their
 * key from it.
 */
#include "FibuFixture.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPEN.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "WriteCheck.h"

// The account group tree of a fiscal year.
class FibuGroups : public FibuFixture
{
protected:
    void SetUp() override
    {
        FibuFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto client = clientWithYears(3001, {2025});
        year = std::static_pointer_cast<clsFIBUBUCHUNGSJAHRItem>(client->Buchungsjahre()->items().front());
        auto top = year->Kontengruppen()->Add(pattern::StatusNew);
        top->setKey(QStringLiteral("2"));
        top->setNAME(QStringLiteral("Aktiva"));
        top->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // Asks the parent for the key first and then saves the group under it. Parent key 2 leads to
    // 2.1, and that group as parent leads to 2.1.1.
    std::shared_ptr<clsFIBUKONTENGRUPPENItem> child(clsFIBUKONTENGRUPPENItem &parent)
    {
        const QString key = parent.GetNextKey(parent.Key(), parent.ID());
        auto group = parent.Kontengruppen()->Add(pattern::StatusNew);
        group->setKey(key);
        group->setID_ID(parent.ID());
        group->setNAME(QStringLiteral("Neue Kontengruppe"));
        group->Apply();
        return group;
    }

    // Stores the group twice, as key and as ID; the caller must keep the two in step. A
    // parentAccount other than 0 makes it a subaccount.
    void account(qint32 nr, const QString &key, qint32 groupId, qint32 parentAccount = 0)
    {
        auto item = year->Kontenrahmen()->Add(pattern::StatusNew);
        item->setNR(nr);
        item->setNAME(QStringLiteral("Konto %1").arg(nr));
        item->setKEY_KONTENGRUPPE(key);
        item->setID_KONTENGRUPPE(groupId);
        item->setID_ID(parentAccount);
        item->Apply();
    }

    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year;
};

TEST_F(FibuGroups, ChildKeysAreNumberedByTheParentAndNeverIssuedTwice)
{
    auto top = year->Kontengruppen()->Item(1);
    auto first = child(*top);
    EXPECT_EQ(first->Key(), QStringLiteral("2.1"));
    // The deleted group had the highest number; counting the groups that remain would hand out 2.1
    // again, but the next key is 2.2.
    first->setStatus(pattern::StatusDeleted);
    first->Apply();
    EXPECT_EQ(child(*top)->Key(), QStringLiteral("2.2"));
    // A parent without a row: the first number, nothing stored.
    EXPECT_EQ(top->GetNextKey(QStringLiteral("7"), 4711), QStringLiteral("7.1"));
    // A key already held is refused by the index with the program's message.
    auto twin = top->Kontengruppen()->Add(pattern::StatusNew);
    twin->setKey(QStringLiteral("2.2"));
    twin->setID_ID(top->ID());
    twin->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal, QStringLiteral("Der Schlüssel 2.2 ist bereits vergeben."));
    errors.Clear();
}

TEST_F(FibuGroups, AGroupReadsItsAccountsAndThoseOfItsSubgroups)
{
    auto top = year->Kontengruppen()->Item(1);
    auto middle = child(*top);   // 2.1
    auto below = child(*middle); // 2.1.1
    account(1000, QStringLiteral("2.1"), middle->ID());
    account(1001, QStringLiteral("2.1.1"), below->ID());
    // Begins with the same characters as 2.1 but is no subgroup of it, so a plain prefix match
    // would wrongly take it in.
    account(1002, QStringLiteral("2.10"), 0);
    account(1003, QStringLiteral("2"), top->ID());
    account(1004, QStringLiteral("2.1"), middle->ID(), 1);
    ASSERT_EQ(errors.Count(), 0) << errorText();

    std::vector<qint32> numbers;
    auto all = middle->Kontenrahmen();
    for (qint32 i = 1; i <= all->CountAll(); ++i)
        numbers.push_back(all->Item(i)->NR());
    // Subgroup 2.1.1 and the subaccount are included, 2.10 and the parent's own account are not.
    EXPECT_EQ(numbers, (std::vector<qint32>{1000, 1001, 1004}));
    auto direct = middle->KontenrahmenDirekt();
    // Leaves out 1001, which belongs to the subgroup, and 1004, which has a parent account.
    ASSERT_EQ(direct->CountAll(), 1);
    EXPECT_EQ(direct->Item(1)->NR(), 1000);

    middle->KontenGruppenNameSetzen(QStringLiteral("Umlaufvermögen"));
    // Drops the loaded tree, so the new name has to come from the database.
    year->Terminate();
    auto reread = year->Kontengruppen()->Item(1)->Kontengruppen()->Item(1);
    EXPECT_EQ(reread->NAME(), QStringLiteral("Umlaufvermögen"));
}

TEST_F(FibuGroups, AnAccountNamesItsGroupPathAndItsDefaults)
{
    auto top = year->Kontengruppen()->Item(1);
    auto middle = child(*top);
    auto below = child(*middle);
    account(1000, below->Key(), below->ID());
    account(1001, QStringLiteral("9.9"), 0);
    {
        const writecheck::TestWrites planted("account groups of an older version planted by statement");
        ASSERT_TRUE(year->myDbLayer()->ExecuteSQL(
            QStringLiteral("INSERT INTO KONTENGRUPPEN (ID, ID_ID, KEY, NAME) VALUES (900, NULL, '8', 'Ohne Eltern'), "
                           "(901, 900, '8.1', 'Darunter')")));
    }
    account(1002, QStringLiteral("8.1"), 901);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Sorted by number, so positions 1 to 3 are accounts 1000, 1001 and 1002.
    auto chart = year->Kontenrahmen(QStringLiteral("SELECT * FROM KONTEN WHERE NR IN (1000, 1001, 1002) ORDER BY NR"));
    EXPECT_EQ(chart->Item(1)->KontengruppenText(), QStringLiteral("Aktiva - Neue Kontengruppe - Neue Kontengruppe"));
    // Key 9.9 belongs to no group, which gives an empty path and no error.
    EXPECT_EQ(chart->Item(2)->KontengruppenText(), QString());
    // A top group stored without a parent is left out of the path.
    EXPECT_EQ(chart->Item(3)->KontengruppenText(), QStringLiteral("Darunter"));
    EXPECT_EQ(chart->Item(1)->KategorieName(below->Key()), QStringLiteral("Neue Kontengruppe"));
    // The top group's key gives no name here, while KontotypName finds the same group by its ID.
    EXPECT_EQ(chart->Item(1)->KategorieName(QStringLiteral("2")), QString());
    EXPECT_EQ(chart->Item(1)->KontotypName(top->ID()), QStringLiteral("Aktiva"));
    // KategorieID takes a group's ID as text and answers with the name of its parent: the ID of
    // 2.1 gives Aktiva. An unknown ID, or text that is not a plain number, gives an empty answer.
    const struct
    {
        QString group;
        QString parentName;
    } parents[] = {
        {QString::number(middle->ID()), QStringLiteral("Aktiva")},
        {QStringLiteral("901"), QStringLiteral("Ohne Eltern")},
        {QStringLiteral("900"), QStringLiteral("0")}, // stored without a parent
        {QString::number(top->ID()), QString()},      // a top group: parent 0
        {QStringLiteral("999"), QString()},
        {QStringLiteral("1 OR 1=1"), QString()},
    };
    for (const auto &c : parents)
        EXPECT_EQ(chart->Item(1)->KategorieID(c.group), c.parentName) << c.group.toStdString();
    EXPECT_EQ(chart->Item(1)->BillanzGuVText(), QStringLiteral("Gewinn und Verlust"));
    // Text in place of a number is answered with an empty string, and the count below shows that
    // no error is raised.
    EXPECT_EQ(chart->Item(1)->SteuerschluesselText(QStringLiteral("nr")), QString());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

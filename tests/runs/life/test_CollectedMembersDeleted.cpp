// Members whose dues a bank file collected, deleted as the volunteer deletes them: from the address list and from the
// record window, each after the question "Adreß-/Mitglieds- und Zahlerdaten löschen?" answered "Ja". A member goes
// with her account (her debit and the collection's credit, both tied to the run's line), her membership and key; the
// run's line that names her stays, the record of the bank file the collection wrote, which still adds up to it. The
// others stay as they were. Another user's change since the list was read is still refused.

#include "MemberLifeFixture.h"
#include "OpenAmountsCheck.h"
#include "WithOtherUser.h"

#include "controls/bapiADRGrid.h"
#include "members/addresses/AddressScreens.h"
#include "members/addresses/conADR.h"
#include "members/record/fPerson.h"
#include "platform/DataGrid.h"

namespace {

class CollectedMembersDeleted : public WithOtherUser<MemberLifeFixture>
{
protected:
    void SetUp() override
    {
        WithOtherUser<MemberLifeFixture>::SetUp();
        anna = member(QStringLiteral("Anna"), QStringLiteral("Albrecht"));
        bea = member(QStringLiteral("Bea"), QStringLiteral("Berger"));
        carl = member(QStringLiteral("Carl"), QStringLiteral("Conrad"));
        ASSERT_NO_FATAL_FAILURE(debitRun());
        ASSERT_NO_FATAL_FAILURE(collectionWithBankFile());
        // Each owed 120,00 and the bank file collected it: balance 0, both bookings processed and tied to the run.
        for (const qint32 adrInr : {anna, bea, carl})
            ASSERT_EQ(stored(QStringLiteral("SELECT COUNT(*), TOTAL(SOLL), TOTAL(HABEN), MIN(BJOKZVERARBEITET <> 0), "
                                            "COUNT(ID_LASTSCHRIFTENPOS) FROM BJOURNAL WHERE ADR_INR = %1")
                                 .arg(adrInr)),
                      "2|120.0|120.0|1|2")
                << adrInr;
        readTheAddresses();
        messages.clear();
    }

    // The club's addresses as the address list reads them.
    void readTheAddresses()
    {
        list = std::make_shared<clsADRESSEN>();
        list->setParent(application.get());
        list->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
    }

    void TearDown() override
    {
        module.reset();
        window.reset();
        list.reset();
        WithOtherUser<MemberLifeFixture>::TearDown();
    }

    // The address list over the club's addresses, as the volunteer opens it.
    void showTheList()
    {
        if (module)
            return;
        module = std::make_unique<members::addresses::conADR>();
        module->resize(1000, 600);
        module->setParentObj(list);
    }

    // The address list's row of that surname made current and deleted by its "Löschen" (the red X) › "Ja".
    void deleteFromTheList(const QString &name1)
    {
        showTheList();
        platform::DataGrid &grid = *module->Grid()->Grid();
        for (int row = 1; row <= grid.RowCount(); ++row)
            if (grid.CellText(row, QStringLiteral("perName1")) == name1)
                grid.setRow(row);
        answers = {platform::vbYes};
        module->Delete();
    }

    // The record window on the list at the address of that surname, deleted by "Löschen" › "Ja".
    void deleteFromTheRecord(const QString &name1)
    {
        qint32 pos = 0;
        for (qint32 i = 1; i <= list->CountAll(); ++i)
            if (list->Item(i)->NAME1() == name1)
                pos = i;
        ASSERT_GT(pos, 0);
        window = std::make_unique<fPerson>();
        window->setParentObj(list);
        window->setButtonsDisabled(true);
        window->setPos(pos);
        answers = {platform::vbYes};
        window->findChild<QPushButton *>(QStringLiteral("cmdLoeschen"))->click();
    }

    qint32 anna = 0, bea = 0, carl = 0;
    std::shared_ptr<clsADRESSEN> list;
};

TEST_F(CollectedMembersDeleted, EachGoesWithHerAccountFromTheListAndFromTheRecord)
{
    const std::string carlsRows = rowsNaming(carl);
    const struct
    {
        const char *road;
        QString name1;
        qint32 adrInr;
        std::function<void(const QString &)> remove;
    } cases[] = {
        {"address list", QStringLiteral("Albrecht"), anna, [this](const QString &name) { deleteFromTheList(name); }},
        {"record window", QStringLiteral("Berger"), bea, [this](const QString &name) { deleteFromTheRecord(name); }},
    };
    for (const auto &c : cases) {
        messages.clear();
        c.remove(c.name1);
        EXPECT_EQ(errors.Count(), 0) << c.road << ": " << errorText();
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Adreß-/Mitglieds- und Zahlerdaten löschen?")}) << c.road;
        EXPECT_EQ(rowsNaming(c.adrInr), "BEITRAGSEINZUEGE_LOG:1") << c.road;
        errors.Clear();
    }
    EXPECT_EQ(rowsNaming(carl), carlsRows);
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")), "2");
    // The collection's lines are what its bank file holds: 360,00 for the three.
    EXPECT_EQ(stored(QStringLiteral("SELECT TOTAL(BETRAG) FROM BEITRAGSEINZUEGE_LOG WHERE IFNULL(KZFEHLER, 0) = 0")),
              "360.0");
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());
}

TEST_F(CollectedMembersDeleted, AnotherUsersChangeSinceTheListWasReadIsStillRefused)
{
    const std::string carlsRows = rowsNaming(carl);
    // Another user's program, which saves Carl's address with the street it is told.
    list.reset();
    ASSERT_NO_FATAL_FAILURE(startOtherUser([this](const QString &street) {
        clsADRESSEN addresses;
        addresses.setParent(application.get());
        addresses.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"), carl);
        const auto address = addresses.Item(1);
        if (!address)
            return QStringLiteral("keine Adresse");
        address->setSTRASSE(street);
        address->Apply();
        return QStringLiteral("gespeichert");
    }));
    readTheAddresses();
    showTheList();
    ASSERT_EQ(other.ask(QStringLiteral("Ahornweg 5")), QStringLiteral("gespeichert"));
    deleteFromTheList(QStringLiteral("Conrad"));
    EXPECT_EQ(shownTexts().value(0), QStringLiteral("Adreß-/Mitglieds- und Zahlerdaten löschen?"));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal,
              QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert. Die Änderungen wurden "
                             "nicht gespeichert. Bitte laden Sie die Daten neu."));
    EXPECT_EQ(rowsNaming(carl), carlsRows);
    EXPECT_EQ(stored(QStringLiteral("SELECT STRASSE FROM ADRESSEN WHERE ADR_INR = %1").arg(carl)), "Ahornweg 5");
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());
}

} // namespace

// The postal-code page (a code found only as typed, towns by a part of their name, all again) and the bank-code
// change: its refusals, the question, one transaction over the addresses with the user's stamp, one entry in the
// change history and the number of addresses changed.

#include "UsersClubFixture.h"

#include "controls/basisTextbox.h"
#include "members/catalogues/bapiSTAMMBANK.h"
#include "members/catalogues/bapiSTAMMPLZ.h"
#include "members/catalogues/CataloguePages.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fStammdaten.h"
#include "platform/DataGrid.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"

#include <QPushButton>
#include <QSet>

namespace {

using members::catalogues::bapiSTAMMBANK;
using members::catalogues::bapiSTAMMPLZ;
using members::catalogues::fStammdaten;

// Tests two pages of the catalogue window on a small set of postal codes and addresses. open()
// sets the rights and shows one page, and a case then searches on the postal-code page or fills
// the bank-code fields and presses OK through change(). The result is read from the table, the
// last message and the change history together, because a bank-code change must either update the
// addresses and the history both or leave both as they were. Answers for the question have to be
// set before change() runs, since it is asked during the click.
class PostalAndBankCodes : public UsersClubFixture
{
protected:
    // The data are chosen for the searches: 7 is a code of its own and also part of 70173 and
    // 69117, and "berg" occurs in Heidelberg and, with a capital letter, in Bergheim. Two
    // addresses share a bank code and a third has another; LUSER 'vorher' makes a new stamp
    // visible.
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        members::catalogues::registerCataloguePages();
        execute(QStringLiteral("DELETE FROM PLZ"));
        execute(QStringLiteral("INSERT INTO PLZ (ID, PLZ, NAME) VALUES (9001, '7', 'Siebenhausen'), "
                               "(9002, '70173', 'Stuttgart'), (9003, '69117', 'Heidelberg'), "
                               "(9004, '50126', 'Bergheim'), (9005, '53111', 'Bonn')"));
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, NAME1, BLZ, BANKNAME, LUSER) VALUES "
                               "(1, 1, 'Müller', '10020030', 'Alte Bank', 'vorher'), "
                               "(2, 2, 'Maier', '10020030', 'Alte Bank', 'vorher'), "
                               "(3, 3, 'Zander', '50010060', 'Andere Bank', 'vorher')"));
    }

    // By default the user has right 102, which the bank-code change asks for. setTyp() comes last
    // because it brings up the page, and the window needs its data by then.
    void open(qint32 typ, std::initializer_list<qint32> rights = {102, 104})
    {
        createUser(QStringLiteral("admin"), rights);
        application->Reload();
        window = std::make_unique<fStammdaten>();
        window->setParentObj(application->Stammdaten());
        window->setTyp(typ);
    }

    // Returns a set, so the cases do not depend on the order in which hits are listed. Rows count
    // from 1 up to and including RowCount().
    QSet<QString> shownCodes(bapiSTAMMPLZ &page)
    {
        QSet<QString> codes;
        for (int row = 1; row <= page.Grid()->RowCount(); ++row)
            codes.insert(page.Grid()->CellText(row, QStringLiteral("PLZ")));
        return codes;
    }

    // Fills the three fields of the bank-code change and runs it.
    void change(bapiSTAMMBANK &page, const QString &oldCode, const QString &newCode, const QString &bank)
    {
        page.findChild<basisTextbox *>(QStringLiteral("txtBisherigeBLZ"))->setText(oldCode);
        page.findChild<basisTextbox *>(QStringLiteral("txtNeueBLZ"))->setText(newCode);
        page.findChild<basisTextbox *>(QStringLiteral("txtNeueBank"))->setText(bank);
        // The click runs the whole change, with its question, before it returns, so callers can
        // check the result right away.
        page.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    }

    qint32 withCode(const QString &code)
    {
        // The code is bound as a value and compared whole.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE BLZ = ?"), {code}).toInt();
    }

    qint32 historyEntries()
    {
        // Limited to the bank-code field of the addresses, so other entries in the history do not
        // disturb the count.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY WHERE TABELLE = 'ADRESSEN' AND FELD = 'BLZ'"))
            .toInt();
    }

    void TearDown() override
    {
        // The window goes before the application it was given its data from.
        window.reset();
        UsersClubFixture::TearDown();
    }

    std::unique_ptr<fStammdaten> window;
};

TEST_F(PostalAndBankCodes, SearchesCodesAsTypedAndTownsByAPartOfTheirName)
{
    open(members::catalogues::TypPLZ);
    auto *page = static_cast<bapiSTAMMPLZ *>(window->page(members::catalogues::TypPLZ));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(window->isLoaded(members::catalogues::TypPLZ));
    // Opened on it, the page is usable; once the user leaves it, its tab cannot be chosen again.
    EXPECT_TRUE(page->isEnabled());
    // The Typ constants also serve as tab indexes here. Leaving the page disables its tab, but
    // setTyp() below can still bring it up again.
    window->tabs()->setCurrentIndex(members::catalogues::TypEhrungen);
    EXPECT_FALSE(window->tabs()->isTabEnabled(members::catalogues::TypPLZ));
    window->setTyp(members::catalogues::TypPLZ);
    EXPECT_EQ(page->Grid()->RowCount(), 5);
    const struct
    {
        // "7" must find one town and not the codes that merely contain a 7, "berg" must find both
        // towns regardless of case, and an empty text shows the whole list.
        const char *text;
        QSet<QString> codes;
    } cases[] = {
        {"7", {QStringLiteral("7")}},
        {"berg", {QStringLiteral("69117"), QStringLiteral("50126")}},
        {"70173", {QStringLiteral("70173")}},
        {"Nirgendwo", {}},
        {"",
         {QStringLiteral("7"), QStringLiteral("70173"), QStringLiteral("69117"), QStringLiteral("50126"),
          QStringLiteral("53111")}},
    };
    for (const auto &c : cases) {
        // The searches follow each other without a reset, so each must replace the hits of the one
        // before: "Nirgendwo" leaves no row, and the empty text then has to bring back all five.
        page->basisSuchen_Search(QString::fromUtf8(c.text));
        EXPECT_EQ(shownCodes(*page), c.codes) << c.text;
    }
    // Narrows the list to one row first, so that showing all again has something to undo.
    page->basisSuchen_Search(QStringLiteral("7"));
    page->basisSuchen_ShowAll();
    EXPECT_EQ(page->Grid()->RowCount(), 5);
}

TEST_F(PostalAndBankCodes, TheBankCodeChangeRefusesMissingFieldsAndAsksFirst)
{
    open(members::catalogues::TypBankdaten);
    auto *page = static_cast<bapiSTAMMBANK *>(window->page(members::catalogues::TypBankdaten));
    ASSERT_NE(page, nullptr);
    const struct
    {
        const char *oldCode, *newCode, *bank;
        // The first two cases have a Yes waiting and must still be refused for the empty field;
        // the third is complete, gets the question and answers No.
        int answer;
        const char *message;
    } cases[] = {
        {"10020030", "10090000", "", platform::vbYes, "Sie haben nicht alle Felder ausgefüllt."},
        {"", "10090000", "Neue Bank", platform::vbYes, "Sie haben nicht alle Felder ausgefüllt."},
        {"10020030", "10090000", "Neue Bank", platform::vbNo,
         "Achtung! Möchten Sie wirklich ALLE Bankleitzahlen 10020030 in 10090000 abändern? Dieser Schritt kann nicht "
         "rückgängig gemacht werden."},
    };
    for (const auto &c : cases) {
        answers = {c.answer};
        change(*page, QString::fromUtf8(c.oldCode), QString::fromUtf8(c.newCode), QString::fromUtf8(c.bank));
        // In the third case the question itself is the last message, so after a No nothing more
        // may be reported.
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.message;
        EXPECT_EQ(withCode(QStringLiteral("10020030")), 2) << c.message;
    }
    // Answered No, the fields keep what was typed.
    EXPECT_EQ(page->findChild<basisTextbox *>(QStringLiteral("txtNeueBank"))->Text(), QStringLiteral("Neue Bank"));
    // Neither the refusals nor the No may leave a trace in the history.
    EXPECT_EQ(historyEntries(), 0);
}

TEST_F(PostalAndBankCodes, TheBankCodeChangeWritesEveryAddressWithTheOldCodeOnce)
{
    open(members::catalogues::TypBankdaten);
    auto *page = static_cast<bapiSTAMMBANK *>(window->page(members::catalogues::TypBankdaten));
    answers = {platform::vbYes};
    // An apostrophe is a value like any other.
    change(*page, QStringLiteral("10020030"), QStringLiteral("10090000"), QStringLiteral("Bank 'Neu'"));
    // The number in the message is that of the addresses changed, here the two with the old code.
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Änderungen wurden übernommen. (2 Adressen geändert)"));
    EXPECT_EQ(withCode(QStringLiteral("10020030")), 0);
    // Checks the new code and bank together with the stamp: LUSER changes from 'vorher' to the
    // current user and LAENDERUNG is set. The bank name is bound, so its apostrophes need no
    // quoting here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE BLZ = '10090000' AND BANKNAME = ? AND "
                                    "LUSER = 'admin' AND LAENDERUNG IS NOT NULL"),
                     {QStringLiteral("Bank 'Neu'")})
                  .toInt(),
              2);
    // The address with another bank code must keep its bank name.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BANKNAME FROM ADRESSEN WHERE ADR_INR = 3")).toString(),
              QStringLiteral("Andere Bank"));
    // Two addresses were changed but there is one entry: the history records the change as a
    // whole, not each address.
    EXPECT_EQ(historyEntries(), 1);
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // A code no address has still runs and says so.
    answers = {platform::vbYes};
    change(*page, QStringLiteral("99999999"), QStringLiteral("10090000"), QStringLiteral("Neue Bank"));
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Änderungen wurden übernommen. (0 Adressen geändert)"));
    // The change without a hit is recorded as well, which raises the count from 1 to 2.
    EXPECT_EQ(historyEntries(), 2);
}

TEST_F(PostalAndBankCodes, TheBankCodeChangeNeedsTheRightToChangeAddresses)
{
    // Leaves out right 102, the one whose error text is expected below.
    open(members::catalogues::TypBankdaten, {104});
    auto *page = static_cast<bapiSTAMMBANK *>(window->page(members::catalogues::TypBankdaten));
    // The Yes is waiting, so the addresses stay as they are because of the right and not for want
    // of an answer.
    answers = {platform::vbYes};
    change(*page, QStringLiteral("10020030"), QStringLiteral("10090000"), QStringLiteral("Neue Bank"));
    EXPECT_EQ(lastMessage(), application->GetRightError(102));
    EXPECT_EQ(withCode(QStringLiteral("10020030")), 2);
    EXPECT_EQ(historyEntries(), 0);
}

TEST_F(PostalAndBankCodes, TheBankCodeChangeWorksWhenTheUserSwitchesToIt)
{
    open(members::catalogues::TypEhrungen);
    // Here the page is reached through its tab and not through setTyp(). It has to be loaded and
    // given its data by the switch itself, or the change below would have nothing to work on.
    window->tabs()->setCurrentIndex(members::catalogues::TypBankdaten);
    EXPECT_TRUE(window->isLoaded(members::catalogues::TypBankdaten));
    auto *page = static_cast<bapiSTAMMBANK *>(window->page(members::catalogues::TypBankdaten));
    answers = {platform::vbYes};
    change(*page, QStringLiteral("10020030"), QStringLiteral("10090000"), QStringLiteral("Neue Bank"));
    EXPECT_EQ(withCode(QStringLiteral("10090000")), 2);
}

TEST_F(PostalAndBankCodes, AFailedChangeWritesNothing)
{
    open(members::catalogues::TypBankdaten);
    auto *page = static_cast<bapiSTAMMBANK *>(window->page(members::catalogues::TypBankdaten));
    // The history cannot be written: the addresses' change is rolled back with it.
    execute(QStringLiteral("DROP TABLE HISTORY"));
    answers = {platform::vbYes};
    change(*page, QStringLiteral("10020030"), QStringLiteral("10090000"), QStringLiteral("Neue Bank"));
    // The failure has to reach the error list, and the message of success must not appear.
    EXPECT_GT(errors.Count(), 0);
    EXPECT_NE(lastMessage(), QStringLiteral("Die Änderungen wurden übernommen. (2 Adressen geändert)"));
    // Both addresses still have the old code, which shows that their update was undone along with
    // the failed history entry.
    EXPECT_EQ(withCode(QStringLiteral("10020030")), 2);
}

} // namespace

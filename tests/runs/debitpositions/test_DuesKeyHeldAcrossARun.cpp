// A dues assignment open in the member record (department tab, dues keys, "fBSDetail") while another user runs the
// debit positions on the same club: the run charges the quantity and sets it back to none, and counts that as a
// save of the row. The window's save then asks before it writes over the run's change, as after any other user's
// save, instead of storing a quantity the next run would charge again. The other user is a second process; what
// stays stored is read by the sqlite3 shell.

#include "../../business/WithOtherUser.h"
#include "DebitRunScreensFixture.h"
#include "SqliteShell.h"

#include "controls/basisTextbox.h"
#include "members/record/bapiBSGrid.h"
#include "members/record/bapiTABSTRIP_ABT.h"
#include "members/record/fBSDetail.h"
#include "platform/DataGrid.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

namespace {

class DuesKeyHeldAcrossARun : public WithOtherUser<DebitRunScreensFixture>
{
protected:
    void SetUp() override
    {
        WithOtherUser<DebitRunScreensFixture>::SetUp();
        // Hours at 10,00 each; Dora owes 5 of them. The login may change addresses, as the record's save needs.
        addKey({.nr = 2, .jb = 10, .text = "Stunden", .berechArt = "2", .me = "h"});
        for (const qint32 key : {2001, 2002})
            zeroNullNumbers(QStringLiteral("STAMM1"), key);
        addMember({.adrInr = 4, .name1 = "Dorn", .vorname = "Dora"});
        assign({.id = 20, .adrInr = 4, .nrBs = 2, .zahl2 = 5});
        execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (2, 1, 102)"));
    }

    QString stored(const QString &sql) { return sqliteshell::value(databasePath, sql); }
};

TEST_F(DuesKeyHeldAcrossARun, TheWindowsSaveIsAskedAboutTheRunsChangeAndNoStoresNothing)
{
    ASSERT_NO_FATAL_FAILURE(startOtherUser([this](const QString &) {
        newRun(day(2026, 1, 15))->Execute(nullptr, false);
        return QStringLiteral("ok");
    }));
    // Dora's record, its department tab on her membership, the dues keys in edit state.
    clsADRESSEN addresses;
    addresses.setParent(application.get());
    addresses.OpenCollection(QString(), 4);
    ASSERT_EQ(addresses.CountAll(), 1);
    members::record::bapiTABSTRIP_ABT tab;
    tab.setParentObj(addresses.Item(1)->Abteilungen());
    tab.setReadOnly(false);
    tab.setPos(1);
    members::record::bapiBSGrid *page = tab.bs();
    ASSERT_EQ(page->grid()->RowCount(), 1);
    page->grid()->setRow(1);

    bool stayedOpen = false;
    formScript = [&](QDialog &form) {
        auto *dialog = qobject_cast<members::record::fBSDetail *>(&form);
        ASSERT_NE(dialog, nullptr);
        auto *quantity = dialog->findChild<basisTextbox *>(QStringLiteral("txtZAHL2"));
        EXPECT_EQ(quantity->Text(), QStringLiteral("5,00"));
        quantity->setText(QStringLiteral("6,00"));
        // Meanwhile the other user charges the 5 hours.
        ASSERT_EQ(other.ask(QStringLiteral("Sollstellung")), QStringLiteral("ok"));
        answers = {platform::vbNo};
        click(*dialog, "cmdSpeichern");
        stayedOpen = dialog->result() != QDialog::Accepted;
        EXPECT_EQ(quantity->Text(), QStringLiteral("6,00")) << "what was typed stays on screen";
        click(*dialog, "cmdAbbrechen");
    };
    Q_EMIT page->grid()->DblClick();
    other.end();

    EXPECT_EQ(formsShown, QStringList{QStringLiteral("fBSDetail")});
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert. Möchten "
                             "Sie trotzdem speichern?"));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // The run's charge of 5 hours and its reset of the quantity stay: the next run charges nothing twice.
    EXPECT_EQ(stored(QStringLiteral("SELECT ZAHL2 FROM BEITRAGSSCHLUESSEL WHERE ID = 20")), QStringLiteral("0.0"));
    EXPECT_EQ(stored(QStringLiteral("SELECT SOLL, BUCH_TEXT FROM BJOURNAL WHERE ADR_INR = 4")),
              QStringLiteral("50.0|2026 5,00 h"));
}

} // namespace

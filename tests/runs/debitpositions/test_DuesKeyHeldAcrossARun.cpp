// A dues assignment open in the member record (department tab, dues keys, "fBSDetail") while another user runs the
// debit positions on the same club: the run charges the quantity and sets it back to none, and counts that as a
// save of the row. The window's save then asks before it writes over the run's change, as after any other user's
// save, instead of storing a quantity the next run would charge again. The other user is a second process; what
// stays stored is read by the sqlite3 shell.

#include "DebitRunScreensFixture.h"
#include "SqliteShell.h"
#include "WithOtherUser.h"

#include "controls/basisTextbox.h"
#include "members/record/bapiBSGrid.h"
#include "members/record/bapiTABSTRIP_ABT.h"
#include "members/record/fBSDetail.h"
#include "members/record/fPerson.h"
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

    // The other user runs the debit positions of 15 January on "Sollstellung".
    void startRunningUser()
    {
        ASSERT_NO_FATAL_FAILURE(startOtherUser([this](const QString &) {
            newRun(day(2026, 1, 15))->Execute(nullptr, false);
            return QStringLiteral("ok");
        }));
    }

    // Dora's record as a list of her alone.
    std::shared_ptr<clsADRESSEN> dora()
    {
        auto addresses = std::make_shared<clsADRESSEN>();
        addresses->setParent(application.get());
        addresses->OpenCollection(QString(), 4);
        EXPECT_EQ(addresses->CountAll(), 1);
        return addresses;
    }

    // Her department tab on her membership, in edit state, the dues keys' grid on her one key.
    std::unique_ptr<members::record::bapiTABSTRIP_ABT> keysOf(clsADRESSEN &addresses)
    {
        auto tab = std::make_unique<members::record::bapiTABSTRIP_ABT>();
        tab->setParentObj(addresses.Item(1)->Abteilungen());
        tab->setReadOnly(false);
        tab->setPos(1);
        EXPECT_EQ(tab->bs()->grid()->RowCount(), 1);
        tab->bs()->grid()->setRow(1);
        return tab;
    }
};

TEST_F(DuesKeyHeldAcrossARun, TheWindowsSaveIsAskedAboutTheRunsChangeAndNoStoresNothing)
{
    ASSERT_NO_FATAL_FAILURE(startRunningUser());
    // Dora's record, its department tab on her membership, the dues keys in edit state.
    const auto addresses = dora();
    const auto tab = keysOf(*addresses);
    members::record::bapiBSGrid *page = tab->bs();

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

// The same, answered "Ja": the quantity typed is written over the run's reset, the history names the run's 0 as the
// value it replaced, and the dues keys show the run's charge as stored, "Lzt. Soll." among them.
TEST_F(DuesKeyHeldAcrossARun, SavedOverTheRunTheKeysShowWhatIsStored)
{
    ASSERT_NO_FATAL_FAILURE(startRunningUser());
    const auto addresses = dora();
    const auto tab = keysOf(*addresses);
    platform::DataGrid &keys = *tab->bs()->grid();
    ASSERT_EQ(keys.CellText(1, QStringLiteral("Lzt. Soll.")), QString());

    formScript = [&](QDialog &form) {
        auto *dialog = qobject_cast<members::record::fBSDetail *>(&form);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<basisTextbox *>(QStringLiteral("txtZAHL2"))->setText(QStringLiteral("6,00"));
        ASSERT_EQ(other.ask(QStringLiteral("Sollstellung")), QStringLiteral("ok"));
        answers = {platform::vbYes};
        click(*dialog, "cmdSpeichern");
    };
    Q_EMIT keys.DblClick();
    other.end();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(stored(QStringLiteral(
                  "SELECT ZAHL2, date(julianday('1899-12-30') + DATUM3) FROM BEITRAGSSCHLUESSEL WHERE ID = 20")),
              QStringLiteral("6.0|2026-01-15"));
    EXPECT_EQ(stored(QStringLiteral("SELECT WERTALT || ' > ' || WERTNEU FROM HISTORY WHERE TABELLE COLLATE BINARY = "
                                    "'BEITRAGSSCHLUESSEL' AND FELD COLLATE BINARY = 'ZAHL2'")),
              QStringLiteral("0 > 6"));
    EXPECT_EQ(keys.CellText(1, QStringLiteral("Lzt. Soll.")), QStringLiteral("15.01.2026"));
}

// Dora's record holds her dues keys on its department tab while the run charges them; the record is saved with a
// new name line over the run's change of her open amount ("Ja"). The keys then show the run's charge as stored.
TEST_F(DuesKeyHeldAcrossARun, ARecordSavedOverTheRunShowsTheKeysAsStored)
{
    execute(QStringLiteral("UPDATE ADRESSEN SET ANREDE = 'Frau', STRASSE = 'Lindenweg 3', LAND = 'D', PLZ = '34117', "
                           "ORT = 'Kassel', ZEITUNG = 'N'"));
    execute(QStringLiteral("UPDATE ABTEILUNGEN SET AKTIV = 'A'"));
    ASSERT_NO_FATAL_FAILURE(startRunningUser());
    fPerson record;
    record.setParentObj(dora());
    record.setButtonsDisabled(true);
    record.setPos(1);
    QString shownCharge;
    formScript = [&](QDialog &) {
        const auto chargedUntil = [&record] {
            auto *departments = qobject_cast<members::record::bapiTABSTRIP_ABT *>(record.page(fPerson::TabAbt));
            return departments ? departments->bs()->grid()->CellText(1, QStringLiteral("Lzt. Soll.")) : QString("?");
        };
        record.tabs()->setCurrentIndex(fPerson::TabAbt);
        click(record, "cmdAendern");
        ASSERT_EQ(chargedUntil(), QString());
        record.tabs()->setCurrentIndex(fPerson::TabAdr1);
        record.findChild<basisTextbox *>(QStringLiteral("txtName2"))->setText(QStringLiteral("geb. Krause"));
        ASSERT_EQ(other.ask(QStringLiteral("Sollstellung")), QStringLiteral("ok"));
        answers = {platform::vbYes};
        click(record, "cmdSpeichern");
        EXPECT_TRUE(record.ReadOnly());
        record.tabs()->setCurrentIndex(fPerson::TabAbt);
        shownCharge = chargedUntil();
        click(record, "cmdSchliessen");
    };
    platform::ShowModal(record);
    other.end();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert. Möchten "
                             "Sie trotzdem speichern?"));
    EXPECT_EQ(stored(QStringLiteral(
                  "SELECT NAME2, date(julianday('1899-12-30') + B.DATUM3) FROM ADRESSEN AS A JOIN BEITRAGSSCHLUESSEL "
                  "AS B ON B.ADR_INR = A.ADR_INR WHERE A.ADR_INR = 4")),
              QStringLiteral("geb. Krause|2026-01-15"));
    EXPECT_EQ(shownCharge, QStringLiteral("15.01.2026"));
}

} // namespace

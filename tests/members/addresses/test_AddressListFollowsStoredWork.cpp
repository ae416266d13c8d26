// The address grid follows committed work on its addresses while the record window holds one of the list it shares
// with the grid: the grid shows the change, the window keeps its address, what the user typed and its row.

#include "AddressModuleFixture.h"

#include "dblayer/clsDbLayer.h"
#include "WriteCheck.h"

#include <QCoreApplication>

namespace {

class AddressListFollowsStoredWork : public AddressModuleFixture
{
protected:
    QString streetOf(const QString &name) const
    {
        const int row = int(shownNames().indexOf(name)) + 1;
        return row > 0 ? dataGrid().CellText(row, QStringLiteral("perStrasse")) : QString();
    }
    // The committed work of another window: a new address that sorts before the others, and a street changed.
    void otherWindowStores()
    {
        addAddress(QStringLiteral("Herr"), QStringLiteral("Ali"), QStringLiteral("Adler"), 0, QStringLiteral("34117"),
                   QStringLiteral("Kassel"));
        execute(QStringLiteral("UPDATE ADRESSEN SET STRASSE = 'Neue Straße 5' WHERE ID = ?"), {lea});
        // The grid reads once control is back; the record window then finds its row.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(AddressListFollowsStoredWork, TheGridShowsOtherWorkWhileTheRecordWindowKeepsItsEditedAddress)
{
    selectName(QStringLiteral("Yilmaz"));
    bool checked = false;
    dialogScript = [&](QDialog &form) {
        auto *record = qobject_cast<fPerson *>(&form);
        if (!record)
            return;
        record->tabs()->setCurrentIndex(fPerson::TabAdr1);
        auto *name2 = form.findChild<basisTextbox *>(QStringLiteral("txtName2"));
        name2->setText(QStringLiteral("geb. Krause"));
        const auto held = record->current();
        ASSERT_TRUE(record->IsDirty());

        otherWindowStores();
        EXPECT_EQ(shownNames(), (QStringList{"Adler", "Becker", "Schmidt", "Wagner", "Yilmaz"}));
        EXPECT_EQ(streetOf(QStringLiteral("Wagner")), QStringLiteral("Neue Straße 5"));
        EXPECT_TRUE(record->IsDirty());
        EXPECT_EQ(name2->Text(), QStringLiteral("geb. Krause"));
        EXPECT_EQ(record->current(), held);
        EXPECT_EQ(list->Item2(held->ColIndex()), held) << "the list and the window share the address again";
        EXPECT_EQ(form.findChild<QScrollBar *>(QStringLiteral("Scroll"))->value(), 5);

        // Saved, the window shows its own address again, not the one now in its former row.
        form.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->click();
        EXPECT_EQ(record->current()->NAME1(), QStringLiteral("Yilmaz"));
        EXPECT_EQ(record->current()->NAME2(), QStringLiteral("geb. Krause"));
        checked = true;
    };
    entry("mnuAendern")->trigger();
    ASSERT_TRUE(checked);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME2 FROM ADRESSEN WHERE ID = ?"), {deniz}).toString(),
              QStringLiteral("geb. Krause"));
    EXPECT_EQ(dataGrid().CellText(dataGrid().Row(), QStringLiteral("perName1")), QStringLiteral("Yilmaz"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A new address is not stored yet: the list is not read over it while the window is open, and the grid catches up
// once the window closed.
TEST_F(AddressListFollowsStoredWork, ANewAddressBeingEnteredHoldsTheListUntilTheWindowCloses)
{
    answerDuplicateCheck(QStringLiteral("Nora"), QStringLiteral("Neumann"), QStringLiteral("02.03.1990"));
    const std::function<void(QDialog &)> duplicateCheck = dialogScript;
    bool checked = false;
    dialogScript = [&](QDialog &form) {
        duplicateCheck(form);
        auto *record = qobject_cast<fPerson *>(&form);
        if (!record)
            return;
        const auto entered = record->current();
        ASSERT_EQ(entered->Status(), pattern::StatusNew);
        otherWindowStores();
        EXPECT_EQ(list->Item2(list->CountAll()), entered);
        EXPECT_EQ(record->current(), entered);
        checked = true;
    };
    module->AddNew();
    ASSERT_TRUE(checked);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownNames(), (QStringList{"Adler", "Becker", "Schmidt", "Wagner", "Yilmaz"}));
    EXPECT_EQ(streetOf(QStringLiteral("Wagner")), QStringLiteral("Neue Straße 5"));
}

// Another program deleted Lea while the list still shows her: a double click on her row says she is gone instead of
// opening her record, and the list shows what is stored.
TEST_F(AddressListFollowsStoredWork, ADoubleClickOnAnAddressAnotherProgramDeletedSaysSoAndOpensNothing)
{
    const qint32 adrInr = stored(lea, "ADR_INR").toInt();
    clsDbLayer other;
    other.setErrors(&errors);
    ASSERT_TRUE(other.OpenIt(databasePath, false, true)) << errorText();
    {
        const writecheck::TestWrites planted("another user's change, made by hand");
        for (const char *table : {"ABTEILUNGEN", "KOMMUNIKATION", "ADRESSEN"})
            ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE ADR_INR = ?").arg(QLatin1String(table)),
                                         {adrInr}, QStringLiteral("Test"), QStringLiteral("other")));
    }
    other.CloseIt();
    ASSERT_EQ(shownNames(), (QStringList{"Becker", "Schmidt", "Wagner", "Yilmaz"}));
    selectName(QStringLiteral("Wagner"));
    Q_EMIT grid().DblClick(grid().CurrentPosition());
    EXPECT_FALSE(formsShown.contains(QStringLiteral("fPerson")));
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Adresse von Lea Wagner wurde mittlerweile von einem anderen Benutzer "
                                            "gelöscht."));
    EXPECT_EQ(shownNames(), (QStringList{"Becker", "Schmidt", "Yilmaz"}));
}

} // namespace

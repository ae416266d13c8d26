// The buttons of the list of manual debits or transfers: each named and captioned as the forms name them, none the
// default, and each starting its own action; without the right to collect none of them, nor the details' save, the
// bank file of the library or the menu entry, changes anything.

#include "ManualPaymentsFixture.h"
#include "RefusedCommands.h"

#include "controls/basisTextbox.h"
#include "platform/DataGrid.h"
#include "tavoro/collection/ManualBankFile.h"

#include <QPushButton>

TEST_F(ManualPaymentsFixture, EachButtonOfTheListStartsItsOwnAction)
{
    storeEntry(7, clsMANUELLE_LSTItem::Lastschrift, 2, QStringLiteral("50010517"), QStringLiteral("4711"), 80, 0,
               {QStringLiteral("Eins")});
    chooseFolder = false;
    auto &list = openList(clsMANUELLE_LSTItem::Lastschrift);
    QString details; // the entry the details dialog was opened on
    detailsScript = [&details](runs::manual::fManuelleLastschriftenDetails &dialog) {
        details = QStringLiteral("Details %1").arg(dialog.ParentObj()->ID());
    };
    bool closed = false;
    QObject::connect(&list, &QDialog::rejected, [&closed] { closed = true; });

    const struct
    {
        const char *name;
        const char *caption;
        QString brings; // what the click brings up: a dialog, a question or a closed list
    } cases[] = {
        {"cmdNeuanlage", "Neuanlage", QStringLiteral("Details 0")},
        {"cmdAendern", "Ändern", QStringLiteral("Details 7")},
        {"cmdLoeschen", "Löschen", QStringLiteral("Soll dieser Eintrag wirklich gelöscht werden?")},
        {"cmdLoescheBezahlte", "Lösch. bezahlte",
         QStringLiteral("Sollen die bezahlten Zeilen wirklich gelöscht werden?")},
        {"cmdDTA", "DTA ausführen", QStringLiteral("fPfadWaehlen")},
        {"cmdAbbrechen", "Schließen", QStringLiteral("geschlossen")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        list.Grid()->setRow(1);
        list.Grid()->SelectAll();
        details.clear();
        closed = false;
        messages.clear();
        formsShown.clear();
        auto *button = list.findChild<QPushButton *>(QLatin1String(c.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
        EXPECT_FALSE(button->autoDefault());
        button->click();
        const QString brought = closed               ? QStringLiteral("geschlossen")
                                : !details.isEmpty() ? details
                                : !messages.empty()  ? messages.front().text
                                                     : formsShown.join(QLatin1Char(','));
        EXPECT_EQ(brought, c.brings);
    }
    // No question was answered yes and no details were saved: the list holds its entry as before.
    EXPECT_EQ(listOf(clsMANUELLE_LSTItem::Lastschrift)->CountAll(), 1);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(ManualPaymentsFixture, WithoutTheRightToCollectNothingOpensNorChanges)
{
    storeEntry(7, clsMANUELLE_LSTItem::Lastschrift, 2, QStringLiteral("50010517"), QStringLiteral("4711"), 80, 0,
               {QStringLiteral("Eins")});
    storeEntry(8, clsMANUELLE_LSTItem::Lastschrift, 3, QStringLiteral("37050198"), QStringLiteral("55"), 50, 0,
               {QStringLiteral("Zwei")}, true);
    auto &list = openList(clsMANUELLE_LSTItem::Lastschrift);
    list.Grid()->setRow(1);
    list.Grid()->SelectAll();

    // The right withdrawn while the details are open: their save is refused.
    QString refusal;
    detailsScript = [this, &refusal](runs::manual::fManuelleLastschriftenDetails &d) {
        d.findChild<basisTextbox *>(QStringLiteral("txtVZ1"))->setText(QStringLiteral("Geändert"));
        execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG"));
        messages.clear();
        d.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->click();
        refusal = lastMessage();
        d.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
    };
    list.findChild<QPushButton *>(QStringLiteral("cmdAendern"))->click();
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("Sie besitzen kein Recht"))) << refusal.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT VZ1 FROM MANUELLE_LST WHERE ID = 7")).toString(), QStringLiteral("Eins"));

    detailsScript = nullptr;
    formsShown.clear();
    answers = {platform::vbYes, platform::vbYes};
    expectRefused(list, {"cmdNeuanlage", "cmdAendern", "cmdLoeschen", "cmdLoescheBezahlte", "cmdDTA"}, messages,
                  formsShown);
    EXPECT_EQ(folderChoices, 0);

    // The library's bank file asks for the right itself.
    const collection::ManualBankFile file = collection::writeManualBankFile(
        *listOf(clsMANUELLE_LSTItem::Lastschrift), dtaus::Kind::Lastschrift, {1}, folder.path());
    EXPECT_FALSE(file.ok);
    EXPECT_TRUE(errorText().contains(QStringLiteral("Sie besitzen kein Recht"))) << errorText().toStdString();

    messages.clear();
    runs::manual::showManualPayments(reports::ReportClub{drucker, *application}, clsMANUELLE_LSTItem::Lastschrift,
                                     folder.path(), nullptr);
    EXPECT_TRUE(formsShown.isEmpty());
    EXPECT_EQ(messages.size(), 1u);

    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MANUELLE_LST")).toInt(), 2);
    EXPECT_EQ(paidOn(7), QString());
    EXPECT_EQ(paidOn(8), QStringLiteral("30.11.2026"));
    EXPECT_TRUE(bankFiles().isEmpty());
}

// The buttons of the list of manual debits or transfers: each named and captioned as the forms name them, none the
// default, and each starting its own action.

#include "ManualPaymentsFixture.h"

#include "platform/DataGrid.h"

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

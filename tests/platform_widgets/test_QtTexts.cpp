// Qt's own texts in German, as the program and the tests' start install them: the standard buttons of the
// questions, the edit fields' menu and the file dialogs. Without Qt's catalogue they stay English and nothing fails.
#include "platform/QtTexts.h"

#include <gtest/gtest.h>
#include <memory>
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The labels Qt really puts on its widgets show which language is in force. The helpers build a
// new widget on every call, so they read the texts as translated at that moment. Installed
// translations hold for the whole process: the first test needs the German ones in place
// beforehand, and the second takes them away and has to put them back.
QStringList buttonTexts(QMessageBox::StandardButtons buttons)
{
    QMessageBox box;
    box.setStandardButtons(buttons);
    QStringList texts;
    for (QAbstractButton *button : box.buttons())
        texts << box.button(box.standardButton(button))->text();
    // The order of the buttons depends on the platform's dialog layout; sorting makes the expected
    // lists independent of it.
    texts.sort();
    return texts;
}

QStringList editMenuTexts()
{
    QLineEdit edit;
    // The caller owns this menu. Declared after the edit field, it is destroyed before it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    // A menu text may carry its shortcut after a tab, so "&Undo\tCtrl+Z" is cut to "&Undo".
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    return texts;
}

TEST(QtTexts, StandardButtonsMenusAndFileDialogsSpeakGerman)
{
    ASSERT_TRUE(platform::germanQtTextsInstalled()) << "Qt's translations (qt6-translations-l10n) are missing";
    EXPECT_EQ(buttonTexts(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel),
              (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")}));
    EXPECT_EQ(buttonTexts(QMessageBox::Ok | QMessageBox::Save),
              (QStringList{QStringLiteral("OK"), QStringLiteral("Speichern")}));
    const QStringList menu = editMenuTexts();
    EXPECT_TRUE(menu.contains(QStringLiteral("&Rückgängig"))) << menu.join(u'|').toStdString();
    EXPECT_TRUE(menu.contains(QStringLiteral("Einf&ügen"))) << menu.join(u'|').toStdString();

    QFileDialog dialog;
    // A native dialog would not offer Qt's child widgets, which the lookups below depend on.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text(), QStringLiteral("Datei&name:"));
}

TEST(QtTexts, WithoutTheCatalogueQtSpeaksEnglishAndNothingFails)
{
    QTemporaryDir withoutCatalogue;
    ASSERT_TRUE(withoutCatalogue.isValid());
    // The folder is empty, so the call reports failure, and the German texts installed earlier no
    // longer count as installed either.
    EXPECT_FALSE(platform::installGermanQtTexts(withoutCatalogue.path()));
    EXPECT_FALSE(platform::germanQtTextsInstalled());
    // Both lists are gathered while Qt speaks English and compared only after German is back, so a
    // mismatch cannot leave later tests in English.
    const QStringList english = buttonTexts(QMessageBox::Yes | QMessageBox::Cancel);
    const QStringList menu = editMenuTexts();
    // The rest of this run speaks German again.
    ASSERT_TRUE(platform::installGermanQtTexts());
    EXPECT_EQ(english, (QStringList{QStringLiteral("&Yes"), QStringLiteral("Cancel")}));
    EXPECT_TRUE(menu.contains(QStringLiteral("&Undo"))) << menu.join(u'|').toStdString();
    EXPECT_EQ(buttonTexts(QMessageBox::Yes), QStringList(QStringLiteral("&Ja")));
}

} // namespace

// "Speichern unter": what a document is stored as and where, the apply-to-all choice by the number of recipients,
// no save without a folder, and a letter turned into a new letter template.

#include "EditorClubFixture.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "texts/bapiTXSpeichernUnter.h"
#include "texts/fTXSpeichernUnter.h"
#include "texts/screens/bapiTXOrdnerTreeView.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

class SaveAsDialog : public EditorClubFixture
{
protected:
    // The lookup goes by object name and type and gives null when either does not match. The
    // callers use the result unchecked, so renaming a control in the dialog crashes these tests
    // instead of failing an expectation.
    template <class Control> Control *control(const char *name)
    {
        return dialog.findChild<Control *>(QLatin1String(name));
    }
    QString applyToAll() { return control<basisCheckbox>("chkApplyChangesToAll")->Value(); }
    bool applyToAllLocked() { return control<basisCheckbox>("chkApplyChangesToAll")->ReadOnly(); }
    QString treeTop() { return dialog.panel()->folders()->tree()->topLevelItem(0)->text(0); }

    texts::fTXSpeichernUnter dialog;
};

TEST_F(SaveAsDialog, ANewDocumentWithoutRecipientsIsStoredAsATemplateOfItsKind)
{
    // The casts give both constants the same type, which the braced list needs for its element
    // type to be deduced.
    for (const qint32 art : {qint32(txDokument), qint32(txListenvorlage)}) {
        SCOPED_TRACE(art);
        const auto document = newDocument(art);
        texts::fTXSpeichernUnter fresh;
        fresh.setParentObj(document.get());
        EXPECT_FALSE(fresh.findChild<QRadioButton *>(QStringLiteral("optDokument"))->isEnabled());
        EXPECT_TRUE(fresh
                        .findChild<QRadioButton *>(art == txListenvorlage ? QStringLiteral("optListenvorlage")
                                                                          : QStringLiteral("optVorlage"))
                        ->isChecked());
        // Handing the document over is enough to change its kind: a txDokument without recipients
        // is already a txBriefvorlage here, before any button is pressed. A list template keeps
        // its kind.
        EXPECT_EQ(document->ART(), art == txListenvorlage ? qint32(txListenvorlage) : qint32(txBriefvorlage));
        EXPECT_EQ(fresh.panel()->folders()->tree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Vorlagen"));
        EXPECT_FALSE(fresh.findChild<QPushButton *>(QStringLiteral("cmdSpeichernAlsVorlage"))->isEnabled());
        EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Speichern"));
    }
}

TEST_F(SaveAsDialog, ApplyingToAllFollowsTheRecipientsAndTheKind)
{
    const auto serial = storedDocument(txDokument, letterBody());
    dialog.setParentObj(serial.get());
    // The box holds its state as text, "1" for ticked and "0" for cleared. With several recipients
    // it starts ticked and can be changed.
    EXPECT_EQ(applyToAll(), QStringLiteral("1"));
    EXPECT_FALSE(applyToAllLocked());
    EXPECT_EQ(treeTop(), QStringLiteral("Standardordner"));
    EXPECT_EQ(dialog.panel()->SelectedTreeViewItem(), 1);

    // The radio buttons write the kind into the document at once, unlike the title, which waits
    // for "Speichern". Going back to optDokument must also undo the lock and tick the box again.
    control<QRadioButton>("optVorlage")->setChecked(true);
    EXPECT_EQ(serial->ART(), qint32(txBriefvorlage));
    EXPECT_EQ(applyToAll(), QStringLiteral("0"));
    EXPECT_TRUE(applyToAllLocked());
    control<QRadioButton>("optDokument")->setChecked(true);
    EXPECT_EQ(serial->ART(), qint32(txDokument));
    EXPECT_EQ(applyToAll(), QStringLiteral("1"));
    EXPECT_FALSE(applyToAllLocked());

    // A letter to one member: nothing to apply to others, and that member's folders.
    const auto single = newDocument();
    // With a single address loaded the dialog takes the other path: the box is cleared and locked,
    // and the tree begins with the member instead of "Standardordner".
    single->LoadDataSource(addresses(QStringLiteral("43")).get());
    texts::fTXSpeichernUnter one;
    one.setParentObj(single.get());
    EXPECT_EQ(one.findChild<basisCheckbox *>(QStringLiteral("chkApplyChangesToAll"))->Value(), QStringLiteral("0"));
    EXPECT_TRUE(one.findChild<basisCheckbox *>(QStringLiteral("chkApplyChangesToAll"))->ReadOnly());
    EXPECT_EQ(one.panel()->folders()->tree()->topLevelItem(0)->text(0), QStringLiteral("Kunz, Bernd"));
}

TEST_F(SaveAsDialog, SpeichernWritesTheChoicesOnlyWithAFolder)
{
    const auto serial = storedDocument(txDokument, letterBody());
    // With this folder nothing in the tree is selected, so the first click on "Speichern" has no
    // target to save to.
    serial->setID_ORDNER(99); // a folder the tree does not show
    dialog.setParentObj(serial.get());
    control<basisTextbox>("txtTitel")->setText(QStringLiteral("Einladung 2027"));
    control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "Bitte wählen Sie aus, in welchem Ordner Sie das Dokument speichern möchten.")});
    // A refused save leaves the dialog counting as cancelled and the document with its old title,
    // so a caller that asks Cancel() does not store half of the choices.
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_EQ(serial->TITEL(), QStringLiteral("Einladung"));

    // Folder 1 is the one the dialog selects by itself for a serial letter in the test above. The
    // title typed before the refusal is still in its field, so the second click takes it over
    // without typing it again.
    dialog.panel()->folders()->SetSelectedFolder(1);
    control<QPushButton>("cmdOK")->click();
    EXPECT_FALSE(dialog.Cancel());
    EXPECT_EQ(serial->TITEL(), QStringLiteral("Einladung 2027"));
    EXPECT_EQ(serial->ID_ORDNER(), standardFolder(false));
    EXPECT_TRUE(serial->ApplyChangesToAll);
}

TEST_F(SaveAsDialog, ALetterBecomesANewLetterTemplate)
{
    const auto serial = storedDocument(txDokument, letterBody());
    // The file name is noted first because the conversion replaces it in the same object.
    const QString letterFile = serial->DATEINAME();
    dialog.setParentObj(serial.get());
    // This button finishes the dialog on its own: the template's standard folder is chosen for the
    // user and no click on cmdOK follows.
    control<QPushButton>("cmdSpeichernAlsVorlage")->click();
    EXPECT_FALSE(dialog.Cancel());
    EXPECT_EQ(serial->ART(), qint32(txBriefvorlage));
    EXPECT_EQ(serial->ID_ORDNER(), standardFolder(true));
    EXPECT_EQ(serial->Status(), pattern::StatusNew);
    // Status new and ID 0 make the object a record not yet stored, so saving it adds a template
    // and does not overwrite the letter's row.
    EXPECT_EQ(serial->ID(), 0);
    EXPECT_EQ(serial->TXDatasource()->CountAll(), 0);
    // The template needs a body file of its own. Under the old name, saving it would write over
    // the text of the stored letter.
    EXPECT_NE(serial->DATEINAME(), letterFile);
    EXPECT_TRUE(serial->DATEINAME().endsWith(QStringLiteral(".txv")));
}

} // namespace

// A letter to Anna is open in the editor while Anna goes, and her letters with her: deleted in this program (the
// address list, the record), or by another user's program. "Speichern" stores nothing and says that the letter is
// gone: who deleted it is told only where another user did.

#include "EditorClubFixture.h"

#include "platform/RichTextEdit.h"
#include "texts/conTEXT.h"
#include "texts/fTXSpeichernUnter.h"
#include "texts/TextEditorWindow.h"
#include "WriteCheck.h"

#include <QAbstractButton>
#include <QTextCursor>

namespace {

class LetterOfADeletedMember : public EditorClubFixture
{
protected:
    void SetUp() override
    {
        EditorClubFixture::SetUp();
        // "Speichern unter" keeps the letter where it is filed.
        platform::setFormHandler([](QDialog &form) {
            if (qobject_cast<texts::fTXSpeichernUnter *>(&form))
                form.findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
        });
    }

    // Anna goes as another user's program deletes her: through a connection of its own, her letter's rows with her.
    void deletedByAnotherProgram(qint32 letter)
    {
        clsDbLayer other;
        other.setErrors(&errors);
        ASSERT_TRUE(other.OpenIt(db().DBName(), false, true)) << errorText().toStdString();
        const writecheck::TestWrites planted("another user's delete of Anna and her letter, made by statement");
        for (const QString &statement : {QStringLiteral("DELETE FROM TXDOKUMENTE_DATASOURCE WHERE ID_DOKUMENT = ?"),
                                         QStringLiteral("DELETE FROM TXDOKUMENTE WHERE ID = ?")})
            ASSERT_TRUE(other.ExecuteSQL(statement, {letter}, QStringLiteral("Test"), QStringLiteral("Anna")));
        ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("DELETE FROM ADRESSEN WHERE ADR_INR = 42"), {},
                                     QStringLiteral("Test"), QStringLiteral("Anna")));
        other.CloseIt();
    }
};

TEST_F(LetterOfADeletedMember, ItsSaveStoresNothingAndSaysWhoDeletedItOnlyWhenAnotherUserDid)
{
    const struct
    {
        const char *who;
        bool here;
        QString told;
    } cases[] = {
        {"this program", true,
         QStringLiteral("Der Datensatz wurde mittlerweile gelöscht. Die Änderungen wurden nicht gespeichert.")},
        {"another user's program", false,
         QStringLiteral("Der Datensatz wurde mittlerweile von einem anderen Benutzer gelöscht. Die Änderungen wurden "
                        "nicht gespeichert.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.who);
        execute(QStringLiteral("DELETE FROM ADRESSEN"));
        addThreeMembers();
        const auto letter = newDocument(txDokument, QStringLiteral("Einladung"));
        letter->setID_ORDNER(standardFolder(false));
        letter->LoadDataSource(addresses(QStringLiteral("42")).get());
        ASSERT_TRUE(letter->ApplyWithBody(letterBody())) << errorText().toStdString();
        const qint32 id = letter->ID();
        texts::conTEXT editor;
        editor.setParentObj(letter.get());
        editor.editor()->body().moveCursor(QTextCursor::End);
        editor.editor()->body().insertPlainText(QStringLiteral(" Bis bald."));

        if (c.here) {
            const auto anna = addresses(QStringLiteral("42"));
            anna->Item(1)->setStatus(pattern::StatusDeleted);
            anna->Item(1)->Apply();
            ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
        } else {
            ASSERT_NO_FATAL_FAILURE(deletedByAnotherProgram(id));
        }
        ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE ID = ?"), {id}).toInt(), 0);
        const int files = filesInTextFolder();
        messages.clear();
        editor.Apply();
        EXPECT_EQ(messages, QStringList{c.told});
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE ID = ?"), {id}).toInt(), 0);
        EXPECT_EQ(filesInTextFolder(), files) << "no file written";
        errors.Clear();
    }
}

} // namespace

#pragma once
// A club with a text folder, three members, the standard folders every club has ("Briefe" 1, "Vorlagen" 2) and the
// modal questions scripted; the editor is the test's: opening a document notes it and gives a window that the test
// keeps.

#include "NotingEditor.h"
#include "TextFixture.h"
#include "WithScriptedDialogs.h"

#include "tavoro/members/clsADRESSENItem.h"
#include "texts/screens/TextScreenServices.h"

#include <QWidget>

class TextScreenFixture : public WithScriptedDialogs<TextFixture>
{
protected:
    void SetUp() override
    {
        WithScriptedDialogs<TextFixture>::SetUp();
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, WKZ, "
                               "KZEHEMALIG) VALUES (1, 42, 42, 7, 'Berger', 'Anna', 1, 0), "
                               "(2, 43, 43, 8, 'Kunz', 'Bernd', 1, 0), (3, 44, 44, 9, 'Dorn', 'Carla', 1, 0)"));
        previousOpener = textscreens::setEditorOpener(notingEditor(opened, editorWindows, &captions));
    }

    void TearDown() override
    {
        textscreens::setEditorOpener(previousOpener);
        editorWindows.clear();
        opened.clear();
        WithScriptedDialogs<TextFixture>::TearDown();
    }

    // Logs in again as another user of the same club.
    void loginAs(const QString &login)
    {
        open(login);
        application->setPfadTEXTE(textFolder);
    }

    // A letter template by the user, stored with its body file (or without one).
    std::shared_ptr<clsTXDOKUMENTEItem>
    storedTemplate(const QString &title, const QString &author = QStringLiteral("admin"), bool withFile = true)
    {
        const auto item = newDocument(txBriefvorlage, title);
        item->setBENUTZER(author);
        item->setKZERLAUBELOESCHEN(true);
        if (withFile)
            EXPECT_TRUE(item->ApplyWithBody("Vorlage " + title.toUtf8())) << errorText().toStdString();
        else
            item->Apply();
        EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
        return item;
    }

    std::shared_ptr<clsADRESSENItem> member(qint32 adrInr)
    {
        const auto list = addresses(QString::number(adrInr));
        memberLists.push_back(list);
        return list->Item(1);
    }

    qint64 count(const QString &sql) { return scalar(sql).toLongLong(); }

    std::vector<std::shared_ptr<clsTXDOKUMENTEItem>> opened;
    QStringList captions;
    std::vector<std::unique_ptr<QWidget>> editorWindows;
    std::vector<std::shared_ptr<clsADRESSEN>> memberLists;
    textscreens::EditorOpener previousOpener;
};

#pragma once
// A club with a text folder, three addresses, letter and template folders, and the letters the editor opens: a
// stored serial letter to the three with a name field and a header, and stored templates.

// The club fixture's helper `texts` (validation messages as text) would clash with the namespace of the editor's
// classes; these tests do not use it.
#define texts validationMessageTexts
#include "TextFixture.h"
#undef texts

#include "platform/Dialogs.h"
#include "platform/RichTextDocument.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

#include <QFile>
#include <QTextCursor>

class EditorClubFixture : public TextFixture
{
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        addThreeMembers();
        platform::setMessageBoxHandler([this](const QString &text, int, const QString &) {
            messages << text;
            return int(platform::vbYes);
        });
    }

    // The standard folder every club has for letters ("Briefe") or for templates ("Vorlagen").
    qint32 standardFolder(bool templates)
    {
        return scalar(QStringLiteral("SELECT ID FROM TXORDNER WHERE KZSTANDARD <> 0 AND KZVORLAGENORDNER = ?"),
                      {templates})
            .toInt();
    }

    void TearDown() override
    {
        platform::setMessageBoxHandler(nullptr);
        platform::setFormHandler(nullptr);
        TextFixture::TearDown();
    }

    // "Hallo <<Name>>, ..." with a header, as the editor's own file.
    static QByteArray letterBody(const QString &greeting = QStringLiteral("Hallo "))
    {
        richtext::Document text;
        QTextCursor cursor(&text.body());
        cursor.insertText(greeting);
        text.insertField(cursor, QStringLiteral("NAME"), QStringLiteral("<<Name>>")); // the dictionary's key
        cursor.insertText(QStringLiteral(", die Versammlung ist am Freitag."));
        text.addBand(richtext::Band::Header).setPlainText(QStringLiteral("TSV Beispiel"));
        return text.pageRecord() + text.serialized();
    }

    // A stored document of that kind with that body; a letter goes to the three addresses.
    std::shared_ptr<clsTXDOKUMENTEItem> storedDocument(qint32 art, const QByteArray &body,
                                                       const QString &title = QStringLiteral("Einladung"))
    {
        const auto document = newDocument(art, title);
        document->setID_ORDNER(standardFolder(art != txDokument));
        if (art == txDokument) {
            document->LoadDataSource(addresses(QStringLiteral("42, 43, 44")).get());
            document->TXDatasource()->setFieldView(0); // the members' values, not the masks
        }
        EXPECT_TRUE(document->ApplyWithBody(body)) << errorText().toStdString();
        return document;
    }

    QByteArray fileBytes(const QString &name) const
    {
        QFile file(textFolder + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList messages;
};

#include "ReceiptPdf.h"

#include "accounts/donations/DonationReceipts.h"
#include "platform/RichTextDocument.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "texts/LetterPrint.h"

#include "../../texts/PopplerTools.h"

#include <gtest/gtest.h>
#include <QDir>

QStringList printedReceiptPages(const accounts::donations::ReceiptRun &run, const QString &folder)
{
    QStringList pages;
    int number = 0;
    for (const textscreens::NewLetter &letter : run.letters) {
        richtext::Document body;
        const auto base = letter.document->Vorlage();
        EXPECT_TRUE(base && body.load(base->BodyPath()));
        const auto rows = letter.document->TXDatasource();
        std::vector<clsTXDOKUMENTE_DATASOURCEItem *> all;
        for (qint32 i = 1; i <= rows->CountAll(); ++i)
            all.push_back(rows->Item(int(i)).get());
        const QString pdf = QDir(folder).filePath(QStringLiteral("bestaetigungen%1.pdf").arg(++number));
        QString error;
        EXPECT_TRUE(texts::printLettersToPdf(body, all, texts::mergeEntriesOf(*rows->Felder()), pdf, &error))
            << error.toStdString();
        pages << poppler::pageTexts(pdf);
    }
    return pages;
}

#pragma once
// A club with a text folder, and the letters of its tests: a new letter in a list of the root, and the stored
// rows of a table as a compact text.

#include "ClubFixture.h"

#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

class TextFixture : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        textFolder = folder.filePath(QStringLiteral("TEXTE")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(textFolder));
        application->setPfadTEXTE(textFolder);
        // The letters' tests start from a club without documents; the templates a new club ships are tested apart.
        if (!keepShippedTemplates)
            execute(QStringLiteral("DELETE FROM TXDOKUMENTE"));
    }

    // Anna Berger (42), Bernd Kunz (43) and Carla Dorn (44).
    void addThreeMembers()
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, WKZ, "
                               "KZEHEMALIG) VALUES (1, 42, 42, 7, 'Berger', 'Anna', 1, 0), "
                               "(2, 43, 43, 8, 'Kunz', 'Bernd', 1, 0), (3, 44, 44, 9, 'Dorn', 'Carla', 1, 0)"));
    }

    // A new document in a list of its own.
    std::shared_ptr<clsTXDOKUMENTEItem> newDocument(qint32 art = txDokument,
                                                    const QString &title = QStringLiteral("Brief"))
    {
        documentLists.push_back(std::make_shared<clsTXDOKUMENTE>());
        documentLists.back()->setParent(application.get());
        const auto document = documentLists.back()->Add(pattern::StatusNew);
        document->setART(art);
        document->setTITEL(title);
        document->setDokumententyp(docSerienbrief);
        document->setDatum(day(2026, 12, 13));
        document->setBENUTZER(QStringLiteral("admin"));
        return document;
    }

    // The stored document rows, by ID, as "ID:ADR_INR:ID_MASTERDOC:DATEINAME:TITEL".
    QStringList documentRows()
    {
        QStringList rows;
        db().ReadRows(QStringLiteral("SELECT ID, ADR_INR, ID_MASTERDOC, DATEINAME, TITEL FROM TXDOKUMENTE ORDER BY ID"),
                      {}, QStringLiteral("Test"), QStringLiteral("documentRows"),
                      std::function<bool(DBRecordset &)>([&rows](DBRecordset &row) {
                          QStringList cells;
                          for (int c = 0; c < 5; ++c)
                              cells << row.Value(c).toString();
                          rows << cells.join(QLatin1Char(':'));
                          return true;
                      }));
        return rows;
    }

    std::shared_ptr<clsADRESSEN> addresses(const QString &keys)
    {
        auto list = std::make_shared<clsADRESSEN>();
        // Former members included, as a list that shows them hands them over.
        list->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR IN (%1) ORDER BY ADR_INR").arg(keys),
                             QVariantList{}, true, true);
        return list;
    }

    int filesInTextFolder() { return int(QDir(textFolder).entryList(QDir::Files).size()); }

    QString textFolder;
    std::vector<std::shared_ptr<clsTXDOKUMENTE>> documentLists;
    bool keepShippedTemplates = false;
};

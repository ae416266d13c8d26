// The printed error report on a spooler of its own, and the import error list.

#include "ReportFixture.h"

#include "reports/MemberReports.h"

namespace {

class ErrorReportsTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // The report's own spooler previews at once: keep its job to read it.
        m_previous = spooler::setPreviewHandler([this](const std::shared_ptr<clsDokumente> &job) {
            windows.append(QStringLiteral("Vorschau"));
            previewed = job;
        });
    }
    void TearDown() override
    {
        spooler::setPreviewHandler(std::move(m_previous));
        ReportFixture::TearDown();
    }

    QStringList page(int n)
    {
        auto d = previewed->Item(1);
        return pageLines(*d, n);
    }

    std::shared_ptr<clsDokumente> previewed;

private:
    spooler::PreviewHandler m_previous;
};

TEST_F(ErrorReportsTest, AnEmptyCollectionPrintsOneLineAndLeavesTheClubsSpoolerAlone)
{
    drucker.Clear();
    drucker.Dokumente()->Add(prnDINA4Hoch);
    clsErrors none;
    reports::Fehlerbericht(club(), none);
    ASSERT_TRUE(previewed);
    EXPECT_EQ(previewed->Count(), 1);
    EXPECT_EQ(previewed->Item(1)->Name(), QStringLiteral("Fehlerbericht"));
    EXPECT_EQ(page(1), QStringList{QStringLiteral("| - keine Fehler vorhanden -")});
    EXPECT_EQ(drucker.Dokumente()->Count(), 1);
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(ErrorReportsTest, EveryErrorHasAPageOfItsOwn)
{
    auto settings = application->Einstellungen()->Item(1);
    settings->setVEREINPLZ(QStringLiteral("12345"));
    settings->setVEREINORT(QStringLiteral("Altdorf"));
    clsErrors list;
    for (int i = 1; i <= 3; ++i)
        list.Add(3000 + i, QString(i == 2 ? 250 : 200, QLatin1Char('x')),
                 QStringLiteral("Der Datensatz konnte nicht gespeichert werden."), QStringLiteral("fPerson"),
                 QStringLiteral("Speichern"));
    reports::Fehlerbericht(club(), list, QStringLiteral("0.1.0"));
    ASSERT_TRUE(previewed);
    ASSERT_EQ(previewed->Item(1)->Seiten()->Count(), 3);
    for (int p = 1; p <= 3; ++p) {
        const QStringList lines = page(p);
        EXPECT_EQ(lines.first(), QStringLiteral("*|Absender")) << p;
        // Without chairman and street: the club and its place only.
        EXPECT_EQ(lines.mid(2, 2),
                  (QStringList{QStringLiteral("|TSV Musterstadt 1887 e.V."), QStringLiteral("|12345 Altdorf")}))
            << p;
        EXPECT_TRUE(lines.contains(QStringLiteral("|Nr.......................: %1").arg(3000 + p))) << p;
    }
    // 250 characters: pieces of 100, 100 and 50; 200 characters: two pieces and an empty one.
    const QStringList second = page(2);
    const qsizetype at = second.indexOf(QStringLiteral("|Fehlermeldung Original"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(second[at + 2].size() - 1, 100);
    EXPECT_EQ(second[at + 3].size() - 1, 100);
    EXPECT_EQ(second[at + 4].size() - 1, 50);
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(ErrorReportsTest, TheImportErrorList)
{
    reports::Importfehlerliste(club(), {QStringLiteral("Adresse 17: Postleitzahl fehlt"),
                                        QStringLiteral("Mitglied 23: Abteilung 9 gibt es nicht")});
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(document(1)->Seitenformat(), prnDINA4Quer);
    expectPrintout(QStringLiteral("Importfehlerliste"));
}

} // namespace

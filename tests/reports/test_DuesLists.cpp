// The dues lists: the members with their dues keys and yearly amounts within ranges, and the dues preview per
// department and payment interval.

#include "ReportFixture.h"

#include "platform/MessageBoxes.h"
#include "reports/MemberReports.h"

namespace {

// Replaces the message box for the length of each test, so that a hint from a report is collected
// in messages and can be checked instead of waiting for a click.
class DuesListsTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // The call hands back the handler that was set before, which is kept for TearDown. The new
        // one captures this and must not stay installed after the fixture is gone. It answers as
        // if OK had been pressed.
        m_previousBox = platform::setMessageBoxHandler([this](const QString &text, int, const QString &title) {
            messages << title + QStringLiteral(": ") + text;
            return int(platform::vbOK);
        });
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: first the handler, then the base fixture.
        platform::setMessageBoxHandler(std::move(m_previousBox));
        ReportFixture::TearDown();
    }

    // Departments 2 (Fußball) and 3 (Tennis); keys 21 (monthly, 100 a year) and 22 (once, 50) of department 2, key
    // 31 (yearly, 60) of department 3. Anna: 21 and 31, and 22 ended yesterday; Carl: 21, left Tennis last year with
    // key 31; Ben: 21 only, with a telephone at work and no birth date.
    void addDues()
    {
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, JB, JB2, JB3, JB4, JB5) VALUES "
                               "(911, 'A', 2, 'Fußball', 0, 0, 0, 0, 0), (912, 'A', 3, 'Tennis', 0, 0, 0, 0, 0)"));
        // ABTEILUNG_NR, the last value, ties each key to its department; JB holds the yearly
        // amount.
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ZW, JB, JB2, JB3, JB4, JB5, "
                               "ABTEILUNG_NR) VALUES (921, 'B', 21, 'Fußball monatlich', '1', 4, 100, 0, 0, 0, 0, 2), "
                               "(922, 'B', 22, 'Aufnahmegebühr', '1', 5, 50, 0, 0, 0, 0, 2), "
                               "(931, 'B', 31, 'Tennis', '1', 1, 60, 0, 0, 0, 0, 3)"));
        // Row ID, address number and member number differ for each person (1, 42 and 7 for Anna),
        // so a mix-up of these columns shows in the lists. Ben's birth date is a literal NULL,
        // hence two parameters for three rows.
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, STRASSE, PLZ, "
                               "ORT, GEBTAG, ZAHLART, KZEHEMALIG) VALUES "
                               "(1, 42, 42, 7, 'Anna', 'Berger', 'Lindenweg 3', '12345', 'Altdorf', ?, 'RE', FALSE), "
                               "(2, 43, 43, 8, 'Carl', 'Mohr', 'Am Markt 1', '12346', 'Neudorf', ?, 'RE', FALSE), "
                               "(3, 44, 44, 9, 'Ben', 'Adler', 'Gasse 2', '12347', 'Bergheim', NULL, 'RE', FALSE)"),
                {day(1980, 5, 24), day(1990, 1, 2)});
        execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (1, 42, 1, '0711 123'), "
                               "(2, 44, 2, '0711 999')"));
        // Six dates for five rows: the fifth, 30 June 2025, is the day Carl left Tennis, and the
        // sixth is Ben's entry.
        execute(
            QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, EINTRITT, AUSTRITT) VALUES "
                           "(1, 42, 2, 'A', ?, NULL), (2, 42, 3, 'A', ?, NULL), (3, 43, 2, 'A', ?, NULL), "
                           "(4, 43, 3, 'A', ?, ?), (5, 44, 2, 'A', ?, NULL)"),
            {day(2015, 4, 1), day(2018, 1, 1), day(2016, 1, 1), day(2016, 1, 1), day(2025, 6, 30), day(2020, 1, 1)});
        // The only end date belongs to Anna's key 22. Carl's key 31 has none and stays open
        // although he has left the department.
        execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS, DATUM2) VALUES "
                               "(1, 'B', 42, 2, 21, NULL), (2, 'B', 42, 3, 31, NULL), (3, 'B', 42, 2, 22, ?), "
                               "(4, 'B', 43, 2, 21, NULL), (5, 'B', 43, 3, 31, NULL), (6, 'B', 44, 2, 21, NULL)"),
                {day(2026, 12, 12)});
    }

    // Each entry reads "title: text", in the order in which the boxes came up.
    QStringList messages;

private:
    platform::MessageBoxHandler m_previousBox;
};

TEST_F(DuesListsTest, MembersWithTheirDues)
{
    addDues();
    // -1 leaves a bound open; the order is dues key from and to, then department from and to.
    reports::Mitgliedsbeitrag(club(), -1, -1, -1, -1);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(windows, (QStringList{QStringLiteral("Drucker"), QStringLiteral("Vorschau")}));
    expectPrintout(QStringLiteral("Mitgliedsbeitrag"));
}

TEST_F(DuesListsTest, RangesOfDepartmentsAndDuesKeys)
{
    addDues();
    // The first two cases reach key 31 by department and by key. Both expect Carl, whose key is
    // still open, and drop Ben, who has key 21 only. The third keeps key 21 alone: one dues line
    // for each of the three members.
    const struct
    {
        qint32 bsVon, bsBis, abtVon, abtBis;
        QStringList members;
        int duesLines;
    } cases[] = {
        {-1, -1, 3, -1, {QStringLiteral("Berger, Anna (7)"), QStringLiteral("Mohr, Carl (8)")}, 2},
        {31, -1, -1, -1, {QStringLiteral("Berger, Anna (7)"), QStringLiteral("Mohr, Carl (8)")}, 2},
        {-1,
         21,
         -1,
         5,
         {QStringLiteral("Adler, Ben (9)"), QStringLiteral("Berger, Anna (7)"), QStringLiteral("Mohr, Carl (8)")},
         3},
    };
    for (const auto &c : cases) {
        reports::Mitgliedsbeitrag(club(), c.bsVon, c.bsBis, c.abtVon, c.abtBis);
        QStringList listed;
        int duesLines = 0;
        for (const QString &line : printout()) {
            // A member line has text right after the bar and the number in brackets; the column
            // heading is excluded by its "Mitg-Nr". The length is tested before at(1), which needs
            // an existing character.
            if (line.startsWith(QStringLiteral("|")) && line.size() > 20 && line.at(1) != QLatin1Char(' ') &&
                line.contains(QLatin1Char('(')) && !line.contains(QStringLiteral("Mitg-Nr")))
                listed << line.mid(1, 42).trimmed();
            // Dues lines are blank for 74 characters after the bar, so no line can count both as a
            // member and as dues.
            if (line.startsWith(QStringLiteral("|") + QString(74, QLatin1Char(' '))))
                ++duesLines;
        }
        // Compares the order too, which is by surname: Adler, Berger, Mohr. The two lower bounds
        // are enough to tell the cases apart in a failure.
        EXPECT_EQ(listed, c.members) << c.bsVon << " " << c.abtVon;
        EXPECT_EQ(duesLines, c.duesLines) << c.bsVon << " " << c.abtVon;
    }
}

TEST_F(DuesListsTest, ThePreviewPerDepartmentAndInterval)
{
    addDues();
    reports::Beitragsvorschau(club(), QString(), QString());
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // With keys in use the hint of the next test must not appear.
    EXPECT_TRUE(messages.isEmpty());
    expectPositions(QStringLiteral("Beitragsvorschau"));
}

TEST_F(DuesListsTest, APreviewWithoutKeysInUseSaysSoAndKeepsItsZeroTotals)
{
    // addDues() is left out on purpose, so the test adds no departments, members or keys.
    reports::Beitragsvorschau(club(), QString(), QString());
    // Must stop the test on a wrong count, since first() may not be called on an empty list.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Hinweis: Es konnten keine Daten ermittelt werden.")));
    // Joined into one text because contains() on a list would only match a complete entry, not a
    // part of it.
    EXPECT_TRUE(positions().join(QLatin1Char('\n')).contains(QStringLiteral("|SUMME")));
}

} // namespace

// The DTAUS bank file against the published record layout: every expected byte is put together here, field by
// field, from the layout's positions and widths, never by the writer.

#include "DtausLayout.h"

#include "platform/Clock.h"
#include "tavoro/collection/DtausFile.h"
#include "tavoro/collection/DtausRecords.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

namespace {

class DtausFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        platform::setFixedNow(QDateTime(QDate(2026, 12, 13), QTime(15, 30, 0)));
    }
    void TearDown() override { platform::setFixedNow(QDateTime()); }

    const dtaus::Account club{QStringLiteral("37050198"), QStringLiteral("1234567"), QStringLiteral("SV Grün-Weiß")};
    QTemporaryDir folder;
};

dtaus::Payment dtausPayment(const char *blz, const char *konto, const QString &name, qint64 cents,
                       QStringList purpose)
{
    return {QString::fromLatin1(blz), QString::fromLatin1(konto), name, money::Amount::fromCents(cents),
            std::move(purpose), QString()};
}

} // namespace

TEST_F(DtausFileTest, DebitFileIsThePublishedLayoutByteForByte)
{
    dtaus::DtausFile file(dtaus::Kind::Lastschrift, club);
    ASSERT_TRUE(file.Begin(folder.path()));
    // Umlauts in the name, an accent folded, a purpose over both extension parts.
    ASSERT_TRUE(file.Add(dtausPayment("50010517", "987654321", QStringLiteral("Jörg Müller-Éßer"), 12345,
                                 {QStringLiteral("MNR. 1001,1002"), QStringLiteral("Jahresbeitrag 2026"),
                                  QStringLiteral("Abteilung Fußball")})));
    ASSERT_TRUE(file.Add(dtausPayment("10020030", "42", QStringLiteral("Anna Schmidt"), 3000,
                                 {QStringLiteral("MNR. 7"), QStringLiteral("Beitrag")})));
    ASSERT_TRUE(file.Add(dtausPayment("10020030", "1", QStringLiteral("Bo"), 5, {QStringLiteral("MNR. 8")})));
    ASSERT_TRUE(file.Finish()) << file.Fehler().join(u'\n').toStdString();

    QByteArray expected = dtausHeaderA("LK");
    expected += dtausRecordC("05", "50010517", "987654321", "12345", "J\x5CRG M\x5DLLER-E\x7E" "ER",
                        {"MNR. 1001,1002", "JAHRESBEITRAG 2026", "ABTEILUNG FU\x7E" "BALL"});
    expected += dtausRecordC("05", "10020030", "42", "3000", "ANNA SCHMIDT", {"MNR. 7", "BEITRAG"});
    expected += dtausRecordC("05", "10020030", "1", "5", "BO", {"MNR. 8"});
    // 987654321 + 42 + 1; 50010517 + 10020030 * 2; 123,45 + 30,00 + 0,05.
    expected += dtausFooterE("3", "987654364", "70050577", "15350");
    EXPECT_EQ(expected.size(), 128 + 3 * 256 + 128);

    const QString path = QDir(folder.path()).filePath(QStringLiteral("13122026_1530/DTAUS1.TXT"));
    EXPECT_EQ(file.Path(), path);
    const QByteArray written = dtausReadAll(path);
    ASSERT_EQ(written.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        ASSERT_EQ(written[i], expected[i]) << "byte " << i + 1;
    EXPECT_EQ(file.Anzahl(), 3);
    EXPECT_EQ(file.Summe(), money::Amount::fromCents(15350));
}

TEST_F(DtausFileTest, TransferFileIsACreditFileWithTheTransferKey)
{
    dtaus::DtausFile file(dtaus::Kind::Gutschrift, club);
    ASSERT_TRUE(file.Begin(folder.path()));
    ASSERT_TRUE(file.Add(dtausPayment("50010517", "555", QStringLiteral("Kassenwart"), 9999,
                                 {QStringLiteral("Auslagen November")})));
    ASSERT_TRUE(file.Finish());
    const QByteArray expected = dtausHeaderA("GK") +
                                dtausRecordC("51", "50010517", "555", "9999", "KASSENWART", {"AUSLAGEN NOVEMBER"}) +
                                dtausFooterE("1", "555", "50010517", "9999");
    EXPECT_EQ(dtausReadAll(file.Path()), expected);
}

TEST_F(DtausFileTest, ASecondFileInTheSameMinuteGetsAFolderOfItsOwn)
{
    QStringList paths;
    for (int n = 0; n < 2; ++n) {
        dtaus::DtausFile file(dtaus::Kind::Lastschrift, club);
        ASSERT_TRUE(file.Begin(folder.path()));
        ASSERT_TRUE(file.Add(dtausPayment("50010517", "1", QStringLiteral("A"), 100 * (n + 1), {QStringLiteral("X")})));
        ASSERT_TRUE(file.Finish());
        paths << file.Path();
    }
    EXPECT_EQ(paths[0], QDir(folder.path()).filePath(QStringLiteral("13122026_1530/DTAUS1.TXT")));
    EXPECT_EQ(paths[1], QDir(folder.path()).filePath(QStringLiteral("13122026_1530_2/DTAUS1.TXT")));
    // Each is one whole file: A, one C, E.
    for (int n = 0; n < 2; ++n) {
        const QByteArray bytes = dtausReadAll(paths[n]);
        ASSERT_EQ(bytes.size(), 128 + 256 + 128);
        EXPECT_EQ(bytes.mid(128 + 256 + 64, 13), dtausNum(QByteArray::number(100 * (n + 1)), 13));
    }
}

TEST_F(DtausFileTest, RefusedValuesWriteNoRecordAndNameTheReason)
{
    struct Case
    {
        const char *what;
        dtaus::Payment payment;
        const char *reason;
    };
    const QStringList purpose{QStringLiteral("Beitrag")};
    const std::vector<Case> cases{
        {"account of eleven digits", dtausPayment("50010517", "12345678901", QStringLiteral("A"), 100, purpose),
         "Die Kontonummer „12345678901“ hat nicht 1 bis 10 Ziffern."},
        {"account with a blank", dtausPayment("50010517", "123 45", QStringLiteral("A"), 100, purpose),
         "Die Kontonummer „123 45“ hat nicht 1 bis 10 Ziffern."},
        {"bank code of seven digits", dtausPayment("5001051", "1", QStringLiteral("A"), 100, purpose),
         "Die Bankleitzahl „5001051“ hat nicht genau 8 Ziffern."},
        {"name of 28 characters", dtausPayment("50010517", "1", QString(28, u'x'), 100, purpose),
         "ist länger als 27 Zeichen."},
        {"purpose of 28 characters", dtausPayment("50010517", "1", QStringLiteral("A"), 100, {QString(28, u'y')}),
         "ist länger als 27 Zeichen."},
        {"a character outside DIN 66003", dtausPayment("50010517", "1", QStringLiteral("Jérôme"), 100, purpose),
         "Das Zeichen „ô“"},
        {"no amount", dtausPayment("50010517", "1", QStringLiteral("A"), 0, purpose), "ist nicht größer als 0."},
    };
    dtaus::DtausFile file(dtaus::Kind::Lastschrift, club);
    ASSERT_TRUE(file.Begin(folder.path()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype errors = file.Fehler().size();
        EXPECT_FALSE(file.Add(c.payment));
        ASSERT_EQ(file.Fehler().size(), errors + 1);
        EXPECT_TRUE(file.Fehler().last().contains(QString::fromUtf8(c.reason))) << file.Fehler().last().toStdString();
    }
    ASSERT_TRUE(file.Finish());
    EXPECT_EQ(file.Anzahl(), 0);
    EXPECT_EQ(dtausReadAll(file.Path()).size(), 128 + 128);
}

TEST_F(DtausFileTest, AnAbortedFileLeavesNothingBehind)
{
    {
        dtaus::DtausFile file(dtaus::Kind::Lastschrift, club);
        ASSERT_TRUE(file.Begin(folder.path()));
        ASSERT_TRUE(file.Add(dtausPayment("50010517", "1", QStringLiteral("A"), 100, {})));
        file.Abort();
    }
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    dtaus::Account wrong = club;
    wrong.KONTO_NR = QStringLiteral("12345678901");
    dtaus::DtausFile refused(dtaus::Kind::Lastschrift, wrong);
    EXPECT_FALSE(refused.Begin(folder.path()));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The DTAUS bank file against the published record layout: every expected byte is put together here, field by
// field, from the layout's positions and widths, never by the writer.

#include "DtausLayout.h"
#include "PlantedLinks.h"

#include "platform/Clock.h"
#include "tavoro/collection/DtausFile.h"
#include "tavoro/collection/DtausRecords.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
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

dtaus::Payment dtausPayment(const char *blz, const char *konto, const QString &name, qint64 cents, QStringList purpose)
{
    return {QString::fromLatin1(blz),        QString::fromLatin1(konto), name,
            money::Amount::fromCents(cents), std::move(purpose),         QString()};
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
    // Complete, but not under its name until what it pays is booked.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("13122026_1530/DTAUS1.TXT"));
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_TRUE(file.PutInPlace()) << file.Fehler().join(u'\n').toStdString();

    QByteArray expected = dtausHeaderA("LK");
    expected += dtausRecordC("05", "50010517", "987654321", "12345",
                             "J\x5CRG M\x5DLLER-E\x7E"
                             "ER",
                             {"MNR. 1001,1002", "JAHRESBEITRAG 2026",
                              "ABTEILUNG FU\x7E"
                              "BALL"});
    expected += dtausRecordC("05", "10020030", "42", "3000", "ANNA SCHMIDT", {"MNR. 7", "BEITRAG"});
    expected += dtausRecordC("05", "10020030", "1", "5", "BO", {"MNR. 8"});
    // 987654321 + 42 + 1; 50010517 + 10020030 * 2; 123,45 + 30,00 + 0,05.
    expected += dtausFooterE("3", "987654364", "70050577", "15350");
    EXPECT_EQ(expected.size(), 128 + 3 * 256 + 128);

    EXPECT_EQ(file.Path(), path);
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{QStringLiteral("DTAUS1.TXT")});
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
    ASSERT_TRUE(file.Add(
        dtausPayment("50010517", "555", QStringLiteral("Kassenwart"), 9999, {QStringLiteral("Auslagen November")})));
    ASSERT_TRUE(file.Finish() && file.PutInPlace());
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
        ASSERT_TRUE(file.Finish() && file.PutInPlace());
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

// The file's folder may be written by the club's group while the run books what it pays: a link put at the file's
// name meanwhile, to a file of the user's or to nothing, is not written through. The file stays complete under its
// first name, for the club to rename, also once its writer ended, and what the link points to stays as it was.
TEST_F(DtausFileTest, ALinkAtTheFilesNameKeepsItUnderItsFirstName)
{
    const testfiles::Outside outside;
    for (const testfiles::LinkTo to : testfiles::linkTargets) {
        SCOPED_TRACE(testfiles::described(to));
        QString path;
        {
            dtaus::DtausFile file(dtaus::Kind::Lastschrift, club);
            ASSERT_TRUE(file.Begin(folder.path()));
            ASSERT_TRUE(file.Add(dtausPayment("50010517", "1", QStringLiteral("A"), 100, {QStringLiteral("X")})));
            ASSERT_TRUE(file.Finish());
            path = file.Path();
            ASSERT_TRUE(outside.plant(path, to));
            EXPECT_FALSE(file.PutInPlace());
            EXPECT_EQ(file.Fehler().last(),
                      QStringLiteral("Die Datei %1.unfertig konnte nicht in %1 umbenannt werden; sie "
                                     "ist vollständig und kann so umbenannt werden.")
                          .arg(path));
        }
        // Kept when the writer ends as well: what it pays is booked (the writer removed it as it ended).
        EXPECT_TRUE(QFileInfo(path).isSymLink());
        EXPECT_EQ(dtausReadAll(path + QStringLiteral(".unfertig")).size(), 128 + 256 + 128);
        EXPECT_EQ(outside.changed(), "");
    }
}

// A file is held from its beginning until it takes its name, so that the run list of another club looking at the
// same folder never takes a file being written for one left; once its writer let go (put in place, given up, or the
// program ended) it is held no more.
TEST_F(DtausFileTest, AFileIsHeldWhileItIsWritten)
{
    QString unfinished;
    {
        dtaus::DtausFile file(dtaus::Kind::Lastschrift, club);
        ASSERT_TRUE(file.Begin(folder.path()));
        unfinished = file.Path() + QStringLiteral(".unfertig");
        EXPECT_TRUE(dtaus::DtausFile::isBeingWritten(unfinished)) << "begun";
        ASSERT_TRUE(file.Add(dtausPayment("50010517", "1", QStringLiteral("A"), 100, {QStringLiteral("X")})));
        ASSERT_TRUE(file.Finish());
        EXPECT_TRUE(dtaus::DtausFile::isBeingWritten(unfinished)) << "complete, its bookings not yet committed";
        ASSERT_TRUE(file.PutInPlace());
        EXPECT_FALSE(dtaus::DtausFile::isBeingWritten(file.Path())) << "in place";
    }
    dtaus::DtausFile given(dtaus::Kind::Lastschrift, club);
    ASSERT_TRUE(given.Begin(folder.path()));
    unfinished = given.Path() + QStringLiteral(".unfertig");
    given.Abort();
    EXPECT_FALSE(dtaus::DtausFile::isBeingWritten(unfinished)) << "given up";
    EXPECT_FALSE(QFileInfo::exists(unfinished));
}

// Only what cutting would change in meaning refuses a payment: the account, the bank code, the amount.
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
        {"account 0", dtausPayment("50010517", "0000", QStringLiteral("A"), 100, purpose),
         "Die Kontonummer „0000“ ist 0."},
        {"bank code of seven digits", dtausPayment("5001051", "1", QStringLiteral("A"), 100, purpose),
         "Die Bankleitzahl „5001051“ hat nicht genau 8 Ziffern."},
        {"bank code beginning with 0", dtausPayment("05001051", "1", QStringLiteral("A"), 100, purpose),
         "Die Bankleitzahl „05001051“ beginnt mit 0; keine Bankleitzahl beginnt mit 0 oder 9."},
        {"bank code of zeros", dtausPayment("00000000", "1", QStringLiteral("A"), 100, purpose), "beginnt mit 0"},
        {"bank code beginning with 9", dtausPayment("95001051", "1", QStringLiteral("A"), 100, purpose),
         "beginnt mit 9"},
        {"no amount", dtausPayment("50010517", "1", QStringLiteral("A"), 0, purpose), "ist nicht größer als 0."},
        {"four purpose lines", dtausPayment("50010517", "1", QStringLiteral("A"), 100, {"1", "2", "3", "4"}),
         "Mehr als drei Zeilen Verwendungszweck."},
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
    ASSERT_TRUE(file.Finish() && file.PutInPlace());
    EXPECT_EQ(file.Anzahl(), 0);
    EXPECT_EQ(dtausReadAll(file.Path()).size(), 128 + 128);
}

// A text never refuses its payment: it is cut to its field, upper-cased, the accents the bank cannot read folded,
// and any character outside the layout's set (A-Z, 0-9, blank, . , & - / + * $ %, Ä Ö Ü ß) written as a blank.
TEST_F(DtausFileTest, TextsAreCutToTheirFieldsAndWrittenInTheLayoutsSet)
{
    const struct
    {
        QString text;
        QString layout;
    } characters[] = {
        {QStringLiteral("O'Brien"), QStringLiteral("O BRIEN")},
        {QStringLiteral("Jugend (U18)"), QStringLiteral("JUGEND  U18 ")},
        {QStringLiteral("Müller-Lüdenscheidt & Söhne"), QStringLiteral("MÜLLER-LÜDENSCHEIDT & SÖHNE")},
        {QStringLiteral("Straße 1/2 + 3*4 $5 %6, 7."), QStringLiteral("STRAßE 1/2 + 3*4 $5 %6, 7.")},
        {QStringLiteral("Jérôme Àlvarez"), QStringLiteral("JER ME ALVAREZ")},
        // Every printable ASCII character outside the set, and some beyond it.
        {QStringLiteral("a=b?[c]{d}~@€_#!<>§:;\"'`^|\\"), QStringLiteral("A B  C  D") + QString(18, u' ')},
    };
    for (const auto &c : characters) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(dtaus::toLayoutText(c.text), c.layout);
    }

    // The longest names and purposes of a club, cut where their fields end; the club's name too.
    dtaus::Account longClub = club;
    longClub.NAME = QStringLiteral("Turn- und Sportverein Grün-Weiß Hohenzollern"); // 44 characters
    dtaus::DtausFile file(dtaus::Kind::Lastschrift, longClub);
    ASSERT_TRUE(file.Begin(folder.path()));
    ASSERT_TRUE(file.Add(
        dtausPayment("50010517", "4711", QStringLiteral("Schmidt-Hohenzollern, Maximilian"), 4200,
                     {QStringLiteral("MNR. 1001,1001,1001,1001,1001"),
                      QStringLiteral("Mitgliedsbeitrag Erwachsene 2026"), QStringLiteral("Jugend (U18), O'Brien")})));
    ASSERT_TRUE(file.Finish() && file.PutInPlace());
    const QByteArray bytes = dtausReadAll(file.Path());
    ASSERT_EQ(bytes.size(), 128 + 256 + 128);
    const QByteArray a = bytes.left(128);
    const QByteArray c = bytes.mid(128, 256);
    EXPECT_EQ(a.mid(23, 27), "TURN- UND SPORTVEREIN GR\x5DN-");
    EXPECT_EQ(c.mid(93, 27), "SCHMIDT-HOHENZOLLERN, MAXIM");
    EXPECT_EQ(c.mid(128, 27), "TURN- UND SPORTVEREIN GR\x5DN-");
    EXPECT_EQ(c.mid(155, 27), "MNR. 1001,1001,1001,1001,10");
    EXPECT_EQ(c.left(4), "0245");
    EXPECT_EQ(c.mid(185, 2 + 29 + 29), "0202MITGLIEDSBEITRAG ERWACHSENE02JUGEND  U18 , O BRIEN      ");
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

    // A finished file that never takes its name (its bookings were not committed) goes with its folder.
    {
        dtaus::DtausFile file(dtaus::Kind::Lastschrift, club);
        ASSERT_TRUE(file.Begin(folder.path()));
        ASSERT_TRUE(file.Add(dtausPayment("50010517", "1", QStringLiteral("A"), 100, {})));
        ASSERT_TRUE(file.Finish());
    }
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // The club's own account and the folder are checked before anything is made; an empty folder name would
    // write into whatever folder the program runs in.
    dtaus::Account wrongAccount = club;
    wrongAccount.KONTO_NR = QStringLiteral("12345678901");
    dtaus::Account wrongBank = club;
    wrongBank.BLZ = QStringLiteral("00000000");
    const struct
    {
        dtaus::Account account;
        QString folder;
        const char *reason;
    } refusals[] = {
        {wrongAccount, folder.path(), "Konto des Auftraggebers: Die Kontonummer „12345678901“"},
        {wrongBank, folder.path(), "Konto des Auftraggebers: Die Bankleitzahl „00000000“ beginnt mit 0"},
        {club, QString(), "Es wurde kein Ordner für die Datei angegeben."},
        {club, QStringLiteral("  "), "Es wurde kein Ordner für die Datei angegeben."},
    };
    const QStringList workingFolder = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.reason);
        dtaus::DtausFile refused(dtaus::Kind::Lastschrift, r.account);
        EXPECT_FALSE(refused.Begin(r.folder));
        ASSERT_EQ(refused.Fehler().size(), 1);
        EXPECT_TRUE(refused.Fehler()[0].startsWith(QString::fromUtf8(r.reason))) << refused.Fehler()[0].toStdString();
    }
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), workingFolder);
}

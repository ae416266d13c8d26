// The DATEV handover: the chooser, the files read back by a reader written from the published layout (separate
// from the writer) and compared booking by booking with the posted bookings the year holds, the kept settlement
// number, the warning before a batch goes out a second time, and what is refused.

#include "ExchangeFixture.h"

#include "backup/accounting/DatevExport.h"
#include "backup/accounting/fFIBUDatev.h"
#include "controls/basisTextbox.h"
#include "platform/DataGrid.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QTreeView>

namespace {

class DatevExport : public ExchangeFixture
{
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        if (HasFatalFailure())
            return;
        client->setDATEV_BERATERNR(QStringLiteral("29098"));
        client->setDATEV_MANDANTENNR(QStringLiteral("55003"));
        client->Apply();
    }

    // The chooser answered: the batches as offered, the two numbers typed, "Starten".
    void startWith(const char *abrechnungsnummer, const char *datentraeger)
    {
        formScript = [=, this](QDialog &form) {
            auto &chooser = static_cast<exchange::fFIBUDatev &>(form);
            offered = chooser.StapelIDs();
            offeredSettlement = chooser.DATEVAbrechnungsnummer();
            chooser.findChild<basisTextbox *>(QStringLiteral("txtAbrechnungsnummer"))
                ->setText(QLatin1String(abrechnungsnummer));
            chooser.findChild<basisTextbox *>(QStringLiteral("txtDatentraegernummer"))
                ->setText(QLatin1String(datentraeger));
            click(form, "cmdStarten");
        };
    }

    QStringList exportFolders() const
    {
        return QDir(exportFolder + QStringLiteral("DATEV")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // The posted bookings of the closed batches as the year holds them, by date and voucher: sign and cents, the
    // accounts, day and month, the voucher.
    QStringList storedBookings()
    {
        QStringList rows;
        year->myDbLayer()->ReadRows(
            QStringLiteral("SELECT HABEN_SOLL, BETRAGSOLL, BETRAGHABEN, KONTO, GEGENKONTO, BELEG_DAT, BELEG_NR FROM "
                           "BUCHUNGEN WHERE STAPELNR IN (41, 43) AND KZGEBUCHT = TRUE AND (BETRAGSOLL <> 0 OR "
                           "BETRAGHABEN <> 0) ORDER BY BELEG_DAT, BELEG_NR"),
            {}, QStringLiteral("Test"), QStringLiteral("storedBookings"), [&rows](DBRecordset &row) {
                const bool debit = row.Value(0).toString() == QLatin1String("S");
                const qint64 cents = qRound64((debit ? row.Value(1) : row.Value(2)).toDouble() * 100);
                const QDate date = row.Value(5).toDateTime().date();
                rows << QStringLiteral("%1|%2|%3|%4.%5|%6")
                            .arg(debit ? cents : -cents)
                            .arg(row.Value(3).toInt())
                            .arg(row.Value(4).toInt())
                            .arg(date.day())
                            .arg(date.month())
                            .arg(row.Value(6).toInt() > 0 ? QString::number(row.Value(6).toInt()) : QString());
                return true;
            });
        return rows;
    }

    QList<qint32> offered;
    qint32 offeredSettlement = 0;
};

TEST_F(DatevExport, TheDataFileReadsBackBookingByBookingAsTheYearHoldsThem)
{
    if (pythonMissing())
        GTEST_SKIP() << "python3 runs the independent reader";
    startWith("12", "3");
    exchange::BuchungenAnDatev(club(), nullptr);
    EXPECT_EQ(formsShown, QStringList{QStringLiteral("fFIBUDatev")});
    EXPECT_EQ(offered, (QList<qint32>{41, 43})) << "every closed batch is offered and chosen";
    EXPECT_EQ(offeredSettlement, 1);
    ASSERT_EQ(exportFolders().size(), 1) << lastMessage().toStdString();
    const QString folder = exportFolder + QStringLiteral("DATEV/") + exportFolders().first() + QLatin1Char('/');
    EXPECT_EQ(lastMessage(), QStringLiteral("Ihre DATEV-Daten wurden in das Verzeichnis: \r\n") + folder +
                                 QStringLiteral("\r\n erfolgreich exportiert."));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{QStringLiteral("ED00001"), QStringLiteral("EV01")}));

    const QJsonObject handover = readByPython("read_kne.py", folder);
    const QJsonObject control = handover.value(QStringLiteral("control")).toObject();
    EXPECT_EQ(control.value(QStringLiteral("datentraeger")).toString(), QStringLiteral("003"));
    EXPECT_EQ(control.value(QStringLiteral("berater")).toInt(), 29098);
    EXPECT_EQ(control.value(QStringLiteral("dateien")).toInt(), 1);
    const QJsonObject read = handover.value(QStringLiteral("files")).toArray().first().toObject();
    EXPECT_EQ(read.value(QStringLiteral("bloecke")).toInt(), QFileInfo(folder + QStringLiteral("ED00001")).size() / 256);
    const QJsonObject header = read.value(QStringLiteral("header")).toObject();
    EXPECT_EQ(header.value(QStringLiteral("berater")).toInt(), 29098);
    EXPECT_EQ(header.value(QStringLiteral("mandant")).toInt(), 55003);
    EXPECT_EQ(header.value(QStringLiteral("abrechnungsnummer")).toInt(), 12);
    EXPECT_EQ(header.value(QStringLiteral("jahr")).toInt(), 26);
    EXPECT_EQ(header.value(QStringLiteral("datentraeger")).toString(), QStringLiteral("003"));
    EXPECT_EQ(header.value(QStringLiteral("von")).toString(), QStringLiteral("010126"));
    EXPECT_EQ(header.value(QStringLiteral("bis")).toString(), QStringLiteral("311226"));
    EXPECT_EQ(read.value(QStringLiteral("version")).toString(), QStringLiteral("1,4,4,SELF"));

    QStringList written;
    qint64 total = 0;
    for (const QJsonValue &entry : read.value(QStringLiteral("bookings")).toArray()) {
        const QJsonObject b = entry.toObject();
        const qint64 umsatz = qint64(b.value(QStringLiteral("umsatz")).toDouble());
        total += qAbs(umsatz);
        written << QStringLiteral("%1|%2|%3|%4.%5|%6")
                       .arg(umsatz)
                       .arg(b.value(QStringLiteral("konto")).toInt())
                       .arg(b.value(QStringLiteral("gegenkonto")).toInt())
                       .arg(b.value(QStringLiteral("tag")).toInt())
                       .arg(b.value(QStringLiteral("monat")).toInt())
                       .arg(b.value(QStringLiteral("beleg")).toString());
        EXPECT_EQ(b.value(QStringLiteral("waehrung")).toString(), QStringLiteral("EUR"));
    }
    // The booking of nothing, the unposted one and the open batch's are not handed over.
    EXPECT_EQ(written, storedBookings());
    EXPECT_EQ(written.size(), 4);
    EXPECT_EQ(qint64(read.value(QStringLiteral("summe")).toDouble()), total);
    const QJsonArray bookings = read.value(QStringLiteral("bookings")).toArray();
    // Umlauts written out: the texts stay readable whatever code page the adviser's program assumes.
    EXPECT_EQ(bookings[0].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Eroeffnung"));
    EXPECT_EQ(bookings[1].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Trikots; \"Heim\""));
    // Without accents and apostrophes, cut to 30 characters.
    EXPECT_EQ(bookings[3].toObject().value(QStringLiteral("text")).toString(),
              QStringLiteral("Miete Vereinsheims Halle Dezem"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(DatevExport, TheNextExportOffersTheFollowingNumberAndWarnsBeforeABatchGoesOutAgain)
{
    startWith("12", "1");
    exchange::BuchungenAnDatev(club(), nullptr);
    ASSERT_EQ(exportFolders().size(), 1) << lastMessage().toStdString();

    startWith("13", "1");
    answers = {platform::vbNo};
    messages.clear();
    exchange::BuchungenAnDatev(club(), nullptr);
    EXPECT_EQ(offeredSettlement, 13);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(
        QStringLiteral("Die folgenden Abrechnungsnummern wurden bereits an DATEV exportiert: 5 (am ")))
        << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral(", 7 (am "))) << messages[0].text.toStdString();
    EXPECT_EQ(exportFolders().size(), 1);
    EXPECT_EQ(exchange::datevLastSettlement(*year->myDbLayer()), 12) << "a declined export records nothing";

    answers = {platform::vbYes};
    exchange::BuchungenAnDatev(club(), nullptr);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Ihre DATEV-Daten wurden"))) << lastMessage().toStdString();
    EXPECT_EQ(exchange::datevLastSettlement(*year->myDbLayer()), 13);
}

TEST_F(DatevExport, RefusalsWriteNothing)
{
    struct Case
    {
        const char *what;
        std::function<void()> arrange;
        std::function<void(QDialog &)> chooser;
        QString message;
    };
    const Case cases[] = {
        {"an empty choice",
         {},
         [](QDialog &form) {
             auto *grid = form.findChild<platform::DataGrid *>(QStringLiteral("GridEX"));
             grid->View()->selectionModel()->clearSelection();
             form.findChild<QAbstractButton *>(QStringLiteral("cmdStarten"))->click();
             EXPECT_NE(form.result(), QDialog::Accepted);
             form.findChild<QAbstractButton *>(QStringLiteral("cmdAbbrechen"))->click();
         },
         QStringLiteral("Bitte wählen Sie mindestens eine Abrechnungsnummer für den Export aus.")},
        {"a settlement number out of range",
         {},
         [](QDialog &form) {
             form.findChild<basisTextbox *>(QStringLiteral("txtAbrechnungsnummer"))->setText(QStringLiteral("0"));
             form.findChild<QAbstractButton *>(QStringLiteral("cmdStarten"))->click();
             form.findChild<QAbstractButton *>(QStringLiteral("cmdAbbrechen"))->click();
         },
         QStringLiteral("Bitte geben Sie als nächste Abrechnungsnummer bei DATEV eine Zahl von 1 bis 9999 ein.")},
        {"no adviser number",
         [this] {
             client->setDATEV_BERATERNR(QString());
             client->Apply();
         },
         [](QDialog &form) { form.findChild<QAbstractButton *>(QStringLiteral("cmdStarten"))->click(); },
         QStringLiteral("Der DATEV-Export ist fehlgeschlagen: Bitte tragen Sie beim Mandanten die DATEV-Beraternummer "
                        "(bis zu 7 Ziffern) und die DATEV-Mandantennummer (bis zu 5 Ziffern) ein.")},
        {"no right",
         [this] { execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE ID_USER = ?"), {admin->ID()}); },
         [](QDialog &) { ADD_FAILURE() << "the chooser opens without the right"; },
         QStringLiteral("Sie besitzen kein Recht, Daten zu exportieren.")},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        if (test.arrange)
            test.arrange();
        formScript = test.chooser;
        messages.clear();
        exchange::BuchungenAnDatev(club(), nullptr);
        EXPECT_EQ(lastMessage(), test.message);
        EXPECT_TRUE(exportFolders().size() <= 1);
        EXPECT_EQ(exchange::datevLastSettlement(*year->myDbLayer()), 0);
        EXPECT_TRUE(exchange::datevExportedBatches(*year->myDbLayer()).isEmpty());
    }
}

TEST_F(DatevExport, ManyBookingsFillSeveralBlocksWithoutARecordCrossingOne)
{
    if (pythonMissing())
        GTEST_SKIP() << "python3 runs the independent reader";
    for (qint32 i = 1; i <= 40; ++i)
        yearRow(QStringLiteral("INSERT INTO BUCHUNGEN (ID, STAPELNR, LFD_NR, HABEN_SOLL, KONTO, GEGENKONTO, "
                               "BETRAGSOLL, BETRAGHABEN, BELEG_DAT, BELEG_NR, BUCHTEXT, KZGEBUCHT) VALUES (?, 43, ?, "
                               "'S', 4900, 1000, ?, ?, ?, ?, ?, ?)"),
                {{200 + i, i, 1000.0 + i, 1000.0 + i, day(2026, 12, 1 + i % 28), 100 + i,
                  QStringLiteral("Übungsleiterpauschale Nr. %1 für Dezember").arg(i), true}});
    startWith("1", "1");
    exchange::BuchungenAnDatev(club(), nullptr);
    ASSERT_EQ(exportFolders().size(), 1) << lastMessage().toStdString();
    const QString folder = exportFolder + QStringLiteral("DATEV/") + exportFolders().first();
    QFile data(folder + QStringLiteral("/ED00001"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray bytes = data.readAll();
    EXPECT_GT(bytes.size(), 4 * 256);
    for (qsizetype block = 0; block < bytes.size(); block += 256)
        EXPECT_EQ(bytes.mid(block + 250, 6), QByteArray(6, '\0')) << "the last bytes of the block at " << block;
    const QJsonObject read =
        readByPython("read_kne.py", folder).value(QStringLiteral("files")).toArray().first().toObject();
    const QJsonArray bookings = read.value(QStringLiteral("bookings")).toArray();
    ASSERT_EQ(bookings.size(), 44);
    qint32 spelledOut = 0;
    for (const QJsonValue &entry : bookings)
        spelledOut += entry.toObject().value(QStringLiteral("text")).toString().startsWith(
            QStringLiteral("Uebungsleiterpauschale Nr. "));
    EXPECT_EQ(spelledOut, 40);
}

} // namespace

// The DATEV handover: the chooser, the files read back by a reader written from the published layout (separate
// from the writer) record by record and held against the club's balances, account by account, tax accounts
// included; the settlement number that goes round from 1 to 69, the warning before a batch goes out a second time,
// and what is refused without leaving anything behind.

#include "ExchangeFixture.h"

#include "backup/exchange/DatevExport.h"
#include "backup/exchange/ExchangeCommands.h"
#include "backup/exchange/fFIBUDatev.h"
#include "backup/exchange/KneFile.h"
#include "controls/basisTextbox.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/clsFIBUApplication.h"
#include "platform/DataGrid.h"
#include "shell/FrameActions.h"
#include "shell/FrameMenus.h"
#include "SwappedFolders.h"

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
        client->setDATEV_BERATERNAME(QStringLiteral("Steuerbüro Merten"));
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

    QList<qint32> offered;
    qint32 offeredSettlement = 0;
};

TEST_F(DatevExport, TheFilesReadBackWithEveryAmountAndEveryTaxOnItsAccount)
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
    EXPECT_EQ(control.value(QStringLiteral("beratername")).toString(), QStringLiteral("Steuerbue"));
    EXPECT_EQ(control.value(QStringLiteral("dateien")).toInt(), 1);
    const QJsonObject read = handover.value(QStringLiteral("files")).toArray().first().toObject();
    EXPECT_EQ(read.value(QStringLiteral("bloecke")).toInt(),
              QFileInfo(folder + QStringLiteral("ED00001")).size() / 256);
    const QJsonObject header = read.value(QStringLiteral("header")).toObject();
    EXPECT_EQ(header.value(QStringLiteral("berater")).toInt(), 29098);
    EXPECT_EQ(header.value(QStringLiteral("mandant")).toInt(), 55003);
    EXPECT_EQ(header.value(QStringLiteral("abrechnungsnummer")).toInt(), 12);
    EXPECT_EQ(header.value(QStringLiteral("jahr")).toInt(), 26);
    EXPECT_EQ(header.value(QStringLiteral("datentraeger")).toString(), QStringLiteral("003"));
    EXPECT_EQ(header.value(QStringLiteral("von")).toString(), QStringLiteral("010126"));
    EXPECT_EQ(header.value(QStringLiteral("bis")).toString(), QStringLiteral("311226"));
    EXPECT_EQ(header.value(QStringLiteral("passwort")).toString(), QStringLiteral("    "));
    EXPECT_EQ(read.value(QStringLiteral("version")).toString(), QStringLiteral("1,4,4,SELF"));

    // Each record as the adviser's program takes it: signed cents, account, contra account, day and month, voucher
    // and posting key; and what it does to the adviser's books, account by account (debit less credit).
    QStringList written;
    QMap<qint32, qint64> books;
    qint64 total = 0;
    for (const QJsonValue &entry : read.value(QStringLiteral("bookings")).toArray()) {
        const QJsonObject b = entry.toObject();
        const qint64 umsatz = qint64(b.value(QStringLiteral("umsatz")).toDouble());
        const qint32 konto = b.value(QStringLiteral("konto")).toInt();
        const qint32 gegenkonto = b.value(QStringLiteral("gegenkonto")).toInt();
        total += qAbs(umsatz);
        books[konto] += umsatz;
        books[gegenkonto] -= umsatz;
        const QJsonValue key = b.value(QStringLiteral("buschluessel"));
        written << QStringLiteral("%1|%2|%3|%4.%5|%6|%7")
                       .arg(umsatz)
                       .arg(konto)
                       .arg(gegenkonto)
                       .arg(b.value(QStringLiteral("tag")).toInt())
                       .arg(b.value(QStringLiteral("monat")).toInt())
                       .arg(b.value(QStringLiteral("beleg")).toString())
                       .arg(key.isUndefined() ? QString() : QString::number(key.toInt()));
        EXPECT_EQ(b.value(QStringLiteral("waehrung")).toString(), QStringLiteral("EUR"));
    }
    // The expense with input tax and the revenue with output tax each go as their net amount against the contra
    // account and their tax against the tax account, keyed 40 so that the adviser's automatic accounts take the
    // amounts as they stand; the booking of nothing, the unposted one and the open batch's are not handed over.
    EXPECT_EQ(written,
              (QStringList{QStringLiteral("100000|1000|9000|1.1|1|"), QStringLiteral("10000|4900|1000|3.1|12|40"),
                           QStringLiteral("1900|4900|1576|3.1|12|40"), QStringLiteral("-20000|8400|1000|10.2|13|40"),
                           QStringLiteral("-3800|8400|1776|10.2|13|40"), QStringLiteral("-5|1000|4200|31.12||")}));
    EXPECT_EQ(qint64(read.value(QStringLiteral("summe")).toDouble()), total);
    // The adviser's books are the club's: every account of the exported batches, the tax accounts included, has the
    // balance the club's accounting gives it.
    for (const qint32 account : {1000, 1576, 1776, 4200, 4900, 8400, 9000}) {
        fibu::SaldoFilter filter;
        filter.Kontonummer = account;
        filter.StapelIDs = QStringLiteral("41,43");
        filter.Gebucht = -1;
        filter.Quelle = year.get();
        const std::optional<fibu::Totals> club = accounting->GetSaldo(filter);
        ASSERT_TRUE(club) << account;
        EXPECT_EQ(books.value(account), (club->debit - club->credit).cents()) << account;
    }
    EXPECT_EQ(books.value(1576), -1900);
    EXPECT_EQ(books.value(1776), 3800);

    const QJsonArray bookings = read.value(QStringLiteral("bookings")).toArray();
    // Umlauts written out: the texts stay readable whatever code page the adviser's program assumes.
    EXPECT_EQ(bookings[0].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Eroeffnung"));
    EXPECT_EQ(bookings[1].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Trikots; \"Heim\""));
    EXPECT_EQ(bookings[2].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Trikots; \"Heim\""));
    // Without accents and apostrophes, cut to 30 characters.
    EXPECT_EQ(bookings[5].toObject().value(QStringLiteral("text")).toString(),
              QStringLiteral("Miete Vereinsheims Halle Dezem"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// "DATEV -> Buchungen..." is offered and says that this version takes nothing over from DATEV.
TEST_F(DatevExport, DatevToBookingsSaysThatThisVersionHasNoImport)
{
    exchange::registerExchangeCommands();
    const auto &entries = shell::menuEntries();
    const auto entry = std::find_if(entries.begin(), entries.end(), [](const shell::MenuEntry &e) {
        return QLatin1String(e.control) == QLatin1String("mnuFibuExtrasVONDATEV");
    });
    ASSERT_NE(entry, entries.end());
    EXPECT_EQ(entry->flags & (shell::MenuHidden | shell::MenuDisabled | shell::MenuUnavailable), 0);
    EXPECT_TRUE(shell::frameAction(QStringLiteral("mnuFibuExtrasVONDATEV")));
    exchange::BuchungenVonDatev();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Diese Funktion steht in dieser Version nicht zur Verfügung."));
    EXPECT_EQ(messages[0].title, QStringLiteral("Hinweis"));
    EXPECT_EQ(messages[0].style, platform::vbInformation);
}

// What a booking text may hold in the layout: its plain characters; the others are written out, dropped or given the
// nearest allowed one.
TEST(DatevTexts, BookingTextsHoldOnlyTheCharactersOfTheLayout)
{
    const std::pair<const char16_t *, const char *> cases[] = {
        {u"Übungsleiter Müßig", "Uebungsleiter Muessig"},
        {u"Café à la carte", "Cafe a la carte"},
        {u"Miete [Halle] {2026}", "Miete (Halle) (2026)"},
        {u"a|b\\c~d^e", "a/b/c-d e"},
        {u"5 € Porto", "5 EUR Porto"},
        {u"Zeile\tzwei", "Zeile zwei"},
        {u"Ⅻ 日本", "XII ??"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(exchange::kne::layoutText(QString::fromUtf16(text), 30), QByteArray(expected))
            << QString::fromUtf16(text).toStdString();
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

    // After 69 the numbers start again at 1.
    platform::setFixedNow(platform::now().addSecs(1));
    startWith("69", "1");
    answers = {platform::vbYes};
    exchange::BuchungenAnDatev(club(), nullptr);
    EXPECT_EQ(offeredSettlement, 14);
    platform::setFixedNow(platform::now().addSecs(1));
    startWith("1", "1");
    answers = {platform::vbYes};
    exchange::BuchungenAnDatev(club(), nullptr);
    EXPECT_EQ(offeredSettlement, 1);
    EXPECT_EQ(exportFolders().size(), 3);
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
        {"a settlement number of 0",
         {},
         [](QDialog &form) {
             form.findChild<basisTextbox *>(QStringLiteral("txtAbrechnungsnummer"))->setText(QStringLiteral("0"));
             form.findChild<QAbstractButton *>(QStringLiteral("cmdStarten"))->click();
             form.findChild<QAbstractButton *>(QStringLiteral("cmdAbbrechen"))->click();
         },
         QStringLiteral("Bitte geben Sie als nächste Abrechnungsnummer bei DATEV eine Zahl von 1 bis 69 ein.")},
        {"a settlement number past 69",
         {},
         [](QDialog &form) {
             form.findChild<basisTextbox *>(QStringLiteral("txtAbrechnungsnummer"))->setText(QStringLiteral("70"));
             form.findChild<QAbstractButton *>(QStringLiteral("cmdStarten"))->click();
             form.findChild<QAbstractButton *>(QStringLiteral("cmdAbbrechen"))->click();
         },
         QStringLiteral("Bitte geben Sie als nächste Abrechnungsnummer bei DATEV eine Zahl von 1 bis 69 ein.")},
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
        EXPECT_EQ(exportFolders(), QStringList());
        EXPECT_EQ(exchange::datevLastSettlement(*year->myDbLayer()), 0);
        EXPECT_TRUE(exchange::datevExportedBatches(*year->myDbLayer()).isEmpty());
    }
}

// Whoever may write the club's export folder can rename the export's folder away the moment it was made and put a link
// to a folder of the user's in its place: the files go into the folder made, as the export holds it, nothing where
// the link points, and the batches are not recorded as sent.
TEST_F(DatevExport, AFolderSwappedForALinkAfterItWasMadeTakesNothingThroughItAndRecordsNothing)
{
    const QString datev = exportFolder + QStringLiteral("DATEV/");
    const testfiles::SwappedFolders swapped(testfiles::FolderSwap::LinkInItsPlace, [&](const QString &made, int) {
        return made.startsWith(datev) && !made.mid(datev.size()).contains(QLatin1Char('/'));
    });
    startWith("12", "1");
    exchange::BuchungenAnDatev(club(), nullptr);
    ASSERT_EQ(swapped.changed().size(), 1);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Der DATEV-Export ist fehlgeschlagen: Der Ordner %1 wurde, während das Programm in ihn "
                             "schrieb, umbenannt oder durch etwas anderes ersetzt (einen Verweis, einen anderen "
                             "Ordner); was das Programm geschrieben hat, liegt nicht dort.")
                  .arg(swapped.changed().value(0)));
    EXPECT_EQ(swapped.outsideChanged(), "");
    EXPECT_EQ(exchange::datevLastSettlement(*year->myDbLayer()), 0);
    EXPECT_TRUE(exchange::datevExportedBatches(*year->myDbLayer()).isEmpty());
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
    // The forty and the fixture's four, of which two with tax go as two records each.
    ASSERT_EQ(bookings.size(), 46);
    qint32 spelledOut = 0;
    for (const QJsonValue &entry : bookings)
        spelledOut += entry.toObject()
                          .value(QStringLiteral("text"))
                          .toString()
                          .startsWith(QStringLiteral("Uebungsleiterpauschale Nr. "));
    EXPECT_EQ(spelledOut, 40);
}

} // namespace

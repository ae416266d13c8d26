#pragma once
// A club's accounting over three fiscal years, 2026 to 2028, made as its treasurer makes it: the first client through
// the client dialog on the standard chart of accounts with a monthly VAT return, a batch a month typed into the
// booking entry and posted from the batch list (sales and purchases under tax keys, input and output tax posted by
// hand onto the fixed tax accounts 1820 and 1870), each later year made by "Neues Buchungsjahr" with its carry-over
// of every area (the evaluation groups ticked), its opening balances carried over by "EB-Buchungen Sachkonten" into
// a batch of 1 January and posted. January 2028 has no booking but the opening balances.
//
// The club is made once per test program and kept; every test gets its own copy, opened on its last year. Tests that
// need an independent reckoning read the stored rows with sqlite3 (yearRows) and hledger (HledgerCheck.h).

#include "UserInput.h"
#include "WindowFixture.h"

#include "accounting/batches/bapiFIBUSTAPEL.h"
#include "accounting/batches/BatchRights.h"
#include "accounting/batches/CashTakeOver.h"
#include "accounting/batches/conFIBUSTAPEL.h"
#include "accounting/entry/conFIBUSBUCHEN.h"
#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "platform/DataGrid.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"
#include "TimeBounds.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <vector>

class ThreeYearClubFixture : public WindowFixture
{
public:
    // One booking as the treasurer types it: "+" books the amount onto the account's debit side, "-" onto its
    // credit side; the tax key is typed into its field (empty: none).
    struct Typed
    {
        const char *date;
        const char *text;
        const char *amount;
        char sign;
        const char *konto;
        const char *gegenkonto;
        const char *steuer = "";
    };
    // A month's batch and what is typed into it.
    struct Month
    {
        int month;
        std::vector<Typed> bookings;
    };

    static const std::vector<Month> &bookingsOf(int jahr)
    {
        static const std::vector<Month> y2026 = {
            {1,
             {{"02.01.2026", "Eröffnung Bank", "5000,00", '+', "1100", "9000"},
              {"15.01.2026", "Mitgliedsbeiträge", "4200,00", '+', "1100", "2000"},
              {"20.01.2026", "Getränke Neujahrsempfang", "238,00", '+', "1000", "6000", "2"},
              {"25.01.2026", "Getränkeeinkauf", "119,00", '-', "1100", "6500", "4"}}},
            {2,
             {{"10.02.2026", "Trikotwerbung", "1190,00", '+', "1100", "6100", "2"},
              {"12.02.2026", "Eintritt Hallenturnier", "214,00", '+', "1000", "4000", "1"},
              {"28.02.2026", "Vorsteuer Sammelbeleg, von Hand", "12,35", '-', "1100", "1820"}}},
            {3,
             {{"05.03.2026", "Wettkampfbälle", "297,50", '-', "1100", "4530", "4"},
              {"20.03.2026", "Kuchen außer Haus", "53,50", '+', "1000", "6010", "1"}}},
            {5,
             {{"02.05.2026", "Sommerfest", "714,00", '+', "1000", "6200", "2"},
              {"15.05.2026", "Umsatzsteuer berichtigt, von Hand", "25,00", '+', "1100", "1870"}}},
            {6,
             {{"03.06.2026", "Hallenmiete", "960,00", '-', "1100", "2630"},
              {"30.06.2026", "Vorsteuer Tankbelege, von Hand", "75,00", '-', "1100", "1820"}}},
            {9,
             {{"15.09.2026", "Werbebanner", "595,00", '+', "1100", "6100", "2"},
              {"30.09.2026", "Umsatzsteuer-Vorauszahlung", "400,00", '-', "1100", "1880"}}},
            {11,
             {{"15.11.2026", "Weihnachtsfeier", "714,00", '+', "1000", "6200", "2"},
              {"20.11.2026", "Festbedarf", "238,00", '-', "1000", "6550", "4"}}},
            {12,
             {{"10.12.2026", "Beiträge Nachzügler", "375,00", '+', "1100", "2000"},
              {"20.12.2026", "Umsatzsteuer Eigenverbrauch, von Hand", "38,54", '+', "1000", "1870"}}},
        };
        static const std::vector<Month> y2027 = {
            {1,
             {{"10.01.2027", "Getränke", "476,00", '+', "1000", "6000", "2"},
              {"20.01.2027", "Wareneinkauf", "238,00", '-', "1100", "6500", "4"},
              {"25.01.2027", "Vorsteuer Sammelbeleg, von Hand", "19,99", '-', "1100", "1820"}}},
            {3,
             {{"12.03.2027", "Sponsoring", "2380,00", '+', "1100", "6100", "2"},
              {"31.03.2027", "Kontoführung", "45,60", '-', "1100", "2720"}}},
            {5,
             {{"05.05.2027", "Eintritt Heimspiel", "428,00", '+', "1000", "4000", "1"},
              {"20.05.2027", "Umsatzsteuer berichtigt, von Hand", "10,00", '+', "1100", "1870"}}},
            {8,
             {{"10.08.2027", "Zinsen", "84,17", '+', "1110", "3000"},
              {"15.08.2027", "Wettkampfbedarf", "119,00", '-', "1100", "4530", "4"}}},
            {10,
             {{"05.10.2027", "Sportgeräte", "845,90", '-', "1100", "2620"},
              {"10.10.2027", "Vorsteuer Reisekosten, von Hand", "40,00", '-', "1100", "1820"}}},
            {12,
             {{"15.12.2027", "Weihnachtsfeier", "1071,00", '+', "1000", "6200", "2"},
              {"20.12.2027", "Umsatzsteuer Eigenverbrauch, von Hand", "30,00", '+', "1000", "1870"}}},
        };
        static const std::vector<Month> y2028 = {
            {2,
             {{"14.02.2028", "Faschingsfeier", "595,00", '+', "1000", "6200", "2"},
              {"20.02.2028", "Festbedarf", "119,00", '-', "1000", "6550", "4"}}},
            {4,
             {{"10.04.2028", "Trikotwerbung", "1190,00", '+', "1100", "6100", "2"},
              {"30.04.2028", "Vorsteuer Sammelbeleg, von Hand", "12,00", '-', "1100", "1820"}}},
            {7,
             {{"15.07.2028", "Kursgebühren", "720,00", '+', "1100", "4020"},
              {"20.07.2028", "Umsatzsteuer berichtigt, von Hand", "5,50", '+', "1100", "1870"}}},
            {11,
             {{"05.11.2028", "Kuchenverkauf", "107,00", '+', "1000", "6010", "1"},
              {"25.11.2028", "Hallenmiete", "480,00", '-', "1100", "2630"}}},
        };
        static const std::vector<Month> none;
        return jahr == 2026 ? y2026 : jahr == 2027 ? y2027 : jahr == 2028 ? y2028 : none;
    }

protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        if (snapshot().isValid() && !QDir(snapshot().path()).isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(restore());
        } else {
            ASSERT_NO_FATAL_FAILURE(build());
            ASSERT_NO_FATAL_FAILURE(keep());
        }
        client = accounting->MyMandant();
        ASSERT_TRUE(client);
    }

    std::initializer_list<qint32> rights() const override
    {
        static const std::initializer_list<qint32> treasurer{201, 203, 205, accounting::batches::RechtStapelAnlegen,
                                                             accounting::batches::RechtStapelBuchen};
        return treasurer;
    }

    // Makes the client's fiscal year current, as the year chooser does.
    void changeYear(qint32 jahr)
    {
        accounting::window::FibuChangeBJ(jahr);
        ASSERT_TRUE(accounting->MyBuchungsjahr());
        ASSERT_EQ(accounting->MyBuchungsjahr()->JAHR(), jahr);
    }

    // The year's database file, as the program stored it.
    QString yearFile(qint32 jahr)
    {
        const auto years = client->Buchungsjahre();
        const qint32 position = years->GetPosByValue(QString::number(jahr), clsFIBUBUCHUNGSJAHRItem::Prop::JAHR, true);
        return position > 0 ? years->Item(position)->DBName() : QString();
    }

    // The rows of a query on the year's database, read by sqlite3 from the file the program stored, one line a row
    // with its columns joined by "|"; what sqlite3 said instead when it refused.
    QStringList yearRows(qint32 jahr, const QString &sql)
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), yearFile(jahr), sql});
        if (!sqlite.waitForFinished(testtime::bound(30000)) || sqlite.exitCode() != 0)
            return {QStringLiteral("sqlite3: ") + QString::fromUtf8(sqlite.readAllStandardError())};
        return QString::fromUtf8(sqlite.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    static bool sqliteThere() { return !QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty(); }

    std::shared_ptr<clsFIBUMANDANTENItem> client;

    // The batch of the current year of that name; none when it has none.
    std::shared_ptr<clsFIBUSTAPELItem> batchNamed(const QString &name)
    {
        const auto batches = accounting->MyBuchungsjahr()->Stapel(true, 1);
        for (qint32 i = 1; i <= batches->CountAll(); ++i)
            if (batches->Item(i)->NAME() == name)
                return batches->Item(i);
        return nullptr;
    }

    // The batch list's "Neu" with the batch dialog.
    void newBatch(const QString &name, const QDate &von, const QDate &bis)
    {
        formScript = [&](QDialog &form) {
            if (form.objectName() != QLatin1String("fFIBUSTAPELDetails"))
                return;
            form.findChild<basisTextbox *>(QStringLiteral("txtNAME"))->setText(name);
            form.findChild<basisTextbox *>(QStringLiteral("txtVON"))->setText(von.toString(u"dd.MM.yyyy"));
            form.findChild<basisTextbox *>(QStringLiteral("txtBIS"))->setText(bis.toString(u"dd.MM.yyyy"));
            click(form, "cmdSpeichern");
        };
        accounting::batches::conFIBUSTAPEL batches;
        batches.SetParentObj();
        click(*batches.list(), "cmdNeu");
        formScript = nullptr;
        ASSERT_EQ(errors.Count(), 0) << errorText();
        ASSERT_TRUE(batchNamed(name)) << name.toStdString();
    }

    // The bookings typed into the booking entry of the batch, each booked with "Buchen".
    void type(const QString &batchName, const std::vector<Typed> &bookings)
    {
        const auto batch = batchNamed(batchName);
        ASSERT_TRUE(batch);
        accounting::entry::conFIBUSBUCHEN window;
        window.resize(1000, 900);
        window.setReadOnly(false);
        window.setParentObj(batch->Buchungen());
        userinput::open(window);
        const auto field = [&window](const char *name) {
            return window.findChild<basisTextbox *>(QLatin1String(name))->textBox();
        };
        const auto stored = [&] {
            return yearScalar(*accounting->MyBuchungsjahr(),
                              QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE STAPELNR = ?"), {batch->ID()})
                .toInt();
        };
        for (size_t i = 0; i < bookings.size(); ++i) {
            const Typed &b = bookings[i];
            SCOPED_TRACE(b.text);
            ASSERT_TRUE(userinput::typeInto(*field("txtBELEG_DAT"), QString::fromLatin1(b.date)));
            ASSERT_TRUE(userinput::typeInto(*field("txtBUCHTEXT"), QString::fromUtf8(b.text)));
            ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG"), QString::fromLatin1(b.amount)));
            QTest::keyClick(field("txtBETRAG"), b.sign == '+' ? Qt::Key_Plus : Qt::Key_Minus, Qt::KeypadModifier);
            ASSERT_TRUE(userinput::typeInto(*field("txtKONTO"), QString::fromLatin1(b.konto)));
            QTest::keyClick(field("txtKONTO"), Qt::Key_Return);
            ASSERT_TRUE(userinput::typeInto(*field("txtGEGENKONTO"), QString::fromLatin1(b.gegenkonto)));
            QTest::keyClick(field("txtGEGENKONTO"), Qt::Key_Return);
            ASSERT_TRUE(userinput::typeInto(*field("txtID_STEUER"), QString::fromLatin1(b.steuer)));
            QTest::keyClick(field("txtID_STEUER"), Qt::Key_Return);
            ASSERT_TRUE(userinput::clickButton(window, "cmdBuchen"));
            ASSERT_TRUE(messages.empty()) << lastMessage().toStdString();
            ASSERT_EQ(errors.Count(), 0) << errorText();
            ASSERT_EQ(stored(), qint32(i + 1));
        }
    }

    // A cash box of the client's fiscal year on the cash account 1000, saved as the cash book saves one.
    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> cashBoxOf(qint32 jahr)
    {
        const auto box = application->Kasse_Einstellungen()->Add(pattern::StatusNew);
        box->setNR(box->firstFreeNumber());
        box->setNAME(QStringLiteral("Vereinsheim"));
        box->setFIBU_MANDANTNR(client->NR());
        box->setFIBU_BUCHUNGSJAHR(jahr);
        box->setFIBU_KASSENKONTO(1000);
        box->Apply();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        return box;
    }

    // "Übernahme des Kassenbuches aus der MV...": the batch of that name, the first cash box, every booking it offers
    // (their texts into `offered` when given), the question answered "Ja".
    void takeOverTheCashBook(const QString &batchName, QStringList *offered = nullptr)
    {
        const auto batch = batchNamed(batchName);
        ASSERT_TRUE(batch) << batchName.toStdString();
        const qint32 nr = batch->NR();
        formScript = [this, nr, offered](QDialog &form) {
            auto *grid = form.findChild<platform::DataGrid *>(QStringLiteral("GridEX"));
            ASSERT_NE(grid, nullptr);
            if (form.objectName() == QLatin1String("fKasseStapelauswahl")) {
                for (int row = 1; row <= grid->RowCount(); ++row)
                    if (grid->CellValue(row, QStringLiteral("NR")).toInt() == nr)
                        grid->setRow(row);
                click(form, "cmdOK");
            } else if (form.objectName() == QLatin1String("fKassenAuswahl")) {
                grid->setRow(1);
                click(form, "cmdOK");
            } else if (form.objectName() == QLatin1String("fKassenBuchungenGridFIBU")) {
                for (int row = 1; offered && row <= grid->RowCount(); ++row)
                    *offered << grid->CellText(row, QStringLiteral("BUCHTEXT"));
                grid->SelectAll();
                answers.push_back(platform::vbYes);
                click(form, "cmdUebernehmen");
            }
        };
        accounting::batches::UebernahmeKassenbuch(nullptr);
        formScript = nullptr;
    }

    // "EB-Buchungen Sachkonten" of the current year into a new batch of its first day, its question answered "Ja":
    // the message it ends with.
    QString carryOpeningBalances()
    {
        const QString first = QStringLiteral("01.01.%1").arg(accounting->MyBuchungsjahr()->JAHR());
        formScript = [first](QDialog &form) {
            if (form.objectName() != QLatin1String("fFIBUEBBuchungen"))
                return;
            form.findChild<basisTextbox *>(QStringLiteral("txtDatumVon"))->setText(first);
            form.findChild<basisTextbox *>(QStringLiteral("txtDatumBis"))->setText(first);
            click(form, "cmdOK");
        };
        answers = {platform::vbYes};
        accounting::window::EBBuchungen(nullptr);
        formScript = nullptr;
        return lastMessage();
    }

    // The batch list's "Stapel verbuchen" on the batch; `asked` (when given) receives the texts of the messages the
    // posting showed, its question first.
    void post(const QString &name, QStringList *asked = nullptr)
    {
        accounting::batches::conFIBUSTAPEL batches;
        batches.resize(900, 600);
        batches.SetParentObj();
        userinput::open(batches);
        platform::DataGrid &grid = *batches.list()->grid();
        ASSERT_TRUE(userinput::clickRowShowing(grid, QStringLiteral("NAME"), name)) << name.toStdString();
        messages.clear();
        answers = {platform::vbYes};
        click(*batches.list(), "cmdVerbuchen");
        ASSERT_EQ(errors.Count(), 0) << errorText();
        ASSERT_TRUE(lastMessage().startsWith(QStringLiteral("Es wurden "))) << lastMessage().toStdString();
        for (const ShownMessage &shown : messages)
            if (asked)
                *asked << shown.text;
        messages.clear();
        const auto batch = batchNamed(name);
        ASSERT_TRUE(batch && batch->KZGESCHLOSSEN()) << name.toStdString();
    }

private:
    // The club made once, kept beside the test program's run.
    static QTemporaryDir &snapshot()
    {
        static QTemporaryDir kept;
        return kept;
    }

    static void copyTree(const QString &from, const QString &to)
    {
        QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString target = to + file.mid(from.size());
            QDir().mkpath(QFileInfo(target).path());
            QFile::remove(target);
            ASSERT_TRUE(QFile::copy(file, target)) << target.toStdString();
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }

    void keep()
    {
        accounting->TerminateBuchungsjahr();
        copyTree(folder.path(), snapshot().path());
    }

    void restore()
    {
        accounting.reset();
        admin.reset();
        // The root is opened anew on the copy. It goes as the current one, which takes the member side's database
        // layer with it: a layer left behind would outlive the test and report the next test's failures into this
        // test's error collection, gone by then. The new root is then the one the test found current.
        const bool wasCurrent = previousApplication == application.get();
        basAllgemein::setCurrentApplication(application.get());
        application.reset();
        copyTree(snapshot().path(), folder.path());
        ASSERT_NO_FATAL_FAILURE(open());
        if (wasCurrent)
            previousApplication = application.get();
        basAllgemein::setCurrentApplication(application.get());
        ASSERT_NO_FATAL_FAILURE(openAccounting());
    }

    void build()
    {
        ASSERT_NO_FATAL_FAILURE(firstClient());
        ASSERT_NO_FATAL_FAILURE(bookYear(2026));
        for (const qint32 jahr : {2027, 2028}) {
            ASSERT_NO_FATAL_FAILURE(newYear(jahr));
            ASSERT_NO_FATAL_FAILURE(openingBalances(jahr));
            ASSERT_NO_FATAL_FAILURE(bookYear(jahr));
        }
        ASSERT_EQ(errors.Count(), 0) << errorText();
        messages.clear();
        formsShown.clear();
    }

    // The club's first client through the client dialog, with a monthly VAT return, on the standard chart.
    void firstClient()
    {
        formScript = [](QDialog &form) {
            if (form.objectName() == QLatin1String("fFIBUMandant")) {
                form.findChild<basisTextbox *>(QStringLiteral("txtMandant"))->setText(QStringLiteral("TSV Dreijahr"));
                form.findChild<basisCheckbox *>(QStringLiteral("chkKZUSTVOR"))->findChild<QCheckBox *>()->click();
                click(form, "cmdOK");
            } else if (form.objectName() == QLatin1String("fFIBUKontenrahmenAuswahl")) {
                choose(form, "txtStandard", QStringLiteral("Standardkontenrahmen Sportverein"));
                click(form, "cmdOK");
            }
        };
        ASSERT_TRUE(accounting::window::MandantWaehlen(nullptr)) << errorText();
        formScript = nullptr;
        ASSERT_EQ(accounting->MyMandant()->USTVORINTERVALL(), QStringLiteral("monatlich"));
        ASSERT_TRUE(accounting->MyMandant()->KZUSTVOR());
        ASSERT_EQ(accounting->MyBuchungsjahr()->JAHR(), 2026);
    }

    // "Neues Buchungsjahr" on the current year, every area carried over from the year before.
    void newYear(qint32 jahr)
    {
        formScript = [jahr](QDialog &form) {
            if (form.objectName() == QLatin1String("fFIBUNeuesBuchungsjahr")) {
                EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("cboBuchungsjahr"))->currentText(),
                          QString::number(jahr));
                click(form, "cmdOK");
            } else if (form.objectName() == QLatin1String("fFIBUBJUebernahme")) {
                choose(form, "txtBJ", QString::number(jahr - 1));
                for (const char *area : {"chkAuswertungsgruppen", "chkBuchungstexte"})
                    form.findChild<basisCheckbox *>(QLatin1String(area))->findChild<QCheckBox *>()->click();
                click(form, "cmdOK");
            }
        };
        accounting::window::newYear(nullptr);
        formScript = nullptr;
        ASSERT_EQ(errors.Count(), 0) << errorText();
        ASSERT_TRUE(accounting->MyBuchungsjahr());
        ASSERT_EQ(accounting->MyBuchungsjahr()->JAHR(), jahr);
    }

    // "EB-Buchungen Sachkonten" into a new batch of the year's first day, posted.
    void openingBalances(qint32 jahr)
    {
        ASSERT_EQ(accounting->MyBuchungsjahr()->JAHR(), jahr);
        ASSERT_EQ(carryOpeningBalances(), QStringLiteral("Die EB-Buchungen wurden übernommen.")) << errorText();
        ASSERT_NO_FATAL_FAILURE(post(QStringLiteral("EB-Buchungen")));
    }

    // A batch a month of the year: made in the batch list, its bookings typed, posted.
    void bookYear(qint32 jahr)
    {
        for (const Month &month : bookingsOf(jahr)) {
            const QDate first(jahr, month.month, 1);
            const QString name =
                QLocale(QLocale::German).monthName(month.month) + QLatin1Char(' ') + QString::number(jahr);
            ASSERT_NO_FATAL_FAILURE(newBatch(name, first, first.addMonths(1).addDays(-1)));
            ASSERT_NO_FATAL_FAILURE(type(name, month.bookings));
            ASSERT_NO_FATAL_FAILURE(post(name));
        }
    }
};

// A take-over of the cash book into a batch, and the way back, on the three years of ThreeYearClubFixture: the cash
// box of 2027 holds three bookings of March 2027 (the second an expense of 23,80 under the input tax key 4), handed
// over to the accounting by the cash book. Each road is walked through the screens ("Übernahme des Kassenbuches", the
// batch list's "Neu", "Löschen" and "Stapel verbuchen", the booking entry's "Löschen"), and after every step both
// books agree as sqlite3 reads their files: a cash booking waits in the cash book with no booking of the accounting,
// or stands transferred there with exactly one booking of one batch, never in neither and never in both twice. At
// the end the VAT return of March, printed and read back, declares the expense's input tax once, where it was taken
// over into March's batch; December's declares none of it. A batch already posted keeps what it took over, and the
// refusal says what can be done instead.

#include "PdfPrinting.h"
#include "SqliteShell.h"
#include "ThreeYearClubFixture.h"

#include "accounting/batches/bapiFIBUSTAPEL.h"
#include "accounting/batches/conFIBUSTAPEL.h"
#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"
#include "accounting/entry/conFIBUSBUCHEN.h"
#include "accounting/window/ReportLaunchers.h"
#include "platform/DataGrid.h"
#include "reports/accounting/Evaluations.h"
#include "shell/ErrorSink.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"
#include "tavoro/core/clsUSERItem.h"

#include <QScopeGuard>

#include <functional>
#include <vector>

namespace {

const QString marchBatch = QStringLiteral("Kasse März 2027");
const QString decemberBatch = QStringLiteral("Nachträge Dezember 2027");
// Where a cash booking waits that no batch holds.
const QString handedOver = QStringLiteral("übergeben");

class CashBookGivenBack;

// One step of a road: what the user does, the message it ends with ("" for none), and where the three cash bookings
// stand afterwards (a batch's name, or handedOver).
struct Step
{
    const char *what;
    std::function<void(CashBookGivenBack &)> act;
    std::function<QString(CashBookGivenBack &)> told;
    QString where;
};

struct Road
{
    const char *name;
    std::vector<Step> steps;
    // The batch whose month's VAT return declares the expense's input tax in the end.
    QString declaredBy;
};

void PrintTo(const Road &road, std::ostream *os)
{
    *os << road.name;
}

class CashBookGivenBack : public ThreeYearClubFixture, public ::testing::WithParamInterface<Road>
{
public:
    using ThreeYearClubFixture::batchNamed;
    using ThreeYearClubFixture::post;
    void SetUp() override
    {
        ThreeYearClubFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The cash book's right: handing it over to the accounting is the cash book's own act.
        ASSERT_TRUE(application->CurrentUserItem()->setRights({122}, true)) << errorText();
        ASSERT_NO_FATAL_FAILURE(changeYear(2027));
        ASSERT_NO_FATAL_FAILURE(handOverTheCashBook());
        // A notice shows as a message, and the error window shows what is left in the error collection.
        shell::ErrorSink::instance().setErrors(&errors);
    }

    void TearDown() override
    {
        shell::ErrorSink::instance().setErrors(nullptr);
        ThreeYearClubFixture::TearDown();
    }

    // The cash box of the client's 2027 and its three bookings of March, handed over by the cash book.
    void handOverTheCashBook()
    {
        const auto box = cashBoxOf(2027);
        ASSERT_TRUE(box);
        std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> bookings;
        const struct
        {
            int day;
            double in, out;
            qint32 contra, key;
            const char *text;
        } typed[] = {{3, 40, 0, 6000, 0, "Getränke Heimspiel"},
                     {10, 0, 23.8, 6500, 4, "Getränkeeinkauf"},
                     {15, 25, 0, 6010, 0, "Kuchenverkauf"}};
        qint32 voucher = 0;
        for (const auto &t : typed) {
            const auto booking = box->Buchungen()->Add(pattern::StatusNew);
            booking->setEINNAHMEN(t.in);
            booking->setAUSGABEN(t.out);
            booking->setNR_STEUER(t.key);
            booking->setGEGENKONTO(t.contra);
            booking->setBELEGNR(++voucher);
            booking->setBELEGDATUM(conv::dateTime(QDate(2027, 3, t.day)));
            booking->setBUCHUNGSTEXT(QString::fromUtf8(t.text));
            booking->Apply();
            bookings.push_back(booking);
        }
        ASSERT_EQ(box->Uebergeben(bookings), 3) << errorText();
    }

    // The batch list's "Neu" for March's cash, or for late receipts of December.
    void newBatchOf(const QString &name)
    {
        const int month = name == marchBatch ? 3 : 12;
        const QDate first(2027, month, 1);
        ASSERT_NO_FATAL_FAILURE(newBatch(name, first, first.addMonths(1).addDays(-1)));
    }

    // "Übernahme des Kassenbuches aus der MV..." into the batch of that name: what it offered noted.
    void takeOver(const QString &batchName)
    {
        offered.clear();
        takeOverTheCashBook(batchName, &offered);
    }

    // The batch list's "Löschen" on the batch of that name, asked "Ja".
    void deleteBatch(const QString &name)
    {
        accounting::batches::conFIBUSTAPEL list;
        list.resize(900, 600);
        list.SetParentObj();
        userinput::open(list);
        ASSERT_TRUE(userinput::clickRowShowing(*list.list()->grid(), QStringLiteral("NAME"), name));
        answers = {platform::vbYes};
        click(*list.list(), "cmdLoeschen");
        QCoreApplication::processEvents();
    }

    // The booking entry open on the batch of that name, as "Buchungen bearbeiten" opens it.
    void openEntry(const QString &batch)
    {
        entry = std::make_unique<accounting::entry::conFIBUSBUCHEN>();
        entry->resize(1000, 900);
        entry->setReadOnly(false);
        entry->setParentObj(batchNamed(batch)->Buchungen(true));
        userinput::open(*entry);
    }
    // The entry's "Löschen" on the booking of that text, asked "Ja".
    void deleteInEntry(const QString &booking)
    {
        ASSERT_TRUE(entry);
        ASSERT_TRUE(userinput::clickRowShowing(*entry->Entry()->Grid(), QStringLiteral("BUCHTEXT"), booking))
            << booking.toStdString();
        answers = {platform::vbYes};
        ASSERT_TRUE(userinput::clickButton(*entry, "cmdLoeschen"));
        QCoreApplication::processEvents();
    }

    // Where each cash booking stands, as sqlite3 reads both files: handedOver while it waits in the cash book and no
    // booking of the accounting stands for it, the name of the batch whose one booking stands for it once the cash
    // book counts it as transferred. Anything else says how the books disagree.
    QStringList whereTheCashStands()
    {
        const QStringList cash = sqliteshell::rows(
            application->Databasename(),
            QStringLiteral("SELECT ID, BUCHUNGSTEXT, KZFIBU <> 0, KZGEBUCHT <> 0 FROM KASSE_BUCHUNGEN ORDER BY ID"));
        QStringList taken = yearRows(2027, QStringLiteral("SELECT b.ID_KASSE_BUCHUNG, IFNULL(s.NAME, 'kein Stapel') "
                                                          "FROM BUCHUNGEN b LEFT JOIN STAPEL s ON s.ID = b.STAPELNR "
                                                          "WHERE b.ID_KASSE_BUCHUNG > 0 ORDER BY b.ID"));
        QStringList where;
        for (const QString &row : cash) {
            const QStringList v = row.split(u'|');
            QStringList batches;
            for (auto it = taken.begin(); it != taken.end();) {
                if (it->section(u'|', 0, 0) == v.value(0)) {
                    batches << it->section(u'|', 1);
                    it = taken.erase(it);
                } else {
                    ++it;
                }
            }
            const bool handed = v.value(2) == QLatin1String("1");
            const bool transferred = v.value(3) == QLatin1String("1");
            if (handed && !transferred && batches.isEmpty())
                where << v.value(1) + u'|' + handedOver;
            else if (handed && transferred && batches.size() == 1)
                where << v.value(1) + u'|' + batches.front();
            else
                where << v.value(1) + QStringLiteral("|uneinig: übergeben %1, übertragen %2, im Stapel %3")
                                          .arg(v.value(2), v.value(3), batches.join(u','));
        }
        for (const QString &orphan : taken)
            where << QStringLiteral("uneinig: eine Buchung für die Kassenbuchung %1, die es nicht gibt").arg(orphan);
        return where;
    }

    QStringList allIn(const QString &where)
    {
        return {QStringLiteral("Getränke Heimspiel|") + where, QStringLiteral("Getränkeeinkauf|") + where,
                QStringLiteral("Kuchenverkauf|") + where};
    }

    // The input tax declared by the VAT return of the month, as it is printed and read back.
    std::vector<money::Amount> inputTaxOf(int month)
    {
        formScript = [month](QDialog &form) {
            if (form.objectName() != QLatin1String("fFIBUUmsatzsteuer"))
                return;
            QComboBox *periods = form.findChild<QWidget *>(QStringLiteral("txtAUSWAHL"))->findChild<QComboBox *>();
            periods->setCurrentIndex(month - 1);
            Q_EMIT periods->activated(month - 1);
            click(form, "cmdOK");
        };
        const std::optional<fibu::VatPeriod> period = accounting::window::chooseVatPeriod(nullptr);
        formScript = nullptr;
        if (!period)
            return {};
        accreports::printUmsatzsteuerVoranmeldung({pdf.drucker, *application, *accounting}, *period);
        return PdfPrinting::amountsAfter(pdf.printedText(), QStringLiteral("*** Summe Vorsteuer"));
    }

    QString said()
    {
        QStringList texts;
        for (const ShownMessage &shown : messages)
            texts << shown.text;
        messages.clear();
        return texts.join(QStringLiteral(" | "));
    }

    QStringList offered;
    std::unique_ptr<accounting::entry::conFIBUSBUCHEN> entry;
    PdfPrinting pdf{errors};
};

const QString tookThree = QStringLiteral("Sind Sie sich sicher, dass Sie die 3 Buchungen nun übernehmen wollen? | Es "
                                         "wurden 3 Buchungen in die FIBU übertragen");
const QString labels = QStringLiteral("Beleg 1 vom 03.03.2027 (Getränke Heimspiel)\n"
                                      "Beleg 2 vom 10.03.2027 (Getränkeeinkauf)\n"
                                      "Beleg 3 vom 15.03.2027 (Kuchenverkauf)");
const QString threeGivenBack = QStringLiteral("Diese Buchungen waren aus dem Kassenbuch übernommen. Sie stehen dort "
                                              "wieder als an die Finanzbuchhaltung übergeben, und die nächste "
                                              "\"Übernahme des Kassenbuches\" bietet sie wieder an:\n") +
                               labels;
QString oneGivenBack(const char *label)
{
    return QStringLiteral("Die Buchung %1 war aus dem Kassenbuch übernommen. Sie steht dort wieder als an die "
                          "Finanzbuchhaltung übergeben, und die nächste \"Übernahme des Kassenbuches\" bietet sie "
                          "wieder an.")
        .arg(QString::fromUtf8(label));
}

Step makeBatch(const QString &name)
{
    return {"Neu", [name](CashBookGivenBack &t) { t.newBatchOf(name); }, [](CashBookGivenBack &) { return QString(); },
            handedOver};
}
Step takeOverInto(const QString &name)
{
    return {"Übernahme des Kassenbuches", [name](CashBookGivenBack &t) { t.takeOver(name); },
            [](CashBookGivenBack &) { return tookThree; }, name};
}
Step postBatch(const QString &name, const QString &where)
{
    // The posting's question and result are the fixture's to judge.
    return {"Stapel verbuchen", [name](CashBookGivenBack &t) { t.post(name); },
            [](CashBookGivenBack &) { return QString(); }, where};
}

const Road roads[] = {
    {"into the right batch",
     {makeBatch(marchBatch), takeOverInto(marchBatch), postBatch(marchBatch, marchBatch)},
     marchBatch},
    {"into a wrong batch, given back with the batch and taken over into the right one",
     {makeBatch(marchBatch),
      makeBatch(decemberBatch),
      takeOverInto(decemberBatch),
      {"Löschen of the wrong batch", [](CashBookGivenBack &t) { t.deleteBatch(decemberBatch); },
       [](CashBookGivenBack &) -> QString {
           return QStringLiteral("Sind Sie sicher, dass Sie den aktuellen Stapel löschen möchten? | ") + threeGivenBack;
       },
       handedOver},
      takeOverInto(marchBatch),
      postBatch(marchBatch, marchBatch)},
     marchBatch},
    {"into a wrong batch, given back booking by booking in the booking entry and taken over into the right one",
     {makeBatch(marchBatch),
      makeBatch(decemberBatch),
      takeOverInto(decemberBatch),
      {"the entry's Löschen on each booking",
       [](CashBookGivenBack &t) {
           t.openEntry(decemberBatch);
           for (const char *text : {"Getränke Heimspiel", "Getränkeeinkauf", "Kuchenverkauf"})
               ASSERT_NO_FATAL_FAILURE(t.deleteInEntry(QString::fromUtf8(text)));
           t.entry.reset();
       },
       [](CashBookGivenBack &) -> QString {
           return QStringLiteral("Sind Sie sicher, dass Sie die aktuelle Buchung löschen möchten? | ") +
                  oneGivenBack("Beleg 1 vom 03.03.2027 (Getränke Heimspiel)") +
                  QStringLiteral(" | Sind Sie sicher, dass Sie die aktuelle Buchung löschen möchten? | ") +
                  oneGivenBack("Beleg 2 vom 10.03.2027 (Getränkeeinkauf)") +
                  QStringLiteral(" | Sind Sie sicher, dass Sie die aktuelle Buchung löschen möchten? | ") +
                  oneGivenBack("Beleg 3 vom 15.03.2027 (Kuchenverkauf)");
       },
       handedOver},
      takeOverInto(marchBatch),
      postBatch(marchBatch, marchBatch)},
     marchBatch},
    {"into a wrong batch that is posted while its entry is open",
     {makeBatch(decemberBatch),
      takeOverInto(decemberBatch),
      {"the entry open on the batch, the batch posted from the batch list",
       [](CashBookGivenBack &t) {
           t.openEntry(decemberBatch);
           t.post(decemberBatch);
       },
       [](CashBookGivenBack &) { return QString(); }, decemberBatch},
      {"the entry's Löschen on a booking of the posted batch",
       [](CashBookGivenBack &t) {
           t.deleteInEntry(QStringLiteral("Getränkeeinkauf"));
           t.entry.reset();
       },
       [](CashBookGivenBack &t) {
           return QStringLiteral("Sind Sie sicher, dass Sie die aktuelle Buchung löschen möchten? | Der Stapel %1 ist "
                                 "gebucht: seine Buchungen können nicht mehr angelegt, geändert oder gelöscht werden. "
                                 "Was aus dem Kassenbuch übernommen wurde, kann nach dem Verbuchen nicht mehr ins "
                                 "Kassenbuch zurückgegeben werden. Berichtigen Sie eine falsche Buchung mit einer "
                                 "Gegenbuchung in einem offenen Stapel.")
               .arg(t.batchNamed(decemberBatch)->NR());
       },
       decemberBatch}},
     decemberBatch},
};

TEST_P(CashBookGivenBack, BothBooksAgreeAfterEveryStepAndTheVatReturnDeclaresTheTaxOnce)
{
    if (!sqliteThere() || !PdfPrinting::canRead())
        GTEST_SKIP() << "sqlite3 or pdftotext is not installed";
    const Road &road = GetParam();
    ASSERT_EQ(whereTheCashStands(), allIn(handedOver));
    bool takenOverBefore = false;
    for (const Step &step : road.steps) {
        SCOPED_TRACE(step.what);
        messages.clear();
        formsShown.clear();
        const bool takingOver = QLatin1String(step.what) == QLatin1String("Übernahme des Kassenbuches");
        step.act(*this);
        ASSERT_FALSE(HasFatalFailure());
        QCoreApplication::processEvents();
        EXPECT_EQ(said().toStdString(), step.told(*this).toStdString());
        EXPECT_FALSE(formsShown.contains(QStringLiteral("fError"))) << "no error window";
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(whereTheCashStands(), allIn(step.where)) << "both books agree";
        // What was given back is offered again, as the first take-over offered it.
        if (takingOver) {
            EXPECT_EQ(offered, (QStringList{QStringLiteral("Getränke Heimspiel"), QStringLiteral("Getränkeeinkauf"),
                                            QStringLiteral("Kuchenverkauf")}))
                << (takenOverBefore ? "offered again" : "offered");
            takenOverBefore = true;
        }
    }

    // The expense's 3,80 of input tax stands once in the accounting, in the batch it ends in, and the VAT return of
    // that batch's month declares it: March's where it went into March's batch, and nowhere twice.
    EXPECT_EQ(yearRows(2027, QStringLiteral("SELECT s.NAME, b.NR_STEUER, b.STEUERBETRAG FROM BUCHUNGEN b JOIN STAPEL s "
                                            "ON s.ID = b.STAPELNR WHERE b.ID_KASSE_BUCHUNG > 0 AND b.STEUERBETRAG <> "
                                            "0")),
              QStringList{road.declaredBy + QStringLiteral("|4|3.8")});
    using A = std::vector<money::Amount>;
    const money::Amount tax = money::Amount::fromCents(380);
    const bool inMarch = road.declaredBy == marchBatch;
    EXPECT_EQ(inputTaxOf(3), (A{inMarch ? tax : money::Amount()}));
    // December's batch of the fixture is posted; the late receipts' batch only where it was posted.
    EXPECT_EQ(inputTaxOf(12), (A{inMarch ? money::Amount() : tax}));
}

std::string roadName(const ::testing::TestParamInfo<Road> &info)
{
    static const char *const names[] = {"IntoTheRightBatch", "GivenBackWithTheBatch", "GivenBackBookingByBooking",
                                        "APostedBatch"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Roads, CashBookGivenBack, ::testing::ValuesIn(roads), roadName);

} // namespace

// Payments and returned debits booked from the results of a collection run: the payment on an invoice of an
// invoice run settles it and ticks its line; a returned debit needs the counter-booking of the run's bank file; the
// menu is set per line and opens on no group row.

#include "InvoiceScreensFixture.h"

#include "platform/DataGrid.h"
#include "runs/collection/bapiBEITRAGSEINZUGERGEBNIS.h"
#include "runs/collection/fBeitragseinzugErgebnis.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/collection/CollectionBankFile.h"
#include "tavoro/core/RightCheck.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QMenu>

using namespace runs::collection;

class RunResultPayments : public InvoiceScreensFixture
{
protected:
    // The run executed for real, its lines read as the results window reads them after a real run.
    std::shared_ptr<clsBEITRAGSEINZUEGEItem> executedRun(qint32 art)
    {
        const auto run = newRun(art);
        run->Execute(nullptr, false);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        run->ClearChilds();
        return run;
    }

    // The protocol control with the current row on the first line (Anna's: she is the only payer).
    static bapiBEITRAGSEINZUGERGEBNIS &onFirstLine(fBeitragseinzugErgebnis &results, qint32 art)
    {
        bapiBEITRAGSEINZUGERGEBNIS &protocol = *results.protocol(art);
        platform::DataGrid &grid = *protocol.Grid();
        for (int row = 1; row <= grid.RowCount(); ++row) {
            if (grid.RowType(row) == platform::DataGridRowType::DataRow) {
                grid.setRow(row);
                break;
            }
        }
        return protocol;
    }

    static QAction *entry(bapiBEITRAGSEINZUGERGEBNIS &protocol, const char *name)
    {
        return protocol.popupMenu()->findChild<QAction *>(QLatin1String(name));
    }

    static bool ticked(bapiBEITRAGSEINZUGERGEBNIS &protocol)
    {
        const platform::DataGrid &grid = *protocol.Grid();
        return grid.CellValue(grid.Row(), QStringLiteral("ICON")).typeId() == QMetaType::QIcon;
    }
};

TEST_F(RunResultPayments, APaymentOnAnInvoiceOfAnInvoiceRunSettlesItAndTicksItsLine)
{
    const auto run = executedRun(clsBEITRAGSEINZUEGEItem::Rechnung);
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN")), 1);
    fBeitragseinzugErgebnis results;
    results.setParentObj(run.get());
    bapiBEITRAGSEINZUGERGEBNIS &protocol = onFirstLine(results, clsBEITRAGSEINZUEGEItem::Rechnung);
    ASSERT_GT(protocol.CurrentColIndex(), 0);
    ASSERT_TRUE(protocol.preparePopup());
    EXPECT_TRUE(entry(protocol, "mnuZahlungseingang")->isEnabled());
    EXPECT_EQ(entry(protocol, "mnuZahlungseingang")->text(), QStringLiteral("Geldeingang buchen für Müller, Anna"));
    EXPECT_FALSE(entry(protocol, "mnuRuecklastschrift")->isEnabled());
    EXPECT_TRUE(entry(protocol, "mnuRechnungDrucken")->isEnabled());
    EXPECT_FALSE(ticked(protocol));

    // A booking dialog left without saving records nothing.
    scripts.push_back([](QDialog &form) { form.reject(); });
    entry(protocol, "mnuZahlungseingang")->trigger();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN_ZAHLUNGEN")), 0);

    // The open sum, offered as it stands, settles the invoice.
    scripts.push_back([](QDialog &form) {
        EXPECT_EQ(text(form, "txtHABEN"), QStringLiteral("35,00"));
        saveBooking()(form);
    });
    entry(protocol, "mnuZahlungseingang")->trigger();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT KZBEZAHLT FROM RECHNUNGEN")).toBool());
    QCoreApplication::processEvents(); // the results follow the stored payment once control is back
    EXPECT_GT(protocol.CurrentColIndex(), 0) << "the cursor stays on the line";
    EXPECT_TRUE(ticked(protocol));
    ASSERT_TRUE(protocol.preparePopup());
    EXPECT_FALSE(entry(protocol, "mnuZahlungseingang")->isEnabled());

    // On a group row no menu opens.
    protocol.Grid()->setRow(1);
    ASSERT_EQ(protocol.Grid()->RowType(1), platform::DataGridRowType::GroupHeader);
    EXPECT_TRUE(protocol.Grid()->Model()->GroupText(1).startsWith(QStringLiteral("Zahler: ")))
        << protocol.Grid()->Model()->GroupText(1).toStdString();
    EXPECT_FALSE(protocol.preparePopup());
}

TEST_F(RunResultPayments, AReturnedDebitIsBookedOnceTheBankFileBookedTheDebits)
{
    execute(QStringLiteral("UPDATE ADRESSEN SET ZAHLART = 'LS'"));
    const auto run = executedRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    fBeitragseinzugErgebnis results;
    results.setParentObj(run.get());
    bapiBEITRAGSEINZUGERGEBNIS &protocol = onFirstLine(results, clsBEITRAGSEINZUEGEItem::Lastschrift);
    ASSERT_TRUE(protocol.preparePopup());
    EXPECT_FALSE(entry(protocol, "mnuRuecklastschrift")->isEnabled());
    EXPECT_FALSE(entry(protocol, "mnuZahlungseingang")->isEnabled());
    EXPECT_FALSE(entry(protocol, "mnuRechnungDrucken")->isEnabled());
    EXPECT_FALSE(ticked(protocol));

    // The bank file, written while the results are open, ticks the lines once control is back.
    const QString folder = QDir(this->folder.path()).filePath(QStringLiteral("bank"));
    QDir().mkpath(folder);
    const collection::BankFile file = collection::writeBankFile(*run, folder);
    ASSERT_TRUE(file.Fehler.isEmpty()) << file.Fehler.join(u'|').toStdString() << errorText();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ticked(protocol));
    ASSERT_TRUE(protocol.preparePopup());
    ASSERT_TRUE(entry(protocol, "mnuRuecklastschrift")->isEnabled());
    EXPECT_EQ(entry(protocol, "mnuRuecklastschrift")->text(), QString::fromUtf8("Rücklastschrift für Müller, Anna"));

    const QString text =
        QString::fromUtf8("Rücklastschrift ") + platform::today().toString(QStringLiteral("dd.MM.yyyy"));

    // Without the right to run dues the entry opens no booking.
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = ?"), {qint32(tavoro::RechtBeitragseinzug)});
    entry(protocol, "mnuRuecklastschrift")->trigger();
    EXPECT_TRUE(formsShown.isEmpty()) << formsShown.join(u',').toStdString();
    EXPECT_TRUE(messageTexts().startsWith(QStringLiteral("Sie besitzen kein Recht"))) << messageTexts().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE BUCH_TEXT = ?"), {text}), 0);
    execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (3, 1, ?)"),
            {qint32(tavoro::RechtBeitragseinzug)});
    messages.clear();
    scripts.push_back([&](QDialog &form) {
        EXPECT_TRUE(find<basisTextbox>(form, "txtHABEN")->ReadOnly());
        EXPECT_EQ(InvoiceScreensFixture::text(form, "txtBUCH_TEXT"), text);
        saveBooking("txtSOLL", QStringLiteral("35,00"))(form);
    });
    entry(protocol, "mnuRuecklastschrift")->trigger();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT SOLL FROM BJOURNAL WHERE ADR_INR = 1 AND BUCH_TEXT = ?"), {text}).toDouble(),
        35.0);
}

// A payment booked from the results needs the right to run dues before its dialog opens, and the booking dialog's own
// right to change addresses when it saves.
TEST_F(RunResultPayments, APaymentFromTheResultsNeedsTheRightToRunAndTheBookingsRight)
{
    const auto run = executedRun(clsBEITRAGSEINZUEGEItem::Rechnung);
    fBeitragseinzugErgebnis results;
    results.setParentObj(run.get());
    bapiBEITRAGSEINZUGERGEBNIS &protocol = onFirstLine(results, clsBEITRAGSEINZUEGEItem::Rechnung);
    ASSERT_TRUE(protocol.preparePopup());

    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = ?"), {qint32(tavoro::RechtBeitragseinzug)});
    scripts.push_back(saveBooking());
    entry(protocol, "mnuZahlungseingang")->trigger();
    EXPECT_TRUE(formsShown.isEmpty()) << formsShown.join(u',').toStdString();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messageTexts().startsWith(QStringLiteral("Sie besitzen kein Recht"))) << messageTexts().toStdString();
    scripts.clear();

    execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (3, 1, ?)"),
            {qint32(tavoro::RechtBeitragseinzug)});
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = ?"), {qint32(members::RechtAdresseAendern)});
    messages.clear();
    QString refusal;
    scripts.push_back([this, &refusal](QDialog &form) {
        saveBooking()(form);
        refusal = messageTexts();
        form.reject();
    });
    entry(protocol, "mnuZahlungseingang")->trigger();
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("Sie besitzen kein Recht"))) << refusal.toStdString();

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN_ZAHLUNGEN")), 0);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KZBEZAHLT FROM RECHNUNGEN")).toBool());
}

// What the batch screens print: the batch list's popup offers each printout for the batches it belongs to and prints
// the marked batch, the account query opens on the year's chart, and the bookings view prints the bookings it shows.

#include "BatchPostingFixture.h"
#include "WithBatchPrinters.h"
#include "WithScriptedDialogs.h"

#include "accounting/batches/bapiFIBUSTAPEL.h"
#include "accounting/batches/conFIBUSTAPEL.h"
#include "accounting/batches/fFIBUStapelbuchungenView.h"
#include "accounting/batches/fFIBUStapelbuchungenViewSELEKTION.h"
#include "controls/basisTextbox.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "platform/DataGrid.h"
#include "spooler/clsSeiten.h"

#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>

namespace {

class BatchPrints : public WithBatchPrinters<WithScriptedDialogs<BatchPostingFixture>>
{
protected:
    void SetUp() override
    {
        WithBatchPrinters<WithScriptedDialogs<BatchPostingFixture>>::SetUp();
        if (HasFatalFailure())
            return;
        // March (number 1) posted with two bookings, April (number 2) open with one.
        for (const char *text : {"Beitrag Müller", "Beitrag Schmidt"}) {
            auto booking = entry();
            booking->setBELEG_NR(++voucher);
            booking->setBUCHTEXT(QString::fromUtf8(text));
        }
        save();
        ASSERT_TRUE(post().posted) << errorText();
        april = batch(*previous, 2);
        april->setVON(fibuDay(2025, 4, 1));
        april->setBIS(fibuDay(2025, 4, 30));
        auto booking = entry(fibuDay(2025, 4, 2), april.get());
        booking->setBELEG_NR(++voucher);
        booking->setBUCHTEXT(QStringLiteral("Hallenmiete April"));
        april->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        content.SetParentObj();
    }

    accounting::batches::bapiFIBUSTAPEL &list() { return *content.list(); }
    // The popup entries enabled for the row, as the right mouse button finds them.
    QStringList enabledEntries(int row)
    {
        list().grid()->setRow(row);
        list().preparePopup();
        QStringList names;
        for (QAction *entry : list().popup()->actions())
            if (entry->isEnabled() && !entry->objectName().isEmpty())
                names << entry->objectName();
        return names;
    }
    QAction *popupEntry(const char *name) { return list().popup()->findChild<QAction *>(QLatin1String(name)); }
    qint32 stored(const char *column, qint32 batchId)
    {
        return count(QStringLiteral("SELECT %1 FROM STAPEL WHERE ID = ?").arg(QLatin1String(column)), {batchId});
    }

    std::shared_ptr<clsFIBUSTAPELItem> april;
    accounting::batches::conFIBUSTAPEL content;
};

TEST_F(BatchPrints, ThePopupOffersEachPrintoutForTheBatchesItBelongsTo)
{
    ASSERT_EQ(list().grid()->RowCount(), 2);
    EXPECT_EQ(enabledEntries(1),
              (QStringList{QStringLiteral("mnuPopUpNeu"), QStringLiteral("mnuPopUpStapelAnsehen"),
                           QStringLiteral("mnuPopUpKontoabfrage"), QStringLiteral("mnuPopUpPrimaNota"),
                           QStringLiteral("mnuPopUpJournal"), QStringLiteral("mnuPopUpSummenListe"),
                           QStringLiteral("mnuPopUpUstWerteblatt")}));
    EXPECT_EQ(enabledEntries(2),
              (QStringList{QStringLiteral("mnuPopUpNeu"), QStringLiteral("mnuPopUpBearbeiten"),
                           QStringLiteral("mnuPopUpLoeschen"), QStringLiteral("mnuPopUpVerbuchen"),
                           QStringLiteral("mnuPopUpStapelBearbeiten"), QStringLiteral("mnuPopUpStapelAnsehen"),
                           QStringLiteral("mnuPopUpErfassungsprotokoll")}));
}

TEST_F(BatchPrints, EachPrintoutPrintsTheMarkedBatch)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext ist nicht installiert (scripts/install-deps.sh installiert es).";
    struct Case
    {
        int row;
        const char *entry;
        QString document;
        QString printed, notPrinted;
        const char *pagesColumn;
    };
    const Case cases[] = {
        {1, "mnuPopUpJournal", QStringLiteral("Journal"), QString::fromUtf8("Beitrag Müller"),
         QStringLiteral("Hallenmiete"), "SEITEN_JOURNAL"},
        {1, "mnuPopUpPrimaNota", QStringLiteral("Primanota"), QStringLiteral("Beitrag Schmidt"),
         QStringLiteral("Hallenmiete"), "SEITEN_PRIMANOTA"},
        {1, "mnuPopUpSummenListe", QStringLiteral("Summenliste"), QStringLiteral("Bank"), QString(), nullptr},
        {1, "mnuPopUpUstWerteblatt", QStringLiteral("Umsatzsteuerwerteblatt"), QStringLiteral("Umsatzsteuer"),
         QString(), nullptr},
        {2, "mnuPopUpErfassungsprotokoll", QStringLiteral("Erfassungsprotokoll"), QStringLiteral("Hallenmiete April"),
         QStringLiteral("Beitrag"), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        list().grid()->setRow(c.row);
        list().preparePopup();
        const int shown = previews;
        popupEntry(c.entry)->trigger();
        EXPECT_EQ(previews, shown + 1);
        ASSERT_EQ(drucker.Dokumente()->Count(), 1);
        const std::shared_ptr<clsDokument> document = drucker.Dokumente()->Item(1);
        EXPECT_EQ(document->Name(), c.document);
        const QString text = printedText();
        EXPECT_TRUE(text.contains(c.printed)) << text.toStdString();
        if (!c.notPrinted.isEmpty()) {
            EXPECT_FALSE(text.contains(c.notPrinted)) << text.toStdString();
        }
        // The next batch's printout numbers its pages on from this one's.
        if (c.pagesColumn) {
            EXPECT_EQ(stored(c.pagesColumn, target->ID()), document->Seiten()->Count());
        }
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(BatchPrints, TheAccountQueryOpensOnTheYearsChart)
{
    list().grid()->setRow(1);
    list().preparePopup();
    popupEntry("mnuPopUpKontoabfrage")->trigger();
    EXPECT_EQ(formsShown, QStringList{QStringLiteral("fFIBUKontenrahmen")});
}

TEST_F(BatchPrints, TheBookingsViewPrintsTheBookingsItShows)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext ist nicht installiert (scripts/install-deps.sh installiert es).";
    accounting::batches::fFIBUStapelbuchungenView view;
    view.StapelNR = target->ID();
    view.setParentObj(target->Buchungen(true));
    formScript = [](QDialog &form) {
        auto &dialog = static_cast<accounting::batches::fFIBUStapelbuchungenViewSELEKTION &>(form);
        dialog.fields().txtBUCHUNGSTEXT->setText(QStringLiteral("Schmidt"));
        dialog.cmdAnwenden_Click();
    };
    view.cmdSelektieren_Click();
    ASSERT_EQ(view.ParentObj()->CountAll(), 1);
    view.findChild<QPushButton *>(QStringLiteral("cmdDrucken"))->click();
    ASSERT_EQ(drucker.Dokumente()->Count(), 1);
    EXPECT_EQ(drucker.Dokumente()->Item(1)->Name(), QStringLiteral("Buchungen"));
    const QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("Beitrag Schmidt"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromUtf8("Beitrag Müller"))) << text.toStdString();
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace

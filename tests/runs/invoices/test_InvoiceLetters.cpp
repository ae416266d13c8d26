// The invoice letters: "RE drucken" of an invoice run gives each member one row for their unpaid invoice, the
// results' "Rechnung drucken" a row for each chosen line, and the invoice dialog the invoice letter or the dunning
// letter of the invoice's level; each on the template the club settings name. Printed, every member's page shows
// their own positions only.

#include "InvoiceScreensFixture.h"
#include "WithLetterEditor.h"

#include "platform/DataGrid.h"
#include "runs/collection/bapiBEITRAGSEINZUGERGEBNIS.h"
#include "runs/collection/fBeitragseinzug.h"
#include "runs/collection/fBeitragseinzugErgebnis.h"
#include "runs/invoices/fRechnung.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "texts/screens/LetterRecipe.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Bernd Kunz pays by invoice too, for a booking of his own; each member lives in a street of their name.
class WithTwoInvoicedMembers : public WithLetterEditor<InvoiceScreensFixture>
{
protected:
    void SetUp() override
    {
        WithLetterEditor::SetUp();
        addAddress(2, QStringLiteral("Bernd"), QStringLiteral("Kunz"), 0, QStringLiteral("RE"));
        addKeyOf(2, 1, 10);
        addBooking(201, 2, 2, 10, 25, 0, QStringLiteral("Platzmiete"));
        execute(QStringLiteral("UPDATE ADRESSEN SET STRASSE = 'Weg ' || NAME1"));
    }

    std::shared_ptr<clsBEITRAGSEINZUEGEItem> executedInvoiceRun()
    {
        const auto run = newRun(clsBEITRAGSEINZUEGEItem::Rechnung);
        run->setKZVEREINSKONTO(true);
        run->Execute(nullptr, false);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        run->ClearChilds();
        return run;
    }
};

class InvoiceLetters : public WithTwoInvoicedMembers
{
protected:
    void SetUp() override
    {
        WithTwoInvoicedMembers::SetUp();
        single = storedTemplate(QStringLiteral("Ihre Rechnung"));
        collective = storedTemplate(QStringLiteral("Ihre Sammelrechnung"));
        secondNotice = storedTemplate(QStringLiteral("Zweite Mahnung"));
        const auto settings = application->Einstellungen()->Item(1);
        settings->setRECHNUNGSVORLAGE(single);
        settings->setRECHNUNGSVORLAGE_GESAMT(qint16(collective));
        settings->setVORLAGEMAHNSTUFE1(secondNotice);
        settings->setVORLAGEMAHNSTUFE2(secondNotice);
        settings->setVORLAGEMAHNSTUFE3(secondNotice);
    }

    qint32 single = 0;
    qint32 collective = 0;
    qint32 secondNotice = 0;
};

TEST_F(InvoiceLetters, TheRunDialogWritesOneLetterWithARowPerMember)
{
    const auto run = executedInvoiceRun();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN")), 2);
    runs::collection::fBeitragseinzug dialog(*application);
    dialog.setParentObj(run, application->Beitragseinzug()->Rechnungen());
    auto *print = find<QPushButton>(dialog, "cmdTestlauf");
    ASSERT_EQ(print->text(), QStringLiteral("RE drucken"));
    ASSERT_TRUE(print->isEnabled());
    QSignalSpy closed(&dialog, &QDialog::finished);
    print->click();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(messages.empty()) << messageTexts().toStdString();
    EXPECT_EQ(closed.count(), 1);
    // Both invoices lie in one department: only the single-department letter is made, write-protected.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front()->ID_VORLAGE(), single);
    EXPECT_TRUE(opened.front()->KZREADONLY());
    QStringList members = rowNames(*opened.front());
    members.sort();
    EXPECT_EQ(members, (QStringList{QStringLiteral("Kunz"), QStringLiteral("Müller")}));
    expectOwnPages(opened.front(), {{QStringLiteral("Müller"), QStringLiteral("Jahresbeitrag")},
                                    {QStringLiteral("Kunz"), QStringLiteral("Platzmiete")}});
}

TEST_F(InvoiceLetters, TheResultsWriteTheLetterOfTheChosenLine)
{
    const auto run = executedInvoiceRun();
    runs::collection::fBeitragseinzugErgebnis results;
    results.setParentObj(run.get());
    runs::collection::bapiBEITRAGSEINZUGERGEBNIS &protocol = *results.protocol(clsBEITRAGSEINZUEGEItem::Rechnung);
    platform::DataGrid &grid = *protocol.Grid();
    // Kunz's first line is chosen.
    int kunz = 0;
    for (int row = 1; row <= grid.RowCount() && kunz == 0; ++row)
        if (grid.RowType(row) == platform::DataGridRowType::DataRow &&
            grid.CellText(row, QStringLiteral("Name")).contains(QStringLiteral("Kunz")))
            kunz = row;
    ASSERT_GT(kunz, 0);
    grid.setRow(kunz);
    ASSERT_TRUE(protocol.preparePopup());
    QAction *print = protocol.popupMenu()->findChild<QAction *>(QStringLiteral("mnuRechnungDrucken"));
    ASSERT_TRUE(print->isEnabled());
    QSignalSpy closed(&results, &QDialog::finished);
    print->trigger();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(closed.count(), 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front()->ID_VORLAGE(), single);
    EXPECT_FALSE(opened.front()->KZREADONLY());
    EXPECT_EQ(rowNames(*opened.front()), QStringList{QStringLiteral("Kunz")});
    expectOwnPages(opened.front(), {{QStringLiteral("Müller"), QStringLiteral("Jahresbeitrag")},
                                    {QStringLiteral("Kunz"), QStringLiteral("Platzmiete")}});
}

TEST_F(InvoiceLetters, TheInvoiceDialogWritesTheInvoiceOrTheDunningLetter)
{
    execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE, ABT_NR) VALUES (7, 1, ?, "
                           "FALSE, 2, 1)"),
            {day(2026, 3, 1)});
    execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, POS, BS_NR, BETRAG, NOTIZ) VALUES (7, 7, 1, "
                           "10, 40, 'Jahresbeitrag')"));
    execute(QStringLiteral("INSERT INTO RECHNUNGEN_MAHNUNGEN (ID, ID_RECHNUNG, DATUM, MAHNSTUFE, MAHNBETRAG) VALUES "
                           "(1, 7, ?, 2, 0)"),
            {day(2026, 4, 1)});
    const struct
    {
        const char *button;
        qint32 templateId;
    } cases[] = {{"cmdRecDrucken", single}, {"cmdMahnDrucken", secondNotice}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        opened.clear();
        const auto anna = address(1);
        ASSERT_EQ(anna->RechnungenOffen()->CountAll(), 1);
        runs::invoices::fRechnung dialog;
        dialog.setParentObj(anna->RechnungenOffen()->Item(1));
        QSignalSpy closed(&dialog, &QDialog::finished);
        click(dialog, c.button);
        ASSERT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(closed.count(), 1);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened.front()->ID_VORLAGE(), c.templateId);
        ASSERT_EQ(opened.front()->TXDatasource()->CountAll(), 1);
        EXPECT_EQ(opened.front()->TXDatasource()->Item(1)->RECHNUNGSMAHNSTUFE(), QStringLiteral("2"));
        expectOwnPages(opened.front(), {{QStringLiteral("Müller"), QStringLiteral("Jahresbeitrag")}});
    }
}

// A new club's invoice run writes on the template the club ships, which its settings name: each member's page
// shows their name, street, amount and positions and nothing of the other member. The letter printed with the field
// names shown and "Nein" gives the data of the member shown.
using ShippedInvoiceLetters = WithTwoInvoicedMembers;

TEST_F(ShippedInvoiceLetters, ANewClubsRunWritesOnTheShippedTemplate)
{
    const qint32 shipped = useShippedTemplates(QStringLiteral("Standard_Rechnung.txv"));
    ASSERT_GT(shipped, 0);
    const auto run = executedInvoiceRun();
    runs::collection::fBeitragseinzug dialog(*application);
    dialog.setParentObj(run, application->Beitragseinzug()->Rechnungen());
    find<QPushButton>(dialog, "cmdTestlauf")->click();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(messages.empty()) << messageTexts().toStdString();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front()->ID_VORLAGE(), shipped);
    if (!pdftotextInstalled())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::map<QString, QString> positionOf = {{QStringLiteral("Müller"), QStringLiteral("Jahresbeitrag")},
                                                   {QStringLiteral("Kunz"), QStringLiteral("Platzmiete")}};
    const QStringList names = rowNames(*opened.front());
    ASSERT_EQ(names.size(), 2);
    expectMembersPages(printedPages(opened.front()), names, positionOf, QStringLiteral("Zu zahlender Betrag"));
    expectMembersPages(printedPages(opened.front(), editorprintout::Shown::FieldNames, false), names.mid(0, 1),
                       positionOf, QStringLiteral("Zu zahlender Betrag"));
}

// The shipped invoice opens with the member's own salutation; a member without one is greeted as the member
// record's "Erstellen" greets, and no letter's salutation line is a lone comma.
TEST_F(ShippedInvoiceLetters, TheShippedInvoiceGreetsEveryMember)
{
    useShippedTemplates(QStringLiteral("Standard_Rechnung.txv"));
    execute(QStringLiteral("UPDATE ADRESSEN SET ANREDE = 'Frau', TITEL = NULL, BR_ANREDE = NULL WHERE ADR_INR = 1"));
    execute(QStringLiteral("UPDATE ADRESSEN SET ANREDE = 'Herr', BR_ANREDE = 'Lieber Bernd,' WHERE ADR_INR = 2"));
    const auto run = executedInvoiceRun();
    runs::collection::fBeitragseinzug dialog(*application);
    dialog.setParentObj(run, application->Beitragseinzug()->Rechnungen());
    find<QPushButton>(dialog, "cmdTestlauf")->click();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(opened.size(), 1u);
    if (!pdftotextInstalled())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::map<QString, QString> greeting = {
        {QStringLiteral("Müller"), QStringLiteral("Sehr geehrte Frau Müller,")},
        {QStringLiteral("Kunz"), QStringLiteral("Lieber Bernd,")}};
    const QStringList names = rowNames(*opened.front());
    const QStringList pages = printedPages(opened.front());
    ASSERT_EQ(pages.size(), names.size());
    for (int page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(names[page].toStdString());
        QStringList salutations;
        for (const QString &line : pages[page].split(QLatin1Char('\n'))) {
            EXPECT_NE(line.trimmed(), QStringLiteral(",")) << pages[page].toStdString();
            if (line.trimmed().endsWith(QLatin1Char(',')) && !line.contains(QStringLiteral("Weg ")))
                salutations << line.trimmed();
        }
        EXPECT_EQ(salutations, QStringList{greeting.at(names[page])}) << pages[page].toStdString();
    }
}

// "Brief schreiben..." to a member and to an address that is no member, on the template a new club ships: the
// member's letter shows its number, the other letter's "Mitgliedsnummer:" stays empty instead of showing a 0.
TEST_F(ShippedInvoiceLetters, ALetterToAnAddressThatIsNoMemberShowsNoMemberNumber)
{
    useShippedTemplates(QStringLiteral("Standard_Rechnung.txv"));
    execute(QStringLiteral("UPDATE ADRESSEN SET MITGL_NR = 0 WHERE ADR_INR = 2"));
    if (!pdftotextInstalled())
        GTEST_SKIP() << "pdftotext is not installed";
    for (const auto &[adrInr, numberLine] : {std::pair{1, "Mitgliedsnummer: 1001"}, {2, "Mitgliedsnummer:"}}) {
        SCOPED_TRACE(adrInr);
        opened.clear();
        scripts.push_back([](QDialog &chooser) {
            auto *list = find<QListWidget>(chooser, "ListView");
            ASSERT_GT(list->count(), 0);
            list->setCurrentRow(0);
            Q_EMIT list->itemClicked(list->item(0));
            click(chooser, "cmdOK");
        });
        ASSERT_TRUE(textscreens::writeLetter({address(adrInr)}, docBrief));
        ASSERT_EQ(opened.size(), 1u);
        const QStringList pages = printedPages(opened.front());
        ASSERT_EQ(pages.size(), 1);
        QStringList numberLines;
        for (const QString &line : pages.front().split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("Mitgliedsnummer")))
                numberLines << line.simplified();
        EXPECT_EQ(numberLines, QStringList{QString::fromUtf8(numberLine)}) << pages.front().toStdString();
    }
}

} // namespace

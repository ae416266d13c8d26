// The dunning letters of an executed dunning run: one letter per level and kind of its protocol, each on the
// template the club settings name, one merge row per dunned invoice; printed, every member's letter stands on its
// own page with the positions of their own dunned invoice only. Without templates nothing is opened or closed.

#include "CollectionRunFixture.h"
#include "WithLetterEditor.h"
#include "WithScriptedDialogs.h"

#include "accounts/sheet/fKontoauszugAuswaehlen.h"
#include "platform/BasicConversions.h"
#include "runs/dunning/fMahnlaeufe.h"
#include "runs/dunning/fMahnlauf.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "texts/screens/AccountHooks.h"

#include <QPushButton>
#include <QSignalSpy>

using namespace runs::dunning;

namespace {

class DunningLetters : public WithLetterEditor<WithScriptedDialogs<CollectionRunFixture>>
{
protected:
    void SetUp() override
    {
        WithLetterEditor::SetUp();
        // The letters ask for the period of the account statement as the program's start registers it.
        previousPeriodAsker = textscreens::accountPeriodAsker();
        textscreens::setAccountPeriodAsker(&accounts::sheet::askLetterPeriod);
        previousApplication = basAllgemein::currentApplication();
        basAllgemein::setCurrentApplication(application.get());
        // Adler, Claus and Dietz are overdue for their first notice, Brandt for the second; Dietz's invoice spans
        // two departments. Adler also has a paid invoice, which no letter shows.
        const struct
        {
            qint32 payer;
            const char *name;
            qint32 ageDays, level;
            bool twoDepartments;
        } invoices[] = {{1, "Adler", 20, 0, false},
                        {2, "Brandt", 40, 1, false},
                        {3, "Claus", 20, 0, false},
                        {4, "Dietz", 20, 0, true}};
        for (const auto &i : invoices) {
            const QString name = QString::fromUtf8(i.name);
            addAddress(i.payer, QStringLiteral("Vorname"), name, 0, QStringLiteral("RE"));
            addKeyOf(i.payer, 1, 10);
            execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE, GRUPPIERUNG) "
                                   "VALUES (?, ?, ?, FALSE, ?, 1)"),
                    {i.payer, i.payer, conv::dateTime(platform::today().addDays(-i.ageDays)), i.level});
            execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, POS, BS_NR, BETRAG, NOTIZ) VALUES "
                                   "(?, ?, 1, 10, 30, ?)"),
                    {i.payer, i.payer, QString(QStringLiteral("Fußball ") + name)});
            if (i.twoDepartments) {
                addKeyOf(i.payer, 2, 20);
                execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, POS, BS_NR, BETRAG, NOTIZ) "
                                       "VALUES (?, ?, 2, 20, 15, ?)"),
                        {100 + i.payer, i.payer, QString(QStringLiteral("Tennis ") + name)});
            }
        }
        execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE, GRUPPIERUNG) "
                               "VALUES (9, 1, ?, TRUE, 0, 1)"),
                {conv::dateTime(platform::today().addDays(-60))});
        execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, POS, BS_NR, BETRAG, NOTIZ) VALUES "
                               "(9, 9, 1, 10, 30, 'Bezahlt Adler')"));
    }

    void TearDown() override
    {
        basAllgemein::setCurrentApplication(previousApplication);
        textscreens::setAccountPeriodAsker(previousPeriodAsker);
        WithLetterEditor::TearDown();
    }

    // The three level templates chosen in the settings, the collective ones not (a new club's name the shipped one).
    void chooseLevelTemplates(qint32 first, qint32 second, qint32 third)
    {
        const auto settings = application->Einstellungen()->Item(1);
        settings->setVORLAGEMAHNSTUFE1(first);
        settings->setVORLAGEMAHNSTUFE2(second);
        settings->setVORLAGEMAHNSTUFE3(third);
        settings->setVORLAGEMAHNSTUFE1_GESAMT(0);
        settings->setVORLAGEMAHNSTUFE2_GESAMT(0);
        settings->setVORLAGEMAHNSTUFE3_GESAMT(0);
    }

    std::shared_ptr<clsBEITRAGSEINZUEGEItem> executedDunningRun()
    {
        const auto run = newRun(clsBEITRAGSEINZUEGEItem::Mahnlauf);
        run->setMAHNBETRAG(0);
        run->setOPOSDATUM(conv::dateTime(platform::today()));
        run->Execute(nullptr, false);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        run->ClearChilds();
        return run;
    }

    clsApplication *previousApplication = nullptr;
    textscreens::AccountPeriodAsker previousPeriodAsker;
};

TEST_F(DunningLetters, EachLevelAndKindGetsItsLetterAndEveryMemberTheirOwnPages)
{
    const qint32 first = storedTemplate(QStringLiteral("Erste Mahnung"));
    const qint32 second = storedTemplate(QStringLiteral("Zweite Mahnung"));
    const qint32 third = storedTemplate(QStringLiteral("Dritte Mahnung"));
    chooseLevelTemplates(first, second, third);
    const auto run = executedDunningRun();
    ASSERT_EQ(run->Protokoll()->CountAll(), 4);

    fMahnlaeufe list;
    list.setParentObj(application->Beitragseinzug()->Mahnlaeufe());
    fMahnlauf dialog(&list);
    dialog.setParentObj(run);
    ASSERT_TRUE(dialog.findChild<QPushButton *>(QStringLiteral("cmdDrucken"))->isEnabled());
    QSignalSpy dialogClosed(&dialog, &QDialog::finished);
    QSignalSpy listClosed(&list, &QDialog::finished);
    click(dialog, "cmdDrucken");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The dialogs close so that the letters can be worked on; the address and the period are asked once.
    EXPECT_EQ(dialogClosed.count(), 1);
    EXPECT_EQ(listClosed.count(), 1);
    EXPECT_EQ(formsShown, (QStringList{QStringLiteral("fAdressauswahl"), QStringLiteral("fKontoauszugAuswaehlen")}));

    const struct
    {
        QString title;
        qint32 templateId;
        QStringList members;
    } expected[] = {
        // No collective template is chosen: the letter is made without one, for the user to choose its text.
        {QStringLiteral("Mahnstufe 1 Gesamt"), 0, {QStringLiteral("Dietz")}},
        {QStringLiteral("Mahnstufe 1 Abteilung"), first, {QStringLiteral("Adler"), QStringLiteral("Claus")}},
        {QStringLiteral("Mahnstufe 2 Abteilung"), second, {QStringLiteral("Brandt")}},
    };
    ASSERT_EQ(opened.size(), std::size(expected));
    const QStringList everyone = {QStringLiteral("Adler"), QStringLiteral("Brandt"), QStringLiteral("Claus"),
                                  QStringLiteral("Dietz")};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        clsTXDOKUMENTEItem &letter = *opened[i];
        SCOPED_TRACE(expected[i].title.toStdString());
        EXPECT_EQ(letter.TITEL(), expected[i].title);
        EXPECT_EQ(letter.ID_VORLAGE(), expected[i].templateId);
        EXPECT_EQ(letter.ID_ORDNER(), 1);
        QStringList members = rowNames(letter);
        members.sort();
        EXPECT_EQ(members, expected[i].members);
        if (expected[i].templateId <= 0)
            continue;
        std::map<QString, QString> positionOf;
        for (const QString &name : everyone)
            positionOf[name] = QStringLiteral("Fußball ") + name;
        for (const QString &page : expectOwnPages(opened[i], positionOf))
            EXPECT_FALSE(page.contains(QStringLiteral("Bezahlt")));
    }
    // Nothing is stored before the user saves a letter in the editor.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE ART = 1")).toInt(), 0);
}

TEST_F(DunningLetters, WithoutTheirTemplatesNothingIsOpenedOrClosed)
{
    const auto run = executedDunningRun();
    const struct
    {
        const char *what;
        bool anyTemplate;
        qint32 thirdLevel;
        QString message;
    } cases[] = {
        {"no letter templates", false, 1,
         QString::fromUtf8("Diese Aktion kann nicht durchgeführt werden, da keine Vorlagen zur Verfügung stehen. "
                           "Bitte pflegen Sie zuerst Briefvorlagen ein.")},
        {"no template for the third level", true, 0,
         QString::fromUtf8("Diese Aktion kann nicht durchgeführt werden, da keine Vorlagen für Mahnstufe #1, "
                           "Mahnstufe #2 oder Mahnstufe #3 in den Grundeinstellungen hinterlegt wurden.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A club that has deleted every template, the shipped ones too.
        if (!c.anyTemplate)
            execute(QStringLiteral("DELETE FROM TXDOKUMENTE WHERE ART = 2"));
        const qint32 level = c.anyTemplate ? storedTemplate(QStringLiteral("Mahnung")) : 0;
        chooseLevelTemplates(level > 0 ? level : 1, level > 0 ? level : 1, c.thirdLevel);
        application->TXVorlagenBriefe()->Refresh();
        messages.clear();
        fMahnlauf dialog;
        dialog.setParentObj(run);
        QSignalSpy dialogClosed(&dialog, &QDialog::finished);
        click(dialog, "cmdDrucken");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.front().text, c.message);
        EXPECT_EQ(messages.front().title, QStringLiteral("Hinweis"));
        EXPECT_EQ(dialogClosed.count(), 0);
        EXPECT_TRUE(formsShown.isEmpty());
        EXPECT_TRUE(opened.empty());
    }
}

// A new club's dunning run writes on the template the club ships, which the settings name for every level and kind:
// each dunned member's page shows their name, street, amount due and dunned position and nothing of another member.
// A letter printed with the field names shown gives the member's data too: the letter to one member, and "Nein" to
// the letter to two.
TEST_F(DunningLetters, ANewClubsRunWritesOnTheShippedTemplate)
{
    const qint32 shipped = useShippedTemplates(QStringLiteral("Standard_Mahnung.txv"));
    ASSERT_GT(shipped, 0);
    execute(QStringLiteral("UPDATE ADRESSEN SET STRASSE = 'Weg ' || NAME1"));
    const auto run = executedDunningRun();
    fMahnlauf dialog;
    dialog.setParentObj(run);
    click(dialog, "cmdDrucken");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(opened.size(), 3u) << messages.size() << " messages";
    if (!pdftotextInstalled())
        GTEST_SKIP() << "pdftotext is not installed";
    std::map<QString, QString> positionOf;
    for (const char *name : {"Adler", "Brandt", "Claus", "Dietz"})
        positionOf[QString::fromUtf8(name)] = QStringLiteral("Fußball ") + QString::fromUtf8(name);
    for (const auto &letter : opened) {
        SCOPED_TRACE(letter->TITEL().toStdString());
        EXPECT_EQ(letter->ID_VORLAGE(), shipped);
        const QStringList names = rowNames(*letter);
        expectMembersPages(printedPages(letter), names, positionOf, QStringLiteral("Offener Betrag"));
        expectMembersPages(printedPages(letter, editorprintout::Shown::FieldNames, false), names.mid(0, 1), positionOf,
                           QStringLiteral("Offener Betrag"));
    }
}

} // namespace

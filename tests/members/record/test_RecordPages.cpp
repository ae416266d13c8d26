// The member record's own pages: the member header, the overview with its payer, balance and links, the two
// address pages, the membership page and the payment page, each with what it does beyond its field bindings.

#include "RecordFixture.h"

#include "controls/basisCheckbox.h"
#include "controls/basisMultiline.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fStammdaten.h"
#include "members/record/bapiADR2.h"
#include "members/record/bapiMITGL1.h"
#include "members/record/bapiMitgliedskopf.h"
#include "members/record/bapiZAHL.h"
#include "members/record/DesktopLinks.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Puts a recorder in place of the function that opens links, so that a test can compare the
// addresses in opened and no browser or mail program starts.
class RecordPages : public RecordFixture
{
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        // setUrlOpener hands back the opener it replaces, which is kept for TearDown. Addresses
        // are recorded fully encoded, so a blank in one shows as %20.
        previousOpener = members::record::setUrlOpener([this](const QUrl &url) {
            opened << url.toString(QUrl::FullyEncoded);
            return true;
        });
    }
    void TearDown() override
    {
        // The recorder holds a pointer to this fixture and must not outlive it, so the former
        // opener is put back first.
        members::record::setUrlOpener(previousOpener);
        RecordFixture::TearDown();
    }

    // Adds a line of communication for the address with this ADRESSEN ID. The row refers to the
    // address by ADR_INR, so that key is looked up first. A list loaded earlier has to be loaded
    // again to show it.
    void communication(qint32 id, int kind, const QString &text)
    {
        // The first call gives ID 9001, the next 9002, so several lines in one test do not
        // collide.
        execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (?, ?, ?, ?)"),
                {9000 + ++communications, stored(id, "ADR_INR"), kind, text});
    }
    // Starts at 0 in each test, since GoogleTest builds a new fixture object for each one.
    int communications = 0;
    QString label(const char *name) const { return find<QLabel>(name)->text(); }
    // The statement and values the field's pick list would run now, as rows of BLZ.
    QStringList bankSearch(const QString &text, bool left)
    {
        selectTab(fPerson::TabZahl);
        // Option 0 looks for the text at the start of a code or name, option 1 anywhere in it.
        find<QRadioButton>(left ? "optBLZSuche0" : "optBLZSuche1")->setChecked(true);
        basisTextbox *search = textbox("txtSucheBLZ");
        search->setText(text);
        clsDbLayer *layer = nullptr;
        bool cancel = false;
        // Sent by hand in place of pressing the button: the page's handler prepares the search and
        // may refuse it through cancel, while no pick list opens.
        Q_EMIT search->BeforeButtonClick(layer, cancel);
        // A refused search gives this word, which keeps it apart from a search that ran and found
        // nothing.
        if (cancel)
            return {QStringLiteral("abgebrochen")};
        QStringList codes;
        // Runs the field's statement with its values passed separately, so a statement the
        // database rejects would leave an entry in errors, which the test checks.
        const DBRecordsetPtr rows = db().OpenRecordset(search->AuswahlSQL(), search->AuswahlValues(),
                                                       QStringLiteral("Test"), QStringLiteral("bankSearch"));
        for (; rows && !rows->Eof(); rows->MoveNext())
            codes << rows->Value(0).toString();
        return codes;
    }

    QStringList opened;
    members::record::UrlOpener previousOpener;
};

// The header is tried on its own, outside the window: with a record not yet saved, with a stored
// one and with none.
TEST_F(RecordPages, TheHeaderNamesTheMember)
{
    bapiMitgliedskopf header;
    clsADRESSEN addresses;
    const auto drawn = addresses.Add(pattern::StatusNew);
    drawn->setVORNAME(QStringLiteral("Max"));
    drawn->setNAME1(QStringLiteral("Mustermann"));
    drawn->setOrt(QStringLiteral("Kassel"));
    // The number -1 stands for one still to be given and is shown as "?". The 0 of the stored
    // address below is shown as it is.
    drawn->setMITGL_NR(-1);
    header.setParentObj(drawn.get());
    const auto text = [&](const char *name) { return header.findChild<QLabel *>(QLatin1String(name))->text(); };
    EXPECT_EQ(text("lblHeader"), QStringLiteral("Mitgliedsnummer"));
    EXPECT_EQ(text("lblMITGL_NR"), QStringLiteral("?"));
    EXPECT_EQ(text("lblMitglied"), QStringLiteral("Max Mustermann, Kassel"));
    header.setParentObj(list->Item(3).get());
    EXPECT_EQ(text("lblMITGL_NR"), QStringLiteral("0"));
    EXPECT_EQ(text("lblKuerzel"), QStringLiteral("Z"));
    // Without a record all four labels must be empty, the caption lblHeader included, so nothing
    // of the last member stays on screen.
    header.setParentObj(nullptr);
    for (const char *name : {"lblHeader", "lblMITGL_NR", "lblMitglied", "lblKuerzel"})
        EXPECT_TRUE(text(name).isEmpty()) << name;
    // The header keeps its minimum height even when 300 is asked for.
    header.resize(400, 300);
    EXPECT_EQ(header.height(), header.minimumHeight());
}

TEST_F(RecordPages, TheOverviewShowsPaymentKindPayerAndBalance)
{
    execute(QStringLiteral("UPDATE ADRESSEN SET ZAHLART = 'ls', BLZ = '52050353', KONTO_NR = '123456', "
                           "BANKNAME = 'Kasseler Sparkasse' WHERE ID = ?"),
            {anna});
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BS_NR, SOLL, HABEN, BUCH_DAT) VALUES "
                           "(9001, ?, 101, '1', 1, 12.5, 0, ?)"),
            {stored(anna, "ADR_INR"), day(2026, 3, 1)});
    // The statements above went past the loaded objects, so the list is read again before the
    // window opens on it.
    loadList();
    openWindow(1);
    EXPECT_EQ(label("lblZahlungsart"), QStringLiteral("ls*"));
    EXPECT_EQ(label("lblZahler"), QStringLiteral("101"));
    // One booking of 12.5 in SOLL and 0 in HABEN leaves 12,50 in the German notation. Only the
    // amount is checked here, not its sign.
    EXPECT_TRUE(label("lblOffen").contains(QStringLiteral("12,50"))) << label("lblOffen").toStdString();
    // Bold type and a leading minus go together. Comparing the two holds for either sign of the
    // amount.
    EXPECT_EQ(find<QLabel>("lblOffen")->font().bold(), label("lblOffen").startsWith(QLatin1Char('-')));
    EXPECT_EQ(find<platform::DataGrid>("GridEX")->RowCount(), 1);
    EXPECT_EQ(find<platform::DataGrid>("GridEX")->CellText(1, QStringLiteral("Abt")), QStringLiteral("000"));
    // A payer that is gone: the warning, and an empty payer frame.
    execute(QStringLiteral("UPDATE ADRESSEN SET ZAHL_ADINR = 999999 WHERE ID = ?"), {jonas});
    loadList();
    openWindow(2);
    EXPECT_EQ(lastMessage(), QStringLiteral("Achtung! Der für dieses Mitglied eingetragene Zahler ist nicht gültig."));
    EXPECT_TRUE(label("lblZahler").isEmpty());
    EXPECT_EQ(label("lblOffen"), QStringLiteral("0,00 EUR"));
}

// First the function that turns stored text into an address is checked by itself, then the buttons
// in the window that use it.
TEST_F(RecordPages, LinksOpenOnlyWebAndMailAddresses)
{
    struct Case
    {
        const char *stored;
        const char *opened; // nullptr: nothing is opened
    };
    const Case homepages[] = {{"www.tsv-musterstadt.de", "http://www.tsv-musterstadt.de"},
                              {"https://verein.example/kader", "https://verein.example/kader"},
                              {"C:\\Windows\\System32\\calc.exe", nullptr},
                              {"file:///etc/passwd", nullptr},
                              {"/usr/bin/xterm", nullptr},
                              {"javascript:alert(1)", nullptr}};
    for (const Case &c : homepages) {
        // An invalid address is turned into empty text, which is also what a case with nullptr
        // expects, so one comparison serves both kinds.
        const QUrl url = members::record::homepageUrl(QLatin1String(c.stored));
        EXPECT_EQ(url.isValid() ? url.toString() : QString(), c.opened ? QLatin1String(c.opened) : QLatin1String(""))
            << c.stored;
    }
    // Kind 5 feeds the mail button and kind 8 the homepage button. The blank in the mail address
    // is there to show that it gets encoded.
    communication(anna, 5, QStringLiteral("anna becker@example.org"));
    communication(anna, 8, QStringLiteral("C:\\Programme\\start.bat"));
    communication(jonas, 8, QStringLiteral("www.tsv-musterstadt.de"));
    loadList();
    openWindow(1);
    EXPECT_FALSE(find<QPushButton>("cmdEMailSenden")->isHidden());
    click("cmdEMailSenden");
    click("cmdHomepageBesuchen");
    // Both buttons were clicked but only the mail address was opened: Anna's homepage is a path to
    // a program and is refused.
    EXPECT_EQ(opened, QStringList{QStringLiteral("mailto:anna%20becker@example.org?subject=")});
    click("cmdVorblaettern");
    // Jonas has a homepage but no mail address, so the mail button is hidden for him.
    EXPECT_TRUE(find<QPushButton>("cmdEMailSenden")->isHidden());
    click("cmdHomepageBesuchen");
    EXPECT_EQ(opened.last(), QStringLiteral("http://www.tsv-musterstadt.de"));
}

TEST_F(RecordPages, TheFirstAddressPageWritesMemberNumbersAndCompletesThePlace)
{
    openWindow(3);
    click("cmdAendern");
    EXPECT_EQ(textbox("txtMITGL_NR")->Text(), QStringLiteral("Kein Mitglied"));
    forms::RecordPage *page = window->page(fPerson::TabAdr1);
    // Showing the stored number 0 as "Kein Mitglied" must not count as an edit.
    EXPECT_FALSE(page->IsDirty());
    struct Case
    {
        const char *text;
        double number;
    };
    // The three phrases stand for -1, -2 and 0 in the record, while typed digits are taken as the
    // number itself. "Nächst freie Nummer" thus gives the -1 that the header shows as "?".
    for (const Case &c : {Case{"Nächst freie Nummer", -1}, Case{"Nächst höhere Nummer", -2}, Case{"Kein Mitglied", 0},
                          Case{"4711", 4711}}) {
        type("txtMITGL_NR", QString::fromUtf8(c.text));
        // Carries the fields into the record without saving, so each text can be checked in turn.
        page->DataToBapi();
        EXPECT_EQ(window->current()->MITGL_NR(), c.number) << c.text;
    }
    // Leaving the postal code completes the place from the stored addresses; typed text is bound.
    type("txtPLZ", QStringLiteral("34117"));
    // The signal takes its flag by reference. The temporary bool lives to the end of the
    // statement, long enough for handlers called directly.
    Q_EMIT textbox("txtPLZ")->MyValidate(*std::make_unique<bool>(false));
    EXPECT_EQ(textbox("txtOrt")->Text(), QStringLiteral("Kassel"));
    // No stored postal code matches this text, so the place stays Kassel. The quote would break a
    // statement with the text pasted in, and errors must stay empty.
    type("txtPLZ", QStringLiteral("34'1"));
    Q_EMIT textbox("txtPLZ")->MyValidate(*std::make_unique<bool>(false));
    EXPECT_EQ(textbox("txtOrt")->Text(), QStringLiteral("Kassel"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // A catalogue button opens the catalogue window on its page; the field keeps its text afterwards.
    struct CatalogueCase
    {
        const char *field;
        const char *text;
        // The catalogue's number is also the index of its tab in the window, which the check below
        // relies on.
        qint32 typ;
    };
    for (const CatalogueCase &c : {CatalogueCase{"txtAnrede", "Frau", members::catalogues::TypAnreden},
                                   CatalogueCase{"txtTitel", "Dr.", members::catalogues::TypTitel}}) {
        type(c.field, QString::fromUtf8(c.text));
        // Stays -1 if the catalogue window never opens, so that case fails the comparison too.
        int shownTab = -1;
        dialogScript = [&](QDialog &form) {
            if (auto *catalogues = qobject_cast<members::catalogues::fStammdaten *>(&form))
                shownTab = catalogues->tabs()->currentIndex();
        };
        ASSERT_TRUE(textbox(c.field)->button()->isEnabled()) << c.field;
        textbox(c.field)->pressButton();
        // The script refers to shownTab, which ends with this pass of the loop, so it must be
        // removed before another dialog can run it.
        dialogScript = nullptr;
        EXPECT_EQ(shownTab, c.typ) << c.field;
        EXPECT_EQ(textbox(c.field)->Text(), QString::fromUtf8(c.text)) << c.field;
    }
    // The stamp goes on top of the remarks.
    find<basisMultiline>("txtBemerkung")->setText(QStringLiteral("Alt"));
    click("cmdStempel");
    // The stamp is made of the weekday (13.12.2026 is a Sunday), date, time and user. A blank line
    // parts it from the older text.
    EXPECT_EQ(find<basisMultiline>("txtBemerkung")->Text(), QStringLiteral("SO  13.12.2026 - 10:30 - admin\n\nAlt"));
}

TEST_F(RecordPages, TheSecondAddressPageBuildsSalutationsAndCopiesAnAddress)
{
    // The blanks around the title are there to be trimmed: the salutation below has single spaces
    // only.
    execute(QStringLiteral("UPDATE ADRESSEN SET TITEL = ' Dr. ' WHERE ID = ?"), {anna});
    loadList();
    openWindow(1);
    click("cmdAendern");
    selectTab(fPerson::TabAdr2);
    auto *page = static_cast<bapiADR2 *>(window->page(fPerson::TabAdr2));
    EXPECT_EQ(page->XF_CreateBriefanrede(), QStringLiteral("Sehr geehrte Frau Dr. Becker,"));
    // The age is reckoned on the fixture's fixed day, so the 46 does not change with the real
    // date.
    EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("lblAlter"))->text(), QStringLiteral("( 46 )"));
    // Takes the ADR_INR of the address to copy, not its ID. The name lands in field 3 and the
    // place in field 7, and the second salutation is then formed for Jonas instead of Anna.
    page->copyAddress(qint32(stored(jonas, "ADR_INR").toInt()));
    EXPECT_EQ(textbox("txtABW_ADR3")->Text(), QStringLiteral("Schmidt"));
    EXPECT_EQ(textbox("txtABW_ADR7")->Text(), QStringLiteral("Kassel"));
    EXPECT_EQ(page->XF_CreateBriefanrede2(), QStringLiteral("Sehr geehrter Herr Schmidt,"));
    find<basisCheckbox>("txtKZABWPOSTAKTIV")->checkBox()->setChecked(true);
    find<basisCheckbox>("chkZeitung")->checkBox()->setChecked(true);
    click("cmdSpeichern");
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(stored(anna, "ABW_ADR3").toString(), QStringLiteral("Schmidt"));
    // A ticked box is stored as the letter J.
    EXPECT_EQ(stored(anna, "ZEITUNG").toString(), QStringLiteral("J"));
    // The save must not put a value into a field nobody touched. A NULL would read as 0 here as
    // well.
    EXPECT_EQ(stored(anna, "WOHNGEBIET").toInt(), 0);
}

TEST_F(RecordPages, TheMembershipPageTakesAPayerAndGoesToFamilyMembers)
{
    // Anna and Deniz share family number 7. Both are stored as 'M', yet the page is expected to
    // show W for Anna, and the save further down writes that W.
    execute(QStringLiteral("UPDATE ADRESSEN SET FAM_NR = 7, GESCHLECHT = 'M' WHERE ID IN (?, ?)"), {anna, deniz});
    loadList();
    openWindow(1);
    selectTab(fPerson::TabMitgl);
    EXPECT_EQ(textbox("txtGESCHLECHT")->Text(), QStringLiteral("W"));
    auto *family = find<QListWidget>("lstFamilie");
    // Two addresses have the family number but only one is listed: the shown member is left out.
    // Member numbers are padded to five digits, so 103 becomes [00103].
    ASSERT_EQ(family->count(), 1);
    EXPECT_EQ(family->item(0)->text(), QStringLiteral("[00103] Deniz Yilmaz"));
    click("cmdAendern");
    selectTab(fPerson::TabMitgl);
    auto *page = static_cast<bapiMITGL1 *>(window->page(fPerson::TabMitgl));
    // Sets the payer by ADR_INR, as the pick list's choice would be. The record has the new key at
    // once, before any save.
    page->choosePayer(qint32(stored(jonas, "ADR_INR").toInt()));
    EXPECT_EQ(textbox("txtZahlerName")->Text(), QStringLiteral("Jonas Schmidt"));
    EXPECT_EQ(window->current()->ZAHL_ADINR(), stored(jonas, "ADR_INR").toDouble());
    // The overview follows the change of payer at once.
    EXPECT_EQ(label("lblZahler"), QStringLiteral("102"));
    click("cmdSpeichern");
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(stored(anna, "ZAHL_ADINR"), stored(jonas, "ADR_INR"));
    EXPECT_EQ(stored(anna, "GESCHLECHT").toString(), QStringLiteral("W"));
    selectTab(fPerson::TabMitgl);
    find<QListWidget>("lstFamilie")->setCurrentRow(0);
    // The button moves the window to the family member selected in the list, here from Anna to
    // Deniz.
    click("cmdGehe");
    EXPECT_EQ(shownName(), QStringLiteral("Deniz Yilmaz"));
}

TEST_F(RecordPages, AnOpenAmountKeepsThePayer)
{
    // Anna gets 20 in HABEN and Jonas 20 in SOLL, so their balances are equal in size and opposite
    // in sign.
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BS_NR, SOLL, HABEN, BUCH_DAT) VALUES "
                           "(9001, ?, 101, '1', 1, 0, 20, ?)"),
            {stored(anna, "ADR_INR"), day(2026, 3, 1)});
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BS_NR, SOLL, HABEN, BUCH_DAT) VALUES "
                           "(9002, ?, 101, '1', 1, 20, 0, ?)"),
            {stored(jonas, "ADR_INR"), day(2026, 3, 1)});
    loadList();
    openWindow(1);
    click("cmdAendern");
    selectTab(fPerson::TabMitgl);
    // Asks the page whether the payer may be changed and returns its refusal. Only the signal is
    // sent, so no pick list opens.
    const auto opening = [this] {
        clsDbLayer *layer = nullptr;
        bool cancel = false;
        Q_EMIT textbox("txtZahlerName")->BeforeButtonClick(layer, cancel);
        return cancel;
    };
    const bool annaRefused = opening();
    // The edit of Anna is given up before the window moves on to Jonas. Her answer was kept above,
    // as the field shows his data from then on.
    click("cmdAbbrechen");
    click("cmdVorblaettern");
    click("cmdAendern");
    selectTab(fPerson::TabMitgl);
    const bool jonasRefused = opening();
    // Exactly one of the two has an open amount, whichever sign the account gives it.
    EXPECT_NE(annaRefused, jonasRefused);
    EXPECT_EQ(lastMessage(), QStringLiteral("Ein Wechsel von Zahler auf Nicht-Zahler kann derzeit nicht vorgenommen "
                                            "werden, da dieses Mitglied noch einen offenen Betrag hat."));
}

TEST_F(RecordPages, ThePaymentPageSearchesTheBankCatalogueWithTheTextBound)
{
    // The first bank has 1001 at the start of its code, the second only inside its name and the
    // third nowhere, which tells the two kinds of search apart.
    execute(QStringLiteral("INSERT INTO BLZ (ID, BLZ, BANKNAME) VALUES (9001, 10010010, 'Postbank Berlin'), "
                           "(9002, 10020030, 'Berliner Bank 1001'), (9003, 52050353, 'Kasseler Sparkasse')"));
    // Another address holds the code with a name of its own: the catalogue's name counts.
    execute(QStringLiteral("UPDATE ADRESSEN SET BLZ = '10020030', BANKNAME = 'Falsch abgeschrieben' WHERE ID = ?"),
            {jonas});
    loadList();
    openWindow(1);
    click("cmdAendern");
    EXPECT_EQ(bankSearch(QStringLiteral("1001"), false),
              (QStringList{QStringLiteral("10010010"), QStringLiteral("10020030")}));
    // From the start only the code 10010010 matches, since "Berliner Bank 1001" has the digits at
    // its end.
    EXPECT_EQ(bankSearch(QStringLiteral("1001"), true), QStringList{QStringLiteral("10010010")});
    // The search covers names as well as codes and does not mind upper or lower case.
    EXPECT_EQ(bankSearch(QStringLiteral("kasseler"), true), QStringList{QStringLiteral("52050353")});
    // A quote in the text must neither break the statement nor be recorded as an error: the search
    // runs and finds nothing.
    EXPECT_TRUE(bankSearch(QStringLiteral("O'Reilly %"), false).isEmpty());
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // An empty search text is refused with a message before any statement runs.
    EXPECT_EQ(bankSearch(QString(), false), QStringList{QStringLiteral("abgebrochen")});
    EXPECT_EQ(lastMessage(), QStringLiteral("Bitte geben Sie einen Suchbegriff ein."));
    auto *page = static_cast<bapiZAHL *>(window->page(fPerson::TabZahl));
    // Taking a code fills in the bank name from the catalogue, not the differing name stored with
    // Jonas's address.
    page->takeBankCode(QStringLiteral("10020030"));
    EXPECT_EQ(textbox("txtBANKNAME")->Text(), QStringLiteral("Berliner Bank 1001"));
    // A code the catalogue lacks leaves the bank name.
    page->takeBankCode(QStringLiteral("12345678"));
    EXPECT_EQ(textbox("txtBANKNAME")->Text(), QStringLiteral("Berliner Bank 1001"));
    type("txtZAHLART", QStringLiteral("LS"));
    type("txtKONTO_NR", QStringLiteral("4711"));
    click("cmdSpeichern");
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // The code is saved as taken although the catalogue lacks it, together with the bank name left
    // from the code before.
    EXPECT_EQ(stored(anna, "BLZ").toString(), QStringLiteral("12345678"));
    EXPECT_EQ(stored(anna, "BANKNAME").toString(), QStringLiteral("Berliner Bank 1001"));
    selectTab(fPerson::TabZahl);
    EXPECT_EQ(find<QListWidget>("lstZahlungFuer")->count(), 0);
}

} // namespace

// The print preview offscreen: document list, page label, paging, zoom, keys, scrolling and what the print
// command sends to the printer.

#include "FensterFixture.h"
#include "QtPrinters.h"
#include "spooler/clsSeiten.h"
#include "spooler/ui/basisPage.h"
#include "spooler/ui/fDruckvorschau.h"
#include "TimeBounds.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

// These tests work the preview window as a user does, with toolbar, lists, keys and mouse, and
// read back its labels, the page shown and the sheets the recording printer received. SetUp fills
// the job with three documents whose lines name their document and page, then opens the window on
// them without the modal seam. The window stays open through a test, while the print options it
// opens still pass through modal. Both the shown page and the printed sheets are recognised by the
// second text run, so the header must stay the first.
class Vorschau : public FensterFixture
{
protected:
    void SetUp() override
    {
        FensterFixture::SetUp();
        // Three documents of 5, 3 and 2 pages; the third in landscape.
        const struct
        {
            const char *name;
            int seiten;
            prnSeitenformat format;
        } dokumente[] = {
            {"Mitgliederliste", 5, prnDINA4Hoch}, {"Beitragsliste", 3, prnDINA4Hoch}, {"Journal", 2, prnDINA4Quer}};
        int nummer = 0;
        for (const auto &d : dokumente) {
            ++nummer;
            auto dokument = neuesDokument(d.format);
            dokument->setName(QString::fromLatin1(d.name));
            dokument->setRandLinks(1.5f);
            dokument->setRandOben(1.0f);
            dokument->setRandUnten(1.0f);
            // The header has to come out as the first run of every page, because gezeigt and
            // gedruckt read the second. Its placeholder becomes the three-digit page number,
            // "Seite 001" on page 1.
            kopfzeile(*dokument, QStringLiteral("Seite [PAGE]"));
            for (int s = 1; s <= d.seiten; ++s) {
                if (s > 1)
                    dokument->Seiten()->Add();
                zeile(*dokument, QStringLiteral("Dokument %1 Seite %2").arg(nummer).arg(s));
            }
        }
        // The window is created once the documents are complete and gets them before it is shown,
        // so it opens on a full list.
        vorschau = std::make_unique<fDruckvorschau>();
        vorschau->resize(1000, 700);
        vorschau->setParentObj(spooler.Dokumente());
        vorschau->show();
        // Keyboard focus needs an active window, and some tests check which field has it.
        QApplication::setActiveWindow(vorschau.get());
    }

    void TearDown() override
    {
        // The window works on the spooler's documents, so it is destroyed before the base fixture
        // is taken down.
        vorschau.reset();
        FensterFixture::TearDown();
    }

    template <typename T> T *child(const char *name)
    {
        T *widget = vorschau->findChild<T *>(QLatin1String(name));
        // An ASSERT cannot be used in a function that returns a value, so a missing widget is
        // reported here by its name.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString label() { return child<QLabel>("lblSeitenzahlen")->text(); }
    QString zoomText() { return child<QComboBox>("cboZoom")->currentText(); }
    basisPage *seite() { return child<basisPage>("basisPage"); }
    // The text of the page shown (its second run: the first is the header's page number).
    QString gezeigt() { return seite()->Page().runTexts().value(1); }
    // The toolbar's actions carry their keys as object names, so "NEXT" finds the action and
    // triggers it.
    void knopf(const char *key) { child<QAction>(key)->trigger(); }
    void zoomWaehlen(const QString &text)
    {
        auto *box = child<QComboBox>("cboZoom");
        const int index = box->findText(text);
        box->setCurrentIndex(index);
        // Qt sends activated for a user's choice and not for setCurrentIndex, so the signal is
        // raised by hand.
        Q_EMIT box->activated(index);
    }
    // Rows count from 0 and documents from 1, so row 1 is document 2.
    void dokumentKlicken(int zeile)
    {
        auto *liste = child<QListWidget>("lviewDokumente");
        QListWidgetItem *item = liste->item(zeile);
        liste->setCurrentItem(item);
        // The item's rectangle is in coordinates of the viewport, which is therefore the widget to
        // click.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(item).center());
    }
    // An inch has 1440 twips. At 96 dpi, 11987 twips are 799.1 and so 799 pixels.
    int px(double twips) { return qRound(twips * vorschau->logicalDpiX() / 1440.0); }
    // What the options dialog answers when the print command asks.
    void druckoptionen(const char *art, const QString &start, const QString &ende, const QString &kopien)
    {
        // The answers are copied into the handler, since it runs later, when PRINT opens the
        // dialog. Of art just the pointer is copied, so callers pass string literals.
        modal = [=](QDialog &dialog) {
            if (dialog.objectName() != QLatin1String("fPrinterAuswahl"))
                return;
            dialog.findChild<QRadioButton *>(QLatin1String(art))->setChecked(true);
            dialog.findChild<QLineEdit *>(QStringLiteral("txtStart"))->setText(start);
            dialog.findChild<QLineEdit *>(QStringLiteral("txtEnd"))->setText(ende);
            dialog.findChild<QLineEdit *>(QStringLiteral("txtCopies"))->setText(kopien);
            dialog.findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click();
        };
    }
    QStringList gedruckt()
    {
        // One text for each printed sheet, over all recorded jobs in order; tests clear Jobs
        // before a new print run.
        return printer->printedSheets([](const spooler::RecordingTarget &sheet) { return sheet.runTexts().value(1); });
    }

    std::unique_ptr<fDruckvorschau> vorschau;
};

TEST_F(Vorschau, OpensOnPageOneOfDocumentOneWithEveryDocumentListed)
{
    EXPECT_EQ(vorschau->windowTitle(), QStringLiteral("Druckvorschau"));
    auto *liste = child<QListWidget>("lviewDokumente");
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->item(1)->text(), QStringLiteral("Beitragsliste"));
    EXPECT_EQ(label(), QStringLiteral("Seite 001 von 005"));
    EXPECT_EQ(zoomText(), QStringLiteral("100%"));
    EXPECT_EQ(gezeigt(), QStringLiteral("Dokument 1 Seite 1"));
    EXPECT_EQ(seite()->Page().runTexts().first(), QStringLiteral("Seite 001"));
    // At 100 % a portrait page view is the sheet plus 80 twips.
    EXPECT_EQ(seite()->sheetTwips(), QSize(11907, 16840));
    // 11907 + 80 = 11987 and 16840 + 80 = 16920 twips, converted to pixels after adding.
    EXPECT_EQ(seite()->size(), QSize(px(11987), px(16920)));
    EXPECT_FALSE(seite()->sheetImage().isNull());
}

TEST_F(Vorschau, PagingStopsAtBothEnds)
{
    // The steps run 1, 1, 2, 5, 5, 4, 1: PREV on the first page and NEXT on the last leave the
    // page where it is.
    knopf("PREV");
    EXPECT_EQ(label(), QStringLiteral("Seite 001 von 005"));
    knopf("NEXT");
    EXPECT_EQ(label(), QStringLiteral("Seite 002 von 005"));
    EXPECT_EQ(gezeigt(), QStringLiteral("Dokument 1 Seite 2"));
    EXPECT_EQ(seite()->Page().runTexts().first(), QStringLiteral("Seite 002"));
    knopf("LAST");
    EXPECT_EQ(label(), QStringLiteral("Seite 005 von 005"));
    knopf("NEXT");
    EXPECT_EQ(label(), QStringLiteral("Seite 005 von 005"));
    knopf("PREV");
    EXPECT_EQ(gezeigt(), QStringLiteral("Dokument 1 Seite 4"));
    knopf("FIRST");
    EXPECT_EQ(label(), QStringLiteral("Seite 001 von 005"));
    // The key is accepted in another spelling too: "Next" turns the page just as "NEXT" does.
    vorschau->tbarMain_ButtonClick(QStringLiteral("Next"));
    EXPECT_EQ(label(), QStringLiteral("Seite 002 von 005"));
}

TEST_F(Vorschau, ClickingADocumentShowsItsFirstPage)
{
    // Leaving page 1 first shows that the click really starts the other document at its first page
    // and does not carry over page 2.
    knopf("NEXT");
    dokumentKlicken(1);
    EXPECT_EQ(vorschau->aktuellesDokument(), 2);
    EXPECT_EQ(label(), QStringLiteral("Seite 001 von 003"));
    EXPECT_EQ(gezeigt(), QStringLiteral("Dokument 2 Seite 1"));
    knopf("LAST");
    EXPECT_EQ(gezeigt(), QStringLiteral("Dokument 2 Seite 3"));

    dokumentKlicken(2);
    EXPECT_EQ(label(), QStringLiteral("Seite 001 von 002"));
    // A landscape page turns the printer and the sheet.
    EXPECT_EQ(printer->CurrentOrientation, spooler::PrinterProvider::Landscape);
    EXPECT_EQ(seite()->Orientation(), 1);
    EXPECT_EQ(seite()->sheetTwips(), QSize(16840, 11907));
    // After a click in the list the focus is back in this field, which is the one that receives
    // the keys for zoom and scrolling.
    EXPECT_TRUE(vorschau->findChild<QLineEdit *>(QStringLiteral("txtTabStopp"))->hasFocus());
}

TEST_F(Vorschau, ZoomFromTheListAndHowPagingResetsIt)
{
    zoomWaehlen(QStringLiteral("50%"));
    EXPECT_EQ(seite()->zoom(), 50);
    EXPECT_EQ(zoomText(), QStringLiteral("50%"));
    // Half of 11907 is 5953.5, rounded up to 5954. The 80 twips around the sheet are not scaled,
    // as the next check shows.
    EXPECT_EQ(seite()->sheetTwips(), QSize(5954, 8420));
    EXPECT_EQ(seite()->size(), QSize(px(5954 + 80), px(8420 + 80)));
    EXPECT_EQ(seite()->sheetImage().width(), px(5954));

    knopf("NEXT");
    // NEXT sets both the page and the zoom box back to 100 %.
    EXPECT_EQ(seite()->zoom(), 100);
    EXPECT_EQ(zoomText(), QStringLiteral("100%"));

    zoomWaehlen(QStringLiteral("50%"));
    knopf("FIRST");
    // FIRST sets back the page alone: it is drawn at 100 while the box still reads 50%.
    EXPECT_EQ(seite()->zoom(), 100);
    EXPECT_EQ(zoomText(), QStringLiteral("50%"));

    // A click in the document list goes back to 100 % in both.
    dokumentKlicken(0);
    EXPECT_EQ(zoomText(), QStringLiteral("100%"));
}

TEST_F(Vorschau, KeysZoomBeyondTheListAndTheZoomBoxTakesNoKeys)
{
    // The list is taken to 200% first, so that the next step of 25 goes past what was chosen
    // there.
    zoomWaehlen(QStringLiteral("200%"));
    auto *tabStopp = child<QLineEdit>("txtTabStopp");
    QTest::keyClick(tabStopp, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(zoomText(), QStringLiteral("225%"));
    EXPECT_EQ(seite()->zoom(), 225);
    QTest::keyClick(tabStopp, Qt::Key_Minus);
    // Minus counts from the main keyboard and from the keypad: 225 - 25 - 25 = 175.
    QTest::keyClick(tabStopp, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(zoomText(), QStringLiteral("175%"));
    // Plus counts from the keypad, as above, but not from the main keyboard, so this key and the
    // letter leave 175%.
    QTest::keyClick(tabStopp, Qt::Key_Plus);
    QTest::keyClick(tabStopp, Qt::Key_A);
    EXPECT_EQ(zoomText(), QStringLiteral("175%"));
    // The field takes the keys without keeping their characters.
    EXPECT_TRUE(tabStopp->text().isEmpty());

    auto *box = child<QComboBox>("cboZoom");
    // Neither an arrow nor a digit may change the choice while the box has the keys.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_1);
    EXPECT_EQ(zoomText(), QStringLiteral("175%"));
}

TEST_F(Vorschau, ArrowKeysScrollThePageView)
{
    auto *senkrecht = child<QScrollBar>("VScroll");
    auto *waagerecht = child<QScrollBar>("HScroll");
    ASSERT_FALSE(senkrecht->isHidden());
    // 16840 * 1.058 + 500 is rounded to 18317; less 3000 that is 15317, and a third of it rounds
    // to 5106. The bar counts in steps of three twips.
    EXPECT_EQ(senkrecht->maximum(), qRound((qRound(16840 * 1.058 + 500) - 3000) / 3.0));
    EXPECT_EQ(senkrecht->pageStep(), 833);
    auto *tabStopp = child<QLineEdit>("txtTabStopp");
    QTest::keyClick(tabStopp, Qt::Key_Down);
    EXPECT_EQ(senkrecht->value(), 12);
    // 12 steps of three twips move the page up by 36 twips.
    EXPECT_EQ(seite()->y(), px(-36));
    QTest::keyClick(tabStopp, Qt::Key_Up);
    EXPECT_EQ(senkrecht->value(), 0);
    // At value 0 the page lies 1560 + 60 = 1620 twips down, so this position is not the one above
    // plus 36.
    EXPECT_EQ(seite()->y(), px(1560 + 60));
    // Wide enough for the page: no horizontal bar, and the keys leave the page where it is.
    vorschau->resize(px(11987 + 600), 700);
    EXPECT_TRUE(waagerecht->isHidden());
    // The position is read after the resize, since a change of width can move the page.
    const int links = seite()->x();
    QTest::keyClick(tabStopp, Qt::Key_Right);
    EXPECT_EQ(seite()->x(), links);
}

TEST_F(Vorschau, PrintingARangeOfPagesOfTheCurrentDocument)
{
    // A start behind the end falls back to page 1, so 5 to 3 prints pages 1 to 3 and not 3 to 5.
    // An end beyond the document is cut to its last page, 99 to 5, and an empty start counts as 1.
    // An empty end prints nothing, with or without a start.
    const struct
    {
        const char *start;
        const char *ende;
        QStringList seiten;
    } cases[] = {
        {"5", "3", {"Dokument 1 Seite 1", "Dokument 1 Seite 2", "Dokument 1 Seite 3"}},
        {"2", "99", {"Dokument 1 Seite 2", "Dokument 1 Seite 3", "Dokument 1 Seite 4", "Dokument 1 Seite 5"}},
        {"", "2", {"Dokument 1 Seite 1", "Dokument 1 Seite 2"}},
        // No page of the document in the range: the dialog says so and stays open, nothing is printed.
        {"7", "9", {}},
        {"", "", {}},
        {"3", "", {}},
    };
    for (const auto &c : cases) {
        // Jobs and messages are emptied for each case, or the sheets and hints of the one before
        // would be counted again.
        printer->Jobs.clear();
        messages.clear();
        druckoptionen("optSeiten", QString::fromLatin1(c.start), QString::fromLatin1(c.ende), QStringLiteral("1"));
        knopf("PRINT");
        EXPECT_EQ(gedruckt(), c.seiten) << c.start << "-" << c.ende;
        // A range goes out as one job however many pages it has, and a refused one starts none.
        EXPECT_LE(printer->Jobs.size(), 1);
        EXPECT_EQ(messages, c.seiten.isEmpty() ? QStringList{QStringLiteral(
                                                     "Hinweis: In diesem Bereich liegt keine Seite des aktuellen "
                                                     "Dokuments. Bitte geben Sie bei \"Start:\" und \"Ende:\" Seiten "
                                                     "von 1 bis 5 an, die gedruckt werden sollen.")}
                                               : QStringList())
            << c.start << "-" << c.ende;
    }
    // Two copies are two jobs; the preview stays open.
    printer->Jobs.clear();
    // Pages 4 and 5 in two copies: 2 jobs of 2 sheets, 4 in all.
    druckoptionen("optSeiten", QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("2"));
    knopf("PRINT");
    EXPECT_EQ(printer->Jobs.size(), 2);
    EXPECT_EQ(gedruckt().size(), 4);
    EXPECT_TRUE(vorschau->isVisible());
}

TEST_F(Vorschau, PrintingAllDocumentsOrTheCurrentOne)
{
    druckoptionen("optAlleDokumente", QString(), QString(), QStringLiteral("2"));
    knopf("PRINT");
    QStringList titel;
    for (const auto &job : printer->Jobs)
        titel.append(job.Title);
    // The whole set is printed through before the second copy begins, so the titles run 1, 2, 3,
    // 1, 2, 3 and not 1, 1, 2, 2, 3, 3.
    EXPECT_EQ(titel, QStringList({QStringLiteral("Mitgliederliste"), QStringLiteral("Beitragsliste"),
                                  QStringLiteral("Journal"), QStringLiteral("Mitgliederliste"),
                                  QStringLiteral("Beitragsliste"), QStringLiteral("Journal")}));
    // Index 2 is the third document, the landscape one, so the orientation follows each document
    // within one print run.
    EXPECT_EQ(printer->Jobs[2].Orientation, spooler::PrinterProvider::Landscape);

    printer->Jobs.clear();
    // Document 2 has 3 pages, which tells it apart from the 5 and 2 of the others.
    dokumentKlicken(1);
    druckoptionen("optAktuellesDokument", QString(), QString(), QStringLiteral("1"));
    knopf("PRINT");
    ASSERT_EQ(printer->Jobs.size(), 1);
    EXPECT_EQ(printer->Jobs[0].Sheets.size(), 3);

    printer->Jobs.clear();
    // An empty number of copies prints nothing, though a document is chosen and the print button
    // is pressed.
    druckoptionen("optAktuellesDokument", QString(), QString(), QString());
    knopf("PRINT");
    EXPECT_TRUE(printer->Jobs.isEmpty());

    modal = [](QDialog &dialog) { dialog.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click(); };
    knopf("PRINT");
    EXPECT_TRUE(printer->Jobs.isEmpty());
}

// The printer button as a user at the keyboard meets it: the options open on "Aktuelles Dokument" and Enter prints
// the current document. Going into "Start:" chooses "Seiten"; Enter without pages says so and leaves the dialog open
// with the cursor in "Start:", where the pages are typed and Enter prints them.
TEST_F(Vorschau, ThePrintOptionsOpenOnTheCurrentDocumentAndEnterPrintsWhatTheyShow)
{
    // Document 2 is chosen so that "current" cannot be confused with the first document.
    dokumentKlicken(1);
    // Keys need a focused widget, so the handler shows the dialog, makes it the active window and
    // waits for that before typing.
    const auto zeigen = [](QDialog &dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, testtime::bound(5000)));
        QApplication::processEvents();
    };
    QString geoeffnetAuf;
    modal = [&](QDialog &dialog) {
        zeigen(dialog);
        // Read before Enter is sent, as the dialog is done afterwards. Without a focused widget
        // the name stays empty and the check below fails.
        geoeffnetAuf = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        EXPECT_TRUE(dialog.findChild<QRadioButton *>(QStringLiteral("optAktuellesDokument"))->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    knopf("PRINT");
    EXPECT_EQ(geoeffnetAuf, QStringLiteral("optAktuellesDokument"));
    EXPECT_EQ(gedruckt(), QStringList({QStringLiteral("Dokument 2 Seite 1"), QStringLiteral("Dokument 2 Seite 2"),
                                       QStringLiteral("Dokument 2 Seite 3")}));
    EXPECT_TRUE(messages.isEmpty());

    printer->Jobs.clear();
    bool offenNachDemHinweis = false;
    QString cursorNachDemHinweis;
    modal = [&](QDialog &dialog) {
        zeigen(dialog);
        auto *start = dialog.findChild<QLineEdit *>(QStringLiteral("txtStart"));
        // A real click is used because entering the field is what must select "Seiten"; the script
        // never touches the radio button.
        QTest::mouseClick(start, Qt::LeftButton, {}, start->rect().center());
        EXPECT_TRUE(dialog.findChild<QRadioButton *>(QStringLiteral("optSeiten"))->isChecked());
        QTest::keyClick(start, Qt::Key_Return);
        // Both values are taken between the two Enter keys, since the second one prints.
        offenNachDemHinweis = dialog.isVisible();
        cursorNachDemHinweis = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // The typing goes to whatever has the focus, so the range arrives as 2 to 3 only if the
        // hint left the cursor in "Start:" and Tab leads on to "Ende:".
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    knopf("PRINT");
    // The hint names the pages of the current document, here 1 to 3 for document 2. One entry also
    // shows that the second Enter was accepted without a hint.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Hinweis: In diesem Bereich liegt keine Seite des aktuellen "
                                                   "Dokuments. Bitte geben Sie bei \"Start:\" und \"Ende:\" Seiten "
                                                   "von 1 bis 3 an, die gedruckt werden sollen.")});
    EXPECT_TRUE(offenNachDemHinweis);
    EXPECT_EQ(cursorNachDemHinweis, QStringLiteral("txtStart"));
    EXPECT_EQ(gedruckt(), QStringList({QStringLiteral("Dokument 2 Seite 2"), QStringLiteral("Dokument 2 Seite 3")}));
}

TEST_F(Vorschau, CloseEndsThePreviewAndTheDocumentsStay)
{
    knopf("CLOSE");
    EXPECT_FALSE(vorschau->isVisible());
    // The documents belong to the spooler's job, so closing the window leaves all three in place.
    EXPECT_EQ(spooler.Dokumente()->Count(), 3);
}

} // namespace

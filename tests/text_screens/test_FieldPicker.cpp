// The field picker: only categories with merge fields are offered, a category is a value and never part of the
// statement, a double click hands over the entry of the row clicked, and the description follows the current row.
// The function picker that stands alone does the same over the list of functions it is given.

#include "TextScreenFixture.h"

#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "platform/DataGrid.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/texts/clsTXBAUSTEINE_FUNKTIONENItem.h"
#include "texts/screens/bapiTEXTFeldauswahl.h"
#include "texts/screens/bapiTEXTFunktionen.h"
#include "TimeBounds.h"

#include <QComboBox>
#include <QTest>
#include <QTreeView>

namespace {

class FieldPicker : public TextScreenFixture
{
protected:
    void SetUp() override
    {
        TextScreenFixture::SetUp();
        execute(QStringLiteral("INSERT INTO FELDER (ID, CAPTION, SPARTE, KEY, MASKE, KZMASKE, BESCHREIBUNG) VALUES "
                               "(9001, 'Gründer', 'Verein''s Daten', 'VEREIN_GRUENDER', '<<Gründer>>', -1, 'Wer')"));
        // A catalogue of the test's own in place of the entries a new club ships.
        execute(QStringLiteral("DELETE FROM TXBAUSTEINE_FUNKTIONEN"));
        execute(QStringLiteral("INSERT INTO TXBAUSTEINE_FUNKTIONEN (ID, CAPTION, KEY, TYP, BESCHREIBUNG, KZMULTI) "
                               "VALUES (1, 'Gruß', 'GRUSS', 1, 'Schlussformel', -1), "
                               "(2, 'Anrede', 'ANREDE', 1, 'Briefanrede', 0), "
                               "(3, 'Kontoauszug', 'KONTOAUSZUG', 2, 'Tabelle der Buchungen', 0), "
                               "(4, 'Zahlungen', 'ZAHLUNGEN', 2, 'Tabelle der Zahlungen', 0)"));
        document = newDocument();
    }

    static QStringList captions(platform::DataGrid &grid, const QString &key)
    {
        QStringList result;
        for (int row = 1; row <= grid.RowCount(); ++row)
            result << grid.CellText(row, key);
        return result;
    }

    // Where the user clicks on the caption of a row (from 1) of the grid.
    static QPoint captionOf(platform::DataGrid &grid, int row, const QString &key)
    {
        QTreeView *view = grid.View();
        return view->visualRect(view->model()->index(row - 1, grid.Column(key)->Index() - 1)).center();
    }

    std::shared_ptr<clsTXDOKUMENTEItem> document;
};

TEST_F(FieldPicker, OffersCategoriesWithMergeFieldsAndHandsOverTheClickedEntry)
{
    textscreens::bapiTEXTFeldauswahl picker;
    QStringList fields, blocks, functions; // the keys handed over
    QObject::connect(&picker, &textscreens::bapiTEXTFeldauswahl::DblClick,
                     [&fields](clsFELDERItem *item) { fields << item->KEY(); });
    QObject::connect(&picker, &textscreens::bapiTEXTFeldauswahl::DblClickBaustein,
                     [&blocks](clsTXBAUSTEINE_FUNKTIONENItem *item) { blocks << item->KEY(); });
    QObject::connect(&picker, &textscreens::bapiTEXTFeldauswahl::DblClickFunktion,
                     [&functions](clsTXBAUSTEINE_FUNKTIONENItem *item) { functions << item->KEY(); });
    // Before any category nothing is handed over.
    Q_EMIT picker.fieldGrid()->DblClick();
    EXPECT_EQ(fields.count(), 0);

    picker.setParentObj(document.get());
    auto *category = picker.findChild<basisTextbox *>(QStringLiteral("txtKategorie"));
    ASSERT_NE(category, nullptr);
    QStringList offered;
    for (int i = 0; i < category->comboBox()->count(); ++i)
        offered << category->comboBox()->itemText(i);
    EXPECT_TRUE(offered.contains(QStringLiteral("Adresse")));
    EXPECT_TRUE(offered.contains(QStringLiteral("Verein's Daten")));
    EXPECT_FALSE(offered.contains(QStringLiteral("Ehrung")));
    EXPECT_GT(picker.fieldGrid()->RowCount(), 0);

    picker.chooseCategory(QStringLiteral("Verein's Daten"));
    EXPECT_EQ(captions(*picker.fieldGrid(), QStringLiteral("FELD")), QStringList{QStringLiteral("Gründer")});
    picker.fieldGrid()->setRow(1);
    Q_EMIT picker.fieldGrid()->DblClick();
    EXPECT_EQ(fields, QStringList{QStringLiteral("VEREIN_GRUENDER")});

    // Blocks and functions by caption; the second block row is "Gruß".
    EXPECT_EQ(captions(*picker.blockGrid(), QStringLiteral("TEXTBAUSTEIN")),
              (QStringList{QStringLiteral("Anrede"), QStringLiteral("Gruß")}));
    picker.blockGrid()->setRow(2);
    Q_EMIT picker.blockGrid()->DblClick();
    EXPECT_EQ(blocks, QStringList{QStringLiteral("GRUSS")});
    auto *description = picker.findChild<basisMultiline *>(QStringLiteral("txtBeschreibung"));
    EXPECT_EQ(description->Text(), QStringLiteral("Schlussformel"));
    picker.functionGrid()->setRow(2);
    Q_EMIT picker.functionGrid()->DblClick();
    EXPECT_EQ(functions, QStringList{QStringLiteral("ZAHLUNGEN")});
    EXPECT_EQ(description->Text(), QStringLiteral("Tabelle der Zahlungen"));

    picker.setParentObj(nullptr);
    EXPECT_EQ(picker.fieldGrid()->RowCount(), 0);
    EXPECT_EQ(picker.blockGrid()->RowCount(), 0);
    EXPECT_EQ(picker.functionGrid()->RowCount(), 0);
    EXPECT_TRUE(description->Text().isEmpty());
    Q_EMIT picker.blockGrid()->DblClick();
    EXPECT_EQ(blocks.count(), 1);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// The function picker in a window of its own: the functions it is given by caption; a click describes the function,
// a double click hands it over; without a list it shows and hands over nothing.
TEST_F(FieldPicker, TheFunctionPickerHandsOverTheFunctionDoubleClicked)
{
    textscreens::bapiTEXTFunktionen picker;
    QStringList chosen;
    QObject::connect(&picker, &textscreens::bapiTEXTFunktionen::DblClick,
                     [&chosen](clsTXBAUSTEINE_FUNKTIONENItem *item) { chosen << item->KEY(); });
    picker.resize(320, 480);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker, testtime::bound(5000)));
    EXPECT_TRUE(picker.ReadOnly());
    QWidget *rows = picker.grid()->View()->viewport();
    const QString key = QStringLiteral("FELD");

    picker.setParentObj(application->TXFunktionen());
    EXPECT_EQ(captions(*picker.grid(), key), (QStringList{QStringLiteral("Kontoauszug"), QStringLiteral("Zahlungen")}));
    auto *description = picker.findChild<basisMultiline *>(QStringLiteral("txtBeschreibung"));
    QTest::mouseClick(rows, Qt::LeftButton, {}, captionOf(*picker.grid(), 2, key));
    EXPECT_EQ(picker.CurrentColIndex(), 2);
    EXPECT_EQ(description->Text(), QStringLiteral("Tabelle der Zahlungen"));
    QTest::mouseDClick(rows, Qt::LeftButton, {}, captionOf(*picker.grid(), 2, key));
    QTest::mouseClick(rows, Qt::LeftButton, {}, captionOf(*picker.grid(), 1, key));
    EXPECT_EQ(description->Text(), QStringLiteral("Tabelle der Buchungen"));
    QTest::mouseDClick(rows, Qt::LeftButton, {}, captionOf(*picker.grid(), 1, key));
    EXPECT_EQ(chosen, (QStringList{QStringLiteral("ZAHLUNGEN"), QStringLiteral("KONTOAUSZUG")}));

    picker.setParentObj(nullptr);
    EXPECT_EQ(picker.grid()->RowCount(), 0);
    EXPECT_EQ(picker.CurrentColIndex(), 0);
    QTest::mouseDClick(rows, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(chosen.size(), 2);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace

// The tables of the text library read back what they saved, every column; the label and card formats with their
// fixed inner margins and their merge rows; the grid print layouts with their columns; the text blocks and
// functions of the root.

#include "TextFixture.h"

#include "tavoro/texts/clsETIKETTEN.h"
#include "tavoro/texts/clsLISTEN.h"
#include "tavoro/texts/clsLISTEN_FELDER.h"
#include "tavoro/texts/clsTXBAUSTEINE_FUNKTIONEN.h"
#include "tavoro/texts/clsTXHISTORIE.h"
#include "tavoro/texts/clsTXOLE.h"
#include "tavoro/texts/clsTXORDNER.h"

#include <set>

namespace {

// Writes items of the text tables to the test database and compares what comes back. roundTrip
// does this for a whole table by walking its column layout, so a new column is covered without a
// change here. The remaining tests go through the application's own lists and check defaults,
// merge rows and lookups. They call Reload() between saving and reading, since the application
// keeps handing out the same list until then. The count in `errors` is checked after the writes,
// because that is where a failed step shows up.
class TextTables : public TextFixture
{
protected:
    // A value of the column's type that differs from column to column, a text with an apostrophe and the list
    // separators among them.
    static QVariant sample(const pattern::ColumnLayout &column, int c)
    {
        switch (column.type) {
        case pattern::ColType::Text:
            return QStringLiteral("Wert '%1' ~|").arg(QString::fromLatin1(column.column));
        case pattern::ColType::Int16:
            return 2;
        case pattern::ColType::Int32:
            return 100 + c;
        case pattern::ColType::Int64:
            // The base is 2 to the power of 53 plus 1, which a double cannot hold exactly, so a
            // value that took a detour through a double could come back changed.
            return qint64(9007199254740993LL) + c;
        case pattern::ColType::Double:
            // Quarters are exact in binary, so the comparison after reading can ask for equality
            // without a tolerance.
            return 1.25 + c;
        case pattern::ColType::Date:
            // The day stays within 1 to 28 and the month within 1 to 12, so each column number
            // gives a date that exists: column 30 gives 3 July 2026.
            return day(2026, 1 + c % 12, 1 + c % 28);
        case pattern::ColType::Bool:
            return c % 2 == 0;
        }
        return QVariant();
    }

    // Saves a new item with every column set and compares what a new list reads back; `skipped` are the columns
    // the save sets itself.
    template <class List> void roundTrip(const std::set<QString> &skipped = {})
    {
        auto list = std::make_shared<List>();
        list->setParent(application.get());
        const auto item = list->Add(pattern::StatusNew);
        const pattern::TableLayout &layout = item->layout();
        // Puts the table's name into each failure message below, as the same lines run for many
        // tables.
        SCOPED_TRACE(layout.table.toStdString());
        // The test does not set these three columns, but it still compares them after reading
        // unless they are named in `skipped`.
        const std::set<int> stamps = {layout.idColumn, layout.luserColumn, layout.laenderungColumn};
        for (int c = 0; c < int(layout.columns.size()); ++c) {
            if (!stamps.count(c))
                item->let(c, sample(layout.columns[size_t(c)], c));
        }
        // A column that names an owner names a stored one: nothing is written under an owner that is not stored.
        for (const pattern::TableLayout::Owner &owner : layout.owners) {
            // The smallest key of the owner's table serves as the stored owner. MIN gives NULL for
            // an empty table, and the assertion then ends the round trip for this table only; the
            // test goes on with the next one. This loop has to come after the samples, as it
            // overwrites the made-up value in the owner column.
            const QVariant stored = scalar(QStringLiteral("SELECT MIN(%1) FROM %2").arg(owner.key, owner.table));
            ASSERT_FALSE(stored.isNull()) << "no row of " << owner.table.toStdString();
            item->let(owner.column, stored.toInt());
        }
        item->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        ASSERT_GT(item->ID(), 0);
        auto again = std::make_shared<List>();
        // A second list opened by the id alone, so that the values come from the database and not
        // from the item just saved.
        again->OpenCollection(QString(), item->ID());
        ASSERT_EQ(again->CountAll(), 1);
        const auto read = again->Item(1);
        for (int c = 0; c < int(layout.columns.size()); ++c) {
            if (!skipped.count(QString::fromLatin1(layout.columns[size_t(c)].column))) {
                // Compares with the item after its save, not with the samples. The check does not
                // stop at a mismatch, so one run names each column that differs.
                EXPECT_EQ(read->get(c), item->get(c)) << layout.columns[size_t(c)].column;
            }
        }
        // Filling an item from the database must not count as a change to it.
        EXPECT_FALSE(read->IsDirty());
    }
};

TEST_F(TextTables, EveryTableReadsBackWhatItSaved)
{
    addThreeMembers();
    roundTrip<clsETIKETTEN>();
    roundTrip<clsLISTEN>();
    roundTrip<clsTXBAUSTEINE_FUNKTIONEN>();
    // A template: the recipient and the group are the save's own.
    roundTrip<clsTXDOKUMENTE>({QStringLiteral("ADR_INR"), QStringLiteral("ID_MASTERDOC")});
    roundTrip<clsTXHISTORIE>();
    roundTrip<clsTXOLE>();
    roundTrip<clsTXORDNER>();
}

TEST_F(TextTables, ALabelFormatKeepsItsSheetAndPrintsWithFixedInnerMargins)
{
    const auto formats = application->Etiketten();
    ASSERT_EQ(formats->CountAll(), 0);
    // The table is empty, yet position 1 gives an item: asking for it creates a new "Standard"
    // format in memory, which raises the count from 0 to 1.
    const auto format = formats->Item(1);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->CAPTION(), QStringLiteral("Standard"));
    EXPECT_EQ(format->Status(), pattern::StatusNew);
    EXPECT_EQ(formats->CountAll(), 1);
    EXPECT_DOUBLE_EQ(format->INNENRANDLINKS(), 0.4);

    format->setCAPTION(QStringLiteral("Zweckform 3475"));
    format->setANZBAHNEN(8);
    format->setANZETIKETTENPROBAHN(3);
    format->setETIKETTENHOEHE(3.6);
    format->setETIKETTENBREITE(7.0);
    format->setRANDLINKS(0.45);
    format->setRANDOBEN(0.85);
    format->setABSTANDVERTIKAL(0.1);
    // A margin other than the fixed one. The save must put 0.4 back, which the query on the stored
    // row and the reloaded format both show.
    format->setINNENRANDLINKS(1.2);
    format->setKZGEBURTSTAG(true);
    format->setGUELTIGBIS(day(2027, 12, 31));
    format->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT INNENRANDLINKS FROM ETIKETTEN")).toDouble(), 0.4);

    // Without this, Item(1) could be the very object that was just edited, and the checks would
    // say nothing about the stored row.
    application->Reload();
    const auto stored = application->Etiketten()->Item(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(stored->CAPTION(), QStringLiteral("Zweckform 3475"));
    EXPECT_DOUBLE_EQ(stored->ANZETIKETTENPROBAHN(), 3);
    EXPECT_DOUBLE_EQ(stored->ETIKETTENHOEHE(), 3.6);
    EXPECT_DOUBLE_EQ(stored->RANDLINKS(), 0.45);
    EXPECT_DOUBLE_EQ(stored->INNENRANDLINKS(), 0.4);
    EXPECT_TRUE(stored->KZGEBURTSTAG());
    EXPECT_EQ(stored->GUELTIGBIS(), day(2027, 12, 31));
    // The card format at position 2 is made when asked for.
    EXPECT_EQ(application->Etiketten()->Item(2)->CAPTION(), QStringLiteral("Standard"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(TextTables, ALabelRunHasOneMergeRowPerAddress)
{
    // Address 42 has a complete second address in the ABW columns; 43 lacks ABW_ADR4, which
    // decides which of its addresses is used below.
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, ANREDE, NAME1, VORNAME, NAME2, "
                           "STRASSE, PLZ, ORT, WKZ, KZEHEMALIG, ABW_ADR3, ABW_ADR4, ABW_ADR6, ABW_ADR7) VALUES "
                           "(1, 42, 42, 7, 'Frau', 'Berger', 'Anna', 'c/o Kunz', 'Am Ring 3', '34117', 'Kassel', 1, 0, "
                           "'Familie Berger', 'Postfach 9', '34001', 'Kassel'), "
                           "(2, 43, 43, 8, 'Herr', 'Kunz', 'Bernd', NULL, 'Bergstr. 5', '34119', 'Kassel', 1, 0, "
                           "'Kunz', NULL, '34002', 'Kassel')"));
    const auto format = application->Etiketten()->Item(1);
    format->Verein = QStringLiteral("TSV Beispiel");
    // Fetched before the loads on purpose: the format fills this same list, and clearing it later
    // empties it without replacing it.
    const auto rows = format->Datasource();
    // With 1 the second address is preferred where it is usable: 42 becomes "Familie Berger,
    // Postfach 9, 34001", while 43 has no ABW_ADR4 and keeps "Bergstr. 5, 34119".
    format->LoadDataSource(addresses(QStringLiteral("42, 43")).get(), 1);
    // Adds to the rows already there, which makes three in all. With 0 the same address 42 comes
    // out with its ordinary data.
    format->LoadDataSource(addresses(QStringLiteral("42")).get(), 0);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(rows->CountAll(), 3);
    struct Expected
    {
        bool alternative;
        QString name, street, postcode, name2;
    };
    const Expected expected[] = {
        {true, QStringLiteral("Familie Berger"), QStringLiteral("Postfach 9"), QStringLiteral("34001"),
         QStringLiteral("c/o Kunz")},
        {false, QStringLiteral("Kunz"), QStringLiteral("Bergstr. 5"), QStringLiteral("34119"), QString()},
        {false, QStringLiteral("Berger"), QStringLiteral("Am Ring 3"), QStringLiteral("34117"),
         QStringLiteral("c/o Kunz")},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto row = rows->Item(i + 1);
        EXPECT_EQ(row->KZIstAbweichendeAdresse, expected[i].alternative);
        EXPECT_EQ(row->NAME1(), expected[i].name);
        EXPECT_EQ(row->STRASSE(), expected[i].street);
        EXPECT_EQ(row->PLZ(), expected[i].postcode);
        // NAME2 has no counterpart in the second address, so "c/o Kunz" stays on both rows of 42;
        // the NULL of 43 reads as an empty text.
        EXPECT_EQ(row->NAME2(), expected[i].name2);
        EXPECT_EQ(row->Status(), pattern::StatusNew);
        // No club, account or department data on a label.
        EXPECT_EQ(row->Verein(), QString());
        EXPECT_EQ(row->OFFENER_BETRAG(), QString());
    }
    rows->Clear();
    EXPECT_EQ(rows->CountAll(), 0);
    EXPECT_EQ(format->Datasource(), rows);
}

TEST_F(TextTables, AGridLayoutKeepsItsColumns)
{
    // Asking for an unknown name creates a layout with its defaults. Nothing is written yet, as
    // the count of 0 rows further down shows.
    const auto layout = application->Listen()->Item(QStringLiteral("MITGLIEDER"));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->Status(), pattern::StatusNew);
    EXPECT_EQ(layout->AUSRICHTUNG(), 1);
    EXPECT_DOUBLE_EQ(layout->RAND_LINKS(), 2.0);
    // The lookup ignores upper and lower case, and must return the same object instead of creating
    // a second layout.
    EXPECT_EQ(application->Listen()->Item(QStringLiteral("mitglieder")), layout);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LISTEN")).toInt(), 0);

    // The apostrophe has to survive the way into the SQL statement and back.
    layout->setKOPF_MITTE(QStringLiteral("Mitglieder des TSV's"));
    layout->setRAND_LINKS(2.5);
    layout->setAUSRICHTUNG(2);
    // Merely asking for a column adds it to the layout, selected by default. Both columns are
    // therefore saved, though only the second is changed.
    layout->Felder()->Item(QStringLiteral("NAME1"));
    layout->Felder()->Item(QStringLiteral("VORNAME"))->setKZSELEKTIERT(false);
    // Saving the layout also saves its columns under the layout's id; they get no save of their
    // own.
    layout->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LISTEN_FELDER WHERE ID_LISTE=?"), {layout->ID()}).toInt(), 2);

    application->Reload();
    const auto stored = application->Listen()->Item(QStringLiteral("Mitglieder"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(stored->KOPF_MITTE(), QStringLiteral("Mitglieder des TSV's"));
    EXPECT_DOUBLE_EQ(stored->RAND_LINKS(), 2.5);
    EXPECT_EQ(stored->AUSRICHTUNG(), 2);
    ASSERT_EQ(stored->Felder()->CountAll(), 2);
    EXPECT_TRUE(stored->Felder()->Item(QStringLiteral("NAME1"))->KZSELEKTIERT());
    EXPECT_FALSE(stored->Felder()->Item(QStringLiteral("VORNAME"))->KZSELEKTIERT());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(TextTables, TheRootHandsOutTextBlocksAndFunctionsByCaption)
{
    // A catalogue of the test's own in place of the entries a new club ships.
    execute(QStringLiteral("DELETE FROM TXBAUSTEINE_FUNKTIONEN"));
    // TYP decides where an entry appears: 1 among the text blocks, 2 among the functions, and 3 in
    // neither. "Zahlungsziel" has the lower id, so finding "Anrede" first shows that the order
    // follows the caption.
    execute(QStringLiteral("INSERT INTO TXBAUSTEINE_FUNKTIONEN (ID, CAPTION, KEY, TYP, KZMULTI, MASKE) VALUES "
                           "(1, 'Zahlungsziel', 'B_ZIEL', 1, 0, '<<ZIEL>>'), (2, 'Anrede', 'B_ANREDE', 1, -1, "
                           "'<<ANREDE>>'), (3, 'Datum', 'F_DATUM', 2, -1, '<<DATUM>>'), (4, 'Alt', 'X', 3, 0, '')"));
    const auto captions = [](clsTXBAUSTEINE_FUNKTIONEN &list) {
        QStringList found;
        for (const pattern::ItemPtr &item : list.items())
            found << static_cast<clsTXBAUSTEINE_FUNKTIONENItem &>(*item).CAPTION();
        return found;
    };
    EXPECT_EQ(captions(*application->TXBausteine()),
              (QStringList{QStringLiteral("Anrede"), QStringLiteral("Zahlungsziel")}));
    EXPECT_EQ(captions(*application->TXFunktionen()), QStringList{QStringLiteral("Datum")});
    // Repeated calls return one and the same list; only Reload() brings a new one, as checked at
    // the end.
    EXPECT_EQ(application->TXBausteine(), application->TXBausteine());
    // Position 1 is "Anrede" after sorting, and its stored -1 reads as true.
    EXPECT_TRUE(application->TXBausteine()->Item(1)->KZMULTI());
    const auto before = application->TXBausteine();
    application->Reload();
    EXPECT_NE(application->TXBausteine(), before);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace

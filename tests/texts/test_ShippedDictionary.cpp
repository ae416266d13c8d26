// The field dictionary a new club ships, as letters use it: every field it offers for letters shows a value of the
// merge row, every table the merge rows carry has its mask, and the fields stand in the categories the field picker
// shows.

#include "EditorClubFixture.h"

#include "tavoro/selection/clsFELDER.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/texts/PackedList.h"
#include "texts/LetterMerge.h"

#include <QRegularExpression>
#include <QTextCursor>

#include <set>

namespace {

class ShippedDictionary : public EditorClubFixture
{
protected:
    // Every column of the merge row holds a text that names it ("‹ORT›"); a packed list holds one row whose first
    // cell names the column.
    std::shared_ptr<clsTXDOKUMENTE_DATASOURCEItem> rowNamingItsColumns()
    {
        const auto row = rows->Add(pattern::StatusNew);
        const pattern::TableLayout &layout = clsTXDOKUMENTE_DATASOURCEItem::tableLayout();
        for (const pattern::ColumnLayout &column : layout.columns) {
            if (column.type != pattern::ColType::Text)
                continue;
            const QString name = QString::fromLatin1(column.column);
            const QString marker = QStringLiteral("‹%1›").arg(name);
            if (packedLists.count(name))
                row->letByName(name,
                               textlib::packRows({{marker, QStringLiteral("b"), QStringLiteral("c"),
                                                   QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}}));
            else
                row->letByName(name, marker);
        }
        return row;
    }

    const std::set<QString> packedLists = {QStringLiteral("KONTOAUSZUG"),         QStringLiteral("KONTOAUSZUG2"),
                                           QStringLiteral("RECHNUNGSPOSITIONEN"), QStringLiteral("MAHNUNGSPOSITIONEN"),
                                           QStringLiteral("ZAHLUNGSEINGAENGE"),   QStringLiteral("SPENDENLISTE")};
    std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> rows = std::make_shared<clsTXDOKUMENTE_DATASOURCE>();
};

TEST_F(ShippedDictionary, EveryFieldOfferedForLettersShowsAValueOfTheMergeRow)
{
    const auto row = rowNamingItsColumns();
    rows->setFieldView(2);
    const auto dictionary = rows->Felder();
    ASSERT_GT(dictionary->CountAll(), 100);
    const QRegularExpression oneColumn(QStringLiteral("^‹[A-Z0-9_]+›$"));
    for (qint32 i = 1; i <= dictionary->CountAll(); ++i) {
        const auto entry = dictionary->Item(int(i));
        SCOPED_TRACE(entry->CAPTION().toStdString());
        richtext::Document letter;
        QTextCursor cursor(&letter.body());
        cursor.insertText(QStringLiteral("["));
        letter.insertField(cursor, entry->KEY(), entry->MASKE());
        cursor.insertText(QStringLiteral("]"));
        texts::DocumentMergeTarget target(letter);
        texts::applyDatasource(*rows, *row, target);
        const QString shown = letter.fields().front().text;
        const QString text = letter.body().toPlainText();
        EXPECT_FALSE(text.contains(QStringLiteral("<<"))) << text.toStdString();
        if (entry->MASKE() == entry->MASKE().toUpper()) {
            // A table mask: its table stands in front of the field, its first cell naming the list.
            EXPECT_TRUE(text.contains(QStringLiteral("‹%1›").arg(entry->KEY()))) << text.toStdString();
        } else {
            EXPECT_TRUE(oneColumn.match(shown).hasMatch()) << shown.toStdString();
        }
    }
}

TEST_F(ShippedDictionary, ItListsEveryTableMaskAndEveryCategoryOfLetterFields)
{
    std::set<QString> masks, categories;
    const auto dictionary = rows->Felder();
    for (qint32 i = 1; i <= dictionary->CountAll(); ++i) {
        masks.insert(dictionary->Item(int(i))->MASKE());
        categories.insert(dictionary->Item(int(i))->SPARTE());
    }
    for (const char *mask : {"<<KONTOAUSZUG>>", "<<KONTOAUSZUG2>>", "<<RECPOSITIONEN>>", "<<MAHNUNGSPOSITIONEN>>",
                             "<<ZAHLUNGSEINGAENGE>>", "<<SPENDENLISTE>>"})
        EXPECT_TRUE(masks.count(QString::fromLatin1(mask))) << mask;
    const std::set<QString> expected = {QStringLiteral("Abteilung"),
                                        QStringLiteral("Abweichende Anschrift"),
                                        QStringLiteral("Adresse"),
                                        QStringLiteral("Bank"),
                                        QStringLiteral("Datum"),
                                        QStringLiteral("Kontoauszug"),
                                        QStringLiteral("Mahnung"),
                                        QStringLiteral("Rechnung"),
                                        QStringLiteral("Spendenbescheinigung"),
                                        QStringLiteral("Verein"),
                                        QStringLiteral("Zahlung")};
    EXPECT_EQ(categories, expected);
}

// The five fields that once merged empty, with a member's values as the letter's loader reads them.
TEST_F(ShippedDictionary, AMembersPhoneMailBalanceAndAccountReachTheLetter)
{
    execute(QStringLiteral("UPDATE ADRESSEN SET KONTO_NR = '1234567' WHERE ADR_INR = 43"));
    execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (1, 43, 1, '0561 12345'), "
                           "(2, 43, 5, 'kunz@example.org')"));
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BS_NR, SOLL, HABEN, BUCH_DAT, "
                           "KZSTORNIERT) VALUES (1, 43, 8, '1', 1, 42.5, 0, ?, FALSE)"),
            {day(2026, 3, 1)});
    const auto letter = newDocument();
    letter->LoadDataSource(addresses(QStringLiteral("43")).get());
    const auto letterRows = letter->TXDatasource();
    ASSERT_EQ(letterRows->CountAll(), 1);
    letterRows->setFieldView(2);
    const struct
    {
        const char *caption, *shown;
    } fields[] = {{"Telefon privat", "0561 12345"},
                  {"E-Mail", "kunz@example.org"},
                  {"Offener Betrag", "42,50"},
                  {"Kontonummer", "1234567"}};
    for (const auto &f : fields) {
        SCOPED_TRACE(f.caption);
        clsFELDER entry;
        entry.OpenCollection(QStringLiteral("SELECT * FROM FELDER WHERE KZMASKE=TRUE AND CAPTION=?"),
                             QVariantList{QString::fromUtf8(f.caption)});
        ASSERT_EQ(entry.CountAll(), 1);
        richtext::Document body;
        QTextCursor cursor(&body.body());
        body.insertField(cursor, entry.Item(1)->KEY(), entry.Item(1)->MASKE());
        texts::DocumentMergeTarget target(body);
        texts::applyDatasource(*letterRows, *letterRows->Item(1), target);
        EXPECT_EQ(body.body().toPlainText(), QString::fromUtf8(f.shown));
    }
    // The address in one line is a column of the addresses the merge row does not carry: no letter offers it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FELDER WHERE KZMASKE=TRUE AND CAPTION='Anschrift'")).toInt(),
              0);
}

} // namespace

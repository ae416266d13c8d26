// The field dictionary a new club ships, as letters use it: every field it offers for letters shows a value of the
// merge row, every table the merge rows carry has its mask, and the fields stand in the categories the field picker
// shows. And the letter templates a new club ships: in its template folder, named by the runs' settings, written in
// the editor's own format with the dictionary's fields.

#include "EditorClubFixture.h"

#include "platform/FileVersion.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/selection/clsFELDER.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/texts/PackedList.h"
#include "texts/BodyFiles.h"
#include "texts/LetterMerge.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextCursor>

#include <set>

namespace {

class ShippedDictionary : public EditorClubFixture
{
protected:
    ShippedDictionary() { keepShippedTemplates = true; }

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

// The templates a new club finds in its template folder, and the runs' settings that name them.
TEST_F(ShippedDictionary, ANewClubsRunsWriteOnItsShippedTemplates)
{
    const qint32 dunning = scalar(QStringLiteral("SELECT ID FROM TXDOKUMENTE WHERE ART = 2 AND DATEINAME = "
                                                 "'Standard_Mahnung.txv'"))
                               .toInt();
    const qint32 invoice = scalar(QStringLiteral("SELECT ID FROM TXDOKUMENTE WHERE ART = 2 AND DATEINAME = "
                                                 "'Standard_Rechnung.txv'"))
                               .toInt();
    ASSERT_GT(dunning, 0);
    ASSERT_GT(invoice, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE ART = 2 AND ID_ORDNER = ?"),
                     {standardFolder(true)})
                  .toInt(),
              2);
    const auto settings = application->Einstellungen()->Item(1);
    ASSERT_TRUE(settings);
    for (const qint32 level :
         {settings->VORLAGEMAHNSTUFE1(), settings->VORLAGEMAHNSTUFE2(), settings->VORLAGEMAHNSTUFE3(),
          qint32(settings->VORLAGEMAHNSTUFE1_GESAMT()), qint32(settings->VORLAGEMAHNSTUFE2_GESAMT()),
          qint32(settings->VORLAGEMAHNSTUFE3_GESAMT())})
        EXPECT_EQ(level, dunning);
    EXPECT_EQ(settings->RECHNUNGSVORLAGE(), invoice);
    EXPECT_EQ(qint32(settings->RECHNUNGSVORLAGE_GESAMT()), invoice);
    // Every user may print and export them; nobody owns them, so nobody deletes what the settings name.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE ART = 2 AND KZERLAUBEDRUCK <> 0 AND "
                                    "KZERLAUBEEXPORT <> 0 AND KZERLAUBELOESCHEN = 0 AND BENUTZER IS NULL"))
                  .toInt(),
              2);
}

// Each shipped template opens in the editor's format, every field in it is one the dictionary offers for letters
// (its key and its mask), the amount and the table of its kind among them, and merged with a row no mask is left.
TEST_F(ShippedDictionary, TheShippedTemplatesOpenAndUseOnlyTheDictionarysFields)
{
    const auto row = rowNamingItsColumns();
    rows->setFieldView(2);
    const struct
    {
        const char *file;
        QStringList keys; // that the template must hold
    } templates[] = {
        {"Standard_Mahnung.txv",
         {QStringLiteral("MAHNBETRAG"), QStringLiteral("MAHNUNGSPOSITIONEN"), QStringLiteral("RECHNUNGSDATUM"),
          QStringLiteral("TODAY1"), QStringLiteral("NAME"), QStringLiteral("STRASSE")}},
        {"Standard_Rechnung.txv",
         {QStringLiteral("RECHNUNGSBETRAG"), QStringLiteral("RECHNUNGSPOSITIONEN"), QStringLiteral("RECHNUNGSDATUM"),
          QStringLiteral("NAME"), QStringLiteral("STRASSE")}},
    };
    const QDir shipped(QDir(platform::programFolder()).filePath(QStringLiteral("voreinstellungen/TEXTE")));
    for (const auto &t : templates) {
        SCOPED_TRACE(t.file);
        richtext::Document letter;
        QString error;
        ASSERT_TRUE(texts::readBodyFile(letter, shipped.filePath(QString::fromLatin1(t.file)), &error))
            << error.toStdString();
        QStringList keys;
        for (const richtext::Field &field : letter.fields()) {
            keys << field.data;
            clsFELDER offered;
            offered.OpenCollection(QStringLiteral("SELECT * FROM FELDER WHERE KZMASKE=TRUE AND MASKE=?"),
                                   QVariantList{field.text});
            ASSERT_EQ(offered.CountAll(), 1) << field.text.toStdString();
            EXPECT_EQ(offered.Item(1)->KEY(), field.data) << field.text.toStdString();
        }
        for (const QString &key : t.keys)
            EXPECT_TRUE(keys.contains(key)) << key.toStdString();
        texts::DocumentMergeTarget target(letter);
        texts::applyDatasource(*rows, *row, target);
        EXPECT_FALSE(letter.body().toPlainText().contains(QStringLiteral("<<")))
            << letter.body().toPlainText().toStdString();
    }
}

} // namespace

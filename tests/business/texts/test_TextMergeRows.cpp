// A letter to a selection of members: the merge rows the loader fills field by field (a second department, open
// dues with an account statement and an invoice, a former member), their save under the group's first row and
// their reading back; the packed lists that keep a text's separators.

#include "TextFixture.h"

#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/texts/PackedList.h"

namespace {

using MergeRow = clsTXDOKUMENTE_DATASOURCEItem;

// Each test starts from the members, bookings and invoice SetUp() inserts, so expected sums and
// texts further down are derived from those rows. Changing an amount or date here shifts
// expectations in several tests, since some add their own rows or overwrite columns on top of this
// data.
class TextMergeRows : public TextFixture
{
protected:
    // The base SetUp() runs first because the inserts below need what the fixture prepares. The
    // ids and numbers are written out literally, and the tests refer to them again: 42 is Anna, 43
    // Bernd, 44 Carla, 4 the tennis department and 9 its fee key.
    void SetUp() override
    {
        TextFixture::SetUp();
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN='TSV Beispiel', KONTO='123456', BANKNAME='Sparkasse', "
                               "BLZ='50050000', VEREINSVORSITZENDER='Otto Ober', VEREINSTRASSE='Sportweg 1', "
                               "VEREINPLZ='34117', VEREINORT='Kassel', VEREINLAND='D'"));
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, JB, JB2, JB3, JB4, JB5) VALUES "
                               "(1000, 'A', 4, 'Tennis', 0, 0, 0, 0, 0)"));
        // Fee key 9 belongs to department 4 through ABTEILUNG_NR and carries 45.5 in JB. With the
        // BEITRAGSSCHLUESSEL row for Anna below, this is where her expected ABT_BEITRAG of "45,50
        // €" comes from; Carla has no such row and gets "0,00 €".
        execute(
            QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ZW, ABTEILUNG_NR, JB, JB2, JB3, JB4, "
                           "JB5) VALUES (901, 'B', 9, 'Tennis', '1', 1, 4, 45.5, 0, 0, 0, 0)"));
        // The single placeholder is Anna's birthday. The other two have NULL, so an empty GEBTAG
        // is covered by Bernd's row. Flags are stored as 0 and -1, and the -1 at the end makes
        // Carla the former member.
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, ANREDE, NAME1, VORNAME, "
                               "STRASSE, PLZ, ORT, GEBTAG, WKZ, KZEHEMALIG) VALUES "
                               "(1, 42, 42, 7, 'Frau', 'Berger', 'Anna', 'Am Ring 3', '34117', 'Kassel', ?, 1, 0), "
                               "(2, 43, 43, 8, 'Herr', 'Kunz', 'Bernd', 'Bergstr. 5', '34119', 'Kassel', NULL, 1, 0), "
                               "(3, 44, 44, 9, 'Frau', 'Dorn', 'Carla', 'Weg 1', '34127', 'Kassel', NULL, 1, -1)"),
                {day(1990, 5, 4)});
        // Anna: the main club and tennis; Carla left tennis.
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, EINTRITT, ZAHL1, ZAHL2, "
                               "ZEICHEN1) VALUES (1, 42, 0, 'A', NULL, 0, 0, NULL), "
                               "(2, 42, 4, 'A', ?, 0, 2.5, 'Mannschaft 2'), (3, 44, 4, 'P', ?, 0, 0, NULL)"),
                {day(2020, 3, 1), day(2010, 1, 1)});
        // The leaving date is set separately for row 3, Carla's tennis entry, so that AUSTRITT_AM
        // has a value for her and stays empty for Anna.
        execute(QStringLiteral("UPDATE ABTEILUNGEN SET AUSTRITT=? WHERE ID=3"), {day(2025, 12, 31)});
        execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES "
                               "(1, 'B', 42, 4, 9)"));
        // Bernd: open dues, a payment whose text holds the list separators, an open invoice with a dunning notice.
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BUCH_DAT, SOLL, HABEN, BUCH_TEXT, "
                               "KZSTORNIERT) VALUES (1, 43, 8, '1', ?, 60, 0, 'Beitrag 2026', 0), "
                               "(2, 43, 8, '1', ?, 0, 20, 'Zahlung ~ Teil|Rest', 0), "
                               "(3, 43, 8, '1', ?, 10, 0, 'Beitrag 2025', 0)"),
                {day(2026, 1, 5), day(2026, 2, 1), day(2025, 6, 1)});
        // The figures are chosen to be traceable: positions of 40 and 0.5 give the invoice amount
        // 40.50, and the dunning fee of 2.5 less the payment of 10 leads to the expected
        // MAHNBETRAG of 40.50 + 2.50 - 10 = 33.00.
        execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE) VALUES "
                               "(1, 43, ?, 0, 1)"),
                {day(2026, 11, 1)});
        execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, POS, BETRAG, NOTIZ) VALUES "
                               "(1, 1, 1, 40, 'Jahresbeitrag'), (2, 1, 2, 0.5, 'Porto')"));
        execute(QStringLiteral("INSERT INTO RECHNUNGEN_MAHNUNGEN (ID, ID_RECHNUNG, DATUM, MAHNBETRAG) VALUES "
                               "(1, 1, ?, 2.5)"),
                {day(2026, 11, 20)});
        // ID_BJOURNAL ties the payment to Bernd's booking 2. The payment is 10 while the booking
        // is 20, so the expectations can tell which table a value comes from: the text is the
        // booking's, the amount is the payment's.
        execute(QStringLiteral("INSERT INTO RECHNUNGEN_ZAHLUNGEN (ID, ID_RECHNUNG, DATUM, ADR_INR, BETRAG, "
                               "ID_BJOURNAL) VALUES (1, 1, ?, 43, 10, 2)"),
                {day(2026, 11, 25)});
    }

    // Every value of a row by its column, the keys and stamps aside.
    static QStringList values(const MergeRow &row)
    {
        // Rows are compared as "column=value" strings, so a failed comparison names the column
        // that differs. The loop starts at Col_ADR_INR and also skips LUSER and LAENDERUNG,
        // because those before it and the stamps may change on saving. A null and an empty value
        // give the same string.
        QStringList found;
        for (int c = MergeRow::Col_ADR_INR; c < MergeRow::ColumnCount; ++c) {
            if (c != MergeRow::Col_LUSER && c != MergeRow::Col_LAENDERUNG)
                found << QString::fromLatin1(row.layout().columns[size_t(c)].column) + QLatin1Char('=') +
                             row.get(c).toString();
        }
        return found;
    }
};

TEST_F(TextMergeRows, ALetterToThreeMembersHasTheirRowsFieldByField)
{
    const auto document = newDocument();
    const auto selection = addresses(QStringLiteral("42, 43, 44"));
    // The department is 4 and the period is the whole of 2026. The 0 after the selection leaves
    // the main address in use; the test of alternative addresses passes 1 there.
    document->LoadDataSource(selection.get(), 0, 4, day(2026, 1, 1), day(2026, 12, 31), 1);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const auto rows = document->TXDatasource();
    // The count is asserted, not just expected, because the table below reaches for rows 1 to 3.
    // Items are counted from 1, in the order 42, 43, 44.
    ASSERT_EQ(rows->CountAll(), 3);

    struct Field
    {
        int row;
        pattern::Property property;
        QString value;
    };
    // Expected values are display texts, not raw data: dates as dd.mm.yyyy, decimals with a comma.
    // QString() stands for an empty field, as Qt treats null and empty strings as equal. Bernd's
    // open 50 is 60 - 20 + 10, so the 2025 booking counts although it lies outside the period.
    // Anna's age of 36 depends on today being 13.12.2026.
    const Field fields[] = {
        // Every row: the club and today.
        {1, MergeRow::Prop::Verein, QStringLiteral("TSV Beispiel")},
        {2, MergeRow::Prop::KONTO, QStringLiteral("123456")},
        {3, MergeRow::Prop::VEREIN_BANKNAME, QStringLiteral("Sparkasse")},
        {1, MergeRow::Prop::VEREIN_BLZ, QStringLiteral("50050000")},
        {2, MergeRow::Prop::VEREINSVORSITZENDER, QStringLiteral("Otto Ober")},
        {3, MergeRow::Prop::VEREINORT, QStringLiteral("Kassel")},
        {1, MergeRow::Prop::TODAY1, QStringLiteral("13.12.2026")},
        {1, MergeRow::Prop::TODAY2, QStringLiteral("13.12.26")},
        {1, MergeRow::Prop::TODAY3, QStringLiteral("13. Dezember 2026")},
        // Anna, with her second department.
        {1, MergeRow::Prop::ADR_INR, QStringLiteral("42")},
        {1, MergeRow::Prop::ANREDE, QStringLiteral("Frau")},
        {1, MergeRow::Prop::VORNAME, QStringLiteral("Anna")},
        {1, MergeRow::Prop::NAME1, QStringLiteral("Berger")},
        {1, MergeRow::Prop::STRASSE, QStringLiteral("Am Ring 3")},
        {1, MergeRow::Prop::Ort, QStringLiteral("Kassel")},
        {1, MergeRow::Prop::MITGL_NR, QStringLiteral("7")},
        {1, MergeRow::Prop::GEBTAG, QStringLiteral("04.05.1990")},
        {1, MergeRow::Prop::ALTER, QStringLiteral("36")},
        {1, MergeRow::Prop::ABTEILUNGS_NR, QStringLiteral("4")},
        {1, MergeRow::Prop::ABTEILUNGSNAME, QStringLiteral("Tennis")},
        {1, MergeRow::Prop::EINTRITT_AM, QStringLiteral("01.03.2020")},
        {1, MergeRow::Prop::AUSTRITT_AM, QString()},
        {1, MergeRow::Prop::ZAHLENFELD1, QString()},
        {1, MergeRow::Prop::ZAHLENFELD2, QStringLiteral("2,5")},
        {1, MergeRow::Prop::ZEICHENFELD1, QStringLiteral("Mannschaft 2")},
        {1, MergeRow::Prop::ABT_BEITRAG, QStringLiteral("45,50 €")},
        {1, MergeRow::Prop::OFFENER_BETRAG, QStringLiteral("0")},
        {1, MergeRow::Prop::OFFEN_ZAHLERABT, QStringLiteral("0")},
        {1, MergeRow::Prop::Kontoauszug, QString()},
        {1, MergeRow::Prop::RECHNUNGSBETRAG, QString()},
        // Bernd: open dues, the statement of 2026, the open invoice with its notice and payment.
        {2, MergeRow::Prop::NAME1, QStringLiteral("Kunz")},
        {2, MergeRow::Prop::GEBTAG, QString()},
        {2, MergeRow::Prop::OFFENER_BETRAG, QStringLiteral("50")},
        {2, MergeRow::Prop::OFFEN_ZAHLER, QStringLiteral("50")},
        {2, MergeRow::Prop::LZT_ZAHL, QString()},
        {2, MergeRow::Prop::ABTEILUNGS_NR, QString()},
        {2, MergeRow::Prop::Kontoauszug2, QString()},
        {2, MergeRow::Prop::RECHNUNGSBETRAG, QStringLiteral("40,50")},
        {2, MergeRow::Prop::RECHNUNGSDATUM, QStringLiteral("01.11.2026")},
        {2, MergeRow::Prop::RECHNUNGSMAHNSTUFE, QStringLiteral("1")},
        {2, MergeRow::Prop::MAHNBETRAG, QStringLiteral("33,00")},
        {2, MergeRow::Prop::MAHNDATUM, QStringLiteral("20.11.2026")},
        {2, MergeRow::Prop::LZT_MAHN, QString()},
        // Carla, a former member: still her row, with the department she left.
        {3, MergeRow::Prop::NAME1, QStringLiteral("Dorn")},
        {3, MergeRow::Prop::ABTEILUNGS_NR, QStringLiteral("4")},
        {3, MergeRow::Prop::EINTRITT_AM, QStringLiteral("01.01.2010")},
        {3, MergeRow::Prop::AUSTRITT_AM, QStringLiteral("31.12.2025")},
        {3, MergeRow::Prop::ABT_BEITRAG, QStringLiteral("0,00 €")},
        {3, MergeRow::Prop::RECHNUNGSPOSITIONEN, QString()},
    };
    // Values are read through GetValue() with the property's name rather than the typed getter, so
    // the lookup by name is tested along with the content. The trace adds row and property to a
    // failure, which would otherwise show just two strings.
    for (const Field &f : fields) {
        SCOPED_TRACE(testing::Message() << "row " << f.row << ' ' << f.property.name());
        EXPECT_EQ(rows->Item(f.row)->GetValue(QString::fromLatin1(f.property.name())).toString(), f.value);
    }

    // The packed lists keep a text with "~" and "|" in one cell.
    const auto bernd = rows->Item(2);
    // The cells are member number, name, date, text, debit and credit. The booking of 10 from June
    // 2025 is missing because the statement is limited to the period, although it is part of the
    // open amount.
    EXPECT_EQ(textlib::unpackRows(bernd->Kontoauszug()),
              (std::vector<QStringList>{
                  {"8", "Bernd Kunz", "05.01.2026", "Beitrag 2026", "60", "0"},
                  {"8", "Bernd Kunz", "01.02.2026", "Zahlung ~ Teil|Rest", "0", "20"},
              }));
    // Amounts inside the packed list are unpadded, "40" and "0,5", unlike the RECHNUNGSBETRAG
    // field with its "40,50".
    EXPECT_EQ(textlib::unpackRows(bernd->RECHNUNGSPOSITIONEN()),
              (std::vector<QStringList>{{"1", "Jahresbeitrag", "40"}, {"2", "Porto", "0,5"}}));
    // The dunning list repeats the invoice positions and appends the fee as one more numbered line
    // with an empty text.
    EXPECT_EQ(textlib::unpackRows(bernd->MAHNUNGSPOSITIONEN()),
              (std::vector<QStringList>{{"1", "Jahresbeitrag", "40"}, {"2", "Porto", "0,5"}, {"3", "", "2,5"}}));
    EXPECT_EQ(textlib::unpackRows(bernd->ZAHLUNGSEINGAENGE()),
              (std::vector<QStringList>{{"1", "Zahlung ~ Teil|Rest", "10"}}));

    // Saved: one letter row per recipient under the first, the merge rows once under that first row.
    const std::vector<QStringList> before = {values(*rows->Item(1)), values(*rows->Item(2)), values(*rows->Item(3))};
    document->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The first recipient's row is the head of the group: its ID_MASTERDOC is its own ID, and the
    // rows of the other recipients point to the same value.
    const qint32 first = document->ID();
    ASSERT_GT(first, 0);
    EXPECT_EQ(document->ID_MASTERDOC(), first);
    EXPECT_EQ(document->Status(), pattern::StatusUnchanged);
    const QString file = document->DATEINAME();
    const QStringList stored = documentRows();
    ASSERT_EQ(stored.size(), 3);
    // Each stored row is a colon-separated string whose cells 1 to 3 are the member's ADR_INR, the
    // master id and the file name. All three recipients share one file.
    for (int i = 0; i < 3; ++i) {
        const QStringList cells = stored[i].split(QLatin1Char(':'));
        EXPECT_EQ(cells[1].toInt(), 42 + i);
        EXPECT_EQ(cells[2].toInt(), first);
        EXPECT_EQ(cells[3], file);
    }
    // Three merge rows are expected in total under the first id, one per recipient. Storing the
    // whole set again for each letter row would not show in this count, but the rereading below
    // must find the set from another row's id.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE_DATASOURCE WHERE ID_DOKUMENT=?"), {first}).toInt(), 3);

    // Any row of the group reads the group's merge rows back as they were.
    auto reread = std::make_shared<clsTXDOKUMENTE>();
    // Carla's letter is the last of the group, not its head. Her row has no merge rows under its
    // own id, so TXDatasource() must go through the master id to find all three.
    reread->OpenCollection(QStringLiteral("SELECT * FROM TXDOKUMENTE WHERE ADR_INR=44"));
    ASSERT_EQ(reread->CountAll(), 1);
    const auto back = reread->Item(1)->TXDatasource();
    ASSERT_EQ(back->CountAll(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(values(*back->Item(i + 1)), before[size_t(i)]) << "row " << i + 1;

    // A club value and a receipt mark changed on a stored row are saved with the letter, as every other column.
    back->Item(2)->setVerein(QStringLiteral("TSV Beispiel 1896"));
    back->Item(2)->setSACHZUWENDUNGSART1(QStringLiteral("X"));
    reread->Item(1)->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT VEREIN_NAME || '|' || SACHZUWENDUNGSART1 FROM TXDOKUMENTE_DATASOURCE "
                                    "WHERE ID = ?"),
                     {back->Item(2)->ID()})
                  .toString(),
              QStringLiteral("TSV Beispiel 1896|X"));
    // Two of the three rows must still have the old club name, which shows that the change went to
    // the edited row and not to the whole group.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE_DATASOURCE WHERE VEREIN_NAME = 'TSV Beispiel'"))
                  .toInt(),
              2);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(TextMergeRows, AMemberNumberADoubleCannotHoldReachesTheLetterDigitForDigit)
{
    // 2^53 + 1: the nearest double ends in ...992.
    const qint64 number = 9007199254740993LL;
    // The number is bound as a 64-bit integer, so no rounding happens on the way in. Both tables
    // get it because the letter shows it in the member field and again in each statement line.
    execute(QStringLiteral("UPDATE ADRESSEN SET MITGL_NR = ? WHERE ADR_INR = 43"), {number});
    execute(QStringLiteral("UPDATE BJOURNAL SET MITGL_NR = ? WHERE ADR_INR = 43"), {number});
    const auto document = newDocument();
    const auto selection = addresses(QStringLiteral("43"));
    document->LoadDataSource(selection.get(), 0, 4, day(2026, 1, 1), day(2026, 12, 31), 1);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const auto rows = document->TXDatasource();
    ASSERT_EQ(rows->CountAll(), 1);
    const auto bernd = rows->Item(1);
    EXPECT_EQ(bernd->MITGL_NR(), QStringLiteral("9007199254740993"));
    const std::vector<QStringList> statement = textlib::unpackRows(bernd->Kontoauszug());
    // The assertion on the size keeps the loop below from passing on an empty statement. Two lines
    // are right, as Bernd's third booking is from 2025.
    ASSERT_EQ(statement.size(), 2u);
    for (const QStringList &line : statement)
        EXPECT_EQ(line.value(0), QStringLiteral("9007199254740993"));
}

TEST_F(TextMergeRows, AnAlternativeAddressIsTakenOnlyWhenComplete)
{
    // Anna's alternative address counts as complete even though ABW_ADR2 is not set here. ABW_ADR4
    // becomes the street, ABW_ADR5 the country and ABW_ADR6 the postcode; the salutation comes
    // from BR_ANREDE2.
    execute(QStringLiteral("UPDATE ADRESSEN SET ABW_ADR1='Familie', ABW_ADR3='Berger', ABW_ADR4='Postfach 1', "
                           "ABW_ADR5='D', ABW_ADR6='34001', ABW_ADR7='Kassel', BR_ANREDE2='Liebe Familie' "
                           "WHERE ADR_INR=42"));
    execute(QStringLiteral("UPDATE ADRESSEN SET ABW_ADR3='Kunz', ABW_ADR6='34002', ABW_ADR7='Kassel', "
                           "BR_ANREDE2='Lieber Bernd' WHERE ADR_INR=43"));
    const auto document = newDocument();
    const auto selection = addresses(QStringLiteral("42, 43"));
    // The 1 asks for alternative addresses. Department and period are left to their defaults,
    // which the last expectations of this test rely on.
    document->LoadDataSource(selection.get(), 1);
    const auto rows = document->TXDatasource();
    ASSERT_EQ(rows->CountAll(), 2);
    EXPECT_EQ(rows->Item(1)->STRASSE(), QStringLiteral("Postfach 1"));
    EXPECT_EQ(rows->Item(1)->PLZ(), QStringLiteral("34001"));
    EXPECT_EQ(rows->Item(1)->LAND(), QStringLiteral("D"));
    EXPECT_EQ(rows->Item(1)->BR_ANREDE(), QStringLiteral("Liebe Familie"));
    // Bernd's lacks the street: his main address, while the alternative lines are still there.
    EXPECT_EQ(rows->Item(2)->STRASSE(), QStringLiteral("Bergstr. 5"));
    EXPECT_EQ(rows->Item(2)->ABW_ADR6(), QStringLiteral("34002"));
    // Without a department nothing of one, and no statement without a period.
    EXPECT_EQ(rows->Item(1)->ABTEILUNGS_NR(), QString());
    EXPECT_EQ(rows->Item(1)->OFFEN_ZAHLERABT(), QString());
    EXPECT_EQ(rows->Item(2)->Kontoauszug(), QString());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(TextMergeRows, DonationReceiptsOfOneBookingAndOfAPeriod)
{
    // KZFREISTELLUNGVORLAEUFIG decides which of the two FOERDERUNGSART boxes gets the X. With 0 it
    // is the second, and the first stays empty.
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET FOERDERUNGWEGEN='des Sports', FINANZAMT='Kassel I', "
                           "STEUERNUMMER='26 250 1234', KZFREISTELLUNGVORLAEUFIG=0"));
    // Most bookings differ from number 10 in a way that decides their treatment: 11 has BS_NR 2,
    // 12 has ART 4, 13 is reversed, 14 has no amount, 15 has BS_NR 3 and 16 another receipt
    // number. Thus 17 adds up to 100 + 30 + 50 = 180.
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, SPENDENNUMMER, "
                           "SACHSPENDENART, SPENDENBESCHREIBUNG1, KZSACHSPENDENART_BELEGE, KZSTORNIERT) VALUES "
                           "(10, 42, '2', ?, 0, 100, 1, 17, 1, 'Bälle', -1, 0), "
                           "(11, 42, '2', ?, 0, 30, 2, 17, 0, NULL, 0, 0), "
                           "(12, 42, '4', ?, 0, 50, 9, 17, 0, NULL, 0, 0), "
                           "(13, 42, '2', ?, 0, 40, 1, 17, 0, NULL, 0, -1), "
                           "(14, 42, '2', ?, 0, 0, 1, 17, 0, NULL, 0, 0), "
                           "(15, 42, '2', ?, 0, 25, 3, 17, 0, NULL, 0, 0), "
                           "(16, 42, '2', ?, 0, 10, 1, 18, 0, NULL, 0, 0)"),
            {day(2026, 3, 1), day(2026, 4, 1), day(2026, 5, 1), day(2026, 6, 1), day(2026, 7, 1), day(2026, 8, 1),
             day(2026, 9, 1)});
    const auto anna = addresses(QStringLiteral("42"));
    const auto annaItem = anna->Item(1);
    auto single = std::make_shared<clsBJOURNAL>();
    single->OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL WHERE ID=10"));

    const auto receipt = newDocument();
    // For one booking there is neither department (-1) nor period, so the dates are empty and the
    // donation's day is taken from the booking itself. The last argument is a raw pointer; the
    // collection in "single" stays in scope for the whole test.
    receipt->LoadDataSource(annaItem.get(), 0, -1, QDateTime(), QDateTime(), 0, single->Item(1).get());
    const auto one = receipt->TXDatasource()->Item(1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->BETRAG_ZUWENDUNG(), QStringLiteral("100,00 €"));
    EXPECT_EQ(one->BETRAG_ZUWENDUNG_TEXT(), QStringLiteral("einhundert Euro"));
    EXPECT_EQ(one->ZUWENDUNG_TAG(), QStringLiteral("01.03.2026"));
    EXPECT_EQ(one->LAUFENDE_NUMMER(), QStringLiteral("17/2026"));
    EXPECT_EQ(one->SPENDENZEITRAUM(), QStringLiteral("2026"));
    EXPECT_EQ(one->BEZ_SACHZUWENDUNG(), QStringLiteral("Bälle"));
    // Booking 10 has SACHSPENDENART 1 and the flag for KZSACHSPENDENART_BELEGE set. The receipt
    // marks the second and fourth boxes for it, while the first must stay empty.
    EXPECT_EQ(one->SACHZUWENDUNGSART1(), QString());
    EXPECT_EQ(one->SACHZUWENDUNGSART2(), QStringLiteral("X"));
    EXPECT_EQ(one->SACHZUWENDUNGSART4(), QStringLiteral("X"));
    EXPECT_EQ(one->FOERDERUNGSART1(), QString());
    EXPECT_EQ(one->FOERDERUNGSART2(), QStringLiteral("X"));
    EXPECT_EQ(one->FOERDERUNGWEGEN(), QStringLiteral("des Sports"));
    EXPECT_EQ(one->ZUWENDER(), annaItem->FullAdress());
    // A receipt for a single booking has a list of one blank, not an empty string.
    EXPECT_EQ(one->Spendenliste(), QStringLiteral(" "));

    // A collective receipt: the donations of its number, not reversed, above 0, of the kinds a receipt lists.
    const auto donations = annaItem->KontospendenAlle(day(2026, 1, 1), day(2026, 12, 31));
    struct Case
    {
        qint32 number;
        QString total;
        std::vector<QStringList> list;
    };
    // The list cells are date, then the amount in one of three columns: ART 4 in the first, BS_NR
    // 1 in the second, BS_NR 2 in the third. Number 0 means no restriction to one number, so
    // booking 16 with number 18 joins in and the total rises from 180 to 190.
    const Case cases[] = {
        {17,
         QStringLiteral("180,00 €"),
         {{"01.03.2026", "", "100,00 €", ""}, {"01.04.2026", "", "", "30,00 €"}, {"01.05.2026", "50,00 €", "", ""}}},
        {0,
         QStringLiteral("190,00 €"),
         {{"01.03.2026", "", "100,00 €", ""},
          {"01.04.2026", "", "", "30,00 €"},
          {"01.05.2026", "50,00 €", "", ""},
          {"01.09.2026", "", "10,00 €", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        const auto collective = newDocument();
        collective->LoadDataSource(annaItem.get(), 0, -1, day(2026, 1, 1), day(2026, 12, 31), 0, donations.get(),
                                   c.number);
        const auto row = collective->TXDatasource()->Item(1);
        EXPECT_EQ(row->BETRAG_ZUWENDUNG(), c.total);
        EXPECT_EQ(textlib::unpackRows(row->Spendenliste()), c.list);
        // The requested number is printed as it is, so the receipt over all numbers reads
        // "0/2026".
        EXPECT_EQ(row->LAUFENDE_NUMMER(), QString::number(c.number) + QStringLiteral("/2026"));
        EXPECT_EQ(row->SPENDENZEITRAUM(), QStringLiteral("01.01.-31.12.2026"));
        // Unlike the single receipt, which has the booking's date here, the collective one has the
        // current date and time.
        EXPECT_EQ(row->ZUWENDUNG_TAG(), QStringLiteral("13.12.2026 10:30:00"));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST(TextPackedList, SeparatorsInsideATextStayInTheirCell)
{
    // The cases cover no rows at all, an empty last cell, cells made of nothing but separators or
    // the escape character, and rows of unequal length. Without escaping, the row 1, a~b, c|d
    // would become 1~a~b~c|d and read back as two rows of four cells and one.
    const std::vector<std::vector<QStringList>> cases = {
        {},
        {{"1", "Beitrag", "60"}},
        {{"1", "a~b", "c|d"}, {"2", "e\\f", ""}},
        {{"|", "~", "\\"}, {"\\|", "~~"}},
    };
    // Packing and unpacking are checked as a round trip, leaving the exact escaped form open. The
    // packed string is printed when a case fails.
    for (const auto &rows : cases) {
        const QString packed = textlib::packRows(rows);
        EXPECT_EQ(textlib::unpackRows(packed), rows) << packed.toStdString();
    }
    // One empty cell packs as no row at all.
    EXPECT_TRUE(textlib::unpackRows(textlib::packRows({{QString()}})).empty());
    // A list packed before escaping reads as it always did.
    EXPECT_EQ(textlib::unpackRows(QStringLiteral("1~Text~5|2~Mehr~6")),
              (std::vector<QStringList>{{"1", "Text", "5"}, {"2", "Mehr", "6"}}));
}

} // namespace

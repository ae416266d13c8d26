// Free lists on the small club: the worked example of the statement as the users read it and the rows it gives,
// sums, sort fields, the moving of columns, the members of the list's selection (none when it finds nobody), and the
// records saved, copied and deleted whole with their columns and fields.

#include "SelectionFixture.h"

#include "tavoro/core/clsApplication.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/selection/clsFREIELISTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN_F.h"

namespace felder {
constexpr int VORNAME = 4;
constexpr int PLZ_ORT = 12;
constexpr int GEBURTSTAG = 16;
constexpr int ABT_NAME = 51;
constexpr int JAHRESBEITRAG_SUMME = 81;
} // namespace felder

namespace {

class FreeLists : public SelectionFixture
{
protected:
    void SetUp() override
    {
        SelectionFixture::SetUp();
        lists = std::make_shared<clsFREIELISTEN>();
        lists->setParent(application.get());
    }

    // A saved selection of the addresses picked.
    qint32 pickedSelection(std::initializer_list<int> picked)
    {
        const auto selection = newSelection(4);
        for (int key : picked)
            pick(*selection, key);
        selection->Apply();
        return selection->ID();
    }

    std::shared_ptr<clsFREIELISTENItem> newList(qint32 selection)
    {
        const auto list = lists->Add(pattern::StatusNew);
        list->setTITEL(QStringLiteral("Liste"));
        list->setUEBERSCHRIFT(QStringLiteral("Mitglieder"));
        list->setID_SELEKTION(selection);
        list->FILTER = 1;
        return list;
    }

    std::shared_ptr<clsFREIELISTEN_SPALTENItem> addColumn(clsFREIELISTENItem &list, std::initializer_list<int> fields)
    {
        const auto column = list.Spalten()->Add(pattern::StatusNew);
        column->setCAPTION1(QStringLiteral("Spalte %1").arg(list.Spalten()->CountAll()));
        column->setREIHENFOLGE(list.Spalten()->CountAll());
        column->setBREITE(10);
        for (int feld : fields) {
            const auto field = column->Felder()->Add(pattern::StatusNew);
            field->setID_FELD(feld);
            field->setREIHENFOLGE(column->Felder()->CountAll());
        }
        return column;
    }

    // The rows of the list, each as its values joined by "|".
    QStringList rows(clsFREIELISTENItem &list)
    {
        QStringList found;
        const DBRecordsetPtr records = list.OpenAsRecordset();
        if (!records)
            return {QStringLiteral("(kein Ergebnis)")};
        for (; !records->Eof(); records->MoveNext()) {
            QStringList values;
            for (int c = 0; c < records->FieldCount(); ++c)
                values << conv::CStr(records->Value(c));
            found << values.join(QLatin1Char('|'));
        }
        return found;
    }

    std::shared_ptr<clsFREIELISTEN> lists;
};

// A list of all data of the members 7 and 9, with a column of name and first
// name and one of the department number, without sort fields.
TEST_F(FreeLists, WorkedExample)
{
    execute(QStringLiteral("UPDATE ADRESSEN SET KZEHEMALIG = 0 WHERE ID = 9"));
    const auto list = newList(pickedSelection({7, 9}));
    addColumn(*list, {felder::NAME1, felder::VORNAME});
    addColumn(*list, {felder::ABTEILUNG});
    EXPECT_EQ(list->Formel().toStdString(),
              "SELECT ADRESSEN.ADR_INR, ADRESSEN.NAME1, ADRESSEN.VORNAME, ABTEILUNGEN.NR_ABTEILUNG FROM ADRESSEN , "
              "ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN WHERE ABTEILUNGEN.ADR_INR = ADRESSEN.ADR_INR AND "
              "(ADRESSEN.ADR_INR IN (7,9)) ORDER BY NAME1, VORNAME");
    EXPECT_EQ(rows(*list), QStringList({QStringLiteral("9|Klein|Ina|1"), QStringLiteral("7|Koch|Gisela|2")}));
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

// A summed field makes the other fields the groups: one row per member with the sum of its dues keys' yearly
// amounts; the printout adds the values of a summed field and prints the sum, divided by its divisor.
TEST_F(FreeLists, Sums)
{
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, JB) VALUES (9011, 'B', 11, 'Erwachsene', 120), "
                           "(9012, 'B', 12, 'Jugend', 60)"));
    execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES (1, 1, 1, 11), "
                           "(2, 1, 0, 12), (3, 7, 2, 12)"));
    const auto list = newList(pickedSelection({1, 7, 10}));
    addColumn(*list, {felder::NAME1});
    const auto sums = addColumn(*list, {felder::JAHRESBEITRAG_SUMME});
    EXPECT_EQ(list->Formel().toStdString(),
              "SELECT ADRESSEN.ADR_INR, ADRESSEN.NAME1, SUM(BEITRAGSSCHLUESSEL.JB) AS JAHRESBEITRAG FROM ADRESSEN , "
              "BEITRAGSSCHLUESSELALLEADRESSEN AS BEITRAGSSCHLUESSEL WHERE BEITRAGSSCHLUESSEL.ADR_INR = "
              "ADRESSEN.ADR_INR AND (ADRESSEN.ADR_INR IN (1,7,10)) GROUP BY ADRESSEN.ADR_INR, ADRESSEN.NAME1 ORDER BY "
              "NAME1");
    EXPECT_EQ(rows(*list),
              QStringList({QStringLiteral("7|Koch|60"), QStringLiteral("1|Müller|180"), QStringLiteral("10|Wolf|")}));

    const auto field = sums->Felder()->Item(1);
    field->setKZSUMME(true);
    const DBRecordsetPtr records = list->OpenAsRecordset();
    for (; records && !records->Eof(); records->MoveNext())
        field->AddSumme(records->FieldValue(QStringLiteral("JAHRESBEITRAG")));
    EXPECT_EQ(field->Summe(), 240.0);
    struct Divisor
    {
        const char *teiler;
        const char *printed;
    };
    for (const Divisor &d : {Divisor{"12", "20,00"}, Divisor{"", "240,00"}, Divisor{"0", "240,00"},
                             Divisor{"zwölf", "240,00"}, Divisor{"7", "34,29"}}) {
        field->setTEILER(QString::fromUtf8(d.teiler));
        EXPECT_EQ(field->SummeText(), QLatin1String(d.printed)) << d.teiler;
    }
    // Values that are no numbers and fields that are not summed add nothing.
    field->AddSumme(QStringLiteral("x"));
    field->AddSumme(QVariant());
    list->Spalten()->Item(1)->Felder()->Item(1)->AddSumme(5);
    EXPECT_EQ(list->Spalten()->Item(1)->Felder()->Item(1)->Summe(), 0.0);
    list->ClearSumme();
    EXPECT_EQ(field->Summe(), 0.0);
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

TEST_F(FreeLists, SortFields)
{
    const auto list = newList(pickedSelection({1, 2, 3, 5, 6, 7, 10}));
    addColumn(*list, {felder::NAME1, felder::ORT});
    list->setID_SORTIERFELD1(felder::ORT);
    EXPECT_TRUE(list->Formel().endsWith(QStringLiteral(" ORDER BY ADRESSEN.ORT, NAME1")));
    // Towns in German order, names within a town; no town first.
    EXPECT_EQ(rows(*list), QStringList({QStringLiteral("6|Hoffmann|"), QStringLiteral("5|Becker|"),
                                        QStringLiteral("1|Müller|Berlin"), QStringLiteral("3|Schmidt|Berlin"),
                                        QStringLiteral("10|Wolf|berlin"), QStringLiteral("2|Meier|Hamburg"),
                                        QStringLiteral("7|Koch|Köln")}));

    // The birthday sorts by month, then by day.
    execute(QStringLiteral("UPDATE ADRESSEN SET GEBURTSTAG_TTMM = Format(GEBTAG, 'dd.mm.')"));
    list->setID_SORTIERFELD1(felder::GEBURTSTAG);
    EXPECT_TRUE(list->Formel().endsWith(
        QStringLiteral(" ORDER BY mid(ADRESSEN.GEBURTSTAG_TTMM,4), ADRESSEN.GEBURTSTAG_TTMM, NAME1")));
    QStringList names;
    for (const QString &row : rows(*list))
        names << row.section(QLatin1Char('|'), 1, 1);
    EXPECT_EQ(names, QStringList({QStringLiteral("Becker"), QStringLiteral("Koch"), QStringLiteral("Müller"),
                                  QStringLiteral("Hoffmann"), QStringLiteral("Schmidt"), QStringLiteral("Wolf"),
                                  QStringLiteral("Meier")}));

    // A sort field of a table the list does not show adds nothing.
    list->setID_SORTIERFELD1(felder::ABTEILUNG);
    EXPECT_TRUE(list->Formel().endsWith(QStringLiteral(" ORDER BY NAME1")));
    EXPECT_EQ(rows(*list).size(), 7);
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

// Moving a column in front of another renumbers the columns by position, saves them and reads them in their new
// order.
TEST_F(FreeLists, SetNewOrder)
{
    const auto list = newList(pickedSelection({1}));
    for (int c = 1; c <= 5; ++c)
        addColumn(*list, {felder::NAME1});
    list->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    const auto captions = [&] {
        QStringList found;
        for (const pattern::ItemPtr &item : list->Spalten()->items())
            found << static_cast<clsFREIELISTEN_SPALTENItem &>(*item).CAPTION1().right(1) + QLatin1Char(':') +
                         QString::number(static_cast<clsFREIELISTEN_SPALTENItem &>(*item).REIHENFOLGE());
        return found.join(QLatin1Char(' '));
    };
    // The fourth in front of the second: the positions 1 to 5 are numbered 1, 3, 4, 2, 6 before the reload.
    list->Spalten()->SetNewOrder(4, 2);
    EXPECT_EQ(captions(), QStringLiteral("1:1 4:2 2:3 3:4 5:6"));
    // The first in front of the fourth (now "3"): it passes two columns.
    list->Spalten()->SetNewOrder(1, 4);
    EXPECT_EQ(captions(), QStringLiteral("4:1 2:2 1:4 3:5 5:6"));
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

// "Alle Daten" shows every row of the selection's members, "Daten gefiltert" the rows its conditions found; a
// selection that finds nobody gives no row.
TEST_F(FreeLists, MembersOfTheSelection)
{
    const auto selection = newSelection(1);
    addCriterion(*addLevel(*selection), felder::ABTEILUNG, QStringLiteral("="), QStringLiteral("2"));
    selection->Apply();
    const auto list = newList(selection->ID());
    addColumn(*list, {felder::NAME1, felder::ABTEILUNG});
    // Every department row of the members found: Meier's two, Schmidt's three, Koch's one.
    EXPECT_EQ(rows(*list).size(), 6);
    list->FILTER = 2;
    EXPECT_EQ(list->Formel().toStdString(),
              "SELECT ADRESSEN.ADR_INR, ADRESSEN.NAME1, ABTEILUNGEN.NR_ABTEILUNG FROM ADRESSEN , "
              "ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN WHERE (ABTEILUNGEN.ADR_INR = ADRESSEN.ADR_INR) AND "
              "((ABTEILUNGEN.NR_ABTEILUNG = 2)) ORDER BY NAME1");
    EXPECT_EQ(rows(*list),
              QStringList({QStringLiteral("7|Koch|2"), QStringLiteral("2|Meier|2"), QStringLiteral("3|Schmidt|2")}));

    const auto nobody = newList(pickedSelection({}));
    addColumn(*nobody, {felder::NAME1});
    EXPECT_TRUE(nobody->Formel().contains(QStringLiteral(" WHERE (ADRESSEN.ADR_INR = -1)")));
    EXPECT_EQ(rows(*nobody), QStringList());
    nobody->FILTER = 2;
    EXPECT_EQ(rows(*nobody), QStringList());
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

// Computed fields: postal code and town joined, the age and the main club's membership at the cut-off date.
TEST_F(FreeLists, ComputedFields)
{
    execute(QStringLiteral("UPDATE ADRESSEN SET PLZ = '10115' WHERE ID = 1"));
    const auto list = newList(pickedSelection({1, 2, 4}));
    const auto column = addColumn(*list, {felder::NAME1, felder::PLZ_ORT, felder::ALTER, felder::MITGL_LEBEND});
    const DBRecordsetPtr records = list->OpenAsRecordset();
    ASSERT_TRUE(records) << errorText().toStdString();
    QStringList shown;
    const auto plzOrt = column->Felder()->Item(2)->Feld();
    for (; !records->Eof(); records->MoveNext())
        shown << records->FieldValue(QStringLiteral("NAME1")).toString() + QLatin1Char(' ') +
                     list->GetSpecialFieldValue(plzOrt.get(), records.get()) + QLatin1Char(' ') +
                     conv::CStr(records->FieldValue(QStringLiteral("ALTER"))) + QLatin1Char(' ') +
                     records->FieldValue(QStringLiteral("MITGL_LEBEND")).toString();
    EXPECT_EQ(shown, QStringList({QStringLiteral("Meier  Hamburg 50 N"), QStringLiteral("Müller 10115 Berlin 46 J"),
                                  QStringLiteral("Schulz  München  N")}));
    EXPECT_EQ(list->GetSpecialFieldValue(column->Felder()->Item(3)->Feld().get(), records.get()), QString());
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

TEST_F(FreeLists, SavedCopiedAndDeletedWhole)
{
    const qint32 selection = pickedSelection({1, 7});
    const auto list = newList(selection);
    addColumn(*list, {felder::NAME1, felder::VORNAME});
    addColumn(*list, {felder::ABT_NAME});
    list->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    const qint32 id = list->ID();
    EXPECT_EQ(list->DATUMZEIT().date(), QDate(2026, 12, 13)) << "a new list is saved with the day of its save";
    const auto fieldsOf = [this](qint32 listId) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM FREIELISTEN_SPALTEN_FELDER WHERE ID_SPALTE IN (SELECT ID "
                                     "FROM FREIELISTEN_SPALTEN WHERE ID_LISTE = ?)"),
                      {listId})
            .toInt();
    };
    EXPECT_EQ(fieldsOf(id), 3);

    clsFREIELISTEN loaded;
    loaded.setParent(application.get());
    loaded.OpenCollection(QString(), id);
    ASSERT_EQ(loaded.CountAll(), 1);
    const auto item = loaded.Item(1);
    EXPECT_EQ(item->FILTER, 0);
    EXPECT_EQ(item->Spalten()->CountAll(), 2);
    EXPECT_EQ(item->Spalten()->Item(1)->Felder()->Item(2)->Feld()->CAPTION(), QStringLiteral("Vorname"));
    EXPECT_EQ(item->SELEKTION()->ID(), selection);
    EXPECT_EQ(item->Formel(), list->Formel());

    // A copy takes the columns with their fields and is saved as a new list.
    const auto copy = std::static_pointer_cast<clsFREIELISTENItem>(loaded.CreateCopy(&loaded, 1, true));
    copy->setTITEL(QStringLiteral("Kopie"));
    copy->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(fieldsOf(copy->ID()), 3);

    // An update that fails keeps what was typed; the retry saves it.
    ASSERT_TRUE(
        db().ExecuteNative(QStringLiteral("CREATE TRIGGER KEEP_FIELDS BEFORE UPDATE ON "
                                          "FREIELISTEN_SPALTEN_FELDER BEGIN SELECT RAISE(ABORT, 'bleibt'); END"),
                           {}, QStringLiteral("Test"), QStringLiteral("trigger")));
    item->setUEBERSCHRIFT(QStringLiteral("Neu"));
    item->Spalten()->Item(1)->Felder()->Item(1)->setKZFETT(true);
    item->Apply();
    EXPECT_EQ(errors.Count(), 1);
    errors.Clear();
    EXPECT_EQ(item->UEBERSCHRIFT(), QStringLiteral("Neu"));
    EXPECT_TRUE(item->Spalten()->Item(1)->Felder()->Item(1)->KZFETT());
    EXPECT_EQ(scalar(QStringLiteral("SELECT UEBERSCHRIFT FROM FREIELISTEN WHERE ID = ?"), {id}).toString(),
              QStringLiteral("Mitglieder"));
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("DROP TRIGGER KEEP_FIELDS"), {}, QStringLiteral("Test"),
                                   QStringLiteral("trigger")));
    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT UEBERSCHRIFT FROM FREIELISTEN WHERE ID = ?"), {id}).toString(),
              QStringLiteral("Neu"));

    // Deleting takes the columns and their fields with the list, and only those.
    item->setStatus(pattern::StatusDeleted);
    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FREIELISTEN WHERE ID = ?"), {id}).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FREIELISTEN_SPALTEN WHERE ID_LISTE = ?"), {id}).toInt(), 0);
    EXPECT_EQ(fieldsOf(id), 0);
    EXPECT_EQ(fieldsOf(copy->ID()), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FREIELISTEN_SPALTEN_FELDER")).toInt(), 3);
}

TEST_F(FreeLists, RecordsAndTheirLookUps)
{
    const auto list = lists->Add(pattern::StatusNew);
    const ValCollectionPtr messages = list->Validate();
    ASSERT_EQ(messages->size(), 2);
    EXPECT_EQ(messages->at(0).KEY, QStringLiteral("ID_SELEKTION"));
    EXPECT_EQ(messages->at(0).Beschreibung, QStringLiteral("Es wurde noch keine Selektion zugewiesen."));
    EXPECT_EQ(messages->at(1).KEY, QStringLiteral("UEBERSCHRIFT"));
    list->Apply();
    EXPECT_EQ(list->Status(), pattern::StatusNew);

    for (const auto &[format, text] : {std::pair{0, "Hochformat"}, {1, "Querformat"}, {2, ""}}) {
        list->setSEITENFORMAT(format);
        EXPECT_EQ(list->Seitenformatext(), QLatin1String(text));
    }
    list->setAbteilung(QStringLiteral("2"));
    EXPECT_EQ(list->AbteilungText(), QStringLiteral("Tennis"));

    // A new selection or sort field drops the one read before.
    const qint32 first = pickedSelection({1});
    const qint32 second = pickedSelection({2});
    list->setID_SELEKTION(first);
    EXPECT_EQ(list->SELEKTION()->ID(), first);
    list->setID_SELEKTION(second);
    EXPECT_EQ(list->SELEKTION()->ID(), second);
    list->setID_SORTIERFELD2(felder::ORT);
    EXPECT_EQ(list->SORTIERFELD2()->CAPTION(), QStringLiteral("Ort"));
    list->setID_SORTIERFELD2(felder::NAME1);
    EXPECT_EQ(list->SORTIERFELD2()->CAPTION(), QStringLiteral("Name"));
    // The print hands over the selection whose cut-off date it asked.
    const auto handed = selections->Item(1);
    list->setSELEKTION(handed);
    EXPECT_EQ(list->SELEKTION(), handed);

    // The root holds every list.
    list->setUEBERSCHRIFT(QStringLiteral("Überschrift"));
    list->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(application->FreieListen()->CountAll(), 1);
}

} // namespace

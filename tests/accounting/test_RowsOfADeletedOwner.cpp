// A row that belongs to another (a booking to its batch, a batch to its fiscal year, an invoice's position to the
// invoice, a run's line to the run, a letter's merge row to the letter, ...) is written only while that row is
// stored. Each case makes the owner and saves one new row under it as its screen or run fills it; then another
// user's program deletes the owner through a connection of its own, and the save of a second new row under the owner
// as this program still holds it gives the owner's notice, writes nothing and records no error. One check, declared
// once per table (TableLayout::owners) and made by the save inside its own transaction (that no other user deletes
// the owner between the check and the write is shown on the booking entry's road, test_BookingEntryBatchGone).

#include "FibuBookingFixture.h"

#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUPLANBETRAEGE.h"
#include "fibu/posting/clsFIBUANLAGEN.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"
#include "fibu/root/clsFIBUDATENSICHERUNG.h"
#include "fibu/root/clsFIBUKOMMUNIKATION.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "fibu/root/YearTable.h"
#include "pattern/TableLayout.h"
#include "platform/clsError.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_MAHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_POS.h"
#include "tavoro/collection/clsRECHNUNGEN_ZAHLUNGEN.h"
#include "tavoro/core/clsRECHTEZUORDNUNG.h"
#include "tavoro/core/clsUSER.h"
#include "tavoro/core/clsUSERGRUPPEN.h"
#include "tavoro/core/clsUSERGRUPPENZUWEISUNG.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOG.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsVORBELEGUNGEN.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/selection/clsFREIELISTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN_F.h"
#include "tavoro/selection/clsSELEKTIONEN.h"
#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"
#include "tavoro/selection/clsSELEKTIONEN_MANUELL.h"
#include "tavoro/selection/clsSELEKTIONEN_SORT.h"
#include "tavoro/texts/clsLISTEN.h"
#include "tavoro/texts/clsLISTEN_FELDER.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/clsTXHISTORIE.h"
#include "tavoro/texts/clsTXORDNER.h"
#include "WriteCheck.h"

#include <functional>
#include <set>

namespace {

// A new row under one stored owner, as its screen or run fills it, not saved.
using NewRow = std::function<std::shared_ptr<pattern::ItemBase>()>;

// Helpers in three groups: memberSql and yearSql plant an owner with plain SQL, memberRow, yearRow
// and added turn it into the objects a screen would hold, and deletedElsewhere, storedOwner and
// rowsOf work on the database itself to remove the owner and look at what is stored. A row's
// declaration (TableLayout::Owner) tells the last group which table, key and file to use, so a
// case states just the column and the expected notice.
class RowsOfADeletedOwner : public FibuBookings
{
protected:
    // The stored row of that ID as a list of the member database reads it; the list is kept as long as the test.
    template <class List> auto memberRow(const char *table, qint32 id)
    {
        // A list per call, so that two rows of one table are never read through the same list. Its
        // parent is the fixture's member database, and the table name goes into the text because
        // SQL cannot bind a name as a parameter; the ID is bound.
        auto list = std::make_shared<List>();
        list->setParent(members.get());
        QVariantList key;
        key << id;
        list->OpenCollection(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(QLatin1String(table)), key);
        lists.push_back(list);
        // EXPECT and not ASSERT, because ASSERT leaves the function with a plain return and this
        // one returns a row. If the row was not stored, the failure is recorded here under the
        // table's name and the caller still gets whatever Item(1) yields. Items count from 1.
        EXPECT_EQ(list->CountAll(), 1) << table;
        return list->Item(1);
    }
    // The same for a table of the fiscal year's file.
    template <class List> auto yearRow(clsFIBUBUCHUNGSJAHRItem &in, const char *table, qint32 id)
    {
        // The row is looked for in the file of the year passed in. yearSql plants in the file of
        // `previous`, so a row planted there has to be read with *previous.
        auto list =
            fibu::yearTable<List>(&in, QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(QLatin1String(table)), {id});
        lists.push_back(list);
        EXPECT_EQ(list->CountAll(), 1) << table;
        return list->Item(1);
    }
    // A new row in a list of the owner's, kept as long as the test, as a screen keeps the list while its row is edited.
    template <class List> auto added(const std::shared_ptr<List> &list)
    {
        // The list is held before the row is added. The caller gets the row alone, and many cases
        // pass a list straight from a getter without storing it themselves.
        lists.push_back(list);
        return list->Add(pattern::StatusNew);
    }
    // An owner row written as the fixture's data, in the member database or the year's file.
    void memberSql(const QString &sql, const QVariantList &values = {})
    {
        // The guard has a name so that it lives until the end of the function and covers the write
        // below; an unnamed temporary would be gone before ExecuteSQL runs. The row is written
        // past its class, so the owner check of a save is not made for it and the case chooses its
        // ID and columns freely.
        const writecheck::TestWrites planted("an owner row planted as the fixture's data");
        ASSERT_TRUE(basAllgemein::DBLayer()->ExecuteSQL(sql, values, QStringLiteral("Test"), QStringLiteral("sql")))
            << errorText();
    }
    // Writes to the file of `previous` alone. An ASSERT that fails here or in memberSql leaves
    // just the helper, not the test, which is why the loop over the cases asks HasFatalFailure()
    // after the owner is made.
    void yearSql(const QString &sql, const QVariantList &values = {})
    {
        const writecheck::TestWrites planted("an owner row planted as the fixture's data");
        ASSERT_TRUE(previous->myDbLayer()->ExecuteSQL(sql, values, QStringLiteral("Test"), QStringLiteral("sql")))
            << errorText();
    }

    // The database that holds the owner's table, as the row's declaration names it.
    static clsDbLayer *ownersFile(const pattern::ItemBase &row, const pattern::TableLayout::Owner &owner)
    {
        // An owner may lie in another database than its row. The declaration then carries a
        // function that gives that database; without one, the owner's table is in the file the row
        // itself is saved to.
        return owner.database ? owner.database() : row.context().DBLayer();
    }

    // Another user's program deletes the owner row through a connection of its own to the owner's file.
    void deletedElsewhere(const QString &file, const pattern::TableLayout::Owner &owner, const QVariant &key)
    {
        // A second connection to the same file, so the delete passes by the objects this program
        // holds: they go on believing in the owner. It reports into the same error list as the
        // program, so it has to run without an error, or the count of exactly one after the second
        // save would not hold.
        clsDbLayer other;
        other.setErrors(&errors);
        ASSERT_TRUE(other.OpenIt(file, false, true)) << errorText();
        QVariantList values{key};
        QString ofKind;
        // One table can hold owners of several kinds: the cases put departments into STAMM1 with
        // ART 'A' and dues keys with ART 'B'. Where the declaration names a kind, it joins the
        // condition, giving "WHERE <key> = ? AND <kind column> = ?". The values must stand in that
        // order, key first and kind second.
        if (!owner.kindColumn.isEmpty()) {
            ofKind = QStringLiteral(" AND %1 = ?").arg(owner.kindColumn);
            values << owner.kindValue;
        }
        const writecheck::TestWrites planted("another user's delete of the owner, made by hand");
        ASSERT_TRUE(
            other.ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = ?%3").arg(owner.table, owner.key, ofKind),
                             values, QStringLiteral("Test"), QStringLiteral("deletedElsewhere")))
            << errorText();
        // Exactly one row must go. With 0 the owner would still be stored and the second save
        // would rightly succeed; with more than 1 the key would not name a single owner. A null
        // key, as storedOwner gives for a row it cannot find, matches nothing in SQL and is caught
        // here too.
        ASSERT_EQ(other.RecordsAffected(), 1) << owner.table.toStdString();
        other.CloseIt();
    }

    // The owner a stored row names, as stored (a row written under its owner's ID keeps its own value in memory).
    static QVariant storedOwner(const pattern::ItemBase &row, const pattern::TableLayout::Owner &owner)
    {
        // The owner's key is taken from the saved row, in the column the declaration points at by
        // its index. That gives the value the table really refers to, be it an ID or a number such
        // as NR_ABTEILUNG, so the cases need not tell how their owner is keyed. The row must have
        // been saved, as it is found by its ID.
        const DBRecordsetPtr rows = row.context().DBLayer()->OpenRecordset(
            QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?")
                .arg(QLatin1String(row.layout().columns[size_t(owner.column)].column), row.layout().table),
            {row.ID()}, QStringLiteral("Test"), QStringLiteral("storedOwner"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
    }

    static qint64 rowsOf(const pattern::ItemBase &row)
    {
        // Counts the whole table and not the rows of one owner, so a row written under a wrong or
        // empty owner would show as well. -1 means that the count could not be read.
        const DBRecordsetPtr rows =
            row.context().DBLayer()->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM %1").arg(row.layout().table),
                                                   {}, QStringLiteral("Test"), QStringLiteral("rowsOf"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0).toLongLong() : -1;
    }

    // Held as shared_ptr<void> because the lists are of many classes; each pointer still destroys
    // its list as the type it was made with. The vector only grows, and the lists of all cases
    // live until the fixture is destroyed.
    std::vector<std::shared_ptr<void>> lists;
};

// Finds the owner that a table declares for one column. The column is needed because a table can
// have several owners: a dunning notice names both an invoice and a run. Upper and lower case do
// not matter here. The result points into the layout's own list and is valid as long as the
// layout; nullptr means that no owner is declared for the column.
const pattern::TableLayout::Owner *ownerOf(const pattern::TableLayout &layout, const QString &column)
{
    // The index is tested before it is used: a negative one, cast to size_t, would become a huge
    // number and read far outside the columns.
    for (const pattern::TableLayout::Owner &owner : layout.owners)
        if (owner.column >= 0 &&
            column.compare(QLatin1String(layout.columns[size_t(owner.column)].column), Qt::CaseInsensitive) == 0)
            return &owner;
    return nullptr;
}

// The phrase passed in ends inside a relative clause and the common text begins with the comma
// that closes it: "Der Stapel, zu dem diese Buchung gehört" becomes "Der Stapel, zu dem diese
// Buchung gehört, wurde mittlerweile von einem anderen Benutzer gelöscht. ...".
QString gone(const char *owner)
{
    // fromUtf8, since the phrases contain umlauts; read as Latin-1, each would turn into two wrong
    // characters and no notice would match.
    return QString::fromUtf8(owner) +
           QStringLiteral(", wurde mittlerweile von einem anderen Benutzer gelöscht. Die Änderungen wurden nicht "
                          "gespeichert.");
}

// Walks the table of cases, each time with one save that must succeed and one that must be
// refused, and then compares the cases with the owners that the registered layouts declare. A
// table that gets a new owner therefore needs a new case here, or the last loop fails.
TEST_F(RowsOfADeletedOwner, NoRowIsWrittenUnderAnOwnerAnotherUserDeleted)
{
    // The member the cases refer to by fixed numbers: invoices, payments, run lines and merge rows
    // name him by ADR_INR 42, the selection made by hand by ID 1. No case deletes him.
    memberSql(
        QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, VORNAME, NAME1, KZEHEMALIG) VALUES (1, 42, "
                       "42, 'Anna', 'Berger', 0)"));
    // One counter for all cases, used for IDs, numbers, logins and folder keys alike. The first
    // ++next gives 101, which keeps planted rows clear of the member's 1 and 42, and no value is
    // handed out twice. The closures reach it by reference; a copy would start the same numbers
    // again.
    qint32 next = 100;
    const auto invoice = [&] {
        const qint32 id = ++next;
        memberSql(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT) VALUES (?, 42, ?, FALSE)"),
                  {id, fibuDay(2025, 2, 1)});
        return memberRow<clsRECHNUNGEN>("RECHNUNGEN", id);
    };
    const auto run = [&] {
        const qint32 id = ++next;
        memberSql(QStringLiteral("INSERT INTO BEITRAGSEINZUEGE (ID, DATUM_ZEIT) VALUES (?, ?)"),
                  {id, fibuDay(2025, 3, 1)});
        return memberRow<clsBEITRAGSEINZUEGE>("BEITRAGSEINZUEGE", id);
    };
    const auto selection = [&] {
        const qint32 id = ++next;
        memberSql(QStringLiteral("INSERT INTO SELEKTIONEN (ID, TITEL) VALUES (?, 'Jugend')"), {id});
        return memberRow<clsSELEKTIONEN>("SELEKTIONEN", id);
    };
    const auto freeList = [&] {
        const qint32 id = ++next;
        memberSql(QStringLiteral("INSERT INTO FREIELISTEN (ID, TITEL) VALUES (?, 'Telefonliste')"), {id});
        return memberRow<clsFREIELISTEN>("FREIELISTEN", id);
    };
    // A client of its own for each case that asks for one, because such a case ends with its
    // client deleted. The first call takes 101 from the counter and makes client 3100 + 101 =
    // 3201, without fiscal years.
    const auto newClient = [&] {
        auto made = clientWithYears(3100 + ++next, {});
        EXPECT_EQ(errors.Count(), 0) << errorText();
        return made;
    };
    // Raised before use, so the two planned amounts of the rubric case are for 2025 and 2026 and
    // differ in their year.
    qint32 planYear = 2024;
    // Owners made as their screens make them.
    const auto letterFolder = [&] {
        // The new folder goes below the first folder of the member database, and its key is the
        // root's key with ".<number>" added. It is saved at once, because rows stored in it name
        // it by its ID, which must exist by then.
        const auto root = members->TXOrdner()->Item(1);
        EXPECT_TRUE(root);
        auto folder = added(root->TXOrdner());
        folder->setID_ID(root->ID());
        folder->setKEY(root->KEY() + QStringLiteral(".%1").arg(++next));
        folder->setNAME(QStringLiteral("Einladungen"));
        folder->Apply(nullptr);
        EXPECT_GT(folder->ID(), 0) << errorText();
        return folder;
    };
    // Returned unsaved on purpose. One case hands it out as the row under test, which the loop
    // saves itself; the case of a document's history needs it as an owner and saves it first.
    const auto letterTemplate = [&](const std::shared_ptr<clsTXORDNERItem> &folder) {
        auto made = added(folder->TXDokumente());
        made->setART(txBriefvorlage);
        made->setTITEL(QStringLiteral("Einladung"));
        made->setID_ORDNER(folder->ID());
        return made;
    };
    const auto user = [&] {
        auto made = added(members->USER());
        made->setLOGIN(QStringLiteral("kasse%1").arg(++next));
        made->Apply();
        EXPECT_GT(made->ID(), 0) << errorText();
        return made;
    };
    const auto group = [&] {
        auto groups = std::make_shared<clsUSERGRUPPEN>();
        groups->setParent(members.get());
        auto made = added(groups);
        made->setNR(++next);
        made->setGRUPPENNAME(QStringLiteral("Vorstand"));
        made->Apply();
        EXPECT_GT(made->ID(), 0) << errorText();
        return made;
    };
    // A list of the member database that no owner holds.
    const auto unowned = [&]<class List>(std::shared_ptr<List> list) {
        // The list hangs directly on the member database, so no owner is given through it. A case
        // that adds a row this way has to set the column that names the owner itself.
        list->setParent(members.get());
        return added(list);
    };

    const struct
    {
        const char *what;
        const char *column; // the row's column that names the owner
        // Called once per case: it stores the owner and returns a function that is called twice,
        // for the row saved before the delete and for the one saved after it. That function keeps
        // the owner object by shared pointer or keeps its number, which is how this program goes
        // on holding an owner that is no longer stored.
        std::function<NewRow()> owner;
        QString notice;
    } cases[] = {
        {"a booking of a batch", "STAPELNR",
         [&]() -> NewRow {
             auto stored = batch(*previous, 7);
             // entry() is given a bare pointer to the batch, so it is the pointer captured here
             // that keeps the batch object alive until the second booking has been saved.
             return [this, stored] { return entry(fibuDay(2025, 3, 15), stored.get()); };
         },
         gone("Der Stapel, zu dem diese Buchung gehört")},
        {"a batch of a fiscal year", "ID_BUCHUNGSJAHR",
         [&]() -> NewRow {
             // The year given up here is 2026. The cases of the asset and the rubric further down
             // still write through `previous`, so its record must not be the one that is deleted.
             auto year = yearOf(2026);
             return [this, year] {
                 auto made = added(year->Stapel(true));
                 made->setNR(clsFIBUSTAPELItem::NextNumber);
                 made->setNAME(QStringLiteral("Januar"));
                 made->setVON(year->VON());
                 made->setBIS(year->BIS());
                 return made;
             };
         },
         gone("Das Buchungsjahr, zu dem dieser Stapel gehört")},
        {"an addition to an asset", "ID_ANLAGE",
         [&]() -> NewRow {
             auto asset = previous->Anlagen()->Add(pattern::StatusNew);
             asset->setINVENTARNUMMER(5);
             asset->setBEZEICHNUNG(QStringLiteral("Rasenmäher"));
             asset->setBILANZPOSTEN(QStringLiteral("Betriebs- und Geschäftsausstattung"));
             asset->setBILANZKONTO(420);
             asset->setGUVKONTO(4830);
             asset->setAFA_METHODE(QStringLiteral("linear"));
             // Saved before the function is returned, since the first addition must find a stored
             // asset.
             asset->Apply();
             return [this, asset] {
                 auto made = added(asset->Zugaenge());
                 made->setART(1);
                 made->setBETRAG(500);
                 made->setDATUM(fibuDay(2025, 5, 1));
                 made->setGRUND(QStringLiteral("Neuanlage"));
                 return made;
             };
         },
         gone("Die Anlage, zu der dieser Zu- oder Abgang gehört")},
        {"a fiscal year of a client", "ID_MANDANT",
         [&]() -> NewRow {
             auto client = newClient();
             qint32 jahr = 2030;
             // The year is counted inside the function object, hence mutable: the first call asks
             // for 2030 and the second for 2031, so the second year is not refused as a double of
             // the first.
             return [client, jahr]() mutable { return client->NeuesBuchungsjahr(jahr++); };
         },
         gone("Der Mandant, zu dem dieses Buchungsjahr gehört")},
        {"a backup record of a client", "ID_MANDANT",
         [&]() -> NewRow {
             auto client = newClient();
             return [this, client] {
                 auto made = added(client->Backup());
                 made->setART(1);
                 made->setNAME(QStringLiteral("Sicherung"));
                 made->setDATUM(fibuDay(2025, 6, 1));
                 return made;
             };
         },
         gone("Der Mandant, zu dem diese Datensicherung gehört")},
        {"a communication entry of a client", "ID_MANDANT",
         [&]() -> NewRow {
             auto client = newClient();
             return [this, client] {
                 auto made = added(client->Kommunikationen());
                 made->setNR(1);
                 made->setKOMTEXT(QStringLiteral("0561 12345"));
                 return made;
             };
         },
         gone("Der Mandant, zu dem diese Angaben gehören")},
        {"a planned amount of a rubric", "ID_AUSWERTUNGSGRUPPE",
         [&]() -> NewRow {
             const qint32 id = ++next;
             // Planted in the file of `previous` and read back from there, because planned amounts
             // are added through the rubric object. The amount names its rubric by key and by ID;
             // the ID is the column this case tests.
             yearSql(QStringLiteral("INSERT INTO AUSWERTUNGSGRUPPEN (ID, ART, KEY, NAME, ID_ID) VALUES (?, 3, '3.1', "
                                    "'Sport', 0)"),
                     {id});
             auto rubric = yearRow<clsFIBUAUSWERTUNGSGRUPPEN>(*previous, "AUSWERTUNGSGRUPPEN", id);
             return [this, rubric, &planYear] {
                 auto made = added(rubric->Planbetraege());
                 made->setKEY_AUSWERTUNGSGRUPPE(rubric->Key());
                 made->setID_AUSWERTUNGSGRUPPE(rubric->ID());
                 made->setJAHR(++planYear);
                 made->setBETRAG(1500);
                 return made;
             };
         },
         gone("Die Auswertungsrubrik, zu der dieser Planbetrag gehört")},
        {"a booking of a cash box", "ID_KASSE",
         [&]() -> NewRow {
             const qint32 id = ++next;
             memberSql(QStringLiteral("INSERT INTO KASSE_EINSTELLUNGEN (ID, NR, NAME) VALUES (?, ?, 'Vereinsheim')"),
                       {id, id});
             const auto boxes = members->Kasse_Einstellungen_Direkt(
                 QStringLiteral("SELECT * FROM KASSE_EINSTELLUNGEN WHERE ID = ?"), {id});
             lists.push_back(boxes);
             EXPECT_EQ(boxes->CountAll(), 1);
             auto box = boxes->Item(1);
             return [this, box] {
                 auto made = added(box->Buchungen());
                 made->setBELEGDATUM(fibuDay(2025, 4, 2));
                 made->setBELEGNR(1);
                 made->setEINNAHMEN(12.5);
                 made->setBUCHUNGSTEXT(QStringLiteral("Getränke"));
                 return made;
             };
         },
         gone("Die Kasse, zu der diese Buchung gehört")},
        {"a membership of a department", "NR_ABTEILUNG",
         [&]() -> NewRow {
             const qint32 department = ++next;
             // ID and NR get the same number on purpose. A membership names its department by
             // number, and with both alike the planted row is found whichever of the two the
             // declaration uses as key.
             memberSql(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (?, 'A', ?, 'Tennis')"),
                       {department, department});
             // department is copied because it is a local of the outer function, which has
             // returned by the time a row is asked for. What is used by reference, the counter and
             // the helpers, belongs to the test body or the fixture and outlives every call.
             return [&, department]() -> std::shared_ptr<pattern::ItemBase> {
                 // Each membership of a member of its own, as the record window adds it.
                 const qint32 id = ++next;
                 // Planted on each call, so the two memberships belong to two members. As the
                 // cases stand, the department is 106 and the members are 107 and 108.
                 memberSql(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, VORNAME, NAME1, KZEHEMALIG) "
                                          "VALUES (?, ?, ?, 'Carla', 'Berger', 0)"),
                           {id, id, id});
                 auto made = added(memberRow<clsADRESSEN>("ADRESSEN", id)->Abteilungen(-1, -1));
                 made->setNR_ABTEILUNG(department);
                 made->setEINTRITT(fibuDay(2025, 1, 1));
                 made->setAKTIV(QStringLiteral("A"));
                 return made;
             };
         },
         gone("Die Abteilung, zu der diese Mitgliedschaft gehört")},
        {"a dues key of a department", "ABTEILUNG_NR",
         [&]() -> NewRow {
             const qint32 department = ++next;
             memberSql(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (?, 'A', ?, 'Tennis')"),
                       {department, department});
             return [&, department]() -> std::shared_ptr<pattern::ItemBase> {
                 // As the dues-key catalogue's dialog fills a new key.
                 auto made = unowned(std::make_shared<clsSTAMM1>());
                 made->setART(QStringLiteral("B"));
                 // Each key gets a number of its own. The key and its department are both rows of
                 // STAMM1, which matters for the moment at which the loop counts the rows.
                 made->setNR(++next);
                 made->setNAME(QStringLiteral("Tennis"));
                 made->setZEICHEN1(QStringLiteral("Beitrag Tennis"));
                 made->setABTEILUNG_NR(department);
                 made->setBERECH_ART(QStringLiteral("1"));
                 made->setZW(1);
                 made->setJB(90);
                 return made;
             };
         },
         gone("Die Abteilung, der Sie diesen Beitragsschlüssel zugeordnet haben")},
        {"a dues key of a membership", "NR_BS",
         [&]() -> NewRow {
             const qint32 key = ++next;
             memberSql(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ABTEILUNG_NR, BERECH_ART, ZW, JB) VALUES "
                                      "(?, 'B', ?, 'Jugend', 0, '1', 1, 60)"),
                       {key, key});
             return [&, key]() -> std::shared_ptr<pattern::ItemBase> {
                 // Each on a main-club membership of a member of its own, as the record's dues-key dialog adds it.
                 const qint32 id = ++next;
                 memberSql(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, VORNAME, NAME1, KZEHEMALIG) "
                                          "VALUES (?, ?, ?, 'Dora', 'Berger', 0)"),
                           {id, id, id});
                 // NR_ABTEILUNG 0 fits the ABTEILUNG_NR 0 of the planted key. It is the single
                 // membership of this new member, so Item(1) below is the one just planted; it has
                 // to be written before the member's list is read.
                 memberSql(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV) VALUES (?, ?, 0, "
                                          "'A')"),
                           {id, id});
                 const auto membership = memberRow<clsADRESSEN>("ADRESSEN", id)->Abteilungen(-1, -1)->Item(1);
                 auto made = added(membership->Beitragsschluessel(-1, -1));
                 made->setNR_BS(key);
                 return made;
             };
         },
         gone("Der Beitragsschlüssel, den Sie diesem Mitglied zugeordnet haben")},
        {"a position of an invoice", "ID_RECHNUNG",
         [&]() -> NewRow {
             auto stored = invoice();
             return [this, stored] {
                 // ID_RECHNUNG is not set here: the new row belongs to the invoice through the
                 // list it was added to. The cases that add to the list of another owner, or to a
                 // list without one, set their column by hand.
                 auto made = added(stored->Positionen());
                 made->setBS_NR(1);
                 made->setBETRAG(40);
                 made->setNOTIZ(QStringLiteral("Vereinsjacke"));
                 return made;
             };
         },
         gone("Die Rechnung, zu der diese Angaben gehören")},
        {"a payment of an invoice", "ID_RECHNUNG",
         [&]() -> NewRow {
             auto stored = invoice();
             return [this, stored] {
                 auto made = added(stored->ZAHLUNGSEINGAENGE());
                 made->setADR_INR(42);
                 made->setBETRAG(10);
                 made->setDatum(fibuDay(2025, 4, 1));
                 return made;
             };
         },
         gone("Die Rechnung, zu der diese Angaben gehören")},
        {"a dunning notice of an invoice", "ID_RECHNUNG",
         [&]() -> NewRow {
             auto stored = invoice();
             return [this, stored] {
                 auto made = added(stored->Mahnungen());
                 made->setMAHNSTUFE(1);
                 made->setDatum(fibuDay(2025, 4, 1));
                 return made;
             };
         },
         gone("Die Rechnung, zu der diese Angaben gehören")},
        {"a dunning notice of a dunning run", "ID_BEITRAGSEINZUG",
         [&]() -> NewRow {
             // This row has two owners. The invoice stays stored and only the run is deleted, so
             // the notice has to be the run's. The run must be set explicitly, because the list
             // belongs to the invoice; the case before leaves it unset and expects the save to
             // pass.
             auto dunning = run();
             auto stored = invoice();
             return [this, stored, dunning] {
                 auto made = added(stored->Mahnungen());
                 made->setMAHNSTUFE(1);
                 made->setDatum(fibuDay(2025, 4, 1));
                 made->setID_BEITRAGSEINZUG(dunning->ID());
                 return made;
             };
         },
         gone("Der Mahnlauf, zu dem diese Mahnung gehört")},
        {"a line of a collection run", "ID_BEITRAGSEINZUG",
         [&]() -> NewRow {
             auto stored = run();
             return [this, stored] {
                 auto made = added(stored->Protokoll());
                 made->setADRINR(42);
                 made->setBETRAG(30);
                 made->setBUCHUNGSTEXT(QStringLiteral("Beitrag"));
                 return made;
             };
         },
         gone("Der Lauf, zu dem diese Zeile gehört")},
        {"a line of a debit-position run", "ID_SOLLSTELLUNG",
         [&]() -> NewRow {
             const qint32 id = ++next;
             memberSql(QStringLiteral("INSERT INTO SOLLSTELLUNGEN (ID, DATUM_ZEIT) VALUES (?, ?)"),
                       {id, fibuDay(2025, 1, 1)});
             auto stored = memberRow<clsSOLLSTELLUNGEN>("SOLLSTELLUNGEN", id);
             return [this, stored] {
                 auto made = added(stored->Protokoll());
                 made->setAbteilung(1);
                 made->setBS(1);
                 return made;
             };
         },
         gone("Der Sollstellungslauf, zu dem diese Zeile gehört")},
        {"a merge row of a letter", "ID_DOKUMENT",
         [&]() -> NewRow {
             const qint32 id = ++next;
             memberSql(QStringLiteral("INSERT INTO TXDOKUMENTE (ID, TITEL, ADR_INR, ID_MASTERDOC) VALUES (?, "
                                      "'Einladung', 0, 0)"),
                       {id});
             auto letter = memberRow<clsTXDOKUMENTE>("TXDOKUMENTE", id);
             return [this, letter] {
                 auto made = added(letter->TXDatasource());
                 made->setADR_INR(42);
                 return made;
             };
         },
         gone("Der Brief, zu dem diese Seriendaten gehören")},
        {"a level of a selection", "ID_SELEKTION",
         [&]() -> NewRow {
             auto stored = selection();
             // The level is saved just as Add made it, without a field filled in; the same goes
             // for the sort field and the free list's column and field below. Their saves depend
             // on nothing but the owner.
             return [this, stored] { return added(stored->Ebenen()); };
         },
         gone("Die Selektion, zu der diese Ebene gehört")},
        {"a member chosen by hand for a selection", "ID_SELEKTION",
         [&]() -> NewRow {
             auto stored = selection();
             return [this, stored] {
                 auto made = added(stored->Manuell());
                 made->setID_ADRESSE(1);
                 return made;
             };
         },
         gone("Die Selektion, zu der diese Auswahl gehört")},
        {"a sort field of a selection", "ID_SELEKTION",
         [&]() -> NewRow {
             auto stored = selection();
             return [this, stored] { return added(stored->Sortierfelder()); };
         },
         gone("Die Selektion, zu der diese Sortierung gehört")},
        {"a criterion of a selection's level", "ID_EBENE",
         [&]() -> NewRow {
             auto stored = selection();
             const qint32 id = ++next;
             // The owner here is itself a child. It is planted before the selection's levels are
             // read, and as the selection is new, Item(1) can be no other level. Only the level is
             // deleted later; its selection stays.
             memberSql(QStringLiteral("INSERT INTO SELEKTIONEN_EBENEN (ID, ID_SELEKTION, NR) VALUES (?, ?, 1)"),
                       {id, stored->ID()});
             auto level = stored->Ebenen()->Item(1);
             return [this, level] {
                 auto made = added(level->Kriterien());
                 made->setFELD1(QStringLiteral("NAME1"));
                 made->setWERT1(QStringLiteral("Berger"));
                 return made;
             };
         },
         gone("Die Ebene, zu der dieses Kriterium gehört")},
        {"a column of a free list", "ID_LISTE",
         [&]() -> NewRow {
             auto stored = freeList();
             return [this, stored] { return added(stored->Spalten()); };
         },
         gone("Die Liste, zu der diese Spalte gehört")},
        {"a field of a free list's column", "ID_SPALTE",
         [&]() -> NewRow {
             auto stored = freeList();
             const qint32 id = ++next;
             memberSql(QStringLiteral("INSERT INTO FREIELISTEN_SPALTEN (ID, ID_LISTE, NR) VALUES (?, ?, 1)"),
                       {id, stored->ID()});
             auto column = stored->Spalten()->Item(1);
             return [this, column] { return added(column->Felder()); };
         },
         gone("Die Spalte, zu der dieses Feld gehört")},
        {"a field of a print layout", "ID_LISTE",
         [&]() -> NewRow {
             const qint32 id = ++next;
             memberSql(QStringLiteral("INSERT INTO LISTEN (ID, [KEY]) VALUES (?, 'Etiketten')"), {id});
             auto layout = memberRow<clsLISTEN>("LISTEN", id);
             return [this, layout] {
                 auto made = added(layout->Felder());
                 made->setFeld(QStringLiteral("NAME1"));
                 return made;
             };
         },
         gone("Das Drucklayout, zu dem dieses Feld gehört")},
        {"a folder in a letter folder", "ID_ID",
         [&]() -> NewRow {
             auto stored = letterFolder();
             return [this, stored, &next] {
                 auto made = added(stored->TXOrdner());
                 made->setID_ID(stored->ID());
                 // Row and owner are both in TXORDNER. As the cases stand, the owner has 132 from
                 // the counter and the two new folders get the keys <root>.132.133 and
                 // <root>.132.134.
                 made->setKEY(stored->KEY() + QStringLiteral(".%1").arg(++next));
                 made->setNAME(QStringLiteral("Jugend"));
                 return made;
             };
         },
         gone("Der Ordner, in dem dieser Ordner liegt")},
        {"a template in a letter folder", "ID_ORDNER",
         [&]() -> NewRow {
             auto stored = letterFolder();
             return [letterTemplate, stored] { return letterTemplate(stored); };
         },
         gone("Der Ordner, in dem dieses Dokument liegt")},
        {"an entry of a document's history", "ID_DOKUMENT",
         [&]() -> NewRow {
             auto document = letterTemplate(letterFolder());
             // Has to be saved here: the history entry names the document by its ID, and an
             // unsaved one has none to name.
             document->Apply();
             EXPECT_GT(document->ID(), 0) << errorText();
             return [unowned, document] {
                 auto made = unowned(std::make_shared<clsTXHISTORIE>());
                 made->setID_DOKUMENT(document->ID());
                 made->setGRUND(QStringLiteral("gedruckt"));
                 return made;
             };
         },
         gone("Das Dokument, zu dem dieser Verlaufseintrag gehört")},
        {"a right of a user", "ID_USER",
         [&]() -> NewRow {
             auto stored = user();
             return [this, stored] {
                 auto made = added(stored->Rechte());
                 made->setNR_RECHT(101);
                 made->setID_USER(stored->ID());
                 return made;
             };
         },
         gone("Der Benutzer, zu dem dieses Recht gehört")},
        {"a right of a user group", "ID_USERGRUPPE",
         [&]() -> NewRow {
             // The right hangs in the list of a user who stays stored, while the group it also
             // names is deleted. So the refusal can come from the group alone, although the list
             // the row was added to still has its owner.
             auto stored = group();
             auto holder = user();
             return [this, holder, stored] {
                 auto made = added(holder->Rechte());
                 made->setNR_RECHT(101);
                 made->setID_USERGRUPPE(stored->ID());
                 return made;
             };
         },
         gone("Die Benutzergruppe, zu der dieses Recht gehört")},
        {"a user's place in a group", "ID_USER",
         [&]() -> NewRow {
             auto stored = user();
             // A place in a group names a user and a group. This case fills in only the user and
             // the next one only the group, so each notice can come from one owner, and the first
             // save of each shows that an empty owner column is no obstacle.
             return [unowned, stored] {
                 auto made = unowned(std::make_shared<clsUSERGRUPPENZUWEISUNG>());
                 made->setID_USER(stored->ID());
                 return made;
             };
         },
         gone("Der Benutzer, zu dem diese Gruppenzuordnung gehört")},
        {"a group's member", "ID_GRUPPE",
         [&]() -> NewRow {
             auto stored = group();
             return [unowned, stored] {
                 auto made = unowned(std::make_shared<clsUSERGRUPPENZUWEISUNG>());
                 made->setID_GRUPPE(stored->ID());
                 return made;
             };
         },
         gone("Die Benutzergruppe, zu der diese Zuordnung gehört")},
        {"a default value of a user", "ID_USER",
         [&]() -> NewRow {
             auto stored = user();
             return [this, stored, &next] {
                 auto made = added(members->Vorbelegungen());
                 made->setID_USER(stored->ID());
                 made->setUSER(stored->LOGIN());
                 // A different field number on each call, so the two default values of the user
                 // are not for the same field.
                 made->setID_FELD(++next);
                 made->setWert(QStringLiteral("Kassel"));
                 return made;
             };
         },
         gone("Der Benutzer, zu dem diese Vorbelegung gehört")},
        {"a free list of a selection", "ID_SELEKTION",
         [&]() -> NewRow {
             auto stored = selection();
             return [this, stored] {
                 auto made = added(members->FreieListen());
                 made->setID_SELEKTION(stored->ID());
                 made->setTITEL(QStringLiteral("Telefonliste"));
                 made->setUEBERSCHRIFT(QStringLiteral("Telefonliste der Jugend"));
                 return made;
             };
         },
         gone("Die Selektion, die diese Liste verwendet")},
    };

    // Table and column together, because the same column name occurs in several tables:
    // ID_RECHNUNG names the owner of positions, payments and dunning notices.
    std::set<std::pair<QString, QString>> tested;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The case before ended with its notice in the list; without clearing it, the check below
        // that making the owner gave no error would fail.
        errors.Clear();
        const NewRow newRow = c.owner();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(errors.Count(), 0) << errorText();
        // Under the stored owner the row is written.
        const std::shared_ptr<pattern::ItemBase> first = newRow();
        ASSERT_TRUE(first);
        // The counterpart to the refusal: the same kind of row, filled the same way, is accepted
        // while its owner is stored, so what stops the second one can only be the missing owner.
        // This saved row also supplies the layout, the owner's key and the table to count.
        first->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        ASSERT_GT(first->ID(), 0);
        const pattern::TableLayout::Owner *owner = ownerOf(first->layout(), QLatin1String(c.column));
        ASSERT_NE(owner, nullptr) << first->layout().table.toStdString() << " declares no owner " << c.column;
        // The column goes in as the case spells it, and the last loop looks it up in the layout's
        // spelling, where upper and lower case do matter. A case must therefore write the column
        // exactly as the layout does.
        tested.insert({first->layout().table, QString::fromLatin1(c.column)});

        // Made before the delete, because making a row can itself read the owner or plant further
        // rows. What is tested is the save of a row that was already on the screen when the owner
        // went.
        const std::shared_ptr<pattern::ItemBase> second = newRow();
        deletedElsewhere(ownersFile(*first, *owner)->DBName(), *owner, storedOwner(*first, *owner));
        ASSERT_FALSE(HasFatalFailure());
        // Counted after the delete and not before it. Where the owner is in the row's own table,
        // as with a folder in a folder or a dues key of a department, the delete itself takes one
        // row away and an earlier count would be off by one.
        const qint64 before = rowsOf(*first);
        second->Apply();
        // Exactly one entry: a refusal that also recorded a database error would count 2, and a
        // save that went through silently would count 0.
        ASSERT_EQ(errors.Count(), 1) << errorText();
        EXPECT_TRUE(errors.Item(1)->KZHinweis) << "a notice, not an error";
        EXPECT_EQ(errors.Item(1)->DescriptionFrontend.toStdString(), c.notice.toStdString());
        EXPECT_EQ(rowsOf(*first), before) << "nothing written";
        // The row still counts as new, so the program does not take it for stored after the
        // refusal.
        EXPECT_EQ(second->Status(), pattern::StatusNew);
    }

    // Every owner the tables declare is among the cases, but for a member's address and a dues key, whose rows the
    // member record's and the booking dialogs' tests of another user's deletes cover.
    for (const pattern::TableLayout *layout : pattern::registeredLayouts()) {
        for (const pattern::TableLayout::Owner &owner : layout->owners) {
            // ownerOf passes over an owner with a negative column index; here it fails the test,
            // since such an owner could never be checked. It also has to come before the index is
            // used below.
            ASSERT_GE(owner.column, 0) << layout->table.toStdString() << " names an owner by a column it lacks";
            if (owner.table == QLatin1String("ADRESSEN") || owner.table == QLatin1String("BEITRAGSSCHLUESSEL"))
                continue;
            const QString column = QLatin1String(layout->columns[size_t(owner.column)].column);
            // EXPECT, so that one run names every table and column without a case and does not
            // stop at the first.
            EXPECT_TRUE(tested.count({layout->table, column}))
                << layout->table.toStdString() << "." << column.toStdString() << " is tested by no case";
        }
    }
}

} // namespace

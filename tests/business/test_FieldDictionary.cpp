// The field dictionary: entries loaded with the NULL rules and keyed by their ID text, their Let rules (the free
// lists' display hints change nothing), the write path, export and copy; and the change history's look-up of
// the entry of a changed column.

#include "ClubFixture.h"

#include "platform/BasicConversions.h"
#include "tavoro/members/clsHISTORY.h"
#include "tavoro/selection/clsFELDER.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Follows dictionary entries from the FELDER table into items and back, and then the way a history
// row finds the entry for its column. Tests insert rows by addEntry() or plain SQL, load them with
// OpenCollection(), and compare items, signals, generated SQL or stored columns. SetUp() empties
// the table first, so IDs, counts and positions depend on the test's own rows alone. Items and the
// root's collection keep what they have read, so a test that needs the table's present state opens
// a new collection or asks by SQL.
class FieldDictionary : public ClubFixture
{
protected:
    // The fixed values (DATENTYP 1, KZLISTE -1, DEFAULTLENGTH 12, ANZDEZ 2) are expected by name
    // in several tests, so changing them here breaks those. Columns not listed, such as KEY and
    // FELD, are left unset, which the export test relies on for its empty fields.
    void addEntry(qint32 id, const QString &caption, const QString &tabelle, const QString &dbfeld,
                  const QString &sparte = QStringLiteral("Adresse"))
    {
        execute(QStringLiteral("INSERT INTO FELDER (ID, CAPTION, TABELLE, DBFELD, SPARTE, DATENTYP, KZLISTE, "
                               "DEFAULTLENGTH, ANZDEZ) VALUES (?, ?, ?, ?, ?, 1, -1, 12, 2)"),
                {id, caption, tabelle, dbfeld, sparte});
    }

    void SetUp() override
    {
        // The base class goes first, since the delete needs the database to be in place.
        ClubFixture::SetUp();
        execute(QStringLiteral("DELETE FROM FELDER"));
    }
};

TEST_F(FieldDictionary, LoadsByIdOrStatementOrWholeTable)
{
    // The IDs have gaps so that an ID and a position cannot be mistaken for each other: ID 5 is at
    // position 2 and ID 12 at position 3.
    addEntry(3, QStringLiteral("Ort"), QStringLiteral("ADRESSEN"), QStringLiteral("ORT"));
    addEntry(5, QStringLiteral("Eintritt"), QStringLiteral("ABTEILUNGEN"), QStringLiteral("EINTRITT"));
    addEntry(12, QStringLiteral("Name"), QStringLiteral("ADRESSEN"), QStringLiteral("NAME1"));

    clsFELDER byId;
    byId.OpenCollection(QStringLiteral("SELECT * FROM FELDER WHERE ID=3"), 5);
    ASSERT_EQ(byId.CountAll(), 1) << "the ID wins over the statement";
    EXPECT_EQ(byId.Item(1)->CAPTION(), QStringLiteral("Eintritt"));
    // SQL() gives the statement built from the ID, not the one that was passed in and set aside.
    EXPECT_EQ(byId.SQL(), QStringLiteral("Select * from FELDER where ID=5"));

    clsFELDER all;
    all.OpenCollection();
    ASSERT_EQ(all.CountAll(), 3);
    EXPECT_EQ(all.GetIDs(), QStringLiteral("3,5,12"));
    // The ID as text is the key, a number a position.
    ASSERT_NE(all.Item(QStringLiteral("12")), nullptr);
    EXPECT_EQ(all.Item(QStringLiteral("12"))->CAPTION(), QStringLiteral("Name"));
    EXPECT_EQ(all.Item(2)->CAPTION(), QStringLiteral("Eintritt"));
    // As a number, 12 asks for the twelfth of three entries. Such a miss gives a null pointer, and
    // so does an unknown ID text; neither is reported as an error, as the count below shows.
    EXPECT_EQ(all.Item(12), nullptr);
    EXPECT_EQ(all.Item(QStringLiteral("4")), nullptr);
    EXPECT_EQ(errors.Count(), 0) << errorText();

    const auto entry = all.Item(QStringLiteral("3"));
    EXPECT_EQ(entry->TABELLE(), QStringLiteral("ADRESSEN"));
    EXPECT_EQ(entry->DBFELD(), QStringLiteral("ORT"));
    EXPECT_EQ(entry->DATENTYP(), 1);
    // The row stores -1, which reads as true.
    EXPECT_TRUE(entry->KZLISTE());
    EXPECT_EQ(entry->DEFAULTLENGTH(), 12);
    EXPECT_EQ(entry->ANZDEZ(), 2);
    EXPECT_EQ(entry->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(entry->IsDirty());
    EXPECT_TRUE(entry->Validate()->isEmpty());
}

TEST_F(FieldDictionary, TheRootHoldsTheWholeDictionaryByAreaAndCaption)
{
    addEntry(3, QStringLiteral("Ort"), QStringLiteral("ADRESSEN"), QStringLiteral("ORT"));
    addEntry(5, QStringLiteral("Eintritt"), QStringLiteral("ABTEILUNGEN"), QStringLiteral("EINTRITT"),
             QStringLiteral("Abteilung"));
    addEntry(12, QStringLiteral("Name"), QStringLiteral("ADRESSEN"), QStringLiteral("NAME1"));
    const auto dictionary = application->Felder();
    // Area comes before caption: Abteilung/Eintritt is 5, then Adresse/Name is 12 and Adresse/Ort
    // is 3. The order of the IDs, 3,5,12, would fail here.
    EXPECT_EQ(dictionary->GetIDs(), QStringLiteral("5,12,3"));
    EXPECT_EQ(application->Felder(), dictionary);
    application->Reload();
    EXPECT_NE(application->Felder(), dictionary);
}

TEST_F(FieldDictionary, NullColumnsLoadAsEmptyValues)
{
    // Naming just the ID leaves the other columns to load from nothing, so each kind of value
    // shows its replacement: 0, empty text, false and the zero date.
    execute(QStringLiteral("INSERT INTO FELDER (ID) VALUES (8)"));
    clsFELDER entries;
    entries.OpenCollection(QString(), 8);
    ASSERT_EQ(entries.CountAll(), 1) << errorText();
    const auto entry = entries.Item(1);
    for (const char *number : {"DATENTYP", "CONTROLTYP", "BUTTONPICTURE", "DEFAULTLENGTH", "ANZDEZ"})
        EXPECT_EQ(entry->valueByName(QString::fromLatin1(number)), QVariant(0)) << number;
    for (const char *text : {"CAPTION", "KEY", "Feld", "Beschreibung", "AUSWAHLSQL", "LUSER"})
        EXPECT_EQ(entry->valueByName(QString::fromLatin1(text)), QVariant(QString())) << text;
    EXPECT_FALSE(entry->KZSELEKTIERBAR());
    // A missing change date becomes a fixed date and not an invalid one, so code that compares
    // dates has a value to work with.
    EXPECT_EQ(entry->LAENDERUNG().date(), conv::zeroDate());
}

TEST_F(FieldDictionary, LetRules)
{
    addEntry(3, QStringLiteral("Ort"), QStringLiteral("ADRESSEN"), QStringLiteral("ORT"));
    // Status and dirty mark are expected separately because a property can set one without the
    // other.
    struct Case
    {
        const char *property;
        QVariant value;
        const char *announced; // nullptr: no Changed event
        bool changesStatus;
        bool dirty;
    };
    // Three behaviours are covered. Ordinary properties announce themselves in capitals, even
    // Feld, and change both status and dirty mark. LUSER is announced and makes the item dirty but
    // leaves the status alone. ANZDEZ and DEFAULTLENGTH take the new value silently.
    const Case cases[] = {
        {"CAPTION", QStringLiteral("Wohnort"), "CAPTION", true, true},
        {"Feld", QStringLiteral("x"), "FELD", true, true},
        {"Beschreibung", QStringLiteral("Der Wohnort"), "BESCHREIBUNG", true, true},
        {"DATENTYP", 6, "DATENTYP", true, true},
        {"KZMASKE", true, "KZMASKE", true, true},
        {"LUSER", QStringLiteral("jemand"), "LUSER", false, true},
        {"ANZDEZ", 4, nullptr, false, false},
        {"DEFAULTLENGTH", 30, nullptr, false, false},
    };
    for (const Case &c : cases) {
        // Each case loads the entry anew, because a status or dirty mark left by the case before
        // would hide a wrong result. Nothing is applied, so the row stays the same throughout.
        clsFELDER entries;
        entries.OpenCollection(QString(), 3);
        const auto entry = entries.Item(1);
        QStringList announced;
        QObject::connect(entry.get(), &pattern::ItemBase::Changed,
                         [&](const QString &property, const QVariant &, const QVariant &) { announced << property; });
        entry->letByName(QString::fromLatin1(c.property), c.value);
        EXPECT_EQ(entry->valueByName(QString::fromLatin1(c.property)), c.value) << c.property;
        // The whole list is compared, so a property announced twice fails as well as one not
        // announced.
        EXPECT_EQ(announced, c.announced ? QStringList{QString::fromLatin1(c.announced)} : QStringList()) << c.property;
        EXPECT_EQ(entry->Status(), c.changesStatus ? pattern::StatusChanged : pattern::StatusUnchanged) << c.property;
        EXPECT_EQ(entry->IsDirty(), c.dirty) << c.property;
    }
}

TEST_F(FieldDictionary, InsertUpdateAndDelete)
{
    // Emptied so that the count of 0 at the end speaks for the insert, the update and the delete
    // of this test.
    execute(QStringLiteral("DELETE FROM HISTORY"));
    clsFELDER entries;
    const auto entry = entries.Add(pattern::StatusNew);
    // The apostrophe would end the text early if the caption were pasted into the statement, so it
    // must travel as a value.
    entry->setCAPTION(QStringLiteral("Vereins' Ort"));
    entry->setSPARTE(QStringLiteral("Adresse"));
    entry->setTABELLE(QStringLiteral("ADRESSEN"));
    entry->setKEY(QStringLiteral("ORT"));
    entry->setDBFELD(QStringLiteral("ORT"));
    entry->setFeld(QStringLiteral("ORT"));
    entry->setDATENTYP(4);
    entry->setCONTROLTYP(1);
    entry->setMASKE(QStringLiteral("<<ORT>>"));
    entry->setKZLISTE(true);
    entry->setKZSELEKTIERBAR(true);
    entry->setAUSWAHLSQL(QStringLiteral("SELECT NAME FROM PLZ WHERE NAME LIKE 'A*'"));
    entry->setBUTTONPICTURE(7);
    entry->setBeschreibung(QStringLiteral("Der Wohnort"));
    entry->setDEFAULTLENGTH(25);
    entry->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // A new item has no ID of its own; Apply() supplies it, so it can be read only from here on.
    const qint32 id = entry->ID();
    ASSERT_GT(id, 0);
    EXPECT_EQ(entry->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(entry->IsDirty());
    EXPECT_EQ(entry->LUSER(), QStringLiteral("admin"));
    // An exact match needs a clock that stands still between the save and this check.
    EXPECT_EQ(entry->LAENDERUNG(), platform::now());

    // A second collection reads the row from the table, so the comparison is with what was stored
    // and not with the first item's memory.
    clsFELDER stored;
    stored.OpenCollection(QString(), id);
    ASSERT_EQ(stored.CountAll(), 1);
    const auto row = stored.Item(1);
    // The loop stops before DEFAULTLENGTH: the first item holds 25 there, while the stored column
    // stays NULL.
    for (int column = 0; column < clsFELDERItem::Col_DEFAULTLENGTH; ++column)
        EXPECT_EQ(row->get(column), entry->get(column)) << clsFELDERItem::tableLayout().columns[size_t(column)].column;
    // Flags are stored as Jet stores them.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FELDER WHERE ID=? AND KZLISTE=-1"), {id}).toInt(), 1);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DEFAULTLENGTH FROM FELDER WHERE ID=?"), {id}).isNull())
        << "the display hints are never written";

    // An update writes the changed columns and the stamps of the writer only.
    platform::setFixedNow(platform::now().addSecs(60));
    row->setKZLISTE(false);
    row->setANZDEZ(3);
    const pattern::Statement update = row->updateStatement();
    // The row is matched by version and change stamp besides its ID, so an update based on
    // outdated values finds no row. The small tolerance allows for rounding in the stored date.
    // ANZDEZ was set too, but is missing from the list because it is a display hint.
    EXPECT_EQ(update.sql, QStringLiteral("UPDATE FELDER SET KZLISTE=?, LAENDERUNG=?, LUSER=?, ZR_VERSION=? WHERE ID = ?"
                                         " AND ZR_VERSION = ? AND ABS(LAENDERUNG - ?) < 0.000005"));
    row->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FELDER WHERE ID=? AND KZLISTE=0"), {id}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LAENDERUNG FROM FELDER WHERE ID=?"), {id}).toDateTime(), platform::now());
    // The first item still carries the stamps of its insert, while the row now has those of the
    // update. The item that made the update has taken over the new ones and so sees no difference.
    EXPECT_TRUE(entry->IsChanged()) << "the first item notices the other write";
    EXPECT_FALSE(row->IsChanged());

    // Setting the status just marks the entry; Apply() carries out the delete. Afterwards the
    // status remains deleted instead of going back to unchanged.
    row->setStatus(pattern::StatusDeleted);
    row->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(row->Status(), pattern::StatusDeleted);
    EXPECT_EQ(stored.CountAll(), 1) << "a deleted entry stays in its collection";
    EXPECT_EQ(stored.CountDeleted(), 1);
    // With the row gone the query yields no value, which counts as null here.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ID FROM FELDER WHERE ID=?"), {id}).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY")).toInt(), 0) << "no change history";
}

TEST_F(FieldDictionary, CopyCarriesEveryPropertyButTheId)
{
    addEntry(3, QStringLiteral("Ort"), QStringLiteral("ADRESSEN"), QStringLiteral("ORT"));
    // Fills columns that addEntry() leaves unset, so the loop below compares real values instead
    // of blanks. The user and the old date differ from what a save would stamp, which shows that
    // the copy takes them over as they are.
    execute(QStringLiteral("UPDATE FELDER SET FELD='F', MASKE='M', KZMASKE=-1, AUSWAHLSQL='S', BUTTONPICTURE=4, "
                           "BESCHREIBUNG='B', LUSER='jemand', LAENDERUNG=#3/1/2025# WHERE ID=3"));
    clsFELDER entries;
    entries.OpenCollection(QString(), 3);
    clsFELDER copies;
    const auto copy = std::dynamic_pointer_cast<clsFELDERItem>(entries.CreateCopy(&copies, 1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Status(), pattern::StatusNew);
    EXPECT_EQ(copy->ID(), 0);
    const auto source = entries.Item(1);
    // Starts at 1 to pass over the ID, which is 0 in the copy and 3 in the source.
    for (int column = 1; column < clsFELDERItem::ColumnCount; ++column)
        EXPECT_EQ(copy->get(column), source->get(column))
            << clsFELDERItem::tableLayout().columns[size_t(column)].column;
    // The display hint is carried as well, although a save would not write it; a lost one would
    // not show the 2 that addEntry() stored.
    EXPECT_EQ(copy->ANZDEZ(), 2);
}

TEST_F(FieldDictionary, ExportAndLookups)
{
    addEntry(3, QStringLiteral("Ort"), QStringLiteral("ADRESSEN"), QStringLiteral("ORT"));
    addEntry(7, QStringLiteral("Eintritt"), QStringLiteral("ABTEILUNGEN"), QStringLiteral("EINTRITT"));
    // The alias in the table name serves the search for "as a" below.
    addEntry(9, QStringLiteral("Name"), QStringLiteral("Adressen AS A"), QStringLiteral("NAME1"));

    const QString file = folder.filePath(QStringLiteral("felder.txt"));
    clsFELDER none;
    // A collection that was never opened still saves successfully and leaves an empty file.
    ASSERT_TRUE(none.SaveToFile(file));
    EXPECT_EQ(QFileInfo(file).size(), 0);
    EXPECT_EQ(none.GetIDs(), QString());

    clsFELDER two;
    two.OpenCollection(QStringLiteral("SELECT * FROM FELDER WHERE ID < 9 ORDER BY ID"));
    ASSERT_TRUE(two.SaveToFile(file));
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(text.readAll()).split(QStringLiteral("\r\n"));
    // Each of the two entries ends with a line break, so splitting gives a third, empty part.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].isEmpty());
    for (int i = 0; i < 2; ++i) {
        // 25 separators mean 26 fields, with none after the last one.
        EXPECT_EQ(lines[i].count(QLatin1Char(';')), 25) << lines[i].toStdString();
        EXPECT_FALSE(lines[i].endsWith(QLatin1Char(';')));
    }
    // Unset texts leave an empty field between two separators, while the unset number after
    // DATENTYP is written as 0.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("3;Ort;Adresse;ADRESSEN;;ORT;;1;0;;")));

    clsFELDER all;
    all.OpenCollection(QStringLiteral("SELECT * FROM FELDER ORDER BY ID"));
    EXPECT_EQ(all.GetIDs(), QStringLiteral("3,7,9"));
    // The search ignores case and returns the first hit counted from 1: both the first and the
    // third entry contain "adr", and the first wins.
    EXPECT_EQ(all.GetPosByValue(QStringLiteral("adr"), QStringLiteral("TABELLE"), QString(), QString()), 1);
    // The text may stand anywhere in the value, as "as a" does in "Adressen AS A". A search
    // without a hit gives 0, which is no valid position.
    EXPECT_EQ(all.GetPosByValue(QStringLiteral("as a"), QStringLiteral("TABELLE")), 3);
    EXPECT_EQ(all.GetPosByValue(QStringLiteral("MITGL"), QStringLiteral("TABELLE")), 0);
}

TEST_F(FieldDictionary, HistoryRowShowsTheCaptionOfItsColumn)
{
    addEntry(3, QStringLiteral("Wohnort"), QStringLiteral("ADRESSEN"), QStringLiteral("ADRESSEN.ORT"));
    // TABELLE and the table named in DBFELD disagree here on purpose, so neither look-up of ORT
    // may return this entry.
    addEntry(4, QStringLiteral("Falsche Tabelle"), QStringLiteral("ADRESSEN"), QStringLiteral("ABTEILUNGEN.ORT"));
    addEntry(5, QStringLiteral("Nur die Spalte"), QStringLiteral("ADRESSEN"), QStringLiteral("NAME1"));
    // Read as part of a statement, the quote would end the text and the OR would hold for every
    // row. Finding this very entry shows that the column name is compared as plain text.
    addEntry(6, QStringLiteral("Fremd"), QStringLiteral("ADRESSEN"), QStringLiteral("ADRESSEN.x' OR '1'='1"));

    struct Case
    {
        const char *tabelle;
        const char *feld;
        const char *caption; // nullptr: no entry
    };
    const Case cases[] = {
        {"ADRESSEN", "ORT", "Wohnort"},
        {"ABTEILUNGEN", "ORT", nullptr}, // the table must match as well as the column
        {"ADRESSEN", "NAME1", nullptr},  // a bare column name is not the dictionary's name of a changed column
        {"ADRESSEN", "x' OR '1'='1", "Fremd"},
        {"ADRESSEN", "GEBTAG", nullptr},
    };
    for (const Case &c : cases) {
        // Each case has its own history and row, since a row keeps the result of its first
        // look-up.
        clsHISTORY history;
        const auto row = history.Add(1, QString::fromLatin1(c.tabelle), QString::fromLatin1(c.feld),
                                     QStringLiteral("a"), QStringLiteral("b"));
        ASSERT_NE(row, nullptr);
        // The look-up joins table and column with a dot: ADRESSEN and ORT find the entry whose
        // DBFELD is ADRESSEN.ORT.
        const auto field = row->FeldOBJ();
        if (c.caption) {
            ASSERT_NE(field, nullptr) << c.feld;
            EXPECT_EQ(field->CAPTION().toStdString(), c.caption);
        } else {
            EXPECT_EQ(field, nullptr) << c.tabelle << '.' << c.feld;
        }
    }
    // A column without an entry is an ordinary result and must not be reported.
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(FieldDictionary, HistoryRowLooksItsFieldUpOnce)
{
    addEntry(3, QStringLiteral("Wohnort"), QStringLiteral("ADRESSEN"), QStringLiteral("ADRESSEN.ORT"));
    clsHISTORY history;
    const auto row = history.Add(1, QStringLiteral("ADRESSEN"), QStringLiteral("ORT"));
    const auto first = row->FeldOBJ();
    ASSERT_NE(first, nullptr);

    // Neither a changed dictionary nor a changed row makes the item look again.
    execute(QStringLiteral("DELETE FROM FELDER"));
    // With the table empty and the column renamed, a second look-up would find nothing, so getting
    // the same pointer back proves that the first result was kept.
    row->setFeld(QStringLiteral("NAME1"));
    EXPECT_EQ(row->FeldOBJ(), first);

    // A row that found nothing keeps finding nothing, even once the dictionary has its entry.
    const auto other = history.Add(1, QStringLiteral("ADRESSEN"), QStringLiteral("PLZ"));
    // This call has to come before the entry is added, because it is what fixes the empty result.
    // The item must therefore remember that it has looked, as a null pointer alone would not tell
    // it.
    EXPECT_EQ(other->FeldOBJ(), nullptr);
    addEntry(4, QStringLiteral("Postleitzahl"), QStringLiteral("ADRESSEN"), QStringLiteral("ADRESSEN.PLZ"));
    EXPECT_EQ(other->FeldOBJ(), nullptr);
    clsHISTORY fresh;
    // A new row does find the entry, so the null above comes from the older row's memory and not
    // from a missing or unsuitable entry.
    EXPECT_NE(fresh.Add(1, QStringLiteral("ADRESSEN"), QStringLiteral("PLZ"))->FeldOBJ(), nullptr);
}

} // namespace

/*
 * Takes clients, their notes and the master-data catalogue through validation, saving, rereading
 * and deletion. newClient supplies an unsaved client, a test alters it, and Apply either stores it
 * or refuses it, which leaves it new and puts a message in the shared errors list. Stored results
 * are confirmed by reading again after Reload or by a direct query, and a RecordingHistory
 * collects the field names that a save reports as changed.
 */
#include "FibuFixture.h"

#include "fibu/root/clsFIBUKOMMUNIKATION.h"
#include "fibu/root/clsFIBUSTAMMDATEN.h"
#include "fibu/root/clsFIBUStammdatenKomplett.h"
#include "WriteCheck.h"

using FibuClients = FibuFixture;

namespace {

// Packs the field key and the kind of the first message into one text such as "WJ_VON:1", or
// returns an empty text when validation passes. In the cases below, kind 0 goes with a missing
// value and kind 1 with one that is present but not acceptable.
QString firstMessage(clsFIBUMANDANTENItem &client)
{
    const ValCollectionPtr messages = client.Validate();
    return messages->isEmpty() ? QString()
                               : messages->first().KEY + QLatin1Char(':') + QString::number(messages->first().ART);
}

} // namespace

TEST_F(FibuClients, ValidationReportsTheFirstFailedRuleOnly)
{
    struct Case
    {
        std::function<void(clsFIBUMANDANTENItem &)> change;
        const char *expected;
    };
    const Case cases[] = {
        {[](clsFIBUMANDANTENItem &) {}, ""},
        {[](clsFIBUMANDANTENItem &c) {
             // Two required fields are emptied at once, but only KURZNAME is expected: it is
             // checked before WKZ, and the first failure ends the validation.
             c.setKURZNAME(QString());
             c.setWKZ(QString());
         },
         "KURZNAME:0"},
        {[](clsFIBUMANDANTENItem &c) { c.setKZUSTVOR(true); }, "INTERVALL:0"},
        {[](clsFIBUMANDANTENItem &c) {
             // An empty interval is accepted as long as KZUSTVOR is off; the case before switches
             // it on without giving an interval and gets INTERVALL:0.
             c.setKZUSTVOR(false);
             c.setUSTVORINTERVALL(QString());
         },
         ""},
        {[](clsFIBUMANDANTENItem &c) {
             // With both ends missing, the start is the one reported; the next case empties the
             // end alone and gets WJ_BIS.
             c.setWJ_VON(QString());
             c.setWJ_BIS(QString());
         },
         "WJ_VON:0"},
        {[](clsFIBUMANDANTENItem &c) { c.setWJ_BIS(QString()); }, "WJ_BIS:0"},
        {[](clsFIBUMANDANTENItem &c) { c.setERSTES_BJ(QDateTime()); }, "ERSTES_BJ:0"},
        {[](clsFIBUMANDANTENItem &c) { c.setWKZ(QString()); }, "WKZ:0"},
        {[](clsFIBUMANDANTENItem &c) { c.setWJ_VON(QStringLiteral("31.02")); }, "WJ_VON:1"},
        {[](clsFIBUMANDANTENItem &c) { c.setWJ_BIS(QStringLiteral("erster")); }, "WJ_BIS:1"},
        // A fiscal year spans twelve months.
        {[](clsFIBUMANDANTENItem &c) { c.setWJ_BIS(QStringLiteral("30.06")); }, "WJ_BIS:1"},
        {[](clsFIBUMANDANTENItem &c) {
             // The end lies earlier in the calendar than the start, so it belongs to the following
             // year: 1 July to 30 June makes twelve months.
             c.setWJ_VON(QStringLiteral("01.07"));
             c.setWJ_BIS(QStringLiteral("30.06"));
         },
         ""},
        // 29.02 is a day of the calendar whatever year it is today (2026 has none).
        {[](clsFIBUMANDANTENItem &c) {
             c.setWJ_VON(QStringLiteral("01.03"));
             c.setWJ_BIS(QStringLiteral("29.02"));
         },
         ""},
        {[](clsFIBUMANDANTENItem &c) {
             // Here the leap day is the start, and the day before it, 28.02, closes the twelve
             // months.
             c.setWJ_VON(QStringLiteral("29.02"));
             c.setWJ_BIS(QStringLiteral("28.02"));
         },
         ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each case gets a fresh client, so no change carries over to the next. None of them is
        // saved, which is why 3001 can be used again and again.
        auto client = newClient(3001, QStringLiteral("Verein"));
        cases[i].change(*client);
        EXPECT_EQ(firstMessage(*client), QString::fromLatin1(cases[i].expected)) << "case " << i;
    }
    // firstMessage drops the wording, so the text shown to the user is checked once here, on a
    // client without a name.
    auto client = newClient(3001, QString());
    EXPECT_EQ(client->Validate()->first().Beschreibung,
              QStringLiteral("Das Feld MANDANT ist ein Pflichtfeld, bitte korrigieren Sie Ihre Eingabe."));
}

TEST_F(FibuClients, AnInvalidClientIsNotSavedAndAValidOneIsFoundAgainWithItsValues)
{
    auto invalid = newClient(3001, QString());
    invalid->Apply();
    EXPECT_EQ(invalid->Status(), pattern::StatusNew);
    // Nobody validated before the save: it tells why it was refused, as a notice.
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.OnlyNotices());
    errors.Clear();

    // The apostrophes in the name would end a quoted SQL text early if the value were pasted into
    // the statement; the name must come back unchanged after the reload.
    auto client =
        newClient(3002, QStringLiteral("Förderverein 'Blau-Weiß'"), QStringLiteral("01.07"), QStringLiteral("30.06"));
    client->setKZUSTVOR(true);
    client->setUSTVORINTERVALL(QStringLiteral("vierteljährlich"));
    client->setDATEV_MANDANTENNR(QStringLiteral("4711"));
    client->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_GT(client->ID(), 0);

    application->Reload();
    const auto clients = application->MANDANTEN();
    // Positions count from 1, so a result above 0 means the client was found; the assertion keeps
    // Item from being called with a position that stands for no match.
    const qint32 position = clients->GetPosByValue(QStringLiteral("3002"), QStringLiteral("NR"), {}, {}, true);
    ASSERT_GT(position, 0);
    const auto loaded = clients->Item(position);
    EXPECT_EQ(loaded->KURZNAME(), QStringLiteral("Förderverein 'Blau-Weiß'"));
    EXPECT_EQ(loaded->USTVORINTERVALL(), QStringLiteral("vierteljährlich"));
    EXPECT_EQ(loaded->WJ_VON(), QStringLiteral("01.07"));
    EXPECT_EQ(loaded->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(loaded->IsDirty());
    EXPECT_EQ(loaded->MANDANT_PFAD(), clubPath(QStringLiteral("FIBU/3002/")));

    // A changed client writes history for what changed, the change stamp included; GetOldValues takes edits back.
    RecordingHistory history;
    // The clock is set before the second save because LAENDERUNG reaches the history only if its
    // new value differs from the one stored by the first save.
    platform::setFixedNow(QDateTime(QDate(2026, 12, 13), QTime(12, 0, 0)));
    loaded->setDATEV_MANDANTENNR(QStringLiteral("4712"));
    loaded->Apply(&history);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(history.fields(), QStringList({QStringLiteral("LAENDERUNG"), QStringLiteral("DATEV_MANDANTENNR")}));
    loaded->setDATEV_KONTROLLZAHL(QStringLiteral("9"));
    loaded->setBuchungsjahr(QStringLiteral("2025/2026"));
    // Both fields were empty at the last save, so taking the edits back must empty them again and
    // leave the client with nothing to save.
    loaded->GetOldValues();
    EXPECT_TRUE(loaded->DATEV_KONTROLLZAHL().isEmpty());
    EXPECT_TRUE(loaded->Buchungsjahr().isEmpty());
    EXPECT_FALSE(loaded->IsDirty());
}

TEST_F(FibuClients, TwoClientsNeverShareANumber)
{
    newClient(3001, QStringLiteral("Erster"))->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Building a second client with a taken number is possible; the clash is reported only when it
    // is saved. The row count then shows that nothing was written for it.
    auto second = newClient(3001, QStringLiteral("Zweiter"));
    second->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal, QStringLiteral("Die Mandantennummer 3001 ist bereits vergeben."));
    EXPECT_EQ(second->Status(), pattern::StatusNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN")).toInt(), 1);
}

TEST_F(FibuClients, NotesAreWrittenWithTheirNewClientAndNameTheirKind)
{
    {
        // The guard lives only inside this block, so it covers the planted statement and has ended
        // before the code under test does its own writing.
        const writecheck::TestWrites planted("a kind of note planted by statement");
        master().ExecuteSQL(
            QStringLiteral("INSERT INTO STAMMDATEN (ID, ART, NR, NAME) VALUES (900, 'KM', 5, 'E-Mail')"),
            QStringLiteral("Test"), QStringLiteral("kinds"));
    }
    auto client = newClient(3003, QStringLiteral("Mit Notizen"));
    auto note = client->Kommunikationen()->Add(pattern::StatusNew);
    // The number 5 is that of the planted row, whose NAME "E-Mail" becomes the note's kind text.
    // The second note's 77 has no such row: it is saved all the same and its kind text is empty.
    note->setNR(5);
    note->setDATUM(fibuDay(2026, 12, 10));
    note->setKOMTEXT(QStringLiteral("Anfrage per Mail; Antwort folgt"));
    auto unknownKind = client->Kommunikationen()->Add(pattern::StatusNew);
    unknownKind->setNR(77);
    // The notes are not saved on their own. Saving the client must store them too and give each
    // the client's ID, which is checked after the reload.
    client->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_GT(note->ID(), 0);

    client->Reload();
    const auto notes = client->Kommunikationen();
    ASSERT_EQ(notes->CountAll(), 2);
    // Item with a text looks a note up by its ID as key, whereas Item with a number, as used
    // further down, takes a position from 1.
    EXPECT_EQ(notes->Item(QString::number(note->ID()))->ID_MANDANT(), client->ID());
    EXPECT_EQ(notes->Item(QString::number(note->ID()))->KommunikationText(), QStringLiteral("E-Mail"));
    EXPECT_EQ(notes->Item(QString::number(unknownKind->ID()))->KommunikationText(), QString());

    // Each changed note writes its history through the collection's save.
    RecordingHistory history;
    notes->Item(1)->setKOMTEXT(QStringLiteral("geändert"));
    notes->Item(2)->setKOMTEXT(QStringLiteral("auch geändert"));
    notes->Apply(&history);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Only KOMTEXT is counted, once for each of the two notes, so other fields in the history,
    // such as a change stamp, do not disturb the check.
    EXPECT_EQ(history.fields().count(QStringLiteral("KOMTEXT")), 2);
}

// The catalogue is kept in the master database alone: its entries are read, numbered, written and deleted there.
TEST_F(FibuClients, TheCatalogueReadsAndWritesTheMasterDatabaseOnly)
{
    const auto categories = application->Stammdaten()->KontenKategorien();
    EXPECT_EQ(categories->CountAll(), 0);
    auto entry = categories->Add(pattern::StatusNew);
    entry->setART(QStringLiteral("KA"));
    entry->setNR(1);
    entry->setNAME(QStringLiteral("Vermögen"));
    entry->setKZSTANDARD(true);
    // Saving through the collection gives the entry its ID, which the query below needs to find
    // the row.
    categories->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM STAMMDATEN WHERE ID = ?"), {entry->ID()}).toString(),
              QStringLiteral("Vermögen"));

    entry->setNAME(QStringLiteral("Anlagevermögen"));
    // This time the save starts at the catalogue itself and has to reach the changed entry in the
    // list it handed out earlier.
    application->Stammdaten()->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    application->Reload();
    // The list is fetched anew after Reload, so the changed name and the flag are checked on
    // reread data and not on the objects edited above.
    const auto reread = application->Stammdaten()->KontenKategorien();
    ASSERT_EQ(reread->CountAll(), 1);
    EXPECT_EQ(reread->Item(1)->NAME(), QStringLiteral("Anlagevermögen"));
    EXPECT_TRUE(reread->Item(1)->KZSTANDARD());

    // The entry was the only one in the table, so once it is deleted no row at all may be left.
    reread->Item(1)->setStatus(pattern::StatusDeleted);
    reread->Item(1)->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STAMMDATEN")).toInt(), 0);
}

// The member account journal's bookings: loading, Let rules, validation, and the save with what it writes beyond
// its row (history, open balance, last payment date, processed marking) in one transaction.

#include "test_JournalFixture.h"

#include <QFile>
#include <QSignalSpy>

namespace {

// Tests that run a member account's bookings through load, edit, validate, save, copy and export
// against a real database and then compare the tables with the objects. Most cases plant rows by
// SQL, open the account of address 10, change or add a booking and call Apply. Apply reports
// trouble through the shared errors collection, so the cases check its count before they trust the
// tables. Audit entries land in the shared history object, whose changes list the cases inspect or
// clear. Rows must be planted before the account is opened, because the bookings are read at that
// point.
class JournalWrite : public JournalFixture
{
protected:
    // The base SetUp has to run first, as addAddress relies on the club it opens. Address 10 with
    // member number 110 is what the later checks on ADR_INR and MITGL_NR refer to.
    void SetUp() override
    {
        JournalFixture::SetUp();
        addAddress(10, 110, QStringLiteral("Anna"), QStringLiteral("Berger"));
    }
};

TEST_F(JournalWrite, InsertWritesTheRowWithDefaultsHistoryAndOpenBalance)
{
    const auto owner = address(10);
    const auto journal = account(owner);
    // A text with an apostrophe is stored as it stands.
    const auto booking = newBooking(*journal, QStringLiteral("1"), 30, 0, QStringLiteral("Beitrag 'Jugend' 2026"));
    // Apply leaves a failure in errors, so the count is asserted before anything is read back. A
    // positive ID afterwards shows that the insert handed its new key to the object.
    booking->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_GT(booking->ID(), 0);
    EXPECT_EQ(booking->Status(), pattern::StatusUnchanged);

    // ADR_INR comes from the owner, MITGL_NR from the account's address, WKZ is "1".
    const DBRecordsetPtr row = db().OpenRecordset(QStringLiteral("SELECT * FROM BJOURNAL WHERE ID=?"), {booking->ID()},
                                                  QStringLiteral("Test"), QStringLiteral("row"));
    // An ASSERT rather than an EXPECT: the lines below dereference the row, so the test must stop
    // here if it was not found.
    ASSERT_TRUE(row && row->RecordCount() == 1);
    EXPECT_EQ(row->FieldValue(QStringLiteral("ADR_INR")).toDouble(), 10);
    EXPECT_EQ(row->FieldValue(QStringLiteral("MITGL_NR")).toDouble(), 110);
    EXPECT_EQ(row->FieldValue(QStringLiteral("WKZ")).toString(), QStringLiteral("1"));
    EXPECT_EQ(row->FieldValue(QStringLiteral("BUCH_TEXT")).toString(), QStringLiteral("Beitrag 'Jugend' 2026"));
    EXPECT_EQ(row->FieldValue(QStringLiteral("LUSER")).toString(), QStringLiteral("admin"));
    // An exact comparison, which holds only while platform::now() gives the same moment during the
    // save and here.
    EXPECT_EQ(row->FieldValue(QStringLiteral("LAENDERUNG")).toDateTime(), platform::now());
    EXPECT_DOUBLE_EQ(adressen(10, "OFFEN"), 30);

    // Every audited column that holds a value, in the table's order, against the booking and its member.
    QStringList fields;
    for (const pattern::HistoryChange &change : history->changes) {
        fields << change.Feld;
        EXPECT_EQ(change.TABELLE, QStringLiteral("BJOURNAL"));
        EXPECT_EQ(change.DSID, booking->ID());
        EXPECT_EQ(change.ADR_INR, 10);
        EXPECT_EQ(change.USER, QStringLiteral("admin"));
    }
    // HABEN was passed as 0 and is absent from the list, so a zero amount in a new booking leaves
    // no audit entry. The comparison also fixes the order of the entries, not just their presence.
    EXPECT_EQ(fields, QStringList({QStringLiteral("ART"), QStringLiteral("BUCH_DAT"), QStringLiteral("WKZ"),
                                   QStringLiteral("SOLL"), QStringLiteral("BUCH_TEXT"), QStringLiteral("BS_NR")}));

    // Without DoHistory no row is written.
    history->changes.clear();
    // The second argument switches off the history alone. The open balance is still brought up to
    // date: 30 from the first booking plus 5 gives 35.
    newBooking(*journal, QStringLiteral("1"), 5, 0)->Apply(nullptr, false);
    EXPECT_TRUE(history->changes.empty());
    EXPECT_DOUBLE_EQ(adressen(10, "OFFEN"), 35);
}

TEST_F(JournalWrite, CreditSetsLastPaymentAndMarksDuesSettledToTheCent)
{
    // The planted debits under key 5 come to 30.30. A kind 1 credit of 30.30 leaves 0 cents, so
    // the date is set and the bookings are marked; 20.00 leaves 10.30 open, so only the date is
    // set. Kinds 4 and 2 with the full 30.30 do neither, which shows that the kind decides and not
    // the amount alone.
    const struct
    {
        const char *art;
        double credit;
        bool lastPayment;
        bool settled;
    } cases[] = {
        // 10.10 + 20.20 less 30.30 is not 0 in doubles, but is in cents.
        {"1", 30.30, true, true},
        {"1", 20.00, true, false},
        {"4", 30.30, false, false},
        {"2", 30.30, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.art) + " " + std::to_string(c.credit));
        // Each round plants IDs 1 to 3 again and must start without a payment date. A date left
        // over from a kind 1 round would make the kind 4 and kind 2 rounds fail.
        execute(QStringLiteral("DELETE FROM BJOURNAL"));
        execute(QStringLiteral("UPDATE ADRESSEN SET LZT_ZAHL = NULL"));
        addBooking(1, 10, QStringLiteral("1"), 10.10, 0);
        addBooking(2, 10, QStringLiteral("1"), 20.20, 0);
        addBooking(3, 10, QStringLiteral("1"), 99, 0, 6); // another dues key stays open

        // The owner is loaded anew after the reset, so the date checked on it further down can
        // only come from this round's save.
        const auto owner = address(10);
        const auto journal = account(owner);
        newBooking(*journal, QString::fromLatin1(c.art), 0, c.credit)->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();

        const QVariant lastPayment = scalar(QStringLiteral("SELECT LZT_ZAHL FROM ADRESSEN WHERE ADR_INR=10"));
        EXPECT_EQ(!lastPayment.isNull(), c.lastPayment);
        if (c.lastPayment) {
            EXPECT_EQ(lastPayment.toDateTime(), conv::dateTime(QDate(2026, 12, 13), QTime(9, 15)));
            EXPECT_EQ(owner->LZT_ZAHL(), conv::dateTime(QDate(2026, 12, 13), QTime(9, 15)))
                << "the owner holds the new date";
            EXPECT_EQ(owner->Status(), pattern::StatusUnchanged) << "as stored, so that its windows read it again";
        }
        // Three means the planted bookings 1 and 2 plus the new credit itself: the save marks the
        // payment together with the debits it settles. Booking 3 has key 6 and is counted
        // separately below, where it must stay unmarked.
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE BS_NR=5 AND bjoKZVerarbeitet=True")).toInt(),
            c.settled ? 3 : 0);
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE BS_NR=6 AND bjoKZVerarbeitet=True")).toInt(), 0);
    }
}

TEST_F(JournalWrite, ValidationRules)
{
    const QString text = QStringLiteral("Buchungstext");
    // Each case lists the complete set of messages in the expected order. Two amounts of 0 pass;
    // only two amounts that are both set are refused. A key of 0 or -1 is refused unless keinBS is
    // set, and kind 2 asks for a donation key where kinds 1 and 3 ask for a dues key. The last
    // case breaks three rules at once, so validation must go on after the first finding.
    const struct
    {
        const char *art;
        QString text;
        double soll;
        double haben;
        qint32 bsNr;
        bool keinBS;
        QStringList messages;
    } cases[] = {
        {"1", text, 10, 0, 5, false, {}},
        {"1", text, 0, 0, 5, false, {}},
        {"1", QString(), 10, 0, 5, false, {QStringLiteral("Bitte geben Sie einen Buchungstext ein.")}},
        {"1", text, 10, 5, 5, false, {QStringLiteral("Bitte geben Sie einen SOLL oder HABEN Betrag ein.")}},
        {"1", text, 10, 0, 0, false, {QStringLiteral("Bitte geben Sie einen Beitragschlüssel ein.")}},
        {"3", text, 10, 0, -1, false, {QStringLiteral("Bitte geben Sie einen Beitragschlüssel ein.")}},
        {"2", text, 0, 10, 0, false, {QStringLiteral("Bitte geben Sie einen Spendenschlüssel ein.")}},
        {"2", text, 0, 10, 0, true, {}},
        {"1", text, 10, 0, 0, true, {}},
        {"1",
         QString(),
         1,
         1,
         0,
         false,
         {QStringLiteral("Bitte geben Sie einen Buchungstext ein."),
          QStringLiteral("Bitte geben Sie einen SOLL oder HABEN Betrag ein."),
          QStringLiteral("Bitte geben Sie einen Beitragschlüssel ein.")}},
    };
    // Validate needs neither an owner nor a stored row, so a bare collection is enough and nothing
    // is saved here.
    clsBJOURNAL journal;
    for (const auto &c : cases) {
        const auto booking = journal.Add(pattern::StatusNew);
        booking->setART(QString::fromLatin1(c.art));
        booking->setBuch_Text(c.text);
        booking->setSOLL(c.soll);
        booking->setHABEN(c.haben);
        booking->setBS_NR(c.bsNr);
        booking->setKZKeinBS(c.keinBS);
        QStringList texts;
        const ValCollectionPtr messages = booking->Validate();
        for (const clsVALIDATE &message : *messages) {
            texts << message.Beschreibung;
            EXPECT_EQ(message.ART, vartMussfeld);
        }
        EXPECT_EQ(texts, c.messages) << c.art << " " << c.soll << " " << c.haben << " " << c.bsNr;
    }
}

TEST_F(JournalWrite, InvalidBookingIsNotWrittenAndItsCallerLearnsSo)
{
    const auto journal = account(address(10));
    // A debit and a credit of 10 each break the rule that only one side may be set, although they
    // would cancel out.
    const auto booking = newBooking(*journal, QStringLiteral("1"), 10, 10);
    booking->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal, QStringLiteral("Bitte geben Sie einen SOLL oder HABEN Betrag ein."));
    EXPECT_EQ(booking->Status(), pattern::StatusNew);
    EXPECT_EQ(booking->ID(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")).toInt(), 0);
    // Without this the count of 1 expected after the second refusal would be 2.
    errors.Clear();

    // A changed booking the rules refuse keeps its edit and its saved copy: it still tells what changed.
    addBooking(1, 10, QStringLiteral("1"), 40, 0);
    const auto stored = account(address(10))->Item(QStringLiteral("1"));
    // The stored debit is 40, so any credit beside it makes the booking invalid.
    stored->setHABEN(5);
    stored->Apply();
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(stored->Status(), pattern::StatusChanged);
    EXPECT_EQ(stored->HABEN(), 5);
    EXPECT_EQ(stored->oldValue(clsBJOURNALItem::Col_HABEN).toDouble(), 0);
    EXPECT_TRUE(stored->IsDirty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT HABEN FROM BJOURNAL WHERE ID=1")).toDouble(), 0);
}

TEST_F(JournalWrite, UpdateAlwaysWritesStampsAndMarkingAndBothOpenBalances)
{
    addBooking(1, 10, QStringLiteral("1"), 40, 0);
    addBooking(2, 10, QStringLiteral("3"), 0, 15);
    const auto journal = account(address(10));
    const auto booking = journal->Item(QStringLiteral("1"));
    ASSERT_TRUE(booking);

    // Nothing changed: the stamps, the processed marking and bjoID_ID are written all the same.
    booking->setStatus(pattern::StatusChanged);
    // The statement is only built here, not run. Its WHERE repeats the version and change stamp
    // the booking was loaded with, so a row changed in the meantime does not match. The planted
    // row has no stamp, hence IS NULL: in SQL a comparison with = NULL would match no row.
    EXPECT_EQ(booking->updateStatement().sql,
              QStringLiteral("UPDATE BJOURNAL SET LAENDERUNG=?, BJOKZVERARBEITET=?, BJOID_ID=?, LUSER=?, ZR_VERSION=? "
                             "WHERE ID = ? AND ZR_VERSION = ? AND LAENDERUNG IS NULL"));
    booking->setSOLL(45.5);
    booking->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SOLL FROM BJOURNAL WHERE ID=1")).toDouble(), 45.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LUSER FROM BJOURNAL WHERE ID=1")).toString(), QStringLiteral("admin"));
    // The debit of 45.5 less the kind 3 credit of 15 from booking 2 gives 30.5.
    EXPECT_DOUBLE_EQ(adressen(10, "OFFEN"), 30.5);
    EXPECT_DOUBLE_EQ(adressen(10, "OFFEN_ZAHLER"), 30.5);
    // One entry only: the stamps and markings that every update writes are not audited, just the
    // amount that changed.
    ASSERT_EQ(history->changes.size(), 1u);
    EXPECT_EQ(history->changes[0].Feld, QStringLiteral("SOLL"));
    EXPECT_EQ(history->changes[0].WERTALT.toDouble(), 40);
    EXPECT_EQ(history->changes[0].WERTNEU.toDouble(), 45.5);
    EXPECT_FALSE(booking->IsDirty());
}

TEST_F(JournalWrite, DeleteTakesTheProtocolLinesAndLeavesNoHistory)
{
    addBooking(1, 10, QStringLiteral("1"), 40, 0);
    addBooking(2, 10, QStringLiteral("2"), 0, 15);
    for (const char *table : {"SOLLSTELLUNG_LOG", "BEITRAGSEINZUEGE_LOG"}) {
        execute(QStringLiteral("INSERT INTO %1 (ID, ID_BJOURNAL) VALUES (1, 1)").arg(QLatin1String(table)));
        execute(QStringLiteral("INSERT INTO %1 (ID, ID_BJOURNAL) VALUES (2, 9)").arg(QLatin1String(table)));
    }
    // The balances start at 40 so that the 0 expected later must have been written by the delete.
    execute(QStringLiteral("UPDATE ADRESSEN SET OFFEN=40, OFFEN_ZAHLER=40"));
    const auto journal = account(address(10));
    const auto booking = journal->Item(1);
    booking->setStatus(pattern::StatusDeleted);
    booking->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(booking->Status(), pattern::StatusDeleted);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM SOLLSTELLUNG_LOG")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM BEITRAGSEINZUEGE_LOG")).toInt(), 2);
    // The last row of kinds 1, 3 and 4 is gone: the donation does not count.
    EXPECT_EQ(adressen(10, "OFFEN"), 0);
    EXPECT_EQ(adressen(10, "OFFEN_ZAHLER"), 0);
    EXPECT_TRUE(history->changes.empty());
}

TEST_F(JournalWrite, DuesPaymentWithoutOwnerIsReportedAndRolledBack)
{
    clsBJOURNAL journal; // no owner, so no address to take the last payment date
    const auto booking = newBooking(journal, QStringLiteral("1"), 0, 25);
    // With no owner to supply the address, it is set by hand; the booking then passes the rules
    // and fails only inside the insert.
    booking->setADR_INR(10);
    booking->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("XX_Insert"));
    // The count shows that the row does not outlast the failure: the insert and the payment date
    // stand or fall together.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")).toInt(), 0);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT LZT_ZAHL FROM ADRESSEN WHERE ADR_INR=10")).isNull());
    // The booking shows again what was typed into it and can be saved once the cause is gone.
    EXPECT_EQ(booking->Status(), pattern::StatusNew);
    EXPECT_EQ(booking->ID(), 0);
    EXPECT_EQ(booking->HABEN(), 25);
}

TEST_F(JournalWrite, LetsRaiseChangedOnceAndLeaveThePlainVariablesSilent)
{
    addBooking(1, 10, QStringLiteral("1"), 40, 0);
    const auto journal = account(address(10));
    const auto booking = journal->Item(1);
    QSignalSpy changed(booking.get(), &pattern::ItemBase::Changed);

    booking->setbjoKZVerarbeitet(true);
    booking->setbjoID_ID(7);
    booking->setKZKeinBS(true);
    booking->setNR_ABTEILUNG(3);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(booking->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(booking->IsDirty());

    booking->setID_LASTSCHRIFTENPOS(12);
    booking->setBuch_Text(QStringLiteral("neu"));
    booking->setLUSER(QStringLiteral("x"));
    // Three setters ran but only two signals arrived, as setBuch_Text changes the booking without
    // raising one.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].toString(), QStringLiteral("ID_LASTSCHRIFTPOS"));
    EXPECT_EQ(changed[1][0].toString(), QStringLiteral("LUSER"));
    EXPECT_EQ(booking->Status(), pattern::StatusChanged);
    EXPECT_TRUE(booking->IsDirty());

    // The reduction, the cancellation and the donation marking alone do not make a booking dirty.
    booking->GetOldValues();
    // GetOldValues has just taken the current values as the new baseline. Without it the edits
    // above would still count as dirty and hide what these three setters do.
    booking->setKZSTORNIERT(true);
    booking->setKZKEINESPENDE(true);
    booking->setKUERZUNGUM(3);
    EXPECT_FALSE(booking->IsDirty());
}

TEST_F(JournalWrite, LoadReadsNullsAndDefaults)
{
    const QString insert = QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BS_NR, ID_RECHNUNGENPOS, "
                                          "ID_LASTSCHRIFTENPOS, SACHSPENDENART, SPENDENNUMMER, SPENDENDRUCK, WKZ) "
                                          "VALUES (?, ?, '1', ?, ?, ?, ?, ?, ?, ?)");
    // Row 1 has address 0 and nulls, so opening the account of address 10 does not find it. It is
    // the OpenCollection call with ID 1 that adds it to the list.
    execute(insert, {1, 0, 0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    execute(insert, {2, 10, 4, 3, 2, 1, 9, day(2026, 1, 5), QStringLiteral("2")});
    const auto journal = account(address(10));
    journal->OpenCollection(QString(), 1);
    ASSERT_EQ(journal->CountAll(), 2);
    EXPECT_EQ(journal->SQL(), QStringLiteral("Select * from BJOURNAL where ID=1"));
    // A number is a position and a string is a key. The account read row 2 first and row 1 was
    // appended, so position 2 holds ID 1, while key "2" further down finds the row with ID 2.
    const auto bare = journal->Item(2);
    EXPECT_EQ(bare->ID_RECHNUNGENPOS(), 0);
    EXPECT_EQ(bare->ID_LASTSCHRIFTENPOS(), 0);
    EXPECT_EQ(bare->Spendennummer(), 0);
    EXPECT_TRUE(conv::isZeroDate(bare->SPENDENDRUCK()));
    EXPECT_TRUE(bare->KZKeinBS());
    EXPECT_EQ(bare->NR_ABTEILUNG(), 0);
    // Defaults: the owner's account, the member number of its address, the currency "1".
    EXPECT_EQ(bare->ADR_INR(), 10);
    EXPECT_EQ(bare->MITGL_NR(), 110);
    EXPECT_EQ(bare->WKZ(), QStringLiteral("1"));
    // Filling in defaults while loading does not count as an edit, so merely opening such a row
    // gives no cause to save it.
    EXPECT_EQ(bare->Status(), pattern::StatusUnchanged);

    const auto full = journal->Item(QStringLiteral("2"));
    // KZKeinBS follows from the stored key: row 1 has BS_NR 0 and reads as true, row 2 has 4 and
    // reads as false.
    EXPECT_FALSE(full->KZKeinBS());
    EXPECT_EQ(full->ID_RECHNUNGENPOS(), 3);
    EXPECT_EQ(full->WKZ(), QStringLiteral("2"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(JournalWrite, SaveToFileWritesTheExportColumns)
{
    const QString file = folder.filePath(QStringLiteral("journal.txt"));
    clsBJOURNAL empty;
    // An empty list still succeeds and produces a file, with no header line in it.
    ASSERT_TRUE(empty.SaveToFile(file));
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_TRUE(read.readAll().isEmpty());
    // The same QFile is opened again below, and opening one that is already open fails.
    read.close();

    // KUERZUNGUM and SPENDENBESCHREIBUNG1 are filled on purpose although the export leaves them
    // out: the expected line has 18 fields for the 20 columns set here.
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ID_SOLLSTELLUNG, ID_LASTSCHRIFT, BS_NR, ART, BUCH_DAT, "
                           "EING_BETR, WKZ, SOLL, HABEN, NAME, MITGL_NR, BUCH_TEXT, LAENDERUNG, ID_RECHNUNGENPOS, "
                           "ID_LASTSCHRIFTENPOS, LUSER, KUERZUNGUM, SPENDENBESCHREIBUNG1) VALUES (4, 10, 2, 3, 5, '1', "
                           "?, 0, '1', 12.5, 0, 'Berger, Anna', 110, 'Beitrag', ?, 6, 7, 'admin', 1.5, 'nicht')"),
            {day(2026, 3, 1), day(2026, 3, 2)});
    const auto journal = account(address(10));
    ASSERT_TRUE(journal->SaveToFile(file));
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    // Amounts use a decimal comma (12.5 becomes 12,5), dates are day.month.year, texts are not
    // quoted, and the line ends in CR LF without a closing semicolon.
    EXPECT_EQ(QString::fromLatin1(read.readAll()),
              QStringLiteral("4;10;2;3;5;1;01.03.2026;0;1;12,5;0;Berger, Anna;110;Beitrag;02.03.2026;6;7;admin\r\n"));
}

TEST_F(JournalWrite, CreateCopyLeavesKeyReductionAndMarkingsBehind)
{
    addBooking(1, 10, QStringLiteral("2"), 0, 50);
    // Every value the copy must drop is set to something other than its default; otherwise the
    // zeros and false flags checked below would prove nothing.
    execute(QStringLiteral("UPDATE BJOURNAL SET KUERZUNGUM=2, KZSTORNIERT=True, KZKEINESPENDE=True, "
                           "bjoKZVerarbeitet=True, bjoID_ID=4, SPENDENNUMMER=8, SACHSPENDENART=1, NAME='Berger'"));
    const auto journal = account(address(10));
    journal->OpenCollection(QString(), 1);
    clsBJOURNAL target;
    // CreateCopy returns a more general pointer. The cast gives null for another type, which the
    // ASSERT catches before the copy is used.
    const auto copy = std::dynamic_pointer_cast<clsBJOURNALItem>(journal->CreateCopy(&target, 1));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Status(), pattern::StatusNew);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_EQ(copy->HABEN(), 50);
    EXPECT_EQ(copy->NAME(), QStringLiteral("Berger"));
    EXPECT_EQ(copy->Spendennummer(), 8);
    EXPECT_EQ(copy->SACHSPENDENART(), 1);
    EXPECT_EQ(copy->KUERZUNGUM(), 0);
    EXPECT_FALSE(copy->KZSTORNIERT());
    EXPECT_FALSE(copy->KZKEINESPENDE());
    EXPECT_FALSE(copy->bjoKZVerarbeitet());
    EXPECT_EQ(copy->bjoID_ID(), 0);
    EXPECT_TRUE(copy->UseAutomatic);
}

} // namespace

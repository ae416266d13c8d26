/*
 * Checks single bookings and the list that holds them, mostly within the fixture's batch target. A
 * test gets a valid booking from entry, changes what it is about, and then validates it or saves
 * it, either by itself or through the batch. Validate returns its message to the caller, while a
 * save reports into errors, so the tests look in different places for a refusal. What was written
 * is read back with count, and the remaining tests ask the list for numbers, totals and texts or a
 * booking for its keys.
 */
#include "FibuBookingFixture.h"

#include "fibu/masterdata/clsFIBUKOSTENGRUPPEN.h"
#include "WriteCheck.h"

// Each case starts from a valid entry and spoils it. Where a case breaks two rules at once, the
// expected message tells which check comes first.
TEST_F(FibuBookings, TheChecksOfAnEntryInTheirOrder)
{
    const QString correct = QStringLiteral(" Bitte korrigieren Sie Ihre Eingabe.");
    struct Case
    {
        const char *what;
        // Applied to a fresh entry, so a case names nothing but its difference from a valid
        // booking.
        std::function<void(clsFIBUBUCHUNGENItem &)> change;
        QString message; // empty: the entry passes
        QString key;
        // Compared only when a message is expected; the passing cases fill it with any value.
        ValiArt art;
    };
    const std::vector<Case> cases{
        {"complete", [](auto &) {}, QString(), QString(), vartMussfeld},
        {"a late receipt, a day before the batch's start", [](auto &b) { b.setBELEG_DAT(fibuDay(2025, 2, 28)); },
         QString(), QString(), vartMussfeld},
        {"a day after the batch's end",
         [](auto &b) {
             // The text is missing as well, yet the date is reported: the period is checked before
             // the text. The case above shows that a day before the start passes, so it is the end
             // of the batch that binds.
             b.setBELEG_DAT(fibuDay(2025, 4, 1));
             b.setBUCHTEXT(QString());
         },
         QStringLiteral("Das Buchungsdatum muss sich im Zeitraum des zugeordneten Stapels befinden.") + correct,
         QStringLiteral("BELEG_DAT"), vartFalscheingabe},
        {"neither date nor text",
         [](auto &b) {
             // The zero date stands for no date. It is reported as a missing entry, not as a day
             // outside the period, and again ahead of the missing text.
             b.setBELEG_DAT(conv::dateTime(conv::zeroDate()));
             b.setBUCHTEXT(QString());
         },
         QStringLiteral("Sie müssen ein Belegdatum eingeben.") + correct, QStringLiteral("BELEG_DAT"), vartMussfeld},
        {"no text", [](auto &b) { b.setBUCHTEXT(QString()); },
         QStringLiteral("Sie müssen ein Buchungstext eingeben.") + correct, QStringLiteral("BUCHTEXT"), vartMussfeld},
        {"no account", [](auto &b) { b.setKONTO(0); }, QStringLiteral("Sie müssen ein KONTO eingeben.") + correct,
         QStringLiteral("KONTO"), vartMussfeld},
        {"no contra account", [](auto &b) { b.setGEGENKONTO(0); },
         QStringLiteral("Sie müssen ein GEGENKONTO eingeben.") + correct, QStringLiteral("GEGENKONTO"), vartMussfeld},
        {"an account the chart lacks", [](auto &b) { b.setKONTO(4711); },
         QStringLiteral("Die Kontonummer ist nicht vorhanden.") + correct, QStringLiteral("KONTO"), vartFalscheingabe},
        {"a contra account the chart lacks", [](auto &b) { b.setGEGENKONTO(4711); },
         QStringLiteral("Die Kontonummer ist nicht vorhanden.") + correct, QStringLiteral("GEGENKONTO"),
         vartFalscheingabe},
        {"a tax account the chart lacks",
         [](auto &b) {
             // The amounts add up, 10.00 + 1.90 = 11.90, so the unknown tax account is the one
             // thing left to refuse.
             b.setBETRAGSOLL(11.90);
             b.setSTEUERBETRAG(1.90);
             b.setSTEUERKONTO(4711);
         },
         QStringLiteral("Die Kontonummer ist nicht vorhanden.") + correct, QStringLiteral("STEUERKONTO"),
         vartFalscheingabe},
        {"a fraction of a cent", [](auto &b) { b.setBETRAGHABEN(10.005); },
         QStringLiteral("Der Betrag 10,005 hat Bruchteile eines Cents: es wird in ganzen Cent gebucht.") + correct,
         QStringLiteral("BETRAGHABEN"), vartFalscheingabe},
        {"a fraction of a cent in the tax",
         [](auto &b) {
             // The sum is off too, as 10.00 is not 10.00 + 0.001, but the fraction of a cent is
             // reported first. The tax account is valid, so it cannot be the cause.
             b.setSTEUERBETRAG(0.001);
             b.setSTEUERKONTO(1776);
         },
         QStringLiteral("Der Betrag 0,001 hat Bruchteile eines Cents: es wird in ganzen Cent gebucht.") + correct,
         QStringLiteral("STEUERBETRAG"), vartFalscheingabe},
        {"gross and net apart without tax", [](auto &b) { b.setBETRAGHABEN(9); },
         QStringLiteral("Die Buchung ist nicht ausgeglichen: der Bruttobetrag 10,00 ist nicht die Summe aus "
                        "Nettobetrag 9,00 und Steuer 0,00.") +
             correct,
         QStringLiteral("BETRAGSOLL"), vartFalscheingabe},
        {"a tax without its tax account",
         [](auto &b) {
             // Gross, net and tax agree here, which leaves the missing tax account as the cause.
             b.setBETRAGSOLL(11.90);
             b.setSTEUERBETRAG(1.90);
         },
         QStringLiteral("Für den Steuerbetrag fehlt das Steuerkonto.") + correct, QStringLiteral("STEUERKONTO"),
         vartMussfeld},
        {"a tax too high on the credit side",
         [](auto &b) {
             // On side H the gross stands in BETRAGHABEN and the net in BETRAGSOLL, the reverse of
             // side S. The net of 10.00 plus 1.90 makes 11.90, not 12.00, and the message points
             // at the gross field of this side.
             b.setHABEN_SOLL(QStringLiteral("H"));
             b.setBETRAGHABEN(12.00);
             b.setSTEUERBETRAG(1.90);
             b.setSTEUERKONTO(1576);
         },
         QStringLiteral("Die Buchung ist nicht ausgeglichen: der Bruttobetrag 12,00 ist nicht die Summe aus "
                        "Nettobetrag 10,00 und Steuer 1,90.") +
             correct,
         QStringLiteral("BETRAGHABEN"), vartFalscheingabe},
        {"gross, net and tax that add up, on the credit side",
         [](auto &b) {
             // The same booking with the right gross of 11.90 passes, so side H is summed with its
             // fields exchanged.
             b.setHABEN_SOLL(QStringLiteral("H"));
             b.setBETRAGHABEN(11.90);
             b.setSTEUERBETRAG(1.90);
             b.setSTEUERKONTO(1576);
         },
         QString(), QString(), vartMussfeld},
        {"a member without the kind", [](auto &b) { b.setID_MITGLIED(12); },
         QStringLiteral("Die Buchungsart ist nicht vorhanden.") + correct, QStringLiteral("BUCHUNGSART"),
         vartFalscheingabe},
        {"a donation without its entry",
         [](auto &b) {
             // Once a member is set, the kind decides which further key the booking needs; for a
             // donation that is ID_SPENDE.
             b.setID_MITGLIED(12);
             b.setBUCHUNGSART(QStringLiteral("SPENDE"));
         },
         QStringLiteral("Der Spendenschlüssel ist nicht vorhanden.") + correct, QStringLiteral("ID_SPENDE"),
         vartFalscheingabe},
        {"a direct debit without its journal entry",
         [](auto &b) {
             b.setID_MITGLIED(12);
             // Written in lower case on purpose of the comparison: the kind is recognised whatever
             // its case, as with SPENDE and spende in the other donation cases.
             b.setBUCHUNGSART(QStringLiteral("zahlung ls"));
         },
         QStringLiteral("Der Beitragsschlüssel ist nicht vorhanden.") + correct, QStringLiteral("ID_BJOURNAL"),
         vartFalscheingabe},
        {"an invoice payment without its invoice",
         [](auto &b) {
             b.setID_MITGLIED(12);
             // An invoice payment is reported under the same key as a direct debit, ID_BJOURNAL,
             // but with a message of its own.
             b.setBUCHUNGSART(QStringLiteral("Zahlung RE"));
         },
         QStringLiteral("Die Rechnung ist nicht vorhanden.") + correct, QStringLiteral("ID_BJOURNAL"),
         vartFalscheingabe},
        {"a donation with its entry",
         [](auto &b) {
             b.setID_MITGLIED(12);
             b.setBUCHUNGSART(QStringLiteral("spende"));
             b.setID_SPENDE(3);
         },
         QString(), QString(), vartMussfeld},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        // A new entry for each case keeps the changes of one from reaching the next. None of them
        // is saved.
        auto booking = entry();
        test.change(*booking);
        const ValCollectionPtr messages = booking->Validate();
        if (test.message.isEmpty()) {
            EXPECT_TRUE(messages->isEmpty()) << messages->value(0).Beschreibung.toStdString();
            continue;
        }
        // Exactly one message, even for the cases with two faults: the checks stop at the first.
        ASSERT_EQ(messages->size(), 1);
        EXPECT_EQ(messages->at(0).Beschreibung, test.message);
        EXPECT_EQ(messages->at(0).KEY, test.key);
        EXPECT_EQ(messages->at(0).ART, test.art);
    }
    // Validate hands its messages to the caller and reports nothing itself, so the error list
    // stays empty after the whole table.
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A booking its rules refuse is told as every save tells it (ItemBase::validForSave): the message the caller did not
// show as a notice, one it showed not again; the rules come before the ledger's refusal of a posted batch.
TEST_F(FibuBookings, ABookingItsRulesRefuseIsToldAsEverySaveTellsIt)
{
    const QString missingText = QStringLiteral("Sie müssen ein Buchungstext eingeben. Bitte korrigieren Sie Ihre "
                                               "Eingabe.");
    // The posted case has to stay last: the batch remains posted, so a case after it would meet a
    // posted batch whatever its own flag says.
    const struct
    {
        const char *what;
        bool validated; // the caller validated and showed the message
        bool posted;    // the batch is posted
        QString notice; // empty: nothing told
    } cases[] = {
        {"not shown before", false, false, missingText},
        {"shown before", true, false, QString()},
        {"in a posted batch", false, true, missingText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The notice of the case before would otherwise be counted with this one.
        errors.Clear();
        target->RefreshBuchungen(); // the refused bookings of the cases before left unsaved
        if (c.posted) {
            target->Buchen(user->ID());
            ASSERT_EQ(errors.Count(), 0) << errorText();
        }
        auto booking = entry();
        booking->setBUCHTEXT(QString());
        // This call is what makes the message count as shown, so the Apply below refuses the
        // booking without telling it again.
        if (c.validated)
            ASSERT_EQ(booking->Validate()->size(), 1);
        booking->Apply();
        if (c.notice.isEmpty()) {
            EXPECT_EQ(errors.Count(), 0) << errorText();
        } else {
            ASSERT_EQ(errors.Count(), 1) << errorText();
            // A broken rule is told as a notice to the user, not as an error of the program.
            EXPECT_TRUE(errors.Item(1)->KZHinweis);
            EXPECT_EQ(errors.Item(1)->DescriptionFrontend, c.notice);
        }
        // The booking stays new after the refusal, so it can be corrected and saved again.
        EXPECT_EQ(booking->Status(), pattern::StatusNew);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")), 0);
    }
}

TEST_F(FibuBookings, ABookingIsWrittenUnderItsBatchAndOnlyThere)
{
    auto booking = entry();
    // A foreign batch number set by hand does not survive the save: the row gets the ID of the
    // batch whose list holds the booking.
    booking->setSTAPELNR(999);
    target->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(booking->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(count(QStringLiteral("SELECT STAPELNR FROM BUCHUNGEN WHERE ID = ?"), {booking->ID()}), target->ID());

    // A list that no batch holds writes nothing.
    clsFIBUBUCHUNGEN loose;
    // The list knows its year but has no batch, so the missing batch is what remains to stop the
    // save.
    loose.setContext(previous->yearContext());
    auto stray = loose.Add(pattern::StatusNew);
    stray->setBELEG_DAT(fibuDay(2025, 3, 1));
    stray->setBUCHTEXT(QStringLiteral("ohne Stapel"));
    stray->setKONTO(1200);
    stray->setGEGENKONTO(8400);
    stray->Apply();
    EXPECT_EQ(errors.Count(), 1);
    errors.Clear();
    // Still the one booking saved through target.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")), 1);

    // A new batch's bookings wait for their batch.
    auto unsaved = previous->Stapel()->Add(pattern::StatusNew);
    // With this end the booking's day is not past the period, so the refusal below is about the
    // unsaved batch and not about the date.
    unsaved->setBIS(fibuDay(2025, 12, 31));
    auto early = unsaved->Buchungen()->Add(pattern::StatusNew);
    early->setBELEG_DAT(fibuDay(2025, 3, 1));
    early->setBUCHTEXT(QStringLiteral("zu früh"));
    early->setKONTO(1200);
    early->setGEGENKONTO(8400);
    // Applies the booking by itself. Through its batch it would be saved, since the batch writes
    // its own row and thereby gets the ID the booking needs.
    early->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(QStringLiteral("Stapel muss zuerst gespeichert")));
    errors.Clear();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")), 1);
}

TEST_F(FibuBookings, AnUnchangedBookingSavedAgainStampsItselfAndWritesItsHistory)
{
    entry();
    target->Apply();
    // Drops the objects just saved, so that the booking below is built from its stored row.
    previous->Stapel(true);
    auto loaded = previous->Stapel()->Item(1)->Buchungen()->Item(1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->SEITE_PN(), 0); // empty in the stored row
    // Moves the clock to another day, so that the stamp of the second save differs from the stored
    // one and shows up as a change.
    platform::setFixedNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    RecordingHistory history;
    // No field is touched; the status alone makes Apply write the row.
    loaded->setStatus(pattern::StatusChanged);
    loaded->Apply(&history);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The change stamp is the sole entry. A field that is empty in the row and read as 0, such as
    // SEITE_PN, must not appear as changed.
    EXPECT_EQ(history.fields(), QStringList{QStringLiteral("LAENDERUNG")});
    EXPECT_EQ(history.changes.front().TABELLE, QStringLiteral("BUCHUNGEN"));
}

TEST_F(FibuBookings, RunningNumbersAndTotalsOfABatch)
{
    clsFIBUBUCHUNGEN &bookings = *target->Buchungen();
    // Without a batch there is no numbering, which gives 0, while an empty batch starts at 1.
    EXPECT_EQ(bookings.GetlfdBelegnummer(0), 0);
    EXPECT_EQ(bookings.GetlfdBelegnummer(target->ID()), 1);
    for (double soll : {119.0, 50.0, 30.0}) {
        auto booking = entry();
        booking->setLFD_NR(bookings.GetlfdBelegnummer(target->ID()));
        // The amount of 50 goes to side H and the other two to side S, so the totals by side can
        // be told apart.
        booking->setHABEN_SOLL(soll == 50.0 ? QStringLiteral("H") : QStringLiteral("S"));
        booking->setBETRAGSOLL(soll);
        // Just the first booking carries tax: 100 net + 19 tax = 119 gross. With the others both
        // amounts are equal.
        booking->setBETRAGHABEN(soll == 119.0 ? 100.0 : soll);
        if (soll == 119.0) {
            booking->setSTEUERBETRAG(19.0);
            booking->setSTEUERKONTO(1776);
        }
        // Saved within the loop, so the next pass asks for its number when this booking is already
        // stored.
        target->Apply();
    }
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(bookings.GetlfdBelegnummer(target->ID()), 4);

    struct Case
    {
        qint32 konto;
        const char *art;
        double total;
    };
    // SOLL adds the S rows, 119 + 30 = 149, and haben the H row, 50; upper or lower case makes no
    // difference. The value -1, given as account or as art, asks for the balance over both sides:
    // 100 + 50 + 30 less 119 + 50 + 30 is -19. An unknown art gives 0.
    for (const Case &test :
         std::vector<Case>{{0, "SOLL", 149.0}, {0, "haben", 50.0}, {-1, "", -19.0}, {0, "-1", -19.0}, {0, "x", 0}}) {
        SCOPED_TRACE(test.art);
        EXPECT_EQ(bookings.Kontostand(test.konto, QString::fromLatin1(test.art), target->ID()), euro(test.total));
    }
    auto empty = batch(*previous, 2);
    // A batch without bookings has no rows to add up, and its totals come back as zero.
    EXPECT_TRUE(bookings.Kontostand(0, QStringLiteral("SOLL"), empty->ID()).isZero());
    EXPECT_TRUE(bookings.Kontostand(-1, QString(), empty->ID()).isZero());
}

// The list remembers the text of the batch it was last asked for, so a view with many rows of one
// batch need not query for each of them.
TEST_F(FibuBookings, TheBatchOfARowIsAskedOnce)
{
    clsFIBUBUCHUNGEN &bookings = *target->Buchungen();
    EXPECT_EQ(bookings.STAPELDETAILS(target->ID()), QStringLiteral("1 - Stapel 1"));
    {
        const writecheck::TestWrites planted("a batch renamed by hand");
        ASSERT_TRUE(previous->myDbLayer()->ExecuteSQL(QStringLiteral("UPDATE STAPEL SET NAME = 'umbenannt'"), {},
                                                      QStringLiteral("Test"), QStringLiteral("rename")));
    }
    // The old name shows that the answer comes from memory and not from the renamed row.
    EXPECT_EQ(bookings.STAPELDETAILS(target->ID()), QStringLiteral("1 - Stapel 1"));
    // An unknown batch gives an empty text, and asking for it also displaces what was remembered.
    // That is why the next call reads the table again and finds the new name.
    EXPECT_EQ(bookings.STAPELDETAILS(target->ID() + 100), QString());
    EXPECT_EQ(bookings.STAPELDETAILS(target->ID()), QStringLiteral("1 - umbenannt"));
}

TEST_F(FibuBookings, LookUpsOfABooking)
{
    auto booking = entry();
    struct Kind
    {
        const char *kind;
        const char *shortForm;
    };
    // The kind is matched regardless of case. The order of the words counts: zahlung gebühr and
    // gebühr zahlung have different short forms. An empty or unknown kind gives an empty text.
    for (const Kind &test : std::vector<Kind>{{"Zahlung RE", "ZA-R"},
                                              {"zahlung ls", "ZA-L"},
                                              {"zahlung gebühr", "ZA-G"},
                                              {"Rücklastschrift", "RL"},
                                              {"spende", "SP"},
                                              {"gebühr zahlung", "GZ"},
                                              {"Gebühr Rücklastschrift", "GR"},
                                              {"", ""},
                                              {"Überweisung", ""}}) {
        booking->setBUCHUNGSART(QString::fromUtf8(test.kind));
        EXPECT_EQ(booking->BuchungsartKurzform(), QString::fromLatin1(test.shortForm)) << test.kind;
    }
    EXPECT_EQ(booking->Kontobezeichnung(8400), QStringLiteral("Erlöse 19 %"));
    // An account the chart lacks gives an empty name and no error, as the check of the error list
    // further down confirms.
    EXPECT_EQ(booking->Kontobezeichnung(4711), QString());

    outputTax(*previous, 3);
    auto centre = previous->Kostenstellen()->Add(pattern::StatusNew);
    centre->setTYP(1);
    centre->setNR(5);
    centre->setNAME(QStringLiteral("Fußball"));
    centre->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Without a tax key there is no item, so callers have to test for null before they use it.
    EXPECT_EQ(booking->SteuersaetzeItem(), nullptr);
    booking->setNR_STEUER(3);
    ASSERT_TRUE(booking->SteuersaetzeItem());
    EXPECT_EQ(booking->SteuersaetzeItem()->PROZENTSATZ(), 19);
    EXPECT_EQ(booking->KostengruppenItem(5, 1)->NAME(), QStringLiteral("Fußball"));
    // Number and type must both match: the cost centre 5 exists with type 1, not with type 2.
    EXPECT_EQ(booking->KostengruppenItem(5, 2), nullptr);

    // A booking of the next year, while this one is current, looks up the keys of its own year: key 4 is the next
    // year's alone, key 3 and the cost centre this year's.
    const auto next = yearOf(2026);
    ASSERT_TRUE(next);
    outputTax(*next, 4);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    auto nextBatch = batch(*next, 1);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The entry goes into the batch of 2026, and through that batch the booking belongs to the
    // next year.
    auto later = entry(fibuDay(2026, 3, 15), nextBatch.get());
    later->setNR_STEUER(4);
    ASSERT_TRUE(later->SteuersaetzeItem()) << errorText().toStdString();
    EXPECT_EQ(later->SteuersaetzeItem()->NR(), 4);
    // Key 3 exists in the other year alone. The item found for key 4 must not linger either, so
    // the lookup follows the changed number.
    later->setNR_STEUER(3);
    EXPECT_EQ(later->SteuersaetzeItem(), nullptr);
    EXPECT_EQ(later->KostengruppenItem(5, 1), nullptr);
    // Keys that are not found are an ordinary answer and leave no error behind.
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

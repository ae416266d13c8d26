// A line the entry refuses keeps what was typed and puts the cursor into the field that is wrong: the checks of the
// form, of the booking's validation and of the fields themselves, as a table of what is typed and what is said.

#include "BookingEntryFixture.h"

#include "dblayer/clsDbLayer.h"

namespace {

// Drives the booking entry window with simulated keys, clicks and list picks, and checks that a
// refused line leaves nothing in the database and its text in the form. Most tests start from the
// line typeValidLine() types and then spoil one thing: a field, a row behind a chosen link, the
// state of the batch or the insert itself. The messages shown collect in `messages` and entries of
// the error list in `errors`, so a test clears them before the step it wants to judge. The window,
// the batch and the database layer come from the fixture and are shared by the steps of a test.
class BookingEntryRefusals : public BookingEntryFixture
{
protected:
    // A line that would be saved: 10,00 from the bank to the cash box, typed as the user types it.
    void typeValidLine()
    {
        // An ASSERT in this helper ends only the helper, not the test that called it. A test that
        // must not go on with a half-typed line asks HasFatalFailure() after the call.
        ASSERT_TRUE(userinput::typeInto(*field("txtBUCHTEXT")->textBox(), QStringLiteral("Barabhebung")));
        ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG")->textBox(), QStringLiteral("10")));
        // Plus takes the place of Enter behind the amount: it gives the amount its side and moves
        // the cursor on to the account.
        press(Qt::Key_Plus, Qt::KeypadModifier);
        ASSERT_TRUE(userinput::typeInto(*field("txtKONTO")->textBox(), QStringLiteral("1000")));
        press(Qt::Key_Return);
        ASSERT_TRUE(userinput::typeInto(*field("txtGEGENKONTO")->textBox(), QStringLiteral("1200")));
        press(Qt::Key_Return);
    }
    // Types the text into the field and leaves it with Enter.
    void typeAndEnter(const char *name, const char *text)
    {
        ASSERT_TRUE(userinput::typeInto(*field(name)->textBox(), QString::fromUtf8(text)));
        press(Qt::Key_Return);
    }
};

TEST_F(BookingEntryRefusals, ARefusedLineKeepsItsTextAndTheCursorGoesToTheWrongField)
{
    struct Case
    {
        const char *what;
        const char *field; // typed into last, then the line is booked (nullptr: not booked, the field refused)
        const char *typed;
        // True clicks "Buchen" right after typing, so the check made on booking has to refuse;
        // false presses Enter, so the field has to refuse when it is left.
        bool book;
        const char *message;
        const char *focus;
        // An amount of "0" is reformatted to "0,00", and the refused tax key "77" is emptied; the
        // other rows leave this null and expect the typed text itself.
        const char *kept = nullptr; // what the field shows afterwards, when not what was typed
    };
    // The rows differ in who refuses and why. 15.04.2026 gets the message about the batch,
    // 15.12.2025 the one about the fiscal year. The number 20 exists as a cost unit, so the cost
    // centre field must not accept a number merely because the other list knows it.
    const Case cases[] = {
        {"a member without a booking kind", "txtMitgliedsnummer", "7", true,
         "Die Buchungsart ist nicht vorhanden. Bitte korrigieren Sie Ihre Eingabe.", "txtBuchungsart"},
        {"an amount of 0", "txtBETRAG", "0", true, "Sie müssen einen Betrag größer 0 für die Buchung eingeben.",
         "txtBETRAG", "0,00"},
        {"no contra account", "txtGEGENKONTO", "", true, "Sie müssen ein Gegenkonto für die Buchung eingeben.",
         "txtGEGENKONTO"},
        {"no booking text", "txtBUCHTEXT", "", true,
         "Sie müssen ein Buchungstext eingeben. Bitte korrigieren Sie Ihre Eingabe.", "txtBUCHTEXT"},
        // Not dated 1 January behind the user's back: a line without a date is refused.
        {"no document date", "txtBELEG_DAT", "", true,
         "Sie müssen ein Belegdatum eingeben. Bitte korrigieren Sie Ihre Eingabe.", "txtBELEG_DAT"},
        {"an account the year lacks", "txtKONTO", "9999", false,
         "Kontonummer ist nicht gültig, bitte wiederholen Sie Ihre Eingabe", "txtKONTO"},
        {"a date after the batch", "txtBELEG_DAT", "15.04.2026", false,
         "Das Belegdatum liegt ausserhalb des Buchungsstapels, bitte korrigieren Sie Ihre Eingabe", "txtBELEG_DAT"},
        {"a date outside the fiscal year", "txtBELEG_DAT", "15.12.2025", false,
         "Das Belegdatum liegt ausserhalb des Buchungsjahres, bitte korrigieren Sie Ihre Eingabe", "txtBELEG_DAT"},
        {"a cost unit's number as cost centre", "txtKostenstelle1", "20", false,
         "Die Nummer der Kostenstelle ist nicht gültig, bitte korrigieren Sie Ihre Eingabe.", "txtKostenstelle1"},
        {"a tax key the year lacks", "txtID_STEUER", "77", false,
         "Mit diesen Angaben gibt es keinen Steuerschlüssel, bitte korrigieren Sie Ihre Eingaben.", "txtID_STEUER", ""},
        {"a member who has left", "txtMitgliedsnummer", "8", false, "Mitgliedsnummer ist nicht vorhanden.",
         "txtMitgliedsnummer"},
    };
    openEntry();
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        // Cleared before the valid line is typed, so the count of one further down also proves
        // that typing the valid line brought no message.
        messages.clear();
        // One window serves all cases, so the line is started afresh here. Otherwise the first
        // case's member 7 without a booking kind would still stand in the form and could be
        // refused in place of the next case's fault.
        entry().setParentObj(batch->Buchungen());
        typeValidLine();
        ASSERT_FALSE(HasFatalFailure());
        // The material account opens the cost fields of the account side.
        if (QLatin1String(test.field) == QLatin1String("txtKostenstelle1")) {
            ASSERT_TRUE(userinput::typeInto(*field("txtKONTO")->textBox(), QStringLiteral("4400")));
            press(Qt::Key_Return);
        }
        // typeInto() replaces what the valid line put there; the cases with an empty text
        // therefore clear the field.
        ASSERT_TRUE(userinput::typeInto(*field(test.field)->textBox(), QString::fromUtf8(test.typed)));
        if (test.book)
            ASSERT_TRUE(userinput::clickButton(*window, "cmdBuchen"));
        else
            press(Qt::Key_Return);
        // Fatal, because front() on an empty container is undefined.
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front().text, QString::fromUtf8(test.message));
        // Exactly one message: a field and the check on booking must not both complain about the
        // same fault.
        EXPECT_EQ(messages.size(), 1u) << lastMessage().toStdString();
        EXPECT_EQ(focusName(), QLatin1String(test.focus));
        EXPECT_EQ(field(test.field)->Text(), QString::fromUtf8(test.kept ? test.kept : test.typed))
            << "what was typed stays";
        // The booking text stands for the rest of the line, which a refusal elsewhere must not
        // touch. Where the booking text is itself the fault it is empty, and a null QString
        // compares equal to an empty one.
        EXPECT_EQ(field("txtBUCHTEXT")->Text(), QLatin1String(test.field) == QLatin1String("txtBUCHTEXT")
                                                    ? QString()
                                                    : QStringLiteral("Barabhebung"));
        EXPECT_EQ(storedBookings(), 0);
    }
}

TEST_F(BookingEntryRefusals, AnAmountThatIsNoAmountIsToldWhatIsWrongWithIt)
{
    // Each refusal of an amount ends with this sentence; the table holds only the part before it,
    // so the leading space belongs here.
    const QString again = QStringLiteral(" Bitte korrigieren Sie Ihre Eingabe.");
    struct Case
    {
        const char *typed;
        bool commercialComma;
        const char *problem; // nullptr: read as an amount, shown as `shown` and booked
        const char *shown;
        // Read only for rows without a problem; refused rows leave it at 0.
        double booked = 0;
    };
    // The setting decides how the same digits are read: with the commercial comma "1234" is 12,34,
    // the last two digits being the cents. "1234,5,9" is 1.234,50 with it and refused without it,
    // while "10,005" is refused either way. In "1.234,5" the point stands before three digits and
    // separates thousands, in "1.5" it does not.
    const Case cases[] = {
        // With the commercial comma a further comma ends the cents.
        {"1234,5,9", true, nullptr, "1.234,50", 1234.5},
        {"1234", true, nullptr, "12,34", 12.34},
        {"1234,5,9", false, "Der Betrag „1234,5,9“ enthält mehr als ein Komma.", "1234,5,9"},
        {"10,005", false, "Der Betrag „10,005“ hat mehr als zwei Stellen nach dem Komma.", "10,005"},
        {"10,005", true, "Der Betrag „10,005“ hat mehr als zwei Stellen nach dem Komma.", "10,005"},
        {"1.5", false, "Der Betrag „1.5“ hat einen Punkt, der keine Tausender trennt; das Komma trennt die Cent ab.",
         "1.5"},
        {"1.234,5", false, nullptr, "1.234,50", 1234.5},
    };
    for (const bool commercialComma : {false, true}) {
        // The setting is applied before the entry opens, and the window is dropped at the end of
        // the pass, so each setting is tried in a window opened under it.
        application->CurrentUserItem()->setKZKAUFMAENNISCHESKOMMA(commercialComma);
        application->CurrentUserItem()->Apply();
        openEntry();
        for (const Case &test : cases) {
            if (test.commercialComma != commercialComma)
                continue;
            SCOPED_TRACE(std::string(test.typed) + (commercialComma ? " mit kaufmännischem Komma" : ""));
            // An accepted amount leaves a booking behind. Without this the refused cases after it
            // would not count 0 bookings, and the SELECT below, which has no WHERE, would find
            // more than one row.
            yearRow(QStringLiteral("DELETE FROM BUCHUNGEN"), {{}});
            entry().setParentObj(batch->Buchungen());
            typeValidLine();
            messages.clear();
            ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG")->textBox(), QString::fromUtf8(test.typed)));
            press(Qt::Key_Plus, Qt::KeypadModifier);
            // Plus and Enter together may bring only one message for a refused amount, and none
            // for an accepted one.
            press(Qt::Key_Return);
            if (!test.problem) {
                EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
                EXPECT_EQ(field("txtBETRAG")->Text(), QString::fromUtf8(test.shown));
                EXPECT_TRUE(entry().Buchen()) << lastMessage().toStdString();
                EXPECT_DOUBLE_EQ(yearScalar(QStringLiteral("SELECT BETRAGSOLL FROM BUCHUNGEN")).toDouble(),
                                 test.booked);
                continue;
            }
            // Leaving the field says what is wrong, and so does "Buchen"; the amount stays as typed.
            ASSERT_EQ(messages.size(), 1u) << lastMessage().toStdString();
            EXPECT_EQ(messages.front().text, QString::fromUtf8(test.problem) + again);
            EXPECT_EQ(focusName(), QStringLiteral("txtBETRAG"));
            EXPECT_FALSE(entry().Buchen());
            EXPECT_EQ(lastMessage(), QString::fromUtf8(test.problem) + again);
            EXPECT_EQ(field("txtBETRAG")->Text(), QString::fromUtf8(test.shown));
            EXPECT_EQ(storedBookings(), 0);
        }
        window.reset();
    }
}

TEST_F(BookingEntryRefusals, ALinkThatCannotBeHonouredIsRefusedWithItsReason)
{
    struct Case
    {
        const char *what;
        // Keys pressed in the booking kind: a capital letter is typed as it is, a small "v" stands
        // for the down arrow. "Zv" is Z and then one step down.
        const char *kindLetters;
        const char *column;
        const char *value;
        // Runs after the link is chosen and before "Buchen" is clicked, so the link was valid when
        // picked and is stale when booked.
        std::function<void()> meanwhile;
        const char *message;
        const char *focus;
    };
    // The same member appears under three numbers: 7 is typed and shown in messages, 1 is the row
    // in ADRESSEN, and 42 is what the dues keys refer to.
    const Case cases[] = {
        {"an invoice paid meanwhile", "Zv", "MITGL_NR", "7",
         [this] { execute(QStringLiteral("UPDATE RECHNUNGEN SET KZBEZAHLT = TRUE WHERE ID = 500")); },
         "Die Rechnung ist nicht mehr offen oder gehört nicht zum Mitglied 7. Bitte korrigieren Sie Ihre Eingabe.",
         "txtRECHNUNG"},
        {"a dues key the member gave up", "Z", "NR", "3",
         [this] { execute(QStringLiteral("DELETE FROM BEITRAGSSCHLUESSEL WHERE ADR_INR = 42")); },
         "Das Mitglied 7 hat den Beitragsschlüssel 3 nicht. Bitte korrigieren Sie Ihre Eingabe.", "txtBJOURNAL"},
        {"a member who left meanwhile", "S", "NAME", "Geldspende",
         [this] { execute(QStringLiteral("UPDATE ADRESSEN SET KZEHEMALIG = TRUE WHERE ID = 1")); },
         "Mitgliedsnummer ist nicht vorhanden.", "txtMitgliedsnummer"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        // Undoes what the earlier cases changed, before the entry opens. The dues keys are deleted
        // first so that the insert does not meet a row with the same ID.
        execute(QStringLiteral("UPDATE RECHNUNGEN SET KZBEZAHLT = FALSE"));
        execute(QStringLiteral("UPDATE ADRESSEN SET KZEHEMALIG = FALSE WHERE ID = 1"));
        execute(QStringLiteral("DELETE FROM BEITRAGSSCHLUESSEL"));
        execute(
            QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ADR_INR, NR_BS, NR_ABTEILUNG) VALUES (1, 42, 3, 1)"));
        openEntry();
        messages.clear();
        typeValidLine();
        typeAndEnter("txtMitgliedsnummer", "7");
        ASSERT_EQ(focusName(), QStringLiteral("txtBuchungsart"));
        // Qt's key codes for A to Z equal the capital letters' character codes, so the cast works
        // for capitals only; that leaves the small "v" free as a marker.
        for (const char *key = test.kindLetters; *key; ++key)
            press(*key == 'v' ? Qt::Key_Down : Qt::Key(QChar(*key).unicode()));
        press(Qt::Key_Return);
        // The field the cursor reaches depends on the booking kind, so it is taken from the focus
        // and not by name.
        basisTextbox *link = focusedField();
        ASSERT_NE(link, nullptr);
        ASSERT_TRUE(userinput::pickInList(*link, QLatin1String(test.column), QString::fromUtf8(test.value)));
        // The list was a window of its own; the entry has to be active again before the focus is
        // checked.
        QApplication::setActiveWindow(window.get());
        const QString chosen = link->Text();
        test.meanwhile();
        ASSERT_TRUE(userinput::clickButton(*window, "cmdBuchen"));
        ASSERT_EQ(messages.size(), 1u) << lastMessage().toStdString();
        EXPECT_EQ(messages.front().text, QString::fromUtf8(test.message));
        EXPECT_EQ(focusName(), QLatin1String(test.focus));
        EXPECT_EQ(link->Text(), chosen) << "the link is kept, not dropped";
        EXPECT_EQ(storedBookings(), 0);
        window.reset();
    }
}

TEST_F(BookingEntryRefusals, TheLibraryRefusesABookingInAPostedBatchWhateverTheScreen)
{
    batch->Buchen(admin->ID());
    // Posting must have succeeded, or the refusal below could have another cause.
    ASSERT_EQ(errors.Count(), 0) << errorText();
    openEntry();
    typeValidLine();
    messages.clear();
    ASSERT_TRUE(userinput::clickButton(*window, "cmdBuchen"));
    ASSERT_EQ(messages.size(), 1u);
    // A posted batch is told as a note and leaves the error list empty, unlike a store the
    // database refuses, which is titled "Fehler" and is listed.
    EXPECT_EQ(messages.front().title, QStringLiteral("Hinweis"));
    EXPECT_TRUE(messages.front().text.contains(QStringLiteral("Der Stapel 1 ist gebucht")))
        << messages.front().text.toStdString();
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(storedBookings(), 0);
    EXPECT_EQ(field("txtBUCHTEXT")->Text(), QStringLiteral("Barabhebung")) << "the line stays as typed";
}

TEST_F(BookingEntryRefusals, EmptyingTheFormEmptiesTheKeysOfTheCostAndTaxFields)
{
    openEntry();
    ASSERT_TRUE(userinput::typeInto(*field("txtKostenstelle2")->textBox(), QStringLiteral("10")));
    press(Qt::Key_Return);
    ASSERT_TRUE(userinput::typeInto(*field("txtID_STEUER")->textBox(), QStringLiteral("3")));
    press(Qt::Key_Return);
    // Caption2 holds the key while the text may show a name, as cost centre 10 shows "Jugend". A
    // key left behind would not be seen in the field, so both are checked, before and after
    // emptying.
    ASSERT_EQ(field("txtKostenstelle2")->Caption2(), QStringLiteral("10"));
    ASSERT_EQ(field("txtID_STEUER")->Caption2(), QStringLiteral("3"));
    entry().setParentObj(nullptr);
    for (const char *name :
         {"txtKostenstelle1", "txtKostentraeger1", "txtKostenstelle2", "txtKostentraeger2", "txtID_STEUER"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(field(name)->Text(), QString());
        EXPECT_EQ(field(name)->Caption2(), QString());
        EXPECT_EQ(field(name)->TextBeforeControl(), QString());
    }
}

// A booking the database does not take is told in a message that says why, and stays in the error list; the line
// keeps what was typed, so that "Buchen" stores it once the cause is gone.
TEST_F(BookingEntryRefusals, AStoreTheDatabaseRefusesIsToldAndTheLineIsBookedOnceTheCauseIsGone)
{
    openEntry();
    typeValidLine();
    ASSERT_FALSE(HasFatalFailure());
    clsDbLayer &layer = *year->myDbLayer();
    // The trigger leaves the entry's own checks untouched and makes only the INSERT fail. Its text
    // must reappear in the message and in the error list, which shows that the database's reason
    // is passed on.
    ASSERT_TRUE(layer.ExecuteNative(QStringLiteral("CREATE TRIGGER refuse_booking BEFORE INSERT ON BUCHUNGEN BEGIN "
                                                   "SELECT RAISE(ABORT, 'Buchungen gesperrt'); END"),
                                    {}, QStringLiteral("Test"), QStringLiteral("trigger")));
    messages.clear();
    ASSERT_TRUE(userinput::clickButton(*window, "cmdBuchen"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().title, QStringLiteral("Fehler"));
    EXPECT_TRUE(messages.front().text.startsWith(QStringLiteral("Die Buchung wurde nicht gespeichert.")))
        << messages.front().text.toStdString();
    EXPECT_TRUE(messages.front().text.contains(QStringLiteral("Buchungen gesperrt")))
        << messages.front().text.toStdString();
    EXPECT_NE(errorText().indexOf(QStringLiteral("Buchungen gesperrt")), -1) << errorText().toStdString();
    EXPECT_EQ(storedBookings(), 0);
    const struct
    {
        const char *field, *shown;
    } kept[] = {
        {"txtBUCHTEXT", "Barabhebung"}, {"txtBETRAG", "10,00"}, {"txtKONTO", "1000"}, {"txtGEGENKONTO", "1200"}};
    // Inside this loop `entry` is the table's row and hides the fixture's entry().
    for (const auto &entry : kept)
        EXPECT_EQ(field(entry.field)->Text(), QLatin1String(entry.shown)) << entry.field;

    ASSERT_TRUE(layer.ExecuteNative(QStringLiteral("DROP TRIGGER refuse_booking"), {}, QStringLiteral("Test"),
                                    QStringLiteral("trigger")));
    messages.clear();
    // The refused store left its error in the list; without clearing it the count of 0 below would
    // fail although the second attempt succeeds.
    errors.Clear();
    // Nothing is typed again: the line kept from the refused attempt is what gets stored.
    ASSERT_TRUE(userinput::clickButton(*window, "cmdBuchen"));
    EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    ASSERT_EQ(storedBookings(), 1);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT BUCHTEXT FROM BUCHUNGEN")).toString(), QStringLiteral("Barabhebung"));
    EXPECT_DOUBLE_EQ(yearScalar(QStringLiteral("SELECT BETRAGSOLL FROM BUCHUNGEN")).toDouble(), 10.0);
    EXPECT_EQ(entry().Grid()->CellText(1, QStringLiteral("BUCHTEXT")), QStringLiteral("Barabhebung"));
    EXPECT_EQ(label("lblSUMMEBUCHUNGEN"), QStringLiteral("Stapel enthält: 1 Buchungen"));
}

} // namespace

// Another program holds the year's file (or, for the member fields, the member database) while the treasurer types
// a line: a read that fails is no answer. Leaving a field that reads the file and "Buchen" (or "Beenden" saving the
// line first) say that the files are in use instead of refusing what was typed ("Die Kontonummer ist nicht
// vorhanden."), write nothing and keep the line; once the other program has let go the same line is checked and
// booked once, as the sqlite3 shell reads.

#include "BookingEntryFixture.h"
#include "SqliteShell.h"

#include "dblayer/clsDbLayer.h"

#include <QSignalSpy>

#include <memory>

namespace {

const QString checkStopped =
    QStringLiteral("Die Eingabe wurde nicht geprüft: die Mitgliederdatenbank oder die Datei des Buchungsjahres wird "
                   "gerade von einem anderen Benutzer oder Programm verwendet. Bitte bestätigen Sie sie in einem "
                   "Augenblick noch einmal.");
// The file held named by its year and client.
const QString bookingStopped = QStringLiteral(
    "Die Buchung wurde nicht gespeichert: die Datei des Buchungsjahres 2026 des Mandanten TSV Kasse (3001) wird gerade "
    "von einem anderen Benutzer oder Programm verwendet. Es wurde nichts geschrieben, Ihre Eingaben bleiben stehen; "
    "bitte buchen Sie in einem Augenblick noch einmal.");

class BookingEntryHeldFile : public BookingEntryFixture
{
protected:
    void SetUp() override
    {
        BookingEntryFixture::SetUp();
        if (HasFatalFailure())
            return;
        yearFile = year->myDbLayer()->DBName();
        memberFile = basAllgemein::DBLayer()->DBName();
        // Both files wait a fifth of a second for a file another program holds, so that a held file fails soon.
        for (clsDbLayer *layer : {year->myDbLayer(), basAllgemein::DBLayer()})
            ASSERT_TRUE(layer->ExecuteNative(QStringLiteral("PRAGMA busy_timeout = 200"), {}, QStringLiteral("Test"),
                                             QStringLiteral("wait")));
    }

    void hold(const QString &file, const char *begin)
    {
        other = std::make_unique<sqliteshell::Holder>(file, QString::fromLatin1(begin));
        ASSERT_TRUE(other->held());
    }
    void letGo() { other.reset(); }

    // Types the text into the field and leaves it with Enter.
    void typeAndEnter(const char *name, const QString &text)
    {
        ASSERT_TRUE(userinput::typeInto(*field(name)->textBox(), text));
        press(Qt::Key_Return);
    }

    QString yearValue(const QString &sql) { return sqliteshell::value(yearFile, sql); }

    QString yearFile;
    QString memberFile;
    std::unique_ptr<sqliteshell::Holder> other;
};

TEST_F(BookingEntryHeldFile, ALineStoppedByTheHeldYearsFileIsKeptAndBookedOnceTheFileIsLetGo)
{
    enum class From { AccountLeft, Saving };
    const struct
    {
        const char *what;
        const char *begin;
        From from;
        bool accountUnchecked; // leaving the account could not read it: the cursor stays, the hold ends there
        const char *command = "cmdBuchen"; // what saves the line under the hold
    } cases[] = {
        {"held for writing when Buchen is pressed", "BEGIN IMMEDIATE", From::Saving, false},
        {"written when Buchen is pressed", "BEGIN EXCLUSIVE", From::Saving, false},
        {"held for writing from the account on", "BEGIN IMMEDIATE", From::AccountLeft, false},
        {"written from the account on", "BEGIN EXCLUSIVE", From::AccountLeft, true},
        // "Beenden", and "Ja" to saving the line first: the entry stays open with the line.
        {"written when the entry is ended", "BEGIN EXCLUSIVE", From::Saving, false, "cmdBeenden"},
    };
    openEntry();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        yearRow(QStringLiteral("DELETE FROM BUCHUNGEN"), {{}});
        entry().setParentObj(batch->Buchungen(true));
        messages.clear();
        ASSERT_TRUE(userinput::typeInto(*field("txtBUCHTEXT")->textBox(), QStringLiteral("Barabhebung")));
        ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG")->textBox(), QStringLiteral("10")));
        press(Qt::Key_Plus, Qt::KeypadModifier);
        if (c.from == From::AccountLeft)
            hold(yearFile, c.begin);
        ASSERT_FALSE(HasFatalFailure());
        typeAndEnter("txtKONTO", QStringLiteral("1000"));
        if (c.accountUnchecked) {
            ASSERT_EQ(messages.size(), 1u) << lastMessage().toStdString();
            EXPECT_EQ(messages.front().text.toStdString(), checkStopped.toStdString());
            EXPECT_EQ(focusName(), QStringLiteral("txtKONTO"));
            EXPECT_EQ(field("txtKONTO")->Text(), QStringLiteral("1000"));
            EXPECT_EQ(label("lblKONTOBEZ"), QString());
            letGo();
            messages.clear();
            errors.Clear();
            press(Qt::Key_Return);
        }
        EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
        EXPECT_EQ(label("lblKONTOBEZ"), QStringLiteral("Kasse"));
        typeAndEnter("txtGEGENKONTO", QStringLiteral("1200"));
        if (c.from == From::Saving)
            hold(yearFile, c.begin);
        ASSERT_FALSE(HasFatalFailure());

        if (other) {
            QSignalSpy finished(window.get(), &accounting::entry::conFIBUSBUCHEN::Finished);
            answers = {platform::vbYes};
            ASSERT_TRUE(userinput::clickButton(*window, c.command));
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages.back().text.toStdString(), bookingStopped.toStdString());
            EXPECT_EQ(messages.back().title, QStringLiteral("Fehler"));
            EXPECT_EQ(messages.size(), QLatin1String(c.command) == QLatin1String("cmdBeenden") ? 2u : 1u);
            EXPECT_EQ(finished.count(), 0);
            letGo();
            EXPECT_EQ(yearValue(QStringLiteral("SELECT count(*) FROM BUCHUNGEN")), QStringLiteral("0"));
            const struct
            {
                const char *field, *shown;
            } kept[] = {{"txtBUCHTEXT", "Barabhebung"},
                        {"txtBETRAG", "10,00"},
                        {"txtKONTO", "1000"},
                        {"txtGEGENKONTO", "1200"}};
            for (const auto &typed : kept)
                EXPECT_EQ(field(typed.field)->Text(), QLatin1String(typed.shown)) << typed.field;
            messages.clear();
            errors.Clear();
        }

        ASSERT_TRUE(userinput::clickButton(*window, "cmdBuchen"));
        EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
        EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
        EXPECT_EQ(yearValue(QStringLiteral("SELECT BUCHTEXT || '|' || KONTO || '|' || GEGENKONTO || '|' || "
                                           "BETRAGSOLL || '|' || BETRAGHABEN FROM BUCHUNGEN")),
                  QStringLiteral("Barabhebung|1000|1200|10.0|10.0"));
        EXPECT_EQ(label("lblSUMMEBUCHUNGEN"), QStringLiteral("Stapel enthält: 1 Buchungen"));
    }
}

// Every field that checks what was typed against a file says that the file is in use when it cannot read it, and
// keeps the text and the cursor: no cost centre, tax key or member is refused as unknown, no key emptied. Once the
// file is let go, leaving the field again finds what was typed. The tax keys are first read under the hold: a list
// that could not be read is not kept as the year's.
TEST_F(BookingEntryHeldFile, AFieldThatCannotReadItsFileKeepsItsTextAndTheCursor)
{
    const struct
    {
        const char *what;
        const char *field;
        const char *typed;
        bool memberDatabase;
        const char *shown; // what the field or its label shows once it is read
    } cases[] = {
        {"a cost centre", "txtKostenstelle1", "10", false, "Jugend"},
        {"a tax key", "txtID_STEUER", "3", false, "Umsatzsteuer"},
        {"a member", "txtMitgliedsnummer", "7", true, "[7]  Becker, Anna"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        openEntry();
        messages.clear();
        // The material account opens the cost fields of the account side.
        typeAndEnter("txtKONTO", QStringLiteral("4400"));
        ASSERT_TRUE(messages.empty()) << lastMessage().toStdString();
        hold(c.memberDatabase ? memberFile : yearFile, "BEGIN EXCLUSIVE");
        ASSERT_FALSE(HasFatalFailure());
        typeAndEnter(c.field, QString::fromLatin1(c.typed));
        ASSERT_EQ(messages.size(), 1u) << lastMessage().toStdString();
        EXPECT_EQ(messages.front().text.toStdString(), checkStopped.toStdString());
        EXPECT_EQ(focusName(), QLatin1String(c.field));
        EXPECT_EQ(field(c.field)->Text(), QLatin1String(c.typed));

        letGo();
        messages.clear();
        errors.Clear();
        press(Qt::Key_Return);
        EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
        EXPECT_NE(focusName(), QLatin1String(c.field));
        const QString shown = QLatin1String(c.field) == QLatin1String("txtID_STEUER")         ? label("lblSTEUERPROZ")
                              : QLatin1String(c.field) == QLatin1String("txtMitgliedsnummer") ? label("lblMitglied")
                                                                                              : field(c.field)->Text();
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
        window.reset();
    }
}

} // namespace

// The frame's "Aktualisieren" while another program holds the year's file: bookings that could not be read anew are
// no empty batch. The grid keeps the stored booking, and the change typed into it stays in the form, to be saved
// once the file is let go.
TEST_F(BookingEntryHeldFile, AReadingAgainThatFailsKeepsTheGridAndTheBookingBeingChanged)
{
    openEntry();
    ASSERT_TRUE(userinput::typeInto(*field("txtBUCHTEXT")->textBox(), QStringLiteral("Barabhebung")));
    ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG")->textBox(), QStringLiteral("10")));
    press(Qt::Key_Plus, Qt::KeypadModifier);
    typeAndEnter("txtKONTO", QStringLiteral("1000"));
    typeAndEnter("txtGEGENKONTO", QStringLiteral("1200"));
    ASSERT_TRUE(userinput::clickButton(*window, "cmdBuchen"));
    ASSERT_EQ(yearValue(QStringLiteral("SELECT count(*) FROM BUCHUNGEN")), QStringLiteral("1"));
    ASSERT_TRUE(userinput::clickRowShowing(*entry().Grid(), QStringLiteral("BUCHTEXT"), QStringLiteral("Barabhebung")));
    ASSERT_TRUE(userinput::typeInto(*field("txtBUCHTEXT")->textBox(), QStringLiteral("Abhebung Bank")));

    hold(yearFile, "BEGIN EXCLUSIVE");
    ASSERT_FALSE(HasFatalFailure());
    window->Reload();
    letGo();
    EXPECT_EQ(entry().Grid()->RowCount(), 2);
    EXPECT_EQ(entry().Grid()->CellText(1, QStringLiteral("BUCHTEXT")), QStringLiteral("Barabhebung"));
    EXPECT_EQ(field("txtBUCHTEXT")->Text(), QStringLiteral("Abhebung Bank"));

    errors.Clear();
    messages.clear();
    answers = {platform::vbYes};
    ASSERT_TRUE(userinput::clickButton(*window, "cmdBuchen"));
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(yearValue(QStringLiteral("SELECT group_concat(BUCHTEXT) FROM BUCHUNGEN")),
              QStringLiteral("Abhebung Bank"));
}

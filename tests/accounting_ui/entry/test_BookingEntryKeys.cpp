// The keys of the booking entry as a table of key sequences: the keypad's plus and minus are commands in the amount
// and the document number; in the amount the main keyboard's are too, behind an amount, while a leading minus is the
// amount's sign, also one typed over the whole amount; and leaving the amount without a side asks for one, naming the
// keys that give it.

#include "BookingEntryFixture.h"

namespace {

class BookingEntryKeys : public BookingEntryFixture
{
};

TEST_F(BookingEntryKeys, KeypadSignsAreCommandsAndTheMainKeyboardsTooBehindAnAmount)
{
    struct Case
    {
        const char *what;
        const char *field;
        const char *typed;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *text;          // the field's text afterwards
        const char *amountCaption; // the amount's caption afterwards
        const char *accountCaption;
        const char *focus; // where the cursor is afterwards
    };
    const Case cases[] = {
        {"keypad plus on an amount", "txtBETRAG", "119", Qt::Key_Plus, Qt::KeypadModifier, "119,00", "Betrag (+)",
         "Konto (SOLL)", "txtKONTO"},
        {"keypad minus on an amount", "txtBETRAG", "12,5", Qt::Key_Minus, Qt::KeypadModifier, "12,50", "Betrag (-)",
         "Konto (HABEN)", "txtKONTO"},
        {"keypad plus on 0,00 stays", "txtBETRAG", "0,00", Qt::Key_Plus, Qt::KeypadModifier, "0,00", "Betrag (+)",
         "Konto (SOLL)", "txtBETRAG"},
        {"plus of the main keyboard behind an amount", "txtBETRAG", "12", Qt::Key_Plus, Qt::NoModifier, "12,00",
         "Betrag (+)", "Konto (SOLL)", "txtKONTO"},
        {"minus of the main keyboard behind an amount", "txtBETRAG", "12,5", Qt::Key_Minus, Qt::NoModifier, "12,50",
         "Betrag (-)", "Konto (HABEN)", "txtKONTO"},
        {"minus of the main keyboard behind a negative amount", "txtBETRAG", "-7", Qt::Key_Minus, Qt::NoModifier,
         "-7,00", "Betrag (-)", "Konto (HABEN)", "txtKONTO"},
        {"a leading minus of the main keyboard is the sign", "txtBETRAG", "", Qt::Key_Minus, Qt::NoModifier, "-",
         "Betrag", "Konto", "txtBETRAG"},
        {"keypad plus on an empty number", "txtBELEG_NR", "", Qt::Key_Plus, Qt::KeypadModifier, "1", "Betrag", "Konto",
         "txtBELEG_NR"},
        {"keypad minus on 1", "txtBELEG_NR", "1", Qt::Key_Minus, Qt::KeypadModifier, "0", "Betrag", "Konto",
         "txtBELEG_NR"},
        {"plus of the main keyboard in the number", "txtBELEG_NR", "17", Qt::Key_Plus, Qt::NoModifier, "17+", "Betrag",
         "Konto", "txtBELEG_NR"},
    };
    openEntry();
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        entry().setParentObj(batch->Buchungen());
        basisTextbox *target = field(test.field);
        ASSERT_TRUE(userinput::typeInto(*target->textBox(), QString::fromLatin1(test.typed)));
        press(test.key, test.modifiers);
        EXPECT_EQ(target->Text(), QLatin1String(test.text));
        EXPECT_EQ(field("txtBETRAG")->Caption(), QLatin1String(test.amountCaption));
        EXPECT_EQ(field("txtKONTO")->Caption(), QLatin1String(test.accountCaption));
        EXPECT_EQ(focusName(), QLatin1String(test.focus));
        EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
        messages.clear();
    }
}

TEST_F(BookingEntryKeys, AnAmountLeftWithoutItsSideAsksForOneNamingTheKeysAndKeepsWhatWasTyped)
{
    openEntry();
    ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG")->textBox(), QStringLiteral("25")));
    press(Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text,
              QStringLiteral("Bitte bestätigen Sie die Eingabe mit + oder -: + hinter dem Betrag bucht ihn im Soll, - "
                             "im Haben, auf der Haupttastatur wie auf dem Ziffernblock. Ein - vor dem Betrag ist sein "
                             "Vorzeichen."));
    EXPECT_EQ(focusName(), QStringLiteral("txtBETRAG"));
    EXPECT_EQ(field("txtBETRAG")->Text(), QStringLiteral("25"));
    // The main keyboard's plus, typed where the cursor was left, confirms; the account typed next stays.
    press(Qt::Key_Plus);
    EXPECT_EQ(field("txtBETRAG")->Text(), QStringLiteral("25,00"));
    ASSERT_EQ(focusName(), QStringLiteral("txtKONTO"));
    type(QStringLiteral("1000"));
    press(Qt::Key_Return);
    EXPECT_EQ(field("txtKONTO")->Text(), QStringLiteral("1000"));
    EXPECT_EQ(label("lblKONTOBEZ"), QStringLiteral("Kasse"));
    EXPECT_EQ(messages.size(), 1u) << lastMessage().toStdString();
}

// The amount's text selected as a whole (by the keyboard, or as the field shows itself when the cursor comes back):
// a "-" of the main keyboard begins a new amount with its sign, so "-250,00+" typed over "100,00" is the amount
// -250,00 on the debit side, and nothing typed reaches the account. A "+" over it, and the keypad's signs, give the
// side of the amount that stands, as does a "-" while the amount waits for its side after the message.
TEST_F(BookingEntryKeys, AMinusTypedOverTheWholeAmountBeginsANewAmount)
{
    struct Case
    {
        const char *what;
        bool refusedFirst; // Return without a side first: the amount waits for its side
        QString typed;     // over the whole amount, main keyboard
        Qt::KeyboardModifiers modifiers;
        const char *amount;
        const char *amountCaption;
        const char *focus;
    };
    const Case cases[] = {
        {"a new amount with its sign, then plus", false, QStringLiteral("-250,00+"), Qt::NoModifier, "-250,00",
         "Betrag (+)", "txtKONTO"},
        {"a new amount, then minus behind it", false, QStringLiteral("-30-"), Qt::NoModifier, "-30,00", "Betrag (-)",
         "txtKONTO"},
        {"plus over the amount gives its side", false, QStringLiteral("+"), Qt::NoModifier, "100,00", "Betrag (+)",
         "txtKONTO"},
        {"the keypad's minus over the amount gives its side", false, QStringLiteral("-"), Qt::KeypadModifier, "100,00",
         "Betrag (-)", "txtKONTO"},
        {"minus over the amount that waits for its side", true, QStringLiteral("-"), Qt::NoModifier, "100,00",
         "Betrag (-)", "txtKONTO"},
    };
    openEntry();
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        entry().setParentObj(batch->Buchungen());
        QLineEdit *amount = field("txtBETRAG")->textBox();
        ASSERT_TRUE(userinput::typeInto(*amount, QStringLiteral("100,00")));
        if (test.refusedFirst) {
            press(Qt::Key_Return);
            ASSERT_EQ(messages.size(), 1u);
            ASSERT_EQ(focusName(), QStringLiteral("txtBETRAG"));
            messages.clear();
        }
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(amount->selectedText(), amount->text());
        for (const QChar key : test.typed)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1(), test.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(field("txtBETRAG")->Text(), QLatin1String(test.amount));
        EXPECT_EQ(field("txtBETRAG")->Caption(), QLatin1String(test.amountCaption));
        EXPECT_EQ(focusName(), QLatin1String(test.focus));
        EXPECT_EQ(field("txtKONTO")->Text(), QString()) << "nothing typed reaches the account";
        EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
        messages.clear();
    }
}

TEST_F(BookingEntryKeys, AnAccountTypedByNumberShowsItsNameAtOnce)
{
    openEntry();
    ASSERT_TRUE(userinput::typeInto(*field("txtKONTO")->textBox(), QStringLiteral("120")));
    EXPECT_EQ(label("lblKONTOBEZ"), QString()) << "no account 120";
    QTest::keyClick(field("txtKONTO")->textBox(), Qt::Key_0);
    EXPECT_EQ(label("lblKONTOBEZ"), QStringLiteral("Bank"));
    EXPECT_EQ(label("lblKONTOWKZ"), QStringLiteral("EUR"));
    EXPECT_EQ(label("lblKONTOSUM"), QStringLiteral("0,00"));
}

TEST_F(BookingEntryKeys, TheEnterChainSkipsWhatIsLockedOrHidden)
{
    // With the batch's account held fast the chain goes from the amount to the account's cost objects' successor.
    batch->setKZKONTOFIX(true);
    batch->Apply();
    openEntry();
    EXPECT_TRUE(field("txtKONTO")->ReadOnly());
    ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG")->textBox(), QStringLiteral("10")));
    press(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(focusName(), QStringLiteral("txtKostenstelle1")) << "the account is skipped";

    // Without tax keys and member links the chain ends at the contra side's cost unit and goes to "Buchen".
    client->setKZBU_UST(false);
    client->setKZBU_OP(false);
    client->Apply();
    entry().setParentObj(batch->Buchungen());
    ASSERT_TRUE(userinput::typeInto(*field("txtKostentraeger2")->textBox(), QString()));
    press(Qt::Key_Return);
    EXPECT_EQ(focusName(), QStringLiteral("cmdBuchen"));
}

} // namespace

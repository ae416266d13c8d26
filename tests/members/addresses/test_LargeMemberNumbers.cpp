// Member numbers as users type them, up to the last whole number of 64 bits: 2^53 + 1, the first a double cannot
// hold, typed in the record, stored, read back and listed digit for digit; a number beyond 64 bits refused with
// the field's name.

#include "AddressModuleFixture.h"

#include "tavoro/members/clsADRESSEN.h"

namespace {

class LargeMemberNumbers : public AddressModuleFixture
{
protected:
    // Types the number into Anna's record and saves; the window closes either way.
    void typeNumber(const QString &number)
    {
        openWindow(1);
        showModal([this, &number](fPerson &) {
            click("cmdAendern");
            type("txtMITGL_NR", number);
            click("cmdSpeichern");
            click("cmdAbbrechen");
            click("cmdSchliessen");
        });
    }

    // The list as the address module shows it after a fresh read.
    void reopenModule()
    {
        loadList();
        module = std::make_unique<members::addresses::conADR>();
        module->resize(1000, 600);
        module->setParentObj(list);
    }
};

TEST_F(LargeMemberNumbers, ANumberADoubleCannotHoldIsTypedStoredReadAndListedUnchanged)
{
    struct Case
    {
        const char *typed;
        qint64 number;
    };
    const Case cases[] = {
        {"9007199254740993", 9007199254740993LL},       // 2^53 + 1
        {"9223372036854775807", 9223372036854775807LL}, // the largest of 64 bits
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromLatin1(c.typed);
        typeNumber(typed);
        ASSERT_EQ(errors.Count(), 0) << errorText();
        // Stored as a whole number, not as the nearest double.
        const QVariant kept = stored(anna, "MITGL_NR");
        EXPECT_EQ(kept.typeId(), QMetaType::LongLong);
        EXPECT_EQ(kept.toLongLong(), c.number);

        reopenModule();
        const auto read = list->Item(1);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->MITGL_NR(), c.number);
        EXPECT_EQ(dataGrid().CellText(1, QStringLiteral("Mitgliedsnummer")), typed);
        // The list's search by number finds exactly her, not a neighbour's number.
        clsADRESSEN found;
        found.setParent(application.get());
        found.Search(typed, QString());
        ASSERT_EQ(found.CountAll(), 1);
        EXPECT_EQ(found.Item(1)->ID(), anna);
        // The record shows it again as typed.
        openWindow(1);
        showModal([this, &typed](fPerson &) {
            selectTab(fPerson::TabAdr1);
            EXPECT_EQ(textbox("txtMITGL_NR")->Text(), typed);
            click("cmdSchliessen");
        });
    }
    // The history keeps the change digit for digit.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY WHERE TABELLE = 'ADRESSEN' AND FELD = 'MITGL_NR' "
                                    "AND WERTNEU = '9007199254740993'"))
                  .toInt(),
              1);
}

TEST_F(LargeMemberNumbers, ANumberBeyondSixtyFourBitsIsRefusedNamingTheField)
{
    for (const char *typed : {"9223372036854775808", "123456789012345678901234567890"}) {
        SCOPED_TRACE(typed);
        errors.Clear();
        typeNumber(QString::fromLatin1(typed));
        ASSERT_EQ(errors.Count(), 1) << errorText();
        EXPECT_EQ(errors.Item(1)->DescriptionOriginal,
                  QStringLiteral("Überlauf: \"%1\" ist zu groß für \"Mitglieds-Nr\".").arg(QLatin1String(typed)));
        // Nothing written: Anna keeps her number.
        EXPECT_EQ(stored(anna, "MITGL_NR").toLongLong(), 101);
    }
}

} // namespace

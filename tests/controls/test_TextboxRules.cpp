// The input field's key filter and leave formatting as pure rules, format by format.
#include "controls/basisTextboxRules.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

// Runs tables of sample inputs through free functions that decide on keys, negate, clamp and
// format numbers, and complete dates. A row struct holds the input and the expected answer, a
// parameterised suite turns each row into a test of its own, and the test body hands the row to
// one function and compares. The row's name or text goes into the failure message, since the body
// is the same for the whole table. The minus key is tested apart, with inputs changed in steps or
// listed in a local array. The date table alone needs shared state: a fixed clock, set before a
// case and reset after it.
struct FilterCase
{
    const char *name;
    int format;
    // Empty leaves the decision to the format; a filled list takes its place, so integer format 1
    // accepts a comma once the list has one. Two rows go beyond the list: the apostrophe is
    // refused though listed, and amount format 2 takes a point that is not listed, provided the
    // list has a comma.
    QString allowed;
    // 0 means no limit: "12" with 0 still takes a comma. With 10, a text of ten characters refuses
    // a further letter but still takes backspace.
    int maxLength;
    QString text;
    // Number of selected characters, which the typed key would replace. With 3 of ten selected a
    // full field has room again, and with all 4 of "12,5" selected a new comma is no second one.
    int selection;
    bool readOnly;
    // A character code; 8 is backspace.
    int key;
    bool accepted;
};

class KeyFilterTable : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(KeyFilterTable, DecidesAsTheFormatSays)
{
    const FilterCase &c = GetParam();
    // Filled by position, and in another order than the row: text and selection come first, format
    // and allowed characters last. The selection's start is not given here, so the rows of this
    // table cannot tell where in the text a selection lies.
    KeyFilterInput input{c.text, c.selection, c.readOnly, c.maxLength, c.format, c.allowed};
    EXPECT_EQ(acceptsKey(input, c.key), c.accepted) << c.name;
}

// Neighbouring rows mostly differ in one value, so a failure points at one rule. For the point in
// an amount: "7" with the comma allowed takes it, "7,5" refuses it because the comma is already
// there, a list without a comma refuses it, and so does text format 0 with the same list.
INSTANTIATE_TEST_SUITE_P(
    Formats, KeyFilterTable,
    ::testing::Values(
        FilterCase{"text takes letters", 0, {}, 0, {}, 0, false, 'a', true},
        FilterCase{"text refuses the apostrophe", 0, {}, 0, {}, 0, false, '\'', false},
        FilterCase{"integer takes digits", 1, {}, 0, {}, 0, false, '7', true},
        FilterCase{"integer refuses the comma", 1, {}, 0, {}, 0, false, ',', false},
        FilterCase{"integer refuses the minus", 1, {}, 0, {}, 0, false, '-', false},
        FilterCase{"amount takes a first comma", 2, {}, 0, "12", 0, false, ',', true},
        FilterCase{"amount refuses a second comma", 2, {}, 0, "12,5", 0, false, ',', false},
        FilterCase{"amount takes a comma over the selected one", 2, {}, 0, "12,5", 4, false, ',', true},
        FilterCase{"amount never types the minus", 2, {}, 0, "12", 0, false, '-', false},
        FilterCase{"amount takes a point before the comma", 2, {}, 0, "1", 0, false, '.', true},
        FilterCase{"amount refuses a point after the comma", 2, {}, 0, "1,5", 0, false, '.', false},
        FilterCase{"decimal takes a point before the comma", 5, {}, 0, "7", 0, false, '.', true},
        FilterCase{"amount refuses a letter", 2, {}, 0, "1", 0, false, 'a', false},
        FilterCase{"date takes the point", 3, {}, 0, "1", 0, false, '.', true},
        FilterCase{"date refuses the comma", 3, {}, 0, "1", 0, false, ',', false},
        FilterCase{"choice refuses digits", 4, {}, 0, {}, 0, false, '1', false},
        FilterCase{"choice refuses backspace", 4, {}, 0, "x", 0, false, 8, false},
        FilterCase{"decimal takes a first comma", 5, {}, 0, "3", 0, false, ',', true},
        FilterCase{"decimal refuses the minus", 5, {}, 0, "3", 0, false, '-', false},
        FilterCase{"unknown format takes backspace", 9, {}, 0, "x", 0, false, 8, true},
        FilterCase{"unknown format refuses digits", 9, {}, 0, {}, 0, false, '1', false},
        FilterCase{"backspace in integer", 1, {}, 0, "1", 0, false, 8, true},
        FilterCase{"read-only refuses everything", 0, {}, 0, {}, 0, true, 'a', false},
        FilterCase{"read-only refuses backspace", 0, {}, 0, "a", 0, true, 8, false},
        FilterCase{"allowed chars replace the format", 1, "0123456789,", 0, "1", 0, false, ',', true},
        FilterCase{"allowed chars refuse the rest", 0, "0123456789,", 0, {}, 0, false, 'a', false},
        FilterCase{"an amount's allowed comma takes a point before it", 2, "0123456789,", 0, "7", 0, false, '.', true},
        FilterCase{"an amount's allowed comma refuses a point after it", 2, "0123456789,", 0, "7,5", 0, false, '.',
                   false},
        FilterCase{"allowed chars without a comma take no point", 2, "0123456789", 0, "7", 0, false, '.', false},
        FilterCase{"a text's allowed comma takes no point", 0, "0123456789,", 0, "7", 0, false, '.', false},
        FilterCase{"allowed chars are case-sensitive", 0, "JN", 0, {}, 0, false, 'j', false},
        FilterCase{"apostrophe refused though allowed", 0, "'a", 0, {}, 0, false, '\'', false},
        FilterCase{"full field refuses", 0, {}, 10, "0123456789", 0, false, 'a', false},
        FilterCase{"full field still takes backspace", 0, {}, 10, "0123456789", 0, false, 8, true},
        FilterCase{"a selection makes room", 0, {}, 10, "0123456789", 3, false, 'a', true}));

struct NegateCase
{
    QString text;
    // No value means that the text is not negated, which differs from an empty result.
    std::optional<QString> negated;
};

class NegateTable : public ::testing::TestWithParam<NegateCase>
{
};

TEST_P(NegateTable, MinusKeyNegatesNumbersOnly)
{
    EXPECT_EQ(negatedAmount(GetParam().text), GetParam().negated) << GetParam().text.toStdString();
}

// A negated amount comes back fully formatted: "1234,5" gains the thousands' dot and a second
// decimal as "-1.234,50". Zero takes the sign too. A second minus does not turn "-5" positive
// again; it gives no value, like empty text and letters.
INSTANTIATE_TEST_SUITE_P(Amounts, NegateTable,
                         ::testing::Values(NegateCase{"12,50", QString("-12,50")}, NegateCase{"0", QString("-0,00")},
                                           NegateCase{"1234,5", QString("-1.234,50")}, NegateCase{"", std::nullopt},
                                           NegateCase{"-5", std::nullopt}, NegateCase{"abc", std::nullopt}));

// One input is changed step by step, and each change is taken back before the next, so that every
// refusal has a single cause.
TEST(MinusKey, ReachesTheAmountRuleOnlyThroughTheFilter)
{
    KeyFilterInput input{"12", 0, false, 0, fmtAmount, {}};
    EXPECT_TRUE(acceptsMinusKey(input));
    input.readOnly = true;
    EXPECT_FALSE(acceptsMinusKey(input));
    // Must be undone first, or the refusal below would come from the read-only state and prove
    // nothing about the allowed characters.
    input.readOnly = false;
    // Even a list that names the minus switches the rule off: with allowed characters set, the key
    // is no longer the amount's sign change.
    input.allowedChars = "0123456789-";
    EXPECT_FALSE(acceptsMinusKey(input));
    // An empty list hands the decision back to the format, so the decimal format alone causes the
    // last refusal.
    input.allowedChars.clear();
    input.inputFormat = fmtDecimal;
    EXPECT_FALSE(acceptsMinusKey(input));
}

// The selection has to cover the whole text: 4 selected characters of "0,00" do, 2 of the five in
// "12,50" do not, whether they start at 0 or at 3. That start is the seventh value of the input,
// given in the two rows with a partial selection.
TEST(MinusKey, StartsTheAmountOverAnEmptyOrWhollySelectedText)
{
    const struct
    {
        const char *what;
        KeyFilterInput input;
        bool starts;
    } cases[] = {
        {"an empty field", {"", 0, false, 0, fmtAmount, {}}, true},
        {"the whole text selected", {"0,00", 4, false, 0, fmtAmount, {}}, true},
        {"the digits before the comma selected", {"12,50", 2, false, 0, fmtAmount, {}, 0}, false},
        {"the cents selected", {"12,50", 2, false, 0, fmtAmount, {}, 3}, false},
        {"no selection", {"12,50", 0, false, 0, fmtAmount, {}}, false},
        {"a read-only field", {"", 0, true, 0, fmtAmount, {}}, false},
        {"a decimal field", {"", 0, false, 0, fmtDecimal, {}}, false},
    };
    // EXPECT lets the loop go on after a failure, so one run shows all rows that are wrong.
    for (const auto &c : cases)
        EXPECT_EQ(minusStartsAmount(c.input), c.starts) << c.what;
}

struct ClampCase
{
    QString text;
    // Both limits 0 mean no limits, not a range that holds just 0: "999" stays "999".
    int min;
    int max;
    QString expected;
};

class ClampTable : public ::testing::TestWithParam<ClampCase>
{
};

TEST_P(ClampTable, HoldsNumbersWithinTheLimits)
{
    const ClampCase &c = GetParam();
    EXPECT_EQ(clampInteger(c.text, c.min, c.max), c.expected) << c.text.toStdString();
}

// Numbers outside go to the nearer limit: within 1 to 12, "15" becomes "12" and "0" becomes "1".
// Text that is no number, the empty one included, comes back unchanged instead of being turned
// into the lower limit.
INSTANTIATE_TEST_SUITE_P(Limits, ClampTable,
                         ::testing::Values(ClampCase{"15", 1, 12, "12"}, ClampCase{"0", 1, 12, "1"},
                                           ClampCase{"7", 1, 12, "7"}, ClampCase{"abc", 1, 12, "abc"},
                                           ClampCase{"999", 0, 0, "999"}, ClampCase{"0", 0, 0, "0"},
                                           ClampCase{"", 1, 12, ""}));

struct AmountCase
{
    QString text;
    QString expected;
    // When set, digits without a separator count as cents: "7" gives "0,07" and "1234567" gives
    // "12.345,67". A separator in the text switches this off, so "5," is "5,00". Empty text
    // becomes "0,00" here but stays empty without the flag.
    bool commercialComma = false;
};

class AmountTable : public ::testing::TestWithParam<AmountCase>
{
};

TEST_P(AmountTable, FormatsWithTheDecimalComma)
{
    EXPECT_EQ(formatAmount(GetParam().text, GetParam().commercialComma), GetParam().expected)
        << GetParam().text.toStdString() << (GetParam().commercialComma ? " (commercial comma)" : "");
}

// Text that is no well-formed amount comes back as typed: "12.34,5" has a group of two before the
// comma, "1.2345" has four digits after its point, and "1,2,3" has two commas.
INSTANTIATE_TEST_SUITE_P(Amounts, AmountTable,
                         ::testing::Values(AmountCase{"12,5", "12,50"}, AmountCase{"1234567", "1.234.567,00"},
                                           AmountCase{"0", "0,00"}, AmountCase{"-3", "-3,00"}, AmountCase{",5", "0,50"},
                                           AmountCase{"", ""}, AmountCase{"x1", "x1"}, AmountCase{"7", "0,07", true},
                                           AmountCase{"1234567", "12.345,67", true}, AmountCase{"5,", "5,00", true},
                                           AmountCase{"", "0,00", true}, AmountCase{"1,2,3", "1,2,3", true},
                                           // A point as a German user means it: the thousands' dots between groups of
                                           // three go, a point before one or two digits is the decimal comma.
                                           AmountCase{"1.234,56", "1.234,56"}, AmountCase{"1.234", "1.234,00"},
                                           AmountCase{"1.234.567,8", "1.234.567,80"}, AmountCase{"7.50", "7,50"},
                                           AmountCase{"7.5", "7,50"}, AmountCase{".5", "0,50"},
                                           AmountCase{"-1.234,5", "-1.234,50"}, AmountCase{"12.34,5", "12.34,5"},
                                           AmountCase{"1.2345", "1.2345"}, AmountCase{"7.50", "7,50", true},
                                           AmountCase{"1.234,56", "1.234,56", true}));

struct DateCase
{
    QString text;
    // No value means refused. Empty text is not refused: it yields an empty string, so a field may
    // be left blank.
    std::optional<QString> expected;
};

class DateTable : public ::testing::TestWithParam<DateCase>
{
protected:
    // Rows without a year take it from the clock: "0102" becomes 01.02.2026 only while the current
    // year is 2026. Without the fixed day the expected texts would go stale.
    void SetUp() override { platform::setFixedNow(QDateTime(QDate(2026, 12, 13), QTime(9, 0))); }
    // Runs after a failed case too, so the fixed day does not stay set for tests that follow in
    // the same process.
    void TearDown() override { platform::setFixedNow(QDateTime()); }
};

TEST_P(DateTable, CompletesOrRefuses)
{
    EXPECT_EQ(completeDate(GetParam().text), GetParam().expected) << GetParam().text.toStdString();
}

// Two digits of a year are read in this century, "010225" as 2025, while four are kept, as in
// 1999. "3102" has the right length but names 31 February and is refused; "12" has a day without a
// month.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateTable,
    ::testing::Values(DateCase{"", QString("")}, DateCase{"0102", QString("01.02.2026")},
                      DateCase{"010225", QString("01.02.2025")}, DateCase{"01021999", QString("01.02.1999")},
                      DateCase{"1.3.", QString("01.03.2026")}, DateCase{"5.6.27", QString("05.06.2027")},
                      DateCase{"13.12.2026", QString("13.12.2026")}, DateCase{"3102", std::nullopt},
                      DateCase{"12", std::nullopt}, DateCase{"abcd", std::nullopt}));

} // namespace

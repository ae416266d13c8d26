// A value placed into a variant is the variant QVariant(value) makes, whatever the variant held before.

#include "platform/PlacedValue.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct PlacedCase
{
    const char *name;
    QVariant expected;
    std::function<void(QVariant &)> place;
};

std::vector<PlacedCase> placedCases()
{
    const QString text = QStringLiteral("Müller-Lüdenscheidt");
    const QDateTime when(QDate(2026, 12, 14), QTime(10, 30, 5), Qt::UTC);
    const QByteArray bytes("\x00\x01Blob", 6);
    return {
        {"text", QVariant(text), [text](QVariant &slot) { variants::place(slot, QString(text)); }},
        {"empty text", QVariant(QString()), [](QVariant &slot) { variants::place(slot, QString()); }},
        {"whole number", QVariant(qint32(-42)), [](QVariant &slot) { variants::place(slot, qint32(-42)); }},
        {"long number", QVariant(qint64(1) << 40), [](QVariant &slot) { variants::place(slot, qint64(1) << 40); }},
        {"double", QVariant(12.5), [](QVariant &slot) { variants::place(slot, 12.5); }},
        {"truth value", QVariant(false), [](QVariant &slot) { variants::place(slot, false); }},
        {"date", QVariant(when), [when](QVariant &slot) { variants::place(slot, when); }},
        {"bytes", QVariant(bytes), [bytes](QVariant &slot) { variants::place(slot, bytes); }},
        {"nothing", QVariant(), [](QVariant &slot) { variants::clear(slot); }},
    };
}

// What the variant held before: nothing, a value held inside it, a text another variant shares, a list held
// outside it.
std::vector<std::pair<const char *, QVariant>> formerValues()
{
    return {{"nothing", QVariant()},
            {"a number", QVariant(7)},
            {"a shared text", QVariant(QStringLiteral("vorher"))},
            {"a list", QVariant(QVariantList{1, QStringLiteral("zwei")})}};
}

TEST(PlacedValue, IsTheVariantQVariantMakesAndLeavesCopiesOfTheFormerValueAlone)
{
    for (const auto &[formerName, former] : formerValues()) {
        for (const PlacedCase &c : placedCases()) {
            SCOPED_TRACE(std::string(c.name) + " over " + formerName);
            QVariant slot = former;
            const QVariant copyOfFormer = slot; // shares the former value's data
            c.place(slot);
            EXPECT_EQ(slot.typeId(), c.expected.typeId());
            EXPECT_EQ(slot.isNull(), c.expected.isNull());
            EXPECT_EQ(slot, c.expected);
            EXPECT_EQ(slot.toString(), c.expected.toString());
            EXPECT_EQ(copyOfFormer, former);

            // The placed value copies, and outlives the slot, as any variant does.
            const QVariant copy = slot;
            slot = QVariant();
            EXPECT_EQ(copy, c.expected);
        }
    }
}

} // namespace

#include "UsersClubFixture.h"

#include "controls/basisTextbox.h"
#include "forms/TypedAmount.h"

#include <gtest/gtest.h>

namespace {

class TypedAmount : public UsersClubFixture
{
};

TEST_F(TypedAmount, LeavingAFieldShowsWhatTheUserTypedWithTheirCommaOption)
{
    basisTextbox field;
    ASSERT_FALSE(forms::typesCommercialComma(application.get()));

    const std::shared_ptr<clsUSERItem> admin = createUser(QStringLiteral("admin"));
    admin->setKZKAUFMAENNISCHESKOMMA(true);
    admin->Apply();
    ASSERT_TRUE(forms::typesCommercialComma(application.get()));
    field.setText(QStringLiteral("123456"));
    EXPECT_TRUE(forms::formatTypedAmount(field, forms::typesCommercialComma(application.get())));
    EXPECT_EQ(field.Text(), QStringLiteral("1.234,56"));

    field.setText(QStringLiteral("12x"));
    EXPECT_FALSE(forms::formatTypedAmount(field, true));
    EXPECT_EQ(field.Text(), QStringLiteral("12x"));

    EXPECT_FALSE(forms::typesCommercialComma(nullptr));
}

} // namespace

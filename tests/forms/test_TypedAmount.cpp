#include "UsersClubFixture.h"

#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "forms/TypedAmount.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>

namespace {

class TypedAmount : public UsersClubFixture
{
};

TEST_F(TypedAmount, AnAmountFieldReadsWhatItsUserTypedWithTheirCommaOption)
{
    const std::shared_ptr<clsUSERItem> admin = createUser(QStringLiteral("admin"));
    ASSERT_FALSE(forms::typesCommercialComma(application.get()));
    EXPECT_FALSE(forms::typesCommercialComma(nullptr));
    admin->setKZKAUFMAENNISCHESKOMMA(true);
    admin->Apply();
    ASSERT_TRUE(forms::typesCommercialComma(application.get()));

    QWidget window;
    auto *amount = new basisTextbox(&window);
    auto *next = new basisTextbox(&window);
    amount->setInputFormat(controls::fmtAmount);
    amount->setCommercialComma(forms::typesCommercialComma(application.get()));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testtime::bound(5000)));
    amount->setFocus();
    QTest::keyClicks(amount->findChild<QLineEdit *>(), QStringLiteral("123456"));
    next->setFocus();
    EXPECT_EQ(amount->Text(), QStringLiteral("1.234,56"));
}

} // namespace

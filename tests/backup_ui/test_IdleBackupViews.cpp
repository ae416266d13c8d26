// The idle views of the backup family: a registry entry that names one opens an empty program; "Neu" of the export
// and restore views says that the user may not, the empty view does nothing.

#include "MemberBackupFixture.h"

#include "backup/conDASI.h"
#include "backup/IdleViews.h"
#include "shell/ContentRegistry.h"

#include <QMetaObject>

namespace {

class IdleBackupViews : public MemberBackupFixture
{
};

TEST_F(IdleBackupViews, OpenEmptyAndRefuseANewEntry)
{
    backupscreens::registerScreens();
    struct Case
    {
        const char *progId;
        const char *panel;
        const char *answer;
    };
    const Case cases[] = {
        {"Tavoro.conDASIEX", "bapiDASIExportGrid", "Sie besitzen kein Recht ein Datenexport durchzuführen."},
        {"Tavoro.conDASIRUECK", "bapiDASIRestoreGrid",
         "Sie besitzen kein Recht eine Datenrücksicherung durchzuführen."},
        {"Tavoro.conDASIOV", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.progId);
        std::unique_ptr<QWidget> content(shell::createContent(QLatin1String(c.progId)));
        auto *view = qobject_cast<backupscreens::IdleBackupView *>(content.get());
        ASSERT_NE(view, nullptr);
        view->setParentObj(club());
        if (c.panel) {
            ASSERT_NE(view->Panel(), nullptr);
            EXPECT_EQ(view->Panel()->objectName(), QLatin1String(c.panel));
            EXPECT_EQ(view->Panel()->Grid()->RowCount(), 0);
        } else {
            EXPECT_EQ(view->Panel(), nullptr);
        }
        messages.clear();
        ASSERT_TRUE(QMetaObject::invokeMethod(view, "AddNew"));
        if (c.answer) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QString::fromUtf8(c.answer));
        } else {
            EXPECT_TRUE(messages.empty());
        }
        EXPECT_TRUE(formsShown.isEmpty());
    }
}

} // namespace

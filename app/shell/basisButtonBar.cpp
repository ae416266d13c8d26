/*
 * Shows the programs of a registry as buttons in groups and reports which one was clicked.
 * setParentObj stores the registry and has rebuild fill the bar; each button carries its program's
 * registry position as a tag. ButtonBar_ItemClick reads that tag, fetches the program from the
 * registry and emits ButtonClick. The tags hold only while the registry keeps its order, so after
 * a change there the registry has to be set again.
 */
#include "shell/basisButtonBar.h"

#include "controls/basisTextboxMetrics.h"
#include "platform/GroupButtonBar.h"
#include "shell/ContentRegistry.h"
#include "shell/ErrorSink.h"
#include "shell/ProgramPictures.h"
#include "spooler/ui/basisBorder.h"
#include "tavoro/core/clsPROGRAMME.h"

namespace {

const QString basisButtonBarName = QStringLiteral("basisButtonBar");
// The group that keeps the bar from ever being without one while it is rebuilt.
const QString kPlaceholder = QStringLiteral("DUMMY");

// The window layout, designed in twips.
constexpr int kWidth = controls::px(2250);
constexpr int kMargin = controls::px(45);

void reportInvalid(const QString &routine)
{
    // Each refused call is reported as the same error 5; only the routine name tells them apart.
    shell::ErrorSink::instance().ErrorHandling(5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"),
                                               basisButtonBarName, routine);
}

} // namespace

basisButtonBar::basisButtonBar(QWidget *parent)
    : QWidget(parent), m_border(new basisBorder(this)), m_buttonBar(new platform::GroupButtonBar(this))
{
    setObjectName(QStringLiteral("basisButtonBar"));
    m_buttonBar->setObjectName(QStringLiteral("ButtonBar"));
    m_buttonBar->setImages(shell::ProgramPictures());
    connect(m_buttonBar, &platform::GroupButtonBar::ItemClick, this, &basisButtonBar::ButtonBar_ItemClick);
    setFixedWidth(kWidth);
    XX_Resize();
}

// Gives the designed width only; rebuild may fix a bar wider than this when a group caption needs
// it.
int basisButtonBar::fixedWidth()
{
    return kWidth;
}

void basisButtonBar::setParentObj(const std::shared_ptr<clsPROGRAMME> &value)
{
    m_registry = value;
    XX_ClearForm();
    if (m_registry)
        rebuild();
}

QIcon basisButtonBar::Images(int Index) const
{
    // Pictures are numbered from 1: with 20 in the list, 1 to 20 are valid, while 0 and 21 are
    // reported and give an empty icon.
    if (Index < 1 || Index > m_buttonBar->Images().size()) {
        reportInvalid(QStringLiteral("Images (Get)"));
        return QIcon();
    }
    return m_buttonBar->Image(Index);
}

void basisButtonBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    XX_Resize();
}

void basisButtonBar::XX_Resize()
{
    m_border->setGeometry(rect());
    // The margin comes off on both sides: with a margin of 3, a width of 100 leaves 94. A bar
    // smaller than its two margins gets 0 instead of a negative size.
    m_buttonBar->setGeometry(kMargin, kMargin, qMax(0, width() - 2 * kMargin), qMax(0, height() - 2 * kMargin));
}

void basisButtonBar::XX_ClearForm()
{
    // The bar always keeps one group.
    while (m_buttonBar->GroupCount() > 1)
        m_buttonBar->RemoveGroup(1);
}

void basisButtonBar::rebuild()
{
    platform::GroupButtonBar &bar = *m_buttonBar;
    // Groups are then removed from the front until one is left, so the placeholder has to stand
    // behind the old ones.
    bar.AddGroup(kPlaceholder, QString());
    while (bar.GroupCount() > 1)
        bar.RemoveGroup(1);

    QString lastGroup;
    const qint32 count = m_registry->CountAll();
    for (qint32 position = 1; position <= count; ++position) {
        const std::shared_ptr<clsPROGRAMMEItem> program = m_registry->Item(int(position));
        if (!program || !shell::offersProgram(*program))
            continue;
        const QString groupKey = program->GRUPPE();
        // The group is looked up only when the key changes. For the keys A, A, B, A two groups are
        // made, and the fourth program joins the first group.
        if (groupKey != lastGroup) {
            // A group key that is already taken (the placeholder's, or a group that came earlier) adds no group;
            // its programs go to the group that has the key.
            if (bar.GroupPosition(groupKey) == 0) {
                const int added = bar.AddGroup(groupKey, groupKey);
                // A group takes its tool tip from the first offered program that brings its key.
                bar.setGroupToolTip(added, program->TOOLTIP());
            }
            lastGroup = groupKey;
        }
        const int group = bar.GroupPosition(groupKey);
        bool numbered = false;
        const int picture = program->ICONLARGE().trimmed().toInt(&numbered);
        const int item = bar.AddItem(group, program->PROGID(), program->TITEL(), numbered ? picture : 0);
        // The tag keeps the registry position, which differs from the item's place as soon as
        // programs are skipped or grouped: the program at position 5 may be item 2 of its group.
        bar.setItemTag(group, item, QString::number(position));
        // A picture number outside the list leaves the program without a picture.
        if (numbered && picture >= 1 && picture <= bar.Images().size())
            program->setImage(QVariant::fromValue(bar.Image(picture)));
    }

    // Two groups mean that a real one exists, so the placeholder can go; with no program offered
    // it stays as the only group. Removing it shifts the positions, so the current group is set
    // afterwards.
    if (bar.GroupCount() >= 2)
        bar.RemoveGroup(bar.GroupPosition(kPlaceholder));
    bar.setCurrentGroup(1);
    // The bar is as wide as its design, or as its longest group caption needs.
    setFixedWidth(qMax(kWidth, bar.captionWidth() + 2 * kMargin));
}

void basisButtonBar::markProgram(const QString &progId, const QString &group)
{
    // The first group holding the program wins. An empty id counts as not found in each group and
    // leads on to the group fallback below.
    for (int position = 1; position <= m_buttonBar->GroupCount(); ++position)
        if (const int item = progId.isEmpty() ? 0 : m_buttonBar->ItemPosition(position, progId); item > 0) {
            m_buttonBar->markItem(position, item);
            return;
        }
    // Positions count from 1, so 0, 0 names no item; the group, if the bar has it, is then opened
    // without a marked program.
    m_buttonBar->markItem(0, 0);
    if (const int position = group.isEmpty() ? 0 : m_buttonBar->GroupPosition(group); position > 0)
        m_buttonBar->setCurrentGroup(position);
}

bool basisButtonBar::shows(const QString &progId) const
{
    for (int position = 1; !progId.isEmpty() && position <= m_buttonBar->GroupCount(); ++position)
        if (m_buttonBar->ItemPosition(position, progId) > 0)
            return true;
    return false;
}

void basisButtonBar::ButtonBar_ItemClick(int group, int item)
{
    bool numbered = false;
    const int position = m_buttonBar->ItemTag(group, item).toInt(&numbered);
    const std::shared_ptr<clsPROGRAMMEItem> program =
        m_registry && numbered ? m_registry->Item(position) : std::shared_ptr<clsPROGRAMMEItem>();
    // Reached with null when the registry is not set, the tag is no number or the registry has no
    // program there; ButtonClick therefore never carries a null program.
    if (!program) {
        reportInvalid(QStringLiteral("ButtonBar_ItemClick"));
        return;
    }
    Q_EMIT ButtonClick(program);
}

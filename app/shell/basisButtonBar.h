#pragma once
// The program button bar down the left side of the main window: the programs of the registry that are shown, in
// their groups, each with its picture. A click on a program raises ButtonClick with its registry item.

#include "tavoro/core/clsPROGRAMME.h"

#include <memory>
#include <QIcon>
#include <QWidget>

class basisBorder;

namespace platform {
class GroupButtonBar;
}

class basisButtonBar : public QWidget
{
    Q_OBJECT
public:
    explicit basisButtonBar(QWidget *parent = nullptr);

    std::shared_ptr<clsPROGRAMME> ParentObj() const { return m_registry; }
    // Stores the registry and builds the bar anew from it; nullptr leaves the bar with one group.
    void setParentObj(const std::shared_ptr<clsPROGRAMME> &value);
    // The picture of that number (counted from 1) in the bar's picture list; a null icon, reported, for a number
    // outside it.
    QIcon Images(int Index) const;
    platform::GroupButtonBar *ButtonBar() const { return m_buttonBar; }
    // Marks the program of that ID as the one of the active window, its group open. A program the bar does not show
    // leaves no program marked and opens the group `group` (its registry entry's GRUPPE), so that the bar stays with
    // the window in front; none leaves the group.
    void markProgram(const QString &progId, const QString &group = QString());
    // Whether the bar shows the program of that ID.
    bool shows(const QString &progId) const;

    // The fixed width of the bar in pixels.
    static int fixedWidth();

Q_SIGNALS:
    void ButtonClick(const std::shared_ptr<clsPROGRAMMEItem> &Item);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void XX_Resize();
    void XX_ClearForm();
    void rebuild();
    void ButtonBar_ItemClick(int group, int item);

    basisBorder *m_border;
    platform::GroupButtonBar *m_buttonBar;
    std::shared_ptr<clsPROGRAMME> m_registry;
};

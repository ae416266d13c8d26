/*
 * Builds Qt layouts from nested lists of parts, each of which adds itself to the layout in list
 * order. Inner rows and groups are arguments of the outer call, so they are complete before it
 * runs.
 */
#include "forms/Layout.h"

#include "platform/PlainText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace forms {

LayoutItem wide(QWidget *widget, int share)
{
    LayoutItem item(widget);
    item.m_stretch = share;
    return item;
}

void LayoutItem::addTo(QBoxLayout &layout) const
{
    // Only widgets carry a share; the stretch counts as 1, so beside wide(w, 3) it gets about a
    // quarter of the spare room.
    if (const auto *widget = std::get_if<QWidget *>(&m_item))
        layout.addWidget(*widget, m_stretch);
    else if (const auto *nested = std::get_if<QLayout *>(&m_item))
        layout.addLayout(*nested);
    else if (const auto *label = std::get_if<QString>(&m_item))
        layout.addWidget(new platform::PlainLabel(*label));
    else
        layout.addStretch(1);
}

namespace {

template <class Layout> Layout *filled(Layout *layout, std::initializer_list<LayoutItem> items)
{
    for (const LayoutItem &item : items)
        item.addTo(*layout);
    return layout;
}

} // namespace

QVBoxLayout *column(QWidget *parent, std::initializer_list<LayoutItem> items)
{
    return filled(new QVBoxLayout(parent), items);
}

QHBoxLayout *row(std::initializer_list<LayoutItem> items)
{
    auto *layout = filled(new QHBoxLayout, items);
    // Explicit zeros hold even where the row becomes a widget's own layout, which would otherwise
    // get the style's margins.
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QGroupBox *group(const QString &caption, std::initializer_list<LayoutItem> items)
{
    auto *box = new QGroupBox(caption);
    // With the box as parent the column is installed on it, and the widgets added become the box's
    // children.
    column(box, items);
    // The analyser does not see that the box owns the layout `column` made in it.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
    return box;
}

} // namespace forms

#pragma once
// Layouts as declarations: a page is a column of fields, rows, labels and frames, written as it stands on screen.
//
//   forms::column(page, {f.txtNAME, forms::row({forms::wide(f.txtBETRAG), "€"}),
//                        forms::group("Anschrift", {f.txtSTRASSE, f.txtORT}), forms::stretch});
//
// where f is the page's Fields (FieldTable.h).

#include <initializer_list>
#include <QString>
#include <variant>

class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QLayout;
class QVBoxLayout;
class QWidget;

namespace forms {

// The space that takes what is left, at the end of a column or between the parts of a row.
struct Stretch
{
};
inline constexpr Stretch stretch;

// One part of a column or row: a widget, a nested layout, a label's text or the stretch.
class LayoutItem
{
public:
    LayoutItem(QWidget *widget) : m_item(widget) {}
    LayoutItem(QLayout *layout) : m_item(layout) {}
    LayoutItem(const QString &label) : m_item(label) {}
    LayoutItem(const char *label) : m_item(QString::fromUtf8(label)) {}
    LayoutItem(Stretch) : m_item(Stretch{}) {}

    // The widget takes the room its row or column has left over, shared with the other wide ones by their shares.
    friend LayoutItem wide(QWidget *widget, int share);

    void addTo(QBoxLayout &layout) const;

private:
    std::variant<QWidget *, QLayout *, QString, Stretch> m_item;
    int m_stretch = 0;
};

LayoutItem wide(QWidget *widget, int share = 1);

// The parts one below the other; with a parent, the parent's layout.
QVBoxLayout *column(QWidget *parent, std::initializer_list<LayoutItem> items);
// The parts side by side.
QHBoxLayout *row(std::initializer_list<LayoutItem> items);
// A captioned frame around a column.
QGroupBox *group(const QString &caption, std::initializer_list<LayoutItem> items);

} // namespace forms

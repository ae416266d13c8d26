#include "platform/ReadingOrder.h"

#include "ApplicationFilter.h"

#include <algorithm>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <set>
#include <vector>

namespace platform {

namespace {

// A stop of Tab: a control that takes the focus by Tab itself, not through another.
bool stopsTab(const QWidget &widget)
{
    return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget.focusProxy();
}

// A control Tab stops on now, or once its screen lets it take the focus (a field a tick switches on): it takes its
// place in the order either way.
bool mayStopTab(const QWidget &widget)
{
    if (widget.focusProxy())
        return false;
    return stopsTab(widget) || qobject_cast<const QLineEdit *>(&widget) ||
           qobject_cast<const QAbstractSpinBox *>(&widget) || qobject_cast<const QComboBox *>(&widget) ||
           qobject_cast<const QTextEdit *>(&widget) || qobject_cast<const QPlainTextEdit *>(&widget) ||
           qobject_cast<const QAbstractItemView *>(&widget) || qobject_cast<const QAbstractButton *>(&widget);
}

// A control keeps its insides to itself (a combo's line, a list's editors); a frame with a tick and a scroll area hold
// fields of the page.
bool keepsItsInside(const QWidget &widget)
{
    return mayStopTab(widget) && !qobject_cast<const QGroupBox *>(&widget) &&
           !qobject_cast<const QScrollArea *>(&widget);
}

// Controls placed by hand, in rows from the top, each row from the left: a control joins the row of the first one
// when it starts above that one's middle.
std::vector<QWidget *> byPlace(std::vector<QWidget *> widgets)
{
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const QWidget *a, const QWidget *b) { return a->geometry().top() < b->geometry().top(); });
    std::vector<QWidget *> ordered;
    for (size_t first = 0; first < widgets.size();) {
        const int middle = widgets[first]->geometry().center().y();
        size_t end = first + 1;
        while (end < widgets.size() && widgets[end]->geometry().top() <= middle)
            ++end;
        std::stable_sort(
            widgets.begin() + qsizetype(first), widgets.begin() + qsizetype(end),
            [](const QWidget *a, const QWidget *b) { return a->geometry().left() < b->geometry().left(); });
        ordered.insert(ordered.end(), widgets.begin() + qsizetype(first), widgets.begin() + qsizetype(end));
        first = end;
    }
    return ordered;
}

class ReadingWalk
{
public:
    explicit ReadingWalk(const QWidget &root) : m_root(root) {}

    QList<QWidget *> stops;

    void widget(QWidget &widget)
    {
        if (!m_seen.insert(&widget).second)
            return;
        // Another window, and the program windows of a frame, order themselves.
        if ((&widget != &m_root && widget.isWindow()) || qobject_cast<QMdiArea *>(&widget) ||
            (&widget != &m_root && qobject_cast<QMdiSubWindow *>(&widget)))
            return;
        if (mayStopTab(widget))
            stops.append(&widget);
        if (keepsItsInside(widget)) {
            // What it holds that Tab stops on comes after it (a tab row's scroll buttons).
            std::vector<QWidget *> inside;
            for (QWidget *child : widget.findChildren<QWidget *>())
                if (stopsTab(*child) && child->window() == widget.window() && m_seen.insert(child).second)
                    inside.push_back(child);
            for (QWidget *child : byPlace(inside))
                stops.append(child);
            return;
        }
        if (auto *tabs = qobject_cast<QTabWidget *>(&widget)) {
            this->widget(*tabs->tabBar());
            for (int page = 0; page < tabs->count(); ++page)
                this->widget(*tabs->widget(page));
        } else if (auto *splitter = qobject_cast<QSplitter *>(&widget)) {
            for (int part = 0; part < splitter->count(); ++part)
                this->widget(*splitter->widget(part));
        } else if (auto *area = qobject_cast<QScrollArea *>(&widget); area && area->widget()) {
            this->widget(*area->widget());
        } else if (auto *stack = qobject_cast<QStackedWidget *>(&widget)) {
            for (int page = 0; page < stack->count(); ++page)
                this->widget(*stack->widget(page));
        }
        if (QLayout *own = widget.layout())
            layout(*own);
        // What the layouts leave out was placed by hand.
        std::vector<QWidget *> rest;
        for (QWidget *child : widget.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!m_seen.count(child))
                rest.push_back(child);
        for (QWidget *child : byPlace(rest))
            this->widget(*child);
    }

private:
    const QWidget &m_root;
    std::set<const QWidget *> m_seen;

    void item(QLayoutItem &item)
    {
        if (QWidget *child = item.widget())
            widget(*child);
        else if (QLayout *inner = item.layout())
            layout(*inner);
    }

    // A form row by row, each row from the left; a row or column in its direction; a grid as its cells are read.
    void layout(QLayout &layout)
    {
        if (auto *grid = qobject_cast<QGridLayout *>(&layout)) {
            for (int index : gridOrder(*grid))
                if (QLayoutItem *entry = grid->itemAt(index))
                    item(*entry);
            return;
        }
        struct Place
        {
            int row;
            int column;
            int index;
        };
        std::vector<Place> places;
        for (int index = 0; index < layout.count(); ++index) {
            Place place{0, 0, index};
            if (auto *form = qobject_cast<QFormLayout *>(&layout)) {
                QFormLayout::ItemRole role = QFormLayout::LabelRole;
                form->getItemPosition(index, &place.row, &role);
                place.column = role == QFormLayout::FieldRole ? 1 : 0;
            } else if (auto *box = qobject_cast<QBoxLayout *>(&layout);
                       box &&
                       (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop)) {
                place.row = -index;
            }
            places.push_back(place);
        }
        std::stable_sort(places.begin(), places.end(), [](const Place &a, const Place &b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        for (const Place &place : places)
            if (QLayoutItem *entry = layout.itemAt(place.index))
                item(*entry);
    }

    // The cells of a grid as they are read: a cell before another when it ends above the other's first row, or, where
    // their rows meet (a cell over two rows beside two cells), when it stands further left. Each next cell is the
    // first that no cell left is read before.
    static std::vector<int> gridOrder(const QGridLayout &grid)
    {
        struct Cell
        {
            int row;
            int column;
            int lastRow;
            int index;
        };
        std::vector<Cell> left;
        for (int index = 0; index < grid.count(); ++index) {
            int row = 0;
            int column = 0;
            int rows = 1;
            int columns = 1;
            grid.getItemPosition(index, &row, &column, &rows, &columns);
            left.push_back({row, column, row + qMax(rows, 1) - 1, index});
        }
        const auto before = [](const Cell &a, const Cell &b) {
            if (a.lastRow < b.row)
                return true;
            if (b.lastRow < a.row)
                return false;
            return a.column != b.column ? a.column < b.column : a.row < b.row;
        };
        std::vector<int> order;
        while (!left.empty()) {
            auto next = std::find_if(left.begin(), left.end(), [&](const Cell &candidate) {
                return std::none_of(left.begin(), left.end(), [&](const Cell &other) {
                    return &other != &candidate && before(other, candidate);
                });
            });
            if (next == left.end())
                next = std::min_element(left.begin(), left.end(), [](const Cell &a, const Cell &b) {
                    return a.row != b.row ? a.row < b.row : a.column < b.column;
                });
            order.push_back(next->index);
            left.erase(next);
        }
        return order;
    }
};

// A field to type in: a text or number field, or a choice field one may type into.
bool takesText(const QWidget &widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(&widget))
        return !line->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(&widget))
        return !spin->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(&widget))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(&widget))
        return !plain->isReadOnly();
    const auto *combo = qobject_cast<const QComboBox *>(&widget);
    return combo && combo->isEditable();
}

// A field to choose in: a list, or a choice field.
bool takesChoice(const QWidget &widget)
{
    return qobject_cast<const QComboBox *>(&widget) || qobject_cast<const QAbstractItemView *>(&widget);
}

// The window whose order a shown widget belongs to: its program window in a frame, or its own window.
QWidget *orderedWindowOf(QWidget &widget)
{
    for (QWidget *w = &widget; w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow *>(w))
            return w;
        if (w->isWindow())
            return qobject_cast<QDialog *>(w) ? w : nullptr;
    }
    return nullptr;
}

class ReadingOrderFilter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isWindow()) {
            followReadingOrder(*dialog);
            // The code's own choice of a focus stands; otherwise the first field to type in.
            if (!dialog->focusWidget())
                if (QWidget *first = firstInputField(*dialog))
                    first->setFocus(Qt::TabFocusReason);
        } else if (qobject_cast<QMdiSubWindow *>(widget)) {
            followReadingOrder(*widget);
        } else if (qobject_cast<QStackedWidget *>(widget->parentWidget())) {
            // A tab page shown, perhaps made just now.
            if (QWidget *window = orderedWindowOf(*widget); window && window->isVisible())
                followReadingOrder(*window);
        }
        return false;
    }
};

} // namespace

QList<QWidget *> readingOrder(const QWidget &root)
{
    ReadingWalk walk(root);
    walk.widget(const_cast<QWidget &>(root));
    return walk.stops;
}

void followReadingOrder(QWidget &root)
{
    const QList<QWidget *> stops = readingOrder(root);
    // Qt places only controls that take the focus: one that takes it only at times is placed while it does.
    std::vector<QWidget *> withoutFocus;
    for (QWidget *stop : stops)
        if (stop->focusPolicy() == Qt::NoFocus) {
            withoutFocus.push_back(stop);
            stop->setFocusPolicy(Qt::TabFocus);
        }
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
    for (QWidget *stop : withoutFocus)
        stop->setFocusPolicy(Qt::NoFocus);
}

QWidget *firstInputField(const QWidget &window)
{
    QWidget *choice = nullptr;
    for (QWidget *stop : readingOrder(window)) {
        if (!stopsTab(*stop) || !stop->isVisibleTo(&window) || !stop->isEnabled())
            continue;
        if (takesText(*stop))
            return stop;
        if (!choice && takesChoice(*stop))
            choice = stop;
    }
    return choice;
}

void installReadingOrder()
{
    installApplicationFilter<ReadingOrderFilter>();
}

} // namespace platform

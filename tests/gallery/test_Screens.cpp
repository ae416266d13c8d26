// The screenshot tool's tour of the program's screens, watched window by window: every dialog opens at least at the
// size its layout asks for, no caption is cut (of a field, label, button, tab, column header, list or tree entry, combo
// entry or tool bar, also with the frame's windows tiled; of the cells of lists and grids, the rows in view), no
// control stands on its frame's caption or on another control, every program of the side bar, program window and applet
// of the control panel shows a picture of the icon theme, every grid's column map resolves, every label shows its text
// as it stands, and every dialog of the program is on the tour, so that a new dialog is looked at as soon as it is
// added. The keyboard is looked at too: no two controls of a window answer the same Alt key, every dialog has a default
// button for Enter unless it keeps Enter for itself, Tab never stops on a field's look-up button and goes through every
// dialog as it is read, and every dialog opens in its first field, over its window. Every window opens inside the
// screen's area of 1024 x 768 with its buttons in view, and Enter in a date or amount field completes it before the
// dialog's default button reads it. The tour builds every screen on a sample club and so takes a few seconds.

#include "ScreenGallery.h"

#include "controls/basisLabelledField.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "forms/GridColumns.h"
#include "platform/DataGrid.h"
#include "platform/DataGridModel.h"
#include "platform/DialogSizes.h"
#include "platform/GroupButtonBar.h"
#include "platform/IconList.h"
#include "runs/debitpositions/LogLineColumns.h"
#include "shell/ErrorSink.h"
#include "tavoro/masterdata/clsPLZItem.h"

#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <set>

namespace {

QString nameOf(const QWidget *widget)
{
    const QString name = widget->objectName();
    return name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name;
}

// Where a control stands: its window and the chain of named parents, for the failure message.
QString placeOf(const QWidget *widget)
{
    QStringList names;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            names.prepend(w->objectName());
        if (w->isWindow())
            break;
    }
    return names.join(QLatin1Char('/'));
}

int textWidth(const QWidget &widget, QString text)
{
    text.remove(QLatin1Char('&'));
    return widget.fontMetrics().horizontalAdvance(text);
}

// Looks at every window the tour shows: its size when it opens, and its captions whenever it is painted.
class WindowWatch : public QObject
{
public:
    std::set<QString> windowsSeen;
    std::set<QString> faults;
    // Labels that Qt would lay out as HTML when their text looks like it.
    std::set<QString> labelsNotPlain;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !widget->isWindow() || widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip)
            return false;
        // A window is looked at when it is first painted after it opened: what the program does to a window as
        // it opens is done by then.
        if (event->type() == QEvent::Show) {
            // A window is its class's, also where one class makes windows of several names (the child-row dialog).
            windowsSeen.insert(nameOf(widget));
            windowsSeen.insert(
                QString::fromLatin1(widget->metaObject()->className()).section(QStringLiteral("::"), -1));
            opened.insert(widget);
            // Its choices as the code made them, before a focus is set as it opens.
            if (qobject_cast<QDialog *>(widget) && !widget->property("tourOpened").toBool())
                choicesAtShow[widget] = choicesOf(*widget);
            // The window the user worked in when it opened, which a dialog without a parent opens over.
            if (QWidget *active = QApplication::activeWindow(); active && active != widget)
                activeAtShow[widget] = active;
            if (widget->testAttribute(Qt::WA_Moved))
                placedByCode.insert(widget);
            else
                placedByCode.erase(widget);
        } else if (event->type() == QEvent::Paint) {
            if (opened.erase(widget)) {
                checkOpenedSize(*widget);
                checkInsideTheScreen(*widget);
                if (auto *dialog = qobject_cast<QDialog *>(widget)) {
                    checkPlacement(*dialog);
                    checkKeyboardOrder(*dialog);
                    checkEnterCompletes(*dialog);
                }
            }
            checkCaptions(*widget);
            checkProgramWindows(*widget);
            checkMnemonics(*widget);
            if (const auto *dialog = qobject_cast<const QDialog *>(widget))
                checkDefaultButton(*dialog);
        }
        return false;
    }

    // The order Tab takes through each dialog of the tour, from its first field: "txtA → txtB → cmdOK".
    std::map<QString, QString> keyboardOrders;
    std::set<QString> keyboardFaults;
    // Each date and amount field of a dialog with a default button, typed without separators and confirmed by Enter:
    // "| dialog | field | typed | read by the default button |", and the faults among them.
    std::set<QString> enterTable;
    std::set<QString> enterFaults;

private:
    // What a dialog's choices show: each option button and tick box checked or not, each list's entry.
    using Choices = std::vector<std::pair<QPointer<QWidget>, int>>;

    std::set<const QWidget *> opened;
    std::map<const QWidget *, Choices> choicesAtShow;
    std::map<const QWidget *, QPointer<QWidget>> activeAtShow;
    std::set<const QWidget *> placedByCode;

    void fault(const QString &text) { faults.insert(text); }

    void checkOpenedSize(const QWidget &window)
    {
        if (!qobject_cast<const QDialog *>(&window))
            return;
        QSize hint = window.sizeHint();
        // Wrapped texts ask for the height they need at the width the window has.
        if (const QLayout *layout = window.layout(); layout && layout->hasHeightForWidth())
            hint.setHeight(layout->totalHeightForWidth(window.width()));
        if (const QRect room = platform::windowRoom(window); room.isValid())
            hint = hint.boundedTo(room.size());
        if (hint.isValid() && (window.width() < hint.width() || window.height() < hint.height()))
            fault(QStringLiteral("%1 opens at %2 x %3, its layout asks for %4 x %5")
                      .arg(nameOf(&window))
                      .arg(window.width())
                      .arg(window.height())
                      .arg(hint.width())
                      .arg(hint.height()));
    }

    // Every window opens inside the screen's available area, its frame and title bar included (as the window system
    // draws them, at least as the style does), and with its buttons in view: none cut by the window's edge or by a
    // part of the window that holds it (a button in scrolling content is in view once the user scrolls to it; a
    // dialog's own buttons stay below its scrolling content).
    void checkInsideTheScreen(const QWidget &window)
    {
        const QRect room = platform::windowRoom(window);
        if (!room.isValid() || window.windowType() == Qt::Popup || window.windowType() == Qt::ToolTip)
            return;
        const QMargins frame = platform::windowFrame(window);
        if (!room.contains(window.geometry()))
            fault(QStringLiteral("%1 opens at %2 x %3 at (%4, %5) with a frame of %6 above and %7 around, outside "
                                 "the screen's area of %8 x %9")
                      .arg(nameOf(&window))
                      .arg(window.width())
                      .arg(window.height())
                      .arg(window.x())
                      .arg(window.y())
                      .arg(frame.top())
                      .arg(frame.left())
                      .arg(room.width() + frame.left() + frame.right())
                      .arg(room.height() + frame.top() + frame.bottom()));
        for (const QPushButton *button : window.findChildren<QPushButton *>()) {
            if (button->window() != &window || !button->isVisibleTo(&window))
                continue;
            QRect shown(button->mapTo(&window, QPoint(0, 0)), button->size());
            bool scrolls = false;
            for (const QWidget *holder = button->parentWidget(); holder && holder != &window && !scrolls;
                 holder = holder->parentWidget()) {
                scrolls = qobject_cast<const QAbstractScrollArea *>(holder) != nullptr;
                shown &= QRect(holder->mapTo(&window, QPoint(0, 0)), holder->size());
            }
            shown &= window.rect();
            if (!scrolls && shown.size() != button->size())
                fault(QStringLiteral("button \"%1\" of %2 is cut (%3 x %4 of %5 x %6 in view)")
                          .arg(button->text(), placeOf(button))
                          .arg(shown.width())
                          .arg(shown.height())
                          .arg(button->width())
                          .arg(button->height()));
        }
    }

    // A dialog opens over its window: centred on the window it belongs to (its parent's), or, without a parent, on
    // the window that was active when it opened, as far as the screen's free area lets it; unless its code placed it
    // (a notice in the screen's corner).
    void checkPlacement(const QDialog &dialog)
    {
        if (placedByCode.count(&dialog))
            return;
        const QWidget *over = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
        if (!over || !over->isVisible())
            if (const auto active = activeAtShow.find(&dialog); active != activeAtShow.end())
                over = active->second;
        const QScreen *screen = dialog.screen();
        if (!over || over == &dialog || !over->isVisible() || !screen)
            return;
        const QRect room = screen->availableGeometry();
        const QRect frame = dialog.frameGeometry();
        QRect centred = frame;
        centred.moveCenter(over->frameGeometry().center());
        centred.moveLeft(qMax(room.left(), qMin(centred.left(), room.right() - centred.width() + 1)));
        centred.moveTop(qMax(room.top(), qMin(centred.top(), room.bottom() - centred.height() + 1)));
        // Some room for the frame the window system draws around it, which the toolkit guesses.
        constexpr int slack = 50;
        if (qAbs(frame.left() - centred.left()) > slack || qAbs(frame.top() - centred.top()) > slack)
            fault(QStringLiteral("%1 opens at (%2, %3), not over its window %4: centred on it, it would stand at "
                                 "(%5, %6)")
                      .arg(nameOf(&dialog))
                      .arg(frame.left())
                      .arg(frame.top())
                      .arg(nameOf(over))
                      .arg(centred.left())
                      .arg(centred.top()));
    }

    // Tab goes through a dialog as it is read: row by row, each row from the left, a frame or tab page whole before
    // what follows it; and the dialog opens in its first field to type or choose in, where it has one.
    void checkKeyboardOrder(const QDialog &dialog)
    {
        const std::vector<const QWidget *> stops = tabStops(dialog);
        if (stops.size() < 2)
            return;
        // Read in a circle from the first field, Tab steps back once: from the last field to the first.
        std::vector<size_t> stepsBack;
        for (size_t i = 0; i < stops.size(); ++i)
            if (!readBefore(*stops[i], *stops[(i + 1) % stops.size()]))
                stepsBack.push_back(i);
        const size_t first = stepsBack.empty() ? 0 : (stepsBack.front() + 1) % stops.size();
        QStringList order;
        for (size_t i = 0; i < stops.size(); ++i)
            order << stopName(*stops[(first + i) % stops.size()]);
        const QString shown = order.join(QStringLiteral(" → "));
        keyboardOrders.emplace(nameOf(&dialog), shown);
        if (stepsBack.size() > 1) {
            keyboardFaults.insert(QStringLiteral("Tab in %1 goes %2").arg(nameOf(&dialog), shown));
            return;
        }
        // The first field to type in, or without one the first list or choice field.
        const QWidget *firstField = nullptr;
        for (size_t i = 0; i < stops.size() && !(firstField && takesText(*firstField)); ++i) {
            const QWidget *stop = stops[(first + i) % stops.size()];
            if (takesText(*stop) || (!firstField && takesChoice(*stop)))
                firstField = stop;
        }
        // Shown again on another page, a dialog keeps the focus where its page put it.
        if (dialog.property("tourOpened").toBool())
            return;
        const_cast<QDialog &>(dialog).setProperty("tourOpened", true);
        QWidget *focused = dialog.focusWidget();
        // The focus a dialog opens with changes none of its choices: the user has chosen nothing yet.
        QStringList changedOnOpening = changedChoices(choicesAtShow[&dialog], choicesOf(dialog));
        if (focused)
            changedOnOpening << choicesChangedByFocus(*focused);
        if (!changedOnOpening.isEmpty())
            keyboardFaults.insert(QStringLiteral("%1 opens with the focus on %2, which changes its choice %3")
                                      .arg(nameOf(&dialog), stopName(*focused), changedOnOpening.join(", ")));
        // A dialog whose first field changes a choice when it takes the focus opens on its choice.
        if (firstField && focused && focused != firstField &&
            !(isCheckedChoice(*focused) && !choicesChangedByFocus(const_cast<QWidget &>(*firstField)).isEmpty()))
            keyboardFaults.insert(QStringLiteral("%1 opens with the focus on %2, not in its first field %3")
                                      .arg(nameOf(&dialog), stopName(*focused), stopName(*firstField)));
    }

    // Enter in a date or amount field of a dialog with a default button: the text the button then reads is the one
    // leaving the field makes ("12051975" is "12.05.1975"). The key is stopped at the dialog, so that the button never
    // acts on the tour's sample, and the field gets its text back.
    void checkEnterCompletes(QDialog &dialog)
    {
        const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
        if (std::none_of(buttons.begin(), buttons.end(), [&dialog](const QPushButton *button) {
                return button->window() == &dialog && button->isDefault() && button->isVisibleTo(&dialog);
            }))
            return;
        for (basisTextbox *field : dialog.findChildren<basisTextbox *>()) {
            QLineEdit *input = field->textBox();
            const int format = field->InputFormat();
            if (field->window() != &dialog || !input || !input->isVisibleTo(&dialog) || !input->isEnabled() ||
                field->ReadOnly() || !field->LostFocusFormat().isEmpty() ||
                !enterChecked.insert(nameOf(&dialog) + QLatin1Char('/') + field->objectName()).second ||
                (format != controls::fmtDate && format != controls::fmtAmount && format != controls::fmtDecimal))
                continue;
            const bool date = format == controls::fmtDate;
            const QString typed = date && field->MaxLength() > 0 && field->MaxLength() < 8 ? QStringLiteral("1205")
                                                                                           : QStringLiteral("12051975");
            const QString before = input->text();
            const bool dirty = field->IsDirty();
            QPointer<QWidget> focused = dialog.focusWidget();
            input->setFocus(Qt::TabFocusReason);
            input->selectAll();
            QTest::keyClicks(input, typed);
            // What the field took of it (no more than its length), as leaving it would complete it.
            const QString taken = input->text();
            const QString left =
                date ? controls::completeDate(taken).value_or(QString())
                     : controls::formatAmount(taken, format == controls::fmtAmount && field->CommercialComma());
            EnterAtTheWindow stop(dialog, *input);
            qApp->installEventFilter(&stop);
            QTest::keyClick(input, Qt::Key_Return);
            qApp->removeEventFilter(&stop);
            const QString row = QStringLiteral("| %1 | %2 | %3 | %4 |")
                                    .arg(nameOf(&dialog), field->objectName(), taken,
                                         stop.reached ? stop.read : QStringLiteral("(Enter bleibt im Feld)"));
            enterTable.insert(row);
            if (stop.reached && stop.read != left)
                enterFaults.insert(row + QStringLiteral(", leaving the field makes ") + left);
            input->setText(before);
            field->setIsDirty(dirty);
            if (focused)
                focused->setFocus(Qt::OtherFocusReason);
        }
    }

    // Stops Enter where it reaches the dialog, which would press its default button, and keeps the field's text then.
    class EnterAtTheWindow : public QObject
    {
    public:
        EnterAtTheWindow(const QDialog &dialog, const QLineEdit &input) : m_dialog(dialog), m_input(input) {}
        bool reached = false;
        QString read;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched != &m_dialog || event->type() != QEvent::KeyPress ||
                static_cast<QKeyEvent *>(event)->key() != Qt::Key_Return)
                return false;
            reached = true;
            read = m_input.text();
            event->accept();
            return true;
        }

    private:
        const QDialog &m_dialog;
        const QLineEdit &m_input;
    };

    // Each field once: "dialog/field".
    std::set<QString> enterChecked;

    static Choices choicesOf(const QWidget &window)
    {
        Choices choices;
        for (QWidget *widget : window.findChildren<QWidget *>()) {
            if (widget->window() != &window)
                continue;
            if (auto *button = qobject_cast<QAbstractButton *>(widget); button && button->isCheckable())
                choices.emplace_back(button, button->isChecked() ? 1 : 0);
            else if (auto *combo = qobject_cast<QComboBox *>(widget))
                choices.emplace_back(combo, combo->currentIndex());
        }
        return choices;
    }

    static QStringList changedChoices(const Choices &before, const Choices &after)
    {
        QStringList changed;
        for (const auto &[widget, value] : before)
            for (const auto &[now, nowValue] : after)
                if (widget && now == widget && nowValue != value)
                    changed << nameOf(widget);
        return changed;
    }

    static void restoreChoices(const Choices &choices)
    {
        for (const auto &[widget, value] : choices) {
            if (auto *button = qobject_cast<QAbstractButton *>(widget.data()); button && value)
                button->setChecked(true);
            else if (auto *combo = qobject_cast<QComboBox *>(widget.data()))
                combo->setCurrentIndex(value);
        }
        for (const auto &[widget, value] : choices)
            if (auto *button = qobject_cast<QAbstractButton *>(widget.data()); button && !value)
                button->setChecked(false);
    }

    // The choices of its window that a control changes as it takes the focus; the window is left as it was.
    static QStringList choicesChangedByFocus(QWidget &control)
    {
        const Choices before = choicesOf(*control.window());
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&control, &in);
        const QStringList changed = changedChoices(before, choicesOf(*control.window()));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&control, &out);
        if (!changed.isEmpty())
            restoreChoices(before);
        return changed;
    }

    // An option button or tick box as it stands chosen.
    static bool isCheckedChoice(const QWidget &widget)
    {
        const auto *button = qobject_cast<const QAbstractButton *>(&widget);
        return button && button->isCheckable() && button->isChecked();
    }

    // The stops of Tab in a window, in the order Tab visits them: along the focus chain, the controls that take the
    // focus by Tab themselves, shown and enabled.
    static std::vector<const QWidget *> tabStops(const QWidget &window)
    {
        std::vector<const QWidget *> stops;
        const QWidget *widget = &window;
        while ((widget = widget->nextInFocusChain()) != &window && stops.size() < 2000)
            if (widget->window() == &window && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                !widget->focusProxy() && widget->isVisibleTo(&window) && widget->isEnabled())
                stops.push_back(widget);
        return stops;
    }

    // A part of a window as it is read: a control, frame or page, or a row, column or grid of its layout, with its
    // place in the window.
    struct Part
    {
        const void *identity;
        QRect place;
    };

    // The layout items of `layout` that hold `child`, from the outermost, with their places in the window.
    static bool partsHolding(const QLayout &layout, const QWidget &child, const QWidget &owner, const QWidget &window,
                             std::vector<Part> &parts)
    {
        for (int index = 0; index < layout.count(); ++index) {
            QLayoutItem *item = layout.itemAt(index);
            if (!item)
                continue;
            if (item->widget() == &child)
                return true;
            if (const QLayout *inner = item->layout()) {
                parts.push_back(
                    {inner, QRect(owner.mapTo(&window, inner->geometry().topLeft()), inner->geometry().size())});
                if (partsHolding(*inner, child, owner, window, parts))
                    return true;
                parts.pop_back();
            }
        }
        return false;
    }

    // The parts that hold a control, from the window down to the control itself.
    static std::vector<Part> partsOf(const QWidget &control, const QWidget &window)
    {
        std::vector<const QWidget *> chain;
        for (const QWidget *w = &control; w && w != &window; w = w->parentWidget())
            chain.insert(chain.begin(), w);
        std::vector<Part> parts;
        const QWidget *owner = &window;
        for (const QWidget *w : chain) {
            if (const QLayout *layout = owner->layout())
                partsHolding(*layout, *w, *owner, window, parts);
            parts.push_back({w, QRect(w->mapTo(&window, QPoint(0, 0)), w->size())});
            owner = w;
        }
        return parts;
    }

    // Whether `a` is read before `b`: of the parts of the closest part that holds both (a frame, page, row, column
    // or grid), the one holding `a` stands above the one holding `b`, or beside it on its left. A frame comes before
    // what it holds.
    static bool readBefore(const QWidget &a, const QWidget &b)
    {
        if (a.isAncestorOf(&b))
            return true;
        if (b.isAncestorOf(&a))
            return false;
        const QWidget &window = *a.window();
        const std::vector<Part> partsA = partsOf(a, window);
        const std::vector<Part> partsB = partsOf(b, window);
        size_t level = 0;
        while (level < partsA.size() && level < partsB.size() && partsA[level].identity == partsB[level].identity)
            ++level;
        if (level >= partsA.size() || level >= partsB.size())
            return level >= partsA.size();
        const QRect placeA = partsA[level].place;
        const QRect placeB = partsB[level].place;
        if (placeA.top() + placeA.height() <= placeB.top())
            return true;
        if (placeB.top() + placeB.height() <= placeA.top())
            return false;
        return placeA.left() != placeB.left() ? placeA.left() < placeB.left() : placeA.top() < placeB.top();
    }

    // A field's input goes by the field's name.
    static QString stopName(const QWidget &stop)
    {
        if (const QWidget *field = stop.parentWidget(); qobject_cast<const basisLabelledField *>(field))
            return nameOf(field);
        return nameOf(&stop);
    }

    // A field to type in: a text or number field, or a choice field one may type into.
    static bool takesText(const QWidget &widget)
    {
        if (const auto *line = qobject_cast<const QLineEdit *>(&widget))
            return !line->isReadOnly();
        if (const auto *text = qobject_cast<const QTextEdit *>(&widget))
            return !text->isReadOnly();
        if (const auto *plain = qobject_cast<const QPlainTextEdit *>(&widget))
            return !plain->isReadOnly();
        if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(&widget))
            return !spin->isReadOnly();
        const auto *combo = qobject_cast<const QComboBox *>(&widget);
        return combo && combo->isEditable();
    }

    // A field to choose in: a list, or a choice field.
    static bool takesChoice(const QWidget &widget)
    {
        return qobject_cast<const QComboBox *>(&widget) || qobject_cast<const QAbstractItemView *>(&widget);
    }

    void checkCaptions(const QWidget &window)
    {
        for (const QWidget *widget : window.findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(&window) || widget->width() <= 0)
                continue;
            if (const auto *field = qobject_cast<const basisLabelledField *>(widget))
                checkField(*field);
            else if (const auto *label = qobject_cast<const QLabel *>(widget))
                checkLabel(*label);
            else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
                checkButton(*button);
            else if (const auto *header = qobject_cast<const QHeaderView *>(widget))
                checkHeader(*header);
            else if (const auto *tabs = qobject_cast<const QTabBar *>(widget))
                checkTabs(*tabs);
            else if (const auto *box = qobject_cast<const QGroupBox *>(widget))
                checkGroup(*box);
            else if (const auto *program = qobject_cast<const QMdiSubWindow *>(widget))
                checkPicture(*program);
            else if (const auto *bar = qobject_cast<const platform::GroupButtonBar *>(widget))
                checkProgramPictures(*bar);
            else if (const auto *icons = qobject_cast<const QListView *>(widget);
                     icons && icons->viewMode() == QListView::IconMode)
                checkIcons(*icons);
            else if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
                checkEntries(*view);
            else if (const auto *combo = qobject_cast<const QComboBox *>(widget))
                checkComboEntries(*combo);
            else if (const auto *bar = qobject_cast<const QToolBar *>(widget))
                checkToolbar(*bar);
            if (!widget->layout() && !qobject_cast<const QAbstractScrollArea *>(widget))
                checkOverlaps(*widget);
        }
    }

    // The program windows of a frame stand inside its window area, maximised or arranged by the "Fenster" menu,
    // whatever the frame's size: none reaches past the area's edge, where a scroll bar would be needed to see it.
    void checkProgramWindows(const QWidget &window)
    {
        for (const QMdiArea *area : window.findChildren<QMdiArea *>()) {
            if (!area->isVisibleTo(&window))
                continue;
            // The area's room as it is without scroll bars: a window that needs none stands inside it.
            const QRect inside(QPoint(0, 0), area->contentsRect().size());
            for (const QMdiSubWindow *program : area->subWindowList())
                if (program->isVisible() && !program->isMinimized() && !inside.contains(program->geometry()))
                    fault(QStringLiteral("program window \"%1\" reaches past the window area of the frame at %2 x %3 "
                                         "(%4 x %5 at %6, %7 in %8 x %9)")
                              .arg(program->windowTitle())
                              .arg(window.width())
                              .arg(window.height())
                              .arg(program->width())
                              .arg(program->height())
                              .arg(program->x())
                              .arg(program->y())
                              .arg(inside.width())
                              .arg(inside.height()));
        }
    }

    // A picture of the icon theme the program installs, which a reader knows by its name.
    static bool themed(const QIcon &icon) { return !icon.isNull() && !icon.name().isEmpty(); }

    // The caption stands left of the input, which must not cover it.
    void checkField(const basisLabelledField &field)
    {
        if (const auto *box = qobject_cast<const basisTextbox *>(&field);
            box && box->button()->isVisibleTo(&field) && (box->button()->focusPolicy() & Qt::TabFocus))
            fault(QStringLiteral("Tab stops on the look-up button of %1").arg(placeOf(&field)));
        const QLabel *caption = field.captionLabel();
        const QWidget *input = field.input();
        if (!field.ShowLabel() || !input || !input->isVisibleTo(&field) || caption->text().isEmpty())
            return;
        // A caption that touches its input reads as one with it: a few pixels keep them apart.
        constexpr int gap = 3;
        if (textWidth(*caption, caption->text()) + gap > input->x())
            fault(QStringLiteral("caption \"%1\" of %2 is wider than its label (%3 px)")
                      .arg(caption->text(), placeOf(&field))
                      .arg(input->x()));
    }

    void checkLabel(const QLabel &label)
    {
        if (label.textFormat() != Qt::PlainText)
            labelsNotPlain.insert(QStringLiteral("%1 of %2").arg(nameOf(&label), placeOf(&label)));
        if (label.wordWrap() || label.text().isEmpty() || label.textFormat() == Qt::RichText ||
            qobject_cast<const basisLabelledField *>(label.parentWidget()))
            return;
        if (label.width() < label.minimumSizeHint().width())
            fault(QStringLiteral("label \"%1\" of %2 is cut").arg(label.text(), placeOf(&label)));
    }

    void checkButton(const QAbstractButton &button)
    {
        if (button.text().isEmpty() || qobject_cast<const basisLabelledField *>(button.parentWidget()))
            return;
        // A tool button that shows its picture only keeps its text for the tooltip.
        if (const auto *tool = qobject_cast<const QToolButton *>(&button);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        const bool marked = qobject_cast<const QCheckBox *>(&button) || qobject_cast<const QRadioButton *>(&button);
        int needed = marked ? button.sizeHint().width() : textWidth(button, button.text()) + 6;
        if (const auto *push = qobject_cast<const QPushButton *>(&button); push && !marked) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            option.features = push->autoDefault() ? QStyleOptionButton::AutoDefaultButton : QStyleOptionButton::None;
            // The style's margins alone: measured around a caption wider than any minimum width it keeps.
            constexpr int wide = 1000;
            const int around =
                push->style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(wide, 20), push).width() - wide;
            needed = textWidth(button, button.text()) + around;
            if (!push->icon().isNull())
                needed += push->iconSize().width() + 4;
        }
        // A group tab of a button bar draws its caption inside the style's tab contents, 4 pixels in on its left
        // and 8 on its right. A push button draws it inside its bevel and margins.
        if (button.inherits("QToolBoxButton")) {
            QStyleOptionToolBox option;
            option.initFrom(&button);
            const QRect contents = button.style()->subElementRect(QStyle::SE_ToolBoxTabContents, &option, &button);
            // The open group's caption is drawn in bold, and any group may be opened.
            QFont bold = button.font();
            bold.setBold(true);
            needed = QFontMetrics(bold).horizontalAdvance(QString(button.text()).remove(QLatin1Char('&'))) + 12 +
                     (button.width() - contents.width());
        }
        if (button.width() < needed)
            fault(QStringLiteral("caption \"%1\" of %2 is cut").arg(button.text(), placeOf(&button)));
    }

    void checkHeader(const QHeaderView &header)
    {
        if (header.orientation() != Qt::Horizontal || !header.model())
            return;
        const int margin = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        // The file choice shows every column of a folder in view, whatever the names of its files.
        const bool fileList = qobject_cast<const QFileDialog *>(header.window());
        for (int section = 0; section < header.count(); ++section) {
            if (header.isSectionHidden(section) || header.sectionSize(section) == 0)
                continue;
            const QString text = header.model()->headerData(section, Qt::Horizontal).toString();
            if (header.sectionSize(section) < textWidth(header, text) + margin)
                fault(QStringLiteral("column header \"%1\" of %2 is cut").arg(text, placeOf(&header)));
            else if (fileList &&
                     header.sectionViewportPosition(section) + header.sectionSize(section) > header.viewport()->width())
                fault(QStringLiteral("column \"%1\" of %2 reaches past the list's edge").arg(text, placeOf(&header)));
        }
    }

    void checkTabs(const QTabBar &tabs)
    {
        for (int tab = 0; tab < tabs.count(); ++tab) {
            if (!tabs.isTabVisible(tab))
                continue;
            const QString text = tabs.tabText(tab);
            if (text.isEmpty())
                fault(QStringLiteral("tab %1 of %2 has no caption").arg(tab + 1).arg(placeOf(&tabs)));
            else if (tabs.tabRect(tab).width() < textWidth(tabs, text))
                fault(QStringLiteral("tab \"%1\" of %2 is cut").arg(text, placeOf(&tabs)));
        }
    }

    // The captions under the icons wrap between words; a word wider than its cell is cut. Each applet of the
    // control panel (the list of icons filled from rows) shows a picture of the theme.
    void checkIcons(const QListView &icons)
    {
        const QAbstractItemModel *model = icons.model();
        for (int row = 0; model && row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, icons.modelColumn());
            const QString text = index.data().toString();
            for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (textWidth(icons, word) > icons.visualRect(index).width())
                    fault(QStringLiteral("caption \"%1\" of %2 is cut").arg(text, placeOf(&icons)));
            if (dynamic_cast<const platform::IconList *>(&icons) &&
                !themed(index.data(Qt::DecorationRole).value<QIcon>()))
                fault(QStringLiteral("entry \"%1\" of %2 has no picture of the icon theme").arg(text, placeOf(&icons)));
        }
    }

    // A program window shows its program's picture; without one the title bar shows the toolkit's logo.
    void checkPicture(const QMdiSubWindow &program)
    {
        if (!program.testAttribute(Qt::WA_SetWindowIcon) || !themed(program.windowIcon()))
            fault(QStringLiteral("program window \"%1\" has no picture of the icon theme").arg(program.windowTitle()));
    }

    // Every program of the side bar shows its picture.
    void checkProgramPictures(const platform::GroupButtonBar &bar)
    {
        for (int group = 1; group <= bar.GroupCount(); ++group)
            for (int item = 1; item <= bar.ItemCount(group); ++item)
                if (!themed(bar.GroupList(group)->item(item - 1)->icon()))
                    fault(QStringLiteral("program \"%1\" of the side bar has no picture of the icon theme")
                              .arg(bar.ItemCaption(group, item)));
    }

    // The cells of a list, tree or grid read whole where they are shown (the rows in view), and the caption of a
    // grid's group, which runs over the whole row; a text wider than the whole list cannot be. A tree of the file
    // system shows the machine's own folders on the way down to the sample club (the system's root, what lies beside
    // the test's folder): the tour judges only the folders the program made, below the test's own temporary folder
    // (tests/support/TestMain.cpp), and as if that folder lay where it lies on a machine whose temporary folder is
    // /tmp (/tmp/kt-…/tmp): how deep the machine keeps its temporary folder moves them to the right in the tree.
    void checkEntries(const QAbstractItemView &view)
    {
        const QAbstractItemModel *model = view.model();
        if (!model || view.textElideMode() == Qt::ElideNone)
            return;
        const auto *files = qobject_cast<const QFileSystemModel *>(model);
        const QString own = QDir(QDir::tempPath()).canonicalPath() + QLatin1Char('/');
        const auto programMade = [&](const QModelIndex &index) {
            return !files ||
                   QString(QFileInfo(files->filePath(index)).canonicalFilePath() + QLatin1Char('/')).startsWith(own);
        };
        const auto *folders = files ? qobject_cast<const QTreeView *>(&view) : nullptr;
        const int deeperThanUsual = folders ? (int(own.count(QLatin1Char('/'))) - 4) * folders->indentation() : 0;
        const QRect shown = view.viewport()->rect();
        const int margin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
        std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex first = model->index(row, 0, parent);
                const bool group = first.data(platform::DataGridModel::RowTypeRole).toInt() ==
                                   int(platform::DataGridRowType::GroupHeader);
                for (int column = 0; column < model->columnCount(parent); ++column) {
                    const QModelIndex index = model->index(row, column, parent);
                    QRect rect = view.visualRect(index);
                    if (!rect.isValid() || !shown.intersects(rect))
                        continue;
                    if (!programMade(index))
                        continue;
                    rect.setLeft(rect.left() - deeperThanUsual);
                    const QString text = index.data().toString();
                    int needed = textWidth(view, text) + margin;
                    if (!index.data(Qt::DecorationRole).isNull())
                        needed += view.iconSize().isValid() ? view.iconSize().width() + 4 : 20;
                    // A group's caption, in bold, runs from its first column to the end of the row.
                    if (group) {
                        QFont bold = view.font();
                        bold.setBold(true);
                        needed = QFontMetrics(bold).horizontalAdvance(text) + 8;
                        rect.setRight(shown.right());
                    }
                    if (!text.isEmpty() && rect.width() < needed && needed <= shown.width())
                        fault(QStringLiteral("entry \"%1\" of %2 is cut (%3 of %4 px)")
                                  .arg(text, placeOf(&view))
                                  .arg(rect.width())
                                  .arg(needed));
                    if (group)
                        break;
                }
                if (const auto *tree = qobject_cast<const QTreeView *>(&view); tree && tree->isExpanded(first))
                    walk(first);
            }
        };
        walk(view.rootIndex());
    }

    // A combo that is typed into opens its list as wide as itself, unless it asks for more: an entry wider is cut.
    void checkComboEntries(const QComboBox &combo)
    {
        if (!combo.isEditable() || !combo.view())
            return;
        const int width = std::max(combo.width(), combo.view()->minimumWidth());
        const int margin = 2 * (combo.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &combo) + 1) +
                           combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &combo);
        for (int entry = 0; entry < combo.count(); ++entry)
            if (textWidth(combo, combo.itemText(entry)) + margin > width)
                fault(QStringLiteral("entry \"%1\" of %2 is cut").arg(combo.itemText(entry), placeOf(&combo)));
    }

    // A tool bar too narrow for its buttons hides the last of them behind its extension.
    void checkToolbar(const QToolBar &bar)
    {
        for (const QToolButton *extension : bar.findChildren<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
            if (extension->isVisibleTo(&bar))
                fault(QStringLiteral("tool bar %1 is cut").arg(placeOf(&bar)));
    }

    // Controls placed by hand do not stand on one another; a picture may stand under another.
    void checkOverlaps(const QWidget &parent)
    {
        std::vector<const QWidget *> controls;
        for (const QWidget *child : parent.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const auto *label = qobject_cast<const QLabel *>(child);
            // Program windows overlap as the user moves them; a tab bar places its own scroll buttons.
            if (!child->isVisibleTo(&parent) || child->isWindow() || (label && label->text().isEmpty()) ||
                child->metaObject() == &QFrame::staticMetaObject || child->metaObject() == &QWidget::staticMetaObject ||
                qobject_cast<const QMdiSubWindow *>(child) || qobject_cast<const QTabBar *>(&parent))
                continue;
            controls.push_back(child);
        }
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                if (controls[i]->geometry().intersects(controls[j]->geometry()))
                    fault(QStringLiteral("%1 stands on %2").arg(placeOf(controls[j]), placeOf(controls[i])));
    }

    // Alt and a letter reach one control of a window; two that share the letter only take the focus in turn.
    void checkMnemonics(const QWidget &window)
    {
        std::map<QString, QString> owners;
        const auto note = [&](const QString &text, const QString &owner) {
            const QString key = QKeySequence::mnemonic(text).toString();
            if (key.isEmpty())
                return;
            const auto [place, added] = owners.emplace(key, owner);
            if (!added && place->second != owner)
                fault(QStringLiteral("%1 of %2 is also %3's").arg(key, place->second, owner));
        };
        for (const QWidget *widget : window.findChildren<QWidget *>()) {
            if (widget->window() != &window || !widget->isVisibleTo(&window))
                continue;
            if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
                note(button->text(), placeOf(button));
            else if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->buddy())
                note(label->text(), placeOf(label));
            else if (const auto *box = qobject_cast<const QGroupBox *>(widget))
                note(box->title(), placeOf(box));
            else if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
                for (int tab = 0; tab < tabs->count(); ++tab)
                    if (tabs->isTabVisible(tab))
                        note(tabs->tabText(tab), placeOf(tabs) + QLatin1Char('/') + tabs->tabText(tab));
            } else if (const auto *menus = qobject_cast<const QMenuBar *>(widget)) {
                for (const QAction *menu : menus->actions())
                    if (menu->isVisible())
                        note(menu->text(), QStringLiteral("menu ") + menu->text());
            }
        }
    }

    // Enter presses the button that confirms a dialog ("OK", "Speichern"), unless the dialog keeps Enter for its grid
    // or search line. A window of lists and commands (a run list, the member record) has no one button to confirm.
    void checkDefaultButton(const QDialog &dialog)
    {
        if (dialog.property(keepsEnterProperty).toBool())
            return;
        bool confirms = false;
        for (const QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (button->window() != &dialog || !button->isVisibleTo(&dialog))
                continue;
            if (button->isDefault())
                return;
            confirms = confirms || button->objectName() == QLatin1String("cmdOK") ||
                       button->objectName() == QLatin1String("cmdSpeichern");
        }
        if (confirms)
            fault(QStringLiteral("%1 has no default button for Enter").arg(nameOf(&dialog)));
    }

    // Controls stand inside their frame, below its caption.
    void checkGroup(const QGroupBox &box)
    {
        const QRect inside = box.contentsRect();
        for (const QWidget *child : box.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(&box) && !inside.contains(child->geometry()))
                fault(QStringLiteral("%1 stands on the frame of %2").arg(nameOf(child), placeOf(&box)));
        }
    }
};

// The program's dialog classes, found in its sources: every class derived from a dialog.
std::set<QString> dialogClasses()
{
    std::set<QString> classes;
    const QRegularExpression derived(QStringLiteral(
        R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:QDialog|forms::EditDialog|forms::ListChooser)\b)"));
    for (const char *folder : {"app", "include/spooler/ui"}) {
        QDirIterator files(QStringLiteral(KALVERA_SOURCE_DIR "/") + QLatin1String(folder), {QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch &match : derived.globalMatch(text))
                classes.insert(match.captured(1));
        }
    }
    return classes;
}

class ScreenTour : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        watch = new WindowWatch;
        platform::setDataGridMapObserver([](const QString &where, const QString &what) {
            mapFaults.push_back(where + QStringLiteral(": ") + what);
        });
        qApp->installEventFilter(watch);
        // Beside the test's temporary folder, a folder of the machine's with a name no tree shows whole: the folder
        // trees of the restore dialogs pass it on their way down to the sample club, and the tour leaves it alone.
        QDir(QDir::tempPath() + QStringLiteral("/..")).mkdir(machinesFolder);
        QTemporaryDir shots;
        toured = gallery::saveScreens(shots.path());
        qApp->removeEventFilter(watch);
        touredMapFaults = mapFaults;
    }
    static void TearDownTestSuite()
    {
        platform::setDataGridMapObserver({});
        delete watch;
        watch = nullptr;
    }

    static inline const QString machinesFolder =
        QStringLiteral("zz-ein-Ordner-des-Rechners-mit-einem-Namen-länger-als-jeder-Baum-ihn-zeigt");
    static inline WindowWatch *watch = nullptr;
    static inline bool toured = false;
    // Every map entry that filled nothing, from the tour's start on, and those the tour itself met.
    static inline QStringList mapFaults;
    static inline QStringList touredMapFaults;
};

TEST_F(ScreenTour, EveryWindowOpensAtTheSizeItsLayoutAsksForWithEveryCaptionWhole)
{
    ASSERT_TRUE(toured);
    QStringList faults(watch->faults.begin(), watch->faults.end());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// One table of the keyboard over every dialog of the tour: Tab goes through each as it is read, and each opens in
// its first field to type or choose in. The table is written out, so that a review sees each dialog's order.
TEST_F(ScreenTour, TabGoesThroughEveryDialogAsItIsRead)
{
    ASSERT_TRUE(toured);
    ASSERT_FALSE(watch->keyboardOrders.empty());
    QStringList table;
    for (const auto &[dialog, order] : watch->keyboardOrders)
        table << QStringLiteral("| %1 | %2 |").arg(dialog, order);
    std::cout << "| dialog | Tab from its first field |\n|---|---|\n"
              << table.join(QLatin1Char('\n')).toStdString() << '\n';
    const QStringList faults(watch->keyboardFaults.begin(), watch->keyboardFaults.end());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// One table of Enter over every date and amount field of the tour's dialogs that have a default button: typed
// without separators, the field is completed before the button reads it, as leaving the field completes it.
TEST_F(ScreenTour, EnterInADateOrAmountFieldCompletesItBeforeTheDefaultButtonReadsIt)
{
    ASSERT_TRUE(toured);
    ASSERT_FALSE(watch->enterTable.empty());
    std::cout << "| dialog | field | typed | read by the default button |\n|---|---|---|---|\n";
    for (const QString &row : watch->enterTable)
        std::cout << row.toStdString() << '\n';
    const QStringList faults(watch->enterFaults.begin(), watch->enterFaults.end());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A label's text may come from the club's data; every label of every window shows its text as it stands, never as
// HTML (platform/PlainText.h).
TEST_F(ScreenTour, EveryLabelShowsItsTextAsItStands)
{
    ASSERT_TRUE(toured);
    QStringList found(watch->labelsNotPlain.begin(), watch->labelsNotPlain.end());
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ScreenTour, EveryDialogOfTheProgramIsOnTheTour)
{
    ASSERT_TRUE(toured);
    QStringList missing;
    for (const QString &dialog : dialogClasses())
        // The bases are shown only as the dialogs derived from them.
        if (!watch->windowsSeen.count(dialog) && dialog != QLatin1String("EditDialog") &&
            dialog != QLatin1String("ListChooser") && dialog != QLatin1String("SelfRunningDialog"))
            missing.append(dialog);
    EXPECT_TRUE(missing.isEmpty()) << "not on the screenshot tour: "
                                   << missing.join(QStringLiteral(", ")).toStdString();
}

TEST_F(ScreenTour, EveryGridsColumnMapNamesColumnsAndFieldsThatExist)
{
    ASSERT_TRUE(toured);
    EXPECT_TRUE(touredMapFaults.isEmpty()) << touredMapFaults.join(QLatin1Char('\n')).toStdString();
}

// The tour's watch finds a window that the screen cannot hold, however the program places it (one whose fields need
// more than the screen and cannot scroll), and a dialog whose buttons its layout leaves cut by its edge.
TEST_F(ScreenTour, AWindowPastTheScreenAndAButtonCutAreFound)
{
    ASSERT_TRUE(toured);
    WindowWatch own;
    qApp->installEventFilter(&own);
    QWidget tooTall;
    tooTall.setObjectName(QStringLiteral("fZuHoch"));
    tooTall.setMinimumSize(600, 2 * tooTall.screen()->availableGeometry().height());
    QDialog cut;
    cut.setObjectName(QStringLiteral("fAbgeschnitten"));
    cut.resize(300, 200);
    auto *ok = new QPushButton(QStringLiteral("OK"), &cut);
    ok->setGeometry(250, 180, 100, 30);
    for (QWidget *window : {&tooTall, static_cast<QWidget *>(&cut)}) {
        window->show();
        QApplication::processEvents();
        window->grab();
    }
    qApp->removeEventFilter(&own);
    const QStringList faults(own.faults.begin(), own.faults.end());
    const auto found = [&faults](const QString &start) {
        return std::any_of(faults.begin(), faults.end(), [&start](const QString &f) { return f.startsWith(start); });
    };
    EXPECT_TRUE(found(QStringLiteral("fZuHoch opens at"))) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(found(QStringLiteral("button \"OK\" of fAbgeschnitten is cut")))
        << faults.join(QLatin1Char('\n')).toStdString();
}

// A map broken on purpose, as a screen would break it: a property of another class than the rows the grid is given
// (it compiles, and the grid would show an empty column). The tour's record names the line that gave the source.
TEST_F(ScreenTour, AGridMapBrokenOnPurposeIsRecordedWithItsPlace)
{
    ASSERT_TRUE(toured);
    struct Town
    {
        QString name;
    };
    std::vector<Town> towns{{QStringLiteral("Ulm")}};
    auto source = std::make_shared<platform::ObjectRowSource<Town>>(
        [&towns] { return int(towns.size()); },
        [&towns](int row) { return std::shared_ptr<Town>(std::shared_ptr<Town>(), &towns[size_t(row - 1)]); });
    source->addField(QStringLiteral("ORT"), &Town::name);
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("fKaputt"));
    auto *grid = new platform::DataGrid(&dialog);
    grid->setObjectName(QStringLiteral("grdOrte"));
    grid->AddColumn(QStringLiteral("Ort"), QStringLiteral("Ort"));
    const qsizetype before = mapFaults.size();
    const int line = __LINE__ + 1;
    EXPECT_FALSE(grid->setSource(source, {{QStringLiteral("Ort"), clsPLZItem::Prop::NAME}}));
    ASSERT_EQ(mapFaults.size(), before + 1);
    EXPECT_EQ(mapFaults.last(),
              QStringLiteral("tests/gallery/test_Screens.cpp:%1 (fKaputt/grdOrte): die Zuordnung der Spalte \"Ort\" "
                             "nennt das Feld \"NAME\", das die Quelle nicht hat")
                  .arg(line));
}

// The column tables name a field the source makes by its name, where no property constant checks it when compiling:
// one the source no longer makes is recorded as a broken map entry is, both for a table whose keys are the fields
// and for one that maps its columns to fields.
TEST_F(ScreenTour, ATableColumnOfAFieldTheSourceNoLongerMakesIsRecordedWithItsPlace)
{
    ASSERT_TRUE(toured);
    struct Town
    {
        QString name;
    };
    std::vector<Town> towns{{QStringLiteral("Ulm")}};
    const auto townSource = [&towns] {
        auto source = std::make_shared<platform::ObjectRowSource<Town>>(
            [&towns] { return int(towns.size()); },
            [&towns](int row) { return std::shared_ptr<Town>(std::shared_ptr<Town>(), &towns[size_t(row - 1)]); });
        source->addField(QStringLiteral("ORT"), &Town::name);
        return source;
    };
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("fKaputt"));
    const QString place = QStringLiteral("tests/gallery/test_Screens.cpp:%1 (fKaputt/grdOrte): ");

    auto *keyed = new platform::DataGrid(&dialog);
    keyed->setObjectName(QStringLiteral("grdOrte"));
    const forms::GridColumnDef keyedColumns[] = {{"ORT", "Ort", 100}, {"EINWOHNER", "Einwohner", 80}};
    forms::addGridColumns(*keyed, keyedColumns);
    qsizetype before = mapFaults.size();
    int line = __LINE__ + 1;
    EXPECT_FALSE(keyed->setSource(townSource()));
    ASSERT_EQ(mapFaults.size(), before + 1);
    EXPECT_EQ(mapFaults.last(),
              place.arg(line) +
                  QStringLiteral("die Spalte \"EINWOHNER\" zeigt eine Eigenschaft, die die Quelle nicht hat"));
    EXPECT_EQ(keyed->CellText(1, QStringLiteral("ORT")), QStringLiteral("Ulm"));
    delete keyed;

    auto *mapped = new platform::DataGrid(&dialog);
    mapped->setObjectName(QStringLiteral("grdOrte"));
    const runs::debitpositions::LogLineColumn mappedColumns[] = {
        {"Ort", "Ort", true, runs::debitpositions::LogLineColumn::Text, "ORT"},
        {"Einwohner", "Einwohner", true, runs::debitpositions::LogLineColumn::Numeric, "EinwohnerText"}};
    const platform::DataGridColumnMap map = runs::debitpositions::addLogLineColumns(*mapped, mappedColumns);
    before = mapFaults.size();
    line = __LINE__ + 1;
    EXPECT_FALSE(mapped->setSource(townSource(), map));
    ASSERT_EQ(mapFaults.size(), before + 1);
    EXPECT_EQ(mapFaults.last(),
              place.arg(line) + QStringLiteral("die Zuordnung der Spalte \"Einwohner\" nennt das Feld "
                                               "\"EinwohnerText\", das die Quelle nicht hat"));
    EXPECT_EQ(mapped->CellText(1, QStringLiteral("Ort")), QStringLiteral("Ulm"));
}

// The program's start (which the tour goes through) makes the error window offer the error report.
TEST_F(ScreenTour, TheProgramsStartLetsTheErrorWindowPrintTheErrorReport)
{
    ASSERT_TRUE(toured);
    EXPECT_TRUE(shell::ErrorSink::instance().CanPrintReport());
}

} // namespace

// The screenshot tool's tour of the program's screens, watched window by window: every dialog opens at least at the
// size its layout asks for, no caption is cut (of a field, label, button, tab, column header, list or tree entry, combo
// entry or tool bar, also with the frame's windows tiled), no control stands on its frame's caption or on another
// control, every program of the side bar, program window and applet of the control panel shows a picture of the icon
// theme, every grid's column map resolves, every label shows its text as it stands, and every dialog of the program
// is on the tour, so that a new dialog is looked at as soon as it is added. The keyboard is looked at too: no two
// controls of a window answer the same Alt key, every dialog has a default button for Enter unless it keeps Enter for
// itself, and Tab never stops on a field's look-up button. The tour builds every screen on a sample club and so takes a
// few seconds.

#include "ScreenGallery.h"

#include "controls/basisLabelledField.h"
#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "forms/GridColumns.h"
#include "platform/DataGrid.h"
#include "platform/DataGridModel.h"
#include "platform/GroupButtonBar.h"
#include "platform/IconList.h"
#include "runs/debitpositions/LogLineColumns.h"
#include "shell/ErrorSink.h"
#include "tavoro/masterdata/clsPLZItem.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolBox>
#include <QTabBar>
#include <QTemporaryDir>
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
        } else if (event->type() == QEvent::Paint) {
            if (opened.erase(widget))
                checkOpenedSize(*widget);
            checkCaptions(*widget);
            checkMnemonics(*widget);
            if (const auto *dialog = qobject_cast<const QDialog *>(widget))
                checkDefaultButton(*dialog);
        }
        return false;
    }

private:
    std::set<const QWidget *> opened;

    void fault(const QString &text) { faults.insert(text); }

    void checkOpenedSize(const QWidget &window)
    {
        if (!qobject_cast<const QDialog *>(&window))
            return;
        QSize hint = window.sizeHint();
        // Wrapped texts ask for the height they need at the width the window has.
        if (const QLayout *layout = window.layout(); layout && layout->hasHeightForWidth())
            hint.setHeight(layout->totalHeightForWidth(window.width()));
        if (const QScreen *screen = window.screen())
            hint = hint.boundedTo(screen->availableGeometry().size());
        if (hint.isValid() && (window.width() < hint.width() || window.height() < hint.height()))
            fault(QStringLiteral("%1 opens at %2 x %3, its layout asks for %4 x %5")
                      .arg(nameOf(&window))
                      .arg(window.width())
                      .arg(window.height())
                      .arg(hint.width())
                      .arg(hint.height()));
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
        for (int section = 0; section < header.count(); ++section) {
            if (header.isSectionHidden(section) || header.sectionSize(section) == 0)
                continue;
            const QString text = header.model()->headerData(section, Qt::Horizontal).toString();
            if (header.sectionSize(section) < textWidth(header, text) + margin)
                fault(QStringLiteral("column header \"%1\" of %2 is cut").arg(text, placeOf(&header)));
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

    // The entries of a list or tree read whole where they are shown; a grid's data may be cut (its columns are the
    // user's to widen), but not the caption of one of its groups, which runs over the whole row. A tree of the file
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
        const bool grid = qobject_cast<const platform::DataGrid *>(view.parentWidget());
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
                    if (!rect.isValid() || !shown.intersects(rect) || (grid && !group))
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
                    if (!text.isEmpty() && rect.width() < needed)
                        fault(QStringLiteral("entry \"%1\" of %2 is cut").arg(text, placeOf(&view)));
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

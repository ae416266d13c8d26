// The Qt dialogs behind the seam, and their installation when the program runs on a real screen.
#include "platform/Dialogs.h"
#include "platform/DialogSizes.h"
#include "platform/PageKeys.h"
#include "platform/PlainText.h"
#include "platform/ReadingOrder.h"

#include "ColumnFit.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>

namespace platform {

namespace {
QWidget *owner()
{
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

QString titleOrProgram(const QString &title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The buttons of a style in Basic's order, with the answer each one gives.
QList<QPair<QMessageBox::StandardButton, int>> buttonsOf(int style)
{
    switch (style & 7) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    default:
        return {{QMessageBox::Ok, vbOK}};
    }
}

// The file list's columns of the size and the time of change, in German whatever the machine's locale: Qt's file
// model writes them in the system locale, which on a machine set to English (or none) shows "19.50 KiB" and
// "16 Dec 2026 21:41:09".
class GermanFileColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        constexpr int sizeColumn = 1;
        constexpr int timeColumn = 3;
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != sizeColumn && index.column() != timeColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        const QLocale german(QLocale::German, QLocale::Germany);
        if (index.column() == sizeColumn)
            return files->isDir(file) ? QString() : german.formattedDataSize(files->size(file));
        const QDateTime changed = files->lastModified(file);
        return changed.isValid() ? german.toString(changed, QLocale::ShortFormat) : QString();
    }
};

bool runsOnScreen()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The prompt as it stands: Qt's input dialog makes its label when it is first given a text, and guesses HTML in it.
void setPlainPrompt(QInputDialog &dialog, const QString &prompt)
{
    dialog.setLabelText(QString());
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        label->setTextFormat(Qt::PlainText);
        // Room for the accents of capitals above the first line (PlainText.h).
        QMargins margins = label->contentsMargins();
        margins.setTop(margins.top() + accentRoom(label->font()));
        label->setContentsMargins(margins);
    }
    dialog.setLabelText(prompt);
}
} // namespace

int qtMessageBox(const QString &text, int style, const QString &title)
{
    // A question asked over its screen's window opens there; any other over the window that is active. The text as
    // it stands (a member's name may look like HTML), set after its format.
    auto *asking = qobject_cast<QWidget *>(questionOwner());
    QWidget *over = asking && asking->window()->isVisible() ? asking->window() : owner();
    QMessageBox box(iconOf(style), titleOrProgram(title), QString(), QMessageBox::NoButton, over);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // A label that wraps its words, or lets its text be selected, draws nothing above its first line's ascent, where
    // the dots of an "Ü" at the start stand: the text comes broken into lines as the box would wrap it, drawn as a
    // plain label draws it, with room above (Ctrl+C still copies the whole message).
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        // The box wraps a label that makes it wider than half the screen (at most 500 pixels) with its icon.
        const QScreen *screen = over ? over->screen() : QGuiApplication::primaryScreen();
        const int wrapAt = qMin(screen ? screen->availableGeometry().width() / 2 : 500, 500) - 100;
        box.setText(brokenIntoLines(text, label->font(), wrapAt));
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        QMargins margins = label->contentsMargins();
        margins.setTop(margins.top() + accentRoom(label->font()));
        label->setContentsMargins(margins);
    }
    const auto buttons = buttonsOf(style);
    for (const auto &[button, answer] : buttons)
        box.addButton(button);
    const int defaultIndex = (style & vbDefaultButton2) && buttons.size() > 1 ? 1 : 0;
    box.setDefaultButton(buttons.at(defaultIndex).first);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto &[button, answer] : buttons)
        if (button == clicked)
            return answer;
    return buttons.size() == 1 ? vbOK : vbCancel;
}

QString qtInputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    QInputDialog dialog(owner());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(titleOrProgram(title));
    setPlainPrompt(dialog, prompt);
    dialog.setTextValue(defaultText);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString qtMaskedInputBox(const QString &prompt, const QString &title)
{
    QInputDialog dialog(owner());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setWindowTitle(titleOrProgram(title));
    setPlainPrompt(dialog, prompt);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString qtFileFilter(const QString &filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        const QString patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // Qt takes the patterns from the last parentheses; the system's descriptions usually show them already.
        const QString shown = QStringLiteral("(%1)").arg(patterns);
        entries << (description.endsWith(shown) ? description : QStringLiteral("%1 %2").arg(description, shown));
    }
    return entries.join(QStringLiteral(";;"));
}

std::unique_ptr<QFileDialog> qtFileDialogWindow(FileDialogKind kind, const QString &title, const QString &startFolder,
                                                const QString &filter, QWidget *parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent, titleOrProgram(title), startFolder, qtFileFilter(filter));
    dialog->setProxyModel(new GermanFileColumns(dialog.get()));
    switch (kind) {
    case FileDialogKind::Open:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogKind::Save:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
    case FileDialogKind::Folder:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    for (QLabel *label : dialog->findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    // Qt gives the folder's columns widths of its own (the size and kind of a file as short as "12 KB" and "mp3"):
    // as the files of a folder come in, each column widens to what the files in view ask, and every column stays in
    // view: the dialog grows by what they need more, as far as the screen lets it, and the names give up the rest.
    if (auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QFileDialog *window = dialog.get();
        whenRowsInViewChange(*list, [list, window] {
            widenToRowsInView(*list);
            keepColumnsInView(*list, 0, *window);
        });
    }
    return dialog;
}

QString qtFileDialog(FileDialogKind kind, const QString &title, const QString &startFolder, const QString &filter)
{
    const std::unique_ptr<QFileDialog> dialog = qtFileDialogWindow(kind, title, startFolder, filter, owner());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

void qtShowModal(QDialog &form)
{
    form.exec();
}

void installQtDialogs()
{
    if (!runsOnScreen())
        return;
    if (MessageBoxHandler current = setMessageBoxHandler(nullptr))
        setMessageBoxHandler(std::move(current));
    else
        setMessageBoxHandler(qtMessageBox);
    if (InputBoxHandler current = setInputBoxHandler(nullptr))
        setInputBoxHandler(std::move(current));
    else
        setInputBoxHandler(qtInputBox);
    if (MaskedInputBoxHandler current = setMaskedInputBoxHandler(nullptr))
        setMaskedInputBoxHandler(std::move(current));
    else
        setMaskedInputBoxHandler(qtMaskedInputBox);
    if (FileDialogHandler current = setFileDialogHandler(nullptr))
        setFileDialogHandler(std::move(current));
    else
        setFileDialogHandler(qtFileDialog);
    if (FormHandler current = setFormHandler(nullptr))
        setFormHandler(std::move(current));
    else
        setFormHandler(qtShowModal);
}

} // namespace platform

namespace {
// Runs when the application object is made (or at once, when the library is loaded later than that).
void installWithApplication()
{
    platform::installQtDialogs();
    platform::installDialogSizes();
    platform::installReadingOrder();
    platform::installPageKeys();
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(installWithApplication)

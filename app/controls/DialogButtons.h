#pragma once
// The "OK" / "Abbrechen" row at the foot of the dialogs ("Speichern" / "Abbrechen" in the edit dialogs): both
// buttons named as the forms name them (cmdOK or cmdSpeichern, cmdAbbrechen), right-aligned, the first the default
// button unless the dialog keeps Enter for itself; then Enter presses either of them while it has the focus.

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

struct DialogButtons
{
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QHBoxLayout *row = nullptr;
};

// The property of a dialog that keeps Enter for itself (a grid or a search line takes it), so that it has no default
// button: the screen tour asks every other dialog for one.
inline constexpr char keepsEnterProperty[] = "keepsEnter";

// Marks a dialog that keeps Enter for itself without the row below: a window of lists and commands (the member
// record, the invoices of a member) whose fields, grids and buttons each take Enter.
inline void keepEnter(QWidget *dialog)
{
    dialog->setProperty(keepsEnterProperty, true);
}

// A button of a dialog that keeps Enter for itself: Enter presses it while it has the focus, as Space does, and it
// never becomes the dialog's default button (which Enter in the dialog's grid or search line would then press as well).
class EnterPressesFocusedButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isDefault() && !autoDefault()) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

inline DialogButtons okCancelRow(QWidget *dialog, bool okIsDefault = true,
                                 const QString &okCaption = QStringLiteral("OK"),
                                 const QString &okName = QStringLiteral("cmdOK"))
{
    DialogButtons buttons;
    const auto button = [okIsDefault, dialog](const QString &caption) {
        return okIsDefault ? new QPushButton(caption, dialog) : new EnterPressesFocusedButton(caption, dialog);
    };
    buttons.ok = button(okCaption);
    buttons.ok->setObjectName(okName);
    buttons.cancel = button(QStringLiteral("Abbrechen"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    for (QPushButton *button : {buttons.ok, buttons.cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    buttons.ok->setDefault(okIsDefault);
    if (!okIsDefault)
        keepEnter(dialog);
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch(1);
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}

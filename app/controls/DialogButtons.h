#pragma once
// The "OK" / "Abbrechen" row at the foot of the dialogs ("Speichern" / "Abbrechen" in the edit dialogs): both
// buttons named as the forms name them (cmdOK or cmdSpeichern, cmdAbbrechen), right-aligned, the first the default
// button unless the dialog keeps Enter for itself.

#include <QHBoxLayout>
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

inline DialogButtons okCancelRow(QWidget *dialog, bool okIsDefault = true,
                                 const QString &okCaption = QStringLiteral("OK"),
                                 const QString &okName = QStringLiteral("cmdOK"))
{
    DialogButtons buttons;
    buttons.ok = new QPushButton(okCaption, dialog);
    buttons.ok->setObjectName(okName);
    buttons.cancel = new QPushButton(QStringLiteral("Abbrechen"), dialog);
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

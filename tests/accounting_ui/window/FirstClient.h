#pragma once
// The accounting window of a new club asks for its first client when it first opens: the user types the name and
// presses "OK".

#include "controls/basisTextbox.h"

#include <functional>
#include <QAbstractButton>
#include <QDialog>

// The script of the forms shown while the window opens: the client dialog gets `name`, other forms are left alone.
inline std::function<void(QDialog &)> firstClientScript(const QString &name)
{
    return [name](QDialog &form) {
        if (form.objectName() != QLatin1String("fFIBUMandant"))
            return;
        form.findChild<basisTextbox *>(QStringLiteral("txtMandant"))->setText(name);
        form.findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
    };
}

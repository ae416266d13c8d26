#pragma once
// Answers a letter's print options ("Drucken") as the user does: a range of pages or all of them, the number of
// copies, then the button "Drucken".

#include <QAbstractButton>
#include <QDialog>
#include <QSpinBox>

namespace printoptions {

// True when `form` was the print options and has been answered: pages `from` to `to` (`from` 0: all pages),
// `copies` copies.
inline bool answer(QDialog &form, int from = 0, int to = 0, int copies = 1)
{
    if (form.objectName() != QLatin1String("fTXDrucken"))
        return false;
    if (from > 0) {
        form.findChild<QSpinBox *>(QStringLiteral("txtVon"))->setValue(from);
        form.findChild<QSpinBox *>(QStringLiteral("txtBis"))->setValue(to);
    }
    form.findChild<QSpinBox *>(QStringLiteral("txtKopien"))->setValue(copies);
    form.findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
    return true;
}

} // namespace printoptions

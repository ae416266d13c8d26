/*
 * Asks in a small modal dialog which of two addresses to use and returns the answer as a number.
 * ask builds the dialog on the stack, shows it and reads AdressArt once it has closed.
 */
#include "members/addresses/fAdressauswahl.h"

#include "platform/Dialogs.h"
#include "platform/PlainText.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace members::addresses {

fAdressauswahl::fAdressauswahl(QWidget *parent)
    : QDialog(parent), m_optHauptadresse(new QRadioButton(QStringLiteral("Die Hauptadresse"), this)),
      m_optAbweichendeAdresse(new QRadioButton(QStringLiteral("Die abweichende Adresse (sofern eingetragen)"), this))
{
    setObjectName(QStringLiteral("fAdressauswahl"));
    setWindowTitle(QStringLiteral("Adressauswahl"));
    m_optHauptadresse->setObjectName(QStringLiteral("optHauptadresse"));
    m_optAbweichendeAdresse->setObjectName(QStringLiteral("optAbweichendeAdresse"));
    m_optHauptadresse->setChecked(true);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new platform::PlainLabel(QStringLiteral("Welche Adressen möchten Sie verwenden?"), this));
    layout->addWidget(m_optHauptadresse);
    layout->addWidget(m_optAbweichendeAdresse);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

// Needs both an accepted dialog and the second button. Closing the window leaves the result at
// Rejected, so the answer is 0 even if the deviating address was marked; before the dialog has
// been shown it is 0 as well.
int fAdressauswahl::AdressArt() const
{
    return result() == QDialog::Accepted && m_optAbweichendeAdresse->isChecked() ? 1 : 0;
}

int fAdressauswahl::ask(QWidget *parent)
{
    fAdressauswahl dialog(parent);
    platform::ShowModal(dialog);
    return dialog.AdressArt();
}

} // namespace members::addresses

#include "admin/fBenutzerRechteDetails.h"

#include "admin/bapiBenutzerRechteDetails.h"
#include "tavoro/core/clsUSERItem.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

fBenutzerRechteDetails::fBenutzerRechteDetails(QWidget *parent)
    : EditDialog(QStringLiteral("fBenutzerRechteDetails"), parent)
{
    setWindowTitle(QStringLiteral("Benutzer bearbeiten"));
    auto *tab = new QTabWidget(this);
    tab->setObjectName(QStringLiteral("C1Tab"));
    m_panel = new bapiBenutzerRechteDetails(tab);
    tab->addTab(m_panel, QStringLiteral("Details"));
    m_cmdSpeichern = new QPushButton(QStringLiteral("OK"), this);
    m_cmdSpeichern->setObjectName(QStringLiteral("cmdSpeichern"));
    m_cmdSpeichern->setAutoDefault(false);
    m_cmdSpeichern->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdSpeichern);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tab, 1);
    layout->addLayout(buttons);
    resize(420, 520);

    form().addPage(m_panel->binder());
    form().setRight(m_panel->GuardRight());
    // "OK" closes the window also when the user would not overwrite another administrator's change.
    form().setRefusedOverwrite(forms::EditForm::RefusedOverwrite::Closes);
    connect(m_cmdSpeichern, &QPushButton::clicked, this, &fBenutzerRechteDetails::XX_Speichern);
}

std::shared_ptr<clsUSERItem> fBenutzerRechteDetails::ParentObj() const
{
    return m_panel->ParentObj();
}

void fBenutzerRechteDetails::setParentObj(const std::shared_ptr<clsUSERItem> &user)
{
    // A user whose insert failed is still new: its save inserts it.
    setWindowTitle(user && user->Status() == pattern::StatusNew ? QStringLiteral("Neuer Benutzer")
                                                                : QStringLiteral("Benutzer bearbeiten"));
    m_panel->setParentObj(user);
    form().setItem(user);
}

void fBenutzerRechteDetails::setReadOnly(bool value)
{
    EditDialog::setReadOnly(value);
    m_panel->setReadOnly(value);
}

qint16 fBenutzerRechteDetails::GuardRight() const
{
    return m_panel->GuardRight();
}

void fBenutzerRechteDetails::setGuardRight(qint16 value)
{
    m_panel->setGuardRight(value);
    form().setRight(value);
}

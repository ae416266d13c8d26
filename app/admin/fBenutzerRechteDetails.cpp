#include "admin/fBenutzerRechteDetails.h"

#include "admin/EditDialogQuestions.h"

#include "admin/bapiBenutzerRechteDetails.h"
#include "admin/RechtePruefung.h"
#include "platform/clsErrors.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsUSERItem.h"
#include "tavoro/members/clsHISTORY.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

fBenutzerRechteDetails::fBenutzerRechteDetails(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fBenutzerRechteDetails"));
    setModal(true);
    setWindowTitle(QStringLiteral("Benutzer bearbeiten"));
    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("C1Tab"));
    m_panel = new bapiBenutzerRechteDetails(m_tab);
    m_tab->addTab(m_panel, QStringLiteral("Details"));
    m_cmdSpeichern = new QPushButton(QStringLiteral("OK"), this);
    m_cmdSpeichern->setObjectName(QStringLiteral("cmdSpeichern"));
    m_cmdSpeichern->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdSpeichern);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tab, 1);
    layout->addLayout(buttons);
    resize(420, 520);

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
}

void fBenutzerRechteDetails::setReadOnly(bool value)
{
    m_readOnly = value;
    m_panel->setReadOnly(value);
}

qint16 fBenutzerRechteDetails::GuardRight() const
{
    return m_panel->GuardRight();
}

void fBenutzerRechteDetails::setGuardRight(qint16 value)
{
    m_panel->setGuardRight(value);
}

bool fBenutzerRechteDetails::IsDirty() const
{
    return m_panel->IsDirty();
}

void fBenutzerRechteDetails::GoToField(const QString &field)
{
    m_panel->GoToField(field);
    m_tab->setCurrentWidget(m_panel);
}

bool fBenutzerRechteDetails::save()
{
    const std::shared_ptr<clsUSERItem> user = m_panel->ParentObj();
    if (!user)
        return true;
    if (!admin::RechtPruefen(basAllgemein::currentApplication(), m_panel->GuardRight()))
        return false;
    clsHISTORY history;
    m_panel->DataToBapi();
    if (!admin::validationPassed(user->Validate(), [this](const QString &key) { GoToField(key); }))
        return false;
    if (!admin::mayOverwriteOtherUsersChange(*user))
        return true;
    // A failed save opens the error window from the error collection; the window closes all the same.
    const pattern::ErrorScope save(user->context());
    user->Apply(&history, false);
    if (!save.failed())
        user->SetOldValues();
    return true;
}

void fBenutzerRechteDetails::XX_Speichern()
{
    m_cancel = !save();
    if (!m_cancel)
        accept();
}

bool fBenutzerRechteDetails::XX_Schliessen()
{
    if (!IsDirty())
        return true;
    const int answer = admin::askToSaveChanges();
    if (answer == platform::vbYes)
        return save();
    // The typed values were never taken into the user, so there is nothing to restore.
    return answer == platform::vbNo;
}

void fBenutzerRechteDetails::reject()
{
    m_cancel = !XX_Schliessen();
    if (!m_cancel)
        QDialog::reject();
}

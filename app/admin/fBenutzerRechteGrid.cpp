#include "admin/fBenutzerRechteGrid.h"

#include "admin/fBenutzerRechteDetails.h"
#include "admin/RechtePruefung.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/clsErrors.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsUSER.h"
#include "tavoro/core/clsUSERItem.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *result = new QPushButton(caption, parent);
    result->setObjectName(name);
    result->setAutoDefault(false);
    return result;
}

} // namespace

fBenutzerRechteGrid::fBenutzerRechteGrid(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fBenutzerRechteGrid"));
    setModal(true);
    setWindowTitle(QStringLiteral("Benutzerauswahl"));

    m_tab = new QTabWidget(this);
    auto *page = new QWidget(m_tab);
    m_lstBenutzer = new platform::DataGrid(page);
    m_lstBenutzer->setObjectName(QStringLiteral("lstBenutzer"));
    m_lstBenutzer->AddColumn(QStringLiteral("ColIndex"), QStringLiteral("ColIndex")).setVisible(false);
    m_lstBenutzer->AddColumn(clsUSERItem::Prop::LOGIN, QStringLiteral("Benutzername"));
    m_cmdNeu = button(page, QStringLiteral("cmdNeu"), QStringLiteral("Neu"));
    m_cmdBearbeiten = button(page, QStringLiteral("cmdBearbeiten"), QStringLiteral("Bearbeiten"));
    m_cmdLoeschen = button(page, QStringLiteral("cmdLöschen"), QStringLiteral("Löschen"));
    m_cmdAbbrechen = button(this, QStringLiteral("cmdAbbrechen"), QStringLiteral("OK"));

    auto *pageButtons = new QVBoxLayout;
    pageButtons->addWidget(m_cmdNeu);
    pageButtons->addWidget(m_cmdBearbeiten);
    pageButtons->addWidget(m_cmdLoeschen);
    pageButtons->addStretch(1);
    auto *pageLayout = new QHBoxLayout(page);
    pageLayout->addWidget(m_lstBenutzer, 1);
    pageLayout->addLayout(pageButtons);
    m_tab->addTab(page, QStringLiteral("Benutzer"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_cmdAbbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tab, 1);
    layout->addLayout(bottom);
    resize(420, 360);

    connect(m_cmdNeu, &QPushButton::clicked, this, &fBenutzerRechteGrid::XX_AddNew);
    connect(m_cmdBearbeiten, &QPushButton::clicked, this, &fBenutzerRechteGrid::XX_ShowProperties);
    connect(m_cmdLoeschen, &QPushButton::clicked, this, &fBenutzerRechteGrid::XX_Loeschen);
    // The double-click edits as "Bearbeiten" does, with the same right.
    connect(m_lstBenutzer, &platform::DataGrid::DblClick, this, &fBenutzerRechteGrid::XX_ShowProperties);
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &QDialog::accept);
}

clsApplication *fBenutzerRechteGrid::application() const
{
    return basAllgemein::currentApplication();
}

void fBenutzerRechteGrid::setParentObj(const std::shared_ptr<clsUSER> &users)
{
    m_users = users;
    // The column "LOGIN" shows the users' property of that name.
    m_lstBenutzer->setSource(m_users ? std::make_shared<lists::CollectionSource>(m_users) : nullptr);
    // What the details, a new user or a deletion store, here or in another window, shows by following the table.
    delete m_storedRows;
    m_storedRows = forms::followStoredRows(*m_lstBenutzer, m_users, {QStringLiteral("USER")});
    selectPosition(1);
}

int fBenutzerRechteGrid::selectedPosition() const
{
    return m_lstBenutzer->Row() > 0 ? m_lstBenutzer->CurrentColIndex() : 0;
}

void fBenutzerRechteGrid::selectPosition(int position)
{
    m_lstBenutzer->setRow(m_lstBenutzer->RowOfItem(position));
}

void fBenutzerRechteGrid::showDetails(int position, qint16 guardRight)
{
    fBenutzerRechteDetails details(this);
    details.setGuardRight(guardRight);
    details.setParentObj(m_users->Item(position));
    platform::ShowModal(details);
}

void fBenutzerRechteGrid::XX_AddNew()
{
    if (!m_users || !admin::RechtPruefen(application(), admin::RechtBenutzerAnlegen))
        return;
    QString login = platform::InputBox(QStringLiteral("Benutzername:"), QStringLiteral("Benutzername"));
    login.remove(QLatin1Char('\''));
    if (login.isEmpty())
        return;
    // Logins are one user each whatever their capitals: the login test compares them in small letters.
    for (const auto &entry : m_users->items()) {
        if (entry->valueByName(clsUSERItem::Prop::LOGIN).toString().compare(login, Qt::CaseInsensitive) == 0) {
            platform::MsgBox(QStringLiteral("Dieser Benutzername ist bereits belegt."), platform::vbInformation,
                             platform::noticeTitle);
            return;
        }
    }
    auto user = m_users->Add(pattern::StatusNew);
    user->setLOGIN(login);
    // Inserted at once with an empty password, so that its rights can be ticked in the details.
    user->Apply(nullptr, false);
    const int position = m_users->CountAll();
    // The cursor stands on the new user at once, behind its details; the list follows what they store.
    forms::showPosition(*m_lstBenutzer, position);
    showDetails(position, admin::RechtBenutzerAnlegen);
}

void fBenutzerRechteGrid::XX_ShowProperties()
{
    if (!m_users || !admin::RechtPruefen(application(), admin::RechtBenutzerBearbeiten))
        return;
    if (m_lstBenutzer->Row() < 1) {
        platform::MsgBox(QStringLiteral("Bitte markieren Sie einen Benutzer den Sie bearbeiten möchten."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    const int position = selectedPosition();
    if (position < 1)
        return;
    showDetails(position, admin::RechtBenutzerBearbeiten);
}

void fBenutzerRechteGrid::XX_Loeschen()
{
    if (!m_users || !admin::RechtPruefen(application(), admin::RechtBenutzerLoeschen))
        return;
    const int position = selectedPosition();
    if (position < 1) {
        platform::MsgBox(QStringLiteral("Bitte markieren Sie einen Benutzer den Sie löschen möchten."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    const auto user = m_users->Item(position);
    clsApplication *app = application();
    if (app && user->LOGIN().compare(app->LOGIN(), Qt::CaseInsensitive) == 0) {
        platform::MsgBox(QStringLiteral("Dieser Benutzer kann nicht gelöscht werden, da er derzeit verwendet wird."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    if (platform::MsgBox(QStringLiteral("Möchten Sie dieser Benutzer wirklich löschen?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    if (clsErrors *errors = basAllgemein::Errors())
        errors->Clear();
    // Its rights rows go first, then the user row; a failure keeps both and is in the error window.
    const pattern::ErrorScope deletion(user->context());
    user->setStatus(pattern::StatusDeleted);
    user->Apply(nullptr, false);
    if (deletion.failed())
        return;
    // The deleted user is gone from the users at once; the list follows the table.
    m_users->Remove(position);
    m_users->RefreshColIndex();
}

#include "admin/fMeineEinstellungen.h"

#include "admin/EditDialogQuestions.h"
#include "controls/DialogButtons.h"

#include "controls/basisCheckbox.h"
#include "pattern/CollectionBase.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"
#include "shell/ErrorSink.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsUSERItem.h"
#include "tavoro/members/clsHISTORY.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString fMeineEinstellungenName = QStringLiteral("fMeineEinstellungen");

// The stored codes of FELDSELEKTIONSART, the same as the text fields' TEXTBOXSEL.
const QString codeLinks = QStringLiteral("1");
const QString codeRechts = QStringLiteral("0");
const QString codeMarkiert = QStringLiteral("2");

QRadioButton *option(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

fMeineEinstellungen::fMeineEinstellungen(QWidget *parent) : QDialog(parent)
{
    setObjectName(fMeineEinstellungenName);
    setModal(true);
    setWindowTitle(QStringLiteral("Meine Einstellungen"));

    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("C1Tab"));
    auto *page = new QWidget(m_tab);
    m_tab->addTab(page, QStringLiteral("Einstellungen"));

    auto *cursorFrame = new QGroupBox(QStringLiteral("Cursorposition bei Textfeldern"), page);
    m_optLinks = option(cursorFrame, QStringLiteral("optLinks"), QStringLiteral("Linksbündig"));
    m_optRechts = option(cursorFrame, QStringLiteral("optRechts"), QStringLiteral("Rechtsbündig"));
    m_optMarkiert = option(cursorFrame, QStringLiteral("optMarkiert"), QStringLiteral("Markiert"));
    m_cursorGroup = new QButtonGroup(this);
    auto *cursorLayout = new QVBoxLayout(cursorFrame);
    for (QRadioButton *button : {m_optLinks, m_optRechts, m_optMarkiert}) {
        m_cursorGroup->addButton(button);
        cursorLayout->addWidget(button);
    }

    auto *accountingFrame = new QGroupBox(QStringLiteral("Finanzbuchhaltung"), page);
    m_chkKomma = new basisCheckbox(accountingFrame);
    m_chkKomma->setObjectName(QStringLiteral("chkKomma"));
    m_chkKomma->setCaption(QStringLiteral("Kaufmännisches Komma"));
    auto *accountingLayout = new QVBoxLayout(accountingFrame);
    accountingLayout->addWidget(m_chkKomma);

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(cursorFrame);
    pageLayout->addWidget(accountingFrame);
    pageLayout->addStretch(1);

    const DialogButtons buttons = okCancelRow(this, false, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    m_cmdSpeichern = buttons.ok;
    m_cmdAbbrechen = buttons.cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tab, 1);
    layout->addLayout(buttons.row);
    resize(360, 300);

    connect(m_cmdSpeichern, &QPushButton::clicked, this, &fMeineEinstellungen::XX_Speichern);
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &fMeineEinstellungen::XX_Schliessen);
    XX_ClearForm();
}

void fMeineEinstellungen::setParentObj(const std::shared_ptr<clsUSERItem> &user)
{
    m_user = user;
    if (m_user)
        XX_DataToForm();
    else
        XX_ClearForm();
}

void fMeineEinstellungen::selectOption(QRadioButton *option)
{
    // An exclusive group cannot be emptied by unchecking its checked button.
    m_cursorGroup->setExclusive(false);
    for (QAbstractButton *button : m_cursorGroup->buttons())
        button->setChecked(button == option);
    m_cursorGroup->setExclusive(true);
}

void fMeineEinstellungen::XX_DataToForm()
{
    m_chkKomma->setValue(m_user->KZKAUFMAENNISCHESKOMMA() ? QStringLiteral("-1") : QStringLiteral("0"));
    // A code the dialog does not know selects nothing, and saving without a choice keeps it.
    switch (int(conv::Val(m_user->FELDSELEKTIONSART()))) {
    case 1:
        selectOption(m_optLinks);
        break;
    case 0:
        selectOption(m_optRechts);
        break;
    case 2:
        selectOption(m_optMarkiert);
        break;
    default:
        selectOption(nullptr);
    }
}

void fMeineEinstellungen::XX_ClearForm()
{
    m_chkKomma->setValue(QStringLiteral("0"));
    selectOption(nullptr);
}

void fMeineEinstellungen::XX_DataToBapi()
{
    m_user->setKZKAUFMAENNISCHESKOMMA(conv::Val(m_chkKomma->Value()) != 0);
    if (m_optLinks->isChecked())
        m_user->setFELDSELEKTIONSART(codeLinks);
    else if (m_optRechts->isChecked())
        m_user->setFELDSELEKTIONSART(codeRechts);
    else if (m_optMarkiert->isChecked())
        m_user->setFELDSELEKTIONSART(codeMarkiert);
}

bool fMeineEinstellungen::IsDirty() const
{
    if (!m_user)
        return false;
    return (conv::Val(m_chkKomma->Value()) != 0) != m_user->KZKAUFMAENNISCHESKOMMA();
}

void fMeineEinstellungen::GoToField(const QString &field)
{
    // The dialog has no field a validation message of the user row could name.
    Q_UNUSED(field);
}

void fMeineEinstellungen::reportError(const QString &description, const QString &routine)
{
    basAllgemein::ErrorHandling(91, description, fMeineEinstellungenName, routine);
}

bool fMeineEinstellungen::save()
{
    // Errors of the save reach the error window once the save is over, committed or rolled back.
    shell::ErrorOperation operation;
    if (!m_user) {
        reportError(QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                    QStringLiteral("XX_Speichern"));
        return false;
    }
    clsHISTORY history;
    XX_DataToBapi();
    if (!admin::validationPassed(m_user->Validate(), [this](const QString &key) { GoToField(key); }))
        return false;
    if (!admin::mayOverwriteOtherUsersChange(*m_user))
        return false;
    m_user->Apply(&history, true);
    if (basAllgemein::HasErrors())
        return false;
    m_user->SetOldValues();
    return true;
}

void fMeineEinstellungen::XX_Speichern()
{
    m_cancel = !save();
    if (!m_cancel)
        accept();
}

void fMeineEinstellungen::XX_Abbrechen()
{
    if (!m_user)
        return;
    if (m_user->Status() == pattern::StatusNew) {
        if (pattern::CollectionBase *users = m_user->ParentCollection())
            users->Remove(m_user->ColIndex());
    } else if (m_user->Status() == pattern::StatusUnchanged || m_user->Status() == pattern::StatusChanged) {
        m_user->GetOldValues();
    }
}

void fMeineEinstellungen::XX_Schliessen()
{
    m_cancel = false;
    if (!IsDirty()) {
        reject();
        return;
    }
    const int answer = admin::askToSaveChanges();
    if (answer == platform::vbYes) {
        XX_Speichern();
    } else if (answer == platform::vbCancel) {
        m_cancel = true;
    } else {
        XX_Abbrechen();
        reject();
    }
}

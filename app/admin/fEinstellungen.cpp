#include "admin/fEinstellungen.h"

#include "admin/EditDialogQuestions.h"
#include "controls/DialogButtons.h"

#include "admin/bapiEINSTELLUNGEN.h"
#include "platform/MessageBoxes.h"
#include "shell/ErrorSink.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"
#include "tavoro/members/clsHISTORY.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString fEinstellungenName = QStringLiteral("fEinstellungen");
} // namespace

fEinstellungen::fEinstellungen(QWidget *parent) : QDialog(parent)
{
    setObjectName(fEinstellungenName);
    setModal(true);
    setWindowTitle(QStringLiteral("Grundeinstellungen"));
    m_bapi = new bapiEINSTELLUNGEN(this);
    const DialogButtons buttons = okCancelRow(this, false, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    m_cmdSpeichern = buttons.ok;
    m_cmdAbbrechen = buttons.cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_bapi, 1);
    layout->addLayout(buttons.row);
    resize(560, 520);
    connect(m_cmdSpeichern, &QPushButton::clicked, this, &fEinstellungen::cmdSpeichern_Click);
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &fEinstellungen::cmdAbbrechen_Click);
}

std::shared_ptr<clsEINSTELLUNGENItem> fEinstellungen::ParentObj() const
{
    return m_bapi->ParentObj();
}

void fEinstellungen::setParentObj(const std::shared_ptr<clsEINSTELLUNGENItem> &item)
{
    m_bapi->setParentObj(item);
}

void fEinstellungen::setReadOnly(bool value)
{
    m_readOnly = value;
    m_bapi->setReadOnly(value);
}

bool fEinstellungen::IsDirty() const
{
    return m_bapi->IsDirty();
}

void fEinstellungen::GoToField(const QString &field)
{
    // The settings item names no field in its messages.
    Q_UNUSED(field);
}

void fEinstellungen::reportError(const QString &description, const QString &routine)
{
    basAllgemein::ErrorHandling(91, description, fEinstellungenName, routine);
}

bool fEinstellungen::save()
{
    // Errors of the save reach the error window once the save is over, committed or rolled back.
    shell::ErrorOperation operation;
    const std::shared_ptr<clsEINSTELLUNGENItem> item = ParentObj();
    if (!item) {
        reportError(QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                    QStringLiteral("XX_Speichern"));
        return false;
    }
    clsHISTORY history;
    // A value that does not fit has been reported; the save below then writes nothing and the dialog stays.
    m_bapi->DataToBapi();
    if (!admin::validationPassed(item->Validate(), [this](const QString &key) { GoToField(key); }))
        return false;
    if (!admin::mayOverwriteOtherUsersChange(*item))
        return false;
    item->Apply(&history);
    if (basAllgemein::HasErrors())
        return false;
    item->SetOldValues();
    return true;
}

void fEinstellungen::cmdSpeichern_Click()
{
    XX_Speichern();
}

void fEinstellungen::XX_Speichern()
{
    m_cancel = !save();
    if (m_cancel)
        return;
    Q_EMIT Saved(QStringLiteral("Kalvera ") + ParentObj()->Verein());
    accept();
}

void fEinstellungen::XX_Abbrechen()
{
    if (const std::shared_ptr<clsEINSTELLUNGENItem> item = ParentObj())
        item->GetOldValues();
}

void fEinstellungen::cmdAbbrechen_Click()
{
    m_cancel = false;
    XX_Abbrechen();
    QDialog::reject();
}

void fEinstellungen::XX_Schliessen()
{
    m_cancel = false;
    if (!IsDirty()) {
        QDialog::reject();
        return;
    }
    const int answer = admin::askToSaveChanges();
    if (answer == platform::vbYes) {
        XX_Speichern();
    } else if (answer == platform::vbCancel) {
        m_cancel = true;
    } else {
        XX_Abbrechen();
        QDialog::reject();
    }
}

void fEinstellungen::reject()
{
    // Escape and the window frame end the dialog through the close question.
    XX_Schliessen();
}

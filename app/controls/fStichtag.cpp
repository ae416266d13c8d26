/*
 * Asks the user for one value in a modal dialog and hands it back through the public member
 * Stichtag or the text field. The constructor sets the field up for a date, and a caller may
 * change its format before showing the dialog. On OK, cmdOK_Click checks and stores a date only
 * while the field still has the date format; with another format it accepts the text as typed and
 * leaves Stichtag alone. Cancelling goes through reject, which puts the zero date back.
 */
#include "controls/fStichtag.h"

#include "controls/basisTextbox.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kDateFormat = 3;
}

fStichtag::fStichtag(QWidget *parent)
    : QDialog(parent), Stichtag(conv::zeroDate()),
      m_label(new platform::PlainLabel(QStringLiteral("Beschriftung"), this)), m_field(new basisTextbox(this))
{
    setObjectName(QStringLiteral("fStichtag"));
    setWindowTitle(QStringLiteral("Stichtag"));
    m_label->setObjectName(QStringLiteral("lblStichtag"));
    m_label->setWordWrap(true);
    m_field->setObjectName(QStringLiteral("txtSTICHTAG"));
    m_field->setCaption(QStringLiteral("Stichtag"));
    m_field->setIndentation(1250);
    m_field->setInputFormat(kDateFormat);
    // Ten characters hold a full date such as 31.12.2024.
    m_field->setMaxLength(10);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    connect(ok, &QPushButton::clicked, this, &fStichtag::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &fStichtag::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_field);
    layout->addWidget(buttons);
}

void fStichtag::cmdOK_Click()
{
    if (m_field->InputFormat() == kDateFormat) {
        // IsDate, not CDate alone: CDate would take a plain number as a serial date.
        if (!conv::IsDate(m_field->Text())) {
            platform::MsgBox(QStringLiteral("Bitte geben Sie einen gültigen Stichtag ein."), platform::vbInformation,
                             QStringLiteral("Hinweis"));
            // The dialog stays open and Stichtag is untouched, so the user can correct the text.
            return;
        }
        // Only the day is kept; a time of day typed with it is dropped.
        Stichtag = conv::CDate(m_field->Text()).date();
    }
    accept();
}

void fStichtag::reject()
{
    // Escape and the window's close button count as "Abbrechen"; the field keeps what was typed.
    Stichtag = conv::zeroDate();
    QDialog::reject();
}

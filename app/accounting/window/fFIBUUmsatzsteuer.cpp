#include "fFIBUUmsatzsteuer.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "platform/Clock.h"
#include "platform/PlainText.h"

#include <QComboBox>
#include <QLabel>

namespace accounting::window {

fFIBUUmsatzsteuer::fFIBUUmsatzsteuer(QWidget *parent)
    : QDialog(parent), m_choice(controls::inputField(this, QStringLiteral("txtAUSWAHL"), QStringLiteral("Zeitraum"),
                                                     controls::fmtChoice))
{
    setObjectName(QStringLiteral("fFIBUUmsatzsteuer"));
    setWindowTitle(QStringLiteral("Umsatzsteuervoranmeldung"));
    m_choice->setTyp(1);
    m_choice->setNotNull(true);
    auto *description =
        new platform::PlainLabel(QStringLiteral("Die Umsatzsteuervoranmeldung ist abhängig von dem Intervall "
                                                "welcher bei dem aktuellen Mandanten eingestellt wurde."),
                                 this);
    description->setWordWrap(true);
    const DialogButtons buttons = okCancelRow(this);
    buttons.cancel->setText(QStringLiteral("Abbrechnen"));
    forms::column(this, {description, m_choice, forms::stretch, buttons.row});
    resize(440, 180);
    connect(buttons.ok, &QPushButton::clicked, this, [this] {
        m_cancel = false;
        done(Accepted);
    });
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUUmsatzsteuer::reject);
    // The period is the dialog's one field: Enter in it confirms it.
    connect(m_choice, &basisTextbox::EnterPressed, buttons.ok, &QPushButton::click);
}

void fFIBUUmsatzsteuer::setParentObj(const std::shared_ptr<clsFIBUMANDANTENItem> &client,
                                     const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year)
{
    m_client = client;
    if (!client)
        return;
    m_jahr = year ? year->JAHR() : platform::now().date().year();
    const fibu::PeriodChoice choice =
        fibu::vatPeriodChoice(client->USTVORINTERVALL(), m_jahr, year ? year->NAME() : QString(), client->WJ_VON(),
                              client->KZABWEICHEND(), platform::now().date());
    m_choice->setAuswahlSQL(choice.entries.join(QLatin1Char(';')));
    m_choice->LoadDataForCombo();
    if (QComboBox *combo = m_choice->comboBox()) {
        if (choice.entries.isEmpty())
            combo->clear();
        combo->setCurrentIndex(combo->findText(choice.preselected));
    }
}

fibu::VatPeriod fFIBUUmsatzsteuer::Zeitraum() const
{
    if (!m_client)
        return {};
    return fibu::vatPeriod(m_client->USTVORINTERVALL(), m_choice->Text(), m_jahr, m_client->WJ_VON(),
                           m_client->WJ_BIS(), m_client->KZABWEICHEND());
}

void fFIBUUmsatzsteuer::reject()
{
    m_cancel = true;
    QDialog::reject();
}

} // namespace accounting::window

/*
 * Asks whether a printout covers all members or one stored selection, and answers the caller's
 * questions afterwards. The pick is spread over the field (text and Caption2), m_picked and
 * Abteilungen: pickSelection hands them to the picker together and chooseAll empties them
 * together. Selektion, ADR_INRs and ID_Selektion read from them, and cmdOK accepts only a complete
 * choice.
 */
#include "selection/fSelektionswahl.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "platform/MessageBoxes.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include <QGroupBox>
#include <QRadioButton>

namespace selectionscreens {

fSelektionswahl::fSelektionswahl(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fSelektionswahl"));
    setWindowTitle(QStringLiteral("Datenauswahl"));
    m_all = new QRadioButton(QStringLiteral("Alle Mitglieder"), this);
    m_all->setObjectName(QStringLiteral("optAlleMitglieder"));
    m_selection = new QRadioButton(QStringLiteral("Selektion"), this);
    m_selection->setObjectName(QStringLiteral("optSelektion"));
    m_field = controls::inputField(this, QStringLiteral("txtSelektion"), QString(), controls::fmtChoice);
    m_field->setButtonCaption(QString::fromUtf8("Wählen"));
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Drucken"));
    buttons.cancel->setText(QString::fromUtf8("Schließen"));
    forms::column(this, {forms::group(QStringLiteral("Datenauswahl"), {m_all, m_selection, m_field}), buttons.row});
    m_all->setChecked(true);
    // setChecked does not emit clicked, so the starting state has to be set by a direct call.
    chooseAll();
    connect(m_all, &QRadioButton::clicked, this, &fSelektionswahl::chooseAll);
    // Only unlocks the field; an existing pick survives another click on the same button.
    connect(m_selection, &QRadioButton::clicked, this, [this] { m_field->setReadOnly(false); });
    connect(m_field, &basisTextbox::ButtonClick, this, &fSelektionswahl::pickSelection);
    connect(buttons.ok, &QPushButton::clicked, this, &fSelektionswahl::cmdOK);
    connect(buttons.cancel, &QPushButton::clicked, this, &fSelektionswahl::reject);
}

void fSelektionswahl::chooseAll()
{
    m_field->setReadOnly(true);
    m_field->setText(QString());
    m_field->setCaption2(QString());
    m_picked.drop();
    Abteilungen.clear();
}

void fSelektionswahl::pickSelection()
{
    m_picked.pick(*m_field, Abteilungen, true, this);
}

std::shared_ptr<clsSELEKTIONENItem> fSelektionswahl::Selektion()
{
    return m_selection->isChecked() ? m_picked.Selektion(*m_field) : nullptr;
}

QString fSelektionswahl::ADR_INRs()
{
    const auto selection = Selektion();
    return selection ? selection->ADR_INRListe() : QString();
}

qint32 fSelektionswahl::ID_Selektion() const
{
    // Empty or non-numeric text converts to 0, which is therefore also the answer for all members.
    return m_field->Caption2().toInt();
}

void fSelektionswahl::cmdOK()
{
    // Text alone is not enough: with "Vorstand" in the field but Caption2 empty, the message
    // appears and the dialog stays open with Cancel still true.
    if (!m_all->isChecked() && (m_field->Text().isEmpty() || m_field->Caption2().isEmpty())) {
        platform::MsgBox(QString::fromUtf8("Ihre Eingaben sind nicht vollständig."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return;
    }
    Cancel = false;
    accept();
}

} // namespace selectionscreens

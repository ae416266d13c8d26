/*
 * Asks for the fee of a returned direct debit and hands it back as an amount. The constructor
 * builds the field and gives the edit form its checks; setParentObj supplies the object the form
 * works on. After the dialog was accepted, the opener reads Gebuehr and can call Apply to save the
 * held object.
 */
#include "runs/invoices/fRuecklastschrift.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "pattern/ItemBase.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

namespace runs::invoices {

fRuecklastschrift::fRuecklastschrift(QWidget *parent) : EditDialog(QStringLiteral("fRuecklastschrift"), parent)
{
    setWindowTitle(QString::fromUtf8("Rücklastschrift"));
    auto *picture = new platform::PlainLabel(this);
    picture->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto *note = new platform::PlainLabel(
        QString::fromUtf8("Durch eine Rücklastschrift wird dem Mitglied automatisch eine Rechnung "
                          "mit den bei der Lastschrift offenen Posten zzgl. "
                          "Rücklastschriftgebühren erzeugt."),
        this);
    note->setWordWrap(true);
    m_betrag = controls::inputField(this, QStringLiteral("txtMahnbetrag"), QString::fromUtf8("Rücklastschrift"),
                                    controls::fmtAmount);
    m_betrag->setMaxLength(10);
    m_betrag->setNotNull(true);
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    QVBoxLayout *rows =
        forms::column(this, {forms::row({picture, forms::wide(note)}),
                             forms::row({forms::wide(m_betrag), QString::fromUtf8("€")}), forms::stretch});
    rows->addLayout(buttons.row);

    // The fee is no property of the held object: the opener reads it once the dialog was accepted.
    form().addPage({}, [this] { return !m_betrag->Text().isEmpty(); });
    // A fee of 0 is accepted, so a return without charge can be entered; "-5" or "abc" brings the
    // message, puts the focus back into the field and stops the save.
    form().setFieldChecks([this] {
        const std::optional<money::Amount> fee = money::Amount::fromText(m_betrag->Text());
        if (fee && fee->sign() >= 0)
            return true;
        platform::MsgBox(QString::fromUtf8("Bitte geben Sie eine gültige Rücklastschriftgebühr ein."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        m_betrag->setFocus();
        return false;
    });
    // Pressing "Speichern" leaves the object unwritten, which matches Apply being a separate call
    // for the opener.
    form().setCommit(forms::EditForm::Commit::InMemory);
    connect(buttons.ok, &QPushButton::clicked, this, &fRuecklastschrift::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fRuecklastschrift::XX_Abbrechen);
}

// The form and m_parent must refer to the same object: the form checks the one, Apply saves the
// other.
void fRuecklastschrift::setParentObj(const std::shared_ptr<pattern::ItemBase> &item)
{
    m_parent = item;
    form().setItem(item);
}

void fRuecklastschrift::Apply()
{
    if (m_parent)
        m_parent->Apply();
}

// The text is parsed anew at each call, so the dialog must still exist when the opener asks. After
// an accepted save the field checks have ruled out negative and unreadable input.
money::Amount fRuecklastschrift::Gebuehr() const
{
    return money::Amount::fromText(m_betrag->Text()).value_or(money::Amount());
}

} // namespace runs::invoices

/*
 * Offers three fields and a button that replaces one bank code by another in the addresses.
 * cmdOK_Click goes through its conditions in a fixed order, and each can end it: all fields
 * filled, the right to change addresses, the user's yes, a current application. Only then does the
 * application make the change and return the number of addresses for the closing message.
 */
#include "members/catalogues/bapiSTAMMBANK.h"

#include "controls/basisTextbox.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "members/MemberRights.h"
#include "pattern/DataContext.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "shell/ErrorSink.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace members::catalogues {

bapiSTAMMBANK::bapiSTAMMBANK(QWidget *parent) : CataloguePage(parent)
{
    setObjectName(QStringLiteral("bapiSTAMMBANK"));
    auto *heading = new platform::PlainLabel(QStringLiteral("Bankleitzahlen ändern"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The group box around this field carries the caption, so its own stays empty.
    m_old = members::newField(this, "txtBisherigeBLZ", "", 1, 8);
    m_old->setIndentation(0);
    m_new = members::newField(this, "txtNeueBLZ", "Neue BLZ", 1, 8);
    m_bank = members::newField(this, "txtNeueBank", "Neuer Bankname", 0, 50);
    auto *run = new QPushButton(QStringLiteral("Jetzt ändern"), this);
    run->setObjectName(QStringLiteral("cmdOK"));
    forms::column(this, {heading, forms::group(QStringLiteral("Bisheriger BLZ"), {m_old}), "ändern in", m_new, m_bank,
                         forms::row({forms::stretch, run}), forms::stretch});
    connect(run, &QPushButton::clicked, this, &bapiSTAMMBANK::cmdOK_Click);
}

void bapiSTAMMBANK::cmdOK_Click()
{
    // Trimmed first, so a field holding just spaces counts as empty.
    const QString oldCode = m_old->Text().trimmed();
    const QString newCode = m_new->Text().trimmed();
    const QString bank = m_bank->Text().trimmed();
    if (oldCode.isEmpty() || newCode.isEmpty() || bank.isEmpty()) {
        platform::MsgBox(QStringLiteral("Sie haben nicht alle Felder ausgefüllt."), platform::vbInformation,
                         platform::noticeTitle);
        return;
    }
    // The change writes member addresses: it needs the right to change them.
    if (!members::mayChange(members::RechtAdresseAendern))
        return;
    // The second button, No, is the default: pressing Enter in haste changes nothing.
    if (platform::MsgBox(QStringLiteral("Achtung! Möchten Sie wirklich ALLE Bankleitzahlen %1 in %2 abändern? Dieser "
                                        "Schritt kann nicht rückgängig gemacht werden.")
                             .arg(oldCode, newCode),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         platform::noticeTitle) != platform::vbYes)
        return;
    clsApplication *application = basAllgemein::currentApplication();
    if (!application)
        return;
    // Stays at -1 when the run yields no count. A 0 is a proper result, for a code that no address
    // has, and is reported like any other number.
    qint32 changed = -1;
    {
        // A failure reaches the error window once the run is over; the fields keep their values.
        shell::ErrorOperation operation;
        platform::ShowBitteWarten();
        changed = application->BankleitzahlAendern(oldCode, newCode, bank);
        platform::HideBitteWarten();
    }
    // The block above has ended, so the wait indicator and the error operation are both over
    // before the closing message appears.
    if (changed < 0)
        return;
    platform::MsgBox(QStringLiteral("Die Änderungen wurden übernommen. (%1 Adressen geändert)").arg(changed),
                     platform::vbInformation, platform::noticeTitle);
}

} // namespace members::catalogues

// The member fields of the booking entry: the member by number, the booking kind and the link it asks for (a dues
// key, an open invoice or a donation key), the booking text made from them, and their check when the booking is
// saved: a link that cannot be honoured is refused with its reason, never dropped.

#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"

#include "accounting/entry/EntryReads.h"
#include "controls/basisTextbox.h"
#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "platform/MessageBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace accounting::entry {

namespace {

// The key sits in the field's second caption, while its text shows only a name or date. An empty
// or non-numeric caption gives 0, which linkRefusal accepts as "no link" and writeMemberLinks
// stores as such.
qint32 keyIn(const basisTextbox *field)
{
    bool number = false;
    const qint32 key = field->Caption2().toInt(&number);
    return number ? key : 0;
}

} // namespace

// Puts the fields into the state of a booking without a member. The number field is emptied too,
// so a caller that still needs the typed number or the kind must read them beforehand, as
// memberLeft does.
void bapiFIBUSTAPELBUCHUNGEN::clearMember()
{
    const Fields &f = m_fields;
    const Labels &l = m_labels;
    m_member.reset();
    for (QLabel *label : {l.lblInformation, l.lblMitglied, l.lblIDMITGLIED, l.lblADR_INR})
        label->clear();
    f.txtMitgliedsnummer->setText(QString());
    f.txtBuchungsart->LoadDataForCombo();
    // A booking kind is required only while a member is shown; showMember turns this on again.
    f.txtBuchungsart->setNotNull(false);
    lockField(f.txtBuchungsart, true);
    for (basisTextbox *link : {f.txtBJOURNAL, f.txtSPENDE, f.txtRECHNUNG}) {
        link->setText(QString());
        link->setCaption2(QString());
        link->hide();
    }
    // The loop has hidden all three link fields. The dues key's comes back, empty and locked, as
    // the one shown while no kind has been chosen.
    f.txtBJOURNAL->show();
    lockField(f.txtBJOURNAL, true);
    m_cmdBuchtextErstellen->hide();
}

// Takes over the member and unlocks the kind and the dues key. The number field, the chosen kind
// and the link texts are left to the caller, so this can also run during the save check without
// wiping what was entered.
void bapiFIBUSTAPELBUCHUNGEN::showMember(const LinkedMember &member)
{
    const Fields &f = m_fields;
    m_member = member;
    m_labels.lblMitglied->setText(member.text);
    m_labels.lblIDMITGLIED->setText(QString::number(member.id));
    m_labels.lblADR_INR->setText(QString::number(member.adrInr));
    lockField(f.txtBuchungsart, false);
    f.txtBuchungsart->setNotNull(true);
    lockField(f.txtBJOURNAL, false);
    m_cmdBuchtextErstellen->show();
}

// Returns whether the number field may be left. An empty, non-numeric or non-positive number means
// a booking without a member and is accepted; an unknown number is reported and stays in the field
// for correction.
bool bapiFIBUSTAPELBUCHUNGEN::memberLeft()
{
    const Fields &f = m_fields;
    bool number = false;
    const qint64 nr = f.txtMitgliedsnummer->Text().trimmed().toLongLong(&number);
    // Read before clearMember runs, which reloads the kind's list; the kind is selected again
    // further down for the new member.
    const QString kind = f.txtBuchungsart->Text();
    // A member who could not be read is not taken for one who is not there: the number and the cursor stay.
    const EntryReads step(*this, m_reads, EntryReads::Step::Check);
    const std::optional<LinkedMember> member = number && nr > 0 ? memberByNumber(nr) : std::nullopt;
    if (readsFailed())
        return false;
    // Leaving the field with the same member must not reset the kind and link already entered.
    if (m_member && member && m_member->id == member->id)
        return true;
    const QString typed = f.txtMitgliedsnummer->Text();
    clearMember();
    f.txtMitgliedsnummer->setText(typed);
    if (!number || nr <= 0) {
        f.txtMitgliedsnummer->setText(QString());
        return true;
    }
    if (!member) {
        platform::MsgBox(QStringLiteral("Mitgliedsnummer ist nicht vorhanden."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return false;
    }
    showMember(*member);
    // A kind no longer in the reloaded list gives index -1, which leaves the combo without a
    // selection.
    if (QComboBox *combo = f.txtBuchungsart->comboBox())
        combo->setCurrentIndex(combo->findText(kind));
    f.txtBuchungsart->setFocus();
    return true;
}

// Shows the one link field that the chosen kind asks for. "Zahlung RE", for instance, is an
// invoice kind, so the invoice field appears and the other two are hidden and locked. An empty
// kind changes nothing.
void bapiFIBUSTAPELBUCHUNGEN::XX_BuchungsartAktiv()
{
    const Fields &f = m_fields;
    const QString kind = f.txtBuchungsart->Text();
    if (kind.isEmpty())
        return;
    const LinkKind link = linkKindOf(kind);
    f.txtSPENDE->setVisible(link == LinkKind::Donation);
    f.txtRECHNUNG->setVisible(link == LinkKind::Invoice);
    f.txtBJOURNAL->setVisible(link == LinkKind::DuesKey);
    // isVisibleTo asks whether the field would show if the form did. With isVisible, every field
    // would count as hidden and be locked while the form itself is not yet on screen.
    for (basisTextbox *field : {f.txtSPENDE, f.txtRECHNUNG, f.txtBJOURNAL})
        lockField(field, !field->isVisibleTo(this));
    m_cmdBuchtextErstellen->show();
}

// Fills the member fields from a stored booking. If memberById finds nobody, which includes former
// members, the fields stay as they are.
void bapiFIBUSTAPELBUCHUNGEN::loadMemberLinks(const clsFIBUBUCHUNGENItem &booking)
{
    const std::optional<LinkedMember> member = memberById(booking.ID_MITGLIED());
    if (!member)
        return;
    const Fields &f = m_fields;
    f.txtMitgliedsnummer->setText(QString::number(member->mitglNr));
    showMember(*member);
    // MatchFixedString ignores case, as linkKindOf does, so a stored kind in other capitals still
    // finds its entry.
    if (QComboBox *combo = f.txtBuchungsart->comboBox())
        combo->setCurrentIndex(combo->findText(booking.BUCHUNGSART(), Qt::MatchFixedString));
    XX_BuchungsartAktiv();
    // ID_BJOURNAL holds either an invoice's ID or a dues key's number; only the booking kind tells
    // which, and so which field and which lookup apply.
    if (booking.ID_BJOURNAL() > 0) {
        const bool invoice = linkKindOf(booking.BUCHUNGSART()) == LinkKind::Invoice;
        basisTextbox *field = invoice ? f.txtRECHNUNG : f.txtBJOURNAL;
        field->setText(invoice ? openInvoiceDate(booking.ID_BJOURNAL(), member->adrInr)
                               : duesKeyName(booking.ID_BJOURNAL()));
        // The key is set even when the lookup gave no text, for example for an invoice paid since.
        // The check on saving then still sees the link and can refuse it.
        field->setCaption2(QString::number(booking.ID_BJOURNAL()));
    }
    if (booking.ID_SPENDE() > 0) {
        f.txtSPENDE->setText(donationKeyName(booking.ID_SPENDE()));
        f.txtSPENDE->setCaption2(QString::number(booking.ID_SPENDE()));
    }
}

// Builds the text from whichever link field is showing. With member text "[12]  Name", dues key 3
// called "Beitrag" and kind "Bar" it reads "[12]  Name - [3] Beitrag - Bar". The existing booking
// text is replaced.
void bapiFIBUSTAPELBUCHUNGEN::buildBookingText()
{
    if (!m_member)
        return;
    const Fields &f = m_fields;
    QString text;
    if (!f.txtBJOURNAL->isHidden())
        text = m_member->text + QStringLiteral(" - [%1] ").arg(f.txtBJOURNAL->Caption2()) + f.txtBJOURNAL->Text() +
               QStringLiteral(" - ") + f.txtBuchungsart->Text();
    else if (!f.txtSPENDE->isHidden())
        text = m_member->text + QStringLiteral(" - ") + f.txtSPENDE->Text();
    else if (!f.txtRECHNUNG->isHidden())
        text = m_member->text + QStringLiteral(" - Zahlung der Rechnung vom ") + f.txtRECHNUNG->Text();
    f.txtBUCHTEXT->setText(text);
    f.txtBUCHTEXT->setIsDirty(true);
}

// Checks the member and link before saving and brings m_member in line with the typed number,
// since writeMemberLinks stores m_member and not the field's text. A locked number field skips the
// whole check.
bool bapiFIBUSTAPELBUCHUNGEN::memberLinkChecks()
{
    const Fields &f = m_fields;
    if (f.txtMitgliedsnummer->ReadOnly())
        return true;
    bool number = false;
    const qint64 nr = f.txtMitgliedsnummer->Text().trimmed().toLongLong(&number);
    if (!number || nr <= 0) {
        // Without a valid number the member shown earlier must go, or writeMemberLinks would still
        // store it.
        m_member.reset();
        return true;
    }
    // The member may have left the club since the number was typed.
    const std::optional<LinkedMember> member = memberByNumber(nr);
    if (!member)
        return refuse(QStringLiteral("Mitgliedsnummer ist nicht vorhanden."), f.txtMitgliedsnummer);
    if (!m_member || m_member->id != member->id)
        showMember(*member);
    const QString kind = f.txtBuchungsart->Text();
    const LinkKind link = linkKindOf(kind);
    // Any kind that is neither donation nor invoice is checked against the dues key field,
    // matching linkKindOf.
    const basisTextbox *field = link == LinkKind::Donation  ? f.txtSPENDE
                                : link == LinkKind::Invoice ? f.txtRECHNUNG
                                                            : f.txtBJOURNAL;
    const std::optional<LinkRefusal> refusal = linkRefusal(*member, kind, keyIn(field));
    // A failed read gives linkRefusal the same empty result as a missing link. Asking here first
    // keeps such a refusal from being shown as if it were true.
    if (readsFailed())
        return false;
    if (refusal) {
        platform::MsgBox(refusal->message, platform::vbInformation, QStringLiteral("Hinweis"));
        GoToField(refusal->key);
        return false;
    }
    return true;
}

// Copies the member, kind and link into the booking. It relies on memberLinkChecks having settled
// m_member, and writes 0 for a link field that holds no key.
void bapiFIBUSTAPELBUCHUNGEN::writeMemberLinks(clsFIBUBUCHUNGENItem &booking)
{
    const Fields &f = m_fields;
    // Without the client's member links the booking keeps what it holds.
    if (f.txtMitgliedsnummer->ReadOnly())
        return;
    // All four values are cleared together, so a booking whose member was removed keeps no kind or
    // link from before.
    if (!m_member) {
        booking.setID_MITGLIED(0);
        booking.setBUCHUNGSART(QString());
        booking.setID_BJOURNAL(0);
        booking.setID_SPENDE(0);
        return;
    }
    const QString kind = f.txtBuchungsart->Text();
    booking.setID_MITGLIED(m_member->id);
    booking.setBUCHUNGSART(kind);
    // Only the link of the booking's kind is kept: a kind changed since leaves no link of the other kind behind.
    switch (linkKindOf(kind)) {
    case LinkKind::Donation:
        booking.setID_SPENDE(keyIn(f.txtSPENDE));
        booking.setID_BJOURNAL(0);
        break;
    case LinkKind::Invoice:
        booking.setID_BJOURNAL(keyIn(f.txtRECHNUNG));
        booking.setID_SPENDE(0);
        break;
    case LinkKind::DuesKey:
        booking.setID_BJOURNAL(keyIn(f.txtBJOURNAL));
        booking.setID_SPENDE(0);
        break;
    }
}

} // namespace accounting::entry

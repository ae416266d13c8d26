/*
 * Shows one member's account in a dialog with two tabs, bookings and donations, and runs the
 * button commands on it. setParentObj stores the member and fill hands each panel its own journal;
 * the tab index then decides which panel a command works on, 1 being the donations. Commands that
 * change data first make sure the member's row still exists, then open a dialog or delete, and
 * finish in showAgain, which refills both panels or closes the sheet. The member pointer is the
 * state they share.
 */
#include "accounts/sheet/fKontoblatt.h"

#include "accounts/donations/DonationReceipts.h"
#include "accounts/sheet/bapiKONTOBLATT.h"
#include "accounts/sheet/fManuelleBuchung.h"
#include "accounts/sheet/ManualBookingEntry.h"
#include "accounts/sheet/MV_fBuchungenVerarbeiten.h"
#include "forms/GoneRow.h"
#include "forms/Layout.h"
#include "members/MemberPrinting.h"
#include "members/MemberRights.h"
#include "pattern/DataContext.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "reports/MemberReports.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QPushButton>
#include <QTabWidget>

namespace accounts::sheet {

namespace {

// One button serves both tabs and tabChanged swaps these captions. The ampersand is Qt's marker
// for the Alt shortcut, so Alt+M works only while the bookings caption is showing.
const QString fKontoblattBookingsCaption = QStringLiteral("&Manuelle Buchung hinzufügen");
const QString fKontoblattDonationsCaption = QStringLiteral("Manuelle Spende hinzufügen");

} // namespace

fKontoblatt::fKontoblatt(QWidget *parent)
    : QDialog(parent), m_tabs(new QTabWidget(this)), m_bookings(new bapiKONTOBLATT(this)),
      m_donations(new bapiKONTOBLATT(this)), m_club(members::openClubForReports)
{
    setObjectName(QStringLiteral("fKontoblatt"));
    setWindowTitle(QStringLiteral("Kontoabfrage"));
    m_tabs->setObjectName(QStringLiteral("MyTab"));
    m_bookings->setObjectName(QStringLiteral("bapiKONTOBLATT_Buchungen"));
    m_donations->setObjectName(QStringLiteral("bapiKONTOBLATT_Spenden"));
    m_tabs->addTab(m_bookings, QStringLiteral("&1 - Buchungen"));
    m_tabs->addTab(m_donations, QStringLiteral("&2 - Spenden"));

    const auto button = [this](const char *name, const QString &caption) {
        auto *result = new QPushButton(caption, this);
        result->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default otherwise, and Enter would then press one of
        // the commands.
        result->setAutoDefault(false);
        return result;
    };
    m_cmdBuchungenVerarbeiten = button("cmdBuchungenVerarbeiten", QStringLiteral("Buchungen verarbeiten"));
    m_cmdBescheinigungen = button("cmdBescheinigungen", QStringLiteral("&Bescheinigungen drucken"));
    m_cmdLoeschen = button("cmdLoeschen", QStringLiteral("&Löschen"));
    m_cmdManuelleBuchung = button("cmdManuelleBuchung", fKontoblattBookingsCaption);
    QPushButton *print = button("cmdDrucken", QStringLiteral("&Drucken"));
    QPushButton *close = button("cmdSchliessen", QStringLiteral("&Schließen"));

    connect(m_cmdBuchungenVerarbeiten, &QPushButton::clicked, this, &fKontoblatt::XX_BuchungenVerarbeiten);
    connect(m_cmdBescheinigungen, &QPushButton::clicked, this, &fKontoblatt::XX_Bescheinigungen);
    connect(m_cmdLoeschen, &QPushButton::clicked, this, &fKontoblatt::XX_Loeschen);
    connect(m_cmdManuelleBuchung, &QPushButton::clicked, this, &fKontoblatt::XX_ManuelleBuchung);
    connect(print, &QPushButton::clicked, this, &fKontoblatt::XX_Drucken);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Connected only after both tabs and the buttons exist: adding the first tab already emits
    // currentChanged, and tabChanged would then use button pointers that are not set yet.
    connect(m_tabs, &QTabWidget::currentChanged, this, &fKontoblatt::tabChanged);
    for (bapiKONTOBLATT *panel : {m_bookings, m_donations})
        connect(panel, &bapiKONTOBLATT::editBooking, this, &fKontoblatt::openBooking);

    forms::column(this, {m_tabs, forms::row({m_cmdBuchungenVerarbeiten, m_cmdBescheinigungen, m_cmdLoeschen,
                                             m_cmdManuelleBuchung, print, forms::stretch, close})});
    resize(900, 560);
}

// Keeps shared ownership, so the member lives as long as the sheet shows him. May be called again
// with another member, since fill sets up both panels from scratch.
void fKontoblatt::setParentObj(const std::shared_ptr<clsADRESSENItem> &member)
{
    m_member = member;
    fill();
}

void fKontoblatt::setReadOnly(bool value)
{
    m_readOnly = value;
    m_bookings->setReadOnly(true);
    m_donations->setReadOnly(true);
}

bool fKontoblatt::IsDirty() const
{
    return m_bookings->IsDirty() || m_donations->IsDirty();
}

// Any index other than 1 counts as bookings, also the -1 that Qt reports for no current tab.
bapiKONTOBLATT *fKontoblatt::activePanel() const
{
    return m_tabs->currentIndex() == 1 ? m_donations : m_bookings;
}

// Runs when the member is set and again after each dialog, asking the member for both journals
// anew so that rows added or removed meanwhile show up.
void fKontoblatt::fill()
{
    if (!m_member) {
        m_bookings->setParentObj(nullptr);
        m_donations->setParentObj(nullptr);
        return;
    }
    // The kinds and the total rule are set before the journal is handed over, so the panel already
    // has them when its rows arrive.
    m_bookings->Art = QStringLiteral("1");
    m_bookings->Art2 = QStringLiteral("4");
    m_bookings->SummeWithStoniert = true;
    m_bookings->setParentObj(m_member->Kontobuchungen());
    m_donations->Art = QStringLiteral("2");
    m_donations->Art2 = QStringLiteral("2");
    m_donations->SummeWithStoniert = false;
    m_donations->setParentObj(m_member->Kontospenden());
    // A former member's account takes no new bookings; without the right to change addresses none at all.
    const bool writable = !m_member->KZEHEMALIG() && members::hasRight(members::RechtAdresseAendern);
    m_cmdLoeschen->setEnabled(writable);
    m_cmdManuelleBuchung->setEnabled(writable);
    // A change of member emits no tab signal, yet the processing button depends on the member too,
    // so its state is renewed here.
    tabChanged();
}

void fKontoblatt::tabChanged()
{
    const bool bookings = m_tabs->currentIndex() != 1;
    m_cmdManuelleBuchung->setText(bookings ? fKontoblattBookingsCaption : fKontoblattDonationsCaption);
    // The former-member rule of fill is not applied here: with the right to change addresses, a
    // former member's open bookings can still be processed, although he gets no new ones.
    m_cmdBuchungenVerarbeiten->setEnabled(bookings && m_member && members::hasRight(members::RechtAdresseAendern));
}

// True means the sheet has already been rejected, so the caller must return at once. A missing
// member counts as not gone, which is why commands that use the member test the pointer first.
bool fKontoblatt::memberGone()
{
    if (!m_member || !forms::tellWhenGone(*m_member, this))
        return false;
    reject();
    return true;
}

void fKontoblatt::showAgain()
{
    // A dialog of the sheet that found the member deleted by another user has said so; the sheet has nothing to show.
    if (m_member && m_member->RowGone()) {
        reject();
        return;
    }
    // The dialog's result is not looked at: the refill happens after a cancel as well.
    fill();
}

void fKontoblatt::XX_ManuelleBuchung()
{
    if (!m_member || memberGone())
        return;
    addManualBooking(m_member, m_tabs->currentIndex() == 1, this);
    showAgain();
}

// Reached from the panels' signal and not from a button that fill can disable, so the right is
// checked here.
void fKontoblatt::openBooking(const std::shared_ptr<clsBJOURNALItem> &booking)
{
    if (memberGone() || !members::mayChange(members::RechtAdresseAendern))
        return;
    fManuelleBuchung dialog(this);
    dialog.setParentObj(booking);
    platform::ShowModal(dialog);
    showAgain();
}

// Only a donation made by hand that has no receipt and no donation number can be deleted.
// Everything else has to be balanced by a counter-booking, so the account keeps its trail.
void fKontoblatt::XX_Loeschen()
{
    if (!m_member || memberGone())
        return;
    if (m_tabs->currentIndex() != 1) {
        platform::MsgBox(QStringLiteral("Buchungen dürfen nicht gelöscht werden. Bitte gleichen Sie es mit einer "
                                        "passenden Gegenbuchung aus."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    const auto booking = m_donations->currentBooking();
    if (!booking)
        return;
    // A valid date alone does not mean printed: dates up to 1 January 1900 count as empty. So 30
    // December 1899 is not printed, 2 January 1900 is.
    const bool printed = booking->SPENDENDRUCK().isValid() && booking->SPENDENDRUCK().date() > QDate(1900, 1, 1);
    if (madeByRun(*booking) || printed || booking->Spendennummer() > 0) {
        platform::MsgBox(QStringLiteral("Automatisch generierte oder bereits verarbeitete Buchungen können nicht "
                                        "gelöscht werden. Bitte fügen Sie eine manuelle Gegenbuchung ein."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    // The second button, No, is the default, so a hasty Enter deletes nothing.
    if (platform::MsgBox(QStringLiteral("Möchten Sie diese Spende wirklich löschen?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    if (!members::mayChange(members::RechtAdresseAendern))
        return;
    // Opened before Apply so that an error raised while deleting is noticed here. The item then
    // goes back to unchanged instead of staying marked as deleted although its row still exists.
    const pattern::ErrorScope deletion(booking->context());
    booking->setStatus(pattern::StatusDeleted);
    booking->Apply();
    if (deletion.failed())
        booking->setStatus(pattern::StatusUnchanged);
    showAgain();
}

void fKontoblatt::XX_Drucken()
{
    // An empty std::function must not be called, so a missing source is treated like a source
    // without a club: the command ends without a message.
    const std::optional<reports::ReportClub> club = m_club ? m_club() : std::nullopt;
    const std::shared_ptr<clsBJOURNAL> journal = activePanel()->ParentObj();
    if (!club || !journal)
        return;
    activePanel()->DataToBapi();
    reports::Mitgliedskontoblatt(*club, *journal);
    club->Drucker.Preview();
}

void fKontoblatt::XX_Bescheinigungen()
{
    if (memberGone())
        return;
    const std::optional<reports::ReportClub> club = m_club ? m_club() : std::nullopt;
    if (!club)
        return;
    activePanel()->DataToBapi();
    // On success the sheet closes, so the refill is needed only when no receipt was made.
    if (accounts::donations::SpendeDrucken(club->Application, activePanel()->currentBooking(), this))
        return accept();
    showAgain();
}

void fKontoblatt::XX_BuchungenVerarbeiten()
{
    if (!m_member || memberGone() || !members::mayChange(members::RechtAdresseAendern))
        return;
    MV_fBuchungenVerarbeiten matching(this);
    // The matching dialog gets the account number, not this sheet's item objects, so its results
    // become visible only through the refill in showAgain.
    matching.LoadData(m_member->ADR_INR());
    platform::ShowModal(matching);
    showAgain();
}

void showAccountSheet(const std::shared_ptr<clsADRESSENItem> &member, QWidget *parent)
{
    // Checked against the caller's window, because the sheet does not exist yet and should not
    // appear just to close again.
    if (!member || forms::tellWhenGone(*member, parent))
        return;
    fKontoblatt sheet(parent);
    sheet.setWindowTitle(QStringLiteral("Kontoblatt von ") + member->FullName());
    sheet.setParentObj(member);
    platform::ShowModal(sheet);
}

} // namespace accounts::sheet

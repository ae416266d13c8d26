#pragma once
// The booking entry of one batch: above, the form that always shows one booking (the new last line into which the
// next booking is typed, or a stored one chosen in the grid); below, the grid of the batch's bookings and the
// strip with the batch's totals. Everything is typed from the keyboard: Enter moves on to the next field that takes
// an entry, the keypad's plus and minus choose the side of the amount and step the document number, and Enter on
// "Buchen" saves the booking, after which the next line stands ready, filled from the one before. Each booking is
// saved on its own through the edit-form protocol; the library refuses what would break the ledger's rules, and a
// save that fails is told in a message with the line kept as typed. Bookings that other windows store into the batch
// join the grid once control is back in the event loop, while the form keeps what the user is typing.

#include "accounting/entry/BookingGrid.h"
#include "accounting/entry/MemberLinks.h"
#include "forms/Binder.h"
#include "forms/EditForm.h"
#include "platform/Amount.h"

#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class basisTextbox;
class clsFIBUApplication;
class clsFIBUBUCHUNGEN;
class clsFIBUBUCHUNGENItem;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUMANDANTENItem;
class clsFIBUSTAPELItem;
class clsFIBUSTEUERSAETZEItem;

namespace pattern {
class ErrorScope;
class TableWatch;
} // namespace pattern
namespace platform {
class DataGrid;
}

namespace accounting::entry {

class EntryReads;

class bapiFIBUSTAPELBUCHUNGEN : public QWidget
{
    Q_OBJECT
public:
    // The input fields in the order of the Enter chain; their object names are their member names.
    struct Fields
    {
        basisTextbox *txtBELEG_DAT, *txtBELEG_NR, *txtBUCHTEXT, *txtBETRAG, *txtKONTO, *txtKostenstelle1,
            *txtKostentraeger1, *txtGEGENKONTO, *txtKostenstelle2, *txtKostentraeger2, *txtID_STEUER,
            *txtMitgliedsnummer, *txtBuchungsart, *txtBJOURNAL, *txtRECHNUNG, *txtSPENDE;
    };
    // The labels the form fills; object names as their members'.
    struct Labels
    {
        QLabel *lblZeitraum, *lblAbrechnungsnummer, *lblLFD_NR, *lblBetragWKZ, *lblInformation;
        QLabel *lblKONTOBEZ, *lblKONTOSUM, *lblKONTOWKZ, *lblKontoSOLLHABEN;
        QLabel *lblGEGENKONTOBEZ, *lblGEGENKONTOSUM, *lblGEGENKONTOWKZ, *lblGegenkontoSOLLHABEN;
        QLabel *lblSTEUERPROZ, *lblSTEUERBETRAG, *lblSTEUERWKZ, *lblSteuerSOLLHABEN;
        QLabel *lblMitglied, *lblIDMITGLIED, *lblADR_INR;
        QLabel *lblSUMMESOLL, *lblSUMMEHABEN, *lblSUMMEBUCHUNGEN;
    };

    explicit bapiFIBUSTAPELBUCHUNGEN(QWidget *parent = nullptr);
    ~bapiFIBUSTAPELBUCHUNGEN() override;

    // The batch's bookings (their Parent is the batch); nullptr empties the form and leaves the grid.
    std::shared_ptr<clsFIBUBUCHUNGEN> ParentObj() const { return m_bookings; }
    void setParentObj(std::shared_ptr<clsFIBUBUCHUNGEN> bookings);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    // Whether the booking in the form holds what was typed and not saved.
    bool IsDirty() const;
    // The position of the grid's current row in the collection.
    qint32 CurrentColIndex() const;
    // The position of the booking the form shows.
    qint32 CurrentPosition() const { return m_position; }
    // The cursor into the field that a validation key names ("beleg_dat", "konto", "id_bjournal", ...).
    void GoToField(const QString &name);
    // "Buchen": the booking in the form is checked and saved; true when it was saved and the next line stands ready.
    // A save the database refused is told in a message; the form keeps what was typed.
    bool Buchen();
    // "Löschen" of the booking in the form, after the question.
    void Loeschen();
    // "Beenden": asks about what was typed and not saved, stores the batch's fixed-account switches, drops the new
    // line and asks the host to close; false when the user chose to stay. When it is true, the host may have closed
    // the window and the entry with it.
    bool Beenden();
    // Reads the batch's bookings again (the frame's "Aktualisieren", a run that stored into the batch): the entry
    // keeps its batch, the line being typed and the cursor.
    void Reload();

    const Fields &fields() const { return m_fields; }
    const Labels &labels() const { return m_labels; }
    platform::DataGrid *Grid() const { return m_grid; }
    // The grid's popup menu ("Splitten", "Kontoabfrage", "Kontoanzeige für" the account and the contra account,
    // "Löschen"), which the right mouse button opens on a booking.
    QMenu *PopUp() const { return m_popup; }
    // The popup's entries for the booking at the grid's current row, as the right mouse button sets them.
    void preparePopup();

Q_SIGNALS:
    // The entry has ended ("Beenden"): its host closes the window.
    void CloseRequested();
    void DblClick(qint32 &Colindex);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Side { Konto, Gegenkonto };
    // One side of the booking: its account field, cost fields, labels and fixed-account switch.
    struct SideControls
    {
        basisTextbox *konto, *kostenstelle, *kostentraeger;
        QLabel *bez, *sum, *wkz, *sollHaben;
        QCheckBox *fix;
        bool fixed = false;
    };

    void buildForm();
    // What the fields, buttons and keys do (BookingEntryEvents.cpp).
    void connectFields();
    SideControls &side(Side which) { return which == Side::Konto ? m_konto : m_gegenkonto; }

    // The form (bapiFIBUSTAPELBUCHUNGEN.cpp).
    void XX_DataToFormGrid();
    void XX_DataToFormForm();
    void XX_ClearForm();
    void showRunningNumber(double number);
    void refreshGridAndTotals();
    void applyClientSwitches();
    void lockField(basisTextbox *field, bool locked);
    // The save of the booking in the form, after its questions; a refusal is told in a message.
    void writeBooking();
    // Whether the save was refused by what a user posted or closed (the batch, the year), with notices alone since
    // the entry at `before`: told here once, with the way that works, in place of the notices.
    bool refusedByWhatIsPosted(const clsFIBUBUCHUNGENItem &booking, const pattern::ErrorScope &storing, qint32 before);
    void afterForm(bool saved);
    // The entry ends: an unsaved new line is dropped and the batch's switches are stored where they changed (unless
    // `storeSwitches` is false: the batch is gone).
    void finishClosing(bool storeSwitches = true);
    // The booking the form shows leaves the batch's list; the form goes to the new line.
    void dropShownBooking();
    // A save found the booking, or its batch, deleted by another user (EditForm::setOnRowGone).
    void bookingGone();
    // Every field as saved: nothing typed is left to ask about.
    void markFormClean();
    std::shared_ptr<clsFIBUBUCHUNGENItem> currentBooking() const;
    clsFIBUSTAPELItem *batch() const;
    // The accounting root, its current fiscal year and client.
    clsFIBUApplication *root() const;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year() const;
    std::shared_ptr<clsFIBUMANDANTENItem> client() const;
    // Whether a field left is judged: not while the form is filled, nor once another client or year is current than
    // the one the batch belongs to (a switch elsewhere, after which the frame closes the entry with every window).
    bool judgesFieldLeft() const;
    void gridRowChosen();

    // Following what other windows store into the batch (StoredBookings.cpp).
    void followStoredBookings();
    void showStoredBookings();
    // What the entry saves itself it shows at once: its own commits call for no reading again.
    std::shared_ptr<void> ownWork() const;

    // Dates, numbers and the amount (BookingFields.cpp).
    bool dateLeft();
    void stepDocumentNumber(int sign);
    void amountSign(int sign);
    bool amountLeft();
    // The amount's text as it is read: with the commercial comma a further comma ends the cents.
    QString amountTyped() const;
    std::optional<money::Amount> typedAmount() const;
    void XX_ChangeKonten(const QString &word);
    void applyTemplate(const QString &text);
    bool formChecks();
    // Tells the refusal and puts the cursor into the field; a refusal that a failed read of the running step led to
    // is not told (readsFailed). Always false.
    bool refuse(const QString &message, basisTextbox *field);
    // Whether a read of the running step (a field left, "Buchen") failed: the user is told once why it stopped, in
    // place of a refusal or a completion that the failed read would have led to.
    bool readsFailed();
    bool DataToBapi();

    // Accounts, cost objects and tax (BookingAccounts.cpp).
    void XX_SetKontoLabels(Side which, const QString &number);
    void XX_KontoAuswahlZusatz(Side which, qint32 number);
    bool accountLeft(Side which);
    bool costLeft(basisTextbox *field, qint32 typ);
    bool showCost(basisTextbox *field, qint32 typ, qint32 nr);
    void clearCost(basisTextbox *field);
    std::shared_ptr<clsFIBUSTEUERSAETZEItem> taxKeyByNr(qint32 nr) const;
    void XX_SetSteuerLabel(const std::shared_ptr<clsFIBUSTEUERSAETZEItem> &key);
    // Shows the key of the tax field with its tax; true when the field names a key of the year or none. A number
    // the year has no key of is cleared (and told when `withMessage`); keys that could not be read leave the field
    // as typed (told). Both give false.
    bool taxCheck(bool withMessage);
    std::shared_ptr<clsFIBUSTEUERSAETZEItem> chosenTaxKey() const;

    // The grid's popup menu (BookingPopup.cpp).
    void buildPopup();

    // Member links (BookingMemberFields.cpp).
    bool memberLeft();
    void clearMember();
    void showMember(const LinkedMember &member);
    void XX_BuchungsartAktiv();
    void loadMemberLinks(const clsFIBUBUCHUNGENItem &booking);
    void buildBookingText();
    bool memberLinkChecks();
    void writeMemberLinks(clsFIBUBUCHUNGENItem &booking);

    std::shared_ptr<clsFIBUBUCHUNGEN> m_bookings;
    // The batch the bookings belong to, held while the entry is open: the batch list reads its batches afresh when
    // a booking is stored, and the bookings typed next are saved under this batch.
    std::shared_ptr<pattern::ItemBase> m_batch;
    Fields m_fields{};
    Labels m_labels{};
    SideControls m_konto{}, m_gegenkonto{};
    QCheckBox *m_chkBelegnummerAuto = nullptr;
    QPushButton *m_cmdBuchen = nullptr, *m_cmdLoeschen = nullptr, *m_cmdBeenden = nullptr,
                *m_cmdBuchtextErstellen = nullptr;
    platform::DataGrid *m_grid = nullptr;
    QMenu *m_popup = nullptr;
    forms::Binder m_binder;
    forms::EditForm m_form;
    CostNames m_costNames;
    std::optional<LinkedMember> m_member;
    // Reads the batch's bookings again after other windows stored some (owned by the entry).
    pattern::TableWatch *m_storedRows = nullptr;
    qint32 m_position = 0;
    bool m_autoNumber = true;
    bool m_readOnly = false;
    bool m_closing = false;
    bool m_finished = false; // "Beenden" got as far as asking the host to close
    bool m_filling = false;
    // The client and fiscal year of the batch, as current when its bookings were handed to the entry (0: none).
    qint32 m_ownClient = 0;
    qint32 m_ownJahr = 0;
    // A save runs (its questions may let other windows' work in): stored bookings are shown once it is over.
    bool m_saving = false;
    bool m_storedWaiting = false;
    bool m_commercialComma = false;
    // The amount was refused for want of its side: the cursor is back in it for the "+" or "-".
    bool m_amountAwaitsSide = false;
    // The reads of the running step; nullptr between steps.
    EntryReads *m_reads = nullptr;
};

} // namespace accounting::entry

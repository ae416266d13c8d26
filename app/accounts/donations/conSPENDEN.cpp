/*
 * Shows the donations of a booking-date range in a grid with their total, cancels or restores
 * single ones and prints receipts. A list comes in through setParentObj, from SetParentObj with
 * the current year or from cmdAuswahlAnwenden_Click with the typed criteria; XX_DataToForm then
 * refreshes it and fills grid and total, and runs again after the commands. The hidden ColIndex
 * column ties a grid row to its position in m_donations, which the row styles rely on. Printing
 * for all does not use the shown list but runs its own query on the date and member fields.
 */
#include "conSPENDEN.h"

#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/fAuswahl.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "DonationReceipts.h"
#include "DonationRights.h"
#include "forms/GoneRow.h"
#include "forms/Layout.h"
#include "forms/RechtePruefung.h"
#include "lists/CollectionSource.h"
#include "members/MemberPrinting.h"
#include "pattern/TableWatch.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/DataGridRowValues.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "reports/MemberReports.h"
#include "shell/ContentFrameSettings.h"
#include "shell/ContentRegistry.h"
#include "shell/ErrorSink.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <exception>
#include <optional>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace accounts::donations {

namespace {

const QString conSPENDENName = QStringLiteral("conSPENDEN");
const QString conSPENDENStorniert = QStringLiteral("STORNIERT");
const QString conSPENDENUnvollstaendig = QStringLiteral("SPENDE_UNVOLLSTAENDIG");
const QString conSPENDENNoDates = QStringLiteral("Bitte tragen Sie ein gültiges Von und gültiges Bis Datum ein.");

// Runs a handler's body and hands a std::exception to the error sink under the screen's and the
// handler's name, so that it does not travel on into Qt's event loop. The rest of the body is
// skipped after a throw. Other thrown types pass through.
template <typename Routine> void conSPENDENGuarded(const char *name, Routine &&routine)
{
    try {
        routine();
    } catch (const std::exception &e) {
        shell::ErrorSink::instance().ErrorHandling(0, QString::fromUtf8(e.what()), conSPENDENName, QLatin1String(name));
    }
}

// A typed date, or nullopt when the field holds none.
std::optional<QDateTime> conSPENDENDate(const basisTextbox &field)
{
    bool ok = false;
    const QDateTime value = conv::CDate(field.Text(), &ok);
    // Emptiness is tested beside ok, so a blank field counts as no date whatever the conversion
    // reports for it.
    if (!ok || field.Text().trimmed().isEmpty())
        return std::nullopt;
    return value;
}

void conSPENDENHinweis(const QString &text)
{
    platform::MsgBox(text, platform::vbInformation, QStringLiteral("Hinweis"));
}

} // namespace

// Builds the widgets, the donor picker, the grid and the connections but loads nothing:
// m_donations stays empty until SetParentObj or setParentObj is called.
conSPENDEN::conSPENDEN(QWidget *parent)
    : ContentControl(parent), m_grid(new platform::DataGrid(this)), m_lblKontostand(new platform::PlainLabel(this)),
      m_cmdBescheinigungAlle(new QPushButton(QStringLiteral("Für alle Bescheinigung drucken"), this)),
      m_txtBuchungVon(new basisTextbox(this)), m_txtBuchungBis(new basisTextbox(this)),
      m_txtMitglNR(new basisTextbox(this)), m_cmdAuswahlAnwenden(new QPushButton(QStringLiteral("Anwenden"), this)),
      m_popUp(new QMenu(this)), m_club(members::openClubForReports)
{
    setObjectName(conSPENDENName);
    m_grid->setObjectName(QStringLiteral("GridEX"));
    m_lblKontostand->setObjectName(QStringLiteral("lblKontostand"));
    m_cmdBescheinigungAlle->setObjectName(QStringLiteral("cmdBescheinigungAlle"));
    m_cmdAuswahlAnwenden->setObjectName(QStringLiteral("cmdAuswahlAnwenden"));
    m_popUp->setObjectName(QStringLiteral("mnuPopUp"));
    m_mnuStornieren = m_popUp->addAction(QStringLiteral("Spende stornieren"));
    m_mnuStornieren->setObjectName(QStringLiteral("mnuPopUpSpendeStornieren"));
    m_mnuBescheinigung = m_popUp->addAction(QStringLiteral("Bescheinigung drucken"));
    m_mnuBescheinigung->setObjectName(QStringLiteral("mnuPopUpBescheinigungDrucken"));

    // Both date fields share this set-up; ten characters hold exactly a date such as 31.12.2024,
    // the form in which SetParentObj fills them.
    const auto dateField = [](basisTextbox *box, const char *name, const char *caption) {
        box->setObjectName(QLatin1String(name));
        box->setCaption(QString::fromUtf8(caption));
        box->setInputFormat(controls::fmtDate);
        box->setMaxLength(10);
        box->setMinimumWidth(250);
    };
    dateField(m_txtBuchungVon, "txtBuchungVon", "Buchungsdatum von");
    dateField(m_txtBuchungBis, "txtBuchungBis", "Buchungsdatum bis");
    m_txtMitglNR->setObjectName(QStringLiteral("txtMitglNR"));
    m_txtMitglNR->setCaption(QStringLiteral("Mitglieds-Nr"));
    m_txtMitglNR->setInputFormat(controls::fmtInteger);
    // The donors of the chosen range to pick from; the range is asked first, so the list opens on the user's word.
    m_txtMitglNR->setButtonCaption(QStringLiteral("Wähle"));
    m_txtMitglNR->setButtonAutoEnable(false);
    // MITGL_NR and ADR_INR must stay in the SELECT of the BeforeButtonClick handler below; ADR_INR
    // is fetched there without being one of the display fields.
    m_txtMitglNR->setAuswahlReturnField(QStringLiteral("MITGL_NR"));
    m_txtMitglNR->setAuswahlReturnKeyField(QStringLiteral("ADR_INR"));
    // Pairs of column and heading, split by a semicolon, with a bar between the pairs; the columns
    // are those of the SELECT below.
    m_txtMitglNR->setAuswahlDisplayFields(
        QStringLiteral("MITGL_NR;M-NR|NAME1;Name|VORNAME;Vorname|STRASSE;Strasse|PLZ;PLZ|ORT;Ort"));
    // The query is set anew at each click, so the donor list follows the range as typed at that
    // moment, even if it was not applied to the grid yet.
    connect(m_txtMitglNR, &basisTextbox::BeforeButtonClick, this, [this](clsDbLayer *&, bool &cancel) {
        const auto von = conSPENDENDate(*m_txtBuchungVon);
        const auto bis = conSPENDENDate(*m_txtBuchungBis);
        // The two optionals are dereferenced further down, so a missing date has to end the
        // handler here, with cancel already set.
        cancel = !von || !bis;
        if (cancel)
            return conSPENDENHinweis(conSPENDENNoDates);
        // The inner SELECT keeps members with a booking of ART 2 or 4 in the range, both ends
        // included. Cancelled bookings are not filtered out, so their payers are offered too. The
        // dates are bound in the order of the question marks.
        m_txtMitglNR->setAuswahlSQL(QStringLiteral(
            "SELECT MITGL_NR, NAME1, VORNAME, STRASSE, PLZ, ORT, ADR_INR FROM ADRESSEN WHERE ADR_INR IN (SELECT "
            "ADR_INR "
            "FROM BJOURNAL WHERE (BUCH_DAT >= ? AND BUCH_DAT <= ?) AND (ART='2' OR ART='4') AND KZKEINESPENDE <> TRUE) "
            "ORDER BY ADRESSEN.NAME1 ASC"));
        m_txtMitglNR->setAuswahlValues({*von, *bis});
    });

    // Keys such as Datum, Betrag and Mitglied are the names under which XX_DataToForm adds its
    // fields, so a key is renamed in both places or in neither.
    m_grid->AddColumn(QStringLiteral("Spendendruck"), QStringLiteral("Spendendruck"))
        .setFormat(QStringLiteral("dd.mm.yyyy"));
    m_grid->AddColumn(clsBJOURNALItem::Prop::Spendennummer, QStringLiteral("Nummer"));
    m_grid->AddColumn(QStringLiteral("Datum"), QStringLiteral("Datum")).setFormat(QStringLiteral("dd.mm.yyyy"));
    m_grid->AddColumn(QStringLiteral("SPENDENART"), QStringLiteral("Spendenart"));
    auto &amount = m_grid->AddColumn(QStringLiteral("Betrag"), QStringLiteral("Betrag"));
    amount.setFormat(QStringLiteral("0.00"));
    amount.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->AddColumn(QStringLiteral("Mitgl_Nr"), QStringLiteral("Mitgl-Nr"));
    m_grid->AddColumn(QStringLiteral("Mitglied"), QStringLiteral("Mitglied"));
    m_grid->AddColumn(QStringLiteral("BUCH_TEXT"), QStringLiteral("Buchungstext"));
    // Hidden yet needed: the RowFormat handler reads the donation's position from it. Positions
    // count from 1, so 0 means no donation.
    m_grid->AddColumn(QStringLiteral("ColIndex")).setVisible(false);
    m_grid->AddColumn(clsBJOURNALItem::Prop::ID).setVisible(false);
    // Both styles are registered under the names that the RowFormat handler below writes into
    // style.
    m_grid->AddFormatStyle(conSPENDENStorniert, {Qt::white, Qt::red, false});
    m_grid->AddFormatStyle(conSPENDENUnvollstaendig, {QColor(), QColor(), true});
    connect(m_grid, &platform::DataGrid::RowFormat, this,
            [this](const platform::DataGridRowValues &values, QString &style) {
                const int position = values.Value(QStringLiteral("ColIndex")).toInt();
                // Item is asked only with a list present and a position above 0; a row that yields
                // no booking keeps its default look.
                const auto booking = m_donations && position > 0 ? m_donations->Item(position) : nullptr;
                if (!booking)
                    return;
                // Cancelled is tested first: a cancelled in-kind donation without a description
                // gets STORNIERT and not SPENDE_UNVOLLSTAENDIG.
                if (booking->KZSTORNIERT())
                    style = conSPENDENStorniert;
                else if (booking->IstSachspende() && booking->SPENDENBESCHREIBUNG1().isEmpty())
                    style = conSPENDENUnvollstaendig;
            });
    connect(m_grid, &platform::DataGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &position) {
                // prepareMenu runs before the popup, so captions and states fit the current row
                // when the menu appears. popup expects screen coordinates, hence the mapping from
                // the grid's own.
                if (button == Qt::RightButton && prepareMenu())
                    m_popUp->popup(m_grid->mapToGlobal(position));
            });

    auto *total = new QWidget(this);
    total->setObjectName(QStringLiteral("picBack"));
    forms::column(total, {forms::row({QStringLiteral("Summe:"), forms::wide(m_lblKontostand)})});
    auto *frame = forms::group("Spenden", {m_grid, total, forms::row({forms::stretch, m_cmdBescheinigungAlle})});
    frame->setObjectName(QStringLiteral("frmSpenden"));
    // The criteria in two rows, so that the window fits beside the side bar of the smallest frame.
    forms::column(this, {frame, forms::group("Auswahlkriterien",
                                             {forms::row({m_txtBuchungVon, m_txtBuchungBis, forms::stretch}),
                                              forms::row({m_txtMitglNR, m_cmdAuswahlAnwenden, forms::stretch})})});

    connect(m_cmdAuswahlAnwenden, &QPushButton::clicked, this, [this] { cmdAuswahlAnwenden_Click(); });
    connect(m_cmdBescheinigungAlle, &QPushButton::clicked, this, [this] { cmdBescheinigungAlle_Click(); });
    connect(m_mnuStornieren, &QAction::triggered, this, [this] { mnuPopUpSpendeStornieren_Click(); });
    connect(m_mnuBescheinigung, &QAction::triggered, this, [this] { mnuPopUpBescheinigungDrucken_Click(); });
}

conSPENDEN::~conSPENDEN() = default;

// Fills in 1 January to 31 December of the current year before the right is checked, so the range
// stands in the fields even for a user who may not view donations; for him the list is then
// emptied with nullptr.
void conSPENDEN::SetParentObj()
{
    conSPENDENGuarded("SetParentObj", [this] {
        const int year = platform::now().date().year();
        m_txtBuchungVon->setText(QStringLiteral("01.01.%1").arg(year));
        m_txtBuchungBis->setText(QStringLiteral("31.12.%1").arg(year));
        clsApplication *application = basAllgemein::currentApplication();
        if (!application || !forms::RechtPruefen(application, RechtSpendenAnsehen))
            return setParentObj(nullptr);
        // The 0 stands for all members, the same value cmdAuswahlAnwenden_Click passes when no
        // member number is typed.
        setParentObj(application->Spenden(m_txtBuchungVon->Text(), m_txtBuchungBis->Text(), 0, true));
    });
}

// The one place where m_donations is assigned: it swaps the table watch along with the list and
// then refills the form. nullptr is allowed and leaves grid and total empty.
void conSPENDEN::setParentObj(const std::shared_ptr<clsBJOURNAL> &donations)
{
    m_donations = donations;
    // The donations, their payers' names and kinds follow what is stored, by this window or another.
    delete m_storedRows;
    // The old watch is gone by now, so a list no longer shown cannot set off a refill through it;
    // deleting nullptr on the first call does nothing. Both branches assign m_storedRows, so it
    // never keeps the deleted pointer.
    m_storedRows = donations ? new pattern::TableWatch(
                                   donations->context(),
                                   {QStringLiteral("BJOURNAL"), QStringLiteral("ADRESSEN"), QStringLiteral("STAMM2")},
                                   [this] { XX_DataToForm(); }, this)
                             : nullptr;
    XX_DataToForm();
}

// Refreshes the list and rebuilds the grid's source and the total from it. The table watch can
// call it at a moment of its own, so it works from m_donations alone and not from the typed
// criteria.
void conSPENDEN::XX_DataToForm()
{
    // Without a list the source is taken away and the total cleared, so nothing of an earlier
    // selection stays on view.
    if (!m_donations) {
        m_grid->setSource(nullptr);
        m_lblKontostand->clear();
        return;
    }
    // Refreshed before source and total are built, so that both are taken from the same state of
    // the list.
    m_donations->Refresh();
    auto source = std::make_shared<lists::CollectionSource>(m_donations);
    source->addField<clsBJOURNALItem>(QStringLiteral("Spendendruck"), &clsBJOURNALItem::SPENDENDRUCK);
    source->addField<clsBJOURNALItem>(QStringLiteral("Datum"), &clsBJOURNALItem::BUCH_DAT);
    source->addField<clsBJOURNALItem>(QStringLiteral("SPENDENART"), &clsBJOURNALItem::BSText);
    source->addField<clsBJOURNALItem>(QStringLiteral("Betrag"), &clsBJOURNALItem::HABEN);
    // A booking without a payer shows an empty name; the pointer has to be tested before FullName
    // is called.
    source->addField<clsBJOURNALItem>(QStringLiteral("Mitglied"), [](const clsBJOURNALItem &booking) -> QString {
        const auto payer = booking.Zahler();
        return payer ? payer->FullName() : QString();
    });
    m_grid->setSource(
        source,
        {{QStringLiteral("Spendendruck"), QStringLiteral("Spendendruck"), platform::DataGridCellRule::PositiveOnly},
         {QStringLiteral("Spendennummer"), clsBJOURNALItem::Prop::Spendennummer,
          platform::DataGridCellRule::PositiveOnly},
         {QStringLiteral("Mitgl_Nr"), clsBJOURNALItem::Prop::MITGL_NR, platform::DataGridCellRule::PositiveOnly},
         {QStringLiteral("BUCH_TEXT"), clsBJOURNALItem::Prop::Buch_Text}});
    m_lblKontostand->setText(m_donations->Kontostand2(false).format(QStringLiteral("0.00")) + QStringLiteral(" €"));
}

// Refills the form from the list already held. Changed criteria take effect only through
// cmdAuswahlAnwenden_Click.
void conSPENDEN::Reload()
{
    conSPENDENGuarded("Reload", [this] {
        platform::ShowBitteWarten();
        XX_DataToForm();
        platform::HideBitteWarten();
    });
}

// Until a year is set, the current one is worked out anew at each call and so follows the clock.
QString conSPENDEN::Spendenjahr() const
{
    return m_spendenjahr.isEmpty() ? platform::now().toString(QStringLiteral("yyyy")) : m_spendenjahr;
}

// Within this class the year goes only into the printout of DoPrint; the shown bookings stay those
// of m_donations.
void conSPENDEN::setSpendenjahr(const QString &year)
{
    m_spendenjahr = year;
    Reload();
}

void conSPENDEN::DoPrint()
{
    conSPENDENGuarded("DoPrint", [this] {
        // An unset m_club counts as no club. Without a club or a list nothing is printed and no
        // message appears.
        const auto club = m_club ? m_club() : std::nullopt;
        if (club && m_donations)
            reports::Spendenliste(*club, *m_donations, Spendenjahr());
    });
}

void conSPENDEN::ApplyMenu(qint16 ProgKey)
{
    // The donation list is printed from the toolbar.
    conSPENDENGuarded("ApplyMenu", [ProgKey] { shell::ApplyPrintableViewMenu(ProgKey); });
}

void conSPENDEN::ApplyStatusbar()
{
    conSPENDENGuarded("ApplyStatusbar", [] { shell::ApplyMemberStatusbar(basAllgemein::currentApplication()); });
}

// The grid's index is asked for only when a row is current; the 0 otherwise is what
// CurrentDonation reads as no donation.
qint16 conSPENDEN::CurrentColIndex() const
{
    return m_grid->Row() > 0 ? m_grid->CurrentColIndex() : 0;
}

// Turns the current row into its booking. The upper bound covers a list that has become shorter
// than the position the grid still holds: with 5 bookings, positions 1 to 5 are looked up, while 6
// gives nullptr.
std::shared_ptr<clsBJOURNALItem> conSPENDEN::CurrentDonation() const
{
    const int position = CurrentColIndex();
    return m_donations && position > 0 && position <= m_donations->CountAll() ? m_donations->Item(position) : nullptr;
}

// Loads the list for the typed range and member. The checks that can end the call come before
// setParentObj, so a missing date or right leaves the shown list as it is.
void conSPENDEN::cmdAuswahlAnwenden_Click()
{
    conSPENDENGuarded("cmdAuswahlAnwenden_Click", [this] {
        const auto von = conSPENDENDate(*m_txtBuchungVon);
        const auto bis = conSPENDENDate(*m_txtBuchungBis);
        if (!von || !bis)
            return conSPENDENHinweis(conSPENDENNoDates);
        clsApplication *application = basAllgemein::currentApplication();
        if (!application || !forms::RechtPruefen(application, RechtSpendenAnsehen))
            return;
        // Holds one of three things: 0 for all members, a value above 0 for one member, or -1 for
        // a number without a match.
        qint32 adrInr = 0;
        // Text that is no number converts to 0 and so, like an empty field, sets no limit to one
        // member.
        if (const qint64 memberNumber = m_txtMitglNR->Text().trimmed().toLongLong(); memberNumber > 0) {
            // Spenden takes an ADR_INR and not the typed MITGL_NR, hence this lookup. A null
            // recordset counts as no match too.
            const DBRecordsetPtr rows = application->MITGL_DBLayer()->OpenRecordset(
                QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE MITGL_NR = ?"), {memberNumber}, conSPENDENName,
                QStringLiteral("cmdAuswahlAnwenden_Click"));
            // A number no member holds lists nobody's donations rather than everybody's.
            adrInr = rows && rows->RecordCount() > 0 ? conv::CLng(rows->Value(0)) : -1;
        }
        platform::ShowBitteWarten();
        // The -1 never reaches Spenden; it becomes a null list, for which setParentObj clears the
        // screen.
        std::shared_ptr<clsBJOURNAL> donations =
            adrInr < 0 ? nullptr : application->Spenden(m_txtBuchungVon->Text(), m_txtBuchungBis->Text(), adrInr, true);
        setParentObj(donations);
        platform::HideBitteWarten();
    });
}

// Sets up the popup for the current donation and tells whether there is one to show. The two
// actions are shared by all rows, so each path that returns true writes the first one's caption
// and the state of both; a value left out would carry over from the row before.
bool conSPENDEN::prepareMenu()
{
    const auto booking = CurrentDonation();
    if (!booking)
        return false;
    // Asked before IstSpende, so a cancelled booking can be restored whatever IstSpende says of
    // it. Its receipt entry is disabled.
    if (booking->KZSTORNIERT()) {
        m_mnuStornieren->setText(QStringLiteral("Stornierung aufheben"));
        m_mnuStornieren->setEnabled(true);
        m_mnuBescheinigung->setEnabled(false);
        return true;
    }
    if (!booking->IstSpende())
        return false;
    m_mnuStornieren->setText(QStringLiteral("Spende stornieren"));
    // With a printed receipt only this entry is disabled; the menu still opens, and the receipt
    // entry stays available.
    m_mnuStornieren->setEnabled(!hasReceiptPrinted(*booking));
    m_mnuBescheinigung->setEnabled(true);
    return true;
}

// Turns the cancelled flag of the current donation over. All conditions are tested again at the
// click, because the table watch may have refilled the list since the menu opened.
void conSPENDEN::mnuPopUpSpendeStornieren_Click()
{
    conSPENDENGuarded("mnuPopUpSpendeStornieren_Click", [this] {
        const auto booking = CurrentDonation();
        // prepareMenu is called for its side effect as well: it sets the action's state for the
        // row that is current now, and isEnabled reads that state right after.
        if (!booking || !prepareMenu() || !m_mnuStornieren->isEnabled())
            return;
        // Cancelling and restoring ask for the same right as printing receipts for all, not for
        // the viewing right.
        if (!forms::RechtPruefen(basAllgemein::currentApplication(), RechtSpendenBescheinigen))
            return;
        // The donation of a member another user deleted went with him: the list shows what is stored.
        if (forms::tellWhenGone(*booking, this))
            return XX_DataToForm();
        // The flag's new value: true cancels, false lifts a cancellation. Only cancelling asks
        // back, and No is the default button there, so a hasty Enter changes nothing.
        const bool cancel = !booking->KZSTORNIERT();
        if (cancel && platform::MsgBox(QStringLiteral("Möchten Sie diese Spende stornieren?"),
                                       platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                       QStringLiteral("Frage")) != platform::vbYes)
            return;
        booking->setKZSTORNIERT(cancel);
        // Apply has to come before XX_DataToForm, which starts with a refresh of the list; the row
        // then takes or loses its cancelled style.
        booking->Apply(nullptr, true, false);
        XX_DataToForm();
    });
}

void conSPENDEN::mnuPopUpBescheinigungDrucken_Click()
{
    conSPENDENGuarded("mnuPopUpBescheinigungDrucken_Click", [this] {
        const auto club = m_club();
        if (!club)
            return;
        // The refill afterwards brings a receipt date stored during printing into the Spendendruck
        // column.
        SpendeDrucken(club->Application, CurrentDonation(), this);
        XX_DataToForm();
    });
}

// Prints receipts for the donations of the typed range that have none yet, as single or collective
// ones. The fields count as they stand now, even if they were not applied to the grid, so the
// printed donations can differ from the listed ones.
void conSPENDEN::cmdBescheinigungAlle_Click()
{
    conSPENDENGuarded("cmdBescheinigungAlle_Click", [this] {
        const auto von = conSPENDENDate(*m_txtBuchungVon);
        const auto bis = conSPENDENDate(*m_txtBuchungBis);
        clsApplication *application = basAllgemein::currentApplication();
        const auto club = m_club();
        if (!application || !club || !forms::RechtPruefen(application, RechtSpendenBescheinigen))
            return;
        if (!von || !bis)
            return conSPENDENHinweis(QStringLiteral("Bitte geben Sie bei den Auswahlkriterien ein gültiges VON und "
                                                    "ein gültiges BIS Datum ein."));
        fAuswahl choice(this);
        choice.setWindowTitle(QStringLiteral("Bitte wählen"));
        // The order carries meaning: row 0 is the single and row 1 the collective receipt, and
        // collective below compares with 1. Row 0 is preselected, so confirming at once prints
        // single receipts.
        choice.lstWerte()->addItems(
            {QStringLiteral("Einzelbescheinigung"), QStringLiteral("Sammelbescheinigung (wenn möglich)")});
        choice.lstWerte()->setCurrentRow(0);
        platform::ShowModal(choice);
        if (choice.Cancel)
            return XX_DataToForm();
        const bool collective = choice.lstWerte()->currentRow() == 1;
        // No receipt yet means a SPENDENDRUCK of 0 or NULL. Besides that the booking must be a
        // credit above 0, neither cancelled nor marked as no donation, and dated within the range,
        // both ends included.
        QString sql = QStringLiteral(
            "SELECT * FROM BJOURNAL WHERE (SPENDENDRUCK = 0 OR SPENDENDRUCK IS NULL) AND (BUCH_DAT >= ? AND BUCH_DAT "
            "<= ?) AND (ART='2' OR ART='4') AND HABEN > 0 AND KZSTORNIERT = FALSE AND KZKEINESPENDE <> TRUE");
        QVariantList values{*von, *bis};
        // The number is appended behind the two dates because its question mark comes last: member
        // 17 gives von, bis, 17. A number nobody holds finds no bookings and ends in the hint
        // below, not in a print for everybody.
        if (const qint32 memberNumber = m_txtMitglNR->Text().trimmed().toInt(); memberNumber > 0) {
            sql += QStringLiteral(" AND ADR_INR IN (SELECT ADR_INR FROM ADRESSEN WHERE MITGL_NR = ?)");
            values << memberNumber;
        }
        // Sorting by ADR_INR first puts the bookings of one member side by side for the collective
        // run; the single run is ordered by ART and BS_NR alone.
        sql += collective ? QStringLiteral(" ORDER BY ADR_INR, ART, BS_NR ASC")
                          : QStringLiteral(" ORDER BY ART ASC, BS_NR ASC");
        // A collection of its own, so the run leaves m_donations and the shown rows alone until
        // the refill at the end.
        auto open = std::make_shared<clsBJOURNAL>();
        open->setParent(application);
        open->OpenCollection(sql, values);
        if (open->CountAll() == 0) {
            conSPENDENHinweis(
                QStringLiteral("Es wurden keine Spenden gefunden zu denen keine Bescheinigung gedruckt wurde."));
            return XX_DataToForm();
        }
        // Collective receipts ask about merging with the typed range, single ones with the whole
        // current calendar year, whatever range was typed.
        const int year = platform::now().date().year();
        const ReceiptMerge merge =
            collective ? askReceiptMerge(*von, *bis, this)
                       : askReceiptMerge(conv::dateTime(QDate(year, 1, 1)), conv::dateTime(QDate(year, 12, 31)), this);
        // The wait notice goes up after the last question is answered and comes down before the
        // letters are opened.
        platform::ShowBitteWarten();
        const ReceiptRun run = collective ? printAllCollectiveReceipts(club->Application, *open, *von, *bis, merge)
                                          : printAllSingleReceipts(club->Application, *open, merge);
        platform::HideBitteWarten();
        openReceiptLetters(run);
        XX_DataToForm();
    });
}

void registerScreens()
{
    // Each call of the factory makes a new screen without a parent, so whoever calls it has to
    // take it over.
    shell::registerContent(QStringLiteral("Tavoro.conSPENDEN"), [] { return new conSPENDEN; });
}

} // namespace accounts::donations

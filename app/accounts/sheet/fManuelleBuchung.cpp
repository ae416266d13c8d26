/*
 * Edits a single booking or donation of a member account in a form bound to the booking item. The
 * constructor builds the controls, binds them and registers the form's hooks; setParentObj then
 * supplies the booking and adapts title, key list and member choice to its kind, so it has to run
 * before the dialog is shown. When saving, derived values are filled in before validation, a
 * possible double payment is queried before writing, and saveBooking writes the booking with
 * everything that depends on it as one unit. The hooks and getters share the current booking and
 * read it when they run.
 */
#include "accounts/sheet/fManuelleBuchung.h"

#include "accounts/sheet/AccountTexts.h"
#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/AddressLookups.h"
#include "forms/GoneRow.h"
#include "forms/Layout.h"
#include "members/MemberRights.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/collection/CollectionBankFile.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/dues/BookingMarks.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/clsHISTORY.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace accounts::sheet {

namespace {

// The booking without dues key, which is no column of the booking.
constexpr pattern::Property noDuesKeyProperty{"KZKeinBS"};

using forms::Format;

// Control names here must equal the object names given in the constructor. The three options share
// one column, each standing for its own value: choosing optSachspende2 stores 2. Fields that show
// something other than the column's value are bound in the constructor with their own getters.
const forms::Binding fManuelleBuchungBindings[] = {
    {.control = "txtBUCH_DAT", .property = clsBJOURNALItem::Prop::BUCH_DAT, .format = Format::Date},
    {.control = "txtSOLL", .property = clsBJOURNALItem::Prop::SOLL, .format = Format::Amount, .flags = forms::Required},
    {.control = "txtHABEN",
     .property = clsBJOURNALItem::Prop::HABEN,
     .format = Format::Amount,
     .flags = forms::Required},
    {.control = "txtBUCH_TEXT", .property = clsBJOURNALItem::Prop::Buch_Text, .flags = forms::Required},
    {.control = "optSachspende0",
     .property = clsBJOURNALItem::Prop::SACHSPENDENART,
     .format = Format::Option,
     .option = 0},
    {.control = "optSachspende1",
     .property = clsBJOURNALItem::Prop::SACHSPENDENART,
     .format = Format::Option,
     .option = 1},
    {.control = "optSachspende2",
     .property = clsBJOURNALItem::Prop::SACHSPENDENART,
     .format = Format::Option,
     .option = 2},
    {.control = "chkKZSACHSPENDENART_BELEGE",
     .property = clsBJOURNALItem::Prop::KZSACHSPENDENART_BELEGE,
     .format = Format::Bool},
    {.control = "txtSACHSPENDENBESCHREIBUNG", .property = clsBJOURNALItem::Prop::SPENDENBESCHREIBUNG1},
};

// The position in this array is the value stored in SACHSPENDENART, so reordering the sentences
// would change the meaning of donations already saved.
const char *const fManuelleBuchungOptions[] = {
    ("Die Sachzuwendung stammt nach Angaben des Zuwendenden aus dem Betriebsvermögen und ist mit dem Entnahmewert "
     "(ggf. mit dem niedrigeren gemeinen Wert) bewertet."),
    "Die Sachzuwendung stammt nach den Angaben des Zuwendenden aus dem Privatvermögen.",
    "Der Zuwendende hat trotz Aufforderung keine Angaben zur Herkunft der Sachzuwendung gemacht.",
};

// A booking may have no payer or no member it is for; the field is then empty.
QString fManuelleBuchungName(const std::shared_ptr<clsADRESSENItem> &address)
{
    return address ? address->FullName() : QString();
}

// The balance of the member account (the kinds of his account bookings), read without handing out his bookings
// anew: that would replace the list the booking being saved belongs to, and after a failed save the booking would
// belong to no list and could not be saved again.
money::Amount accountBalance(clsADRESSENItem &owner)
{
    // A separate journal object with its own filter. Kind 2 is left out, so donations never help
    // to balance the dues account.
    clsBJOURNAL account;
    account.setParent(&owner);
    account.setART(QStringLiteral("'1','3','4'"));
    return account.Kontostand(-1, true);
}

} // namespace

fManuelleBuchung::fManuelleBuchung(QWidget *parent)
    : EditDialog(QStringLiteral("fManuelleBuchung"), parent), m_binder(*this, QStringLiteral("bapiMANUELLEBUCHUNG")),
      m_soll(controls::inputField(this, QStringLiteral("txtSOLL"), QStringLiteral("Betrag SOLL"), controls::fmtAmount)),
      m_haben(
          controls::inputField(this, QStringLiteral("txtHABEN"), QStringLiteral("Betrag HABEN"), controls::fmtAmount)),
      m_bs(controls::inputField(this, QStringLiteral("txtBS"), QStringLiteral("Beitragsschlüssel"))),
      m_keinBS(new basisCheckbox(this)), m_sachspende(new QGroupBox(QStringLiteral("Sachspende"), this))
{
    setWindowTitle(QStringLiteral("Manuelle Buchung"));
    basisTextbox *date =
        controls::inputField(this, QStringLiteral("txtBUCH_DAT"), QStringLiteral("Buchungsdatum"), controls::fmtDate);
    basisTextbox *text = controls::inputField(this, QStringLiteral("txtBUCH_TEXT"), QStringLiteral("Buchungstext"));
    basisTextbox *payer = controls::inputField(this, QStringLiteral("txtZahlerName"), QStringLiteral("Zahler"));
    m_concerned =
        controls::inputField(this, QStringLiteral("txtMITGL_NR"), QStringLiteral("für Mitglied"), controls::fmtChoice);
    basisTextbox *kind = controls::inputField(this, QStringLiteral("txtBeitragsart"), QStringLiteral("Beitragsart"));
    basisTextbox *description =
        controls::inputField(this, QStringLiteral("txtSACHSPENDENBESCHREIBUNG"), QStringLiteral("Beschreibung"));
    // Ten characters just hold a date such as 31.12.2024; an amount typed without separators for
    // thousands can reach 9999999,99.
    for (basisTextbox *field : {date, m_soll, m_haben})
        field->setMaxLength(10);
    for (basisTextbox *field : {text, description})
        field->setMaxLength(27);
    // The list offers number and name, the field shows the name, and the number is kept as the key
    // that TagValue returns.
    m_bs->setAuswahlDisplayFields(QStringLiteral("NR;NR|NAME;Name"));
    m_bs->setAuswahlReturnField(QStringLiteral("NAME"));
    m_bs->setAuswahlReturnKeyField(QStringLiteral("NR"));
    m_bs->setButtonCaption(QStringLiteral("Wähle"));
    m_keinBS->setObjectName(QStringLiteral("chkKeinBS"));
    m_keinBS->setCaption(QStringLiteral("Kein Beitragsschlüssel"));
    m_keinBS->setInputFormat(1);

    m_sachspende->setObjectName(QStringLiteral("fraSachspende"));
    auto *frameLayout = new QVBoxLayout(m_sachspende);
    // The texts are sentences: each wraps beside its button or box instead of widening the window.
    const auto sentence = [this](const char *text, QWidget *buddy) {
        // The sentences are UTF-8 literals with umlauts, hence the explicit conversion.
        auto *label = new platform::PlainLabel(QString::fromUtf8(text), m_sachspende);
        label->setWordWrap(true);
        label->setBuddy(buddy);
        return forms::row({buddy, forms::wide(label)});
    };
    for (int index = 0; index < 3; ++index) {
        QRadioButton *option = m_optSachspende[index] = new QRadioButton(m_sachspende);
        // Yields optSachspende0 to optSachspende2, the names the binding table refers to; the
        // index is also the stored value.
        option->setObjectName(QStringLiteral("optSachspende%1").arg(index));
        frameLayout->addLayout(sentence(fManuelleBuchungOptions[index], option));
    }
    auto *documents = new basisCheckbox(m_sachspende);
    documents->setObjectName(QStringLiteral("chkKZSACHSPENDENART_BELEGE"));
    // The sentence beside the box takes the place of its own label. The fixed width leaves the
    // rest of the row to that sentence.
    documents->setShowLabel(false);
    documents->setInputFormat(1);
    documents->setFixedWidth(documents->sizeHint().width());
    frameLayout->addLayout(sentence("Geeignete Unterlagen, die zur Wertermittlung gedient haben, z.B. Rechnung, "
                                    "Gutachten liegen vor.",
                                    documents));
    frameLayout->addWidget(description);

    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    forms::column(this, {date, m_soll, m_haben, text, payer, m_concerned, kind, m_bs, m_keinBS, m_sachspende,
                         forms::stretch, buttons.row});

    m_binder.bind(fManuelleBuchungBindings);
    // The property is the account number, but the getter shows the payer's name. The empty setter
    // keeps that text from ever being written into the number. The getter tests the booking
    // because the binding exists before setParentObj supplies one.
    m_binder.bind({.control = "txtZahlerName", .property = clsBJOURNALItem::Prop::ADR_INR, .flags = forms::ReadOnly},
                  {[this] { return QVariant(fManuelleBuchungName(m_booking ? m_booking->Zahler() : nullptr)); },
                   [](const QVariant &) {}});
    // Chosen from the payer's members, never typed: what the field shows is taken when it is chosen.
    m_binder.bind({.control = "txtMITGL_NR", .property = clsBJOURNALItem::Prop::MITGL_NR},
                  {[this] { return QVariant(fManuelleBuchungName(m_booking ? m_booking->ZahlungFuer() : nullptr)); },
                   [](const QVariant &) {}});
    // Shows the name of the dues kind for the ART column. Nothing is written back here; ART is
    // changed by takeDerivedValues, from the chosen key.
    m_binder.bind(
        {.control = "txtBeitragsart", .property = clsBJOURNALItem::Prop::ART, .flags = forms::ReadOnly},
        {[this] { return QVariant(m_booking ? m_booking->BEITRAGSART() : QString()); }, [](const QVariant &) {}});
    // "<keine>" is no key: the booking then has none (BS_NR 0).
    m_binder.bind({.control = "txtBS", .property = clsBJOURNALItem::Prop::BS_NR, .format = Format::Key},
                  {[this] { return QVariant(m_booking ? m_booking->BS_NR() : 0); },
                   [this](const QVariant &value) { m_booking->setBS_NR(qMax(0, value.toInt())); }});
    // A new booking has no key simply because none was chosen yet, so the box starts unticked and
    // the user has to decide. Only a booking already stored shows its own flag.
    m_binder.bind(
        {.control = "chkKeinBS", .property = noDuesKeyProperty, .format = Format::Bool},
        {[this] { return QVariant(m_booking && m_booking->Status() != pattern::StatusNew && m_booking->KZKeinBS()); },
         [this](const QVariant &value) { m_booking->setKZKeinBS(value.toBool()); }});
    form().addPage(m_binder);
    form().setRight(members::RechtAdresseAendern);
    // Runs before validation so that the checks already see the name and the kind that follow from
    // the user's choices.
    form().setBeforeValidate([this] { takeDerivedValues(); });
    // The answer No makes this hook return false, and the booking is then not written.
    form().setBeforeWrite([this] { return payingWhatABankFileCollectsIsMeant(); });
    form().setWrite([this] { saveBooking(); });
    // Two rows can vanish while the window is open: the booking itself and the row named in
    // recordOn. The second is looked at only if the first still exists, so the user gets one
    // message at most.
    form().setGoneCheck([this](const pattern::ItemBase &booking) {
        return forms::tellWhenGone(booking, this) || (m_recordedOn && forms::tellWhenGone(*m_recordedOn, this));
    });
    // The list returns the member number both as text and as key; memberChosen then replaces the
    // text with the full name and moves the number to the second caption.
    m_concerned->setAuswahlReturnField(QStringLiteral("MITGL_NR"));
    m_concerned->setAuswahlReturnKeyField(QStringLiteral("MITGL_NR"));
    m_concerned->setAuswahlDisplayFields(QStringLiteral("MITGL_NR;Mitgliedsnummer|NAME1;Name|VORNAME;Vorname|"
                                                        "STRASSE;Straße|PLZ;PLZ|ORT;Ort"));
    forms::onPicked(*m_concerned, [this](const QString &key) { memberChosen(key.toLongLong()); });
    // For a donation the picked key is its kind, and that alone decides whether the in-kind frame
    // is needed, so the frame follows each choice at once.
    connect(m_bs, &basisTextbox::ItemSelected, this, [this](const QVariant &item, bool &) {
        showInKindFrame(conv::CLng(m_bs->TagValue()));
        Q_UNUSED(item);
    });
    // A key (or kind of donation) typed by its number or name is taken as if it were chosen; one the list does not
    // offer is refused.
    connect(m_bs, &basisTextbox::MyValidate, this, [this](bool &cancel) { takeTypedKey(cancel); });
    connect(buttons.ok, &QPushButton::clicked, this, &fManuelleBuchung::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fManuelleBuchung::XX_Abbrechen);
    Q_UNUSED(kind);
}

// Kind 2 is a donation, all other kinds are account bookings. Without a booking the answer is
// false, so callers that go on to use the booking must test it themselves.
bool fManuelleBuchung::isDonation() const
{
    return m_booking && m_booking->ART() == QLatin1String("2");
}

// Climbs from the booking over its journal to the address that owns it. The result is null when
// the booking is in no journal or the journal's parent is not an address. The pointer is not
// owned, and callers have to test it.
clsADRESSENItem *fManuelleBuchung::member() const
{
    clsBJOURNAL *journal = m_booking ? m_booking->Parent() : nullptr;
    return journal ? dynamic_cast<clsADRESSENItem *>(journal->Parent()) : nullptr;
}

// The booking is stored first because the helpers below read it through isDonation and member. A
// null booking only clears the pointer and leaves the controls as they are.
void fManuelleBuchung::setParentObj(const std::shared_ptr<clsBJOURNALItem> &booking)
{
    m_booking = booking;
    if (!booking)
        return;
    // Remembered for the comparison after saving: the account can turn out to be another one by
    // then.
    m_shownAccount = booking->ADR_INR();
    const bool isNew = booking->Status() == pattern::StatusNew;
    if (booking->ART() == QLatin1String("1"))
        setWindowTitle(isNew ? QStringLiteral("Neue manuelle Buchung") : QStringLiteral("Manuelle Buchung"));
    else
        setWindowTitle(isNew ? QStringLiteral("Neue manuelle Spende") : QStringLiteral("Manuelle Spende"));
    // A new booking starts on today.
    if (isNew && (!booking->BUCH_DAT().isValid() || conv::isZeroDate(booking->BUCH_DAT())))
        booking->setBUCH_DAT(conv::dateTime(platform::today()));
    // The list of keys is chosen before the binder receives the booking, the list of members after
    // it.
    showKeyChoice();
    m_binder.setItem(booking);
    form().setItem(booking);
    showMemberChoice();
    // A donation is money or goods received, so only the credit side can be filled in.
    m_soll->setReadOnly(isDonation());
    m_keinBS->setVisible(!isDonation());
    showInKindFrame(booking->BS_NR());
    // An in-kind donation without a stored origin starts on the first option.
    if (isInKindDonation(booking->ART(), booking->BS_NR()) && booking->SACHSPENDENART() < 0)
        m_optSachspende[0]->setChecked(true);
}

// Only the address of the row is kept, so the row must outlive this dialog. The function is not
// called here but at the end of saveBooking, inside the same unit of work and only if nothing
// failed before.
void fManuelleBuchung::recordOn(const pattern::ItemBase &row, std::function<void()> record)
{
    m_recordedOn = &row;
    m_record = std::move(record);
}

// One field serves two lists: kinds of donation from STAMM2, or the dues keys the member holds
// from STAMM1.
void fManuelleBuchung::showKeyChoice()
{
    if (isDonation()) {
        m_bs->setCaption(QStringLiteral("Spendenart"));
        m_bs->setAuswahlSQL(QStringLiteral("SELECT NR, NAME FROM STAMM2 WHERE ART='SPENDE' ORDER BY NAME ASC"));
        // The donation query has no placeholder, so no bound value may be left over from a dues
        // query.
        m_bs->setAuswahlValues({});
        return;
    }
    m_bs->setCaption(QStringLiteral("Beitragsschlüssel"));
    // The keys the member holds; his key is a bound value.
    m_bs->setAuswahlSQL(QStringLiteral("SELECT NR, NAME FROM STAMM1 WHERE ART='B' AND NR IN (SELECT NR_BS FROM "
                                       "Beitragsschluessel WHERE art='B' AND adr_inr = ?) ORDER BY NR ASC"));
    // When the booking hangs in no member's journal, its own account number takes the place of the
    // owner's, so the single placeholder still gets a value.
    clsADRESSENItem *owner = member();
    m_bs->setAuswahlValues({owner ? owner->ADR_INR() : m_booking->ADR_INR()});
}

void fManuelleBuchung::showMemberChoice()
{
    // Only a payment of a member who pays for himself may go to another member: one he pays for, or one whose dues
    // his account still holds from when he paid for her (the counter-booking that settles them before either goes).
    clsADRESSENItem *owner = member();
    // A member pays for himself when his payer number is his own: with ADR_INR 7, a ZAHL_ADINR of
    // 7 allows the choice and a ZAHL_ADINR of 9 does not.
    const bool choosable = m_booking->ART() == QLatin1String("1") && owner && owner->ZAHL_ADINR() == owner->ADR_INR();
    m_concerned->setAuswahlSQL(choosable
                                   ? QStringLiteral("SELECT MITGL_NR, ADRESSEN.NAME1, ADRESSEN.VORNAME, "
                                                    "ADRESSEN.STRASSE, ADRESSEN.PLZ, ADRESSEN.ORT, "
                                                    "ADRESSEN.ADR_INR FROM ADRESSEN WHERE (ZAHL_ADINR = ?) OR "
                                                    "(MITGL_NR > 0 AND MITGL_NR IN (SELECT MITGL_NR FROM BJOURNAL "
                                                    "WHERE ADR_INR = ? AND ART IN ('1', '3', '4'))) "
                                                    "ORDER BY ADRESSEN.NAME1 ASC")
                                   : QString());
    // The account number is given twice because the query has two placeholders: the payer of the
    // members offered, and the account whose bookings name them.
    m_concerned->setAuswahlValues({m_booking->ADR_INR(), m_booking->ADR_INR()});
    m_concerned->setButtonCaption(choosable ? QStringLiteral("Wähle") : QString());
    // Two reasons lock the field: this booking may not go to another member, or the whole form is
    // read-only.
    m_concerned->setReadOnly(!choosable || ReadOnly());
    m_concerned->setCaption2(m_booking->MITGL_NR() > 0 ? QString::number(m_booking->MITGL_NR()) : QString());
}

// The number goes into the booking first, because ZahlungFuer looks the member up from it. If none
// is found or the number is not positive, name, number and the caption of the key button are
// emptied.
void fManuelleBuchung::memberChosen(qint64 mitglNr)
{
    m_booking->setMITGL_NR(mitglNr);
    const std::shared_ptr<clsADRESSENItem> concerned = m_booking->ZahlungFuer();
    if (!concerned || mitglNr <= 0) {
        m_concerned->setText(QString());
        m_concerned->setCaption2(QString());
        m_bs->setButtonCaption(QString());
        return;
    }
    m_concerned->setText(concerned->FullName());
    m_concerned->setCaption2(QString::number(qint64(mitglNr)));
    // The keys offered are now those the member the booking is for holds, whatever their kind there.
    if (!isDonation()) {
        // Replaces the list set by showKeyChoice, which offered the keys of the account's owner. A
        // payment for another member must be booked on a key that member holds. Only the list
        // changes here; the key in the field is left alone.
        m_bs->setAuswahlSQL(QStringLiteral("SELECT NR, NAME FROM STAMM1 WHERE ART='B' AND NR IN (SELECT NR_BS FROM "
                                           "Beitragsschluessel WHERE adr_inr = ?) ORDER BY NR ASC"));
        m_bs->setAuswahlValues({concerned->ADR_INR()});
        m_bs->setButtonCaption(QStringLiteral("Wähle"));
    }
}

void fManuelleBuchung::takeTypedKey(bool &cancel)
{
    // Only what was typed: the key shown or chosen stays as it is, also one the member no longer holds.
    if (!m_booking || m_bs->ReadOnly() || !m_bs->IsDirty())
        return;
    // Read before takeTypedEntry gets the field, since the refusal below quotes exactly what the
    // user typed.
    const QString typed = m_bs->Text().trimmed();
    const std::optional<QString> key = forms::takeTypedEntry(*m_bs, objectName());
    // Cleared for accepted and refused input alike, so that the next validation does not treat the
    // same text as newly typed.
    m_bs->setIsDirty(false);
    if (key) {
        showInKindFrame(key->toInt());
        return;
    }
    platform::MsgBox(isDonation() ? QStringLiteral("„%1“ ist keine Spendenart. Bitte geben Sie die Nummer einer "
                                                   "Spendenart ein oder wählen Sie sie mit „Wähle“.")
                                        .arg(typed)
                                  : QStringLiteral("„%1“ ist keiner der Beitragsschlüssel des Mitglieds. Bitte geben "
                                                   "Sie die Nummer eines seiner Beitragsschlüssel ein oder wählen Sie "
                                                   "ihn mit „Wähle“.")
                                        .arg(typed),
                     platform::vbInformation, QStringLiteral("Hinweis"));
    // Nothing valid is chosen now, so the frame is judged by 0, the value a booking without a key
    // has.
    showInKindFrame(0);
    cancel = true;
}

// Takes the kind as a parameter because the choice in the field may not have reached the booking
// yet; the booking only contributes its ART.
void fManuelleBuchung::showInKindFrame(qint32 kind)
{
    m_sachspende->setVisible(m_booking && isInKindDonation(m_booking->ART(), kind));
}

void fManuelleBuchung::takeDerivedValues()
{
    if (!m_booking)
        return;
    // The name is stored in the booking itself and has to follow the member chosen last. Without
    // such a member the old name stays.
    if (const auto concerned = m_booking->ZahlungFuer())
        m_booking->setNAME(concerned->FullNameNV());
    // A donation keeps kind 2: its BS_NR is a kind of donation, not a dues key, so no dues kind
    // may be derived from it.
    if (isDonation())
        return;
    // The dues kind of the chosen key decides the booking's kind (dues booked as a donation are kind 4).
    const auto held = m_booking->Beitragsschluessel();
    // Positions in these lists start at 1, so Item(1) is the first entry and needs the count
    // checked beforehand. A master key of kind 4 turns ART from 1 into 4, while a kind of 0 leaves
    // ART as it was.
    if (held && held->CountAll() > 0) {
        if (const auto master = held->Item(1)->BeitragsschluesselStamm(); master && master->BEITR_ART() > 0)
            m_booking->setART(QString::number(qint64(master->BEITR_ART())));
    }
}

bool fManuelleBuchung::payingWhatABankFileCollectsIsMeant()
{
    clsApplication *application = basAllgemein::currentApplication();
    // Only a new dues payment can pay twice what a bank file already collects. Existing bookings,
    // donations and bookings without a positive credit, such as a pure debit, pass without a
    // question.
    if (!application || m_booking->Status() != pattern::StatusNew || isDonation() || m_booking->credit().sign() <= 0)
        return true;
    const std::optional<::collection::CollectingBankFile> file = ::collection::bankFileCollecting(
        *application, m_booking->ADR_INR(), m_booking->BS_NR(), m_booking->MITGL_NR(), m_booking->credit());
    if (!file)
        return true;
    const auto concerned = m_booking->ZahlungFuer();
    // The path is optional: without one, its placeholder simply vanishes from the sentence.
    const QString where =
        file->Path.isEmpty() ? QString() : QStringLiteral(" („%1“)").arg(QDir::toNativeSeparators(file->Path));
    // All seven values go into a single arg call, which replaces them in one pass. With chained
    // calls, a percent sign and digit inside a name or path would be taken for a placeholder. No
    // is the default button, so Enter does not book the payment.
    return platform::MsgBox(
               this,
               QStringLiteral(
                   "Die Beiträge „%1“ von %2 über %3 € werden bereits mit der Bankdatei vom %4%5 "
                   "eingezogen; offen sind nur noch %6 €. Mit einer Zahlung von %7 € würde doppelt gezahlt.\n\n"
                   "Möchten Sie die Zahlung trotzdem buchen?")
                   .arg(m_booking->BSText(), concerned ? concerned->FullName() : QString(), file->Eingezogen.toText(),
                        file->Datum.toString(QStringLiteral("dd.MM.yyyy")), where, file->Offen.toText(),
                        m_booking->credit().toText()),
               platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
               QStringLiteral("Frage")) == platform::vbYes;
}

// Each step runs only while the unit has not failed, and the order matters: the marks and the
// balance must already take the new booking into account.
void fManuelleBuchung::saveBooking()
{
    // The booking, the processed marks it completes and the invoices its balance settles are one unit: a failure
    // in any of them leaves none.
    pattern::UnitOfWork work(m_booking->context());
    // Registered with the unit before Apply first touches it; each invoice below is treated the
    // same way before it is changed.
    work.keep(*m_booking);
    if (!work.begun())
        return;
    clsHISTORY history;
    m_booking->Apply(&history);
    // The account number is read after Apply, because saving may have moved the booking to another
    // payer's account.
    if (clsApplication *application = basAllgemein::currentApplication(); application && !work.failed())
        members::VerarbeiteteBuchungenKennzeichnen(application, m_booking->ADR_INR());
    // The balance is what the member still owes: at 0 or below every open invoice is marked as
    // paid, while a single cent above 0 leaves all of them open.
    clsADRESSENItem *owner = member();
    // A balanced account leaves no invoice open.
    if (owner && !work.failed() && accountBalance(*owner).cents() <= 0) {
        const auto open = owner->RechnungenOffen();
        // Counts from 1 to CountAll inclusive, as these lists do, and stops at the first invoice
        // that fails, since the whole unit is then lost anyway.
        for (qint32 position = 1; position <= open->CountAll() && !work.failed(); ++position) {
            const auto invoice = open->Item(position);
            work.keep(*invoice);
            invoice->setKZBEZAHLT(true);
            invoice->Apply();
        }
    }
    // The row the booking is recorded on, read and written under the same lock: gone meanwhile, nothing stands.
    if (m_record && !work.failed())
        m_record();
    // Everything below only informs the user, so it must not run unless the booking really stands.
    if (!work.commit())
        return;
    // Another user changed the member's payer since the window showed him: the booking went to the payer as stored.
    if (m_booking->ADR_INR() != m_shownAccount) {
        // If the window showed account 7 and the booking was stored on 9, the user is told why.
        // When payer and member are the same person, the member now pays for himself; otherwise
        // the new payer is named.
        const auto payer = m_booking->Zahler();
        const auto concerned = m_booking->ZahlungFuer();
        if (payer && concerned)
            platform::MsgBox(this,
                             payer->ADR_INR() == concerned->ADR_INR()
                                 ? QStringLiteral("%1 zahlt mittlerweile selbst; die Buchung steht deshalb auf dem "
                                                  "eigenen Konto.")
                                       .arg(concerned->FullName())
                                 : QStringLiteral("%1 wird mittlerweile von %2 bezahlt; die Buchung steht deshalb auf "
                                                  "dem Konto von %2.")
                                       .arg(concerned->FullName(), payer->FullName()),
                             platform::vbInformation, QStringLiteral("Hinweis"));
        // Taken over so that saving again from the same window does not repeat the notice.
        m_shownAccount = m_booking->ADR_INR();
    }
}

} // namespace accounts::sheet

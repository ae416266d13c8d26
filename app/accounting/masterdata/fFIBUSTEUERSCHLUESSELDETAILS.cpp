/*
 * Edits one tax key and, if the user agrees, creates its missing collecting account along with it.
 * Saving passes through three hooks set in the constructor: a check that may ask about the
 * account, a write that stores account and key in one unit of work, and a step afterwards that
 * opens the new account in its editor. The answer travels from the check to the write in
 * m_createAccount, and the stored account from the write to the last step in m_createdAccount. A
 * separate lock keeps most fields read-only while bookings use the key.
 */
#include "accounting/masterdata/fFIBUSTEUERSCHLUESSELDETAILS.h"

#include "accounting/masterdata/AccountField.h"
#include "accounting/masterdata/MasterData.h"
#include "accounts/cashbook/CashAccounting.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "forms/StepErrors.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "tavoro/members/clsHISTORY.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace accounting::masterdata {

namespace {

constexpr pattern::Property taxKindProperty{"TYP"};
constexpr pattern::Property calculationProperty{"ART"};

// The constructor picks these entries by position: the first three together, then 3, 4 and 5
// singly, since 3 and 5 need their own getters and setters. Inserting or moving an entry means
// adjusting those indexes.
const forms::Binding taxKeyBindings[] = {
    {.control = "txtKURZBEZ",
     .property = clsFIBUSTEUERSAETZEItem::Prop::NR,
     .format = forms::Format::Integer,
     .flags = forms::Required},
    {.control = "txtBezeichnung", .property = clsFIBUSTEUERSAETZEItem::Prop::BEZEICHNUNG},
    {.control = "txtPROZENTSATZ",
     .property = clsFIBUSTEUERSAETZEItem::Prop::PROZENTSATZ,
     .format = forms::Format::Amount,
     .flags = forms::Required},
    {.control = "txtART", .property = calculationProperty, .flags = forms::Required},
    {.control = "txtUSTKONTO", .property = clsFIBUSTEUERSAETZEItem::Prop::USTKONTO, .flags = forms::Required},
    {.control = "txtTYP", .property = taxKindProperty, .flags = forms::Required},
};

// The caption of the longest field, "Prozentsatz", and a little room.
constexpr int taxKeyIndentation = 1900;

// clang-format off
const forms::FieldRow<fFIBUSTEUERSCHLUESSELDETAILS::Fields> taxKeyFields[] = {
    {FIELD(fFIBUSTEUERSCHLUESSELDETAILS, txtKURZBEZ), {"Nummer", 3, controls::fmtInteger, taxKeyIndentation}},
    {FIELD(fFIBUSTEUERSCHLUESSELDETAILS, txtBezeichnung), {"Bezeichnung", 240, controls::fmtText, taxKeyIndentation}},
    {FIELD(fFIBUSTEUERSCHLUESSELDETAILS, txtPROZENTSATZ), {"Prozentsatz", 5, controls::fmtAmount, taxKeyIndentation}},
    // Lists whose columns hold one of their entries only: a letter chooses the entry it begins, nothing is typed.
    {FIELD(fFIBUSTEUERSCHLUESSELDETAILS, txtART), {"Berechnung", 0, controls::fmtChoice, taxKeyIndentation, "i.H.;v.H."}},
    {FIELD(fFIBUSTEUERSCHLUESSELDETAILS, txtUSTKONTO), {"Sammelkonto", 4, controls::fmtText, taxKeyIndentation}},
    {FIELD(fFIBUSTEUERSCHLUESSELDETAILS, txtTYP),
     {"Steuerart", 0, controls::fmtChoice, taxKeyIndentation, "Umsatzsteuer;Vorsteuer"}},
};
// clang-format on

QString taxKindText(qint32 typ)
{
    // Values other than 1 and 2 give an empty text, so a key without a kind shows none and the
    // required field has to be filled.
    return typ == 1 ? QStringLiteral("Umsatzsteuer") : typ == 2 ? QStringLiteral("Vorsteuer") : QString();
}

} // namespace

fFIBUSTEUERSCHLUESSELDETAILS::fFIBUSTEUERSCHLUESSELDETAILS(QWidget *parent)
    : EditDialog(QStringLiteral("fFIBUSTEUERSCHLUESSELDETAILS"), parent), m_binder(*this, objectName()),
      m_lblKontobezeichnung(new platform::PlainLabel(this)),
      m_cmdNeuanlegen(new QPushButton(QStringLiteral("Neu"), this))
{
    setWindowTitle(QStringLiteral("Steuerschlüssel"));
    // Fills m_fields from the table. The layout, the lookup and the signal connections below use
    // these pointers, so this comes first.
    forms::makeFields(m_fields, taxKeyFields, [this](const char *name, const forms::FieldLook &look) {
        return forms::newField(this, name, look);
    });
    m_lblKontobezeichnung->setObjectName(QStringLiteral("lblKontobezeichnung"));
    m_lblKontobezeichnung->setMinimumWidth(200);
    m_cmdNeuanlegen->setObjectName(QStringLiteral("cmdNeuanlegen"));
    m_cmdNeuanlegen->setToolTip(QStringLiteral("Hier können Sie ein neues Konto anlegen"));
    // Keeps Enter in a field from pressing this button and starting a new account.
    m_cmdNeuanlegen->setAutoDefault(false);
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    const Fields &f = m_fields;
    forms::column(this,
                  {forms::group(QStringLiteral("Details"), {f.txtKURZBEZ, f.txtBezeichnung, f.txtPROZENTSATZ, f.txtART,
                                                            forms::row({forms::wide(f.txtUSTKONTO), m_cmdNeuanlegen}),
                                                            m_lblKontobezeichnung, f.txtTYP}),
                   forms::stretch, buttons.row});
    resize(520, 340);

    setYearLookup(*f.txtUSTKONTO, accounts::cashbook::YearEntry::Account);
    connect(f.txtUSTKONTO, &basisTextbox::ItemSelected, this, [this](const QVariant &picked, bool &) {
        // A pick without a positive number is ignored, and the name shown before stays.
        if (numberOf(picked.toString()) > 0)
            XX_SetKontoLabels(picked.toString());
    });
    // Covers a number typed by hand, where nothing is picked from the lookup. Text that gives no
    // positive number leaves the label unchanged.
    connect(f.txtUSTKONTO, &basisTextbox::MyValidate, this, [this](bool &) {
        const QString text = m_fields.txtUSTKONTO->Text().trimmed();
        if (numberOf(text) > 0)
            XX_SetKontoLabels(text);
    });
    connect(m_cmdNeuanlegen, &QPushButton::clicked, this, &fFIBUSTEUERSCHLUESSELDETAILS::cmdNeuanlegen_Click);

    m_binder.bind(std::span(taxKeyBindings).first(3));
    // A new key is offered the contained tax.
    m_binder.bind(taxKeyBindings[3], {[this] {
                                          // The suggestion is made on reading and does not touch
                                          // the item; it is stored when the field is written back.
                                          // An existing key with an empty ART shows empty, and a
                                          // new key that already has a value keeps it.
                                          const auto k = key();
                                          return QVariant(k->Status() == pattern::StatusNew && k->ART().isEmpty()
                                                              ? QStringLiteral("i.H.")
                                                              : k->ART());
                                      },
                                      [this](const QVariant &value) { key()->setART(value.toString()); }});
    m_binder.bind(taxKeyBindings[4]);
    m_binder.bind(taxKeyBindings[5], {[this] { return QVariant(taxKindText(key()->TYP())); },
                                      [this](const QVariant &value) {
                                          // Any other text leaves the kind as it was; the validation names it.
                                          const QString kind = value.toString().trimmed().toLower();
                                          // The text was trimmed and lowercased above, so "
                                          // Vorsteuer " also sets kind 2.
                                          if (kind == QLatin1String("umsatzsteuer"))
                                              key()->setTYP(1);
                                          else if (kind == QLatin1String("vorsteuer"))
                                              key()->setTYP(2);
                                      }});
    form().addPage(m_binder);
    form().setRight(RechtStammdaten);
    form().setFieldChecks([this] { return askForMissingAccount(); });
    form().setWrite([this] { writeKeyAndAccount(); });
    // Runs after the save, when the account has been committed. If none was created or no editor
    // is registered, nothing opens.
    form().setAfterSave([this] {
        if (m_createdAccount && accountEditor())
            accountEditor()(m_createdAccount, this);
    });
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUSTEUERSCHLUESSELDETAILS::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUSTEUERSCHLUESSELDETAILS::XX_Abbrechen);
}

std::shared_ptr<clsFIBUSTEUERSAETZEItem> fFIBUSTEUERSCHLUESSELDETAILS::key() const
{
    return m_binder.itemAs<clsFIBUSTEUERSAETZEItem>();
}

// Whether the key is used is found out first, because lockUsedKey at the end depends on it. A new
// key is not asked at all. The account created for an earlier key is forgotten, so that it cannot
// be reported for this one.
void fFIBUSTEUERSCHLUESSELDETAILS::setParentObj(const std::shared_ptr<clsFIBUSTEUERSAETZEItem> &key)
{
    m_keyUsed = key && key->Status() != pattern::StatusNew && key->IsUsed();
    m_createdAccount.reset();
    m_binder.setItem(key);
    form().setItem(key);
    XX_SetKontoLabels(key ? key->USTKONTO().trimmed() : QString());
    lockUsedKey();
}

// The lock is applied again after the base class has switched the dialog, so that making it
// writable does not open the fields of a used key.
void fFIBUSTEUERSCHLUESSELDETAILS::setReadOnly(bool value)
{
    EditDialog::setReadOnly(value);
    lockUsedKey();
}

// The name field is left out on purpose, as it stays editable for a used key. Each listed field is
// locked if either reason holds, and the button for a new account follows the same condition.
void fFIBUSTEUERSCHLUESSELDETAILS::lockUsedKey()
{
    const Fields &f = m_fields;
    for (basisTextbox *field : {f.txtKURZBEZ, f.txtPROZENTSATZ, f.txtART, f.txtUSTKONTO, f.txtTYP})
        field->setReadOnly(ReadOnly() || m_keyUsed);
    m_cmdNeuanlegen->setEnabled(!ReadOnly() && !m_keyUsed);
}

// Looks the number up in the current year. With no year, a number of zero or less, or no matching
// entry, the label is cleared, so it does not show the name of another account.
void fFIBUSTEUERSCHLUESSELDETAILS::XX_SetKontoLabels(const QString &account)
{
    const auto year = currentYear();
    const qint32 nr = numberOf(account);
    const std::optional<QString> name =
        year && nr > 0 ? accounts::cashbook::entryLabel(*year, accounts::cashbook::YearEntry::Account, nr)
                       : std::nullopt;
    m_lblKontobezeichnung->setText(name.value_or(QString()));
}

// Returns true when the save may go on. An existing account passes without a question, and so does
// a field without a positive number, which is left to the other checks. For a missing account just
// "Yes" continues; "No" and "Cancel" both stop the save and leave the dialog's entries for
// correction.
bool fFIBUSTEUERSCHLUESSELDETAILS::askForMissingAccount()
{
    // Reset on each attempt, so that a "Yes" from an earlier save does not create an account for a
    // number entered since.
    m_createAccount = false;
    const auto year = currentYear();
    const qint32 nr = numberOf(m_fields.txtUSTKONTO->Text().trimmed());
    if (!year || nr <= 0)
        return true;
    // An account that could not be read is not missing: nothing is offered to be made, and nothing is saved.
    bool missing = false;
    // The result of the lookup is kept apart from its success: false here means the read failed,
    // and `missing` then says nothing.
    if (!readForCheck(yearFileContext(*year), [&] { missing = year->KontoNichtVorhanden(nr); }))
        return false;
    if (!missing)
        return true;
    const int answer = platform::MsgBox(QStringLiteral("Das angegebene Konto ist nicht vorhanden, soll es angelegt "
                                                       "werden?"),
                                        platform::vbYesNoCancel | platform::vbQuestion, QStringLiteral("Frage"));
    m_createAccount = answer == platform::vbYes;
    return m_createAccount;
}

// Works from the item and not from the fields, so the typed values must already have been taken
// over. The key, and the account list if one is added to, are registered with the unit of work
// before anything changes.
void fFIBUSTEUERSCHLUESSELDETAILS::writeKeyAndAccount()
{
    const auto k = key();
    const auto year = currentYear();
    pattern::UnitOfWork work(k->context(), objectName(), QStringLiteral("XX_Speichern"));
    work.keep(*k);
    // Stays null unless the user agreed and there is a year; in that case the key is written
    // alone.
    const auto accounts = m_createAccount && year ? year->Kontenrahmen() : nullptr;
    if (accounts)
        work.keepMembership(*accounts);
    // If the unit of work could not begin, nothing is added or written.
    if (!work.begun())
        return;
    std::shared_ptr<clsFIBUKONTENItem> account;
    // The account comes first, so that the key's save marks it as the tax account it is.
    if (accounts) {
        account = accounts->Add(pattern::StatusNew);
        // The new account gets the number typed as collecting account and points back to the key
        // through its tax number. Its name is made of the kind, the rate and a percent sign, where
        // each kind other than 1 is named "Vorsteuer".
        account->setNR(numberOf(k->USTKONTO().trimmed()));
        account->setNR_STEUER(k->NR());
        account->setNAME((k->TYP() == 1 ? QStringLiteral("Umsatzsteuer ") : QStringLiteral("Vorsteuer ")) +
                         money::Amount::fromDouble(k->PROZENTSATZ()).toPlainText() + QLatin1Char('%'));
        account->Apply();
    }
    clsHISTORY history;
    k->Apply(&history);
    // The account is remembered only after a successful commit, so the step after saving does not
    // open one that was never stored. If no account was asked for, this sets the member to null.
    if (work.commit())
        m_createdAccount = account;
}

// Independent of saving the key: the account goes straight to its editor. The right, the year's
// accounts and the editor are checked before Add, so that no new entry is put into the list
// without a way to edit it.
void fFIBUSTEUERSCHLUESSELDETAILS::cmdNeuanlegen_Click()
{
    if (!mayChangeMasterData())
        return;
    const auto year = currentYear();
    const auto accounts = year ? year->Kontenrahmen() : nullptr;
    if (!accounts || !accountEditor())
        return;
    const auto account = accounts->Add(pattern::StatusNew);
    if (account)
        accountEditor()(account, this);
}

} // namespace accounting::masterdata

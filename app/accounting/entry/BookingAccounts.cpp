// The money side of the booking entry: the account and the contra account with their names and balances, the cost
// centre and cost unit of each side, and the tax key with the tax the year's tax function works out.

#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"

#include "accounting/entry/BookingAmounts.h"
#include "accounting/entry/EntryReads.h"
#include "controls/basisTextbox.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"

#include <QLabel>

namespace accounting::entry {

namespace {

// An account of the year as the entry needs it: its name, default tax key and what it asks of cost objects.
struct EntryAccount
{
    QString name;
    // A value below 1 means the account has no default, and the tax key in the entry is then left
    // alone.
    qint32 taxKey = 0;
    // Tells whether the account takes a cost centre at all; it decides if the field is open. The
    // number in costCentre is a separate default and counts only above 0. The pair for cost units
    // works the same way.
    bool costCentres = false;
    qint32 costCentre = 0;
    bool costUnits = false;
    qint32 costUnit = 0;
};

// An empty result can mean no year, a number of 0 or less, no database layer, a failed read or no
// such account. Callers that must tell these apart, such as accountLeft, need KontoNichtVorhanden
// and readsFailed as well.
std::optional<EntryAccount> entryAccount(clsFIBUBUCHUNGSJAHRItem *year, qint32 nr)
{
    clsDbLayer *layer = year && nr > 0 ? year->myDbLayer() : nullptr;
    if (!layer)
        return std::nullopt;
    const DBRecordsetPtr rows = layer->OpenRecordset(
        QStringLiteral("SELECT NAME, NR_STEUER, KZKOSTENSTELLE, nr_kostenstelle, KZKOSTENTRAEGER, nr_kostentraeger "
                       "FROM KONTEN WHERE NR = ?"),
        {nr}, QStringLiteral("bapiFIBUSTAPELBUCHUNGEN"), QStringLiteral("XX_SetKontoLabels"));
    if (!rows || rows->RecordCount() == 0)
        return std::nullopt;
    // The values are assigned by position, so the SELECT list and the fields of EntryAccount must
    // keep the same order; a column added to one has to be added to the other at the same place.
    return EntryAccount{conv::CStr(rows->Value(0)), rows->Value(1).toInt(),      conv::CBool(rows->Value(2)),
                        rows->Value(3).toInt(),     conv::CBool(rows->Value(4)), rows->Value(5).toInt()};
}

const QString invalidAccount = QStringLiteral("Kontonummer ist nicht gültig, bitte wiederholen Sie Ihre Eingabe");

} // namespace

void bapiFIBUSTAPELBUCHUNGEN::XX_SetKontoLabels(Side which, const QString &number)
{
    SideControls &controls = side(which);
    const auto current = year();
    bool isNumber = false;
    const qint32 nr = number.trimmed().toInt(&isNumber);
    // Text that is not a number is treated like an unknown account: the four labels are emptied,
    // while the cost fields keep what they hold.
    const std::optional<EntryAccount> account = isNumber ? entryAccount(current.get(), nr) : std::nullopt;
    if (!account) {
        for (QLabel *label : {controls.bez, controls.sum, controls.wkz, controls.sollHaben})
            label->clear();
        return;
    }
    // The account's own cost objects, where they exist, take the place of what the fields held.
    if (account->costCentre > 0)
        showCost(controls.kostenstelle, 1, account->costCentre);
    // The second argument tells the kinds apart: 1 stands for cost centres, 2 for cost units.
    if (account->costUnit > 0)
        showCost(controls.kostentraeger, 2, account->costUnit);
    clsFIBUApplication *accounting = root();
    controls.bez->setText(account->name);
    fibu::SaldoFilter filter;
    filter.Kontonummer = nr;
    const std::optional<fibu::Totals> totals = accounting ? accounting->GetSaldo(filter) : std::nullopt;
    // The name is already set by now and stays. Only the balance labels are cleared, so a missing
    // balance cannot leave the figures of the previous account beside the new name.
    if (!totals) {
        for (QLabel *label : {controls.sum, controls.wkz, controls.sollHaben})
            label->clear();
        return;
    }
    controls.wkz->setText(QStringLiteral("EUR"));
    // The amount is shown without a sign because the label next to it names the side: a balance of
    // -12345 cents appears as the amount of 12345 cents.
    controls.sum->setText(money::Amount::fromCents(qAbs(totals->balance().cents())).toText());
    controls.sollHaben->setText(totals->side());
}

void bapiFIBUSTAPELBUCHUNGEN::XX_KontoAuswahlZusatz(Side which, qint32 number)
{
    // This runs first because it may fill the cost fields with the account's defaults. The locking
    // further down then has the last word and empties a field that the account does not open, even
    // if a default was just put there.
    XX_SetKontoLabels(which, QString::number(number));
    const std::optional<EntryAccount> account = entryAccount(year().get(), number);
    if (!account)
        return;
    const auto current = client();
    // The default tax key replaces a typed one only when the client has KZBU_UST set and the
    // account names a key. If that key is not found among the year's keys, the field stays as it
    // is.
    if (current && current->KZBU_UST() && account->taxKey >= 1) {
        if (const auto key = taxKeyByNr(account->taxKey)) {
            m_fields.txtID_STEUER->setText(QString::number(key->NR()));
            XX_SetSteuerLabel(key);
        }
    }
    // Without KZBU_KOST the cost fields are neither locked nor cleared, so their state from before
    // remains.
    if (!current || !current->KZBU_KOST())
        return;
    SideControls &controls = side(which);
    const struct
    {
        basisTextbox *field;
        bool open;
    } costs[] = {{controls.kostenstelle, account->costCentres}, {controls.kostentraeger, account->costUnits}};
    for (const auto &cost : costs) {
        // Fields are unlocked here as well as locked, since the account chosen before may have
        // closed them.
        lockField(cost.field, !cost.open);
        if (!cost.open)
            clearCost(cost.field);
    }
}

// Returns whether the cursor may leave the account field. An empty field, text or a number of 0 or
// less passes without a lookup, so a wrong number is reported only when there is a positive one to
// check.
bool bapiFIBUSTAPELBUCHUNGEN::accountLeft(Side which)
{
    SideControls &controls = side(which);
    bool isNumber = false;
    const qint32 nr = controls.konto->Text().trimmed().toInt(&isNumber);
    if (!isNumber || nr <= 0)
        return true;
    // An account that could not be read is neither missing nor there: the cursor stays, and the account's name, tax
    // key and cost objects are filled in once it can be read.
    const EntryReads step(*this, m_reads, EntryReads::Step::Check);
    const auto current = year();
    const bool missing = current && current->KontoNichtVorhanden(nr);
    // Read errors are asked for before the result is used; otherwise a failed lookup could be
    // reported to the user as an invalid account number.
    if (readsFailed())
        return false;
    if (missing) {
        platform::MsgBox(invalidAccount, platform::vbInformation, QStringLiteral("Hinweis"));
        return false;
    }
    XX_KontoAuswahlZusatz(which, nr);
    // Filling in the name, balance, tax key and cost objects reads again, and a failure there
    // keeps the cursor in the field too.
    return !readsFailed();
}

// Looks up a cost centre (typ 1) or cost unit (typ 2) and, when found, replaces the typed number
// with the name; the number moves to the text before the control and to the second caption. On
// false the field is untouched, and the caller has to find out whether the number is unknown or
// the read failed.
bool bapiFIBUSTAPELBUCHUNGEN::showCost(basisTextbox *field, qint32 typ, qint32 nr)
{
    clsFIBUApplication *accounting = root();
    const auto group = accounting && nr > 0 ? accounting->GetKostengruppe(nr, qint16(typ)) : nullptr;
    if (!group)
        return false;
    field->setText(group->NAME());
    field->setTextBeforeControl(QString::number(group->NR()));
    field->setCaption2(QString::number(group->NR()));
    return true;
}

// Empties the same three places that showCost fills, so no number is left behind without its name.
void bapiFIBUSTAPELBUCHUNGEN::clearCost(basisTextbox *field)
{
    field->setText(QString());
    field->setTextBeforeControl(QString());
    field->setCaption2(QString());
}

// Once showCost has resolved a number, the field holds a name. Leaving it again therefore normally
// takes the branch for text that is not a number, without a new lookup.
bool bapiFIBUSTAPELBUCHUNGEN::costLeft(basisTextbox *field, qint32 typ)
{
    bool isNumber = false;
    const qint32 nr = field->Text().trimmed().toInt(&isNumber);
    if (!isNumber) {
        // A name resolved before stays; an emptied field names nothing.
        if (field->Text().trimmed().isEmpty())
            clearCost(field);
        return true;
    }
    const EntryReads step(*this, m_reads, EntryReads::Step::Check);
    if (showCost(field, typ, nr))
        return true;
    // showCost answers false both for an unknown number and for a failed read, and only the first
    // may lead to the message below.
    if (readsFailed())
        return false;
    // The caption may still show a number resolved earlier, which no longer fits; the typed text
    // stays so that the user can correct it.
    field->setCaption2(QString());
    platform::MsgBox(typ == 1 ? QStringLiteral("Die Nummer der Kostenstelle ist nicht gültig, bitte korrigieren Sie "
                                               "Ihre Eingabe.")
                              : QStringLiteral("Die Nummer des Kostenträgers ist nicht gültig, bitte korrigieren Sie "
                                               "Ihre Eingabe."),
                     platform::vbInformation, QStringLiteral("Hinweis"));
    return false;
}

std::shared_ptr<clsFIBUSTEUERSAETZEItem> bapiFIBUSTAPELBUCHUNGEN::taxKeyByNr(qint32 nr) const
{
    const auto current = year();
    const auto keys = current && nr > 0 ? current->Steuersaetze() : nullptr;
    const qint32 position =
        keys ? keys->GetPosByValue(QString::number(nr), clsFIBUSTEUERSAETZEItem::Prop::NR, true) : 0;
    // A position above 0 can come only from an existing key list, so keys needs no further test
    // here. No year, a number of 0 or less and an unknown number all end in a null result.
    return position > 0 ? keys->Item(position) : nullptr;
}

std::shared_ptr<clsFIBUSTEUERSAETZEItem> bapiFIBUSTAPELBUCHUNGEN::chosenTaxKey() const
{
    const basisTextbox *field = m_fields.txtID_STEUER;
    bool isNumber = false;
    const qint32 nr = field->Text().trimmed().toInt(&isNumber);
    // The key is looked up afresh from the typed text at each call, so callers must expect null
    // for an empty, non-numeric or unknown entry.
    return isNumber ? taxKeyByNr(nr) : nullptr;
}

void bapiFIBUSTAPELBUCHUNGEN::XX_SetSteuerLabel(const std::shared_ptr<clsFIBUSTEUERSAETZEItem> &key)
{
    const Labels &l = m_labels;
    // Cleared before the branches because neither of them fills it.
    l.lblSteuerSOLLHABEN->clear();
    if (!key) {
        m_fields.txtID_STEUER->setCaption2(QString());
        for (QLabel *label : {l.lblSTEUERWKZ, l.lblSTEUERBETRAG, l.lblSTEUERPROZ})
            label->clear();
        return;
    }
    m_fields.txtID_STEUER->setCaption2(QString::number(key->NR()));
    l.lblSTEUERPROZ->setText(key->BEZEICHNUNG());
    // An amount that is missing or cannot be read counts as zero, so the key's description is
    // shown without a tax amount.
    const money::Amount amount = typedAmount().value_or(money::Amount());
    // A key of 0 percent also shows its description only. The amount and currency labels are
    // cleared rather than left, as they may still hold the figures of the key shown before.
    if (key->PROZENTSATZ() > 0 && !amount.isZero()) {
        l.lblSTEUERBETRAG->setText(amountsOfTyped(amount, key.get()).tax.toText());
        l.lblSTEUERWKZ->setText(QStringLiteral("EUR"));
    } else {
        l.lblSTEUERBETRAG->clear();
        l.lblSTEUERWKZ->clear();
    }
}

// withMessage only decides whether the user is told; the result and the clearing are the same
// either way. A known key gives true with its labels filled, and a failed read gives false with
// the field unchanged.
bool bapiFIBUSTAPELBUCHUNGEN::taxCheck(bool withMessage)
{
    basisTextbox *field = m_fields.txtID_STEUER;
    bool isNumber = false;
    const qint32 nr = field->Text().trimmed().toInt(&isNumber);
    if (isNumber) {
        // A key that could not be read stays as typed.
        const EntryReads step(*this, m_reads, EntryReads::Step::Check);
        const auto key = taxKeyByNr(nr);
        if (readsFailed())
            return false;
        if (key) {
            XX_SetSteuerLabel(key);
            return true;
        }
        if (withMessage)
            platform::MsgBox(QStringLiteral("Mit diesen Angaben gibt es keinen Steuerschlüssel, bitte korrigieren Sie "
                                            "Ihre Eingaben."),
                             platform::vbInformation, QStringLiteral("Hinweis"));
    }
    field->setText(QString());
    XX_SetSteuerLabel(nullptr);
    // Both an unknown number and text that is not a number end with an emptied field and empty
    // labels, but only the unknown number counts as an error. An empty field therefore passes,
    // since a booking may have no tax key.
    return !isNumber;
}

} // namespace accounting::entry

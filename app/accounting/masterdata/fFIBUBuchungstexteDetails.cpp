/*
 * Edits one booking template, with look-ups for the tax key, the contra account and the cost
 * centre. Text, amount and contra account go through the binder, while tax key and cost centre are
 * written by a second form page that reads the number kept in each field's Caption2. Whatever
 * changes one of those two fields must therefore set Caption2 too, as the visible text is not what
 * gets saved. Checks that need the database tell a failed read apart from a missing entry, and a
 * failed read leaves the stored choice alone. setParentObj has to supply the template before
 * anything can be saved.
 */
#include "accounting/masterdata/fFIBUBuchungstexteDetails.h"

#include "accounting/masterdata/AccountField.h"
#include "accounting/masterdata/MasterData.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"
#include "fibu/posting/clsFIBUBUCHUNGSVORLAGENItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "forms/NextField.h"
#include "forms/StepErrors.h"
#include "forms/TypedAmount.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/basAllgemein.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTabWidget>

namespace accounting::masterdata {

namespace {

const QString amountPattern = QStringLiteral("##,###,##0.00");

// The tax key and the cost centre are missing here on purpose: their fields show something other
// than the stored value, so the constructor adds a separate page for them.
const forms::Binding templateBindings[] = {
    {.control = "txtBUCHTEXT", .property = clsFIBUBUCHUNGSVORLAGENItem::Prop::BUCHTEXT, .flags = forms::Required},
    {.control = "txtBETRAG", .property = clsFIBUBUCHUNGSVORLAGENItem::Prop::BETRAG, .format = forms::Format::Amount},
    {.control = "txtGEGENKONTO",
     .property = clsFIBUBUCHUNGSVORLAGENItem::Prop::HABENKONTO,
     .format = forms::Format::Integer},
};

// clang-format off
const forms::FieldRow<fFIBUBuchungstexteDetails::Fields> templateFields[] = {
    {FIELD(fFIBUBuchungstexteDetails, txtBUCHTEXT), {"Buchungstext", 0, controls::fmtText}},
    {FIELD(fFIBUBuchungstexteDetails, txtBETRAG), {"Betrag", 0, controls::fmtAmount}},
    {FIELD(fFIBUBuchungstexteDetails, txtSTEUER), {"Steuer", 6, controls::fmtChoice}},
    {FIELD(fFIBUBuchungstexteDetails, txtGEGENKONTO), {"Gegenkonto", 4, controls::fmtInteger}},
    {FIELD(fFIBUBuchungstexteDetails, txtKostenstelle), {"Kostenstelle", 0, controls::fmtInteger}},
};
// clang-format on

QLabel *templateLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(240);
    return label;
}

// The tax key of that number in the current year; none when there is none.
std::shared_ptr<clsFIBUSTEUERSAETZEItem> taxKeyOf(const QString &nr)
{
    // Gives null for a missing year, missing keys, text that is not a number and a number the year
    // lacks, so callers need only one test.
    const auto year = currentYear();
    const auto keys = year ? year->Steuersaetze() : nullptr;
    // The number is turned into an integer and back before the search, so that "007" is looked for
    // as "7". Position 0 stands for not found, as positions count from 1.
    const qint32 position =
        keys && conv::IsNumeric(nr.trimmed())
            ? keys->GetPosByValue(QString::number(numberOf(nr)), clsFIBUSTEUERSAETZEItem::Prop::NR, true)
            : 0;
    return position > 0 ? keys->Item(position) : nullptr;
}

// "Umsatzsteuer  /  19,00 %": the key's name and rate.
QString taxDescription(const clsFIBUSTEUERSAETZEItem &key)
{
    return key.BEZEICHNUNG() + QStringLiteral("  /  ") +
           money::Amount::fromDouble(key.PROZENTSATZ()).format(amountPattern) + QStringLiteral(" %");
}

void hinweis(const QString &text)
{
    platform::MsgBox(text, platform::vbInformation, QStringLiteral("Hinweis"));
}

} // namespace

fFIBUBuchungstexteDetails::fFIBUBuchungstexteDetails(QWidget *parent)
    : EditDialog(QStringLiteral("fFIBUBuchungstexteDetails"), parent), m_binder(*this, objectName())
{
    setWindowTitle(QStringLiteral("Buchungsvorlagen"));
    QWidget *page = nullptr;
    QTabWidget *tabs = oneTab(this, QStringLiteral("Details"), page);
    // The fields must exist before anything below uses them, since m_fields holds null pointers
    // until this call.
    forms::makeFields(m_fields, templateFields, [page](const char *name, const forms::FieldLook &look) {
        return forms::newField(page, name, look);
    });
    m_lblHABENKONTOBEZ = templateLabel(page, "lblHABENKONTOBEZ");
    m_lblHABENKONTOSUM = templateLabel(page, "lblHABENKONTOSUM");
    m_lblSteuerdetails = templateLabel(page, "lblSteuerdetails");
    // A shorthand for the constructor only. The lambdas below capture this and go through
    // m_fields, because a reference to this local name must not be used after the constructor has
    // returned.
    const Fields &f = m_fields;
    // Typed with the user's commercial comma, read when the field is left.
    f.txtBETRAG->setAllowedChars(QStringLiteral("0123456789,-"));
    f.txtBETRAG->setCommercialComma(forms::typesCommercialComma(basAllgemein::currentApplication()));
    forms::refuseUnreadableAmount(*f.txtBETRAG);
    forms::column(page, {f.txtBUCHTEXT, f.txtBETRAG, f.txtSTEUER, m_lblSteuerdetails, f.txtGEGENKONTO,
                         m_lblHABENKONTOBEZ, m_lblHABENKONTOSUM, f.txtKostenstelle, forms::stretch});
    const DialogButtons buttons = okCancelRow(this);
    forms::column(this, {forms::wide(tabs), buttons.row});
    resize(520, 380);

    // The contra account and the cost centre are left out because Enter checks their input first;
    // they have handlers of their own below.
    for (basisTextbox *field : {f.txtBUCHTEXT, f.txtBETRAG, f.txtSTEUER})
        forms::enterMovesOn(*field);

    setYearLookup(*f.txtSTEUER, accounts::cashbook::YearEntry::TaxKey);
    // The picked number takes the same path as a typed one. Setting the text alone would leave
    // Caption2 at the old key, and that old key would be saved.
    connect(f.txtSTEUER, &basisTextbox::ItemSelected, this, [this](const QVariant &picked, bool &useDefault) {
        useDefault = false;
        m_fields.txtSTEUER->setText(picked.toString());
        txtSTEUER_MyValidate();
    });
    connect(f.txtSTEUER, &basisTextbox::MyValidate, this, [this](bool &) { txtSTEUER_MyValidate(); });

    setYearLookup(*f.txtGEGENKONTO, accounts::cashbook::YearEntry::Account);
    // Name and balance follow each keystroke, so typing 1200 looks up 1, 12, 120 and 1200 in turn.
    // Numbers without an account simply empty the labels.
    connect(f.txtGEGENKONTO, &basisTextbox::KeyUp, this,
            [this](int &) { XX_SetKontoLabels(QString::number(numberOf(m_fields.txtGEGENKONTO->Text()))); });
    // The cursor moves on only for a number above zero; otherwise it stays and the labels keep
    // their content.
    connect(f.txtGEGENKONTO, &basisTextbox::ItemSelected, this, [this](const QVariant &picked, bool &useDefault) {
        useDefault = false;
        m_fields.txtGEGENKONTO->setText(picked.toString());
        if (numberOf(picked.toString()) > 0) {
            XX_SetKontoLabels(picked.toString());
            forms::focusNextField(m_fields.txtGEGENKONTO);
        }
    });
    // Setting cancel refuses to leave the field. The labels are refreshed only for numeric text,
    // once the account has passed the check.
    connect(f.txtGEGENKONTO, &basisTextbox::MyValidate, this, [this](bool &cancel) {
        if (!checkAccountField(*m_fields.txtGEGENKONTO)) {
            cancel = true;
            return;
        }
        if (conv::IsNumeric(m_fields.txtGEGENKONTO->Text().trimmed()))
            XX_SetKontoLabels(QString::number(numberOf(m_fields.txtGEGENKONTO->Text())));
    });
    // Enter repeats the check made on leaving, so that a refused account keeps the cursor here
    // instead of moving on.
    connect(f.txtGEGENKONTO, &basisTextbox::EnterPressed, this, [this] {
        if (!checkAccountField(*m_fields.txtGEGENKONTO))
            return;
        if (conv::IsNumeric(m_fields.txtGEGENKONTO->Text().trimmed()))
            XX_SetKontoLabels(QString::number(numberOf(m_fields.txtGEGENKONTO->Text())));
        forms::focusNextField(m_fields.txtGEGENKONTO);
    });

    setYearLookup(*f.txtKostenstelle, accounts::cashbook::YearEntry::CostCentre);
    // Leaving the field accepts an empty cost centre, while Enter on an empty field is refused.
    // The flag passed on is the only difference between the two calls.
    connect(f.txtKostenstelle, &basisTextbox::MyValidate, this, [this](bool &) { resolveCostCentre(false); });
    connect(f.txtKostenstelle, &basisTextbox::EnterPressed, this, [this] { resolveCostCentre(true); });

    // The binder must have its bindings before it joins the form as a page.
    m_binder.bind(templateBindings);
    form().addPage(m_binder);
    // The tax key and the cost centre are their fields' keys: the numbers, set when the year has them, while the
    // cost-centre field shows the name.
    form().addPage(
        [this] {
            // The key comes from Caption2 and not from the text, so a number typed but not found
            // in the year is not stored.
            tmpl()->setNR_STEUER(numberOf(m_fields.txtSTEUER->Caption2()));
            const qint32 centre = numberOf(m_fields.txtKostenstelle->Caption2());
            // No cost centre is stored as an empty string, not as "0"; a Caption2 of "12" is
            // stored as "12".
            tmpl()->setKOSTENSTELLE1(centre > 0 ? QString::number(centre) : QString());
            return true;
        },
        [this] {
            // Tells whether the two hand-written fields differ from the template. The cost centres
            // are compared as numbers, because for none the field holds "0" and the template an
            // empty string.
            return tmpl() && (numberOf(m_fields.txtSTEUER->Caption2()) != tmpl()->NR_STEUER() ||
                              numberOf(m_fields.txtKostenstelle->Caption2()) != numberOf(tmpl()->KOSTENSTELLE1()));
        });
    form().setRight(RechtStammdaten);
    // What the fields refuse when they are left is refused by "OK" too, which may come without leaving them.
    form().setFieldChecks([this] { return checkAccountField(*m_fields.txtGEGENKONTO) && resolveCostCentre(false); });
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUBuchungstexteDetails::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUBuchungstexteDetails::XX_Schliessen);
}

std::shared_ptr<clsFIBUBUCHUNGSVORLAGENItem> fFIBUBuchungstexteDetails::tmpl() const
{
    return m_binder.itemAs<clsFIBUBUCHUNGSVORLAGENItem>();
}

void fFIBUBuchungstexteDetails::setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSVORLAGENItem> &text)
{
    // tmpl() takes the template from the binder, while saving goes through the form, so both must
    // be given the same item.
    m_binder.setItem(text);
    form().setItem(text);
    m_lblSteuerdetails->clear();
    // Caption2 keeps the number even when it is 0, while the visible field stays empty then. A key
    // of 7 appears in both, and a key of 0 gives "0" in Caption2 and no text.
    m_fields.txtSTEUER->setCaption2(text ? QString::number(text->NR_STEUER()) : QString());
    m_fields.txtSTEUER->setText(text && text->NR_STEUER() != 0 ? QString::number(text->NR_STEUER()) : QString());
    if (!text)
        return;
    if (const auto key = taxKeyOf(QString::number(text->NR_STEUER())))
        m_lblSteuerdetails->setText(taxDescription(*key));
    XX_SetKontoLabels(QString::number(text->HABENKONTO()));
    showCostCentre(numberOf(text->KOSTENSTELLE1()));
    // What the contra account put into the tax field is shown, not yet an edit of the template.
    m_binder.markSaved();
}

// Used while typing, after a pick, after a check and when a template is loaded. An account that is
// not found clears both account labels but leaves the tax field as it is.
void fFIBUBuchungstexteDetails::XX_SetKontoLabels(const QString &account)
{
    const auto year = currentYear();
    const qint32 nr = numberOf(account);
    const std::optional<accounts::cashbook::YearAccount> found =
        year && nr > 0 ? accounts::cashbook::accountOf(*year, nr) : std::nullopt;
    m_lblHABENKONTOBEZ->setText(found ? found->name : QString());
    // Cleared up front, so that an account without a balance does not keep showing the previous
    // one's amount.
    m_lblHABENKONTOSUM->clear();
    if (!found)
        return;
    // Shows the side, two spaces, the amount and the currency, as in "S  19,00 EUR".
    if (const std::optional<ShownBalance> balance = accountBalance(nr))
        m_lblHABENKONTOSUM->setText(balance->side + QStringLiteral("  ") + balance->amount.format(amountPattern) +
                                    QStringLiteral(" EUR"));
    // An account without a default key, or with one the year lacks, leaves the tax field
    // untouched. Otherwise text and Caption2 are set together, so that the key shown is also the
    // one saved.
    if (found->taxKey > 0) {
        if (const auto key = taxKeyOf(QString::number(found->taxKey))) {
            m_fields.txtSTEUER->setText(QString::number(key->NR()));
            m_fields.txtSTEUER->setCaption2(QString::number(key->NR()));
            m_lblSteuerdetails->setText(key->BEZEICHNUNG());
        }
    }
}

void fFIBUBuchungstexteDetails::txtSTEUER_MyValidate()
{
    // Stays null when there is no current year, since nothing is read then; the field is then
    // treated like one with an unknown key.
    std::shared_ptr<clsFIBUSTEUERSAETZEItem> key;
    // Keys that could not be read are no answer: the template keeps the key it had.
    if (const auto year = currentYear();
        year && !readForCheck(yearFileContext(*year), [&] { key = taxKeyOf(m_fields.txtSTEUER->Text()); })) {
        // Returning here leaves Caption2 and the description as they were, so a failed read cannot
        // wipe the template's key.
        m_fields.txtSTEUER->setFocus();
        return;
    }
    m_lblSteuerdetails->clear();
    if (!key) {
        // The typed text stays visible, but with Caption2 empty it no longer stands for a key.
        m_fields.txtSTEUER->setCaption2(QString());
        return;
    }
    m_lblSteuerdetails->setText(taxDescription(*key));
    m_fields.txtSTEUER->setCaption2(QString::number(key->NR()));
}

// Sets the three parts of the field together: the name as text, the number in Caption2 for saving
// and the number in front for the user. Passing 0 resets all three, as does a number that has no
// cost centre.
void fFIBUBuchungstexteDetails::showCostCentre(qint32 nr)
{
    basisTextbox &field = *m_fields.txtKostenstelle;
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    const auto centre = root && nr > 0 ? root->GetKostengruppe(nr, 1) : nullptr;
    field.setText(centre ? centre->NAME() : QString());
    field.setCaption2(centre ? QString::number(centre->NR()) : QStringLiteral("0"));
    field.setTextBeforeControl(centre ? QString::number(centre->NR()) : QString());
}

bool fFIBUBuchungstexteDetails::resolveCostCentre(bool enterPressed)
{
    // A found number is replaced by its name: typing 12 leaves the name as text and "12" in
    // Caption2. A second call, such as the one from "OK", then meets text that is not a number and
    // accepts it without another look-up.
    basisTextbox &field = *m_fields.txtKostenstelle;
    const QString text = field.Text().trimmed();
    if (!conv::IsNumeric(text)) {
        // The name shown after a look-up stays; an empty field is no cost centre.
        if (!text.isEmpty())
            return true;
        // Emptying the field has to reset Caption2 as well, or the former cost centre would still
        // be saved.
        showCostCentre(0);
        if (!enterPressed)
            return true;
    } else {
        clsFIBUApplication *root = accounts::cashbook::accountingRoot();
        const auto year = currentYear();
        const qint32 nr = numberOf(text);
        if (root && year && nr > 0) {
            // A cost centre that could not be read is neither there nor missing: the field keeps what was typed.
            bool known = false;
            // The value of known counts only when the read succeeded, so the failure is handled
            // before it is looked at.
            if (!readForCheck(yearFileContext(*year), [&] { known = root->GetKostengruppe(nr, 1) != nullptr; })) {
                field.setFocus();
                return false;
            }
            if (known) {
                showCostCentre(nr);
                return true;
            }
        }
        // Reached by zero or negative numbers, by numbers the year lacks and when there is no
        // accounting root or year. The field is emptied before the message appears.
        showCostCentre(0);
    }
    // Two cases end here: Enter on an empty field and a number that was not accepted. The cursor
    // returns to the field, and false stops the save when the call came from "OK".
    hinweis(QStringLiteral("Die Nummer der Kostenstelle ist nicht gültig, bitte korrigieren Sie Ihre Eingabe."));
    field.setFocus();
    return false;
}

} // namespace accounting::masterdata

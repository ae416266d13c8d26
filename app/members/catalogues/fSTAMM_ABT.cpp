/*
 * Edits one department record through a table that ties named input fields to properties of the
 * item. The constructor makes the fields, lays them out and binds them; setParentObj then gives
 * the same item to the binder and the form. The department head stays outside the table: showHead
 * puts the name and address number into the field, and a hook before writing turns that number
 * back into ABT_ADINR. The lock on the main club's number is applied again whenever the item or
 * the read-only state changes. A picked or validated bank code fills in the bank name from the
 * members' addresses.
 */
#include "members/catalogues/fSTAMM_ABT.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "forms/AddressLookups.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "members/MemberRights.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QGroupBox>
#include <QTabWidget>

namespace members::catalogues {

namespace {

// Each control string must equal the object name of a field from fSTAMM_ABTFields, so renaming a
// field touches both tables. txtABT_ADINR has no row, because it shows a name while the record
// stores an address number. txtBANKNAME is the one control whose property, INSTITUT, has a
// different name.
const forms::Binding fSTAMM_ABTBindings[] = {
    {.control = "txtNR", .property = clsSTAMM1Item::Prop::NR, .format = forms::Format::Integer},
    {.control = "txtNAME", .property = clsSTAMM1Item::Prop::NAME, .flags = forms::Required},
    {.control = "txtNR_VERBAND",
     .property = clsSTAMM1Item::Prop::NR_VERBAND,
     .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtZEICHEN1", .property = clsSTAMM1Item::Prop::ZEICHEN1},
    {.control = "txtZEICHEN2", .property = clsSTAMM1Item::Prop::ZEICHEN2},
    {.control = "txtZEICHEN3", .property = clsSTAMM1Item::Prop::ZEICHEN3},
    {.control = "txtZEICHEN4", .property = clsSTAMM1Item::Prop::ZEICHEN4},
    {.control = "txtZAHL1", .property = clsSTAMM1Item::Prop::ZAHL1},
    {.control = "txtZAHL2", .property = clsSTAMM1Item::Prop::ZAHL2},
    {.control = "txtZAHL3", .property = clsSTAMM1Item::Prop::ZAHL3},
    {.control = "txtZAHL4", .property = clsSTAMM1Item::Prop::ZAHL4},
    {.control = "txtDATUM1", .property = clsSTAMM1Item::Prop::DATUM1},
    {.control = "txtDATUM2", .property = clsSTAMM1Item::Prop::DATUM2},
    {.control = "txtDATUM3", .property = clsSTAMM1Item::Prop::DATUM3},
    {.control = "txtDATUM4", .property = clsSTAMM1Item::Prop::DATUM4},
    {.control = "txtBLZ", .property = clsSTAMM1Item::Prop::BLZ},
    {.control = "txtBANKNAME", .property = clsSTAMM1Item::Prop::INSTITUT},
    {.control = "txtKONTONUMMER", .property = clsSTAMM1Item::Prop::KONTONUMMER},
    {.control = "txtKONTOINHABER1", .property = clsSTAMM1Item::Prop::KONTOINHABER1},
    {.control = "txtKONTOINHABER2", .property = clsSTAMM1Item::Prop::KONTOINHABER2},
};

// clang-format off
const forms::FieldRow<fSTAMM_ABT::Fields> fSTAMM_ABTFields[] = {
    {FIELD(fSTAMM_ABT, txtNR), {"Nr", 4, 1}},
    {FIELD(fSTAMM_ABT, txtNAME), {"Name", 50}},
    {FIELD(fSTAMM_ABT, txtNR_VERBAND), {"Nr. Verband", 10, 1}},
    {FIELD(fSTAMM_ABT, txtABT_ADINR), {"Abteilungsleiter", 50, 4}},
    {FIELD(fSTAMM_ABT, txtZEICHEN1), {"Zeichenfeld 1", 50}},
    {FIELD(fSTAMM_ABT, txtZEICHEN2), {"Zeichenfeld 2", 50}},
    {FIELD(fSTAMM_ABT, txtZEICHEN3), {"Zeichenfeld 3", 50}},
    {FIELD(fSTAMM_ABT, txtZEICHEN4), {"Zeichenfeld 4", 50}},
    {FIELD(fSTAMM_ABT, txtZAHL1), {"Numerisches Feld 1", 50}},
    {FIELD(fSTAMM_ABT, txtZAHL2), {"Numerisches Feld 2", 50}},
    {FIELD(fSTAMM_ABT, txtZAHL3), {"Numerisches Feld 3", 50}},
    {FIELD(fSTAMM_ABT, txtZAHL4), {"Numerisches Feld 4", 50}},
    {FIELD(fSTAMM_ABT, txtDATUM1), {"Datumsfeld 1", 50}},
    {FIELD(fSTAMM_ABT, txtDATUM2), {"Datumsfeld 2", 50}},
    {FIELD(fSTAMM_ABT, txtDATUM3), {"Datumsfeld 3", 50}},
    {FIELD(fSTAMM_ABT, txtDATUM4), {"Datumsfeld 4", 50}},
    {FIELD(fSTAMM_ABT, txtBLZ), {"BLZ", 8, 1}},
    {FIELD(fSTAMM_ABT, txtBANKNAME), {"Institut", 50}},
    {FIELD(fSTAMM_ABT, txtKONTONUMMER), {"Kontonummer", 20, 1}},
    {FIELD(fSTAMM_ABT, txtKONTOINHABER1), {"Kontoinhaber", 50}},
    {FIELD(fSTAMM_ABT, txtKONTOINHABER2), {"Kontoinhaber (2)", 50}},
};
// clang-format on

const forms::PickList fSTAMM_ABTHeads = {
    "SELECT ADRESSEN.MITGL_NR, ADRESSEN.NAME1, ADRESSEN.VORNAME, ADRESSEN.STRASSE, ADRESSEN.PLZ, ADRESSEN.ORT, "
    "ADRESSEN.ADR_INR FROM ADRESSEN ORDER BY ADRESSEN.NAME1 ASC",
    "ADRESSEN.VORNAME|ADRESSEN.NAME1", "ADRESSEN.ADR_INR",
    "ADRESSEN.MITGL_NR;M-NR|ADRESSEN.NAME1;Name|ADRESSEN.VORNAME;Vorname|ADRESSEN.STRASSE;Strasse|ADRESSEN.PLZ;PLZ|"
    "ADRESSEN.ORT;Ort",
    "ADRESSEN.NAME1"};

// The bank codes the members' addresses already use.
const forms::PickList fSTAMM_ABTBankCodes = {
    "SELECT DISTINCT BLZ, Bankname FROM ADRESSEN WHERE BLZ <> '' AND BLZ IS NOT NULL ORDER BY BLZ ASC", "BLZ", "BLZ",
    "BLZ;BLZ|Bankname;Bankname", "BLZ"};

// "Vorname|Name|" as the pick list returns it: "Vorname Name".
QString fSTAMM_ABTJoinedName(const QString &returned)
{
    // SkipEmptyParts drops the piece after the closing bar and also an empty first name:
    // "Anna|Muster|" becomes "Anna Muster", and "|Muster|" becomes "Muster" without a leading
    // blank.
    return returned.split(QLatin1Char('|'), Qt::SkipEmptyParts).join(QLatin1Char(' ')).trimmed();
}

} // namespace

fSTAMM_ABT::fSTAMM_ABT(QWidget *parent)
    : EditDialog(QStringLiteral("fSTAMM_ABT"), parent), m_binder(*this, QStringLiteral("bapiSTAMM_ABT_Detail"))
{
    setWindowTitle(QStringLiteral("Abteilung bearbeiten"));
    // This fills the pointers in m_fields, which are null until then, so it has to come before the
    // pick lists, the layout and the bindings.
    forms::makeFields(m_fields, fSTAMM_ABTFields, [this](const char *name, const forms::FieldLook &look) {
        return members::newField(this, name, look.caption, look.input, look.maxLength);
    });
    const Fields &f = m_fields;
    basisTextbox *head = f.txtABT_ADINR;
    forms::setPickList(*head, fSTAMM_ABTHeads);
    head->setButtonCaption(QStringLiteral("Wählen"));
    // The field shows the chosen head's name and keeps the address number as its key.
    connect(head, &basisTextbox::FieldsSelected, this, [head](const QVariant &returned, bool &useDefault) {
        // Clearing the flag tells the sender that this handler supplies the text itself, so the
        // name appears joined and not with its bars.
        useDefault = false;
        head->setText(fSTAMM_ABTJoinedName(returned.toString()));
    });

    auto *captions = new QTabWidget(this);
    captions->setObjectName(QStringLiteral("tabFreieFelder"));
    const auto captionTab = [captions](const char *title, std::initializer_list<forms::LayoutItem> numbered) {
        auto *tab = new QWidget(captions);
        forms::column(tab, numbered);
        captions->addTab(tab, QString::fromUtf8(title));
    };
    captionTab("Zeichenfelder", {f.txtZEICHEN1, f.txtZEICHEN2, f.txtZEICHEN3, f.txtZEICHEN4, forms::stretch});
    captionTab("Numerische Felder", {f.txtZAHL1, f.txtZAHL2, f.txtZAHL3, f.txtZAHL4, forms::stretch});
    captionTab("Datumsfelder", {f.txtDATUM1, f.txtDATUM2, f.txtDATUM3, f.txtDATUM4, forms::stretch});

    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    forms::column(
        this,
        {f.txtNR, f.txtNAME, f.txtNR_VERBAND, head, captions,
         forms::group("Bankdaten", {QStringLiteral("Um die Bankdaten vom Hauptverein zu benutzen, lassen Sie bitte "
                                                   "die folgenden Felder leer."),
                                    f.txtBLZ, f.txtBANKNAME, f.txtKONTONUMMER, f.txtKONTOINHABER1, f.txtKONTOINHABER2}),
         forms::stretch, buttons.row});
    resize(520, 620);

    basisTextbox *bankCode = f.txtBLZ;
    forms::setPickList(*bankCode, fSTAMM_ABTBankCodes);
    // The code goes into the field first, because completeBankName reads the field's text and
    // takes no argument.
    forms::onPicked(*bankCode, [this, bankCode](const QString &code) {
        bankCode->setText(code);
        completeBankName();
    });
    // The handler leaves the bool parameter alone: a code without a known bank name is not turned
    // down here, it just fills in nothing.
    connect(bankCode, &basisTextbox::MyValidate, this, [this](bool &) { completeBankName(); });

    m_binder.bind(fSTAMM_ABTBindings);
    // The head is the address number the field keeps; an emptied field is no head.
    m_binder.setBeforeWrite([this, head] {
        // The key is text, so it is checked before it is stored. "417" stores 417, while an empty
        // or non-numeric key leaves number false and stores 0, as does a negative one. The hook
        // uses m_department unchecked and therefore needs an item set before a write.
        bool number = false;
        const qint32 adrInr = conv::CLng(head->Caption2().toDouble(&number));
        m_department->setABT_ADINR(number && adrInr > 0 ? adrInr : 0);
    });
    form().addPage(m_binder);
    form().setRight(members::RechtStammdaten);
    connect(buttons.ok, &QPushButton::clicked, this, &fSTAMM_ABT::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fSTAMM_ABT::XX_Abbrechen);
}

void fSTAMM_ABT::setParentObj(const std::shared_ptr<clsSTAMM1Item> &department)
{
    // The member is set first, since showHead and lockMainClubNumber below read it. A null
    // department is accepted: the window title stays, the head field is emptied and no number is
    // locked.
    m_department = department;
    m_binder.setItem(department);
    form().setItem(department);
    if (department)
        setWindowTitle(department->Status() == pattern::StatusNew ? QStringLiteral("Neue Abteilung")
                                                                  : QStringLiteral("Abteilung bearbeiten"));
    showHead();
    lockMainClubNumber();
}

void fSTAMM_ABT::setReadOnly(bool value)
{
    // The base class goes first because lockMainClubNumber can only lock, not unlock. In the
    // reverse order, a call with false could open the main club's number again.
    EditDialog::setReadOnly(value);
    lockMainClubNumber();
}

// The main club is department 0 for every member: its number cannot change.
void fSTAMM_ABT::lockMainClubNumber()
{
    basisTextbox *number = m_fields.txtNR;
    // A new department is left out, as its number may still be 0 before the user has entered one.
    // A stored department 0 is locked, while a stored department 5 keeps the state that
    // setReadOnly gave it.
    if (m_department && m_department->Status() != pattern::StatusNew && m_department->NR() == 0)
        number->setReadOnly(true);
}

std::shared_ptr<clsADRESSENItem> fSTAMM_ABT::departmentHead(const clsSTAMM1Item &department)
{
    const qint32 adrInr = department.ABT_ADINR();
    // Zero or a negative number stands for "no head", the same value the hook before writing
    // stores, and spares the query.
    if (adrInr <= 0)
        return nullptr;
    clsADRESSEN heads;
    heads.setParent(basAllgemein::currentApplication());
    heads.OpenComplete(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"), {adrInr});
    // A number without a matching address gives an empty list and so the same nullptr as a
    // department without a head; callers need just one check. The returned shared pointer does not
    // depend on the local list staying alive.
    return heads.CountAll() > 0 ? heads.Item2(1) : nullptr;
}

void fSTAMM_ABT::showHead()
{
    basisTextbox *head = m_fields.txtABT_ADINR;
    // Name and key are filled or emptied together. If no address is found, the key is empty too,
    // and a later save stores 0 as the head.
    const auto address = m_department ? departmentHead(*m_department) : nullptr;
    head->setText(address ? address->FullName() : QString());
    head->setCaption2(address ? QString::number(m_department->ABT_ADINR()) : QString());
}

void fSTAMM_ABT::completeBankName()
{
    const QString code = m_fields.txtBLZ->Text().trimmed();
    // Without a code there is nothing to look up, and the bank name already in the field stays.
    if (code.isEmpty())
        return;
    const QString bank = forms::firstStoredValue(QStringLiteral("SELECT DISTINCT BANKNAME FROM ADRESSEN WHERE BLZ = ?"),
                                                 {code}, objectName(), QStringLiteral("txtBLZ_LostFocus"));
    // A found name replaces whatever the field held, but an unknown code leaves it as it was, so a
    // name typed by hand for a bank no member uses is kept.
    if (!bank.isEmpty())
        m_fields.txtBANKNAME->setText(bank);
}

} // namespace members::catalogues

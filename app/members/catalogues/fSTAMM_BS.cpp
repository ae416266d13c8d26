/*
 * Edits one contribution key, whose amounts depend on its calculation kind. One binder serves the
 * general fields, and each kind with amounts has its own panel and binder. setParentObj hands the
 * key to all of them and then calls showKind, which also runs when the user picks another kind.
 * showKind turns the page of the stack and records the kind in m_shownKind; the form's page
 * conditions read that value, so they hold just for the panel on view. Kinds count from 1 and
 * stack pages from 0, and the code converts between them in several places.
 */
#include "members/catalogues/fSTAMM_BS.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "forms/AddressLookups.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "members/MemberRights.h"
#include "platform/BasicConversions.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

namespace members::catalogues {

namespace {

// The booking text, held in ZEICHEN1 and named so by the key's validation.
constexpr pattern::Property bookingTextProperty{"BUCHTEXT"};

// The same constants fill the list of the number field and are compared in fSTAMM_BSNumberOf, so a
// changed wording stays recognised.
const QString fSTAMM_BSNextFree = QStringLiteral("Nächst freie Nummer");
const QString fSTAMM_BSNextHigher = QStringLiteral("Nächst höhere Nummer");
const QString fSTAMM_BSAmountCaption = QStringLiteral("Jahresbetrag in (EUR)");

// The number, the calculation kind and the booking text are missing here because the constructor
// binds them with their own read and write functions.
const forms::Binding fSTAMM_BSBindings[] = {
    {.control = "txtName", .property = clsSTAMM1Item::Prop::NAME, .flags = forms::Required},
    {.control = "txtZahlungsweise",
     .property = clsSTAMM1Item::Prop::ZW,
     .format = forms::Format::Key,
     .flags = forms::Required},
    {.control = "txtBeitragsart",
     .property = clsSTAMM1Item::Prop::BEITR_ART,
     .format = forms::Format::Key,
     .flags = forms::Required},
    // Department 0 is the whole club: a department like any other.
    {.control = "txtAbteilung",
     .property = clsSTAMM1Item::Prop::ABTEILUNG_NR,
     .format = forms::Format::Key,
     .flags = forms::Required | forms::ZeroIsAnEntry},
};

// The amounts of each calculation kind, on its panel.
const forms::Binding fSTAMM_BSKind1[] = {
    {.control = "txtJahresbetrag",
     .property = clsSTAMM1Item::Prop::JB,
     .format = forms::Format::Amount,
     .flags = forms::Required},
    {.control = "txtAlter1", .property = clsSTAMM1Item::Prop::BIS_ALTER, .format = forms::Format::Integer},
};
// JB, MEE and BIS_ALTER are bound again on the panel of kind 3, and JB on every panel with
// amounts, each time under another control name. Several fields thus stand for one property, which
// is why each panel needs its own binder and a condition on the shown kind: a hidden panel could
// otherwise overwrite the entered value.
const forms::Binding fSTAMM_BSKind2[] = {
    {.control = "txtJahresbetragPro",
     .property = clsSTAMM1Item::Prop::JB,
     .format = forms::Format::Amount,
     .flags = forms::Required},
    {.control = "txtMEJahresbetrag", .property = clsSTAMM1Item::Prop::MEE},
    {.control = "txtAlter2", .property = clsSTAMM1Item::Prop::BIS_ALTER, .format = forms::Format::Integer},
};
const forms::Binding fSTAMM_BSKind3[] = {
    {.control = "txtBetragPro",
     .property = clsSTAMM1Item::Prop::JB,
     .format = forms::Format::Amount,
     .flags = forms::Required},
    {.control = "txtMEBetrag", .property = clsSTAMM1Item::Prop::MEE},
    {.control = "txtAlter3", .property = clsSTAMM1Item::Prop::BIS_ALTER, .format = forms::Format::Integer},
};
// Five pairs of a yearly amount and a number of persons. The first amount is in JB, which the
// other kinds use too, and the rest are in JB2 to JB5. The amounts are required, the numbers of
// persons are not.
const forms::Binding fSTAMM_BSKind4[] = {
    {.control = "txtFamJahresbeitrag1",
     .property = clsSTAMM1Item::Prop::JB,
     .format = forms::Format::Amount,
     .flags = forms::Required},
    {.control = "txtFamAnzPersonen1", .property = clsSTAMM1Item::Prop::ANZ_PERS1, .format = forms::Format::Integer},
    {.control = "txtFamJahresbeitrag2",
     .property = clsSTAMM1Item::Prop::JB2,
     .format = forms::Format::Amount,
     .flags = forms::Required},
    {.control = "txtFamAnzPersonen2", .property = clsSTAMM1Item::Prop::ANZ_PERS2, .format = forms::Format::Integer},
    {.control = "txtFamJahresbeitrag3",
     .property = clsSTAMM1Item::Prop::JB3,
     .format = forms::Format::Amount,
     .flags = forms::Required},
    {.control = "txtFamAnzPersonen3", .property = clsSTAMM1Item::Prop::ANZ_PERS3, .format = forms::Format::Integer},
    {.control = "txtFamJahresbeitrag4",
     .property = clsSTAMM1Item::Prop::JB4,
     .format = forms::Format::Amount,
     .flags = forms::Required},
    {.control = "txtFamAnzPersonen4", .property = clsSTAMM1Item::Prop::ANZ_PERS4, .format = forms::Format::Integer},
    {.control = "txtFamJahresbeitrag5",
     .property = clsSTAMM1Item::Prop::JB5,
     .format = forms::Format::Amount,
     .flags = forms::Required},
    {.control = "txtFamAnzPersonen5", .property = clsSTAMM1Item::Prop::ANZ_PERS5, .format = forms::Format::Integer},
};

// Departments and contribution keys are both clsSTAMM1Item records, so the condition on ART keeps
// the list to departments. The field shows NAME and keeps NR as its key.
const forms::PickList fSTAMM_BSDepartments = {"SELECT NR, NAME FROM STAMM1 WHERE ART='A' ORDER BY NAME ASC", "NAME",
                                              "NR", "NR;Nr|NAME;Name", "NAME"};

// The number as the field shows it: a new key shows none, so that the user chooses how it is numbered.
QString fSTAMM_BSNumberText(const clsSTAMM1Item &key)
{
    // Besides real numbers, NR can hold the -1 or -2 that fSTAMM_BSNumberOf returns as a request
    // to the save. Nothing below 1 is therefore shown as a number.
    if (key.Status() == pattern::StatusNew || key.NR() <= 0)
        return QString();
    // The cast prints all digits of a large number; QString::number on a double keeps six
    // significant digits and would show 1234567 as 1.23457e+06.
    return QString::number(qint64(key.NR()));
}

// A typed number, or the entries that ask the save for the next free (-1) or next higher (-2) number; else 0.
double fSTAMM_BSNumberOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (conv::IsNumeric(trimmed))
        return conv::CDbl(trimmed);
    // Case is ignored, so the entry also counts when typed by hand: "nächst freie nummer" gives
    // -1, just like the picked one.
    if (trimmed.compare(fSTAMM_BSNextFree, Qt::CaseInsensitive) == 0)
        return -1;
    if (trimmed.compare(fSTAMM_BSNextHigher, Qt::CaseInsensitive) == 0)
        return -2;
    return 0;
}

// clang-format off
const forms::FieldRow<fSTAMM_BS::Fields> fSTAMM_BSFields[] = {
    {FIELD(fSTAMM_BS, txtNummer), {"Nummer", 0, 1, 2200}},
    {FIELD(fSTAMM_BS, txtName), {"Name", 50, 0, 2200}},
    {FIELD(fSTAMM_BS, txtBerechnungsart), {"Berechnungsart", 0, 4, 2200}},
    {FIELD(fSTAMM_BS, txtAbteilung), {"Abteilung", 0, 4, 2200}},
    {FIELD(fSTAMM_BS, txtZahlungsweise), {"Zahlungsweise", 0, 4, 2200}},
    {FIELD(fSTAMM_BS, txtBuchungstext), {"Buchungstext", 20, 0, 2200}},
    {FIELD(fSTAMM_BS, txtBeitragsart), {"Beitragsart", 0, 4, 2200}},
};
// clang-format on

// A required list of the catalogue's entries, shown with their numbers.
void fSTAMM_BSCatalogueList(basisTextbox *box, const char *sql)
{
    box->setTyp(1);
    box->setNotNull(true);
    box->setAuswahlSQL(QString::fromUtf8(sql));
    // The list shows the name but keeps NR as its key, which is what the bindings with Format::Key
    // work with.
    box->setAuswahlReturnField(QStringLiteral("NAME"));
    box->setAuswahlReturnKeyField(QStringLiteral("NR"));
    box->setAuswahlShowKeyFieldAtCombo(true);
}

} // namespace

// The order of the steps matters: the fields come before their pick lists, and the five panels
// before the binders, which find their panel by its position in the stack.
fSTAMM_BS::fSTAMM_BS(QWidget *parent)
    : EditDialog(QStringLiteral("fSTAMM_BS"), parent), m_binder(*this, QStringLiteral("bapiSTAMM_BS_Detail"))
{
    setWindowTitle(QStringLiteral("Beitragsschlüssel"));
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabDetails"));
    auto *details = new QWidget(tabs);
    tabs->addTab(details, QStringLiteral("Details"));

    forms::makeFields(m_fields, fSTAMM_BSFields, [details](const char *name, const forms::FieldLook &look) {
        basisTextbox *box = members::newField(details, name, look.caption, look.input, look.maxLength);
        box->setIndentation(look.indentation);
        return box;
    });
    const Fields &f = m_fields;
    f.txtNummer->setTyp(1);
    f.txtNummer->setNotNull(true);
    // The semicolon separates the two entries, so neither text may contain one. The items are set
    // before LoadDataForCombo is called.
    f.txtNummer->setComboBoxItems(fSTAMM_BSNextFree + QLatin1Char(';') + fSTAMM_BSNextHigher);
    f.txtNummer->LoadDataForCombo();
    fSTAMM_BSCatalogueList(f.txtBerechnungsart, "SELECT * FROM STAMM2 WHERE ART='BERART' ORDER BY NR ASC");
    f.txtAbteilung->setNotNull(true);
    f.txtAbteilung->setButtonCaption(QStringLiteral("Wählen"));
    forms::setPickList(*f.txtAbteilung, fSTAMM_BSDepartments);
    fSTAMM_BSCatalogueList(f.txtZahlungsweise, "SELECT * FROM STAMM2 WHERE ART='ZAHLW' ORDER BY NR ASC");
    f.txtBuchungstext->setNotNull(true);
    f.txtBuchungstext->setButtonCaption(QStringLiteral("Erstellen"));
    connect(f.txtBuchungstext, &basisTextbox::ButtonClick, this, &fSTAMM_BS::proposeBookingText);
    fSTAMM_BSCatalogueList(f.txtBeitragsart, "SELECT * FROM STAMM2 WHERE ART='BA' AND NR IN (1,3,4) ORDER BY NR ASC");

    // One tab, captioned with the kind's name, showing that kind's panel.
    m_tab = new QTabWidget(details);
    m_tab->setObjectName(QStringLiteral("MyTab"));
    m_stack = new QStackedWidget(m_tab);
    m_stack->setObjectName(QStringLiteral("stkBerechnungsart"));
    // The caption stays empty until showKind writes the name of the kind into it.
    m_tab->addTab(m_stack, QString());
    const auto amount = [](QWidget *panel, const char *control) {
        basisTextbox *box = members::newField(panel, control, "", 2);
        box->setCaption(fSTAMM_BSAmountCaption);
        return box;
    };
    const auto age = [](QWidget *panel, const char *control) {
        return members::newField(panel, control, "Gültig bis Alter", 1, 3);
    };
    const auto unit = [](QWidget *panel, const char *control) {
        return members::newField(panel, control, "ME:", 0, 3);
    };
    // The order of the calls fixes the position in the stack: the panel of kind 1 gets index 0,
    // that of kind 5 index 4. showKind and the binder loop count on this, so a new panel belongs
    // at the end.
    const auto panel = [this](const char *name) {
        auto *widget = new QWidget(m_stack);
        widget->setObjectName(QLatin1String(name));
        m_stack->addWidget(widget);
        return widget;
    };
    QWidget *kind1 = panel("pnlBerechnungsart1");
    forms::column(kind1, {amount(kind1, "txtJahresbetrag"), age(kind1, "txtAlter1"), forms::stretch});
    QWidget *kind2 = panel("pnlBerechnungsart2");
    forms::column(kind2, {amount(kind2, "txtJahresbetragPro"), unit(kind2, "txtMEJahresbetrag"),
                          age(kind2, "txtAlter2"), forms::stretch});
    QWidget *kind3 = panel("pnlBerechnungsart3");
    forms::column(kind3,
                  {amount(kind3, "txtBetragPro"), unit(kind3, "txtMEBetrag"), age(kind3, "txtAlter3"), forms::stretch});
    QWidget *kind4 = panel("pnlBerechnungsart4");
    const auto household = [&](int i) {
        // The names are put together here and must match fSTAMM_BSKind4: household(3) makes
        // txtFamJahresbeitrag3 and txtFamAnzPersonen3.
        const QByteArray suffix = QByteArray::number(i);
        const QByteArray personsName = QByteArray("txtFamAnzPersonen") + suffix;
        const QByteArray amountName = QByteArray("txtFamJahresbeitrag") + suffix;
        basisTextbox *persons = members::newField(kind4, personsName.constData(), "für", 1, 2);
        persons->setIndentation(400);
        // The bold caption of a required amount is wider than the usual indentation.
        basisTextbox *yearly = amount(kind4, amountName.constData());
        yearly->setIndentation(2500);
        return forms::row({forms::wide(yearly, 3), forms::wide(persons, 1), "Personen"});
    };
    forms::column(kind4, {household(1), household(2), household(3), household(4), household(5), forms::stretch});
    // Kind 5 has no amounts and no binder, but it needs this empty page so that index 4 exists
    // when showKind turns to it.
    QWidget *kind5 = panel("pnlBerechnungsart5");
    forms::column(kind5, {forms::stretch});

    forms::column(details, {f.txtNummer, f.txtName, f.txtBerechnungsart, f.txtAbteilung, f.txtZahlungsweise,
                            f.txtBuchungstext, f.txtBeitragsart, forms::wide(m_tab)});
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    forms::column(this, {forms::wide(tabs), buttons.row});
    resize(560, 640);

    m_binder.bind(fSTAMM_BSBindings);
    // Text and number differ here, so the field has its own pair of functions: a stored 12 is
    // shown as "12", and the entry for the next free number is written as -1.
    m_binder.bind({.control = "txtNummer", .property = clsSTAMM1Item::Prop::NR},
                  {[this] { return QVariant(m_key ? fSTAMM_BSNumberText(*m_key) : QString()); },
                   [this](const QVariant &value) { m_key->setNR(fSTAMM_BSNumberOf(value.toString())); }});
    // The key holds its kind as text and the list works with a number. Reading trims and converts,
    // so " 2" selects entry 2; writing turns the number back into "2".
    m_binder.bind({.control = "txtBerechnungsart",
                   .property = clsSTAMM1Item::Prop::BERECH_ART,
                   .format = forms::Format::Key,
                   .flags = forms::Required},
                  {[this] { return QVariant(conv::Val(m_key->BERECH_ART().trimmed())); },
                   [this](const QVariant &value) { m_key->setBERECH_ART(QString::number(value.toLongLong())); }});
    // The booking text is what the key's validation calls it.
    m_binder.bind({.control = "txtBuchungstext", .property = bookingTextProperty},
                  {[this] { return QVariant(m_key->ZEICHEN1()); },
                   [this](const QVariant &value) { m_key->setZEICHEN1(value.toString()); }});
    form().addPage(m_binder);
    const std::span<const forms::Binding> kinds[] = {fSTAMM_BSKind1, fSTAMM_BSKind2, fSTAMM_BSKind3, fSTAMM_BSKind4};
    // The loop covers the kinds with a table of amounts, so KindCount - 1 must match the number of
    // entries in kinds. A further kind with amounts needs its table there, in the right place.
    for (int i = 0; i < KindCount - 1; ++i) {
        m_panels[size_t(i)] = std::make_unique<forms::Binder>(*m_stack->widget(i), objectName());
        m_panels[size_t(i)]->bind(kinds[i]);
        // The condition is asked later, not here, so i is captured by value. For i = 1 it holds
        // while kind 2 is shown; while m_shownKind is 0 it holds for no panel.
        form().addPage(*m_panels[size_t(i)], [this, i] { return m_shownKind == i + 1; });
    }
    // What the kind fixes (yearly charge, no amounts for work duty) is the key's own rule.
    form().setBeforeValidate([this] {
        if (m_key)
            m_key->applyCalculationKind();
    });
    form().setRefusedOverwrite(forms::EditForm::RefusedOverwrite::Closes);
    form().setCloseQuestion(QStringLiteral("Aktuelle Änderungen wurden noch nicht übernommen. Möchten Sie jetzt die "
                                           "geänderten Daten übernehmen?"));
    // The key of the list entry is the kind. A key that is not a number becomes 0, which showKind
    // ignores.
    connect(m_fields.txtBerechnungsart, &basisTextbox::ItemSelected, this, [this](const QVariant &, bool &) {
        showKind(m_fields.txtBerechnungsart->TagValue().toInt(), m_fields.txtBerechnungsart->Text());
    });
    connect(buttons.ok, &QPushButton::clicked, this, &fSTAMM_BS::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fSTAMM_BS::XX_Schliessen);
}

void fSTAMM_BS::setParentObj(const std::shared_ptr<clsSTAMM1Item> &key)
{
    m_key = key;
    // The kind of the previous key is forgotten before the new one is handed out, so no panel
    // counts as shown until showKind has run for this key.
    m_shownKind = 0;
    m_binder.setItem(key);
    for (const auto &panel : m_panels)
        panel->setItem(key);
    form().setItem(key);
    // A null key is still passed on above, which detaches the binders and the form from the old
    // one; everything below reads the key.
    if (!key)
        return;
    // A new key is written under the right to create keys, a changed one under the right to change them.
    form().setRight(key->Status() == pattern::StatusNew ? members::RechtBeitragsschluesselNeu
                                                        : members::RechtBeitragsschluesselAendern);
    // A new key can be edited at once, while an existing one keeps the read-only state the dialog
    // already has.
    if (key->Status() == pattern::StatusNew)
        setReadOnly(false);
    m_fields.txtAbteilung->setText(key->Abteilung());
    // A key without department shows its name for none, without a number.
    if (key->ABTEILUNG_NR() < 0)
        m_fields.txtAbteilung->setCaption2(QString());
    const int kind = int(conv::Val(key->BERECH_ART().trimmed()));
    // A key without a calculation kind gives 0 and shows no kind: the payment interval and the tab
    // stay as they are, and m_shownKind remains 0 until the user picks one.
    if (kind > 0)
        showKind(kind, key->Berechnungsart());
    // What the kind shows (a hidden payment interval set to yearly) is no edit of the user's.
    m_binder.markSaved();
}

void fSTAMM_BS::showKind(int kind, const QString &name)
{
    // Values outside the known kinds change nothing, which also keeps kind - 1 a valid index for
    // the stack.
    if (kind < 1 || kind > KindCount)
        return;
    const bool yearly = kind == 2 || kind == 3 || kind == 5;
    // The interval is set before the field is hidden, because the field is still bound as required
    // and needs a value the user can no longer enter. After a change from kind 1 to 3 and back it
    // is visible again but stands at entry 1; the earlier choice is not restored.
    if (yearly)
        m_fields.txtZahlungsweise->GoToValue(1);
    m_fields.txtZahlungsweise->setVisible(!yearly);
    m_stack->setCurrentIndex(kind - 1);
    m_tab->setTabText(0, name.trimmed());
    // From here on the page conditions hold for the new panel and no longer for the one before.
    m_shownKind = kind;
}

void fSTAMM_BS::proposeBookingText()
{
    // The proposal replaces any text already in the field. With the name "Kinder" and the
    // department "Turnen" it reads "Kinder / Turnen"; the separator is added even if one of the
    // two is empty.
    m_fields.txtBuchungstext->setText(m_fields.txtName->Text() + QStringLiteral(" / ") + m_fields.txtAbteilung->Text());
}

} // namespace members::catalogues

/*
 * Builds the edit dialog for one cost group and moves its values between the controls and the item
 * through a binder. The constructor creates the widgets from a month table and binds them by name;
 * setParentObj then hands over the item, and after that the total, the booked amounts and the
 * remainders are worked out from the month fields. The total is a derived figure without a
 * binding: it is summed from the months, or spread back over them on request. Saving runs through
 * the form, which first asks whether the typed number is allowed.
 */
#include "accounting/masterdata/fFIBUKostengruppen.h"

#include "accounting/masterdata/AccountField.h"
#include "accounting/masterdata/CostBudget.h"
#include "accounting/masterdata/MasterData.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPENItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "forms/NextField.h"
#include "forms/TypedAmount.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/basAllgemein.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace accounting::masterdata {

namespace {

const QString budgetPattern = QStringLiteral("##,###,##0.00");

// Ties together what one month needs: the name and caption of its input field, the stored property
// behind it, and the names of its two labels. The constructor runs over the rows twice, once to
// create the controls and once to bind them, so a field name stays the same in both places.
struct BudgetMonth
{
    const char *field;
    const char *caption;
    pattern::Property property;
    const char *actual;
    const char *rest;
};

// The row index is also the index into m_months, m_actual and m_rest, and showActuals pairs it
// with the same index of budgetMonths. Moving a row would set a month's budget against another
// month's bookings.
const BudgetMonth budgetMonthRows[12] = {
    {"txtJanuar", "Januar", clsFIBUKOSTENGRUPPENItem::Prop::JANUAR, "lblJanuarIst", "lblJanuarRest"},
    {"txtFebruar", "Februar", clsFIBUKOSTENGRUPPENItem::Prop::FEBRUAR, "lblFebruarIst", "lblFebruarRest"},
    {"txtMaerz", "März", clsFIBUKOSTENGRUPPENItem::Prop::MAERZ, "lblMaerzIst", "lblMaerzRest"},
    {"txtApril", "April", clsFIBUKOSTENGRUPPENItem::Prop::APRIL, "lblAprilIst", "lblAprilRest"},
    {"txtMai", "Mai", clsFIBUKOSTENGRUPPENItem::Prop::MAI, "lblMaiIst", "lblMaiRest"},
    {"txtJuni", "Juni", clsFIBUKOSTENGRUPPENItem::Prop::JUNI, "lblJuniIst", "lblJuniRest"},
    {"txtJuli", "Juli", clsFIBUKOSTENGRUPPENItem::Prop::JULI, "lblJuliIst", "lblJuliRest"},
    {"txtAugust", "August", clsFIBUKOSTENGRUPPENItem::Prop::AUGUST, "lblAugustIst", "lblAugustRest"},
    {"txtSeptember", "September", clsFIBUKOSTENGRUPPENItem::Prop::SEPTEMBER, "lblSeptemberIst", "lblSeptemberRest"},
    {"txtOktober", "Oktober", clsFIBUKOSTENGRUPPENItem::Prop::OKTOBER, "lblOktoberIst", "lblOktoberRest"},
    {"txtNovember", "November", clsFIBUKOSTENGRUPPENItem::Prop::NOVEMBER, "lblNovemberIst", "lblNovemberRest"},
    {"txtDezember", "Dezember", clsFIBUKOSTENGRUPPENItem::Prop::DEZEMBER, "lblDezemberIst", "lblDezemberRest"},
};

// Both radio buttons are bound to this one property and differ in their option number, 1 for
// revenue and 2 for costs.
constexpr pattern::Property kindProperty{"ART"};

// The minimum width keeps the two figure columns in place while the labels are empty, as they are
// when there is no group or no fiscal year.
QLabel *budgetLabel(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(100);
    return label;
}

// The amount a month field or the total holds; none when it holds no amount.
std::optional<money::Amount> budgetOf(const basisTextbox &field)
{
    // The caller decides what an unreadable text means: the sum and the remainders count it as
    // zero, while the spreading of a total stops and changes nothing.
    return money::Amount::fromText(field.Text());
}

} // namespace

// The widgets are created and given their object names before the bindings are made, because each
// binding refers to its control by that name.
fFIBUKostengruppen::fFIBUKostengruppen(QWidget *parent)
    : EditDialog(QStringLiteral("fFIBUKostengruppen"), parent), m_binder(*this, objectName())
{
    setWindowTitle(QStringLiteral("Kostengruppen"));
    QWidget *page = nullptr;
    m_tabs = oneTab(this, QStringLiteral("Kostenstelle"), page);
    page->setObjectName(QStringLiteral("bapiFIBUKOSTENGRUPPEN"));
    const auto field = [page](const char *name, const char *caption, int input) {
        return forms::newField(page, name, {caption, 0, input});
    };
    m_txtNR = field("txtNR", "Nummer", controls::fmtInteger);
    m_txtNAME = field("txtNAME", "Name", controls::fmtText);
    m_optErloese = new QRadioButton(QStringLiteral("Erlöse"), page);
    m_optErloese->setObjectName(QStringLiteral("optErloese"));
    m_optKosten = new QRadioButton(QStringLiteral("Kosten"), page);
    m_optKosten->setObjectName(QStringLiteral("optKosten"));

    auto *months = new QGridLayout;
    months->addWidget(new QLabel(QStringLiteral("Etat"), page), 0, 0, Qt::AlignRight);
    months->addWidget(budgetLabel(page, "lblIst", QStringLiteral("Ist")), 0, 1);
    months->addWidget(budgetLabel(page, "lblRest", QStringLiteral("Rest")), 0, 2);
    // Grid row 0 holds the headings, so month m stands in row m + 1: January (0) in row 1,
    // December (11) in row 12. The totals follow in row 13.
    for (int m = 0; m < 12; ++m) {
        const BudgetMonth &row = budgetMonthRows[m];
        m_months[m] = field(row.field, row.caption, controls::fmtAmount);
        // Digits and the comma are admitted, so a minus sign is not among the characters for a
        // budget.
        m_months[m]->setAllowedChars(QStringLiteral("0123456789,"));
        m_months[m]->setCommercialComma(forms::typesCommercialComma(basAllgemein::currentApplication()));
        forms::refuseUnreadableAmount(*m_months[m]);
        m_actual[m] = budgetLabel(page, row.actual);
        m_rest[m] = budgetLabel(page, row.rest);
        months->addWidget(m_months[m], m + 1, 0);
        months->addWidget(m_actual[m], m + 1, 1);
        months->addWidget(m_rest[m], m + 1, 2);
    }
    m_txtSumme = field("txtSumme", "Summe", controls::fmtText);
    m_txtSumme->setAllowedChars(QStringLiteral("0123456789,"));
    m_txtSumme->setButtonCaption(QStringLiteral("..."));
    m_lblGesamtIst = budgetLabel(page, "lblGesamtIst");
    m_lblGesamtRest = budgetLabel(page, "lblGesamtRest");
    auto *calc = new QPushButton(QStringLiteral("Calc"), page);
    calc->setObjectName(QStringLiteral("cmdBerechnen"));
    // In a dialog, Qt lets Enter press an auto-default button. Without this line, Enter in a field
    // could overwrite all twelve months with the spread total.
    calc->setAutoDefault(false);
    months->addWidget(m_txtSumme, 13, 0);
    months->addWidget(m_lblGesamtIst, 13, 1);
    months->addWidget(m_lblGesamtRest, 13, 2);
    forms::column(page, {m_txtNR, m_txtNAME,
                         forms::group(QStringLiteral("Erlöse / Kosten"),
                                      {forms::row({m_optErloese, m_optKosten, forms::stretch})}),
                         months, forms::row({forms::stretch, calc}), forms::stretch});
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    forms::column(this, {forms::wide(m_tabs), buttons.row});
    resize(560, 640);

    for (basisTextbox *moving : {m_txtNR, m_txtNAME})
        forms::enterMovesOn(*moving);
    for (basisTextbox *monthField : m_months) {
        forms::enterMovesOn(*monthField);
        // The total follows as soon as a month field is validated. The handler leaves the flag it
        // is given untouched, so it has no say in whether the entry is accepted.
        connect(monthField, &basisTextbox::MyValidate, this, [this](bool &) { XX_SummeBerechnen(); });
    }
    connect(m_txtSumme, &basisTextbox::ButtonClick, this, [this] { forms::focusNextField(m_txtSumme); });
    connect(calc, &QPushButton::clicked, this, &fFIBUKostengruppen::cmdBerechnen_Click);

    m_binder.bind({.control = "txtNR",
                   .property = clsFIBUKOSTENGRUPPENItem::Prop::NR,
                   .format = forms::Format::Integer,
                   .flags = forms::Required | forms::ZeroIsEmpty});
    m_binder.bind({.control = "txtNAME", .property = clsFIBUKOSTENGRUPPENItem::Prop::NAME, .flags = forms::Required});
    // A kind not set yet shows, and is saved as, costs; a change of the kind alone asks nothing on closing.
    for (const auto &[control, option] : {std::pair{"optErloese", 1}, std::pair{"optKosten", 2}})
        m_binder.bind({.control = control,
                       .property = kindProperty,
                       .format = forms::Format::Option,
                       .flags = forms::NotInDirtyTest,
                       .option = option},
                      {[this] { return QVariant(group()->ART() == 1 ? 1 : 2); },
                       [this](const QVariant &value) { group()->setART(value.toInt() == 1 ? 1 : 2); }});
    // Just the twelve months are bound. "Summe" has no property here, so a typed total reaches the
    // item only after it has been spread over the months.
    for (const BudgetMonth &row : budgetMonthRows)
        m_binder.bind({.control = row.field, .property = row.property, .format = forms::Format::Amount});
    form().addPage(m_binder);
    form().setRight(RechtStammdaten);
    // The check compares the text in the field with the item, so it belongs before the typed
    // values are taken over.
    form().setFieldChecks([this] { return numberMayChange(); });
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUKostengruppen::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUKostengruppen::XX_Schliessen);
}

std::shared_ptr<clsFIBUKOSTENGRUPPENItem> fFIBUKostengruppen::group() const
{
    return m_binder.itemAs<clsFIBUKOSTENGRUPPENItem>();
}

// The item goes to the binder and the form first, because the sum and the remainders are computed
// from the text of the month fields. With no group the tab reads "Kostenstelle" and the figure
// labels stay empty.
void fFIBUKostengruppen::setParentObj(const std::shared_ptr<clsFIBUKOSTENGRUPPENItem> &group)
{
    m_binder.setItem(group);
    form().setItem(group);
    m_tabs->setTabText(0, group && group->TYP() == 2 ? QStringLiteral("Kostenträger") : QStringLiteral("Kostenstelle"));
    XX_SummeBerechnen();
    showActuals();
}

// The item itself decides whether the number now in the field is acceptable for it. A refusal is
// told to the user and returns false, which holds up the save.
bool fFIBUKostengruppen::numberMayChange()
{
    if (group()->KZNrAenderbar(numberOf(m_txtNR->Text())))
        return true;
    platform::MsgBox(QStringLiteral("Bei verwendeten Kostengruppen kann die Nummer nicht geändert werden."),
                     platform::vbInformation, QStringLiteral("Hinweis"));
    return false;
}

// Starts from zero and skips nothing: a month without a readable amount adds zero. With 100 in
// January, an empty February and 50.50 in March, the total is 150.50. The result replaces whatever
// stood in "Summe".
void fFIBUKostengruppen::XX_SummeBerechnen()
{
    money::Amount total;
    for (const basisTextbox *monthField : m_months)
        total += budgetOf(*monthField).value_or(money::Amount());
    m_txtSumme->setText(total.format(budgetPattern));
}

// Works in the opposite direction to XX_SummeBerechnen. A total of 1200 puts 100 into each month
// and replaces the amounts that were there. An unreadable total leaves the months as they are.
void fFIBUKostengruppen::cmdBerechnen_Click()
{
    const std::optional<money::Amount> total = budgetOf(*m_txtSumme);
    if (!total)
        return;
    m_txtSumme->setText(total->format(budgetPattern));
    const money::Amount share = total->instalment(0, 12);
    for (basisTextbox *monthField : m_months)
        monthField->setText(share.format(budgetPattern));
}

// Reads the budgets from the month fields and not from the item, so it has to run after these have
// been filled.
void fFIBUKostengruppen::showActuals()
{
    const auto year = currentYear();
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    const auto shown = group();
    // The labels are emptied before the early return, so that figures of a group shown earlier do
    // not remain when there is no group, year or accounting root.
    for (int m = 0; m < 12; ++m) {
        m_actual[m]->clear();
        m_rest[m]->clear();
    }
    m_lblGesamtIst->clear();
    m_lblGesamtRest->clear();
    if (!shown || !year || !root)
        return;
    money::Amount totalActual, totalRest;
    const auto months = budgetMonths(*year);
    for (int m = 0; m < 12; ++m) {
        const money::Amount actual = costActual(*root, *shown, months[m].first, months[m].second);
        // An empty budget counts as zero, and the remainder may be negative: a budget of 500 with
        // 620 booked leaves -120.
        const money::Amount rest = budgetOf(*m_months[m]).value_or(money::Amount()) - actual;
        m_actual[m]->setText(actual.format(budgetPattern));
        m_rest[m]->setText(rest.format(budgetPattern));
        // The yearly figures are added up from the monthly ones shown above them, so the last row
        // agrees with its columns.
        totalActual += actual;
        totalRest += rest;
    }
    m_lblGesamtIst->setText(totalActual.format(budgetPattern));
    m_lblGesamtRest->setText(totalRest.format(budgetPattern));
}

} // namespace accounting::masterdata

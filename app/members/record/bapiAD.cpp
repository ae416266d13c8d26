/*
 * Lets the user edit the work duty of one membership and derives what is still owed.
 * showMembership fills the typed fields and then runs XX_SetArbeitsdienst, the centre of the page:
 * it writes the fields back through DataToBapi, reads the membership again, takes the hours done
 * from the entries and fills the result labels. A change in the entry list runs the same method.
 * The fields must show the current membership before that call, because its first step writes them
 * into the membership.
 */
#include "members/record/bapiAD.h"

#include "controls/basisTextbox.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "members/record/ChildRowKind.h"
#include "members/record/ChildRowPage.h"
#include "members/record/WorkDutyFigures.h"
#include "platform/BasicConversions.h"
#include "platform/PlainText.h"
#include "tavoro/dues/clsWAEHRUNGENItem.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/clsARBEITSDIENST.h"

#include <optional>
#include <QGroupBox>
#include <QLabel>

namespace members::record {

namespace {

const QString bapiADAmount = QStringLiteral("##,###,##0.00");
const QString bapiADHours = QStringLiteral("0.00");

basisTextbox *bapiADField(QWidget *parent, const char *name, const char *caption)
{
    basisTextbox *box = members::newField(parent, name, caption, 2, 8);
    box->setIndentation(3000);
    return box;
}

QLabel *bapiADLabel(QWidget *parent, const char *name)
{
    auto *label = new platform::PlainLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The value of a number field: a text that is no number counts 0 for the sums, and leaves the stored value.
std::optional<double> bapiADNumber(const basisTextbox *box)
{
    bool ok = false;
    const double value = conv::CDbl(box->Text().trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

bapiAD::bapiAD(QWidget *parent) : MembershipPage(parent)
{
    setObjectName(QStringLiteral("bapiAD"));
    m_txtARBD_SOLL = bapiADField(this, "txtARBD_SOLL", "SOLL-Stunden pro Jahr");
    m_txtARBD_IST = bapiADField(this, "txtARBD_IST", "Geleistete IST-Stunden");
    m_txtARBD_DM = bapiADField(this, "txtARBD_DM", "Ersatz-Leistungen pro Stunde");
    m_lblErsatzWKZ = bapiADLabel(this, "lblErsatzWKZ");
    m_lblReststunden = bapiADLabel(this, "lblReststunden");
    m_lblZuZahlen = bapiADLabel(this, "lblZuZahlen");
    m_entries = new ChildRowPage(workDutyKind(), this);
    auto *note = new platform::PlainLabel(
        QStringLiteral("Arbeitsdienstpflicht besteht dann, wenn die unten stehenden Felder ausgefüllt sind!"), this);
    note->setObjectName(QStringLiteral("Label"));
    QGroupBox *hours = forms::group(QStringLiteral("Arbeitsstunden"), {forms::wide(m_entries)});
    hours->setObjectName(QStringLiteral("Arbeitsstunden"));
    forms::column(this, {header(), forms::row({lblAbteilung(), forms::stretch, lblAbteilungAnz()}), note,
                         forms::row({forms::wide(m_txtARBD_SOLL), forms::wide(m_lblReststunden)}),
                         forms::row({forms::wide(m_txtARBD_IST), forms::wide(m_lblZuZahlen)}),
                         forms::row({forms::wide(m_txtARBD_DM), m_lblErsatzWKZ, forms::stretch}), forms::wide(hours)});
    // The page starts locked. The call dereferences the fields and the entry list, so it has to
    // follow their creation.
    setReadOnly(true);
    connect(m_entries, &ChildRowPage::GridexUpdate, this, &bapiAD::XX_SetArbeitsdienst);
    connect(m_entries, &forms::RecordPage::RowsChanged, this, &forms::RecordPage::RowsChanged);
    // Changes only the look of the rate: 1234.5 gets a thousands separator and two decimals. A
    // text that is no number stays as typed, and the signal's flag is left alone.
    connect(m_txtARBD_DM, &basisTextbox::MyValidate, this, [this](bool &) {
        if (const auto rate = bapiADNumber(m_txtARBD_DM))
            m_txtARBD_DM->setText(conv::Format(*rate, bapiADAmount));
    });
}

void bapiAD::setReadOnly(bool value)
{
    m_txtARBD_SOLL->setReadOnly(value);
    m_txtARBD_DM->setReadOnly(value);
    // The hours done are a sum of the entries, so this field stays locked even while the rest can
    // be edited.
    m_txtARBD_IST->setReadOnly(true);
    m_entries->setReadOnly(value);
}

void bapiAD::showMembership(const std::shared_ptr<clsABTEILUNGENItem> &membership)
{
    // DataToBapi skips a field without a number. txtARBD_IST is still empty when
    // XX_SetArbeitsdienst first writes back, so the hours of the membership shown before cannot
    // get into this one.
    for (basisTextbox *box : {m_txtARBD_SOLL, m_txtARBD_IST, m_txtARBD_DM})
        box->setText(QString());
    // Without a currency, XX_SetArbeitsdienst leaves the currency and amount labels alone;
    // uncleared, they would keep the previous membership's text.
    for (QLabel *label : {m_lblErsatzWKZ, m_lblReststunden, m_lblZuZahlen})
        label->clear();
    m_entries->setParentObj(membership ? membership->ARBEITSDIENST() : nullptr);
    if (!membership)
        return;
    // The fields show this membership before anything is written back into it.
    m_txtARBD_SOLL->setText(conv::Format(membership->ARBD_SOLL(), bapiADHours));
    m_txtARBD_DM->setText(conv::Format(membership->ARBD_GELDWERT(), bapiADAmount));
    XX_SetArbeitsdienst();
}

bool bapiAD::DataToBapi()
{
    const auto shown = membership();
    if (!shown)
        return true;
    if (const auto done = bapiADNumber(m_txtARBD_IST))
        shown->setARBD_IST(*done);
    if (const auto owed = bapiADNumber(m_txtARBD_SOLL))
        shown->setARBD_SOLL(*owed);
    if (const auto rate = bapiADNumber(m_txtARBD_DM))
        shown->setARBD_GELDWERT(*rate);
    return true;
}

void bapiAD::XX_SetArbeitsdienst()
{
    const auto shown = membership();
    if (!shown)
        return;
    DataToBapi();
    // Reading back replaces input that was skipped: with "abc" typed and 10 stored, the field
    // shows 10 hours again.
    m_txtARBD_SOLL->setText(conv::Format(shown->ARBD_SOLL(), bapiADHours));
    m_txtARBD_IST->setText(conv::Format(shown->ARBEITSDIENST()->Arbeitszeitstunden(), bapiADHours));
    m_txtARBD_DM->setText(conv::Format(shown->ARBD_GELDWERT(), bapiADAmount));
    auto *member = qobject_cast<clsADRESSENItem *>(ParentObj()->Parent());
    const auto currency = member ? member->Waehrung() : nullptr;
    if (currency)
        m_lblErsatzWKZ->setText(currency->Kuerzel());
    // The figures come from the field texts, which are rounded to two decimals: 7.333 summed hours
    // count as 7.33, as the page shows them and as the last DataToBapi stores them. A field
    // without a number counts as 0.
    const WorkDutyFigures figures =
        workDutyFigures(bapiADNumber(m_txtARBD_SOLL).value_or(0), bapiADNumber(m_txtARBD_IST).value_or(0),
                        bapiADNumber(m_txtARBD_DM).value_or(0));
    if (currency)
        m_lblZuZahlen->setText(QStringLiteral("Betrag der Ersatzleistung: ") +
                               conv::Format(figures.amountDue, bapiADAmount) + QLatin1Char(' ') + currency->Kuerzel());
    m_lblReststunden->setText(QStringLiteral("Reststunden: ") + conv::Format(figures.remainingHours, bapiADHours));
    // The hours done are the entries' sum, also for the membership.
    DataToBapi();
}

} // namespace members::record

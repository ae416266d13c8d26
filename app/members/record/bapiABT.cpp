/*
 * Shows and edits the dates, the contribution-free period and the active flag of one membership.
 * The base class chooses the membership, and showMembership passes it to the binder, which ties it
 * to the fields by the table below. The exit date has two paths of its own: validating the field
 * reports a change by signal, and its button can carry the date over to the other departments.
 */
#include "members/record/bapiABT.h"

#include "controls/basisTextbox.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "tavoro/members/clsABTEILUNGEN.h"

#include <QLabel>

namespace members::record {

namespace {

// Each control name here must match the name given to newField in the constructor, so renaming a
// field means changing both places.
const forms::Binding bapiABTBindings[] = {
    {.control = "txtEintritt",
     .property = clsABTEILUNGENItem::Prop::EINTRITT,
     .format = forms::Format::Date,
     .flags = forms::Required},
    {.control = "txtAustritt", .property = clsABTEILUNGENItem::Prop::AUSTRITT, .format = forms::Format::Date},
    {.control = "txtKUEND_EING", .property = clsABTEILUNGENItem::Prop::KUEND_EING, .format = forms::Format::Date},
    {.control = "txtKUEND_BEST", .property = clsABTEILUNGENItem::Prop::KUEND_BEST, .format = forms::Format::Date},
    {.control = "txtSTILL_VON", .property = clsABTEILUNGENItem::Prop::STILL_VON, .format = forms::Format::Date},
    {.control = "txtSTILL_BIS", .property = clsABTEILUNGENItem::Prop::STILL_BIS, .format = forms::Format::Date},
    {.control = "txtSTILL_GRND", .property = clsABTEILUNGENItem::Prop::STILL_GRND},
    {.control = "txtAktiv", .property = clsABTEILUNGENItem::Prop::AKTIV, .flags = forms::Required},
};

} // namespace

bapiABT::bapiABT(QWidget *parent) : MembershipPage(parent), m_binder(*this, QStringLiteral("bapiABT"))
{
    setObjectName(QStringLiteral("bapiABT"));
    m_txtAustritt = members::newField(this, "txtAustritt", "Austritt:", 3, 10);
    auto *aktiv = members::newField(this, "txtAktiv", "Aktiv / Passiv:", 0, 1);
    // Together with the length of 1 this leaves a single A or P, in either case.
    aktiv->setAllowedChars(QStringLiteral("APap"));
    auto *note = new platform::PlainLabel(
        QStringLiteral("Die Informationen \"Kürzung 1. Beitrag um\" finden Sie ab sofort unter dem "
                       "Register BS"),
        this);
    note->setObjectName(QStringLiteral("Label"));
    note->setWordWrap(true);
    forms::column(this, {header(), forms::row({lblAbteilung(), forms::stretch, lblAbteilungAnz()}),
                         members::newField(this, "txtEintritt", "Eintritt:", 3, 10), m_txtAustritt,
                         members::newField(this, "txtKUEND_EING", "Eingang Kündigung:", 3, 10),
                         members::newField(this, "txtKUEND_BEST", "Kündigung bestätigt:", 3, 10),
                         members::newField(this, "txtSTILL_VON", "Beitragsfrei von:", 3, 10),
                         members::newField(this, "txtSTILL_BIS", "... bis:", 3, 10),
                         members::newField(this, "txtSTILL_GRND", "Grund:", 0, 30), aktiv, note, forms::stretch});
    // The table refers to the fields by name, so binding comes after all of them have been
    // created. The page then starts read-only.
    m_binder.bind(bapiABTBindings);
    m_binder.setReadOnly(true);
    // The lambda leaves the validation flag untouched: the handler reports a changed date but
    // takes no part in accepting or refusing the input.
    connect(m_txtAustritt, &basisTextbox::MyValidate, this, [this](bool &) { txtAustritt_LostFocus(); });
    connect(m_txtAustritt, &basisTextbox::AfterButtonClick, this, &bapiABT::txtAustritt_AfterButtonClick);
}

void bapiABT::showMembership(const std::shared_ptr<clsABTEILUNGENItem> &membership)
{
    m_binder.setItem(membership);
}

bool bapiABT::GoToField(const QString &field)
{
    // The name is accepted in any case, while every other field name returns false without asking
    // the binder.
    return field.toLower() == QLatin1String("aktiv") && m_binder.goToField(QStringLiteral("AKTIV"));
}

void bapiABT::txtAustritt_LostFocus()
{
    const auto shown = membership();
    if (!shown)
        return;
    const QString text = m_txtAustritt->Text().trimmed();
    const QDateTime stored = shown->AUSTRITT();
    bool isDate = false;
    const QDateTime typed = conv::CDate(text, &isDate);
    // Validating the field with its date unaltered ends here, so no signal goes out for it.
    if (isDate && typed == stored)
        return;
    // A new date is reported with the typed value; an emptied field is reported with the date it
    // used to hold, and only if there was one. Text that is neither empty nor a date sends no
    // signal.
    if (isDate)
        Q_EMIT IstAusgetreten(shown->NR_ABTEILUNG(), typed);
    else if (text.isEmpty() && !conv::isZeroDate(stored))
        Q_EMIT IstNichtAusgetreten(shown->NR_ABTEILUNG(), stored);
}

void bapiABT::txtAustritt_AfterButtonClick()
{
    // Only department number 0, which the question below calls the Hauptverein, passes its date
    // on; a date picked for another department stays with that one.
    const auto shown = membership();
    bool isDate = false;
    const QDateTime picked = conv::CDate(m_txtAustritt->Text().trimmed(), &isDate);
    // A picker closed without a choice gives no date to carry.
    if (!shown || shown->NR_ABTEILUNG() != 0 || !isDate)
        return;
    // The second button, No, is the default, so confirming without thought leaves the other
    // departments unchanged.
    if (platform::MsgBox(QStringLiteral("Sie haben ein Austrittsdatum beim Hauptverein eingefügt. Sollen auch alle "
                                        "anderen Abteilungen darauf angepasst werden?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         platform::noticeTitle) != platform::vbYes)
        return;
    for (const auto &each : ParentObj()->items()) {
        // The cast is unchecked and relies on the collection holding nothing but
        // clsABTEILUNGENItem.
        auto *other = static_cast<clsABTEILUNGENItem *>(each.get());
        // An exit date already set is kept. If one of three memberships has ended earlier, only
        // the other two can receive the picked date. The loop also visits the main club's own
        // entry, which is filled only while its date is still zero.
        if (conv::isZeroDate(other->AUSTRITT()))
            other->setAUSTRITT(picked);
    }
}

} // namespace members::record

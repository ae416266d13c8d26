/*
 * Shows a selection's name, note and kind of filter and ties them to the record through a table of
 * bindings. The constructor creates the controls under the names used in that table and then hands
 * the table to m_binder. A click on a filter option also emits FilterChanged, and chosenFilter
 * reads the current choice from the buttons.
 */
#include "selection/bapiSEL_ALLGEMEIN.h"

#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include <QGroupBox>
#include <QRadioButton>

namespace selectionscreens {

namespace {

// The three options share the property FILTER, each standing for one value. A further kind needs
// an entry here, a button with the same object name, a connection for its click and a branch in
// chosenFilter.
const forms::Binding generalPageBindings[] = {
    {.control = "txtTITEL", .property = clsSELEKTIONENItem::Prop::TITEL, .flags = forms::Required},
    {.control = "txtNOTIZ", .property = clsSELEKTIONENItem::Prop::NOTIZ},
    {.control = "optSelektionVerwenden",
     .property = clsSELEKTIONENItem::Prop::FILTER,
     .format = forms::Format::Option,
     .option = FilterComplex},
    {.control = "optKeineSelektion",
     .property = clsSELEKTIONENItem::Prop::FILTER,
     .format = forms::Format::Option,
     .option = FilterNone},
    {.control = "optEinfacheSelektionVerwenden",
     .property = clsSELEKTIONENItem::Prop::FILTER,
     .format = forms::Format::Option,
     .option = FilterSimple},
};

} // namespace

bapiSEL_ALLGEMEIN::bapiSEL_ALLGEMEIN(QWidget *parent)
    : QWidget(parent), m_binder(*this, QStringLiteral("bapiSEL_ALLGEMEIN"))
{
    setObjectName(QStringLiteral("bapiSEL_ALLGEMEIN"));
    basisTextbox *title = controls::inputField(this, QStringLiteral("txtTITEL"), QStringLiteral("Name"));
    title->setMaxLength(50);
    auto *note = new basisMultiline(this);
    note->setObjectName(QStringLiteral("txtNOTIZ"));
    note->setCaption(QStringLiteral("Notiz"));
    const auto option = [this](const char *name, const char *caption) {
        auto *button = new QRadioButton(QString::fromUtf8(caption), this);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    m_complex = option("optSelektionVerwenden", "Komplexe Selektion verwenden");
    m_none = option("optKeineSelektion", "Keine Selektion verwenden");
    m_simple = option("optEinfacheSelektionVerwenden", "Einfache Selektion verwenden");
    // Gives the group a choice before any record is shown, the same one chosenFilter falls back
    // to.
    m_complex->setChecked(true);
    forms::column(this,
                  {title, forms::wide(note), forms::group(QStringLiteral("Filter"), {m_simple, m_complex, m_none})});
    m_binder.bind(generalPageBindings);

    // Only the user's click is a change of kind; showing a selection chooses its option without one.
    connect(m_complex, &QRadioButton::clicked, this, [this] { Q_EMIT FilterChanged(FilterComplex); });
    // The signal carries FilterChangedNone, while the binding and chosenFilter use FilterNone;
    // receivers have to compare with the former.
    connect(m_none, &QRadioButton::clicked, this, [this] { Q_EMIT FilterChanged(FilterChangedNone); });
    connect(m_simple, &QRadioButton::clicked, this, [this] { Q_EMIT FilterChanged(FilterSimple); });
}

// Reads the buttons, not the record. With neither of the two tested options checked, the answer is
// FilterComplex.
int bapiSEL_ALLGEMEIN::chosenFilter() const
{
    if (m_simple->isChecked())
        return FilterSimple;
    if (m_none->isChecked())
        return FilterNone;
    return FilterComplex;
}

} // namespace selectionscreens

/*
 * Edits the layout of a free list: margins, font, orientation, separator, sort fields and the
 * selection it prints. Plain properties pass through the binder by the table below, while the
 * separator, the selection, the sort fields and the view are filled by setParentObj and written
 * back by the hook set in the constructor. Both ways work on the same list, held by m_list and the
 * binder together. Picking a selection changes only the field on the page; switching to the
 * filtered view hands its ID to the list early.
 */
#include "selection/bapiLISTE.h"

#include "controls/basisCheckbox.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "platform/MessageBoxes.h"
#include "selection/fSelektionen.h"
#include "selection/SelectionFields.h"
#include "tavoro/selection/clsFREIELISTENItem.h"
#include "tavoro/selection/clsSELEKTIONEN_MANUELL.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

namespace selectionscreens {

namespace {

using forms::Format;

// Each control is named by its object name, which must match the one set in the constructor. Radio
// buttons that share a property form one choice: the option is the value that stands for the
// button, so a list with SCHRIFTGROESSE 10 shows "Normal". Title and heading are required.
const forms::Binding layoutPageBindings[] = {
    {.control = "txtTITEL", .property = clsFREIELISTENItem::Prop::TITEL, .flags = forms::Required},
    {.control = "txtUEBERSCHRIFT", .property = clsFREIELISTENItem::Prop::UEBERSCHRIFT, .flags = forms::Required},
    {.control = "txtRANDLINKS", .property = clsFREIELISTENItem::Prop::RANDLINKS, .format = Format::Amount},
    {.control = "txtRANDOBEN", .property = clsFREIELISTENItem::Prop::RANDOBEN, .format = Format::Amount},
    {.control = "txtSPALTENABSTAND", .property = clsFREIELISTENItem::Prop::SPALTENABSTAND, .format = Format::Integer},
    {.control = "chkKZNUMMERIERUNG", .property = clsFREIELISTENItem::Prop::KZNUMMERIERUNG, .format = Format::Bool},
    {.control = "chkKZDRUCKKRITERIEN", .property = clsFREIELISTENItem::Prop::KZDRUCKKRITERIEN, .format = Format::Bool},
    {.control = "txtNOTIZ", .property = clsFREIELISTENItem::Prop::NOTIZ},
    {.control = "optHochformat",
     .property = clsFREIELISTENItem::Prop::SEITENFORMAT,
     .format = Format::Option,
     .option = 0},
    {.control = "optQuerformat",
     .property = clsFREIELISTENItem::Prop::SEITENFORMAT,
     .format = Format::Option,
     .option = 1},
    {.control = "optGross",
     .property = clsFREIELISTENItem::Prop::SCHRIFTGROESSE,
     .format = Format::Option,
     .option = 12},
    {.control = "optNormal",
     .property = clsFREIELISTENItem::Prop::SCHRIFTGROESSE,
     .format = Format::Option,
     .option = 10},
    {.control = "optKlein",
     .property = clsFREIELISTENItem::Prop::SCHRIFTGROESSE,
     .format = Format::Option,
     .option = 8},
    {.control = "optExtraklein",
     .property = clsFREIELISTENItem::Prop::SCHRIFTGROESSE,
     .format = Format::Option,
     .option = 6},
};

// The list stores the text of the entry, not its position. Entries can therefore be reordered, but
// a reworded one would no longer be found for lists stored with the old text.
const char *const separatorChoices[] = {"{Keine}",
                                        "{Leer}",
                                        "==========",
                                        "----------",
                                        "- - - - - - - - - -",
                                        "-  -  -  -  -  -  -  -",
                                        "-   -   -   -   -   -   -   -"};

// The inputs stand behind the longest caption, "Druck der Selektionskriterien".
constexpr int bapiLISTEIndentation = 2900;

} // namespace

// Builds all controls first, then lays them out, binds the table and connects the signals. The
// three small helpers give every control its object name, which the bindings rely on.
bapiLISTE::bapiLISTE(QWidget *parent) : QWidget(parent), m_binder(*this, QStringLiteral("bapiLISTE"))
{
    setObjectName(QStringLiteral("bapiLISTE"));
    // Captions are read as UTF-8 because some, such as "Überschrift", contain umlauts; object
    // names are plain Latin-1.
    const auto field = [this](const char *name, const char *caption, int format = controls::fmtText) {
        basisTextbox *box = controls::inputField(this, QLatin1String(name), QString::fromUtf8(caption), format);
        box->setIndentation(bapiLISTEIndentation);
        return box;
    };
    const auto check = [this](const char *name, const char *caption) {
        auto *box = new basisCheckbox(this);
        box->setObjectName(QLatin1String(name));
        box->setCaption(QString::fromUtf8(caption));
        box->setIndentation(bapiLISTEIndentation);
        return box;
    };
    const auto option = [this](const char *name, const char *caption) {
        auto *button = new QRadioButton(QString::fromUtf8(caption), this);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    basisTextbox *randLinks = field("txtRANDLINKS", "Linker Rand", controls::fmtDecimal);
    basisTextbox *randOben = field("txtRANDOBEN", "Oberer Rand", controls::fmtDecimal);
    basisTextbox *gap = field("txtSPALTENABSTAND", "Spaltenabstand", controls::fmtInteger);
    // The gap is limited to 1 to 25 characters, so two digits are enough.
    gap->setNumericMin(1);
    gap->setNumericMax(25);
    gap->setMaxLength(2);
    m_trennlinie = new QComboBox(this);
    m_trennlinie->setObjectName(QStringLiteral("txtTRENNLINIE"));
    for (const char *choice : separatorChoices)
        m_trennlinie->addItem(QLatin1String(choice));
    // Shows the title of the selection while its second caption keeps the ID as key; the text is
    // for reading only and is never written to the list.
    m_selektion = field("cboSelektion", "Selektion", controls::fmtChoice);
    m_selektion->setButtonCaption(QString::fromUtf8("Wählen"));
    m_selektion->setNotNull(true);
    m_sort1 = fieldChoice(this, QStringLiteral("txtSORTIERFELD1"), QStringLiteral("Sortierfeld 1:"));
    m_sort2 = fieldChoice(this, QStringLiteral("txtSORTIERFELD2"), QStringLiteral("Sortierfeld 2:"));
    for (basisTextbox *sort : {m_sort1, m_sort2})
        sort->setIndentation(bapiLISTEIndentation);
    auto *note = new basisMultiline(this);
    note->setObjectName(QStringLiteral("txtNOTIZ"));
    note->setCaption(QStringLiteral("Notizen"));
    m_gefiltert = option("optGefiltert", "Daten gefiltert");
    m_alleDaten = option("optAlleDaten", "Alle Daten");
    m_alleDaten->setChecked(true);
    QRadioButton *hoch = option("optHochformat", "Hochformat");
    hoch->setChecked(true);
    QRadioButton *normal = option("optNormal", "Normal");
    normal->setChecked(true);
    auto *orientation =
        forms::group(QString::fromUtf8("Papierausrichtung"), {hoch, option("optQuerformat", "Querformat")});
    // Radio buttons under one parent exclude each other, so view, font and orientation each need a
    // group box of their own.
    auto *view = forms::group(QStringLiteral("Ansicht"), {m_gefiltert, m_alleDaten});
    auto *font = forms::group(
        QString::fromUtf8("Schriftgröße"),
        {option("optGross", "Gross"), normal, option("optKlein", "Klein"), option("optExtraklein", "Extraklein")});
    forms::column(this,
                  {field("txtTITEL", "Titel"), field("txtUEBERSCHRIFT", "Überschrift"),
                   forms::row({forms::wide(randLinks), "cm"}), forms::row({forms::wide(randOben), "cm"}),
                   forms::row({forms::wide(gap), "Zeichen"}), forms::row({"Trennlinie", forms::wide(m_trennlinie)}),
                   check("chkKZNUMMERIERUNG", "Nummerierung"),
                   check("chkKZDRUCKKRITERIEN", "Druck der Selektionskriterien"), m_selektion,
                   forms::row({view, font, orientation}), m_sort1, m_sort2, forms::wide(note)});
    // Bound only now that every control named in the table exists.
    m_binder.bind(layoutPageBindings);
    // What the table cannot say: the separator's text, the selection by its key, the sort fields and the view.
    m_binder.setBeforeWrite([this] {
        // The hook may run while the page shows no list; there is nothing to write to then.
        if (!m_list)
            return;
        m_list->setTRENNLINIE(m_trennlinie->currentText());
        // An empty key or "0" both convert to 0, which stands for no selection.
        m_list->setID_SELEKTION(m_selektion->Caption2().toInt());
        m_list->setID_SORTIERFELD1(chosenField(*m_sort1));
        m_list->setID_SORTIERFELD2(chosenField(*m_sort2));
        // The view is kept as 1 for all data and 2 for filtered; setParentObj reads anything but 1
        // as filtered.
        m_list->FILTER = m_alleDaten->isChecked() ? 1 : 2;
    });
    connect(m_selektion, &basisTextbox::ButtonClick, this, &bapiLISTE::cmdSelektion);
    // Uses clicked and not toggled: clicked comes only from the user, so showing a list that is
    // already filtered does not bring up the notice.
    connect(m_gefiltert, &QRadioButton::clicked, this, &bapiLISTE::warnAboutPicks);
}

// Takes over the list, lets the binder show the table's properties and then fills the controls the
// table leaves out. With no list it stops after the binder, and m_list being null makes the write
// hook and the notice do nothing.
void bapiLISTE::setParentObj(const std::shared_ptr<clsFREIELISTENItem> &list)
{
    m_list = list;
    m_binder.setItem(list);
    if (!list)
        return;
    m_trennlinie->setCurrentText(list->TRENNLINIE());
    // The selection is looked up only for a positive ID. If none is found, the field is emptied
    // and its key set to "0", so the next write stores 0 as well.
    const auto selection = list->ID_SELEKTION() > 0 ? list->SELEKTION() : nullptr;
    m_selektion->setText(selection ? selection->TITEL() : QString());
    m_selektion->setCaption2(selection ? QString::number(selection->ID()) : QStringLiteral("0"));
    // A stored sort field of 0, or one that is not among the selectable fields, puts the combo at
    // index 0.
    chooseField(*m_sort1, list->ID_SORTIERFELD1());
    chooseField(*m_sort2, list->ID_SORTIERFELD2());
    (list->FILTER == 1 ? m_alleDaten : m_gefiltert)->setChecked(true);
    // A standard list can be looked at but not changed through the bound controls.
    m_binder.setReadOnly(list->KZSTANDARD());
}

// Changes only the field; the list gets the new ID when the page is written, or earlier through
// warnAboutPicks. Leaving the chooser without a choice keeps the former selection.
void bapiLISTE::cmdSelektion()
{
    const auto chosen = chooseSelection(this);
    if (!chosen)
        return;
    m_selektion->setCaption2(QString::number(chosen->ID()));
    m_selektion->setText(chosen->TITEL());
}

// Tells the user, on switching to the filtered view, that members picked by hand in the selection
// may not appear in the list. It is a notice only and leaves the view as chosen.
void bapiLISTE::warnAboutPicks()
{
    if (!m_list || !m_gefiltert->isChecked())
        return;
    // The list finds its selection by its own ID, so the one picked on the page has to be handed
    // over first; otherwise the test would look at the selection from before the pick. The list
    // thus has the new ID before the page is written.
    m_list->setID_SELEKTION(m_selektion->Caption2().toInt());
    const auto selection = m_list->ID_SELEKTION() > 0 ? m_list->SELEKTION() : nullptr;
    if (selection && selection->Manuell()->CountAll() > 0)
        platform::MsgBox(QStringLiteral("Achtung: Die von Ihnen gewählte Selektion enthält manuelle Selektionen. "
                                        "Diese sind unter Umständen NICHT bei einer Liste zu sehen."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
}

} // namespace selectionscreens

/*
 * Describes the five kinds of child rows as data: texts, bound properties, grid columns and the
 * few functions in which the kinds differ. Each accessor builds its description on the first call
 * and returns the same static object from then on, so callers may keep the reference, as
 * ChildRowDialog does. Four kinds point to a catalogue entry through numberProperty and art; work
 * duty has neither and consists of its own fields alone. Members a kind does not name keep their
 * defaults.
 */
#include "members/record/ChildRowKind.h"

#include "members/catalogues/CatalogueWindow.h"
#include "pattern/CollectionBase.h"
#include "tavoro/members/clsABTEILUNGENItem.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/clsARBEITSDIENSTItem.h"
#include "tavoro/members/clsEHRUNGENItem.h"
#include "tavoro/members/clsFUNKTIONENItem.h"
#include "tavoro/members/clsKOMMUNIKATIONItem.h"
#include "tavoro/members/clsMERKMALEItem.h"

namespace members::record {

namespace {

using platform::DataGridCellRule;
using platform::DataGridSortType;

// The key is "Nr" whatever property holds the number, so it is the same for each kind that uses
// this column. Numeric sorting puts 9 before 10, which text order would turn round.
ChildRowColumn childRowNumberColumn(pattern::Property field)
{
    return {"Nr", "Nr", field, DataGridSortType::Numeric, DataGridCellRule::Trimmed};
}

// The column is keyed by the property it shows.
ChildRowColumn childRowDateColumn(pattern::Property field, const char *caption)
{
    // Taking the key from the property gives two date columns of one kind, as in functionsKind,
    // separate keys.
    return {field.name(), caption, field, DataGridSortType::Date, DataGridCellRule::PositiveOnly, "dd.mm.yyyy"};
}

// The column of the kind's catalogue name.
ChildRowColumn childRowNameColumn(const char *key, const char *caption, int width)
{
    // There is no property to read here, since the entry stores the number and not the name; the
    // kind's name function gets the text from the entry.
    return {key, caption, std::nullopt, DataGridSortType::Text, DataGridCellRule::AsIs, nullptr, width};
}

// NoFlags lets the date stay empty. The length of 10 is that of a full date: dd.mm.yyyy has 2 + 1
// + 2 + 1 + 4 characters.
ChildRowField childRowDateField(const char *control, const char *caption, pattern::Property property)
{
    return {control, caption, property, forms::Format::Date, forms::NoFlags, 3, 10};
}

// The kind letter a new honour or function carries, in the class's kind property (a constant of the class, which
// outlives the function).
std::function<void(pattern::ItemBase &, pattern::CollectionBase &)> childRowKindLetter(const pattern::Property &kind,
                                                                                       const char *letter)
{
    // The lambda keeps the property's address and the letter's pointer, not copies. Passing a
    // temporary would compile, because it binds to the const reference, but would leave the
    // pointer dangling once the call is over.
    return [kind = &kind, letter](pattern::ItemBase &entry, pattern::CollectionBase &) {
        entry.letByName(*kind, QString::fromLatin1(letter));
    };
}

} // namespace

// Two codes are at work here: art "EH" selects the rows of STAMM2 that the dialog offers, while
// the letter "E" is written into the ART property of the new entry itself. Changing one does not
// change the other.
const ChildRowKind &honoursKind()
{
    // The name function casts without a check, so this description may be used only with entries
    // of class clsEHRUNGENItem; the other kinds with a name function have the same rule for their
    // own class.
    static const ChildRowKind kind = {
        .pageName = "bapiEHRGRID",
        .dialogName = "fEhrungen",
        .dialogCaption = "Person eine Ehrung hinzufügen",
        .note = "Über diese Dialogmaske weisen Sie einer Person eine neue Ehrung zu.",
        .numberProperty = clsEHRUNGENItem::Prop::NR_EH,
        .art = "EH",
        .catalogueTyp = members::catalogues::TypEhrungen,
        .comboControl = "txtEhrung",
        .comboCaption = "Ehrung",
        .fields = {childRowDateField("txtEhrungAm", "Ehrung am", clsEHRUNGENItem::Prop::DATUM1)},
        .columns = {childRowNumberColumn(clsEHRUNGENItem::Prop::NR_EH), childRowNameColumn("Ehrung", "Ehrung", 240),
                    childRowDateColumn(clsEHRUNGENItem::Prop::DATUM1, "Ehrung am")},
        .name = [](const pattern::ItemBase &entry) { return static_cast<const clsEHRUNGENItem &>(entry).Ehrung(); },
        .prepareNew = childRowKindLetter(clsEHRUNGENItem::Prop::ART, "E"),
        .printKey = "Ehrungen",
    };
    return kind;
}

// Works like honoursKind, with "FU" for the catalogue and "F" for the entry, but has a period
// instead of a single day. Neither date is required, so a function can be kept with only its
// start. With two dates, the number and the list, the dialog becomes 120 + 40 * 4 = 280 high.
const ChildRowKind &functionsKind()
{
    static const ChildRowKind kind = {
        .pageName = "bapiFunkGrid",
        .dialogName = "fFunktionen",
        .dialogCaption = "Person eine Funktion hinzufügen",
        .note = "Über diese Dialogmaske weisen Sie einer Person eine neue Funktion hinzu.",
        .numberProperty = clsFUNKTIONENItem::Prop::NR_FU,
        .art = "FU",
        .catalogueTyp = members::catalogues::TypFunktionen,
        .comboControl = "txtFunktion",
        .comboCaption = "Funktion",
        .fields = {childRowDateField("txtVon", "Ausübung von", clsFUNKTIONENItem::Prop::DATUM1),
                   childRowDateField("txtBIS", "Ausübung bis", clsFUNKTIONENItem::Prop::DATUM2)},
        .columns = {childRowNumberColumn(clsFUNKTIONENItem::Prop::NR_FU), childRowNameColumn("Name", "Funktion", 240),
                    childRowDateColumn(clsFUNKTIONENItem::Prop::DATUM1, "Ausübung von"),
                    childRowDateColumn(clsFUNKTIONENItem::Prop::DATUM2, "Ausübung bis")},
        .name = [](const pattern::ItemBase &entry) { return static_cast<const clsFUNKTIONENItem &>(entry).Funktion(); },
        .prepareNew = childRowKindLetter(clsFUNKTIONENItem::Prop::ART, "F"),
        .printKey = "Funktionen",
    };
    return kind;
}

// The catalogue entry says what sort of contact it is, and the value itself is a required text of
// at most 50 characters in KOMTEXT. New entries need no kind letter, so there is no prepareNew.
// This is the one kind here with an afterAccept, because the address keeps data derived from these
// entries.
const ChildRowKind &communicationKind()
{
    static const ChildRowKind kind = {
        .pageName = "bapiKOMGRID",
        .dialogName = "fKommunikation",
        .dialogCaption = "Person eine Kommunikation hinzufügen",
        .note = "Über diese Dialogmaske weisen Sie einer Person neue Kommunikationsdaten zu.",
        .numberProperty = clsKOMMUNIKATIONItem::Prop::NR,
        .art = "KM",
        .catalogueTyp = members::catalogues::TypKommunikationen,
        .comboControl = "txtKommunikation",
        .comboCaption = "Art",
        .fields = {{"txtWert", "Wert", clsKOMMUNIKATIONItem::Prop::KOMTEXT, forms::Format::Text, forms::Required, 0,
                    50}},
        .columns = {childRowNumberColumn(clsKOMMUNIKATIONItem::Prop::NR),
                    childRowNameColumn("Art", "Art", 200),
                    {"TEXT", "Wert", clsKOMMUNIKATIONItem::Prop::KOMTEXT, DataGridSortType::Text,
                     DataGridCellRule::AsIs, nullptr, 260}},
        .name =
            [](const pattern::ItemBase &entry) {
                return static_cast<const clsKOMMUNIKATIONItem &>(entry).KommunikationText();
            },
        // The address reads its phone numbers and mail addresses anew from its entries.
        .afterAccept =
            [](pattern::ItemBase &entry) {
                // The way to the address leads from the entry over its collection to the
                // collection's parent. An entry without a collection, or a parent of another
                // class, ends in null, and nothing is cleared. The dialog calls this after saving
                // into the entry, so the address finds the new values when it reads again.
                pattern::CollectionBase *rows = entry.ParentCollection();
                if (auto *address = rows ? qobject_cast<clsADRESSENItem *>(rows->Parent()) : nullptr)
                    address->ClearKommunikation();
            },
        .printKey = "Kommunikationen",
    };
    return kind;
}

// A characteristic is nothing but its catalogue entry, so no fields are named and the dialog shows
// just the number box and the list.
const ChildRowKind &characteristicsKind()
{
    static const ChildRowKind kind = {
        .pageName = "bapiMERKGRID",
        .dialogName = "fMerkmale",
        .dialogCaption = "Person ein Merkmal hinzufügen",
        .note = "Über diese Dialogmaske weisen Sie einer Person ein neues Merkmal hinzu.",
        .numberProperty = clsMERKMALEItem::Prop::NR,
        .art = "ME",
        .catalogueTyp = members::catalogues::TypMerkmale,
        .comboControl = "txtMerkmal",
        .comboCaption = "Merkmal",
        .columns = {childRowNumberColumn(clsMERKMALEItem::Prop::NR), childRowNameColumn("Art", "Art", 240)},
        .name =
            [](const pattern::ItemBase &entry) { return static_cast<const clsMERKMALEItem &>(entry).MerkmalText(); },
        .printKey = "Merkmale",
    };
    return kind;
}

// Without a numberProperty the dialog makes neither number box nor list, and without a catalogue
// name there is no name function and no name column. Required together with ZeroIsEmpty makes 0
// hours count as not entered, whereas 1.5 is a value. The description carries no flags and may
// stay empty; the date is required, unlike the dates of honours and functions.
const ChildRowKind &workDutyKind()
{
    static const ChildRowKind kind = {
        .pageName = "bapiADGrid",
        .dialogName = "fArbeitsdienst",
        .dialogCaption = "Arbeitsdienst",
        .note = "Hier pflegen Sie den Arbeitsdienst zur ausgewählten Person.",
        .fields = {{"txtStunden", "Stunden", clsARBEITSDIENSTItem::Prop::STUNDEN, forms::Format::Amount,
                    forms::Required | forms::ZeroIsEmpty, 2, 0},
                   {"txtBeschreibung", "Beschreibung", clsARBEITSDIENSTItem::Prop::Beschreibung},
                   {"txtDatum", "Datum", clsARBEITSDIENSTItem::Prop::Datum, forms::Format::Date, forms::Required, 3,
                    10}},
        .columns = {{"STUNDEN", "Stunden", clsARBEITSDIENSTItem::Prop::STUNDEN, DataGridSortType::Numeric,
                     DataGridCellRule::AsIs, "##,###,##0.00"},
                    childRowDateColumn(clsARBEITSDIENSTItem::Prop::Datum, "Datum"),
                    {"BESCHREIBUNG", "Beschreibung", clsARBEITSDIENSTItem::Prop::Beschreibung, DataGridSortType::Text,
                     DataGridCellRule::AsIs, nullptr, 360}},
        // The entry belongs to the member and department of its membership; the member's key is taken again when
        // the entry is written (a member not saved yet has none now).
        .prepareNew =
            [](pattern::ItemBase &entry, pattern::CollectionBase &rows) {
                // The rows are expected to hang on a membership; with another parent the cast
                // gives null and the entry keeps its keys as they are.
                if (auto *membership = dynamic_cast<clsABTEILUNGENItem *>(rows.Parent())) {
                    entry.letByName(clsARBEITSDIENSTItem::Prop::ADR_INR, membership->ADR_INR());
                    // The membership's department number goes into the entry's ID_ABT; the two
                    // properties have different names but hold the same key.
                    entry.letByName(clsARBEITSDIENSTItem::Prop::ID_ABT, membership->NR_ABTEILUNG());
                }
            },
        .memberHeader = false,
        .readOnlyMessage = "Sie sind im Lesemodus. Bitte wechseln Sie zunächst in den Bearbeitungsmodus.",
        .printKey = "Arbeitsdienst",
        .printTooltip = "Arbeitsdienstliste drucken",
    };
    return kind;
}

} // namespace members::record

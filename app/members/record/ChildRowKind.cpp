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

ChildRowColumn childRowNumberColumn(const char *field)
{
    return {"Nr", "Nr", field, DataGridSortType::Numeric, DataGridCellRule::Trimmed};
}

ChildRowColumn childRowDateColumn(const char *key, const char *caption)
{
    return {key, caption, key, DataGridSortType::Date, DataGridCellRule::PositiveOnly, "dd.mm.yyyy"};
}

ChildRowField childRowDateField(const char *control, const char *caption, pattern::Property property)
{
    return {control, caption, property, forms::Format::Date, forms::NoFlags, 3, 10};
}

// The kind letter a new honour or function carries.
std::function<void(pattern::ItemBase &, pattern::CollectionBase &)> childRowKindLetter(const char *letter)
{
    return [letter](pattern::ItemBase &entry, pattern::CollectionBase &) {
        entry.letByName(QStringLiteral("ART"), QString::fromLatin1(letter));
    };
}

} // namespace

const ChildRowKind &honoursKind()
{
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
        .columns = {childRowNumberColumn("NR_EH"),
                    {"Ehrung", "Ehrung", nullptr, DataGridSortType::Text, DataGridCellRule::AsIs, nullptr, 240},
                    childRowDateColumn("DATUM1", "Ehrung am")},
        .name = [](const pattern::ItemBase &entry) { return static_cast<const clsEHRUNGENItem &>(entry).Ehrung(); },
        .prepareNew = childRowKindLetter("E"),
        .printKey = "Ehrungen",
    };
    return kind;
}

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
        .columns = {childRowNumberColumn("NR_FU"),
                    {"Name", "Funktion", nullptr, DataGridSortType::Text, DataGridCellRule::AsIs, nullptr, 240},
                    childRowDateColumn("DATUM1", "Ausübung von"),
                    childRowDateColumn("DATUM2", "Ausübung bis")},
        .name = [](const pattern::ItemBase &entry) { return static_cast<const clsFUNKTIONENItem &>(entry).Funktion(); },
        .prepareNew = childRowKindLetter("F"),
        .printKey = "Funktionen",
    };
    return kind;
}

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
        .columns = {childRowNumberColumn("NR"),
                    {"Art", "Art", nullptr, DataGridSortType::Text, DataGridCellRule::AsIs, nullptr, 200},
                    {"TEXT", "Wert", "KOMTEXT", DataGridSortType::Text, DataGridCellRule::AsIs, nullptr, 260}},
        .name =
            [](const pattern::ItemBase &entry) {
                return static_cast<const clsKOMMUNIKATIONItem &>(entry).KommunikationText();
            },
        // The address reads its phone numbers and mail addresses anew from its entries.
        .afterAccept =
            [](pattern::ItemBase &entry) {
                pattern::CollectionBase *rows = entry.ParentCollection();
                if (auto *address = rows ? qobject_cast<clsADRESSENItem *>(rows->Parent()) : nullptr)
                    address->ClearKommunikation();
            },
        .printKey = "Kommunikationen",
    };
    return kind;
}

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
        .columns = {childRowNumberColumn("NR"),
                    {"Art", "Art", nullptr, DataGridSortType::Text, DataGridCellRule::AsIs, nullptr, 240}},
        .name =
            [](const pattern::ItemBase &entry) { return static_cast<const clsMERKMALEItem &>(entry).MerkmalText(); },
        .printKey = "Merkmale",
    };
    return kind;
}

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
        .columns = {{"STUNDEN", "Stunden", "STUNDEN", DataGridSortType::Numeric, DataGridCellRule::AsIs,
                     "##,###,##0.00"},
                    childRowDateColumn("DATUM", "Datum"),
                    {"BESCHREIBUNG", "Beschreibung", "BESCHREIBUNG", DataGridSortType::Text, DataGridCellRule::AsIs,
                     nullptr, 360}},
        // The entry belongs to the member and department of its membership; the member's key is taken again when
        // the entry is written (a member not saved yet has none now).
        .prepareNew =
            [](pattern::ItemBase &entry, pattern::CollectionBase &rows) {
                if (auto *membership = dynamic_cast<clsABTEILUNGENItem *>(rows.Parent())) {
                    entry.letByName(clsARBEITSDIENSTItem::Prop::ADR_INR, membership->ADR_INR());
                    entry.letByName(clsARBEITSDIENSTItem::Prop::ID_ABT, membership->NR_ABTEILUNG());
                }
            },
        .memberHeader = false,
        .readOnlyMessage = "Sie sind im Lesemodus. Bitte wechselen Sie zunächst in den Bearbeitermodus.",
        .printKey = "Arbeitsdienst",
        .printTooltip = "Arbeitsdienstliste drucken",
    };
    return kind;
}

} // namespace members::record

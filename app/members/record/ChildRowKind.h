#pragma once
// What tells the kinds of child rows of the member record apart (honours, functions, communication entries,
// characteristics, and the work duty entries of a membership): names, grid columns, the fields of the entry dialog,
// the catalogue an entry is chosen from and what a new entry takes from its owner. One page (ChildRowPage) and one
// dialog (ChildRowDialog) serve every kind.

#include "forms/Binder.h"
#include "platform/DataGridTypes.h"

#include <functional>
#include <optional>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace pattern {
class CollectionBase;
class ItemBase;
} // namespace pattern

namespace members::record {

// A shown column of the grid, after the hidden "ColIndex" and "ID": filled from the item's property `field` (its
// class's `Prop` constant), or from the kind's catalogue name when `field` is empty.
struct ChildRowColumn
{
    const char *key;
    const char *caption;
    std::optional<pattern::Property> field;
    platform::DataGridSortType sort = platform::DataGridSortType::Text;
    platform::DataGridCellRule rule = platform::DataGridCellRule::AsIs;
    const char *format = nullptr;
    int width = 110; // pixels
};

// A field of the entry dialog beside the catalogue choice.
struct ChildRowField
{
    const char *control;
    const char *caption;
    pattern::Property property;
    forms::Format format = forms::Format::Text;
    unsigned flags = forms::NoFlags;
    int inputFormat = 0; // the input field's format: 0 text, 2 number, 3 date
    int maxLength = 0;
};

struct ChildRowKind
{
    const char *pageName;      // bapiEHRGRID
    const char *dialogName;    // fEhrungen
    const char *dialogCaption; // "Person eine Ehrung hinzufügen"
    const char *note;          // the dialog's line of explanation
    // The catalogue choice: the item's number property, the catalogue's kind in STAMM2, the catalogue window's page
    // and the combo field; numberProperty null for a kind without one (work duty).
    std::optional<pattern::Property> numberProperty;
    const char *art = nullptr;
    qint32 catalogueTyp = -1;
    const char *comboControl = nullptr;
    const char *comboCaption = nullptr;
    std::vector<ChildRowField> fields;
    std::vector<ChildRowColumn> columns;
    // The entry's catalogue name, for the column without field.
    std::function<QString(const pattern::ItemBase &)> name;
    // Sets what a new entry takes from its collection and its owner (kind letter, member, department).
    std::function<void(pattern::ItemBase &entry, pattern::CollectionBase &rows)> prepareNew;
    // Runs after the dialog accepted an entry.
    std::function<void(pattern::ItemBase &entry)> afterAccept;
    bool memberHeader = true;
    const char *readOnlyMessage = "Sie sind im Lesemodus, bitte wechseln Sie erst in den Bearbeitungsmodus.";
    // The print layout the list prints with, and the print button's tooltip.
    const char *printKey = nullptr;
    const char *printTooltip = "Stammdatenliste drucken";
};

const ChildRowKind &honoursKind();
const ChildRowKind &functionsKind();
const ChildRowKind &communicationKind();
const ChildRowKind &characteristicsKind();
const ChildRowKind &workDutyKind();

} // namespace members::record

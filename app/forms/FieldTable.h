#pragma once
// A page keeps its input fields as members of its struct `Fields`, made once by its constructor from a table. A row
// of the table names the member and the object name of its control, and how the field looks. FIELD spells the member
// and the name once, so that a misspelt field does not compile and the control keeps the name the binder and the
// tests find it by:
//
//   const forms::FieldRow<bapiADR1::Fields> fieldTable[] = {{FIELD(bapiADR1, txtName1), {"Nachname", 30}}, ...};
//   forms::makeFields(m_fields, fieldTable, [this](const char *name, const forms::FieldLook &look) { ... });

#include <cstddef>

class QWidget;
class basisTextbox;

#define FIELD(Page, member) CONTROL(Page::Fields, member)
// The same for a member of another struct of controls, such as a window's buttons.
#define CONTROL(Struct, member) &Struct::member, #member

namespace forms {

// How one input field looks: its caption, length, format, indentation and fixed choices.
struct FieldLook
{
    const char *caption;
    int maxLength = 0;
    int input = 0;              // the input field's format (controls::fmtText, ...)
    int indentation = 0;        // twips; 0 keeps the field's default
    const char *list = nullptr; // fixed entries "A;B" of a choice list
};

// One input field of a page: its member in the page's Fields, its object name and how it looks.
template <class Fields> struct FieldRow
{
    basisTextbox *Fields::*box;
    const char *name;
    FieldLook look;
};

// An input field as a table's row describes it: its object name, caption (none shown when empty), length, format,
// indentation and fixed choices (a combo field).
basisTextbox *newField(QWidget *parent, const char *name, const FieldLook &look);

// Makes each row's field, in the page's own way, into its member.
template <class Fields, std::size_t N, class Make>
void makeFields(Fields &fields, const FieldRow<Fields> (&table)[N], Make make)
{
    for (const FieldRow<Fields> &row : table)
        fields.*row.box = make(row.name, row.look);
}

} // namespace forms

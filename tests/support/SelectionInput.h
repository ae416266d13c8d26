#pragma once
// Choosing a saved selection as the user does: a click on the selection field's "Wählen", in the list of selections
// a click on the row of its title, then "Übernehmen".

#include "UserInput.h"

#include "selection/bapiSEL_GRID.h"
#include "selection/fSelektionen.h"

namespace userinput {

// False when no list of selections opened, no row shows the title (the list is then closed) or the field does not
// show the chosen title afterwards (followed by the department asked for, where the dialog asks).
[[nodiscard]] inline bool chooseSelection(basisTextbox &selectionField, const QString &title)
{
    bool taken = false;
    const platform::FormHandler previous = platform::setFormHandler([&](QDialog &form) {
        auto *chooser = dynamic_cast<selectionscreens::fSelektionen *>(&form);
        if (!chooser)
            return;
        form.show();
        taken = clickRowShowing(*chooser->list()->grid(), QStringLiteral("Titel"), title) &&
                clickButton(form, "cmdUebernehmen");
        if (!taken)
            form.reject();
    });
    const bool clicked = selectionField.button() && clickAtCentre(*selectionField.button());
    platform::setFormHandler(previous);
    return clicked && taken && selectionField.Text().startsWith(title);
}

} // namespace userinput

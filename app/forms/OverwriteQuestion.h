#pragma once
// What every save of an item read earlier does when another user saved its row since: the question whether to write
// over that version, and on "Ja" the item's changes rebased on the row as stored now, so that the change history names
// the values they replace. The edit forms, the print dialogs and the run screens all ask it here.

class QWidget;

namespace pattern {
class ItemBase;
}

namespace forms {

enum class Overwrite {
    NotAsked, // nobody saved the row since it was read: the save writes as it is
    Yes,      // the item holds the stored row with the user's changes on top
    No        // the user said "Nein", or the row is gone meanwhile (the user was told): nothing is to be written
};

// When another user saved the item's row since it was read: "Die Daten wurden mittlerweile von einem anderen Benutzer
// geändert. Möchten Sie trotzdem speichern?" (Yes/No, No preselected, "Frage"). "Ja" rebases the item's changes on
// the row as stored now; a row deleted meanwhile is told ("Hinweis") and answers No, and so does one that could not be
// read (the error is reported). The item is as it was after No. Both boxes open over the window of `asking`.
Overwrite askBeforeWritingOver(pattern::ItemBase &item, QWidget *asking);

} // namespace forms

/*
 * Keeps a number field and a catalogue combo in step, in both directions, and restores the choice
 * after the catalogue was edited.
 */
#include "members/CatalogueChoice.h"

#include "controls/basisTextbox.h"
#include "members/catalogues/CatalogueWindow.h"
#include "platform/MessageBoxes.h"

namespace members {

bool chooseByNumber(basisTextbox &number, basisTextbox &combo)
{
    const QString typed = number.Text().trimmed();
    // An empty field is accepted and leaves the combo as it is. Text that is not a number becomes
    // 0 through toInt and is looked up as such.
    if (typed.isEmpty() || combo.GoToValue(typed.toInt()))
        return true;
    platform::MsgBox(QStringLiteral("Diese Nr ist ungültig. bitte geben Sie eine andere Nummer ein oder wählen Sie "
                                    "aus der Auswahlliste."),
                     platform::vbInformation, platform::noticeTitle);
    number.setText(QString());
    number.setFocus();
    return false;
}

void showChosenNumber(basisTextbox &number, const basisTextbox &combo)
{
    // A combo without a numeric key gives 0, which empties the field.
    const qint32 chosen = combo.TagValue().toInt();
    number.setText(chosen > 0 ? QString::number(chosen) : QString());
}

void editCatalogue(basisTextbox &combo, qint32 typ, QWidget *parent)
{
    // Both are noted before the window opens, because loading the list again may lose them.
    const QString chosen = combo.TagValue();
    const QString text = combo.Text();
    members::catalogues::showCatalogueWindow(typ, parent);
    combo.LoadDataForCombo();
    // A list of keys chooses the entry it held again; a list of names keeps the text.
    if (!chosen.isEmpty())
        combo.GoToValue(chosen.toInt());
    else
        combo.setText(text);
}

} // namespace members

/*
 * Asks for what a stored selection leaves open and then has it build its statement. The key date
 * comes first and is set on the selection, then each criterion with a variable gets its answer,
 * and only after that is the formula read, since it depends on those answers. An empty result
 * means that a question was cancelled.
 */
#include "selection/SelectionVariables.h"

#include "controls/basisTextbox.h"
#include "controls/fStichtag.h"
#include "platform/Dialogs.h"
#include "platform/WaitIndicator.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/selection/clsSELEKTIONEN.h"
#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"

#include <QLabel>

namespace selectionscreens {

namespace {

const QString variablesKeyDate = QStringLiteral("{STICHTAG}");

// The value asked for one variable; empty after "Abbrechen".
QString askVariable(const QString &value, int inputFormat, QWidget *parent)
{
    // An empty answer is asked again in a new dialog, so an empty return value can only mean
    // cancelled.
    for (;;) {
        fStichtag question(parent);
        question.setWindowTitle(QStringLiteral("Variable eingeben"));
        // The outer braces are cut off for the label: "{Ort}" has 5 characters, and the 3 from
        // position 1 give "Ort". A text under 3 characters has nothing between the braces and is
        // shown as it is.
        question.lblStichtag()->setText(value.size() < 3 ? value : value.mid(1, value.size() - 2));
        question.txtSTICHTAG()->setCaption(QString());
        question.txtSTICHTAG()->setInputFormat(inputFormat);
        if (platform::ShowModal(question) != QDialog::Accepted)
            return QString();
        const QString answer = question.txtSTICHTAG()->Text();
        if (!answer.isEmpty())
            return answer;
    }
}

} // namespace

QString GetSelektionSQL(clsSELEKTIONENItem &selection, bool wantFormel2, QWidget *parent)
{
    // The wait indicator is taken down before modal questions may open.
    platform::HideBitteWarten();
    // The formula without the answers filled in is searched, so the date is asked once however
    // many criteria use it.
    if (selection.Formel(false).contains(variablesKeyDate, Qt::CaseInsensitive)) {
        fStichtag question(parent);
        question.lblStichtag()->hide();
        if (platform::ShowModal(question) != QDialog::Accepted)
            return QString();
        // The key date is stored as the first moment of the chosen day.
        selection.setStichtag(question.Stichtag.startOfDay());
    }
    const auto levels = selection.Ebenen();
    for (int i = 1; i <= levels->CountAll(); ++i) {
        const auto criteria = levels->Item(i)->Kriterien();
        for (int j = 1; j <= criteria->CountAll(); ++j) {
            const auto criterion = criteria->Item(j);
            const QString value = criterion->WERT1();
            // Only a first value with both braces is a variable. One that is just the key date
            // placeholder, in upper or lower case, was answered above and is not asked again.
            if (!value.contains(QLatin1Char('{')) || !value.contains(QLatin1Char('}')) ||
                value.compare(variablesKeyDate, Qt::CaseInsensitive) == 0)
                continue;
            const auto field = criterion->Feld();
            // Types 0 to 3 serve directly as the input format, so type 3 asks for a date; higher
            // types, or a criterion without a field, are asked as text.
            const int format = field && field->DATENTYP() <= 3 ? field->DATENTYP() : 0;
            criterion->VariablenWert = askVariable(value, format, parent);
            // Answers given before the cancelled question stay in their criteria; a later call
            // asks for them all again.
            if (criterion->VariablenWert.isEmpty())
                return QString();
        }
    }
    return wantFormel2 ? selection.Formel2() : selection.Formel(true);
}

} // namespace selectionscreens

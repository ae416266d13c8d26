/*
 * Reads the department numbers that occur among a selection's members, loads the matching entries
 * and lets the user pick one in a modal dialog. The steps feed one another: the address keys
 * restrict the first query, its numbers restrict the second, and the collection from that one is
 * handed to the picker. An empty result from either of the first two steps ends the function with
 * the field and the department text untouched.
 */
#include "selection/DepartmentQuestion.h"

#include "controls/basisTextbox.h"
#include "controls/fAbtWaehlen.h"
#include "platform/BasicConversions.h"
#include "platform/Dialogs.h"
#include "platform/WaitIndicator.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include <QLabel>
#include <QListWidget>

namespace selectionscreens {

void XX_AbteilungWaehlen(clsSELEKTIONENItem *selection, basisTextbox &selectionField, QString &abteilungen,
                         QWidget *parent)
{
    clsApplication *root = basAllgemein::currentApplication();
    if (!selection || !root)
        return;
    platform::ShowBitteWarten();
    // Takes the wait indicator down on each early return below; the normal path hides it sooner,
    // before the dialog opens.
    const struct HideWait
    {
        ~HideWait() { platform::HideBitteWarten(); }
    } hideWait;
    // The keys are the selection's own numbers, read from the database: nothing typed reaches the statement.
    const QString members = selection->ADR_INRListe();
    if (members.isEmpty())
        return;
    const DBRecordsetPtr rows = root->GetResultset(
        QStringLiteral("SELECT DISTINCT NR_ABTEILUNG FROM ABTEILUNGEN WHERE ADR_INR IN (%1)").arg(members));
    if (!rows)
        return;
    QStringList numbers;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
        numbers << QString::number(conv::CLng(rows->FieldValue(QStringLiteral("NR_ABTEILUNG"))));
    if (numbers.isEmpty())
        return;
    auto departments = std::make_shared<clsSTAMM1>();
    departments->setParent(root);
    departments->OpenCollection(
        QStringLiteral("SELECT * FROM STAMM1 WHERE NR IN (%1) AND ART='A' order by NR ASC").arg(numbers.join(',')), 0);
    fAbtWaehlen picker(parent);
    picker.setParentObj(departments);
    picker.lblBeschriftung()->setText(
        QString::fromUtf8("Bitte wählen Sie die Abteilung die verwendet werden soll. Klicken Sie auf Abbrechen wenn "
                          "alle Abteilungen berücksichtigt werden sollen."));
    platform::HideBitteWarten();
    platform::ShowModal(picker);
    // A negative number means that no single department was chosen, so 0 would still count as a
    // choice. The note is appended, so the field must already hold the selection's title.
    if (picker.AbteilungsNr < 0) {
        selectionField.setText(selectionField.Text() + QStringLiteral(" (Alle Abteilungen!)"));
        abteilungen.clear();
    } else {
        const QListWidgetItem *chosen = picker.lstAbteilung()->currentItem();
        selectionField.setText(selectionField.Text() + QStringLiteral(" (Abt: ") +
                               (chosen ? chosen->text() : QString::number(picker.AbteilungsNr)) + QLatin1Char(')'));
        abteilungen = QString::number(picker.AbteilungsNr);
    }
}

} // namespace selectionscreens

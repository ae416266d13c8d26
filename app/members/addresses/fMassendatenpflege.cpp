/*
 * Collects a dictionary field, an optional value range, a new value and a scope, and passes them
 * to clsApplication::Massendatenpflege in one call. Choosing a field runs chooseField, which
 * unlocks the three value fields and shapes them for that field; deleting the choice locks and
 * empties them. cmdAusfuehren_Click checks the entries and the right, asks for confirmation, runs
 * the update and, after a postal field changed, opens the address reorganisation before the result
 * is shown. m_picked and m_abteilung are filled by the selection button and read again when the
 * run starts.
 */
#include "members/addresses/fMassendatenpflege.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/AddressLookups.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "members/MemberRights.h"
#include "members/MV_fAufgaben.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "selection/SelectionFields.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace members::addresses {

namespace {

// Restricts the choice to dictionary rows flagged KZMASSENDATENPFLEGE. The caption is shown and
// the ID is the key, which cmdAusfuehren_Click reads back through Caption2().
const forms::PickList fMassendatenpflegeFields = {
    "SELECT CAPTION, SPARTE, ID FROM FELDER WHERE KZMASSENDATENPFLEGE = TRUE ORDER BY CAPTION ASC", "CAPTION", "ID",
    "CAPTION;Name|SPARTE;Bereich", "CAPTION"};

// Address fields whose change the derived address columns must follow.
bool fMassendatenpflegeIsPostalField(const QString &caption)
{
    // The match is exact after trimming and upper-casing: " plz " counts, "PLZ Postfach" does not.
    // Qt turns ß into SS here, so "Straße" matches STRASSE.
    const QString upper = caption.trimmed().toUpper();
    return upper == QLatin1String("LAND") || upper == QLatin1String("PLZ") || upper == QLatin1String("ORT") ||
           upper == QLatin1String("STRASSE");
}

// What a value field stands for: the key of the chosen entry where the field shows a name for it, else its text.
QString fMassendatenpflegeValue(const basisTextbox &value)
{
    // A field is keyed when its key column differs from the column it shows. With NAME shown and
    // ID as key, an entry whose Caption2() is "12" yields "12"; with the same column for both, the
    // visible text is used.
    const bool keyed = !value.AuswahlReturnKeyField().isEmpty() &&
                       value.AuswahlReturnKeyField().compare(value.AuswahlReturnField(), Qt::CaseInsensitive) != 0;
    // An emptied field falls through to its empty text, so a key still held in Caption2() is not
    // used.
    if (keyed && !value.Text().isEmpty()) {
        const QString key = value.Caption2().trimmed();
        // The key -99 is handed on as an empty value.
        return key == QLatin1String("-99") ? QString() : key;
    }
    return value.Text();
}

} // namespace

fMassendatenpflege::fMassendatenpflege(clsApplication *application, QWidget *parent)
    : QDialog(parent), m_application(application)
{
    setObjectName(QStringLiteral("fMassendatenpflege"));
    setWindowTitle(QStringLiteral("Massendatenpflege"));
    m_txtFELD = members::newField(this, "txtFELD", "Feld", 4, 0);
    forms::setPickList(*m_txtFELD, fMassendatenpflegeFields);
    connect(m_txtFELD, &basisTextbox::ItemSelected, this,
            [this](const QVariant &id, bool &) { chooseField(qint32(id.toLongLong())); });
    // Without a field there is nothing to shape the values by, so deleting the choice brings back
    // the locked, empty state the dialog starts in.
    connect(m_txtFELD, &basisTextbox::AfterDeleted, this, [this] { lockValues(true); });
    m_txtWERTVON = members::newField(this, "txtWERTVON", "Wert von");
    m_txtWERTBIS = members::newField(this, "txtWERTBIS", "Wert bis");
    m_txtNEUERWERT = members::newField(this, "txtNEUERWERT", "Neuer Wert");
    m_optSelektion = new QRadioButton(QStringLiteral("Selektion"), this);
    m_optSelektion->setObjectName(QStringLiteral("optSelektion"));
    m_optAlleMitglieder = new QRadioButton(QStringLiteral("Alle Mitglieder"), this);
    m_optAlleMitglieder->setObjectName(QStringLiteral("optAlleMitglieder"));
    m_optAlleMitglieder->setChecked(true);
    m_txtSelektion = controls::inputField(this, QStringLiteral("txtSelektion"), QString());
    m_txtSelektion->setShowLabel(false);
    m_txtSelektion->setButtonCaption(QStringLiteral("Wählen"));
    m_txtSelektion->setReadOnly(true);
    // The button's field opens up only with "Selektion". Switching back to "Alle Mitglieder" keeps
    // the picked entry in place; cmdAusfuehren_Click ignores it in that case.
    connect(m_optSelektion, &QRadioButton::toggled, m_txtSelektion,
            [this](bool on) { m_txtSelektion->setReadOnly(!on); });
    connect(m_txtSelektion, &basisTextbox::ButtonClick, this, &fMassendatenpflege::txtSelektion_ButtonClick);
    const DialogButtons buttons =
        okCancelRow(this, true, QStringLiteral("Ausführen!"), QStringLiteral("cmdAusfuehren"));
    forms::column(this, {m_txtFELD, forms::group("Wertebereich", {m_txtWERTVON, m_txtWERTBIS}), m_txtNEUERWERT,
                         forms::group("Datenauswahl",
                                      {m_optAlleMitglieder, forms::row({m_optSelektion, forms::wide(m_txtSelektion)})}),
                         forms::stretch, buttons.row});
    resize(480, 360);
    lockValues(true);
    connect(buttons.ok, &QPushButton::clicked, this, &fMassendatenpflege::cmdAusfuehren_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fMassendatenpflege::cmdAbbrechen_Click);
}

// Locking also empties the values, so none entered for one field remains once no field is chosen.
// Unlocking changes no text.
void fMassendatenpflege::lockValues(bool locked)
{
    for (basisTextbox *value : {m_txtWERTVON, m_txtWERTBIS, m_txtNEUERWERT}) {
        value->setReadOnly(locked);
        if (locked)
            value->setText(QString());
    }
}

void fMassendatenpflege::chooseField(qint32 id)
{
    const auto field = selectionscreens::dictionaryField(id);
    // An ID the dictionary does not know is treated like no choice: the values are locked and
    // emptied.
    if (!field) {
        lockValues(true);
        return;
    }
    lockValues(false);
    // Every value is entered as the field asks; the other control kinds are only unlocked.
    if (field->CONTROLTYP() == 0 || field->CONTROLTYP() == 1) {
        for (basisTextbox *value : {m_txtWERTVON, m_txtWERTBIS, m_txtNEUERWERT})
            selectionscreens::shapeValueField(*value, field.get());
    }
    m_txtWERTVON->setFocus();
}

void fMassendatenpflege::cmdAusfuehren_Click()
{
    const qint32 field = m_txtFELD->Caption2().toInt();
    const bool bySelection = m_optSelektion->isChecked();
    // Text() of the pick field is not enough; its key must be a positive number. Field 8888 is
    // turned away like a missing one, and "Selektion" needs a picked entry with a positive key.
    // Empty range or new values pass.
    if (field <= 0 || field == 8888 || (bySelection && m_txtSelektion->Caption2().toInt() <= 0)) {
        platform::MsgBox(
            QStringLiteral("Es sind nicht alle Mussfelder ausgefüllt. Bitte korrigieren Sie Ihre Eingaben."),
            platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    // The right is checked before the warning, so the question is put only to users who may run
    // the update.
    if (!members::mayChange(members::RechtAdresseAendern))
        return;
    if (platform::MsgBox(QStringLiteral("Achtung! Sie starten eine Massendatenpflege - die dadurch resultierenden "
                                        "Änderungen können nicht rückgängig gemacht werden. Sind Sie sicher, dass Sie "
                                        "fortfahren möchten?\nHINWEIS: Bei bestimmten Feldern muss eine "
                                        "Reorganisation der Adressen vorgenommen werden, das dauert je nach "
                                        "Rechenleistung mehrere Minuten."),
                         platform::vbYesNo | platform::vbCritical | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    // Stays null for "Alle Mitglieder", even if a selection was picked earlier; the department
    // passed below is left empty for the same reason.
    const std::shared_ptr<clsSELEKTIONENItem> selection = bySelection ? m_picked.Selektion(*m_txtSelektion) : nullptr;
    platform::ShowBitteWarten();
    m_changed = m_application->Massendatenpflege(
        selection.get(), field, fMassendatenpflegeValue(*m_txtWERTVON), fMassendatenpflegeValue(*m_txtWERTBIS),
        fMassendatenpflegeValue(*m_txtNEUERWERT), bySelection ? m_abteilung : QString());
    // Hidden before the dialogs that follow, since the reorganisation and the result message wait
    // for the user.
    platform::HideBitteWarten();
    // The caption decides, not the field ID. An update that changed no row needs no
    // reorganisation, so the count is tested too.
    if (fMassendatenpflegeIsPostalField(m_txtFELD->Text()) && m_changed > 0) {
        MV_fAufgaben reorganisation(m_application, this);
        // Limits the reorganisation to the selection's own statement; without a selection BasisSQL
        // keeps its default.
        if (selection)
            reorganisation.BasisSQL = selection->Formel2();
        // The task is set up before the dialog is shown, and the reload follows once the modal
        // dialog has closed, so it sees the rewritten address columns.
        reorganisation.Aufgaben(1, 0);
        platform::ShowModal(reorganisation);
        m_application->Reload(false, true);
    }
    platform::MsgBox(QStringLiteral("Es wurden %1 Datensätze geändert.").arg(m_changed), platform::vbInformation,
                     QStringLiteral("Hinweis"));
    // Set after any run, also one that changed 0 rows; ChangedRows() tells the two apart.
    m_cancel = false;
    accept();
}

void fMassendatenpflege::txtSelektion_ButtonClick()
{
    // The field receives the picked entry and m_abteilung the department, so the two must be used
    // as a pair.
    m_picked.pick(*m_txtSelektion, m_abteilung, true, this);
}

void fMassendatenpflege::cmdAbbrechen_Click()
{
    m_cancel = true;
    reject();
}

} // namespace members::addresses

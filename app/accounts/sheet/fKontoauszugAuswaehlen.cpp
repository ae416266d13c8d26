/*
 * Asks for the period whose account data go into a document and returns it as a pair of dates. The
 * fields reach DatumVON and DatumBIS only through OK with two valid dates; zero dates there mean
 * that no period was chosen. askLetterPeriod runs the whole exchange: it presets the remembered
 * range, shows the dialog and remembers a confirmed range for the next time.
 */
#include "accounts/sheet/fKontoauszugAuswaehlen.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "platform/BasicConversions.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "shell/RegistryOptions.h"

#include <QLabel>

namespace accounts::sheet {

// Both results start as zero dates, so a dialog that was never confirmed reads as no period.
fKontoauszugAuswaehlen::fKontoauszugAuswaehlen(QWidget *parent)
    : QDialog(parent), DatumVON(conv::zeroDate().startOfDay()), DatumBIS(conv::zeroDate().startOfDay()),
      m_von(controls::inputField(this, QStringLiteral("txtBuchungVon"), QStringLiteral("Buchungsdatum von"),
                                 controls::fmtDate)),
      m_bis(controls::inputField(this, QStringLiteral("txtBuchungBis"), QStringLiteral("Buchungsdatum bis"),
                                 controls::fmtDate))
{
    setObjectName(QStringLiteral("fKontoauszugAuswaehlen"));
    setWindowTitle(QStringLiteral("Kontoauszug"));
    for (basisTextbox *field : {m_von, m_bis}) {
        field->setMaxLength(10);
        field->setIndentation(2000);
    }
    auto *question =
        new platform::PlainLabel(QStringLiteral("Welche Kontodaten sollen im Dokument verwendet werden?"), this);
    question->setObjectName(QStringLiteral("lblFrage"));
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("OK"), QStringLiteral("cmdSpeichern"));
    forms::column(this, {question, m_von, m_bis, forms::stretch, buttons.row});
    connect(buttons.ok, &QPushButton::clicked, this, &fKontoauszugAuswaehlen::cmdSpeichern_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fKontoauszugAuswaehlen::reject);
}

// Both dates are required. If either is invalid, the dialog stays open with the input as typed and
// the results unchanged.
void fKontoauszugAuswaehlen::cmdSpeichern_Click()
{
    // The order of the two dates is the caller's affair: a range entered backwards is taken as it stands.
    if (!conv::IsDate(m_von->Text()) || !conv::IsDate(m_bis->Text())) {
        platform::MsgBox(QStringLiteral("Bitte geben Sie einen gültigen Datumsbereich ein."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return;
    }
    DatumVON = conv::CDate(m_von->Text());
    DatumBIS = conv::CDate(m_bis->Text());
    accept();
}

void fKontoauszugAuswaehlen::reject()
{
    // Escape and the close box count as "Abbrechen".
    DatumVON = conv::zeroDate().startOfDay();
    DatumBIS = conv::zeroDate().startOfDay();
    QDialog::reject();
}

// Returns two invalid dates when no period was chosen, and then leaves the remembered range
// untouched.
std::pair<QDateTime, QDateTime> askLetterPeriod(QWidget *parent)
{
    fKontoauszugAuswaehlen dialog(parent);
    dialog.txtBuchungVon()->setText(shell::BuchungsdatumVon().date().toString(QStringLiteral("dd.MM.yyyy")));
    dialog.txtBuchungBis()->setText(shell::BuchungsdatumBis().date().toString(QStringLiteral("dd.MM.yyyy")));
    platform::ShowModal(dialog);
    // The dates alone decide, not the dialog's result code, which is why reject has to reset them.
    const auto given = [](const QDateTime &value) { return value.isValid() && !conv::isZeroDate(value); };
    if (!given(dialog.DatumVON) || !given(dialog.DatumBIS))
        return {};
    shell::setBuchungsdatumVon(dialog.DatumVON);
    shell::setBuchungsdatumBis(dialog.DatumBIS);
    return {dialog.DatumVON, dialog.DatumBIS};
}

} // namespace accounts::sheet

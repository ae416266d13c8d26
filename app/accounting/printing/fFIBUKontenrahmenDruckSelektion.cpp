/*
 * Asks for a range of account numbers in a modal dialog and hands it to the chart-of-accounts
 * report. Print_Kontenplan runs the dialog, reads both bounds once it was accepted and only then
 * starts the printout. The bounds are held as text in the two fields and become numbers when they
 * are read.
 */
#include "accounting/printing/fFIBUKontenrahmenDruckSelektion.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "platform/BasicConversions.h"
#include "platform/Dialogs.h"
#include "platform/PlainText.h"

#include <QLabel>
#include <QPushButton>

namespace accounting::printing {

namespace {

// An account number has at most nine digits, so a typed bound always fits.
constexpr int accountDigits = 9;

// Text that CLng reports as unusable gives `otherwise`; a converted number is returned as it
// stands, so a typed 0 remains 0 and is not replaced by the default.
qint32 boundOf(const basisTextbox &field, qint32 otherwise)
{
    bool ok = false;
    const qint32 number = conv::CLng(field.Text(), &ok);
    return ok ? number : otherwise;
}

} // namespace

fFIBUKontenrahmenDruckSelektion::fFIBUKontenrahmenDruckSelektion(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fFIBUKontenrahmenDruckSelektion"));
    setWindowTitle(QStringLiteral("Selektion"));
    auto *beschriftung = new platform::PlainLabel(
        QStringLiteral("Hier können Sie den Ausdruck des Kontenplanes nach Konten einschränken."), this);
    beschriftung->setObjectName(QStringLiteral("lblBeschriftung"));
    beschriftung->setWordWrap(true);
    m_von =
        controls::inputField(this, QStringLiteral("txtVON"), QStringLiteral("Kontonummer ab:"), controls::fmtInteger);
    m_bis =
        controls::inputField(this, QStringLiteral("txtBIS"), QStringLiteral("Kontonummer bis:"), controls::fmtInteger);
    // The limit keeps the largest entry at 999999999, below the 2147483647 a qint32 can hold.
    for (basisTextbox *field : {m_von, m_bis})
        field->setMaxLength(accountDigits);
    m_von->setText(QStringLiteral("1"));
    m_bis->setText(QStringLiteral("9999"));
    const DialogButtons buttons =
        okCancelRow(this, true, QStringLiteral("Druck starten"), QStringLiteral("cmdStarten"));
    forms::column(this, {beschriftung, m_von, m_bis, forms::stretch, buttons.row});
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(380, 180);
}

qint32 fFIBUKontenrahmenDruckSelektion::firstAccount() const
{
    return boundOf(*m_von, 1);
}

qint32 fFIBUKontenrahmenDruckSelektion::lastAccount() const
{
    return boundOf(*m_bis, 9999);
}

bool Print_Kontenplan(const accreports::AccountingClub &club, QWidget *parent)
{
    // Declared outside the inner block because the dialog and its fields are destroyed at the
    // block's end, before the report starts.
    qint32 first = 0, last = 0;
    {
        fFIBUKontenrahmenDruckSelektion dialog(parent);
        platform::ShowModal(dialog);
        if (dialog.result() != QDialog::Accepted)
            return false;
        first = dialog.firstAccount();
        last = dialog.lastAccount();
    }
    return accreports::printKontenplan(club, first, last);
}

} // namespace accounting::printing

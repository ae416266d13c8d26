/*
 * Shows a list with "OK" and "Abbrechen" and records in Cancel how the dialog was left. The list
 * starts empty and is filled and read through lstWerte; no code here looks at the chosen line.
 */
#include "controls/fAuswahl.h"

#include "controls/DialogButtons.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

fAuswahl::fAuswahl(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fAuswahl"));
    setWindowTitle(QStringLiteral("Bitte wählen"));

    m_lstWerte = new QListWidget(this);
    m_lstWerte->setObjectName(QStringLiteral("lstWerte"));
    const DialogButtons buttons = okCancelRow(this);
    m_cmdOK = buttons.ok;
    m_cmdAbbrechen = buttons.cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lstWerte, 1);
    layout->addLayout(buttons.row);

    connect(m_cmdOK, &QPushButton::clicked, this, &fAuswahl::cmdOK_Click);
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &fAuswahl::cmdAbbrechen_Click);
}

fAuswahl::~fAuswahl() = default;

void fAuswahl::cmdOK_Click()
{
    Cancel = false;
    accept();
}

void fAuswahl::cmdAbbrechen_Click()
{
    // Uses the override below, so that the button and Escape leave the same state.
    reject();
}

void fAuswahl::reject()
{
    // A window closed without "OK" must not pass the preselected line off as the user's choice.
    Cancel = true;
    QDialog::reject();
}

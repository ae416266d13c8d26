/*
 * Asks for a person's names and birth date and looks for a stored address that matches before a
 * new one is made. cmdOK_Click checks that the entries are complete, runs the search and keeps its
 * result in m_vorhanden. The dialog is accepted whether or not a match was found, so the caller
 * reads Cancel() first and then KZVorhanden(). The entries stay readable through the getters.
 */
#include "members/record/fDoppelpruefung.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QCheckBox>
#include <QLabel>

namespace {

// Wide enough for the bold captions in the platform's font.
constexpr int fDoppelpruefungIndentation = 1600;

} // namespace

fDoppelpruefung::fDoppelpruefung(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fDoppelpruefung"));
    setWindowTitle(QStringLiteral("Neuanlage - Doppelprüfung"));
    setModal(true);
    auto *explanation =
        new QLabel(QStringLiteral("Damit nicht versehentlich doppelte Adressen / Mitglieder erfaßt werden, wird anhand "
                                  "der nachstehenden Eingaben zunächst auf bereits vorhandene Adressen überprüft."),
                   this);
    explanation->setObjectName(QStringLiteral("Label1"));
    explanation->setWordWrap(true);
    m_chkNichtMitglied = new basisCheckbox(this);
    m_chkNichtMitglied->setObjectName(QStringLiteral("chkNichtMitglied"));
    m_chkNichtMitglied->setCaption(QStringLiteral("Nicht-Mitglied erfassen"));
    // Builds the three inputs alike. The caption is read as UTF-8, the object name as Latin-1, so
    // names have to stay within that character set.
    const auto field = [this](const char *name, const char *caption, int maxLength) {
        auto *box = new basisTextbox(this);
        box->setObjectName(QLatin1String(name));
        box->setCaption(QString::fromUtf8(caption));
        box->setMaxLength(maxLength);
        box->setNotNull(true);
        box->setIndentation(fDoppelpruefungIndentation);
        return box;
    };
    m_txtVorname = field("txtVorname", "Vorname", 15);
    m_txtNachname = field("txtNachname", "Nachname", 30);
    // Ten characters hold a full date such as 31.12.1999.
    m_txtGeburtsdatum = field("txtGeburtsdatum", "Geburtsdatum", 10);
    m_txtGeburtsdatum->setInputFormat(controls::fmtDate);
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Prüfen"));
    forms::column(this, {explanation, m_chkNichtMitglied, m_txtVorname, m_txtNachname, m_txtGeburtsdatum,
                         forms::stretch, buttons.row});
    resize(460, 260);
    connect(buttons.ok, &QPushButton::clicked, this, &fDoppelpruefung::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fDoppelpruefung::cmdAbbrechen_Click);
}

QString fDoppelpruefung::Vorname() const
{
    return m_txtVorname->Text();
}

QString fDoppelpruefung::Nachname() const
{
    return m_txtNachname->Text();
}

QString fDoppelpruefung::Geburtsdatum() const
{
    return m_txtGeburtsdatum->Text();
}

bool fDoppelpruefung::NichtMitglied() const
{
    return m_chkNichtMitglied->checkBox()->isChecked();
}

void fDoppelpruefung::cmdOK_Click()
{
    // A non-member needs only a surname; a member needs first name, surname and birth date.
    // Incomplete input leaves the dialog open with m_cancel and m_vorhanden unchanged.
    const bool complete = NichtMitglied() ? !Nachname().isEmpty()
                                          : !Vorname().isEmpty() && !Nachname().isEmpty() && !Geburtsdatum().isEmpty();
    if (!complete) {
        platform::MsgBox(
            QStringLiteral("Bitte geben Sie Vornamen, Nachnamen und ein Geburtsdatum (nur bei Mitgliedern) ein, "
                           "um die Prüfung vornehmen zu können."),
            platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    // Both results are stored before accept(), because accept() ends the modal run and the caller
    // reads them afterwards. m_cancel starts as true, so closing the window without either button
    // counts as cancelled.
    m_vorhanden = XF_Doppelpruefung();
    m_cancel = false;
    accept();
}

void fDoppelpruefung::cmdAbbrechen_Click()
{
    m_vorhanden = false;
    m_cancel = true;
    reject();
}

bool fDoppelpruefung::XF_Doppelpruefung() const
{
    // A list of its own on the club: the check is one statement, and the club's whole list is not needed for it.
    clsADRESSEN addresses;
    addresses.setParent(basAllgemein::currentApplication());
    // For a non-member the birth date is passed as empty text even if something was typed into the
    // field, since it is not a required entry there.
    return addresses.Doppelpruefung(Vorname(), Nachname(), NichtMitglied() ? QString() : Geburtsdatum());
}

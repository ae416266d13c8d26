#pragma once
// "Neuanlage - Doppelprüfung": before a new address is made the user names the person, and the stored addresses
// (former members included) are searched for it, so that nobody is entered twice.

#include <QDialog>

class basisCheckbox;
class basisTextbox;

class fDoppelpruefung : public QDialog
{
    Q_OBJECT
public:
    explicit fDoppelpruefung(QWidget *parent = nullptr);

    // True when the user left with "Abbrechen" (also when the dialog was closed otherwise).
    bool Cancel() const { return m_cancel; }
    // True when an address with these entries exists.
    bool KZVorhanden() const { return m_vorhanden; }
    QString Vorname() const;
    QString Nachname() const;
    QString Geburtsdatum() const;
    bool NichtMitglied() const;

    void cmdOK_Click();
    void cmdAbbrechen_Click();

private:
    bool XF_Doppelpruefung() const;

    basisCheckbox *m_chkNichtMitglied;
    basisTextbox *m_txtVorname;
    basisTextbox *m_txtNachname;
    basisTextbox *m_txtGeburtsdatum;
    bool m_cancel = true;
    bool m_vorhanden = false;
};

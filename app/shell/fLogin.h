#pragma once
// The login of a club: name and password, with the club's name and folder for orientation. On a club without users
// the name and password create the first administrator: the dialog says so and asks for the password twice.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class fLogin : public QDialog
{
    Q_OBJECT
public:
    explicit fLogin(QWidget *parent = nullptr);

    QString Username() const;
    QString Pwd() const;
    // True after "Abbrechen" or the close box; false after "OK".
    bool Cancel() const { return m_cancel; }
    bool ReadOnly() const { return m_readOnly; }
    bool IsDirty() const { return false; }
    void LoadRes();
    // Whether the name and password typed here create the club's first administrator.
    void setFirstUser(bool first);
    bool FirstUser() const { return m_firstUser; }

    QLineEdit *txtName() const { return m_txtName; }
    QLineEdit *txtPasswort() const { return m_txtPasswort; }
    QLineEdit *txtPasswortWiederholen() const { return m_txtPasswort2; }
    QLabel *lblHinweis() const { return m_lblHinweis; }
    QLabel *lblVerein() const { return m_lblVerein; }
    QLabel *lblPfad() const { return m_lblPfad; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdAbbrechen() const { return m_cmdAbbrechen; }

    void cmdOK_Click();
    void cmdAbbrechen_Click();

protected:
    void reject() override;

private:
    bool m_cancel = true;
    bool m_readOnly = true;
    bool m_firstUser = false;
    QLabel *m_lblName;
    QLabel *m_lblPasswort;
    QLabel *m_lblVerzeichnis;
    QLabel *m_lblPfadCaption;
    QLineEdit *m_txtName;
    QLineEdit *m_txtPasswort;
    QLabel *m_lblVerein;
    QLabel *m_lblPfad;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdAbbrechen;
    QLabel *m_lblHinweis;
    QLabel *m_lblPasswort2;
    QLineEdit *m_txtPasswort2;
};

#pragma once
// The modal "Bitte wählen" dialog: the user chooses one line of a list the caller filled; the caller reads the
// chosen line's position from lstWerte.

#include <QDialog>

class QListWidget;
class QPushButton;

class fAuswahl : public QDialog
{
    Q_OBJECT
public:
    explicit fAuswahl(QWidget *parent = nullptr);
    ~fAuswahl() override;

    // True after "Abbrechen" or closing the window.
    bool Cancel = true;

    QListWidget *lstWerte() const { return m_lstWerte; }

public Q_SLOTS:
    void cmdOK_Click();
    void cmdAbbrechen_Click();

protected:
    void reject() override;

private:
    QListWidget *m_lstWerte;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdAbbrechen;
};

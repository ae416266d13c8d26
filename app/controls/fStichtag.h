#pragma once
// The modal question for one value: a key date by default, or, retitled by the caller, the value of a variable.
// The caller sets the caption, the label and the field, shows it through platform::ShowModal and reads
// Stichtag or the field's text.

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
class basisTextbox;

class fStichtag : public QDialog
{
    Q_OBJECT

public:
    explicit fStichtag(QWidget *parent = nullptr);

    QLabel *lblStichtag() const { return m_label; }
    basisTextbox *txtSTICHTAG() const { return m_field; }

    // The date confirmed with "OK" in a date field; the zero date after "Abbrechen".
    QDate Stichtag;

    void reject() override;

private:
    void cmdOK_Click();

    QLabel *m_label;
    basisTextbox *m_field;
};

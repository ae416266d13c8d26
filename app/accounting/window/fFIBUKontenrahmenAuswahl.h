#pragma once
// The base of a new client's chart of accounts: one of the standard charts (clients numbered below 3000) or the
// chart of another client. The dialog can be left only with a choice.

#include <QDialog>

class QRadioButton;
class basisTextbox;
class clsFIBUMANDANTENItem;

namespace accounting::window {

class fFIBUKontenrahmenAuswahl : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUKontenrahmenAuswahl(QWidget *parent = nullptr);

    // Prepares the lists for the new client, which is not offered as its own base; nullptr offers every client.
    void DataToForm(const clsFIBUMANDANTENItem *newClient);
    // "1|" and the standard chart's number, or "2|" and the client's number.
    QString MyAuswahl() const;
    bool Cancel() const { return m_cancel; }
    // Whether either list offers a base; without one the dialog could not be left.
    bool HasChoices() const;

    void cmdOK_Click();
    // The close box and Escape do nothing: a base must be chosen.
    void reject() override {}

    basisTextbox *txtStandard() const { return m_standard; }
    basisTextbox *txtMandant() const { return m_mandant; }
    QRadioButton *optStandard() const { return m_optStandard; }
    QRadioButton *optMandant() const { return m_optMandant; }

private:
    void optionChanged();

    QRadioButton *m_optStandard;
    QRadioButton *m_optMandant;
    basisTextbox *m_standard;
    basisTextbox *m_mandant;
    bool m_cancel = true;
};

} // namespace accounting::window

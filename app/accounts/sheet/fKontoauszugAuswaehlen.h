#pragma once
// Which range of booking dates a document is to use (the account statement or the donation list merged into a
// letter). The caller fills the two fields (and the caption when wanted), shows the dialog through
// platform::ShowModal and reads DatumVON and DatumBIS; both are the zero date when the user cancelled.

#include <QDateTime>
#include <QDialog>

#include <utility>

class basisTextbox;

namespace accounts::sheet {

class fKontoauszugAuswaehlen : public QDialog
{
    Q_OBJECT

public:
    explicit fKontoauszugAuswaehlen(QWidget *parent = nullptr);

    basisTextbox *txtBuchungVon() const { return m_von; }
    basisTextbox *txtBuchungBis() const { return m_bis; }

    QDateTime DatumVON;
    QDateTime DatumBIS;

    void reject() override;

private:
    void cmdSpeichern_Click();

    basisTextbox *m_von;
    basisTextbox *m_bis;
};

// The period of a letter's account statement: the dialog filled with the period of the last letter, which a chosen
// period replaces; both invalid when the user cancelled.
std::pair<QDateTime, QDateTime> askLetterPeriod(QWidget *parent);

} // namespace accounts::sheet

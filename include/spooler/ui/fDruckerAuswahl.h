#pragma once
// The printer chooser: opens when the first document of a print job is added and sets the printer the whole job
// is laid out for, previewed on and printed to. "Abbrechen" (or the close box) cancels the job: nothing of it is
// shown or printed, and the current printer stays.

#include <memory>
#include <QDialog>

class QComboBox;

namespace spooler {
class PrinterProvider;
}

class fDruckerAuswahl : public QDialog
{
    Q_OBJECT
public:
    explicit fDruckerAuswahl(std::shared_ptr<spooler::PrinterProvider> printer, QWidget *parent = nullptr);
    ~fDruckerAuswahl() override;

    // The number of the chosen printer in the platform's order, from 1; 0 for none.
    qint16 gewaehlterDrucker() const { return m_drucker; }

    // The text an entry of the list shows: "Buero an LPT1" for the printer Buero on port "LPT1:".
    static QString eintrag(const QString &deviceName, const QString &port);

private:
    void XX_Laden();
    void cmdOK_Click();

    std::shared_ptr<spooler::PrinterProvider> m_printer;
    QComboBox *m_cboPrinter;
    qint16 m_drucker = 0;
    bool m_laden = false;
};

#pragma once
// "Automatischer Vorschlag": which accounts' budgets are proposed from their balances, for which year, or whether
// the budgets are cleared instead.

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace accounting::chart {

class fFIBUEtatVorschlag : public QDialog
{
    Q_OBJECT

public:
    explicit fFIBUEtatVorschlag(QWidget *parent = nullptr);

    // Profit-and-loss accounts, the coming year's budget.
    void LoadData();
    bool Cancel() const { return m_cancel; }
    // 0 every account, 1 balance-sheet accounts, 2 profit-and-loss accounts.
    int WelcheKonten() const;
    bool EtatAktuellesJahr() const;
    bool EtatKommendesJahr() const;
    bool EtatsLoeschen() const;

private:
    QRadioButton *m_alle;
    QRadioButton *m_bilanz;
    QRadioButton *m_guv;
    QCheckBox *m_aktuell;
    QCheckBox *m_kommend;
    QCheckBox *m_loeschen;
    bool m_cancel = true;
};

} // namespace accounting::chart

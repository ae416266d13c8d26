#pragma once
// Page "Auswertungen" of the account dialog: the rubric of each of the four evaluations (profit and loss,
// business evaluation, budget plan, plan/actual) the account is counted in. With "Alle Bereiche haben die gleiche
// Auswertungsrubrik" the budget-plan and plan/actual rubrics follow the profit-and-loss rubric.

#include <memory>
#include <QWidget>

class QGroupBox;
class basisCheckbox;
class basisTextbox;
class clsFIBUKONTENItem;

namespace accounting::chart {

class bapiFIBUKontenrahmenDetails2 : public QWidget
{
    Q_OBJECT

public:
    explicit bapiFIBUKontenrahmenDetails2(QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<clsFIBUKONTENItem> &account);
    // Writes the four rubrics into the account.
    bool DataToBapi();

    struct Fields
    {
        basisTextbox *txtGUV = nullptr;
        basisTextbox *txtBWA = nullptr;
        basisTextbox *txtHAUSHALT = nullptr;
        basisTextbox *txtPLANIST = nullptr;
        basisCheckbox *chkAlleGleich = nullptr;
    };
    const Fields &fields() const { return m_fields; }

private:
    void chooseRubric(basisTextbox *field, int typ);
    void allTheSame();
    // The rubric keyed kind digit + the profit-and-loss rubric's key without its own digit; 0 when there is none.
    qint32 counterpart(qint32 guvRubric, QChar kind) const;

    Fields m_fields;
    QGroupBox *m_guvFrame = nullptr;
    std::shared_ptr<clsFIBUKONTENItem> m_account;
};

} // namespace accounting::chart

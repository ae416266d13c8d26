#pragma once
// "Datenauswahl" of the run screens (debit positions, collection run, work duty): which members a run covers —
// all members, a stored selection, a range of departments or a range of dues keys. The hosts hand in a stored
// choice (SetData), read it back as a kind and four criteria in text form (DataToBapi and the public members; "-1"
// is "not set") and take the picked selection itself with its answered variables (Selektion).

#include "selection/SelectionPick.h"

#include <QDateTime>
#include <QWidget>

class basisTextbox;
class QRadioButton;

namespace selectionscreens {

class bapiSELEKTION : public QWidget
{
    Q_OBJECT
public:
    enum Kind { AllMembers = 1, StoredSelection = 2, DepartmentRange = 3, DuesKeyRange = 4 };

    explicit bapiSELEKTION(QWidget *parent = nullptr);

    qint32 Selektionstyp = AllMembers;
    QString AbteilungVon;
    QString AbteilungBis;
    QString BSVon;
    QString BSBis;
    QString SelKriterium1 = QStringLiteral("-1");
    QString SelKriterium2 = QStringLiteral("-1");
    QString SelKriterium3 = QStringLiteral("-1");
    QString SelKriterium4 = QStringLiteral("-1");
    // The key date of a picked selection: emptied at every pick.
    QDateTime Stichtag;
    // "" or the number of the department chosen for a picked selection.
    QString Abteilungen;
    // Whether a pick is followed by the department question.
    bool AskForAbteilung = false;

    void setReadOnly(bool value);
    void SetData(qint16 selektionstyp, const QString &abtVon, const QString &abtBis, const QString &bsVon,
                 const QString &bsBis, const QString &kriterium1, const QString &kriterium2, const QString &kriterium3,
                 const QString &kriterium4);
    void ClearForm();
    void DataToBapi();
    std::shared_ptr<clsSELEKTIONENItem> Selektion();
    void setKZNurAbteilung(bool value);
    QString InhaltAbteilungVon() const;
    // The selection field's button: the chooser, the variable questions and the department question.
    void txtSelektion_ButtonClick();

private:
    void XX_DataToForm();
    void applyOption(int kind);
    static void emptyField(basisTextbox &field);

    QRadioButton *m_optAlle;
    QRadioButton *m_optSelektion;
    QRadioButton *m_optAbteilung;
    QRadioButton *m_optBS;
    basisTextbox *m_abtVon;
    basisTextbox *m_abtBis;
    basisTextbox *m_bsVon;
    basisTextbox *m_bsBis;
    basisTextbox *m_selektion;
    PickedSelection m_picked;
    bool m_readOnly = false;
    bool m_nurAbteilung = false;
};

} // namespace selectionscreens

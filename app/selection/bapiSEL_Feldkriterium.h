#pragma once
// One field criterion of a selection level: the field, the comparison the field's type allows, the value (or a
// variable, or the key date, asked when the selection runs) and "oder leer". It shows the criterion as the users
// read it, its condition and, on request, how many members it finds, before the criterion is saved.

#include "forms/RecordPage.h"

#include <array>

class basisCheckbox;
class basisMultiline;
class basisTextbox;
class clsSELEKTIONEN_EBENEN;
class clsSELEKTIONEN_KRITERIENItem;
class QLabel;
class QPushButton;
class QRadioButton;

namespace selectionscreens {

class ScratchCriterion;

class bapiSEL_Feldkriterium : public forms::RecordPage
{
    Q_OBJECT
public:
    explicit bapiSEL_Feldkriterium(QWidget *parent = nullptr);
    ~bapiSEL_Feldkriterium() override;
    void setParentObj(const std::shared_ptr<QObject> &object) override;
    // The levels of the selection, searched for a key date already used.
    void setLevels(std::shared_ptr<clsSELEKTIONEN_EBENEN> levels) { m_levels = std::move(levels); }
    bool DataToBapi() override;
    void setReadOnly(bool) override {}
    bool GoToField(const QString &field) override;

    void cmdVariable();
    void cmdStichtag();
    // Shows how many members the criterion finds as it stands.
    void cmdAnzahl();

private:
    void XX_DataToForm();
    void fieldChosen();
    void XX_DataToFormBedinungen(const QString &t);
    // The comparisons and insert buttons the field's data type allows; -1 for no field.
    void setAvailability(int datentyp);
    void showFormula();
    // The controls' values into a criterion: the edited one, or the scratch copy the preview runs.
    void writeTo(clsSELEKTIONEN_KRITERIENItem &criterion) const;

    std::shared_ptr<clsSELEKTIONEN_KRITERIENItem> m_criterion;
    std::shared_ptr<clsSELEKTIONEN_EBENEN> m_levels;
    basisTextbox *m_feld;
    std::array<QRadioButton *, 9> m_options{};
    basisTextbox *m_wert;
    basisCheckbox *m_janein;
    basisCheckbox *m_oderLeer;
    QPushButton *m_cmdVariable;
    QPushButton *m_cmdStichtag;
    QLabel *m_deutsch;
    basisMultiline *m_formel;
    QLabel *m_anzahl;
    std::unique_ptr<ScratchCriterion> m_scratch;
    bool m_showing = false;
};

} // namespace selectionscreens

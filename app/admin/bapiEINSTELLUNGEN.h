#pragma once
// The club's settings row on four tab pages: a table binds every field to its property of the settings item, and
// the panel adds what its design singles out: the look-ups of bank names and places in the club's own addresses,
// the bank code filled to eight digits, and the option buttons in the captions of their frames. Saving and
// cancelling belong to the dialog that hosts it.

#include "forms/Binder.h"

#include <memory>
#include <QWidget>

class basisCheckbox;
class basisTextbox;
class clsEINSTELLUNGENItem;
class QGroupBox;
class QRadioButton;
class QTabWidget;

class bapiEINSTELLUNGEN : public QWidget
{
public:
    // The input fields, made once by the constructor; their object names are their member names.
    struct Fields
    {
        // Extras
        basisTextbox *txtTEXTFELD1, *txtTEXTFELD2, *txtMITGLIEDSCHAFTINJAHREN, *txtWIRTSCHAFTSJAHR;
        basisTextbox *txtMAHNSTUFE1ANZTAGE, *txtMAHNSTUFE2ANZTAGE, *txtMAHNSTUFE3ANZTAGE;
        basisTextbox *txtMAHNGEBUEHR1, *txtMAHNGEBUEHR2, *txtMAHNGEBUEHR3;
        // Vereinsdaten
        basisTextbox *txtVEREIN, *txtBLZ, *txtBANKNAME, *txtKONTO, *txtVEREINSVORSITZENDER;
        basisTextbox *txtVEREINSTRASSE, *txtVEREINLAND, *txtVEREINPLZ, *txtVEREINORT;
        // Textverarbeitung: the letter templates
        basisTextbox *txtRechnungsformular, *txtRechnungsformular_Gesamt;
        basisTextbox *txtVORLAGEMAHNSTUFE1, *txtVORLAGEMAHNSTUFE2, *txtVORLAGEMAHNSTUFE3;
        basisTextbox *txtVORLAGEMAHNSTUFE1_GESAMT, *txtVORLAGEMAHNSTUFE2_GESAMT, *txtVORLAGEMAHNSTUFE3_GESAMT;
        basisTextbox *txtVORLAGESPENDENART1, *txtVORLAGESPENDENART2, *txtVORLAGESPENDENART3;
        basisTextbox *txtVORLAGESPENDENART_SAMMEL_VEREIN, *txtVORLAGESPENDENART7;
        basisTextbox *txtVORLAGESPENDENART4, *txtVORLAGESPENDENART5, *txtVORLAGESPENDENART6;
        basisTextbox *txtVORLAGESPENDENART_SAMMEL_POLITIK, *txtVORLAGESPENDENART8;
        // Finanzamt
        basisTextbox *txtFOERDERUNGWEGEN, *txtFINANZAMT, *txtSTEUERNUMMER, *txtFREISTELLUNGSBESCHEIDVOM;
        basisTextbox *txtVORLAEUFIGEFREISTELLUNGAB, *txtBEFREIUNGSJAHRE, *txtABSCHNITT, *txtABSCHNITTSNR;
    };

    explicit bapiEINSTELLUNGEN(QWidget *parent = nullptr);

    forms::Binder &binder() { return m_binder; }
    std::shared_ptr<clsEINSTELLUNGENItem> ParentObj() const;
    // An item fills the fields, nullptr empties them.
    void setParentObj(const std::shared_ptr<clsEINSTELLUNGENItem> &item);

    const Fields &fields() const { return m_fields; }
    basisCheckbox *chkKZPOLITISCH() const { return m_chkKZPOLITISCH; }
    QRadioButton *optFreistellung(int index) const { return m_optFreistellung[index]; }
    QGroupBox *fraVorlaeufig() const { return m_fraFreistellung[0]; }

    // The look-ups in the club's addresses, as leaving the bank code and the postcode runs them.
    void txtBLZ_LostFocus();
    void txtVEREINPLZ_LostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPages(QTabWidget *tab);
    void connectLookups();
    void padBLZ();
    // Sets the target field to the first value of a column in the addresses whose key column equals the key
    // field's text; leaves it as it is when there is none.
    void lookUp(basisTextbox *keyField, const char *keyColumn, basisTextbox *targetField, const char *column);

    forms::Binder m_binder;
    Fields m_fields{};
    basisCheckbox *m_chkKZPOLITISCH;
    // Vorläufig (0) and dauerhaft (1) freigestellt: the frames and the option buttons in their captions.
    QGroupBox *m_fraFreistellung[2];
    QRadioButton *m_optFreistellung[2];
};

#pragma once
// A captioned combo box that fills itself from a query: one entry per row, its text from DisplayField and its key
// from ValueField. No screen places it yet; it stands ready beside the input field's combo mode.

#include "controls/basisLabelledField.h"

class QComboBox;

class basisCombobox : public basisLabelledField
{

public:
    explicit basisCombobox(QWidget *parent = nullptr);

    QString Text() const;
    void setText(const QString &value);
    // Caption, ShowLabel, NotNull, Indentation and ReadOnly come from the labelled field.
    // Fills the list from SQL, or else from the system parameters of SystemBereich, and selects the entry whose
    // key reads as CurrentValue.
    void LoadData(const QString &SQL, const QString &SystemBereich, const QString &CurrentValue);
    // The key of the selected entry; 0 when none is selected.
    qint32 Value() const;

    QString DisplayField;
    QString ValueField;
    qint32 Application = 0;

    QComboBox *comboBox() const { return m_cboCombo; }

private:
    QComboBox *m_cboCombo;
};

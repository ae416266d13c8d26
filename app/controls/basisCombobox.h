#pragma once
// A captioned combo box that fills itself from a query: one entry per row, its text from DisplayField and its key
// from ValueField. No screen places it yet; it stands ready beside the input field's combo mode.

#include <QWidget>

class QComboBox;
class QLabel;

class basisCombobox : public QWidget
{

public:
    explicit basisCombobox(QWidget *parent = nullptr);

    QString Text() const;
    void setText(const QString &value);
    QString Caption() const;
    void setCaption(const QString &value);
    bool ShowLabel() const { return m_showLabel; }
    void setShowLabel(bool value);
    // Fills the list from SQL, or else from the system parameters of SystemBereich, and selects the entry whose
    // key reads as CurrentValue.
    void LoadData(const QString &SQL, const QString &SystemBereich, const QString &CurrentValue);
    // The key of the selected entry; 0 when none is selected.
    qint32 Value() const;
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);

    QString DisplayField;
    QString ValueField;
    qint32 Application = 0;

    QComboBox *comboBox() const { return m_cboCombo; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutField();

    QComboBox *m_cboCombo;
    QLabel *m_lblBeschriftung;
    bool m_showLabel = true;
    bool m_readOnly = false;
};

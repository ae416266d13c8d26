#pragma once
// A date typed into three boxes, day, month and year. No screen places it; it is kept complete for forms that
// want a date without the input field's completion. Like the other fields it can show a caption (it starts
// without) and be read-only.

#include "controls/basisLabelledField.h"

class QLineEdit;

class basisMaskedDate : public basisLabelledField
{

public:
    explicit basisMaskedDate(QWidget *parent = nullptr);

    QLineEdit *dayBox() const { return m_txtDay; }
    QLineEdit *monthBox() const { return m_txtMonat; }
    QLineEdit *yearBox() const { return m_txtYear; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_txtDay;
    QLineEdit *m_txtMonat;
    QLineEdit *m_txtYear;
};

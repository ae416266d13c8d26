#pragma once
// A check box behind a caption. Its value reads as a number ("0", "1", "2" grey) or, once it was given "J"/"N",
// as "J"/"N", so that a field answers in the form it was fed.

#include "controls/basisLabelledField.h"

class QCheckBox;

class basisCheckbox : public basisLabelledField
{
    Q_OBJECT

public:
    explicit basisCheckbox(QWidget *parent = nullptr);

    // Caption, ShowLabel, NotNull, Indentation (twips) and ReadOnly come from the labelled field; a read-only box
    // is disabled, so the focus passes it by.
    QString Value() const;
    void setValue(const QString &value);
    // 0: the value reads as a number; any other value: as "J"/"N".
    int InputFormat() const { return m_inputFormat; }
    void setInputFormat(int value) { m_inputFormat = value; }

    QCheckBox *checkBox() const { return m_chkCheck; }

    // The caption's room and the box: a check box beside another field in a row keeps its width.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCheckBox *m_chkCheck;
    int m_inputFormat = 0;
};

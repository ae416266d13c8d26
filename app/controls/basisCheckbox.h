#pragma once
// A check box behind a caption. Its value reads as a number ("0", "1", "2" grey) or, once it was given "J"/"N",
// as "J"/"N", so that a field answers in the form it was fed.

#include <QWidget>

class QCheckBox;
class QLabel;

class basisCheckbox : public QWidget
{
    Q_OBJECT

public:
    explicit basisCheckbox(QWidget *parent = nullptr);

    // Sizes in twips.
    int Indentation() const;
    void setIndentation(int value);
    bool NotNull() const;
    void setNotNull(bool value);
    QString Caption() const;
    void setCaption(const QString &value);
    bool ShowLabel() const { return m_showLabel; }
    void setShowLabel(bool value);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    QString Value() const;
    void setValue(const QString &value);
    // 0: the value reads as a number; any other value: as "J"/"N".
    int InputFormat() const { return m_inputFormat; }
    void setInputFormat(int value) { m_inputFormat = value; }

    QCheckBox *checkBox() const { return m_chkCheck; }

Q_SIGNALS:
    void Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutField();

    QCheckBox *m_chkCheck;
    QLabel *m_lblBeschriftung;
    bool m_showLabel = true;
    bool m_readOnly = false;
    int m_indentation;
    int m_inputFormat = 0;
};

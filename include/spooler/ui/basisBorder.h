#pragma once
// A panel with a raised one-pixel frame and an optional caption centred vertically in it: the background of button
// bars, tool bars, window headers and side panels, and the frame of the dockable frame.

#include <QColor>
#include <QFont>
#include <QWidget>

class QLabel;

class basisBorder : public QWidget
{
public:
    explicit basisBorder(QWidget *parent = nullptr);
    ~basisBorder() override;

    // Enabled, Font, BackStyle and BorderStyle are kept for the forms that set them; they change nothing on the
    // screen. (They hide QWidget's setEnabled and setFont on purpose: the panel stays as it is.)
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool value) { m_enabled = value; }
    QFont Font() const { return m_font; }
    void setFont(const QFont &value) { m_font = value; }
    qint16 BackStyle() const { return m_backStyle; }
    void setBackStyle(qint16 value) { m_backStyle = value; }
    qint16 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint16 value) { m_borderStyle = value; }
    // Does nothing; the panel lays itself out when it changes.
    void Refresh() {}

    QString Caption() const;
    void setCaption(const QString &value);
    // 0 left, 1 right, 2 centred.
    qint16 Alignment() const { return m_alignment; }
    void setAlignment(qint16 value);
    QColor BackColor() const;
    void setBackColor(const QColor &value);
    QColor ForeColor() const;
    void setForeColor(const QColor &value);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void XX_Layout();

    QLabel *m_beschriftung;
    QWidget *m_lineTop;
    QWidget *m_lineLeft;
    QWidget *m_lineBottom;
    QWidget *m_lineRight;
    bool m_enabled = false;
    QFont m_font;
    qint16 m_backStyle = 0;
    qint16 m_borderStyle = 0;
    qint16 m_alignment = 0;
};

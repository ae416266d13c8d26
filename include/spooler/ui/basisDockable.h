#pragma once
// A titled frame that hosts one other control filling its inside: the side panels of the address module and of the
// text program, and the top panel of the print preview (which shows no close image).

#include <QPointer>
#include <QWidget>

class QLabel;
class basisBorder;

class basisDockable : public QWidget
{
    Q_OBJECT
public:
    explicit basisDockable(QWidget *parent = nullptr);
    ~basisDockable() override;

    // The hosted control; the host creates and destroys it, the frame only fits it into its container.
    QWidget *CurObject() const { return m_curObject; }
    void setCurObject(QWidget *value);
    // Fits the container and the hosted control to the frame's size again.
    void Resize();
    // The container into which a host places its control.
    QWidget *MyContainer() const { return m_container; }
    QString Caption() const;
    void setCaption(const QString &value);

    // Whether the close image shows; the print preview's frame has none.
    bool ShowClose() const { return m_showClose; }
    void setShowClose(bool value);

Q_SIGNALS:
    void DblClick();
    void CloseClick();
    // The frame has laid itself out after a change of its size.
    void Resized();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void XX_Fit();

    // Null until the constructor makes them: the children made first are already watched by eventFilter.
    basisBorder *m_frame = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_close = nullptr;
    QWidget *m_container = nullptr;
    QPointer<QWidget> m_curObject;
    bool m_showClose = true;
};

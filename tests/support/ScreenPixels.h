#pragma once
// What the screen shows of a window at this moment, as the window system holds it (a screenshot), read without
// running the event loop: what a window painted at once is there, what waits for the loop is not.

#include <functional>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace screenpixels {

// The colour on the screen at the middle of `widget`, below its label's text where it has one at its left: read at
// a quarter of its width.
inline QColor colourIn(const QWidget &widget)
{
    const QWidget *window = widget.window();
    if (!window->windowHandle() || !window->screen())
        return QColor();
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    const QPoint at = widget.mapTo(window, QPoint(widget.width() / 4, widget.height() / 2)) *
                      window->windowHandle()->devicePixelRatio();
    return shot.valid(at) ? shot.pixelColor(at) : QColor();
}

// Counts the paint events of a widget while it lasts, and calls `onPaint` (when given) at each, before the widget
// paints.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget &widget, std::function<void()> onPaint = {})
        : m_widget(widget), m_onPaint(std::move(onPaint))
    {
        m_widget.installEventFilter(this);
    }
    ~PaintWatch() override { m_widget.removeEventFilter(this); }

    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_widget && event->type() == QEvent::Paint) {
            ++m_paints;
            if (m_onPaint)
                m_onPaint();
        }
        return false;
    }

private:
    QWidget &m_widget;
    std::function<void()> m_onPaint;
    int m_paints = 0;
};

} // namespace screenpixels

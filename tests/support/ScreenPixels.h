#pragma once
// What the screen shows of a window at this moment, as the window system holds it (a screenshot), read without
// running the event loop: what a window painted at once is there, what waits for the loop is not.

#include <functional>
#include <QColor>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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

// The picture of the whole screen as the window system shows it now: every top-level window it holds exposed, at its
// place, later windows over earlier ones (a dialog over the window it was opened over), read without running the
// event loop. A window the program hid or closed stays in it until the window system has been told.
inline QImage screenShot(QScreen &screen)
{
    QImage shot(screen.geometry().size(), QImage::Format_RGB32);
    shot.fill(Qt::black);
    QPainter painter(&shot);
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->type() == Qt::Desktop || !window->isExposed() || window->screen() != &screen)
            continue;
        const QPixmap picture = screen.grabWindow(window->winId());
        painter.drawImage(window->geometry().topLeft() - screen.geometry().topLeft(), picture.toImage());
    }
    return shot;
}

// The part of a screen picture where the widget stands.
inline QImage partOf(const QImage &shot, const QWidget &widget)
{
    const QRect place(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    return shot.copy(place.translated(-widget.screen()->geometry().topLeft()));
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

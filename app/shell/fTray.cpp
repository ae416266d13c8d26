/*
 * Builds the notice and places it once, from the constructor; a later change of its size or of the
 * screen does not move it.
 */
#include "shell/fTray.h"

#include "controls/basisTextboxMetrics.h"
#include "platform/PlainText.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>

fTray::fTray(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("fTray"));
    auto *layout = new QHBoxLayout(this);
    auto *picture = new platform::PlainLabel(this);
    picture->setObjectName(QStringLiteral("picFehler"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    layout->addWidget(picture);
    auto *text = new platform::PlainLabel(QStringLiteral("FEHLER"), this);
    text->setObjectName(QStringLiteral("lblFehler"));
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    layout->addWidget(text);

    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(2000);
    connect(m_timer, &QTimer::timeout, this, &fTray::Timer_Timer);
    m_timer->stop();

    // The size must be settled first, since the place is reckoned from width and height.
    adjustSize();
    placeAtCorner();
}

fTray::~fTray() = default;

void fTray::placeAtCorner()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int margin = controls::px(60);
    // right() is the last column inside the area, hence the + 1: with right 1919, width 200 and
    // margin 4 the window starts at 1716, ends at 1915 and leaves 4 columns free.
    move(area.right() - width() - margin + 1, area.bottom() - height() - margin + 1);
}

void fTray::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    close();
}

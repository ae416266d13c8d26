/*
 * Builds a frame with a caption bar, a close mark and a container to whose size a host's control
 * is fitted. The constructor sets the fixed positions, converted from twips, and the resize code
 * the sizes that follow from the window. Mouse events on the caption and the close mark are caught
 * in eventFilter and passed on as signals; closing is left to whoever receives them. A change of
 * the container's size leads to XX_Fit, which passes it on to the hosted control.
 */
#include "spooler/ui/basisDockable.h"

#include "spooler/ui/basisBorder.h"
#include "Twips.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {
// Measures of the frame in twips.
constexpr int ContainerLeft = 60;
constexpr int ContainerTop = 300;
constexpr int CaptionLeft = 60;
constexpr int CaptionTop = 30;
constexpr int CaptionHeight = 255;
constexpr int CloseRight = 60;
} // namespace

basisDockable::basisDockable(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("basisDockable"));
    m_frame = new basisBorder(this);
    m_frame->setObjectName(QStringLiteral("Border"));

    m_caption = new QLabel(QStringLiteral("Label1"), m_frame);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_caption->setAutoFillBackground(true);
    QPalette palette = m_caption->palette();
    palette.setColor(QPalette::Window, QColor(81, 107, 147));
    palette.setColor(QPalette::WindowText, Qt::white);
    m_caption->setPalette(palette);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    // QLabel has no signals for mouse clicks, so eventFilter picks the events up.
    m_caption->installEventFilter(this);

    // The close mark stands in the caption bar, at its right end.
    m_close = new QLabel(QStringLiteral("×"), m_caption);
    m_close->setObjectName(QStringLiteral("X"));
    m_close->setAlignment(Qt::AlignCenter);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->installEventFilter(this);

    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("MyContainer"));
    m_container->installEventFilter(this);

    // The width of 10 only holds until resizeEvent stretches the bar to the frame; position and
    // height stay as set here.
    m_caption->setGeometry(spooler::pxX(this, CaptionLeft), spooler::pxY(this, CaptionTop), 10,
                           spooler::pxY(this, CaptionHeight));
    // Both sides use the caption's height, so the mark is a square as high as the bar.
    m_close->resize(spooler::pxY(this, CaptionHeight), spooler::pxY(this, CaptionHeight));
    m_container->move(spooler::pxX(this, ContainerLeft), spooler::pxY(this, ContainerTop));
}

basisDockable::~basisDockable()
{
    // The hosted control belongs to the host; the frame must not take it down with its container.
    if (m_curObject && m_curObject->parentWidget() == m_container) {
        m_curObject->hide();
        // The base destructor deletes the remaining children after this body. A control taken out
        // here survives that, and deleting it is up to its host.
        m_curObject->setParent(nullptr);
    }
}

void basisDockable::setCurObject(QWidget *value)
{
    m_curObject = value;
    Resize();
}

void basisDockable::Resize()
{
    m_container->resize(std::max(0, width() - (m_container->x() + spooler::pxX(this, 60))),
                        std::max(0, height() - m_container->y()));
    // Called directly too, because a container that keeps its size sends no resize event, and a
    // newly set control would stay unfitted.
    XX_Fit();
}

QString basisDockable::Caption() const
{
    return m_caption->text();
}

void basisDockable::setCaption(const QString &value)
{
    m_caption->setText(value);
}

void basisDockable::setShowClose(bool value)
{
    m_showClose = value;
    m_close->setVisible(value);
}

void basisDockable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_frame->setGeometry(0, 0, width(), height());
    const int containerLeft = spooler::pxX(this, ContainerLeft);
    // The lower bound of 0 keeps a very small window from asking for negative sizes.
    m_container->resize(std::max(0, width() - 2 * containerLeft),
                        std::max(0, height() - (m_container->y() + spooler::pxY(this, 60))));
    m_caption->resize(std::max(0, m_frame->width() - 2 * m_caption->x()), m_caption->height());
    // The mark is a child of the caption, so the caption's own x comes off the frame position. At
    // 96 dpi and a width of 300 that is 300 - (17 + 4) - 4 = 275; the caption is 292 wide, so the
    // mark ends exactly at its right end.
    if (m_showClose)
        m_close->move(m_frame->width() - (m_close->width() + spooler::pxX(this, CloseRight)) - m_caption->x(), 0);
    Q_EMIT Resized();
}

bool basisDockable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::Resize)
        XX_Fit();
    else if (watched == m_caption && event->type() == QEvent::MouseButtonDblClick)
        Q_EMIT DblClick();
    else if (watched == m_close && event->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        Q_EMIT CloseClick();
    // The events are only watched: the base filter returns false, so the widgets still get them.
    return QWidget::eventFilter(watched, event);
}

void basisDockable::XX_Fit()
{
    if (!m_curObject)
        return;
    // A control in the container fills it from its corner. One with another parent only takes the
    // size, as its position counts in that parent's coordinates.
    if (m_curObject->parentWidget() == m_container)
        m_curObject->setGeometry(0, 0, m_container->width(), m_container->height());
    else
        m_curObject->resize(m_container->size());
}

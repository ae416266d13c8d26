/*
 * Shows a page at a given zoom as a white sheet with a shadow. Resize does the costly work: it
 * sizes the widget, replays the recorded drawing m_picBasis into an image and keeps that in
 * m_sheet, which paintEvent merely copies. XX_Layout throws the image away, so the sheet is blank
 * from then until Resize runs again. The measures all start from sheetTwips, which combines page
 * size, orientation and zoom.
 */
#include "spooler/ui/basisPage.h"

#include "Twips.h"

#include <cmath>
#include <QPainter>
#include <QResizeEvent>

namespace {
// Twips per zoom percent of the sheet: width and height factor.
QSizeF faktoren(qint16 pageSize, qint16 orientation)
{
    // At 100 percent, size 0 upright gives 11907 by 16840 twips, which is A4, and size 1 gives
    // 8392 by 11907, which is A5. Another size gives an empty sheet, for which Resize draws no
    // image.
    if (pageSize == 0)
        return orientation == 0 ? QSizeF(119.07, 168.4) : QSizeF(168.4, 119.07);
    if (pageSize == 1)
        return orientation == 0 ? QSizeF(83.92, 119.07) : QSizeF(119.07, 83.92);
    return QSizeF(0, 0);
}

constexpr int Rand = 15; // the sheet stands this far inside the view
constexpr int Schatten = 30;
const QColor Schattenfarbe(0x40, 0x40, 0x40);
} // namespace

basisPage::basisPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("basisPage"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

basisPage::~basisPage() = default;

QSize basisPage::sheetTwips() const
{
    // A zoom of 0 or less counts as 100 percent.
    const int prozent = m_zoom > 0 ? m_zoom : 100;
    const QSizeF f = faktoren(m_pageSize, m_orientation);
    return QSize(int(std::lround(f.width() * prozent)), int(std::lround(f.height() * prozent)));
}

qint32 basisPage::DruckBreite() const
{
    return sheetTwips().width() + 80;
}

qint32 basisPage::DruckHoehe() const
{
    return qint32(std::nearbyint(sheetTwips().height() * 1.058 + 500));
}

void basisPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Qt delivers the size the view gave itself once more when it is first shown; that is no change.
    const QSize sheet = sheetTwips();
    // Compares with the very size XX_Layout sets. A layout on the repeated event would drop the
    // finished image and leave the sheet blank.
    if (event->size() != QSize(spooler::pxX(this, sheet.width() + 80), spooler::pxY(this, sheet.height() + 80)))
        XX_Layout();
}

void basisPage::XX_Layout()
{
    // The resize below can call resizeEvent at once, which may lead back here; the flag stops
    // that.
    if (m_layouting)
        return;
    m_layouting = true;
    const QSize sheet = sheetTwips();
    m_sheet = QImage();
    resize(spooler::pxX(this, sheet.width() + 80), spooler::pxY(this, sheet.height() + 80));
    m_layouting = false;
    update();
}

void basisPage::Resize()
{
    XX_Layout();
    const QSize sheet = sheetTwips();
    const int breite = spooler::pxX(this, sheet.width());
    const int hoehe = spooler::pxY(this, sheet.height());
    if (breite <= 0 || hoehe <= 0)
        return;
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    // The image gets the screen's resolution, so that fonts measured in points come out at screen
    // size: 96 dpi is 3780 dots per metre.
    bild.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    bild.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    bild.fill(Qt::white);
    // Unscaled at 100 %, else the full drawing scaled into the sheet.
    double scale = 1.0;
    const int prozent = m_zoom > 0 ? m_zoom : 100;
    // The scale is the ratio of sheet to drawing: at 200 percent an A4 sheet is 23814 twips wide,
    // and a drawing of 11907 is scaled by 2. A drawing without a width stays unscaled.
    if (prozent != 100 && m_extent.width() > 0)
        scale = sheet.width() / m_extent.width();
    QPainter painter(&bild);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_picBasis.replay(painter, scale);
    // The painter has to let go of the image before it is moved into m_sheet.
    painter.end();
    m_sheet = std::move(bild);
    update();
}

void basisPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int schatten = spooler::pxX(this, Schatten);
    const QRect ganz = rect();
    painter.fillRect(ganz.adjusted(schatten, schatten, 0, 0), Schattenfarbe);
    // Painted over the shadow, this leaves a dark strip at the right and bottom only, 2 pixels
    // wide at 96 dpi.
    painter.fillRect(QRect(0, 0, ganz.width() - schatten, ganz.height() - schatten), Qt::white);
    const QPoint ecke(spooler::pxX(this, Rand), spooler::pxY(this, Rand));
    if (!m_sheet.isNull())
        painter.drawImage(ecke, m_sheet);
}

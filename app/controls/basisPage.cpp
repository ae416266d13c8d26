#include "controls/basisPage.h"

#include "controls/basisTextboxMetrics.h"
#include "platform/BasicConversions.h"
#include "platform/RichTextPage.h"
#include "tavoro/core/basAllgemein.h"

#include <cmath>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>

namespace controls {

namespace {

const QString basisPageName = QStringLiteral("basisPage");
// How far the shadow shows right of and below the page.
constexpr int shadowTwips = 30;

// Sheet sizes in millimetres times 0.567: twips per percent of zoom.
struct SheetFactors
{
    double width;
    double height;
};
constexpr SheetFactors a4{119.07, 168.4};
constexpr SheetFactors a5{83.92, 119.07};

int wholeTwips(double value)
{
    return static_cast<int>(conv::Round(value));
}

} // namespace

// The visible page: white, with the stretched drawing surface and the text control's page on it.
class basisPageSurface : public QWidget
{
public:
    explicit basisPageSurface(basisPage *owner) : QWidget(owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_owner->paintPage(painter);
    }

private:
    basisPage *m_owner;
};

basisPage::basisPage(QWidget *parent) : QWidget(parent)
{
    // The shadow is created first so that the page lies on top of it.
    m_shpSchatten = new QWidget(this);
    m_shpSchatten->setObjectName(QStringLiteral("shpSchatten"));
    m_shpSchatten->setAutoFillBackground(true);
    QPalette shadow = m_shpSchatten->palette();
    shadow.setColor(QPalette::Window, QColor(128, 128, 128));
    m_shpSchatten->setPalette(shadow);
    m_shpSchatten->move(controls::px(shadowTwips), controls::px(shadowTwips));

    m_picPage = new basisPageSurface(this);
    m_picPage->setObjectName(QStringLiteral("picPage"));
    m_picPage->setAutoFillBackground(true);
    QPalette white = m_picPage->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_picPage->setPalette(white);
    m_picPage->move(0, 0);

    layoutPage();
}

QSize basisPage::SheetTwips() const
{
    SheetFactors factors{0, 0};
    if (m_pageSize == 0)
        factors = a4;
    else if (m_pageSize == 1)
        factors = a5;
    if (m_orientation != 0)
        std::swap(factors.width, factors.height);
    return QSize(wholeTwips(factors.width * m_zoom), wholeTwips(factors.height * m_zoom));
}

void basisPage::layoutPage()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    m_stretched = QImage();
    const QSize sheet = SheetTwips();
    m_laidOutSize = QSize(controls::px(std::max(sheet.width(), 0)), controls::px(std::max(sheet.height(), 0)));
    setFixedSize(m_laidOutSize);
    // A sheet of no size leaves no room for a page.
    m_pageTwips = QSize(std::max(sheet.width() - shadowTwips, 0), std::max(sheet.height() - shadowTwips, 0));
    m_picPage->resize(controls::px(m_pageTwips.width()), controls::px(m_pageTwips.height()));
    m_shpSchatten->resize(std::max(width() - m_shpSchatten->x(), 0), std::max(height() - m_shpSchatten->y(), 0));
    m_picPage->update();
    m_inLayout = false;
}

void basisPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Qt delivers the size the layout itself set once the page is first shown or grabbed; that is no new size and
    // must not wipe the drawing surface off the page.
    if (event->size() != m_laidOutSize)
        layoutPage();
}

void basisPage::Resize()
{
    layoutPage();
    m_stretched = m_picBasis;
    m_picPage->update();
}

void basisPage::ShowPreview(platform::RichTextPage *textControl, qint16 page)
{
    m_textControl = textControl;
    m_pageNumber = page;
    m_picPage->update();
}

std::optional<int> basisPage::PrintZoom() const
{
    if (!m_textControl)
        return std::nullopt;
    const int controlWidth = m_textControl->PageWidth();
    const int controlHeight = m_textControl->PageHeight();
    if (controlWidth == 0 || controlHeight == 0) {
        basAllgemein::ErrorHandling(11, QStringLiteral("Division durch Null"), basisPageName,
                                    QStringLiteral("XF_CalculatePrintZoom"));
        return std::nullopt;
    }
    const int byHeight = static_cast<int>(conv::Round(m_pageTwips.height() * 100.0 / controlHeight));
    const int byWidth = static_cast<int>(conv::Round(m_pageTwips.width() * 100.0 / controlWidth));
    if (byHeight < byWidth)
        return byHeight;
    // Below a tenth the text control's page would be unreadable; only the width rule guards against it.
    if (byWidth < 10)
        return std::nullopt;
    return byWidth;
}

void basisPage::paintPage(QPainter &painter)
{
    if (!m_stretched.isNull())
        painter.drawImage(m_picPage->rect(), m_stretched);
    const std::optional<int> printZoom = PrintZoom();
    if (!printZoom)
        return;
    m_textControl->setPrintZoom(*printZoom);
    m_textControl->PrintPage(painter, m_pageNumber);
}

} // namespace controls

#pragma once
// The page view of the print preview: a white sheet with a shadow showing a page that was drawn at full size onto a
// hidden drawing surface, scaled to the chosen zoom.

#include "spooler/RecordingTarget.h"

#include <QImage>
#include <QSize>
#include <QWidget>

class basisPage : public QWidget
{
    Q_OBJECT
public:
    explicit basisPage(QWidget *parent = nullptr);
    ~basisPage() override;

    // The hidden drawing surface a page is drawn onto at full size.
    spooler::RecordingTarget &Page() { return m_picBasis; }
    // Size of the drawing surface in twips (the sheet of the printer in the page's orientation).
    void setPageExtent(const QSizeF &twips) { m_extent = twips; }
    QSizeF pageExtent() const { return m_extent; }

    // 0 portrait, anything else landscape.
    qint16 Orientation() const { return m_orientation; }
    void setOrientation(qint16 value) { m_orientation = value; }
    // 0 A4, 1 A5, anything else a sheet of size 0.
    qint16 PageSize() const { return m_pageSize; }
    void setPageSize(qint16 value) { m_pageSize = value; }
    // Percent; 0 (and anything below) shows the page at 100 %.
    qint16 zoom() const { return m_zoom; }
    void setZoom(qint16 value) { m_zoom = value; }

    // The sheet at the current zoom, in twips.
    QSize sheetTwips() const;
    qint32 DruckBreite() const;
    qint32 DruckHoehe() const;
    // Lays the view out again and shows the drawing at the current zoom.
    void Resize();

    // What the visible sheet shows (for tests: white until Resize copied the drawing).
    const QImage &sheetImage() const { return m_sheet; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void XX_Layout();

    spooler::RecordingTarget m_picBasis;
    QSizeF m_extent;
    QImage m_sheet;
    qint16 m_orientation = 0;
    qint16 m_pageSize = 0;
    qint16 m_zoom = 0;
    bool m_layouting = false;
};

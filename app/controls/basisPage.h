#pragma once
// One page of a text document shown as a sheet of paper: a white DIN A4 or A5 page, upright or across, at a zoom,
// with a shadow, into which the rich-text control prints one of its pages. The template preview places several of
// these side by side.

#include <optional>
#include <QImage>
#include <QWidget>

namespace platform {
class RichTextPage;
}

// In a namespace of its own: the print spooler's preview has a page control of the same name, and the two meet in
// the program.
namespace controls {

class basisPage : public QWidget
{

public:
    explicit basisPage(QWidget *parent = nullptr);

    // The drawing surface (picBasis): what is drawn here is stretched onto the page by Resize.
    QImage &Page() { return m_picBasis; }

    // 0 upright, any other value across.
    qint16 Orientation() const { return m_orientation; }
    void setOrientation(qint16 value) { m_orientation = value; }
    // 0 DIN A4, 1 DIN A5; any other value gives a page of no size.
    qint16 PageSize() const { return m_pageSize; }
    void setPageSize(qint16 value) { m_pageSize = value; }
    // Percent.
    qint16 zoom() const { return m_zoom; }
    void setZoom(qint16 value) { m_zoom = value; }

    // Lays the page out for the current size, orientation and zoom and stretches the drawing surface onto it.
    void Resize();
    // The page shows `page` of `textControl` at its next repaint; without a text control it stays blank. The text
    // control is not owned and must outlive the preview or be replaced first.
    void ShowPreview(platform::RichTextPage *textControl, qint16 page);

    // The sheet's size in twips (page and shadow) for the current orientation, size and zoom.
    QSize SheetTwips() const;
    // The print zoom at which the text control's page fits this page; none when the page stays blank.
    std::optional<int> PrintZoom() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class basisPageSurface;
    void layoutPage();
    void paintPage(QPainter &painter);

    QWidget *m_picPage;
    QWidget *m_shpSchatten;
    QImage m_picBasis;
    QImage m_stretched; // the drawing surface as last put onto the page; the layout clears it
    QSize m_pageTwips;
    QSize m_laidOutSize;
    qint16 m_orientation = 0;
    qint16 m_pageSize = 0;
    qint16 m_zoom = 30;
    platform::RichTextPage *m_textControl = nullptr;
    qint16 m_pageNumber = 0;
    bool m_inLayout = false;
};

} // namespace controls

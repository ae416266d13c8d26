#pragma once
// What a page preview needs of the rich-text control: the size of its pages, a print zoom and printing one of its
// pages onto a painter. The rich-text control implements it; a preview never sees more of that control.

class QPainter;

namespace platform {

class RichTextPage
{
public:
    virtual ~RichTextPage() = default;

    // The document's page size in twips (1/1440 inch) at 100 percent.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual int PageCount() const = 0;

    // The scale in percent at which PrintPage draws.
    virtual void setPrintZoom(int percent) = 0;
    // Draws page `page` (counted from 1) with its top left corner at the painter's origin, in the painter's
    // device's pixels. False when there is no such page.
    virtual bool PrintPage(QPainter &painter, int page) = 0;
};

} // namespace platform

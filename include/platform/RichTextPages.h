#pragma once
// The pages of a letter document as they are printed and previewed: the body broken into pages of the page's
// size less its margins, the header and footer parts (the first-page parts on page 1 where present) at their
// distances from the edges.

#include "platform/RichTextDocument.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <array>
#include <functional>
#include <memory>

namespace richtext {

class Pages
{
public:
    // `firstPages`: only what the first so many pages show is laid out (a preview of the first page); count() then
    // tells no more than them. 0: all pages.
    explicit Pages(const Document &document, int firstPages = 0);
    ~Pages();

    int count() const;
    // Draws page `index` (from 0) with the painter's origin at the page's top left corner, on a device of `dpi`
    // dots per inch.
    void draw(QPainter &painter, int index, double dpi) const;

private:
    QTextDocument *bandFor(Band header, Band first, int index) const;

    PageSetup m_page;
    int m_firstPages = 0;
    std::unique_ptr<QTextDocument> m_body;
    std::array<std::unique_ptr<QTextDocument>, 4> m_bands;
    std::array<qint32, 4> m_distances{};
    double m_contentWidth = 0;
    double m_contentHeight = 0;
};

// The page layout of a printer or PDF for the document's page: landscape exactly when the page is wider than high.
QPageLayout pageLayoutOf(const PageSetup &page);

// Prints the pages `from` to `to` (from 1; 0: all) on the device the painter paints on, starting a new page first
// when `startWithNewPage`; the number of pages printed.
int printPages(const Document &document, QPainter &painter, QPagedPaintDevice &device, bool startWithNewPage,
               int from = 0, int to = 0);

// A PDF file of the page's size, its pages drawn by `print`; false when it could not be written.
bool writePdfWith(const PageSetup &page, const QString &path,
                  const std::function<void(QPainter &, QPagedPaintDevice &)> &print, QString *error = nullptr);

// The whole document as a PDF file.
bool writePdf(const Document &document, const QString &path, QString *error = nullptr);

// The body written to a file of another kind, chosen by the name's ending: ".pdf" (pages with header and footer),
// ".htm"/".html", ".odt", anything else plain text. No page record. False with a German message on failure.
bool exportTo(const Document &document, const QString &path, QString *error = nullptr);

} // namespace richtext

#include "platform/RichTextPages.h"

#include "platform/PrivateFiles.h"
#include "platform/SealedDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentWriter>
#include <QTextFrame>

#include <algorithm>
#include <cmath>

namespace richtext {

namespace {

// Pages are laid out at 96 dots per inch whatever screen or printer shows them: a twip is 1/15 of a unit.
constexpr double LayoutDpi = 96.0;
constexpr double TwipsPerUnit = 1440.0 / LayoutDpi;

QPaintDevice *layoutDevice()
{
    static QImage reference = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(LayoutDpi / 0.0254));
        image.setDotsPerMeterY(qRound(LayoutDpi / 0.0254));
        return image;
    }();
    return &reference;
}

// `end`: the text from there on is left out (a position of the top frame, where the cutter below cuts).
std::unique_ptr<QTextDocument> laidOut(const QTextDocument &source, double width, double pageHeight, int end = -1)
{
    std::unique_ptr<QTextDocument> copy = SealedDocument::copyOf(source);
    copy->setUndoRedoEnabled(false);
    if (end >= 0 && end < copy->characterCount() - 1) {
        QTextCursor rest(copy.get());
        rest.setPosition(end);
        rest.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        rest.removeSelectedText();
    }
    // Each of these settings lays out again the whole text once a layout exists: they go first, and the layout,
    // made last, lays it out once.
    copy->setDocumentMargin(0);
    if (pageHeight > 0)
        copy->setPageSize(QSizeF(width, pageHeight));
    else
        copy->setTextWidth(width);
    copy->documentLayout()->setPaintDevice(layoutDevice());
    return copy;
}

// The smallest type of a paragraph, in layout units: a line of it is at least that high.
double smallestType(const QTextBlock &block, const QFont &standard)
{
    const auto units = [&](const QTextCharFormat &format) {
        if (format.hasProperty(QTextFormat::FontPixelSize))
            return double(format.intProperty(QTextFormat::FontPixelSize));
        if (format.hasProperty(QTextFormat::FontPointSize))
            return format.doubleProperty(QTextFormat::FontPointSize) * LayoutDpi / 72;
        return standard.pixelSize() > 0 ? double(standard.pixelSize()) : standard.pointSizeF() * LayoutDpi / 72;
    };
    double smallest = units(block.charFormat());
    for (auto it = block.begin(); !it.atEnd(); ++it)
        smallest = std::min(smallest, units(it.fragment().charFormat()));
    return std::max(smallest, 0.5);
}

// About where the text of the top frame leaves the first `height` layout units, reckoned without a layout: every
// line of a paragraph as high as its smallest type and as full as characters a quarter of its size wide allow, a
// table or frame as high as nothing. The reckoning keeps more than those units hold, as a rule; the caller checks it
// by the layout of what it keeps.
int reckonedEnd(const QTextDocument &source, double width, double pageHeight, double height)
{
    double y = 0;
    for (auto it = source.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (it.currentFrame())
            continue;
        const QTextBlock block = it.currentBlock();
        const QTextBlockFormat format = block.blockFormat();
        if ((format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) && y > 0)
            y = std::ceil(y / pageHeight) * pageHeight;
        // Its first character stands beyond them: kept, it shows the layout that they end before it.
        if (y >= height)
            return block.position() + 1;
        y += std::max(0.0, format.topMargin());
        const double line = smallestType(block, source.defaultFont());
        const double perLine = std::max(1.0, width / (line / 4));
        const double lines = std::ceil(std::max(1, block.length()) / perLine);
        if (y + lines * line >= height) {
            const double linesLeft = std::ceil((height - y) / line) + 1;
            return block.position() + int(std::min(double(block.length()), linesLeft * perLine));
        }
        y += lines * line + std::max(0.0, format.bottomMargin());
    }
    return source.characterCount();
}

// The body laid out as far as its first `pages` pages show it. Qt's layout lays out whole paragraphs, and goes on
// past the height it is asked for to its next mark (every 2,000 units): what cannot reach those pages is left out
// first, as far as the reckoning above tells, and more is kept while the layout of what was kept does not reach past
// them.
std::unique_ptr<QTextDocument> laidOutFirstPages(const QTextDocument &source, double width, double pageHeight,
                                                 int pages)
{
    const int all = source.characterCount();
    for (int end = reckonedEnd(source, width, pageHeight, pages * pageHeight);; end = std::min(all, 2 * end + 1000)) {
        std::unique_ptr<QTextDocument> copy = laidOut(source, width, pageHeight, end);
        if (end >= all || copy->pageCount() > pages)
            return copy;
    }
}

// The header or footer part as page `number` shows it: its page-number fields show that number. The part itself
// when it has none.
QTextDocument *numbered(QTextDocument *band, int number, double width, std::unique_ptr<QTextDocument> &own)
{
    if (!band)
        return nullptr;
    std::vector<std::pair<int, int>> places; // position and length of each page-number field
    for (QTextBlock block = band->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (specialFieldOf(it.fragment().charFormat()) == SpecialField::PageNumber)
                places.emplace_back(it.fragment().position(), it.fragment().length());
    if (places.empty())
        return band;
    own = laidOut(*band, width, 0);
    // From the back, so that the positions in front stay valid.
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
        QTextCursor cursor(own.get());
        cursor.setPosition(place->first + 1);
        const QTextCharFormat format = cursor.charFormat();
        cursor.setPosition(place->first);
        cursor.setPosition(place->first + place->second, QTextCursor::KeepAnchor);
        cursor.insertText(QString::number(number), format);
    }
    return own.get();
}

int bandSlot(Band which)
{
    return which == Band::Header ? 0 : which == Band::FirstHeader ? 1 : which == Band::Footer ? 2 : 3;
}

} // namespace

Pages::Pages(const Document &document, int firstPages) : m_page(document.page), m_firstPages(firstPages)
{
    m_contentWidth = std::max(1.0, (m_page.width - m_page.marginLeft - m_page.marginRight) / TwipsPerUnit);
    m_contentHeight = std::max(1.0, (m_page.height - m_page.marginTop - m_page.marginBottom) / TwipsPerUnit);
    m_body = firstPages > 0 ? laidOutFirstPages(document.body(), m_contentWidth, m_contentHeight, firstPages)
                            : laidOut(document.body(), m_contentWidth, m_contentHeight);
    for (const Band which : {Band::Header, Band::FirstHeader, Band::Footer, Band::FirstFooter}) {
        const int slot = bandSlot(which);
        m_distances[size_t(slot)] = document.bandDistance(which);
        if (const QTextDocument *band = document.band(which))
            m_bands[size_t(slot)] = laidOut(*band, m_contentWidth, 0);
    }
}

Pages::~Pages() = default;

int Pages::count() const
{
    const int laidOut = std::max(1, m_body->pageCount());
    return m_firstPages > 0 ? std::min(laidOut, m_firstPages) : laidOut;
}

QTextDocument *Pages::bandFor(Band usual, Band first, int index) const
{
    if (index == 0 && m_bands[size_t(bandSlot(first))])
        return m_bands[size_t(bandSlot(first))].get();
    return m_bands[size_t(bandSlot(usual))].get();
}

void Pages::draw(QPainter &painter, int index, double dpi) const
{
    painter.save();
    painter.scale(dpi / LayoutDpi, dpi / LayoutDpi);
    const double left = m_page.marginLeft / TwipsPerUnit;
    std::unique_ptr<QTextDocument> ownHeader, ownFooter;
    if (QTextDocument *header =
            numbered(bandFor(Band::Header, Band::FirstHeader, index), index + 1, m_contentWidth, ownHeader)) {
        painter.save();
        painter.translate(left, m_distances[size_t(bandSlot(Band::Header))] / TwipsPerUnit);
        header->drawContents(&painter);
        painter.restore();
    }
    if (QTextDocument *footer =
            numbered(bandFor(Band::Footer, Band::FirstFooter, index), index + 1, m_contentWidth, ownFooter)) {
        painter.save();
        painter.translate(left, (m_page.height - m_distances[size_t(bandSlot(Band::Footer))]) / TwipsPerUnit -
                                    footer->size().height());
        footer->drawContents(&painter);
        painter.restore();
    }
    painter.translate(left, m_page.marginTop / TwipsPerUnit - index * m_contentHeight);
    // The layout draws every paragraph that touches the area it is given, so the one that starts on the next page's
    // first line would be drawn too, clipped from sight but kept in a PDF's text: it is given the page less a pixel
    // at either edge, while the clip keeps to the page.
    const QRectF page(0, index * m_contentHeight, m_contentWidth, m_contentHeight);
    painter.setClipRect(page, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = page.adjusted(0, 1, 0, -1);
    context.palette.setColor(QPalette::Text, painter.pen().color());
    m_body->documentLayout()->draw(&painter, context);
    painter.restore();
}

QPageLayout pageLayoutOf(const PageSetup &page)
{
    const double shortSide = std::min(page.width, page.height) / 1440.0;
    const double longSide = std::max(page.width, page.height) / 1440.0;
    return QPageLayout(QPageSize(QSizeF(shortSide, longSide), QPageSize::Inch),
                       page.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

int printPages(const Document &document, QPainter &painter, QPagedPaintDevice &device, bool startWithNewPage, int from,
               int to)
{
    const Pages pages(document);
    const int first = std::max(1, from);
    const int last = to <= 0 ? pages.count() : std::min(to, pages.count());
    int printed = 0;
    for (int page = first; page <= last; ++page) {
        if (startWithNewPage || printed > 0)
            device.newPage();
        pages.draw(painter, page - 1, device.logicalDpiX());
        ++printed;
    }
    return printed;
}

bool writePdfWith(const PageSetup &page, const QString &path,
                  const std::function<void(QPainter &, QPagedPaintDevice &)> &print, QString *error)
{
    // Written beside its place and renamed over whatever lies at the name, a link included, as every file the
    // program writes: the export proposes the club's export folder.
    platform::ReplacingFile file(path);
    bool written = false;
    if (file.open()) {
        QPdfWriter writer(file.device());
        writer.setPageLayout(pageLayoutOf(page));
        QPainter painter;
        if (painter.begin(&writer)) {
            print(painter, writer);
            written = painter.end();
        }
    }
    written = written && file.commit();
    if (!written && error)
        *error = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(path);
    return written;
}

bool writePdf(const Document &document, const QString &path, QString *error)
{
    return writePdfWith(
        document.page, path,
        [&](QPainter &painter, QPagedPaintDevice &device) { printPages(document, painter, device, false); }, error);
}

bool exportTo(const Document &document, const QString &path, QString *error)
{
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".pdf")))
        return writePdf(document, path, error);
    QByteArray format = "plaintext";
    if (lower.endsWith(QLatin1String(".htm")) || lower.endsWith(QLatin1String(".html")))
        format = "HTML";
    else if (lower.endsWith(QLatin1String(".odt")))
        format = "ODF";
    // Qt writes HTML with the texts escaped; the document's own images are named, never fetched by it.
    // Written whole into memory first: the writers close their device, which a file renamed at the end forbids.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, format);
    if (writer.write(&document.body()) && platform::writeWholeFile(path, buffer.data(), error))
        return true;
    if (error && error->isEmpty())
        *error = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(path);
    return false;
}

} // namespace richtext

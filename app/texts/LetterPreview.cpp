/*
 * Shows a document's pages as white sheets on grey in a dialog with paging, zoom and a one- or
 * two-page view. The dialog holds the state (current page, zoom mode, two-page flag), and the
 * drawing widget asks it for the shown pages at each paint and click. Clicks travel back to the
 * dialog as a sheet number and a position within the sheet. Changes of zoom or view update the
 * buttons and lay the pages out again, while paging only updates the buttons and repaints.
 */
#include "texts/LetterPreview.h"

#include "platform/PlainText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace texts {

namespace {

// Indexed by the zoom mode 0 to 4. Mode 0 fits the page into the window and computes its own
// scale, so its entry is not used.
constexpr double ZoomFactors[] = {0, 0.75, 1.0, 1.5, 2.0};
// Runs parallel to ZoomFactors: the same index must name the same zoom.
const char *const ZoomCaptions[] = {"", " [75 %]", " [100 %]", " [150 %]", " [200 %]"};
constexpr double ScreenDpi = 96.0;
// Pixels left around the sheets and between the two of a pair.
constexpr int Gap = 12;

} // namespace

// The area the pages are drawn on: white sheets on grey, each page drawn at the preview's scale.
class PreviewPages : public QWidget
{
public:
    // Takes references only, so what they refer to must stay alive as long as this widget paints.
    PreviewPages(LetterPreview &preview, const richtext::Pages &pages, const richtext::PageSetup &page)
        : m_preview(preview), m_pages(pages), m_page(page)
    {
        setObjectName(QStringLiteral("picMain"));
    }

    // Pixels per inch the pages are drawn at.
    double dpi = ScreenDpi;

    // Page measures are in 1/1440 inch: a width of 11520 is 8 inches, which makes 768 pixels at 96
    // dpi.
    QSize sheetSize() const { return {qRound(m_page.width / 1440.0 * dpi), qRound(m_page.height / 1440.0 * dpi)}; }

    // Where the pages shown stand: the first, and the second in the two-page view (else an empty rectangle).
    std::pair<QRect, QRect> sheets() const
    {
        const auto [first, second] = m_preview.shownPages();
        const QSize sheet = sheetSize();
        // Centres the one sheet or the pair. With a widget 1000 wide and sheets of 400, the pair
        // starts at (1000 - 800 - 12) / 2 = 94 and the second sheet at 94 + 400 + 12 = 506. In a
        // narrower widget the left edge stays at the gap.
        const int left = second ? (width() - 2 * sheet.width() - Gap) / 2 : (width() - sheet.width()) / 2;
        const QRect one(std::max(Gap, left), Gap, sheet.width(), sheet.height());
        return {first > 0 ? one : QRect(), second > 0 ? one.translated(sheet.width() + Gap, 0) : QRect()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        const auto [first, second] = m_preview.shownPages();
        const auto [firstSheet, secondSheet] = sheets();
        for (const auto &[page, where] : {std::pair(first, firstSheet), std::pair(second, secondSheet)}) {
            if (page <= 0)
                continue;
            painter.fillRect(where, Qt::white);
            // Saving and restoring confines the shift and the clip to one sheet, so the second is
            // placed from the widget's own origin again.
            painter.save();
            painter.translate(where.topLeft());
            painter.setClipRect(QRect(QPoint(0, 0), where.size()));
            // Shown pages count from 1, with 0 for none; draw counts from 0.
            m_pages.draw(painter, page - 1, dpi);
            painter.restore();
        }
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const auto [firstSheet, secondSheet] = sheets();
        const QPoint at = event->position().toPoint();
        for (const auto &[sheet, where] : {std::pair(0, firstSheet), std::pair(1, secondSheet)}) {
            // The rectangle of a sheet not shown is empty and contains no point.
            if (!where.contains(at))
                continue;
            // The position is passed as a fraction of the sheet, because the click may change the
            // scale: 200 pixels into a sheet 400 wide is 0.5 at whatever zoom follows.
            const QPointF within(double(at.x() - where.left()) / where.width(),
                                 double(at.y() - where.top()) / where.height());
            m_preview.pageClicked(sheet, event->modifiers() & Qt::ShiftModifier, within);
            return;
        }
    }

private:
    LetterPreview &m_preview;
    const richtext::Pages &m_pages;
    const richtext::PageSetup &m_page;
};

LetterPreview::LetterPreview(const richtext::Document &document, QWidget *parent)
    : QDialog(parent), m_pages(std::make_unique<richtext::Pages>(document)), m_page(document.page),
      m_title(QStringLiteral("Druckvorschau"))
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(m_title);
    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Keeps the Enter key from pressing one of these buttons in the dialog.
        b->setAutoDefault(false);
        return b;
    };
    auto *close = button("btnClose", QStringLiteral("Schließen"));
    m_printButton = button("btnPrint", QStringLiteral("Drucken"));
    m_next = button("btnNext", QStringLiteral("Nächste"));
    m_previous = button("btnPrevious", QStringLiteral("Vorherige"));
    m_pagesButton = button("btnPages", QStringLiteral("Zwei Seiten"));
    m_zoomIn = button("btnZoomIn", QStringLiteral("Vergrößern"));
    m_zoomOut = button("btnZoomOut", QStringLiteral("Verkleinern"));
    m_pageLabel = new platform::PlainLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    auto *bar = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{close, m_printButton, m_next, m_previous, m_pagesButton,
                                                       m_zoomIn, m_zoomOut, m_pageLabel})
        bar->addWidget(w);
    bar->addStretch();
    m_view = new PreviewPages(*this, *m_pages, m_page);
    m_area = new QScrollArea(this);
    m_area->setWidget(m_view);
    // layoutPages sets the widget's size itself; the scroll area must not stretch it, or a zoomed
    // page could not be scrolled.
    m_area->setWidgetResizable(false);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_area, 1);
    resize(850, 700);

    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_printButton, &QPushButton::clicked, this, [this] {
        if (m_print)
            m_print();
    });
    connect(m_next, &QPushButton::clicked, this, &LetterPreview::next);
    connect(m_previous, &QPushButton::clicked, this, &LetterPreview::previous);
    connect(m_pagesButton, &QPushButton::clicked, this, &LetterPreview::toggleTwoPages);
    connect(m_zoomIn, &QPushButton::clicked, this, [this] { SetZoomMode(m_zoomMode + 1); });
    connect(m_zoomOut, &QPushButton::clicked, this, [this] { SetZoomMode(m_zoomMode - 1); });
    // Has to come last: it sets the buttons and sizes the page widget, which must exist by then.
    // The preview opens at 100 %.
    SetZoomMode(2);
}

LetterPreview::~LetterPreview() = default;

int LetterPreview::pageCount() const
{
    return m_pages->count();
}

std::pair<int, int> LetterPreview::shownPages() const
{
    if (!twoPageView())
        return {m_currentPage, 0};
    // The pair never runs past the last page.
    const int first = std::max(1, std::min(m_currentPage, pageCount() - 1));
    return {first, first + 1 <= pageCount() ? first + 1 : 0};
}

std::pair<QRect, QRect> LetterPreview::pageAreas() const
{
    return m_view->sheets();
}

void LetterPreview::setPrint(std::function<void()> print)
{
    m_print = std::move(print);
    // The print button is enabled only while a print function is set.
    updateButtons();
}

void LetterPreview::SetZoomMode(int mode)
{
    // Modes out of range are ignored, so callers may pass the current mode plus or minus one
    // without checking.
    if (mode < 0 || mode > 4)
        return;
    m_zoomMode = mode;
    if (mode > 0)
        setWindowTitle(m_title + QString::fromLatin1(ZoomCaptions[mode]));
    updateButtons();
    layoutPages();
}

void LetterPreview::next()
{
    if (m_currentPage < pageCount())
        ++m_currentPage;
    updateButtons();
    // Sheets share one page setup, so turning a page needs a repaint but no new layout.
    m_view->update();
}

void LetterPreview::previous()
{
    if (m_currentPage > 1)
        --m_currentPage;
    updateButtons();
    m_view->update();
}

void LetterPreview::toggleTwoPages()
{
    if (pageCount() < 2)
        return;
    // The pair is fitted into the window, so switching views goes back to the fitting mode.
    m_zoomMode = 0;
    m_twoPages = !m_twoPages;
    updateButtons();
    layoutPages();
}

// On the first sheet a click zooms in one step and stops at 100 %, while with Shift it zooms out.
// A plain click on the second sheet makes that page current and zooms in on it.
void LetterPreview::pageClicked(int sheet, bool shift, QPointF where)
{
    if (sheet == 0) {
        if (shift)
            SetZoomMode(m_zoomMode - 1);
        else if (m_zoomMode != 2)
            SetZoomMode(m_zoomMode + 1);
    } else {
        // Read before the zoom changes, since leaving the fitting mode can end the two-page view
        // and with it the second page.
        const int second = shownPages().second;
        if (shift || second == 0)
            return;
        m_currentPage = second;
        SetZoomMode(m_zoomMode + 1);
    }
    if (m_zoomMode > 0) {
        // The clicked point of the page comes into view.
        for (QScrollBar *bar : {m_area->horizontalScrollBar(), m_area->verticalScrollBar()}) {
            const double along = bar == m_area->horizontalScrollBar() ? where.x() : where.y();
            // The layout for the new zoom is done by now, so maximum is the new one: a click
            // halfway down with a maximum of 600 scrolls to 300. Where the page fits, the maximum
            // is 0 and nothing moves.
            bar->setValue(qRound(bar->maximum() * along));
        }
    }
}

void LetterPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // In the fitting mode the scale depends on the window's size, and in the others the centring
    // does.
    layoutPages();
}

void LetterPreview::updateButtons()
{
    if (twoPageView()) {
        // With exactly two pages the pair already shows the whole document, so there is nowhere to
        // turn.
        m_next->setEnabled(pageCount() != 2 && shownPages().second < pageCount());
        m_previous->setEnabled(pageCount() != 2 && shownPages().first > 1);
    } else {
        m_next->setEnabled(m_currentPage < pageCount());
        m_previous->setEnabled(m_currentPage > 1);
    }
    m_pagesButton->setEnabled(m_zoomMode == 0 && pageCount() > 1);
    m_pagesButton->setText(m_twoPages ? QStringLiteral("Eine Seite") : QStringLiteral("Zwei Seiten"));
    m_zoomIn->setEnabled(m_zoomMode < 4);
    m_zoomOut->setEnabled(m_zoomMode > 0);
    m_printButton->setEnabled(bool(m_print));
    m_pageLabel->setText(QStringLiteral("Seite %1 von %2").arg(m_currentPage).arg(pageCount()));
}

void LetterPreview::layoutPages()
{
    const QSize viewport = m_area->viewport()->size();
    if (m_zoomMode == 0) {
        // The whole page (or pair) fitted into the window.
        const int sheets = shownPages().second ? 2 : 1;
        const double byWidth = (viewport.width() - (sheets + 1) * Gap) / (sheets * m_page.width / 1440.0);
        const double byHeight = (viewport.height() - 2 * Gap) / (m_page.height / 1440.0);
        // The smaller scale lets the sheets fit both ways. A page of 8 by 11 inches in a viewport
        // of 800 by 600 allows 776 / 8 = 97 by width and 576 / 11 = 52.4 by height, so 52.4 is
        // taken. The floor of 10 keeps the scale positive in a tiny window.
        m_view->dpi = std::max(10.0, std::min(byWidth, byHeight));
        m_view->resize(viewport);
    } else {
        m_view->dpi = ScreenDpi * ZoomFactors[m_zoomMode];
        const QSize sheet = m_view->sheetSize();
        // At least as wide as the viewport, so a narrow sheet is centred in the window; a larger
        // one brings up the scroll bars.
        m_view->resize(std::max(viewport.width(), sheet.width() + 2 * Gap), sheet.height() + 2 * Gap);
    }
    // Resizing to an unchanged size repaints nothing, so the repaint is asked for here.
    m_view->update();
}

} // namespace texts

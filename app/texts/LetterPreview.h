#pragma once
// The print preview of a letter ("Druckvorschau"): one page fitted into the window, two pages side by side, or one
// page at 75, 100, 150 or 200 percent; paging, zooming and printing from its button bar, and zooming by a click on
// a page (with Shift: out).

#include "platform/RichTextPages.h"

#include <QDialog>
#include <QPointF>
#include <QRect>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;

namespace texts {

class PreviewPages;

class LetterPreview : public QDialog
{
    Q_OBJECT
public:
    explicit LetterPreview(const richtext::Document &document, QWidget *parent = nullptr);
    ~LetterPreview() override;

    // 0: the whole page fitted; 1 to 4: 75, 100, 150, 200 percent. Other values change nothing.
    void SetZoomMode(int mode);
    int zoomMode() const { return m_zoomMode; }
    int currentPage() const { return m_currentPage; }
    int pageCount() const;
    // Two pages side by side: chosen with "Zwei Seiten", shown while the whole pages are fitted (zoom mode 0).
    bool twoPages() const { return m_twoPages; }
    // The pages shown, from 1: the second is 0 in the single-page view.
    std::pair<int, int> shownPages() const;
    // Where they stand in the page area ("picMain"); the second is empty in the single-page view.
    std::pair<QRect, QRect> pageAreas() const;

    // What "Drucken" does; without it the button is disabled.
    void setPrint(std::function<void()> print);

    void next();
    void previous();
    void toggleTwoPages();
    // A click with the left button on the first (0) or second (1) page shown, at `where` (0 to 1 across and down
    // the page): on the first page one zoom step in, with Shift one out, but no further in by a click than 100 %;
    // the second page becomes the current one, one step larger. A zoomed page scrolls to the clicked point.
    void pageClicked(int sheet, bool shift, QPointF where);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateButtons();
    void layoutPages();
    bool twoPageView() const { return m_twoPages && m_zoomMode == 0; }

    std::unique_ptr<richtext::Pages> m_pages;
    richtext::PageSetup m_page;
    int m_currentPage = 1;
    int m_zoomMode = 0;
    bool m_twoPages = false;
    std::function<void()> m_print;
    QString m_title;
    QPushButton *m_next = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_pagesButton = nullptr;
    QPushButton *m_zoomIn = nullptr;
    QPushButton *m_zoomOut = nullptr;
    QPushButton *m_printButton = nullptr;
    QLabel *m_pageLabel = nullptr;
    QScrollArea *m_area = nullptr;
    PreviewPages *m_view = nullptr;
};

} // namespace texts

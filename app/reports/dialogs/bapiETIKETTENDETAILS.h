#pragma once
// The format page of the label dialog: the name, counts, margins, gaps, size and inner margins of a label or card
// format on three tab pages, beside a sample drawing of a sheet's top left corner in which a blinking line shows the
// distance the focused field means.

#include "reports/LabelSheets.h"

#include <QLineF>
#include <QWidget>

class basisTextbox;
class QTabWidget;
class QTimer;

namespace reports {

class bapiETIKETTENDETAILS : public QWidget
{
public:
    explicit bapiETIKETTENDETAILS(QWidget *parent = nullptr);

    // Fills the fields from the format's values.
    void setFormat(const LabelFormat &format);
    // The fields taken into a copy of `format`, in the order of the page. A field that is no number stops there
    // with an error entry: the fields after it keep the copy's values. False when that happened.
    bool readInto(LabelFormat &format) const;
    bool IsDirty(const LabelFormat &shown) const;
    // Whether the format places whole labels of a size on a sheet: at least one row and one label per row, a
    // height and a width.
    static bool hasSizes(const LabelFormat &format);
    // Tells the user which of those the format lacks first and puts the cursor into its field.
    void askForSizes(const LabelFormat &format);

    // The marker line in the drawing's twips, and whether it shows at this blink.
    QLineF marker() const { return m_marker; }
    bool markerShown() const { return m_markerShown; }
    bool blinking() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field
    {
        basisTextbox *box;
        double LabelFormat::*value; // nullptr for CAPTION
        QLineF marker;              // null for a field that moves no marker
        bool movesMarker;
    };
    std::vector<Field> m_fields;
    QTabWidget *m_tabs;
    QWidget *m_drawing;
    QTimer *m_timer;
    QLineF m_marker{2160, 2760, 2160, 2520};
    bool m_markerShown = true;
};

} // namespace reports

#pragma once
// Draws onto a QPainter: the printer, a PDF file or a picture of the preview. Twips become device units by the
// device's resolution (and a scale for zoomed pictures). Fonts the system asks for that this machine lacks are
// replaced; every character stands at its own position anyway, so the fixed pitch holds with any font. Characters of
// one style on one line are put out together, each still at its own position, which keeps PDF files small and fast.

#include "spooler/PrintTarget.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>

class QPainter;

namespace spooler {

class PainterTarget : public PrintTarget
{
public:
    // dpiX and dpiY: device units per inch of the painter's device; scale: 1 draws at true size.
    PainterTarget(QPainter &painter, Kind kind, double dpiX, double dpiY, double scale = 1.0);
    ~PainterTarget() override;
    PainterTarget(const PainterTarget &) = delete;
    PainterTarget &operator=(const PainterTarget &) = delete;

    Kind kind() const override { return m_kind; }
    void flush() override;

    // The family drawn for the family a line asks for ("Courier New" becomes a fixed-pitch font of this machine
    // when it lacks that one).
    static QString drawnFamily(const QString &requested);

protected:
    void drawCharAt(double x, double y, QStringView character, const CharStyle &style) override;
    void drawLineAt(double x1, double y1, double x2, double y2) override;

private:
    struct FontEntry
    {
        QFont font;
        QRawFont raw;
        double ascent = 0; // device units
    };
    FontEntry fontFor(const CharStyle &style);

    QPainter &m_painter;
    Kind m_kind;
    double m_sx;
    double m_sy;
    QHash<QString, FontEntry> m_fonts;
    // The characters waiting to be put out: one style, one baseline.
    FontEntry m_runFont;
    CharStyle m_runStyle;
    double m_runY = 0;
    QString m_runText;
    QList<QPointF> m_runPositions;
};

} // namespace spooler

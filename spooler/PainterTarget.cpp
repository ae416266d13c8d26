#include "spooler/PainterTarget.h"

#include "Masse.h"

#include <algorithm>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>

namespace spooler {

namespace {
constexpr double TwipsPerInch = 1440.0;
// The width of a rule: three quarters of a point, one pixel on a screen at true size.
constexpr double RuleWidthTwips = 15.0;
} // namespace

PainterTarget::PainterTarget(QPainter &painter, Kind kind, double dpiX, double dpiY, double scale)
    : m_painter(painter), m_kind(kind), m_sx(dpiX / TwipsPerInch * scale), m_sy(dpiY / TwipsPerInch * scale)
{}

PainterTarget::~PainterTarget()
{
    if (m_painter.isActive())
        flush();
}

QString PainterTarget::drawnFamily(const QString &requested)
{
    static const QStringList festeBreite = {QStringLiteral("Courier New"), QStringLiteral("Courier"),
                                            QStringLiteral("Lucida Console"), QStringLiteral("Consolas")};
    static QHash<QString, QString> cache;
    auto it = cache.constFind(requested);
    if (it != cache.constEnd())
        return *it;
    QString family = requested;
    if (!QFontDatabase::hasFamily(requested) && festeBreite.contains(requested, Qt::CaseInsensitive))
        family = QStringLiteral("DejaVu Sans Mono");
    cache.insert(requested, family);
    return family;
}

PainterTarget::FontEntry PainterTarget::fontFor(const CharStyle &style)
{
    const QString key = style.FontName + QLatin1Char('|') + QString::number(style.FontSize) + QLatin1Char('|') +
                        QLatin1Char(style.Bold ? 'b' : '-') + QLatin1Char(style.Italic ? 'i' : '-') +
                        QLatin1Char(style.Underline ? 'u' : '-');
    auto it = m_fonts.constFind(key);
    if (it != m_fonts.constEnd())
        return *it;
    QFont font(drawnFamily(style.FontName));
    // The size in device units is what counts; the device turns points into units by its own resolution.
    const double deviceDpi = std::max(1, m_painter.device()->logicalDpiY());
    const double pixel = style.FontSize / 72.0 * (m_sy * TwipsPerInch);
    font.setPointSizeF(std::max(0.1, pixel * 72.0 / deviceDpi));
    font.setBold(style.Bold);
    font.setItalic(style.Italic);
    font.setUnderline(style.Underline);
    font.setKerning(false);
    FontEntry entry;
    entry.font = font;
    entry.ascent = QFontMetricsF(font, m_painter.device()).ascent();
    // The raw font carries the size in device units, as the glyphs are placed.
    entry.raw = QRawFont::fromFont(font);
    entry.raw.setPixelSize(pixel);
    m_fonts.insert(key, entry);
    return entry;
}

void PainterTarget::drawCharAt(double x, double y, QStringView character, const CharStyle &style)
{
    if (m_runText.isEmpty() || !(m_runStyle == style) || m_runY != y) {
        flush();
        m_runFont = fontFor(style);
        m_runStyle = style;
        m_runY = y;
    }
    m_runText += character;
    m_runPositions.append(QPointF(x * m_sx, y * m_sy + m_runFont.ascent));
}

void PainterTarget::flush()
{
    if (m_runText.isEmpty())
        return;
    m_painter.setPen(Qt::black);
    const QList<quint32> glyphen =
        m_runFont.raw.isValid() ? m_runFont.raw.glyphIndexesForString(m_runText) : QList<quint32>();
    if (glyphen.size() == m_runPositions.size() && !glyphen.contains(0u)) {
        QGlyphRun lauf;
        lauf.setRawFont(m_runFont.raw);
        lauf.setGlyphIndexes(glyphen);
        lauf.setPositions(m_runPositions);
        m_painter.drawGlyphRun(QPointF(0, 0), lauf);
        if (m_runStyle.Underline) {
            // Under the characters as they stand at the pitch, not as the font would set them.
            const QFontMetricsF metrics(m_runFont.font, m_painter.device());
            const double abstand = zeichenabstand(m_runStyle.FontSize) * m_sx;
            const double ende =
                m_runPositions.last().x() + (abstand > 0 ? abstand : metrics.horizontalAdvance(m_runText.right(1)));
            const double y = m_runPositions.first().y() + metrics.underlinePos();
            QPen pen(Qt::black);
            pen.setWidthF(std::max(metrics.lineWidth(), 0.5));
            m_painter.setPen(pen);
            m_painter.drawLine(QPointF(m_runPositions.first().x(), y), QPointF(ende, y));
        }
    } else {
        // Characters the font lacks (or that take more than one code unit) go one by one, so that Qt can find them
        // in another font.
        m_painter.setFont(m_runFont.font);
        qsizetype zeichen = 0;
        for (qsizetype i = 0; i < m_runText.size() && zeichen < m_runPositions.size(); ++zeichen) {
            const qsizetype laenge = m_runText.at(i).isHighSurrogate() && i + 1 < m_runText.size() ? 2 : 1;
            m_painter.drawText(m_runPositions.at(zeichen), m_runText.mid(i, laenge));
            i += laenge;
        }
    }
    m_runText.clear();
    m_runPositions.clear();
}

void PainterTarget::drawLineAt(double x1, double y1, double x2, double y2)
{
    flush();
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, RuleWidthTwips * m_sx));
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
    m_painter.drawLine(QPointF(x1 * m_sx, y1 * m_sy), QPointF(x2 * m_sx, y2 * m_sy));
}

} // namespace spooler

#pragma once
// What a page is drawn onto: the printer, a PDF file, the preview's drawing surface or a recording that tests
// read. Positions are in twips in the target's own coordinates; the printer's start at the corner of its printable
// area, every other target's at the corner of the sheet.

#include <QString>

namespace spooler {

// The font and style of one character as the page asks for it.
struct CharStyle
{
    QString FontName;
    int FontSize = 10; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const CharStyle &other) const = default;
};

class PrintTarget
{
public:
    enum class Kind { Picture, Printer };

    virtual ~PrintTarget() = default;

    // A printer has unprintable margins that positions are corrected by; a picture does not.
    virtual Kind kind() const = 0;
    bool isPrinter() const { return kind() == Kind::Printer; }

    // The drawing position, which a rule with an unset coordinate takes.
    double CurrentX() const { return m_currentX; }
    double CurrentY() const { return m_currentY; }
    void setCurrentX(double twips) { m_currentX = twips; }
    void setCurrentY(double twips) { m_currentY = twips; }

    // Draws one character with its cell's top left corner at the drawing position. Afterwards the position
    // stands behind the character on the next line down (the line height of its size, none for other sizes),
    // which is where a rule without a vertical position lands under a line of text.
    void printChar(QStringView character, const CharStyle &style);
    void drawLine(double x1, double y1, double x2, double y2);
    // Puts out what a target may still hold back; called before a new sheet and at the end of a job.
    virtual void flush() {}

protected:
    virtual void drawCharAt(double x, double y, QStringView character, const CharStyle &style) = 0;
    virtual void drawLineAt(double x1, double y1, double x2, double y2) = 0;

private:
    double m_currentX = 0;
    double m_currentY = 0;
};

} // namespace spooler

#pragma once
// One text line of a content list. The text may hold "[PAGE]" and the markup "{ b}", "{/b}", "{ i}", "{/i}"; a "{"
// of the text itself stands doubled ("{{"), as markupOf writes it.

#include "spooler/InhaltsElement.h"

#include <QString>

namespace spooler {

// A text as it stands, for a line's text: every "{" doubled, which the line printer prints as one "{" and never takes
// for the start of markup. Every value a printout puts into a line (a member's name, a stored caption) goes through
// it, so that the value prints as it stands and never switches bold or italic on, nor swallows what follows it.
QString markupOf(const QString &text);

} // namespace spooler

class clsTextzeile : public InhaltsElement
{
public:
    Inhaltstyp Typ() const override { return prnTextzeile; }

    bool Bold() const { return m_bold; }
    void setBold(bool value) { m_bold = value; }
    bool Underline() const { return m_underline; }
    void setUnderline(bool value) { m_underline = value; }
    bool Italic() const { return m_italic; }
    void setItalic(bool value) { m_italic = value; }
    bool LineFeed() const { return m_lineFeed; }
    void setLineFeed(bool value) { m_lineFeed = value; }
    float PosX() const { return m_posX; }
    void setPosX(float value) { m_posX = value; }
    float PosY() const { return m_posY; }
    void setPosY(float value) { m_posY = value; }
    qint16 Align() const { return m_align; }
    void setAlign(qint16 value) { m_align = value; }
    QString Text() const { return m_text; }
    void setText(const QString &value) { m_text = value; }
    // "Courier New" while empty.
    QString FontName() const;
    void setFontName(const QString &value) { m_fontName = value; }
    // 10 while 0.
    qint16 FontSize() const { return m_fontSize == 0 ? qint16(10) : m_fontSize; }
    void setFontSize(qint16 value) { m_fontSize = value; }

private:
    bool m_bold = false;
    bool m_underline = false;
    bool m_italic = false;
    bool m_lineFeed = false;
    float m_posX = -1;
    float m_posY = -1;
    qint16 m_align = 0;
    QString m_text;
    QString m_fontName;
    qint16 m_fontSize = 10;
};

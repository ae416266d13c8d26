#pragma once
// A drawing surface that keeps every character and line drawn onto it, with its position in twips. The preview
// draws its pages onto one and paints that at any zoom; tests read what a page drew.

#include "spooler/PrintTarget.h"

#include <QList>

class QPainter;

namespace spooler {

class RecordingTarget : public PrintTarget
{
public:
    struct Text
    {
        double X = 0; // twips, top left corner of the character cell
        double Y = 0;
        QString Zeichen;
        CharStyle Style;
        double xCm() const { return X / TwipsPerCmD; }
        double yCm() const { return Y / TwipsPerCmD; }
    };
    struct Line
    {
        double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0; // twips
    };
    // Characters of one style drawn side by side at one height, each one pitch after the other, as one text.
    struct Run
    {
        double X = 0;
        double Y = 0;
        QString Text;
        CharStyle Style;
    };

    explicit RecordingTarget(Kind kind = Kind::Picture) : m_kind(kind) {}

    Kind kind() const override { return m_kind; }

    void Clear();
    const QList<Text> &texts() const { return m_texts; }
    const QList<Line> &lines() const { return m_lines; }
    QList<Run> runs() const;
    // Every run's text, top to bottom and left to right as drawn.
    QStringList runTexts() const;
    bool isEmpty() const { return m_texts.isEmpty() && m_lines.isEmpty(); }

    // Draws what was recorded onto a painter whose device shows twips at the given scale (1 = true size).
    void replay(QPainter &painter, double scale) const;

protected:
    void drawCharAt(double x, double y, QStringView character, const CharStyle &style) override;
    void drawLineAt(double x1, double y1, double x2, double y2) override;

private:
    static constexpr double TwipsPerCmD = 567.0;
    Kind m_kind;
    QList<Text> m_texts;
    QList<Line> m_lines;
    // In drawing order, so that a replay keeps what covers what.
    struct Step
    {
        bool isLine;
        qsizetype index;
    };
    QList<Step> m_steps;
};

} // namespace spooler

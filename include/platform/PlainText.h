#pragma once
// Texts of the program's data shown as plain text. Qt guesses whether a label's, a message box's or a tool tip's
// text is HTML, and lays out what looks like HTML as such, with its pictures: a first name "Max <img src=…>" would
// make the program open that file, a pipe that never ends, or a picture of gigabytes, wherever the name is shown.
// Every label of the program is a PlainLabel, the message and input boxes behind the dialog seam show their texts
// plain, and a tool tip that is not a literal goes through plainToolTip. scripts/lint_rules.py keeps it so.

#include <QFont>
#include <QLabel>
#include <QString>

namespace platform {

// A label that shows its text as it stands, never as HTML, with the room above its first line that the accents of
// capitals take (accentRoom).
class PlainLabel : public QLabel
{
public:
    explicit PlainLabel(QWidget *parent = nullptr);
    explicit PlainLabel(const QString &text, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
};

// How far the accents of capitals (the dots of Ä, Ö and Ü, the accent of É) reach above the ascent the font declares,
// in pixels: as the font is hinted on screen they stand higher than that, and a label draws nothing above its top, so
// that "Übereinstimmung" at the top of a label read "Ubereinstimmung". A label gives its first line this room.
int accentRoom(const QFont &font);

// The text broken into lines no wider than `width` in the font, at spaces (a word wider than that stands on a line of
// its own); its own line breaks kept.
QString brokenIntoLines(const QString &text, const QFont &font, int width);

// The tool tip that shows the text as it stands: Qt takes a tool tip for HTML when it looks like HTML, so the text is
// written as HTML that shows it, every character and space as typed. An empty text stays empty (no tool tip).
QString plainToolTip(const QString &text);

} // namespace platform

#pragma once
// Texts of the program's data shown as plain text. Qt guesses whether a label's, a message box's or a tool tip's
// text is HTML, and lays out what looks like HTML as such, with its pictures: a first name "Max <img src=…>" would
// make the program open that file, a pipe that never ends, or a picture of gigabytes, wherever the name is shown.
// Every label of the program is a PlainLabel, the message and input boxes behind the dialog seam show their texts
// plain, and a tool tip that is not a literal goes through plainToolTip. scripts/lint_rules.py keeps it so.

#include <QLabel>
#include <QString>

namespace platform {

// A label that shows its text as it stands, never as HTML.
class PlainLabel : public QLabel
{
public:
    explicit PlainLabel(QWidget *parent = nullptr);
    explicit PlainLabel(const QString &text, QWidget *parent = nullptr);
};

// The tool tip that shows the text as it stands: Qt takes a tool tip for HTML when it looks like HTML, so the text is
// written as HTML that shows it, every character and space as typed. An empty text stays empty (no tool tip).
QString plainToolTip(const QString &text);

} // namespace platform

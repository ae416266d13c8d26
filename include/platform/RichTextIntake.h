#pragma once
// Texts from outside a letter (an HTML, RTF or plain text file, a pasted or dropped text) read as a letter takes
// them, before they reach it: within what the limits of a letter read at all, tables deeper than the letter takes
// at the place they go read as paragraphs, and held to the limits of a letter (platform/RichTextLimits.h).
//
// Qt's reader of HTML takes time by the square of how deep its elements stand within each other (4,000 lists within
// each other: 1.5 s, 10,000 tables: 47 s) and by its style sheets' rules for every element and every element above
// it. So the markup is read by a reader of this program's own first and written again, as Qt reads it the same way:
// every element closed where its text ends, comments, declarations and scripts left out, elements standing deeper
// than limits::MarkupDepth left out with their text kept, the tables standing deeper than the letter takes made
// blocks of paragraphs, style sheets left out of a text they would make slow to read (limits::StyleRules,
// limits::StyledDepths).

#include "platform/RichTextLimits.h"

#include <QString>

class QMimeData;
class QTextCursor;

namespace richtext {

class Document;

// The frames and tables a text inserted at the cursor may nest: limits::Depth less those the cursor stands in.
int depthLeftAt(const QTextCursor &at);

// Reads HTML into the body of `into` (emptied first), tables standing deeper than `depth` read as paragraphs; the
// limit of a letter what it holds passes by itself (the body emptied then), else Excess::None.
Excess readHtml(Document &into, const QString &html, int depth);
// Reads plain text into the body of `into` (emptied first), as readHtml.
Excess readPlainText(Document &into, const QString &text);
// Reads what a paste or drop brings as Qt's editing takes it (with `rich`, its HTML; else, or without, its plain
// text), as readHtml; false when it brings no text.
bool readMimeData(Document &into, const QMimeData &source, int depth, bool rich, Excess *excess);

// Puts what a paste or drop brings (as readMimeData reads it, its tables as deep as the cursor leaves room for) at the
// cursor of a text of the letter, its body or a header or footer part, when the letter with it keeps within the
// limits; else tells the user why not. Whether anything went in.
bool pasteInto(Document &letter, QTextCursor &at, const QMimeData &source, bool rich);

// The German sentence that tells the user a text from outside was not taken: `what` (for example "Der Text der Datei
// "…"") followed by why.
QString intakeRefusal(const QString &what, Excess excess);

} // namespace richtext

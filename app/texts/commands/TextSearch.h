#pragma once
// Finding and replacing in a letter's body. Replacing leaves the fields alone: a field shows a member's value or
// its mask, which the next merge writes again, so a replacement inside it would be lost or mix two members' data.

#include "platform/RichTextDocument.h"

#include <QTextCursor>

namespace texts {

struct SearchOptions
{
    bool matchCase = false;
    bool wholeWords = false;
};

// The next place of `text` behind the cursor's selection, from the top again once the end is reached; a null
// cursor when the text is nowhere.
QTextCursor findNext(const QTextDocument &body, const QTextCursor &from, const QString &text, SearchOptions options);

// Whether the cursor's selection is `text` and lies outside every field, so that it may be replaced.
bool replaceable(const richtext::Document &document, const QTextCursor &selection, const QString &text,
                 SearchOptions options);

// Replaces every place of `text` outside the fields, as one undo step; the number of places replaced.
int replaceAll(richtext::Document &document, const QString &text, const QString &with, SearchOptions options);

} // namespace texts

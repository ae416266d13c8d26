/*
 * Searches the body with Qt's document search and replaces what it finds, except where a match
 * overlaps a field. The search functions share one translation of the options into find flags, and
 * both ways of replacing share one overlap test. Nothing is kept between calls: the caller's
 * cursor carries the position.
 */
#include "texts/commands/TextSearch.h"

#include <QTextDocument>

namespace texts {

namespace {

QTextDocument::FindFlags flagsOf(SearchOptions options)
{
    QTextDocument::FindFlags flags;
    if (options.matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (options.wholeWords)
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

// Ends are exclusive: for a field from 5 to 9, a match from 9 to 12 does not touch it, one from 8
// to 10 does.
bool touchesField(const richtext::Document &document, int start, int end)
{
    for (const richtext::Field &f : document.fields())
        if (start < f.end && end > f.start)
            return true;
    return false;
}

} // namespace

QTextCursor findNext(const QTextDocument &body, const QTextCursor &from, const QString &text, SearchOptions options)
{
    if (text.isEmpty())
        return {};
    // Starting at the selection's end keeps the current match from being found again at once; the
    // second search covers the whole body, so a sole match comes back to itself.
    QTextCursor found = body.find(text, from.selectionEnd(), flagsOf(options));
    if (found.isNull())
        found = body.find(text, 0, flagsOf(options));
    return found;
}

bool replaceable(const richtext::Document &document, const QTextCursor &selection, const QString &text,
                 SearchOptions options)
{
    if (!selection.hasSelection() ||
        selection.selectedText().compare(text, options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) != 0)
        return false;
    return !touchesField(document, selection.selectionStart(), selection.selectionEnd());
}

int replaceAll(richtext::Document &document, const QString &text, const QString &with, SearchOptions options)
{
    if (text.isEmpty())
        return 0;
    QTextDocument &body = document.body();
    QTextCursor edit(&body);
    // The block belongs to the document, so the insertions made through the other cursors join it.
    edit.beginEditBlock();
    int replaced = 0;
    int position = 0;
    for (;;) {
        QTextCursor found = body.find(text, position, flagsOf(options));
        if (found.isNull())
            break;
        position = found.selectionEnd();
        if (touchesField(document, found.selectionStart(), found.selectionEnd()))
            continue;
        found.insertText(with);
        // Going on behind the inserted text keeps the loop finite when it contains the search
        // text: "a" to "aa" in "aba" goes on at 2, then at 5, and counts 2.
        position = found.position();
        ++replaced;
    }
    edit.endEditBlock();
    return replaced;
}

} // namespace texts

#pragma once
// The editing commands of the text editor, called by name from its menus and toolbars: clipboard, undo and redo,
// selecting all, page breaks, tables, headers and footers, export and the print preview.

#include "platform/RichTextEdit.h"
#include "texts/commands/EditingCommands.h"

#include <QString>

#include <functional>

namespace texts {

class TextEditorCommands
{
public:
    explicit TextEditorCommands(richtext::RichTextEdit &edit);

    // Runs the command of that name; false for a name the editor does not know.
    bool run(const QString &command, const QString &argument = QString());

    bool isDirty() const;
    void setClean();

    // The header or footer part being edited: 1 header, 2 first-page header, 4 footer, 8 first-page footer.
    int bandKind() const { return m_bandKind; }

    // Which of the header and footer buttons apply: while a part is being edited, switching between header and
    // footer and its properties; from a usual part to the first page's when the document has first-page parts, and
    // back from a first-page part.
    struct BandButtons
    {
        bool properties = false;
        bool switchParts = false;
        bool firstPage = false;
        bool followingPages = false;
        bool operator==(const BandButtons &) const = default;
    };
    BandButtons bandButtons() const;
    // The input position moved in the body: no part is being edited any more.
    void leaveBand() { m_bandActive = false; }

    // What "Drucken" in the print preview does; without it the preview does not print.
    void setPreviewPrint(std::function<void()> print) { m_previewPrint = std::move(print); }
    // What the export as PDF writes into the file the user chose (false with the reason in `error`); without it
    // (nullptr) the letter as it stands.
    using PdfWriter = std::function<bool(const QString &path, QString *error)>;
    void setPdfWriter(PdfWriter writer) { m_pdfWriter = std::move(writer); }
    // The title an export's file is proposed under (in the club's export folder, with the format's ending); empty:
    // the folder alone.
    void setExportTitle(const QString &title) { m_exportTitle = title; }

    // The commands with dialogs, files, tables and fields, and what the menus ask of the body.
    EditingCommands &editing() { return m_editing; }

private:
    void exportBody(const QString &format);
    // A row (or a column) of the table at the input position, in front of its cell's (`behind` 0) or behind it (1);
    // refused with a notice where the letter would hold more than a letter may.
    void insertTableLine(bool column, int behind);
    void showHeaderFooter();
    void activate(int kind);
    template <class PageDialog> void showPageDialog();

    richtext::RichTextEdit &m_edit;
    int m_bandKind = 0;
    bool m_bandActive = false;
    EditingCommands m_editing;
    std::function<void()> m_previewPrint;
    PdfWriter m_pdfWriter;
    QString m_exportTitle;
};

} // namespace texts

#pragma once
// The document of letters and templates, on Qt's text document: merge fields as units of their own, tables put in
// front of a field (replaced, never piled up, when put there again), the page in twips, the four header and footer
// parts, and the stored file of the editor's own format, which keeps all of it.

#include "platform/SealedDocument.h"

#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QTextTable;

namespace richtext {

enum class Excess; // platform/RichTextLimits.h

// Lengths in twips: 1440 per inch, 567 per centimetre.
struct PageSetup
{
    qint32 width = 11906;
    qint32 height = 16837;
    qint32 marginLeft = 1417;
    qint32 marginTop = 1417;
    qint32 marginRight = 1134;
    qint32 marginBottom = 1134;

    bool landscape() const { return width > height; }
    bool operator==(const PageSetup &) const = default;
};

// The header and footer parts, by the bit that marks them present.
enum class Band { Header = 1, FirstHeader = 2, Footer = 4, FirstFooter = 8 };

struct Field
{
    qint32 id = 0;
    QString data; // the key of the field dictionary entry, or "LISTE" and "/LISTE" around a list block
    qint32 start = 0;
    qint32 end = 0;
    QString text;
    bool operator==(const Field &) const = default;
};

// What is put in front of a field: a table with a heading row and the line typed after it, or a text alone in
// place of the table (`instead`, where the table would have no rows).
struct TableInFront
{
    QStringList header;
    std::vector<QStringList> rows;
    std::vector<int> widths;       // twips; none: the page's width shared out
    std::vector<int> rightAligned; // 1-based columns
    QString after;
    QString instead;
};

class Document
{
public:
    Document();
    ~Document();

    SealedDocument &body() { return *m_body; }
    const SealedDocument &body() const { return *m_body; }

    PageSetup page;

    // The header or footer part; none while it is not present.
    QTextDocument *band(Band which) const;
    QTextDocument &addBand(Band which);
    void removeBand(Band which);
    int presentBands() const;
    // Distance of a header from the top edge, of a footer from the bottom edge, in twips.
    qint32 bandDistance(Band which) const;
    void setBandDistance(Band which, qint32 twips);

    // Every field of the text, in the text's order (table cells included).
    std::vector<Field> fields() const;
    std::optional<Field> field(qint32 id) const;
    // The field the position lies in (between its first and last character), if any.
    std::optional<Field> fieldAt(int position) const;
    // Inserts a field at the cursor, showing `shown`; the text typed after it is plain text again.
    qint32 insertField(QTextCursor &cursor, const QString &data, const QString &shown);
    bool setFieldText(qint32 id, const QString &text);
    bool removeField(qint32 id);
    // Puts the content in front of the field; what an earlier call put there goes first (an empty content only
    // takes that away).
    bool putInFront(qint32 id, const TableInFront &content);
    // Copies the text from `from` up to `to`, fields included (as new fields), to `at`.
    bool copyRange(qint32 from, qint32 to, qint32 at);
    // Removes the text from `from` up to `to`, fields included.
    bool removeRange(qint32 from, qint32 to);
    // Inserts the whole text of another body at the cursor (in the body or a header or footer part), with its
    // pictures; in the body its fields become new fields of this one.
    void insertBody(QTextCursor &at, const QTextDocument &other);

    // The editor's own file: the page record, then the whole document. Written as the club's letters are
    // (platform::writeWholeFile: a temporary file renamed over whatever lies at the name, never through a link);
    // refused, the file untouched, when the document holds more than a letter may (platform/RichTextLimits.h).
    bool save(const QString &path, QString *error = nullptr) const;
    bool load(const QString &path, QString *error = nullptr);
    // Why the document cannot be stored as a letter, for the user; empty when it is within the limits of a letter.
    QString storeRefusal() const;
    // The content of the editor's own file of the document (page record and document); none, with the reason, when
    // its reader would refuse it.
    std::optional<QByteArray> fileBytes(QString *error = nullptr) const;
    // What load reads from the file's content; false, the document unchanged, when it is no file of the editor's
    // own format, not one its writer can have written, or one beyond the limits of a letter.
    bool fromFileContent(const QByteArray &content);
    QByteArray serialized() const;
    bool deserialize(const QByteArray &data);
    // What serialized() wrote of a document of this program, read by the same checks but without the limits of a
    // stored letter: a copy of a merged letter may hold more than the editor stores.
    bool deserializeCopy(const QByteArray &data);
    // A copy of the document to count what an edit would make of it: its pictures shared with this one, not written
    // and made again. None when it cannot be made.
    std::unique_ptr<Document> countingCopy() const;

    // The page record a file of the editor's own format begins with.
    static constexpr int PageRecordSize = 30;
    QByteArray pageRecord() const;

private:
    QByteArray serialized(bool pictures) const;
    // deserialize and deserializeCopy; `excess`: the limit of a letter that refused the data, if one did.
    bool read(const QByteArray &data, bool bounded, Excess *excess = nullptr);
    bool fromFileContent(const QByteArray &data, Excess *excess);
    qint32 nextFieldId() const;
    void renumberFields(qint32 from, qint32 to);
    void removeInFront(qint32 id);
    // The field starting at the position last known for it, when it still starts there.
    std::optional<Field> fieldAtKnownStart(qint32 id) const;
    // Moves the known starts at or behind `from` by `delta` characters after an edit there.
    void shiftKnownStarts(int from, int delta) const;

    std::unique_ptr<SealedDocument> m_body;
    std::array<std::unique_ptr<SealedDocument>, 4> m_bands;
    std::array<qint32, 4> m_bandDistance{567, 567, 567, 567};
    // Where each field started when last seen: a merge changes one field after another without reading the whole
    // text again for each. Checked on every use, so an edit made elsewhere only costs a full read.
    mutable std::map<qint32, int> m_knownStarts;
};

// Inserts at the cursor a table of the given size (each at least 1) as the editor makes it: the page's width, thin
// solid lines.
QTextTable *insertEditorTable(QTextCursor &cursor, int rows, int columns);

// The character format properties that make a run of text a field; for the widget and the pages.
int fieldIdOf(const QTextCharFormat &format);
QTextCharFormat withoutField(QTextCharFormat format);

// Fields that show what only the page knows. A page-number field in a header or footer shows the number of the
// page it is printed on.
enum class SpecialField { None = 0, PageNumber = 3 };
// Inserts a special field at the cursor of any text of the document (body, header or footer part), showing
// `shown` until a page shows its own value; its id.
qint32 insertSpecialField(QTextCursor &cursor, qint32 id, SpecialField kind, const QString &shown);
SpecialField specialFieldOf(const QTextCharFormat &format);

} // namespace richtext

/*
 * Holds a letter as one body text with up to four optional header and footer texts, and moves it
 * to and from a binary file. A field is no object of its own: it is a run of characters whose
 * format carries an id, so finding one means walking the body's fragments. The starts found by the
 * last walk are kept as hints, shifted by edits made here and checked before use, since typing in
 * an editor moves text without telling this class. Storing goes from the limit checks through the
 * page record and the stream to the file; loading goes the other way and replaces the contents
 * only once the whole file has been accepted.
 */
#include "platform/RichTextDocument.h"

#include "platform/PrivateFiles.h"
#include "platform/ReadFiles.h"
#include "platform/RichTextLimits.h"
#include "RichTextStoredFormat.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QScopeGuard>
#include <QtEndian>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace richtext {

namespace {

// Ids begin at 1, because intProperty() gives 0 for text without the property and 0 therefore
// means "no field".
constexpr int FieldIdProperty = QTextFormat::UserProperty + 1;
constexpr int FieldDataProperty = QTextFormat::UserProperty + 2;
// On the frame that holds what was put in front of a field: that field's id.
constexpr int InFrontOfProperty = QTextFormat::UserProperty + 3;
constexpr int SpecialFieldProperty = QTextFormat::UserProperty + 4;

// A field never shows an empty text, which would leave no character to carry it.
const QChar EmptyFieldMark(0x200B);

// Four bytes without a closing zero, so they are written and compared by length, never as a C
// string.
constexpr char Magic[4] = {'K', 'V', 'T', 'X'};
// read() takes exactly this number; a change to the stored layout needs a new one.
constexpr qint32 FormatVersion = 1;

// Whether a file begins with the page record (its first number 23).
bool startsWithPageRecord(const QByteArray &data)
{
    // The size test comes first, so the number is never read from a shorter array. A bare record
    // with nothing behind it does not count.
    return data.size() > Document::PageRecordSize && qFromLittleEndian<qint32>(data.constData()) == 23;
}

// The slot order is also the order in the stored file, and read() tests bit 1 << slot for a band's
// presence. The values of Band must keep to the same order: slot 2, the footer, belongs to bit 4.
int bandIndex(Band which)
{
    switch (which) {
    case Band::Header:
        return 0;
    case Band::FirstHeader:
        return 1;
    case Band::Footer:
        return 2;
    case Band::FirstFooter:
        return 3;
    }
    return 0;
}

// Every frame of the text below `frame`, depth first.
void collectFrames(QTextFrame *frame, std::vector<QTextFrame *> &out)
{
    for (QTextFrame *child : frame->childFrames()) {
        out.push_back(child);
        collectFrames(child, out);
    }
}

// Writes a field's text at the cursor; what is typed after it is plain text again.
qint32 insertFieldRun(QTextCursor &cursor, qint32 id, const QString &data, SpecialField kind, const QString &shown)
{
    // The format at the cursor may belong to a neighbouring field; without clearing it, a plain
    // field could inherit that field's special kind.
    QTextCharFormat format = withoutField(cursor.charFormat());
    const QTextCharFormat plain = format;
    format.setProperty(FieldIdProperty, id);
    format.setProperty(FieldDataProperty, data);
    if (kind != SpecialField::None)
        format.setProperty(SpecialFieldProperty, int(kind));
    cursor.insertText(shown.isEmpty() ? QString(EmptyFieldMark) : shown, format);
    cursor.setCharFormat(plain);
    return id;
}

} // namespace

QTextCharFormat withoutField(QTextCharFormat format)
{
    format.clearProperty(FieldIdProperty);
    format.clearProperty(FieldDataProperty);
    format.clearProperty(SpecialFieldProperty);
    return format;
}

int fieldIdOf(const QTextCharFormat &format)
{
    return format.intProperty(FieldIdProperty);
}

// The body exists from the start, while a band stays null until addBand() or read() makes it.
Document::Document() : m_body(std::make_unique<SealedDocument>()) {}

Document::~Document() = default;

// Null when the letter has no such band.
QTextDocument *Document::band(Band which) const
{
    return m_bands[size_t(bandIndex(which))].get();
}

// Gives back the band already there, with its text, or makes an empty one.
QTextDocument &Document::addBand(Band which)
{
    auto &slot = m_bands[size_t(bandIndex(which))];
    if (!slot)
        slot = std::make_unique<SealedDocument>();
    return *slot;
}

// The band's distance stays in its slot, so a band added later finds it again.
void Document::removeBand(Band which)
{
    m_bands[size_t(bandIndex(which))].reset();
}

int Document::presentBands() const
{
    int bits = 0;
    for (const Band which : {Band::Header, Band::FirstHeader, Band::Footer, Band::FirstFooter})
        if (band(which))
            bits |= int(which);
    return bits;
}

qint32 Document::bandDistance(Band which) const
{
    return m_bandDistance[size_t(bandIndex(which))];
}

// Kept whether or not the band exists. read() refuses a file whose distance is below 0 or above
// LargestPageSide, so a value outside that range must not be stored.
void Document::setBandDistance(Band which, qint32 twips)
{
    m_bandDistance[size_t(bandIndex(which))] = twips;
}

// Walks the body once and returns its fields in text order, noting each start for
// fieldAtKnownStart() on the way. Qt splits a field into several fragments where its formatting
// changes, so touching pieces with one id are joined: pieces at 10 to 14 and 14 to 18 give one
// field from 10 to 18.
std::vector<Field> Document::fields() const
{
    m_knownStarts.clear();
    std::vector<Field> found;
    std::map<qint32, size_t> byId;
    for (QTextBlock block = m_body->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const qint32 id = format.intProperty(FieldIdProperty);
            if (id == 0)
                continue;
            QString text = fragment.text();
            // An empty field reports an empty text, although its mark still takes up one position
            // between start and end.
            text.remove(EmptyFieldMark);
            const auto known = byId.find(id);
            if (known != byId.end() && found[known->second].end == fragment.position()) {
                found[known->second].end = fragment.position() + fragment.length();
                found[known->second].text += text;
                continue;
            }
            if (known != byId.end())
                continue; // a stray piece of a field copied by hand: the first piece is the field
            byId[id] = found.size();
            m_knownStarts[id] = fragment.position();
            found.push_back({id, format.stringProperty(FieldDataProperty), fragment.position(),
                             fragment.position() + fragment.length(), text});
        }
    }
    return found;
}

// Looks up a field in the single block where it was last seen, sparing a walk through the whole
// body. The noted start is only a hint: if the text there no longer fits, the answer is nothing
// and the caller has to search.
std::optional<Field> Document::fieldAtKnownStart(qint32 id) const
{
    const auto known = m_knownStarts.find(id);
    if (known == m_knownStarts.end())
        return std::nullopt;
    const int start = known->second;
    const QTextBlock block = m_body->findBlock(start);
    std::optional<Field> found;
    qint32 before = 0; // the field of the text right in front of the start
    for (auto it = block.begin(); block.isValid() && !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const qint32 fragmentId = format.intProperty(FieldIdProperty);
        if (!found) {
            // Fragments that end at or before the start are passed over; only the id of the
            // nearest one is remembered.
            if (fragment.position() + fragment.length() <= start) {
                before = fragmentId;
                continue;
            }
            // The field must begin exactly here. If the fragment in front carries the same id, the
            // field has grown to the left and the noted start is no longer its beginning.
            if (fragment.position() != start || fragmentId != id || before == id)
                return std::nullopt;
            found = Field{id, format.stringProperty(FieldDataProperty), start, start, QString()};
        } else if (fragmentId != id) {
            // The first fragment with another id, or with none, ends the field.
            break;
        }
        found->end = fragment.position() + fragment.length();
        found->text += fragment.text();
    }
    if (found)
        found->text.remove(EmptyFieldMark);
    return found;
}

// Moves the noted starts at or behind `from` after an edit. If a field from 10 to 15 grows by 3
// characters, the call is (15, 3): a start at 15 becomes 18, while the field's own start at 10
// stays.
void Document::shiftKnownStarts(int from, int delta) const
{
    for (auto &[id, start] : m_knownStarts)
        if (start >= from)
            start += delta;
}

// Tries the noted start first and walks the body only when that fails. The walk also renews the
// noted starts, so the next lookup is short again; an id that does not exist costs a full walk
// each time.
std::optional<Field> Document::field(qint32 id) const
{
    if (std::optional<Field> known = fieldAtKnownStart(id))
        return known;
    for (Field &f : fields())
        if (f.id == id)
            return f;
    return std::nullopt;
}

// Both edges count as outside, so a cursor right in front of or right behind a field is not in it.
// For a field from 10 to 14 only 11, 12 and 13 match, and a field of one character has no inside
// at all.
std::optional<Field> Document::fieldAt(int position) const
{
    for (Field &f : fields())
        if (position > f.start && position < f.end)
            return f;
    return std::nullopt;
}

// Gives 1 for a body without fields. Ids are not reserved: once the field with the highest id is
// removed, that id is given out again.
qint32 Document::nextFieldId() const
{
    qint32 highest = 0;
    for (const Field &f : fields())
        highest = std::max(highest, f.id);
    return highest + 1;
}

// Starts noted behind the cursor are not shifted here; field() notices that they no longer fit and
// searches anew.
qint32 Document::insertField(QTextCursor &cursor, const QString &data, const QString &shown)
{
    return insertFieldRun(cursor, nextFieldId(), data, SpecialField::None, shown);
}

// Replaces the shown text and keeps the field's id and data. An empty text leaves the mark, so the
// field can still be found and filled later.
bool Document::setFieldText(qint32 id, const QString &text)
{
    const std::optional<Field> f = field(id);
    if (!f)
        return false;
    QTextCursor cursor(m_body.get());
    // A cursor reports the format of the character in front of it. At the start itself that would
    // be the text before the field, and the new text would lose its id.
    cursor.setPosition(f->start + 1);
    const QTextCharFormat format = cursor.charFormat();
    cursor.setPosition(f->start);
    cursor.setPosition(f->end, QTextCursor::KeepAnchor);
    const int before = m_body->characterCount();
    cursor.insertText(text.isEmpty() ? QString(EmptyFieldMark) : text, format);
    // Counting from the old end leaves this field's own start alone and moves the ones behind it.
    shiftKnownStarts(f->end, m_body->characterCount() - before);
    return true;
}

// Takes the table or text standing in front of the field away with it.
bool Document::removeField(qint32 id)
{
    const std::optional<Field> f = field(id);
    if (!f)
        return false;
    removeInFront(id);
    // Removing the frame has moved the field towards the beginning, so the positions found above
    // no longer hold.
    const std::optional<Field> now = field(id);
    QTextCursor cursor(m_body.get());
    cursor.setPosition(now->start);
    cursor.setPosition(now->end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return true;
}

void Document::removeInFront(qint32 id)
{
    std::vector<QTextFrame *> frames;
    collectFrames(m_body->rootFrame(), frames);
    for (QTextFrame *frame : frames) {
        // A frame without the mark gives 0, which is no field's id.
        if (frame->frameFormat().intProperty(InFrontOfProperty) != id)
            continue;
        QTextCursor cursor(m_body.get());
        // The frame's opening and closing characters lie just outside its first position and at
        // its last one; both must be selected for the frame itself to go. With positions 21 to 40
        // the selection runs from 20 to 41, and the starts from 41 on move back by 21.
        const int from = frame->firstPosition() - 1;
        const int to = frame->lastPosition() + 1;
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        shiftKnownStarts(to, from - to);
        return; // one frame per field; the frames list is stale now
    }
}

// Replaces whatever stood in front of the field. False means there is no such field; content with
// neither heading nor substitute text just leaves the place empty and counts as success.
bool Document::putInFront(qint32 id, const TableInFront &content)
{
    removeInFront(id);
    // Looked up only after the old frame is gone, since its removal moves the field.
    const std::optional<Field> f = field(id);
    if (!f)
        return false;
    if (content.header.isEmpty() && content.instead.isEmpty())
        return true;
    QTextCursor cursor(m_body.get());
    cursor.setPosition(f->start);
    // Another field may end right in front of this one; its marks must not pass to the table's
    // text.
    const QTextCharFormat text = withoutField(cursor.charFormat());
    const int lengthBefore = m_body->characterCount();
    // Whatever way this ends, the text in front of the field has grown.
    const auto shift = qScopeGuard([&] { shiftKnownStarts(f->start, m_body->characterCount() - lengthBefore); });
    // The frame shows nothing itself. Its mark is how removeInFront() finds the table and the text
    // after it as one piece.
    QTextFrameFormat frameFormat;
    frameFormat.setProperty(InFrontOfProperty, id);
    frameFormat.setBorder(0);
    frameFormat.setMargin(0);
    frameFormat.setPadding(0);
    QTextFrame *frame = cursor.insertFrame(frameFormat);
    cursor.setCharFormat(text);
    // A list without rows shows its text in place of the whole table, heading included.
    if (!content.instead.isEmpty()) {
        cursor.insertText(content.instead, text);
        return true;
    }
    // The heading decides the number of columns: further cells of a row are dropped, and a short
    // row leaves its last cells empty.
    const int columns = int(content.header.size());
    QTextTableFormat tableFormat;
    tableFormat.setBorder(0.5);
    tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tableFormat.setCellSpacing(0);
    tableFormat.setCellPadding(2);
    if (!content.widths.empty()) {
        QList<QTextLength> widths;
        for (const int twips : content.widths)
            widths << QTextLength(QTextLength::FixedLength, twips / 15.0); // twips to layout pixels at 96 dpi
        tableFormat.setColumnWidthConstraints(widths);
    } else {
        tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    }
    // One row more than the content has, for the heading in row 0; content row r therefore goes to
    // table row r + 1.
    QTextTable *table = cursor.insertTable(int(content.rows.size()) + 1, columns, tableFormat);
    const auto fill = [&](int row, const QStringList &cells, bool heading) {
        for (int c = 0; c < columns && c < cells.size(); ++c) {
            QTextTableCell cell = table->cellAt(row, c);
            if (heading) {
                QTextCharFormat shade = cell.format();
                shade.setBackground(QColor(0xF0, 0xF0, 0xF0));
                cell.setFormat(shade);
            }
            QTextCursor inCell = cell.firstCursorPosition();
            // rightAligned counts columns from 1, while c counts from 0. The heading cell is
            // aligned along with its column.
            if (std::find(content.rightAligned.begin(), content.rightAligned.end(), c + 1) !=
                content.rightAligned.end()) {
                QTextBlockFormat right = inCell.blockFormat();
                right.setAlignment(Qt::AlignRight);
                inCell.setBlockFormat(right);
            }
            inCell.insertText(cells[c], text);
        }
    };
    fill(0, content.header, true);
    for (size_t r = 0; r < content.rows.size(); ++r)
        fill(int(r) + 1, content.rows[r], false);
    if (!content.after.isEmpty()) {
        // insertTable() left the cursor in the first cell. The position behind the table's last
        // one is the paragraph after it, still within the frame, so this text is removed together
        // with the table.
        cursor.setPosition(table->lastPosition() + 1);
        cursor.insertText(content.after, text);
    }
    (void)frame;
    return true;
}

// Copies a stretch of the body to `at`, all positions being counted before the copy goes in.
bool Document::copyRange(qint32 from, qint32 to, qint32 at)
{
    if (from < 0 || to < from || at < 0 || to > m_body->characterCount() || at > m_body->characterCount())
        return false;
    QTextCursor source(m_body.get());
    source.setPosition(from);
    source.setPosition(to, QTextCursor::KeepAnchor);
    // The fragment is a copy of its own, so `at` may even lie inside the copied stretch.
    const QTextDocumentFragment fragment = source.selection();
    const qint32 before = m_body->characterCount();
    QTextCursor target(m_body.get());
    target.setPosition(at);
    target.insertFragment(fragment);
    // The end comes from how much the body grew, not from to - from, as an inserted fragment need
    // not add exactly that many characters.
    const qint32 end = at + (m_body->characterCount() - before);
    renumberFields(at, end);
    return true;
}

bool Document::removeRange(qint32 from, qint32 to)
{
    // characterCount() includes the closing paragraph mark, which cannot be removed. A body with
    // "abc" counts 4, so the largest `to` is 3.
    if (from < 0 || to < from || to >= m_body->characterCount())
        return false;
    QTextCursor cursor(m_body.get());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    shiftKnownStarts(to, from - to);
    return true;
}

// Puts a whole text at the cursor, which may stand in the body or in a band.
void Document::insertBody(QTextCursor &at, const QTextDocument &other)
{
    // The pictures the other text shows come along; a fragment carries only their names.
    QTextDocument &text = *at.document();
    copyOwnPictures(other, text);
    const qint32 before = text.characterCount();
    // Taken before the insertion, which moves the cursor behind the new text.
    const qint32 start = at.position();
    at.insertFragment(QTextDocumentFragment(&other));
    // renumberFields() works on positions in the body; those of a band would point at unrelated
    // text there.
    if (&text == m_body.get())
        renumberFields(start, start + (m_body->characterCount() - before));
}

// The first new id lies above all ids in the body, the arrivals' included. If the highest is 3 and
// fields 2 and 3 arrive, they become 4 and 5, and the fields already there keep their ids.
void Document::renumberFields(qint32 from, qint32 to)
{
    // The fields between `from` and `to` came from elsewhere: each becomes a field of its own.
    qint32 id = nextFieldId();
    struct Piece
    {
        qint32 start, end, id;
    };
    // Collected before anything is changed, because a new format can split or join the fragments
    // being walked. Changing formats moves no text, so the collected positions stay right.
    std::vector<Piece> pieces;
    for (QTextBlock block = m_body->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const qint32 fieldId = fragment.charFormat().intProperty(FieldIdProperty);
            if (fieldId != 0 && fragment.position() >= from && fragment.position() + fragment.length() <= to)
                pieces.push_back({fragment.position(), fragment.position() + fragment.length(), fieldId});
        }
    }
    // Old id to new id, so that several pieces of one field stay together under the same new id.
    std::map<qint32, qint32> renamed;
    for (const Piece &piece : pieces) {
        auto it = renamed.find(piece.id);
        if (it == renamed.end())
            it = renamed.emplace(piece.id, id++).first;
        QTextCursor cursor(m_body.get());
        cursor.setPosition(piece.start);
        cursor.setPosition(piece.end, QTextCursor::KeepAnchor);
        // Only the id is set: merging leaves the field's data, its kind and the look of its text
        // as they are.
        QTextCharFormat format;
        format.setProperty(FieldIdProperty, it->second);
        cursor.mergeCharFormat(format);
    }
}

// Makes at least one cell even for 0 rows or columns, so a caller may go straight to cell (0, 0).
QTextTable *insertEditorTable(QTextCursor &cursor, int rows, int columns)
{
    QTextTableFormat format;
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellSpacing(0);
    format.setCellPadding(2);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    return cursor.insertTable(std::max(1, rows), std::max(1, columns), format);
}

// The caller chooses the id here. It must not be 0, or the run would not count as a field.
qint32 insertSpecialField(QTextCursor &cursor, qint32 id, SpecialField kind, const QString &shown)
{
    return insertFieldRun(cursor, id, QString(), kind, shown);
}

SpecialField specialFieldOf(const QTextCharFormat &format)
{
    return SpecialField(format.intProperty(SpecialFieldProperty));
}

// The layout is fixed by offset: height stands before width here, the reverse of the stream in
// serialized(). The bytes behind offset 27 stay zero. Loading checks only the leading number and
// takes the page from the stream.
QByteArray Document::pageRecord() const
{
    QByteArray record(PageRecordSize, '\0');
    const auto put = [&](int offset, qint32 value) { qToLittleEndian<qint32>(value, record.data() + offset); };
    put(0, 23);
    put(4, page.marginLeft);
    put(8, page.marginTop);
    put(12, page.marginRight);
    put(16, page.marginBottom);
    put(20, page.height);
    put(24, page.width);
    return record;
}

QByteArray Document::serialized() const
{
    return serialized(true);
}

// Writes the parts in exactly the order in which read() expects them, so the two must be changed
// together.
QByteArray Document::serialized(bool pictures) const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // Pinned on both sides, so that the encoding does not change with the Qt the program is built
    // with.
    out.setVersion(QDataStream::Qt_6_4);
    out.writeRawData(Magic, 4);
    out << FormatVersion << page.width << page.height << page.marginLeft << page.marginTop << page.marginRight
        << page.marginBottom;
    writeDocument(out, *m_body, pictures);
    out << qint32(presentBands());
    // Each slot stores its distance, but only a band that exists is followed by its text; the bits
    // written before tell the reader which.
    for (size_t i = 0; i < m_bands.size(); ++i) {
        out << m_bandDistance[i];
        if (m_bands[i])
            writeDocument(out, *m_bands[i], pictures);
    }
    return data;
}

// Goes through the stored form without picture data and then hands the pictures over directly.
// Null when the copy cannot be read back.
std::unique_ptr<Document> Document::countingCopy() const
{
    // Writing the pictures as PNG and reading them again would take seconds for a photo.
    auto copy = std::make_unique<Document>();
    if (!copy->deserializeCopy(serialized(false)))
        return nullptr;
    copyOwnPictures(*m_body, *copy->m_body);
    for (size_t i = 0; i < m_bands.size(); ++i)
        if (m_bands[i] && copy->m_bands[i])
            copyOwnPictures(*m_bands[i], *copy->m_bands[i]);
    return copy;
}

bool Document::deserialize(const QByteArray &data)
{
    return read(data, true);
}

// For bytes this class has just written itself: the letter's limits are not applied, so a letter
// beyond them can still be copied.
bool Document::deserializeCopy(const QByteArray &data)
{
    return read(data, false);
}

// Reads everything into local objects first; a false return leaves the document as it was.
bool Document::read(const QByteArray &data, bool bounded, Excess *excess)
{
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_4);
    StoredReader reader(in, data.size(), bounded);
    // Runs on each way out, so a caller also learns of an exceeded limit when reading stopped
    // halfway.
    const auto noteExcess = qScopeGuard([&] {
        if (excess)
            *excess = reader.excess();
    });
    char magic[4] = {};
    qint32 version = 0;
    if (in.readRawData(magic, 4) != 4 || std::memcmp(magic, Magic, 4) != 0 || !reader.readInt(version) ||
        version != FormatVersion)
        return false;
    PageSetup stored;
    for (qint32 *value : {&stored.width, &stored.height, &stored.marginLeft, &stored.marginTop, &stored.marginRight,
                          &stored.marginBottom})
        if (!reader.readInt(*value))
            return false;
    if (!plausiblePage(stored))
        return false;
    auto body = std::make_unique<SealedDocument>();
    qint32 bits = 0;
    // Four bands give the bits 0 to 15; anything else is no file of this format.
    if (!reader.readDocument(*body) || !reader.readInt(bits) || bits < 0 || bits > 15)
        return false;
    std::array<std::unique_ptr<SealedDocument>, 4> bands;
    std::array<qint32, 4> distances{};
    for (size_t i = 0; i < bands.size(); ++i) {
        if (!reader.readInt(distances[i]) || distances[i] < 0 || distances[i] > LargestPageSide)
            return false;
        // Bit i stands for slot i: bits 5 (binary 0101) mean slots 0 and 2, header and footer.
        if (bits & (1 << i)) {
            bands[i] = std::make_unique<SealedDocument>();
            if (!reader.readDocument(*bands[i]))
                return false;
        }
    }
    // The writer writes nothing after the last part.
    if (!reader.atEnd())
        return false;
    // What was read counts as the letter's own writer counts it, with the work of its layout, so that a letter that
    // opens is laid out in time, can be stored again, and its file opens again.
    if (bounded) {
        Extent extent;
        addExtent(extent, *body);
        for (const auto &band : bands)
            if (band)
                addExtent(extent, *band);
        if (!reader.within(extent))
            return false;
    }
    // Nothing can fail from here on. The noted starts belong to the old body and go with it; the
    // body is a new object, so pointers and cursors into the former one are no longer valid.
    page = stored;
    m_knownStarts.clear();
    m_body = std::move(body);
    m_bands = std::move(bands);
    m_bandDistance = distances;
    return true;
}

// An empty result means the letter may be stored; fileBytes() goes on only then.
QString Document::storeRefusal() const
{
    return storeRefusalText(excessOf(extentOf(*this)));
}

// On refusal nothing is written, so a file already at the path keeps its contents.
bool Document::save(const QString &path, QString *error) const
{
    const std::optional<QByteArray> bytes = fileBytes(error);
    // The letter's own writer: never through a link put at the name.
    return bytes && platform::writeWholeFile(path, *bytes, error);
}

// Checks twice: the letter's extent before the work of writing it out, and the number of bytes
// afterwards, which is known only then.
std::optional<QByteArray> Document::fileBytes(QString *error) const
{
    if (const QString refusal = storeRefusal(); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return std::nullopt;
    }
    QByteArray bytes = pageRecord() + serialized();
    if (const Excess size = fileExcess(bytes.size()); size != Excess::None) {
        if (error)
            *error = storeRefusalText(size);
        return std::nullopt;
    }
    return bytes;
}

bool Document::load(const QString &path, QString *error)
{
    // A pipe at a letter's name would hold the editor until someone wrote into it: refused at once, as is a file
    // larger than a letter's file may be.
    QByteArray data;
    const platform::ReadOpening opened = platform::readWholeFile(path, platform::letterFileBound, data, error);
    // Replaces the reader's message with the one for letters that are too large.
    if (opened == platform::ReadOpening::TooLarge && error)
        *error = fileRefusalText(path, Excess::Bytes);
    if (opened != platform::ReadOpening::Opened)
        return false;
    // Stays None when the contents are malformed rather than too large, which decides the message
    // below.
    Excess excess = Excess::None;
    if (!fromFileContent(data, &excess)) {
        if (!error)
            return false;
        if (excess != Excess::None)
            *error = fileRefusalText(path, excess);
        // The page record followed by anything else is a letter of the previous program generation, whose text
        // control stored its own format there.
        else if (startsWithPageRecord(data) && data.mid(PageRecordSize, 4) != QByteArray(Magic, 4))
            *error = QStringLiteral("Die Datei \"%1\" wurde mit der früheren Programmversion geschrieben. Ihr Text "
                                    "liegt im Format des alten Textprogramms vor und kann nicht gelesen werden; die "
                                    "Datei bleibt unverändert.")
                         .arg(path);
        else
            *error =
                QStringLiteral("Die Datei \"%1\" ist kein Dokument der Textverarbeitung oder beschädigt.").arg(path);
        return false;
    }
    return true;
}

bool Document::fromFileContent(const QByteArray &data)
{
    return fromFileContent(data, nullptr);
}

// Weighs the bytes before reading any of them. Both the leading number and the magic behind the
// record are needed to skip the record; otherwise reading begins at byte 0, where contents without
// the magic are refused.
bool Document::fromFileContent(const QByteArray &data, Excess *excess)
{
    if (const Excess bytes = fileExcess(data.size()); bytes != Excess::None) {
        if (excess)
            *excess = bytes;
        return false;
    }
    // A file with the page record carries the document from byte 30 on; one without it from byte 0. Read where it
    // lies, not copied: a letter with pictures is large.
    const bool withRecord = startsWithPageRecord(data) && data.mid(PageRecordSize, 4) == QByteArray(Magic, 4);
    // fromRawData() only points into `data`, which must outlive the call; read() is finished with
    // it when it returns.
    return read(withRecord ? QByteArray::fromRawData(data.constData() + PageRecordSize, data.size() - PageRecordSize)
                           : data,
                true, excess);
}

} // namespace richtext

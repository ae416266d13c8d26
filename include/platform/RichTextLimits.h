#pragma once
// What one letter may hold. The editor's commands, its save and the reader of its files hold a letter to the same
// limits, so that every letter the editor stores opens again, and every letter file that opens is read, its pictures
// made and laid out in well under a second and a few hundred MB, however it was made (bench_texts measures the worst
// files the limits let through).
//
// The limits weigh a letter by the work its reading and layout take in Qt, in units of about a microsecond on one
// core:
// - a paragraph: (BlockWork + PieceWork × its pieces of one format and runs of one script + CharWork × its
//   characters) for every LineUnits of its highest line (a line of larger type holds fewer characters; Qt shapes and
//   draws every run of one script apart, as a piece of one format), and n²/64 + n·k/8 for every run of n
//   characters that no line may break, in k pieces of one format (Qt looks at the rest of the run for each line it
//   breaks there);
// - a table: CellWork a cell;
// - a stored format: FormatWork and one for each property (reading it);
// - a picture: one for every PixelsPerWork of its pixels (decoding it and showing it);
// and every paragraph and cell counts twice for every frame or table it stands in, as Qt lays out the content of a
// table in a table about twice per level. The work must stay within Work.
//
// And by the height its layout could reach, every paragraph, frame and cell below the one before, a line for each
// character (as in a narrow column) as high as its largest type, with their margins, paddings and pictures: it must
// stay within Height, below the height (8,388,607 units) past which Qt's layout of a text that is not broken into
// pages, as the editor shows it, never ends.

#include "platform/ReadFiles.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>

class QTextCursor;
class QTextDocument;

namespace richtext {

class Document;

namespace limits {

// Frames and tables within each other. Letters nest tables one to three deep.
constexpr int Depth = 4;
// Frames and tables of a letter.
constexpr qint64 Objects = 2000;
// Columns of one table.
constexpr int Columns = 1000;
// The work of a letter (above). Within the limits a letter takes about 200,000 characters of 12-point text (70
// pages; the 50-page letter of the benchmarks uses 56 % of the work), a table of about 3,200 cells with a word in
// each, or one of 1,600 cells in a table in a table.
constexpr qint64 Work = 800000;
constexpr qint64 BlockWork = 16;
constexpr qint64 PieceWork = 16;
constexpr qint64 CharWork = 2;
constexpr qint64 CellWork = 150;
constexpr qint64 FormatWork = 2;
// Layout units (pixels at 96 dots per inch) of a line of 12-point text.
constexpr double LineUnits = 16;
// Layout units a letter could reach in height (above): half of what Qt lays out, lines being higher than their type.
constexpr double Height = 4000000;
// Pixels of all the pictures of a letter together, each picture once however often it is shown: a picture is made
// whole when the letter is read, 4 bytes a pixel, and the editor shows it from a copy of its own. A picture of more
// than 32 bits a pixel (16 bits a colour) weighs its pixels once for every 32 bits (pictureWeight). Two photos of a
// 12-megapixel camera fit.
constexpr qint64 Pixels = 24000000;
// Pixels that make one unit of work: a picture of noise, the slowest to decode, takes about 10 ns a pixel, and
// showing it a few more.
constexpr qint64 PixelsPerWork = 64;
// What Qt may allocate for one picture, in MB: no more than the pixels of all pictures of a letter take.
constexpr int PictureMegabytes = int(Pixels * 4 / (1024 * 1024)) + 1;
// What a letter's file may hold, in MB, read or written: its pictures (PNG, at most about 4 bytes a weighed pixel) and
// its text, tables and formats. The readers and copies of a letter's file hold it to the same (ReadFiles.h).
constexpr qint64 FileMegabytes = platform::letterFileBound.bytes / platform::MiB;

// What is read at all of a text from outside (platform/RichTextIntake.h): characters of HTML or plain text (a letter
// holds at most Work / CharWork characters of text; HTML's markup comes beside them), and bytes of an RTF file, which
// pandoc converts at about half a MB a second.
constexpr qint64 ForeignCharacters = 2000000;
constexpr qint64 RtfBytes = 512 * 1024;
// Elements of HTML within each other read as they stand (a letter's HTML nests about 15; a table in a table, 7);
// what stands deeper is read as its text.
constexpr int MarkupDepth = 32;
// Elements of HTML a text from outside holds at most: a letter of 70 pages written by an office program has about
// 5,000, a table of 3,000 cells 4,000.
constexpr qint64 MarkupElements = 30000;
// What style sheets of HTML are read with: Qt weighs them for every element and every element above it (about half
// a microsecond each), so they are left out of a text with more rules, or with more elements, each counted as deep
// as it stands (a letter of 70 pages written by another program: about 100,000).
constexpr int StyleRules = 32;
constexpr qint64 StyledDepths = 400000;

} // namespace limits

// How much a letter holds, counted as the limits count it.
struct Extent
{
    int depth = 0;      // frames and tables within each other, at the deepest
    qint64 objects = 0; // frames and tables
    int columns = 0;    // of the widest table
    qint64 work = 0;    // see above
    qint64 pixels = 0;  // of all pictures, weighed (above)
    double height = 0;  // see above
};

// Which limit a letter passes, the first of them in this order; Bytes: its file is larger than FileMegabytes.
enum class Excess { None, Depth, Objects, Columns, Pixels, Height, Work, Bytes };
Excess excessOf(const Extent &extent);
// The limit passed, as a sentence for the user; empty for None.
QString excessText(Excess excess);
// Why a letter that passes the limit is not stored, for the user; empty for None.
QString storeRefusalText(Excess excess);
// Why the file at `path` is not opened, for the user; empty for None.
QString fileRefusalText(const QString &path, Excess excess);

// What the letter holds: the body and the header and footer parts, as its file would store them.
Extent extentOf(const Document &document);

// Whether an edit at the cursor (given a cursor at the same place in a copy of the letter) keeps the letter within
// the limits.
Excess excessAfter(const Document &document, const QTextCursor &at, const std::function<void(QTextCursor &)> &edit);
// Whether the body of another document inserted at the cursor (in the letter's body or one of its header and footer
// parts), in place of what it selects, keeps the letter within the limits.
Excess insertExcess(const Document &document, const QTextCursor &at, const QTextDocument &inserted);
// Whether a new table of `rows` × `columns` at the cursor keeps the letter within the limits.
Excess tableExcess(const Document &document, const QTextCursor &at, int rows, int columns);
// The pixels a picture of that size and format weighs against the limits.
qint64 pictureWeight(const QSize &size, QImage::Format format);
// Whether a picture of that weight can go into the letter beside the pictures it holds (its pixels and their work;
// the command counts the letter with the picture again once it is made).
Excess pictureExcess(const Document &document, qint64 weight);
// Whether a file of the editor's own format of so many bytes can be a letter.
Excess fileExcess(qint64 bytes);

} // namespace richtext

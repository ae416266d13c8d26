#pragma once
// The fixed measures of the layout, in twips by font size in points. They are the system's own: the fill level and
// every position come from them, never from font metrics, so that a report lays out the same on every machine.

namespace spooler {

// Advance of the fill level per line with line feed, while a document is filled.
inline int zeilenhoehe(int fontSize)
{
    switch (fontSize) {
    case 6:
        return 127;
    case 8:
        return 170;
    case 10:
        return 214;
    case 12:
        return 257;
    default:
        return 0;
    }
}

// Width per character used for the document's measuring position.
inline int messbreite(int fontSize)
{
    switch (fontSize) {
    case 6:
        return 72;
    case 8:
        return 83;
    case 10:
        return 120;
    case 12:
        return 144;
    default:
        return 0;
    }
}

// Pitch per character when a page is drawn; the line heights are the same as above.
inline int zeichenabstand(int fontSize)
{
    switch (fontSize) {
    case 6:
        return 69;
    case 8:
        return 83;
    case 10:
        return 115;
    case 12:
        return 138;
    default:
        return 0;
    }
}

// Sheet sizes in cm by page format: height, width.
struct Blattgroesse
{
    double hoehe;
    double breite;
};
inline Blattgroesse blattgroesse(int seitenformat)
{
    return seitenformat == 1 ? Blattgroesse{21.0, 29.7} : Blattgroesse{29.7, 21.0};
}

} // namespace spooler

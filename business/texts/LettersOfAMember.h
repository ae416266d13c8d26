#pragma once
// The letters of a member whose address is deleted, on every road that deletes one: a letter to him alone goes whole
// (its rows, its merge rows and, once the delete stands, its file in the text folder); from a letter to several he
// is taken out (his row and merge rows; the rest of the letter hangs under its next row where his was its first),
// and a letter of one row that named him names its next recipient. His own folders of the letters' tree go with him,
// but for one that still holds a letter of another recipient.

#include <QString>

class QObject;

namespace textlib {

// Inside the delete's unit of work; `owner` gives the letters their data context (the address, or the root). False
// when a step failed (reported).
bool deleteLettersOf(QObject &owner, qint32 adrInr, const QString &objekt, const QString &routine);

} // namespace textlib

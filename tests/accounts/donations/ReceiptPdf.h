#pragma once
// The receipt letters of a run printed from the editor as the user prints them, one PDF per letter, read back page
// by page with poppler. Apart from the club fixture, whose test helper `texts` would hide the letter library's
// namespace.

#include <QString>
#include <QStringList>

namespace accounts::donations {
struct ReceiptRun;
}

// The pages' texts of all letters in order. Failures are reported to GoogleTest.
QStringList printedReceiptPages(const accounts::donations::ReceiptRun &run);

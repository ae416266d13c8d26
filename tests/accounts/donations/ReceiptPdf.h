#pragma once
// The receipt letters of a run printed as the editor prints them (each letter's template merged with each of its
// rows) into one PDF per letter, read back page by page with poppler. Apart from the club fixture, whose test helper
// `texts` would hide the letter library's namespace.

#include <QString>
#include <QStringList>

namespace accounts::donations {
struct ReceiptRun;
}

// The pages' texts of all letters in order; `folder` takes the PDF files. Failures are reported to GoogleTest.
QStringList printedReceiptPages(const accounts::donations::ReceiptRun &run, const QString &folder);

#pragma once
// Cells of the program's semicolon-separated exports, which users open in a spreadsheet by double click. A
// spreadsheet takes a cell that begins with "=", "+", "-" or "@" (or with a tab or carriage return, which some
// skip before those) for a formula, and a formula can fetch web addresses with the sheet's data or start programs;
// a member's name is typed or converted by anyone. Such a cell gets a leading apostrophe, which spreadsheets read
// as "this is text" and do not show. A plain number ("-12,50", "+3") is no formula and stays a number.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// The value as a spreadsheet takes it for text, with an apostrophe before it where it would begin a formula.
QString spreadsheetText(const QString &value);
// The value as a field of a line: as spreadsheetText gives it, between double quotes, a double quote inside
// written twice (RFC 4180).
QString csvField(const QString &value);
// A line of the file: every value as csvField gives it, the header's names as well, separated by ";" and ended by
// CR LF, in UTF-8.
QByteArray csvLine(const QStringList &values);

} // namespace platform

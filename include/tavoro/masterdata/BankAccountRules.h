#pragma once
// What a German bank code and account number must look like before they go into a direct-debit or transfer file,
// which takes them as they stand (never padded): the bank code eight digits, the first neither 0 nor 9 (no bank
// has such a code); the account number one to ten digits, and not 0. One rule for the entry and for the file.

#include <QString>

namespace masterdata {

bool isBankCode(const QString &text);
bool isAccountNumber(const QString &text);

// The messages of a wrong entry.
QString bankCodeMessage();
QString accountNumberMessage();

// Why a value cannot go into a bank file, naming the value; empty when it can.
QString bankCodeProblem(const QString &text);
QString accountNumberProblem(const QString &text);

} // namespace masterdata

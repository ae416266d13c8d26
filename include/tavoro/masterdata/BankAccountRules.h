#pragma once
// What a German bank code and account number must look like before they go into a direct-debit or transfer file,
// which takes them as they stand (never padded): the bank code eight digits, the account number one to ten.

#include <QString>

namespace masterdata {

bool isBankCode(const QString &text);
bool isAccountNumber(const QString &text);

// The messages of a wrong entry.
QString bankCodeMessage();
QString accountNumberMessage();

} // namespace masterdata

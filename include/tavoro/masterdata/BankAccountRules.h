#pragma once
// What a German bank code and account number must look like before they go into a direct-debit or transfer file,
// which takes them as they stand (never padded): the bank code eight digits, the first neither 0 nor 9 (no bank
// has such a code); the account number one to ten digits, and not 0. One rule for the entry and for the file.

#include "pattern/clsVALIDATE.h"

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

// A bank value of a row being saved: as it stands, whether this save brings it (a new row, or the value changed),
// and the field a message names.
struct TypedBankValue
{
    QString value;
    bool typed = false;
    QString field;
};
// Appends a message for a bank code or account number typed in that no bank file can carry. A value left as
// stored is not judged again, so that data from before the rule never stops a save of other fields.
void validateTypedBankData(const TypedBankValue &bankCode, const TypedBankValue &account, ValCollection &messages);

} // namespace masterdata

#pragma once
// Amount fields of the accounting screens read what was typed with the user's commercial-comma option: who turned
// it on types 1234 for 12,34. A screen sets its amount fields from the user (basisTextbox::setCommercialComma).
// A text that is no amount is refused with what is wrong with it, never taken as no amount at all.

#include <QString>

class basisTextbox;
class clsApplication;

namespace forms {

// Whether the club's logged-in user types amounts with the commercial comma; false without a user.
bool typesCommercialComma(clsApplication *root);

// What is wrong with a typed amount, as a German sentence that quotes it ("Der Betrag „10,005“ hat mehr als zwei
// Stellen nach dem Komma."); empty for an empty text and for one that reads as an amount.
QString amountProblem(const QString &typed, bool commercialComma);
// The message for such an amount: the problem and the request to correct it.
QString amountRefusal(const QString &problem);
// Whether the amount field (its commercial comma as set) holds an amount or nothing; otherwise says what is wrong
// with it and puts the cursor into the field.
bool holdsAmount(basisTextbox &field);
// Leaving the amount field with a text that is no amount says what is wrong with it and keeps the cursor there.
void refuseUnreadableAmount(basisTextbox &field);

} // namespace forms

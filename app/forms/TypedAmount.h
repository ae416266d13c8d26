#pragma once
// Amount fields of the accounting screens read what was typed with the user's commercial-comma option: who turned
// it on types 1234 for 12,34. Leaving such a field shows the amount as "1.234,56".

class basisTextbox;
class clsApplication;

namespace forms {

// Whether the club's logged-in user types amounts with the commercial comma; false without a user.
bool typesCommercialComma(clsApplication *root);
// The field's text becomes the typed amount as "1.234,56". A text that is no amount stays as typed and false is
// returned, so that the screen can refuse it.
bool formatTypedAmount(basisTextbox &field, bool commercialComma);

} // namespace forms

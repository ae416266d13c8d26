#pragma once
// Amount fields of the accounting screens read what was typed with the user's commercial-comma option: who turned
// it on types 1234 for 12,34. A screen sets its amount fields from the user (basisTextbox::setCommercialComma).

class clsApplication;

namespace forms {

// Whether the club's logged-in user types amounts with the commercial comma; false without a user.
bool typesCommercialComma(clsApplication *root);

} // namespace forms

#pragma once
// The movements of one kind of a fixed asset; the asset holds one list per kind (Zugaenge, Abgaenge, ZugaengeAFA,
// AbgaengeAFA).

#include "fibu/posting/clsFIBUANLAGENZUABGAENGEItem.h"
#include "pattern/CollectionBase.h"
#include "platform/Amount.h"

class clsFIBUANLAGENZUABGAENGE : public pattern::Collection<clsFIBUANLAGENZUABGAENGEItem>
{
public:
    // The sum of the amounts of every movement held, whatever its status, in cents; 0 for none.
    money::Amount Summe() const;
};

#include "forms/TypedAmount.h"

#include "controls/basisTextbox.h"
#include "platform/Amount.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsUSERItem.h"

namespace forms {

bool typesCommercialComma(clsApplication *root)
{
    const std::shared_ptr<clsUSERItem> user = root ? root->CurrentUserItem() : nullptr;
    return user && user->KZKAUFMAENNISCHESKOMMA();
}

bool formatTypedAmount(basisTextbox &field, bool commercialComma)
{
    const std::optional<money::Amount> amount = money::Amount::fromTypedText(field.Text(), commercialComma);
    if (!amount)
        return false;
    field.setText(amount->toText());
    return true;
}

} // namespace forms

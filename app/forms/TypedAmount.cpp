#include "forms/TypedAmount.h"

#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsUSERItem.h"

namespace forms {

bool typesCommercialComma(clsApplication *root)
{
    const std::shared_ptr<clsUSERItem> user = root ? root->CurrentUserItem() : nullptr;
    return user && user->KZKAUFMAENNISCHESKOMMA();
}

} // namespace forms

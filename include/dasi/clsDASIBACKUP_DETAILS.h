#pragma once
// Detail rows of backups.

#include "dasi/clsDASIBACKUP_DETAILSItem.h"

#include "pattern/CollectionBase.h"

class clsDASIBACKUP_DETAILS : public pattern::Collection<clsDASIBACKUP_DETAILSItem>
{
};

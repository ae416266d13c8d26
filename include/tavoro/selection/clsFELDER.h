#pragma once
// The field dictionary (table FELDER), or the part of it a reader needs, keyed by the entry's ID as text. The
// business root holds the whole dictionary; readers that need one entry open it by its ID.

#include "pattern/CollectionBase.h"
#include "tavoro/selection/clsFELDERItem.h"

class clsFELDER : public pattern::Collection<clsFELDERItem>
{
};

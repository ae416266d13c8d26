#pragma once
// The addresses picked by hand into one selection, keyed by ID. Parent is the selection.

#include "pattern/CollectionBase.h"
#include "tavoro/selection/clsSELEKTIONEN_MANUELLItem.h"

class clsSELEKTIONEN_MANUELL : public pattern::Collection<clsSELEKTIONEN_MANUELLItem>
{
};

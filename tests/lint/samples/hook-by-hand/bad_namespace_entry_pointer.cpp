// A hook of a type named as an entry, held by a pointer at namespace scope.
#include "dblayer/DDCHook.h"

namespace {
DDCHook *g_schemaHook = nullptr;
} // namespace

void setSchemaHook(DDCHook *hook)
{
    g_schemaHook = hook;
}

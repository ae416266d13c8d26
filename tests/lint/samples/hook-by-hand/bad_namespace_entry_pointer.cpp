// A hook of a type named as an entry, held by a pointer at namespace scope.
namespace {
DDCHook *g_schemaHook = nullptr;
} // namespace

void clsDbLayer::setSchemaHook(DDCHook *hook)
{
    g_schemaHook = hook;
}

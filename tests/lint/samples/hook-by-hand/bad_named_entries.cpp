// Entries of alias types named for what they are, each in a static of its own, one with braces.
namespace {
ResultsOpener &resultsOpener()
{
    static ResultsOpener opener;
    return opener;
}

platform::InputBoxHandler &inputBoxHandler()
{
    static platform::InputBoxHandler installed{};
    return installed;
}

AssetPrinters &printers()
{
    static AssetPrinters installed;
    return installed;
}
} // namespace

// Compiled into the sanitized tests alone (cmake/SanitizedTwins.cmake): their libraries' sanitized twins come first,
// and the sanitizers' settings.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

// Read by the sanitizers' runtimes at start: a leak or undefined behaviour fails the test, as does any error of
// AddressSanitizer; initialisers that read another library's globals too early are reported. GCC's runtime is a
// library of its own that refuses to start behind a preloaded one, and the tests run under eatmydata, which preloads
// a library that only skips the disk's flushes and allocates nothing the sanitizer must see.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=1:strict_init_order=1:verify_asan_link_order=0";
}

extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

namespace {

// The libraries were loaded by their names before the test's first line, from the program folder: unless the twins'
// folder leads the library path already, the test starts anew with it in front, so that every library, also one
// built once that links the pattern, finds the twin. This runs before main, whoever starts the test.
bool startAgainWithTheTwins()
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string twins = (self.parent_path() / "sanitized").string();
    const char *current = std::getenv("LD_LIBRARY_PATH");
    const std::string path = current ? current : "";
    if (path == twins || path.starts_with(twins + ":"))
        return false;
    const std::string wanted = path.empty() ? twins : twins + ":" + path;
    setenv("LD_LIBRARY_PATH", wanted.c_str(), 1);

    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string line{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<char *> arguments;
    for (std::size_t start = 0; start < line.size(); start = line.find('\0', start) + 1)
        arguments.push_back(const_cast<char *>(line.c_str() + start));
    arguments.push_back(nullptr);
    execv(self.c_str(), arguments.data());
    std::perror("Test mit den Bibliotheken unter Sanitizern nicht neu gestartet");
    std::exit(EXIT_FAILURE);
}

[[maybe_unused]] const bool startedAgain = startAgainWithTheTwins();

} // namespace

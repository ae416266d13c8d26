#pragma once
// Where a call was written: the caller's file and line, filled in where a default argument `CallSite::here()` is
// taken. std::source_location would say the same, but clang 14 cannot make one with the standard library of GCC 12,
// and the fuzz build and clang-tidy compile with clang.

namespace platform {

struct CallSite
{
    const char *file = "";
    int line = 0;

    static constexpr CallSite here(const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return {file, line};
    }
};

} // namespace platform

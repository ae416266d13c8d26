#pragma once
// Where a call was written: the caller's file, line and function, filled in where a default argument
// `CallSite::here()` is taken. std::source_location would say the same, but clang 14 cannot make one with the
// standard library of GCC 12, and the fuzz build and clang-tidy compile with clang.

#include <QString>

namespace platform {

struct CallSite
{
    const char *file = "";
    int line = 0;
    const char *function = "";

    static constexpr CallSite here(const char *file = __builtin_FILE(), int line = __builtin_LINE(),
                                   const char *function = __builtin_FUNCTION())
    {
        return {file, line, function};
    }

    // The names an error reported from here carries in the error log: the class is the source file's name without
    // its folder and extension (every class lives in a file named after it), the routine the calling function's
    // name. A call made for another class or routine than its own (a helper that reports as the operation it serves,
    // a lambda) names them itself.
    QString objekt() const
    {
        QLatin1String name(file);
        const qsizetype folder = name.lastIndexOf(QLatin1Char('/'));
        if (folder >= 0)
            name = name.sliced(folder + 1);
        const qsizetype extension = name.indexOf(QLatin1Char('.'));
        return extension >= 0 ? QString(name.first(extension)) : QString(name);
    }
    QString routine() const { return QString::fromLatin1(function); }
};

} // namespace platform

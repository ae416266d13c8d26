#include "platform/QtTexts.h"

#include <memory>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

namespace {

// Qt only borrows an installed translator: it is kept here for the whole run.
std::unique_ptr<QTranslator> &installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

bool installGermanQtTexts(const QString &folder)
{
    installed().reset();
    auto translator = std::make_unique<QTranslator>();
    // The program speaks German whatever the desktop's language, so the catalogue does not follow the system.
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed() = std::move(translator);
    return true;
}

bool germanQtTextsInstalled()
{
    return installed() != nullptr;
}

} // namespace platform

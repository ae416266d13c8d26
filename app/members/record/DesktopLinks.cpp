/*
 * Turns the stored texts of a member into web and mail URLs and passes them to the desktop.
 * homepageUrl and mailtoUrl answer with an invalid QUrl when the text yields no address, and
 * openUrl tests validity and scheme again, so it does not depend on how its URL was built.
 */
#include "members/record/DesktopLinks.h"

#include "platform/HookRegistry.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace {

struct DesktopLinkHooks
{
    members::record::UrlOpener urlOpener;
};
using DesktopLinkHookRegistry = platform::HookRegistry<DesktopLinkHooks>;

} // namespace

namespace members::record {

QUrl homepageUrl(const QString &stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return QUrl();
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    const bool hasScheme = scheme.match(text).hasMatch();
    // A drive letter or a path is no web address, whatever follows.
    if (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('\\')) ||
        (hasScheme && text.size() > 1 && text.at(1) == QLatin1Char(':')))
        return QUrl();
    const QUrl url = QUrl::fromUserInput(hasScheme ? text : QStringLiteral("http://") + text);
    // A URL without a host ends here; one with a host but another scheme, such as ftp, gets past
    // and is dropped by the last test.
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    const QString kind = url.scheme().toLower();
    return kind == QLatin1String("http") || kind == QLatin1String("https") ? url : QUrl();
}

QUrl mailtoUrl(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return QUrl();
    // Only "@" is exempt from the encoding. A "?" or "&" in the stored text is encoded and so
    // stays part of the address instead of starting a header field.
    return QUrl(QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(text, "@")) +
                QStringLiteral("?subject="));
}

bool openUrl(const QUrl &url)
{
    // Only a web or mail address goes to the desktop, never a file or another program's address.
    const QString kind = url.scheme().toLower();
    if (!url.isValid() ||
        (kind != QLatin1String("http") && kind != QLatin1String("https") && kind != QLatin1String("mailto")))
        return false;
    // The installed opener comes after the scheme test, so it sees the same URLs the desktop
    // would.
    if (const UrlOpener &opener = DesktopLinkHookRegistry::installed(&DesktopLinkHooks::urlOpener))
        return opener(url);
    return QDesktopServices::openUrl(url);
}

UrlOpener setUrlOpener(UrlOpener opener)
{
    return DesktopLinkHookRegistry::install(&DesktopLinkHooks::urlOpener, std::move(opener));
}

} // namespace members::record

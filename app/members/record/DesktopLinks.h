#pragma once
// Handing an e-mail address or a web address of a member to the user's own programs. Only a mailto: address and an
// http or https address ever leave the program: a stored path or program name is never opened. Tests record what
// would be opened through the opener seam.

#include <functional>
#include <QUrl>

namespace members::record {

// The web address to open: as stored when it names http or https, with "http://" in front when it names no
// scheme; an invalid URL for anything else (a file, a program, another scheme).
QUrl homepageUrl(const QString &stored);
// "mailto:" with the address percent-encoded and an empty subject; invalid for an empty address.
QUrl mailtoUrl(const QString &address);

using UrlOpener = std::function<bool(const QUrl &url)>;
// Opens the URL with the desktop's program (QDesktopServices) or the installed opener; false for an invalid URL.
bool openUrl(const QUrl &url);
// Installs an opener in place of the desktop's; returns the one installed before (empty: the desktop's).
UrlOpener setUrlOpener(UrlOpener opener);

} // namespace members::record

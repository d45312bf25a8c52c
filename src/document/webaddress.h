#pragma once
#include <QString>
#include <QUrl>

namespace qv {

// How the page view reads the addresses it is given and writes the one it shows.

// An address as the page view loads it: an absolute local path (blanks may be written "%20")
// becomes a file URL, a text with a scheme stays as it is, anything else is taken as a web
// address; an empty text is "about:blank".
QUrl AddressToUrl(const QString &address);

// The address shown to callers: the URL with blanks written "%20".
QString UrlToLocation(const QUrl &url);

// True for the requests an offline page view still lets through: local files on this machine,
// inline data, blank pages and the page's own blobs.
bool IsLocalRequest(const QUrl &url);

}  // namespace qv

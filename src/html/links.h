#pragma once
#include <QString>
#include <functional>
#include <vector>

namespace qv {

// One link found in a page.
struct LinkRecord {
  QString caption;  // text shown for the link; the address when the link has none
  QString address;  // the attribute value as written, without its quotes, trimmed
  QString type;     // URLType of the address
  // Where the address starts in the scanned text, so a checker can say on which line it is.
  qsizetype position = -1;
};

using LinkList = std::vector<LinkRecord>;

// Asked once per pass when an address looks like a search engine's: true leaves every such
// link of the pass out. The default asks the user through the prompt seam.
using SearchPageQuestion = std::function<bool()>;
bool AskIsSearchPage();

// Appends the links of a file (when path is not empty) or of text. With an empty marker two
// passes are made, first for "HREF", then for "SRC". A file that cannot be read goes to the
// error reporter under "mHTML" / "ParseLinks".
void ParseLinks(LinkList &links, const QString &path, const QString &text, const QString &marker,
                const SearchPageQuestion &isSearchPage = AskIsSearchPage);

// One scanning pass for marker (compared without regard to case), appending what it finds.
void paLinks(const QString &text, const QString &marker, LinkList &links,
             const SearchPageQuestion &isSearchPage = AskIsSearchPage);

// The kind of an address by its scheme: "www", "telnet", "gopher", "mailto", "file", "ftp" or
// "news"; everything unlisted (relative addresses, https, javascript) is "file".
QString URLType(const QString &address);

}  // namespace qv

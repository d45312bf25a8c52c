#include "html/links.h"

#include <QFile>

#include <optional>

#include "core/errorreport.h"
#include "core/prompt.h"
#include "html/cp1252.h"
#include "html/striptags.h"

namespace qv {

bool AskIsSearchPage() {
  return Prompt(QStringLiteral("Is it possible that the Document is a Lycos Query?"), PromptIcon::Question,
                PromptButtons::YesNo) == PromptAnswer::Yes;
}

namespace {

// Where an attribute value lies in the text, and where the scan goes on after it.
struct ValueSpan {
  qsizetype start = -1;
  qsizetype end = -1;
  qsizetype next = -1;
};

// The value after a marker. Written as an attribute ("=" after the marker) it is read as
// browsers read it: between double quotes, between single quotes, or unquoted up to white
// space or ">". Elsewhere, as in plain text, the next double-quoted text stands in. No span
// when a quote never closes: its value would run to the end of the text, past every later
// link.
std::optional<ValueSpan> valueAfter(const QString &text, qsizetype markerEnd) {
  const qsizetype n = text.size();
  const auto skipSpace = [&](qsizetype i) {
    while (i < n && text.at(i).isSpace()) ++i;
    return i;
  };
  const QLatin1Char doubleQuote('"');
  const QLatin1Char singleQuote('\'');
  qsizetype i = skipSpace(markerEnd);
  if (i >= n || text.at(i) != QLatin1Char('=')) {
    const qsizetype open = text.indexOf(doubleQuote, markerEnd);
    const qsizetype close = open < 0 ? -1 : text.indexOf(doubleQuote, open + 1);
    if (close < 0) return std::nullopt;
    return ValueSpan{open + 1, close, close + 1};
  }
  i = skipSpace(i + 1);
  if (i < n && (text.at(i) == doubleQuote || text.at(i) == singleQuote)) {
    const qsizetype close = text.indexOf(text.at(i), i + 1);
    if (close < 0) return std::nullopt;
    return ValueSpan{i + 1, close, close + 1};
  }
  qsizetype end = i;
  while (end < n && !text.at(end).isSpace() && text.at(end) != QLatin1Char('>')) ++end;
  return ValueSpan{i, end, end};
}

}  // namespace

void paLinks(const QString &text, const QString &marker, LinkList &links,
             const SearchPageQuestion &isSearchPage) {
  if (marker.isEmpty()) return;
  enum class Search { NotAsked, Keep, Drop } search = Search::NotAsked;
  // Where the last "</" was found: captions of neighbouring links end at the same one, and
  // once there is none there is none further on either.
  qsizetype closeTag = 0;
  qsizetype pos = 0;
  for (;;) {
    const qsizetype match = text.indexOf(marker, pos, Qt::CaseInsensitive);
    if (match < 0) return;
    const std::optional<ValueSpan> value = valueAfter(text, match + marker.size());
    if (!value) return;
    const QString address = text.mid(value->start, value->end - value->start).trimmed();
    pos = value->next;
    const qsizetype tagEnd = text.indexOf(QLatin1Char('>'), pos);
    if (tagEnd >= 0) pos = tagEnd + 1;

    if (closeTag >= 0 && closeTag < pos) closeTag = text.indexOf(QLatin1String("</"), pos);
    QString caption;
    if (closeTag >= 0) {
      caption = CleanUpCaption(text.mid(pos, closeTag - pos)).trimmed();
      caption = StripHTML(caption).trimmed();
    }
    if (caption.isEmpty()) caption = address;

    if (address.contains(QLatin1String("LYCOS"), Qt::CaseInsensitive)) {
      if (search == Search::NotAsked) search = isSearchPage() ? Search::Drop : Search::Keep;
      if (search == Search::Drop) continue;
    }
    qsizetype start = value->start;
    while (start < value->end && text.at(start).isSpace()) ++start;
    links.push_back({caption, address, URLType(address), start});
  }
}

void ParseLinks(LinkList &links, const QString &path, const QString &text, const QString &marker,
                const SearchPageQuestion &isSearchPage) {
  QString page = text;
  if (!path.isEmpty()) {
    Procedure proc(QStringLiteral("mHTML"), QStringLiteral("ParseLinks"));
    const bool read = proc.step([&] {
      QFile f(path);
      if (!f.open(QIODevice::ReadOnly))
        throw QvError(QStringLiteral("The File '%1' can't be read: %2").arg(path, f.errorString()));
      const QByteArray bytes = f.readAll();
      if (f.error() != QFileDevice::NoError)
        throw QvError(QStringLiteral("The File '%1' can't be read: %2").arg(path, f.errorString()));
      page = DecodePageBytes(bytes);
    });
    if (!read) return;
  }
  if (page.isEmpty()) return;
  if (!marker.isEmpty()) {
    paLinks(page, marker, links, isSearchPage);
    return;
  }
  paLinks(page, QStringLiteral("HREF"), links, isSearchPage);
  paLinks(page, QStringLiteral("SRC"), links, isSearchPage);
}

QString URLType(const QString &address) {
  static const struct {
    const char *prefix;
    const char *type;
  } kSchemes[] = {
      {"HTTP://", "www"},  {"TELNET:", "telnet"}, {"GOPHER:", "gopher"}, {"MAILTO:", "mailto"},
      {"FILE://", "file"}, {"FTP://", "ftp"},     {"NEWS:", "news"},
  };
  for (const auto &scheme : kSchemes)
    if (address.startsWith(QLatin1String(scheme.prefix), Qt::CaseInsensitive))
      return QLatin1String(scheme.type);
  return QStringLiteral("file");
}

}  // namespace qv

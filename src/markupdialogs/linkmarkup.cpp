/*
 * Builds the strings that the link and target dialogs need. These are the protocol choices, the
 * start and end markup of an external link, and the address inside a .url file or a bookmark. It
 * also finds a page's targets and references and the start tags proposed for them.
 */
#include "markupdialogs/linkmarkup.h"

#include <QFileInfo>
#include <algorithm>

#include "core/paths.h"
#include "html/entities.h"
#include "html/links.h"
#include "html/pagetargets.h"

namespace qv {

namespace {
struct Protocol {
  const char *caption;
  const char *prefix;
};
// Table order is the caption order, so an index into the caption list is the same index
// linkProtocolPrefix takes, and one past the end gives an empty prefix.
const Protocol kProtocols[] = {
    {"World Wide Web (http://)", "http://"},
    {"FTP Server (ftp://)", "ftp://"},
    {"Gopher Server (gopher://)", "gopher://"},
    {"Email (mailto:)", "mailto:"},
    {"Newsgroup (news:)", "news:"},
    {"Newsserver (nntp://)", "nntp://"},
    {"Telnet Session (telnet://)", "telnet://"},
    {"Wais Index Server (wais://)", "wais://"},
};

QString converted(const QString &text, bool convert) { return convert ? SC2HTM(text, true) : text; }

QString attribute(const char *name, const QString &value) {
  if (value.isEmpty()) return QString();
  // An empty value drops the attribute: ("title","Home") gives ` title="Home"` and ("title","")
  // gives nothing.
  return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value + QLatin1Char('"');
}

QString anchor(bool lowerCase) { return lowerCase ? QStringLiteral("<a") : QStringLiteral("<A"); }
}  // namespace

QStringList linkProtocolCaptions() {
  QStringList captions;
  for (const Protocol &p : kProtocols) captions << QLatin1String(p.caption);
  return captions;
}

QString linkProtocolPrefix(int index) {
  if (index < 0 || index >= int(std::size(kProtocols))) return QString();
  return QLatin1String(kProtocols[index].prefix);
}

MarkupPair externalLinkMarkup(const ExternalLink &link) {
  const QString text = converted(link.text, link.convert);
  // The button form carries the address in an onClick handler, with the converted text as the
  // button's caption.
  if (link.button)
    return {QStringLiteral("<FORM><INPUT type=\"button\" value=\"") + text +
                QStringLiteral("\" onClick=\"window.location.href='") + link.address + QStringLiteral("'\">"),
            QStringLiteral("</FORM>")};
  // The address and target are used as given. Only name, title, status and text go through the
  // conversion.
  QString open = QStringLiteral("<A href=\"") + link.address + QLatin1Char('"');
  open += attribute("name", converted(link.name, link.convert));
  open += attribute("title", converted(link.title, link.convert));
  open += attribute("target", link.target);
  if (!link.status.isEmpty())
    open += QStringLiteral(" onMouseOver=\"window.status='") + converted(link.status, link.convert) +
            QStringLiteral("'; return true;\" onMouseOut=\"window.status=''; return true;\"");
  return {open + QLatin1Char('>') + text, QStringLiteral("</A>")};
}

QString internetShortcutUrl(const QByteArray &content) {
  QString text = QString::fromUtf8(content);
  // A leading byte order mark is dropped so that a header on the first line is still recognised.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  bool inSection = false;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (QString line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char('['))) {
      const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
      // Each header switches the section. Lines count only between [InternetShortcut] and the next
      // header, in any letter case and with blanks allowed inside the brackets.
      inSection = close > 0 && trimmed.mid(1, close - 1)
                                       .trimmed()
                                       .compare(QLatin1String("InternetShortcut"), Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!inSection) continue;
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    // The first URL key in the section wins: "URL = a/b" returns "a/b".
    if (trimmed.left(equals).trimmed().compare(QLatin1String("URL"), Qt::CaseInsensitive) == 0)
      return trimmed.mid(equals + 1).trimmed();
  }
  return QString();
}

QString bookmarkAddress(const QString &bookmark, const QString &bookmarkFile, const QString &documentFile) {
  // An address without a leading '#' comes back unchanged.
  if (!bookmark.startsWith(QLatin1Char('#'))) return bookmark;
  return File2URL(bookmarkFile, documentFile, true) + bookmark;
}

PageTargets pageTargets(const QString &pageText) {
  PageTargets result;
  // A page with search-engine addresses keeps them: they are references like any other.
  const auto keep = [] { return false; };
  result.targets = targetNames(pageText);
  LinkList links;
  paLinks(pageText, QStringLiteral("HREF"), links, keep);
  for (const LinkRecord &l : links)
    if (l.address.contains(QLatin1Char('#'))) result.references << l.address;
  return result;
}

QStringList sortedTargets(QStringList entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return entries;
}

QString referenceStartTag(const QString &target, bool lowerCase) {
  return anchor(lowerCase) + QStringLiteral(" href=\"#") + target + QStringLiteral("\">");
}

QString targetStartTag(const QString &reference, bool lowerCase) {
  const qsizetype hash = reference.indexOf(QLatin1Char('#'));
  // Without a '#', indexOf gives -1 and mid(0) keeps the whole reference, so "page.htm#top" and
  // "top" both give name="top".
  return anchor(lowerCase) + QStringLiteral(" name=\"") + reference.mid(hash + 1) + QStringLiteral("\">");
}

}  // namespace qv

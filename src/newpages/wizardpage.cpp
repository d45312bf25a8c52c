/*
 * Turns a WizardPage into the text of a new HTML page: the document type line as typed, a head
 * with the title, meta tags, an optional style sheet link, a body tag with background and colour
 * attributes, three empty lines and the closing tags. Tag names follow lowerCase; attribute names
 * and values are written as given. Paths for the style sheet and background picture go through
 * FieldAddress() with the page's own file name. The lines are joined with CR LF and no line end
 * follows the last.
 */
#include "newpages/wizardpage.h"

#include <QStringList>

#include "core/paths.h"

namespace qv {

namespace {
const QChar kTab = QLatin1Char('\t');

// Puts the value between double quotes exactly as it is, with nothing escaped.
QString quoted(const QString &value) { return QLatin1Char('"') + value + QLatin1Char('"'); }
}  // namespace

// wizardGenerator(1, 2, 3) fills "1.2.3" into the fixed text.
QString wizardGenerator(int major, int minor, int revision) {
  return QStringLiteral("Quorvel V.%1.%2.%3 [de]").arg(major).arg(minor).arg(revision);
}

QString buildWizardPage(const WizardPage &p) {
  // With lowerCase set, "HTML" becomes "html"; without it the name stays upper case.
  const auto tag = [&](const char *name) {
    const QString upper = QString::fromLatin1(name);
    return p.lowerCase ? upper.toLower() : upper;
  };
  const QString html = tag("HTML"), head = tag("HEAD"), title = tag("TITLE"), meta = tag("META"),
                link = tag("LINK"), body = tag("BODY");
  QStringList lines;
  lines << p.docType;
  lines << QLatin1Char('<') + html + QLatin1Char('>');
  lines << QLatin1Char('<') + head + QLatin1Char('>');
  lines << kTab + QLatin1Char('<') + title + QLatin1Char('>') + p.title + QStringLiteral("</") + title +
               QLatin1Char('>');
  const auto metaLine = [&](bool httpEquiv, const char *key, const QString &value) {
    lines << kTab + QLatin1Char('<') + meta +
                 (httpEquiv ? QStringLiteral(" http-equiv=") : QStringLiteral(" name=")) +
                 quoted(QLatin1String(key)) + QStringLiteral(" content=") + quoted(value) + QLatin1Char('>');
  };
  // Empty values leave their meta tag out; author and generator go through metaLine() and are
  // always written, even when empty.
  const auto optional = [&](bool httpEquiv, const char *key, const QString &value) {
    if (!value.isEmpty()) metaLine(httpEquiv, key, value);
  };
  optional(true, "content-language", p.language);
  optional(true, "copyright", p.copyright);
  optional(true, "reply-to", p.email);
  optional(true, "creation-date", p.creation);
  optional(true, "expires", p.expires);
  optional(true, "content-type", p.type);
  metaLine(false, "author", p.author);
  metaLine(false, "generator", p.generator);
  optional(false, "keywords", p.keywords);
  optional(false, "description", p.description);
  // A robots tag is written only when at least one box is set: both give "noindex,nofollow", one
  // gives just its own word.
  if (p.noIndex || p.noFollow)
    metaLine(false, "robots",
             p.noIndex && p.noFollow ? QStringLiteral("noindex,nofollow")
                                     : (p.noIndex ? QStringLiteral("noindex") : QStringLiteral("nofollow")));
  optional(false, "revisit-after", p.revisit);
  // A path of spaces only writes no link, but a path that is written keeps its surrounding spaces
  // when passed to FieldAddress().
  if (!p.styleSheet.trimmed().isEmpty())
    lines << kTab + QLatin1Char('<') + link + QStringLiteral(" rel=") + quoted(QStringLiteral("stylesheet")) +
                 QStringLiteral(" href=") + quoted(FieldAddress(p.styleSheet, p.fileName, p.lowerCaseFiles)) +
                 QStringLiteral(" type=") + quoted(QStringLiteral("text/css")) + QLatin1Char('>');
  lines << QStringLiteral("</") + head + QLatin1Char('>');
  QString bodyTag = QLatin1Char('<') + body;
  if (!p.backgroundPicture.trimmed().isEmpty())
    bodyTag += QStringLiteral(" background=") +
               quoted(FieldAddress(p.backgroundPicture, p.fileName, p.lowerCaseFiles));
  const char *const colourNames[] = {"bgcolor", "text", "link", "vlink", "alink"};
  // Colours are written as typed, in WizardPage order, and empty ones leave their attribute out.
  for (int i = 0; i < 5; ++i)
    if (!p.colours[i].isEmpty())
      bodyTag += QLatin1Char(' ') + QLatin1String(colourNames[i]) + QLatin1Char('=') + quoted(p.colours[i]);
  lines << bodyTag + QLatin1Char('>');
  // Three empty lines give the body room for the user's content.
  lines << QString() << QString() << QString();
  lines << QStringLiteral("</") + body + QLatin1Char('>');
  lines << QStringLiteral("</") + html + QLatin1Char('>');
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace qv

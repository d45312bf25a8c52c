/*
 * Turns dialog input into markup text, without reading any widget. frameLayout picks one of nine
 * fixed frameset templates by number. appletTag joins the applet attributes into a start tag, and
 * appletCodebase cuts an address back to its folder. scriptMarkup returns the opening and closing
 * halves of a SCRIPT element that wrap the selection. The only thing these functions share is the
 * CR LF line break.
 */
#include "markupdialogs/framemarkup.h"

#include <QStringList>

namespace qv {

namespace {
// Line break for the generated frame and script markup.
const QString kCrLf = QStringLiteral("\r\n");
}

QString frameLayout(int layout, bool lowerCase) {
  static const char *const layouts[9] = {
      "<FRAMESET rows=\"30%,70%\">\n\t<FRAME src=\"top.htm\">\n\t<FRAME src=\"bottom.htm\">",
      "<FRAMESET rows=\"70%,30%\">\n\t<FRAME src=\"top.htm\">\n\t<FRAME src=\"bottom.htm\">",
      "<FRAMESET cols=\"30%,70%\">\n\t<FRAME src=\"top.htm\">\n\t<FRAME src=\"bottom.htm\">",
      "<FRAMESET cols=\"70%,30%\">\n\t<FRAME src=\"top.htm\">\n\t<FRAME src=\"bottom.htm\">",
      "<FRAMESET cols=\"30%,70%\">\n\t<FRAME src=\"left.html\">\n\t<FRAMESET rows=\"30%,70%\">\n\t\t<FRAME "
      "src=\"top.htm\">\n\t\t<FRAME src=\"bottom.htm\">\n\t</FRAMESET>",
      "<FRAMESET cols=\"30%,70%\">\n\t<FRAMESET rows=\"30%,70%\">\n\t\t<FRAME src=\"top.htm\">\n\t\t<FRAME "
      "src=\"bottom.htm\">\n\t</FRAMESET>\n\t<FRAME src=\"right.htm\">",
      "<FRAMESET rows=\"30%,70%\">\n\t<FRAME src=\"top.htm\">\n\t<FRAMESET cols=\"30%,70%\">\n\t\t<FRAME "
      "src=\"left.htm\">\n\t\t<FRAME src=\"right.htm\">\n\t</FRAMESET>",
      "<FRAMESET rows=\"30%,70%\">\n\t<FRAME src=\"top.htm\">\n\t<FRAMESET cols=\"70%,30%\">\n\t\t<FRAME "
      "src=\"left.htm\">\n\t\t<FRAME src=\"right.htm\">\n\t</FRAMESET>",
      "<FRAMESET rows=\"10%,80%,10%\">\n\t<FRAME src=\"top.htm\">\n\t<FRAME src=\"center.htm\">\n\t<FRAME "
      "src=\"bottom.htm\">",
  };
  // Layouts count from 1, so layout 1 takes layouts[0]; 0, a negative number or anything above 9
  // gives an empty string instead of reading outside the table.
  if (layout < 1 || layout > 9) return QString();
  QString text =
      QLatin1String(layouts[layout - 1]) +
      QStringLiteral("\n<NOFRAMES>\n\tDein Browser unterst&uuml;tzt keine Frames!\n</NOFRAMES>\n</FRAMESET>");
  // The templates and the NOFRAMES block use bare "\n"; each one becomes CR LF here, while the
  // tabs stay as they are.
  text.replace(QLatin1Char('\n'), kCrLf);
  // Attribute names such as rows, cols and src are already lower case in the templates, so only
  // the element names change.
  if (lowerCase) {
    // In this order, so "FRAME" does not catch the longer names first.
    text.replace(QLatin1String("NOFRAMES"), QLatin1String("noframes"));
    text.replace(QLatin1String("FRAMESET"), QLatin1String("frameset"));
    text.replace(QLatin1String("FRAME"), QLatin1String("frame"));
  }
  return text;
}

QString appletTag(const AppletFields &f, bool lowerCaseFiles) {
  // Only the values of code and codebase are lowered; name, alt, the sizes and align keep their
  // case.
  const auto files = [&](const QString &value) { return lowerCaseFiles ? value.toLower() : value; };
  QStringList parts;
  // With always set, the attribute is written even when empty, so code, width and height always
  // appear (for example code=""); the other attributes are dropped when empty.
  const auto add = [&](const char *name, const QString &value, bool always) {
    if (always || !value.isEmpty())
      parts << QLatin1String(name) + QStringLiteral("=\"") + value + QLatin1Char('"');
  };
  add("code", files(f.code), true);
  add("codebase", files(f.codebase), false);
  add("name", f.name, false);
  add("alt", f.alt, false);
  add("width", f.width, true);
  add("height", f.height, true);
  add("vspace", f.vspace, false);
  add("hspace", f.hspace, false);
  add("align", f.align, false);
  // Example: code "App.class", width "100", height "50" with lowerCaseFiles on gives <APPLET
  // code="app.class" width="100" height="50">.
  return QStringLiteral("<APPLET ") + parts.join(QLatin1Char(' ')) + QLatin1Char('>');
}

QString appletCodebase(const QString &address) {
  const qsizetype slash = address.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : address.left(slash + 1);
}

MarkupPair scriptMarkup(const ScriptFields &f, bool lowerCaseFiles) {
  QString open = QStringLiteral("<SCRIPT");
  if (!f.language.isEmpty()) open += QStringLiteral(" language=\"") + f.language + QLatin1Char('"');
  if (!f.source.isEmpty()) {
    const QString src = QStringLiteral(" src=\"") + f.source + QLatin1Char('"');
    // The whole attribute text is lowered, the name src as well as the address.
    open += lowerCaseFiles ? src.toLower() : src;
  }
  if (!f.type.isEmpty()) open += QStringLiteral(" type=\"") + f.type + QLatin1Char('"');
  // The start half ends by opening an HTML comment; when there is no script, an empty line takes
  // its place. The end half closes the comment with "//-->" before </SCRIPT>.
  open += QLatin1Char('>') + kCrLf + QStringLiteral("<!--") + kCrLf + (f.script.isEmpty() ? kCrLf : f.script);
  return {open, kCrLf + QStringLiteral("//-->") + kCrLf + QStringLiteral("</SCRIPT>")};
}

}  // namespace qv

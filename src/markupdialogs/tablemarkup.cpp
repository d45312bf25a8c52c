/*
 * Writes HTML table markup as text. Small helpers build start and end tags whose element names
 * follow the lower-case option, tab-indented one-line cells, and attributes that drop out when
 * their value is blank. The three skeleton functions return a MarkupPair, an opening and a closing
 * text placed around the caret or selection. buildTable writes a finished table in one piece from
 * a TableLayout.
 */
#include "markupdialogs/tablemarkup.h"

namespace qv {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QChar kTab = QLatin1Char('\t');

// Element names are spelled in upper case in the calls, so lowerCase only ever lowers them.
QString name(const char *element, bool lowerCase) {
  const QString text = QString::fromLatin1(element);
  return lowerCase ? text.toLower() : text;
}

QString start(const char *element, bool lowerCase) {
  return QLatin1Char('<') + name(element, lowerCase) + QLatin1Char('>');
}
QString end(const char *element, bool lowerCase) {
  return QStringLiteral("</") + name(element, lowerCase) + QLatin1Char('>');
}

// Gives one cell per line, for example "\t<TD>text</TD>\r\n".
QString cellLine(const char *element, const QString &text, bool lowerCase) {
  return kTab + start(element, lowerCase) + text + end(element, lowerCase) + kCrLf;
}

// A value that is empty or all spaces gives an empty string, so the attribute is left out. Any
// other value is written untrimmed.
QString attribute(const char *attributeName, const QString &value) {
  if (value.trimmed().isEmpty()) return QString();
  return QLatin1Char(' ') + QLatin1String(attributeName) + QStringLiteral("=\"") + value + QLatin1Char('"');
}
}  // namespace

// The opening text is just the start tag. The closing text holds a line break, every row and the
// end tag, so the caret sits right after "<TABLE>". With 2 columns and 1 row, close is
// "\r\n<TR>\r\n\t<TD></TD>\r\n\t<TD></TD>\r\n</TR>\r\n</TABLE>". A count of zero or less writes no
// cells or rows.
MarkupPair tableSkeleton(int columns, int rows, bool lowerCase) {
  QString row = start("TR", lowerCase) + kCrLf;
  for (int c = 0; c < columns; ++c) row += cellLine("TD", QString(), lowerCase);
  row += end("TR", lowerCase) + kCrLf;
  QString close = kCrLf;
  for (int r = 0; r < rows; ++r) close += row;
  close += end("TABLE", lowerCase);
  return {start("TABLE", lowerCase), close};
}

// The opening text stops inside the first TD. The closing text ends that cell and adds columns - 1
// empty cells: 3 columns give the first cell plus two more. With 1 column or fewer, only the first
// cell is written.
MarkupPair tableRowSkeleton(int columns, bool lowerCase) {
  const QString open = start("TR", lowerCase) + kCrLf + kTab + start("TD", lowerCase);
  QString close = end("TD", lowerCase) + kCrLf;
  for (int c = 1; c < columns; ++c) close += cellLine("TD", QString(), lowerCase);
  close += end("TR", lowerCase);
  return {open, close};
}

// The opening text ends inside the TH, whose colspan is the column count written as a number.
MarkupPair tableHeaderSkeleton(int columns, bool lowerCase) {
  const QString open = start("TR", lowerCase) + kCrLf + kTab + QLatin1Char('<') + name("TH", lowerCase) +
                       QStringLiteral(" colspan=\"") + QString::number(columns) + QStringLiteral("\">");
  return {open, end("TH", lowerCase) + kCrLf + end("TR", lowerCase)};
}

QString tableColorAttributes() {
  return QStringLiteral(" bgcolor=\"\"  bordercolor=\"\" bordercolorlight=\"\" bordercolordark=\"\"");
}

// Attributes always come in this order, whatever order the wizard filled them in.
QString buildTable(const TableLayout &layout) {
  const bool lc = layout.lowerCase;
  QString table = QLatin1Char('<') + name("TABLE", lc);
  table += attribute("background", layout.backgroundAddress);
  table += attribute("align", layout.align);
  table += attribute("bgcolor", layout.backColor);
  table += attribute("bordercolor", layout.borderColor);
  table += attribute("bordercolorlight", layout.lightBorderColor);
  table += attribute("bordercolordark", layout.darkBorderColor);
  table += attribute("border", layout.border);
  table += attribute("cellpadding", layout.padding);
  table += attribute("cellspacing", layout.spacing);
  table += attribute("width", layout.width);
  table += attribute("height", layout.height);
  table += QLatin1Char('>') + kCrLf;

  // Row 0 becomes a TH row only if at least one of its texts is non-empty. Body rows start at
  // index 1 and are written as they are, so an empty text gives an empty TD. With no rows at all,
  // only the table tags are written.
  if (!layout.cells.isEmpty()) {
    const QStringList &header = layout.cells.constFirst();
    bool anyHeader = false;
    for (const QString &text : header) anyHeader = anyHeader || !text.isEmpty();
    if (anyHeader) {
      table += start("TR", lc) + kCrLf;
      for (const QString &text : header)
        table += cellLine("TH", text.isEmpty() ? QStringLiteral("&nbsp;") : text, lc);
      table += end("TR", lc) + kCrLf;
    }
    for (int r = 1; r < layout.cells.size(); ++r) {
      table += start("TR", lc) + kCrLf;
      for (const QString &text : layout.cells.at(r)) table += cellLine("TD", text, lc);
      table += end("TR", lc) + kCrLf;
    }
  }
  // No line break follows the end tag.
  return table + end("TABLE", lc);
}

}  // namespace qv

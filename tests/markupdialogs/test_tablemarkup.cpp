/*
 * Checks the table text builders. The tool bar skeletons are open/close pairs placed around the
 * selection, and buildTable turns a TableLayout of cells and attributes into a whole table.
 */
#include <gtest/gtest.h>

#include "markupdialogs/tablemarkup.h"

namespace {

using qv::buildTable;
using qv::TableLayout;

// Joins the parts with CRLF and no trailing break, the line ending all these builders use.
QString lines(std::initializer_list<const char *> parts) {
  QStringList out;
  for (const char *p : parts) out << QString::fromUtf8(p);
  return out.join(QStringLiteral("\r\n"));
}

TEST(TableSkeletons, ToolBarTexts) {
  // The open part is only <TABLE>, so the caret lands right after it. The close part starts with a
  // line break and carries all the rows.
  const qv::MarkupPair table = qv::tableSkeleton(2, 2, false);
  EXPECT_EQ(table.open, QStringLiteral("<TABLE>"));
  EXPECT_EQ(table.close,
            QStringLiteral("\r\n") + lines({"<TR>", "\t<TD></TD>", "\t<TD></TD>", "</TR>", "<TR>",
                                            "\t<TD></TD>", "\t<TD></TD>", "</TR>", "</TABLE>"}));
  EXPECT_EQ(qv::tableSkeleton(1, 1, true).close,
            QStringLiteral("\r\n") + lines({"<tr>", "\t<td></td>", "</tr>", "</table>"}));

  // A row's open part reaches into its first cell, so a selection wrapped by the pair ends up
  // inside that cell.
  const qv::MarkupPair row = qv::tableRowSkeleton(3, false);
  EXPECT_EQ(row.open, QStringLiteral("<TR>\r\n\t<TD>"));
  EXPECT_EQ(row.close, lines({"</TD>", "\t<TD></TD>", "\t<TD></TD>", "</TR>"}));
  EXPECT_EQ(qv::tableRowSkeleton(1, true).close, lines({"</td>", "</tr>"}));

  // The header is a single TH spanning the given column count.
  const qv::MarkupPair header = qv::tableHeaderSkeleton(3, false);
  EXPECT_EQ(header.open, QStringLiteral("<TR>\r\n\t<TH colspan=\"3\">"));
  EXPECT_EQ(header.close, QStringLiteral("</TH>\r\n</TR>"));
  EXPECT_EQ(qv::tableHeaderSkeleton(2, true).open, QStringLiteral("<tr>\r\n\t<th colspan=\"2\">"));

  // The attribute text starts with a space so it can go straight after the tag name.
  EXPECT_EQ(qv::tableColorAttributes(),
            QStringLiteral(" bgcolor=\"\"  bordercolor=\"\" bordercolorlight=\"\" bordercolordark=\"\""));
}

TEST(TableWizard, BuildsTheWholeTable) {
  struct Case {
    const char *what;
    TableLayout layout;
    QString expected;
  };
  // The first row is the header: its cells become TH, and an empty one becomes &nbsp;.
  TableLayout headerAndBorder;
  headerAndBorder.cells = {{"A", ""}, {"x", "y"}};
  headerAndBorder.border = QStringLiteral("1");

  // A first row whose cells are all empty is dropped, and the rest become TD rows whose empty
  // cells stay empty.
  TableLayout noHeader;
  noHeader.cells = {{"", ""}, {"1", ""}, {"", "4"}};

  TableLayout lower = headerAndBorder;
  lower.lowerCase = true;

  // Every attribute is set, to pin down their order in the opening tag.
  TableLayout everything;
  everything.cells = {{"H"}, {"b"}};
  everything.width = QStringLiteral("80%");
  everything.height = QStringLiteral("100");
  everything.spacing = QStringLiteral("2");
  everything.padding = QStringLiteral("3");
  everything.border = QStringLiteral("0");
  everything.backgroundAddress = QStringLiteral("./img/bg.gif");
  everything.align = QStringLiteral("center");
  everything.backColor = QStringLiteral("#FFFFFF");
  everything.borderColor = QStringLiteral("#000000");
  everything.lightBorderColor = QStringLiteral("#CCCCCC");
  everything.darkBorderColor = QStringLiteral("#333333");

  TableLayout blanks;  // values of blanks only count as empty
  blanks.cells = {{""}, {""}};
  // A width of spaces is left out like an empty one. With the empty first row dropped, only one
  // row remains.
  blanks.width = QStringLiteral("  ");
  blanks.align = QString();

  const Case cases[] = {
      {"header, border", headerAndBorder,
       lines({"<TABLE border=\"1\">", "<TR>", "\t<TH>A</TH>", "\t<TH>&nbsp;</TH>", "</TR>", "<TR>",
              "\t<TD>x</TD>", "\t<TD>y</TD>", "</TR>", "</TABLE>"})},
      {"no header row", noHeader,
       lines({"<TABLE>", "<TR>", "\t<TD>1</TD>", "\t<TD></TD>", "</TR>", "<TR>", "\t<TD></TD>",
              "\t<TD>4</TD>", "</TR>", "</TABLE>"})},
      {"lower case", lower,
       lines({"<table border=\"1\">", "<tr>", "\t<th>A</th>", "\t<th>&nbsp;</th>", "</tr>", "<tr>",
              "\t<td>x</td>", "\t<td>y</td>", "</tr>", "</table>"})},
      {"every attribute in order", everything,
       lines(
           {"<TABLE background=\"./img/bg.gif\" align=\"center\" bgcolor=\"#FFFFFF\" bordercolor=\"#000000\" "
            "bordercolorlight=\"#CCCCCC\" bordercolordark=\"#333333\" border=\"0\" cellpadding=\"3\" "
            "cellspacing=\"2\" width=\"80%\" height=\"100\">",
            "<TR>", "\t<TH>H</TH>", "</TR>", "<TR>", "\t<TD>b</TD>", "</TR>", "</TABLE>"})},
      {"blank values", blanks, lines({"<TABLE>", "<TR>", "\t<TD></TD>", "</TR>", "</TABLE>"})},
  };
  for (const Case &c : cases) EXPECT_EQ(buildTable(c.layout), c.expected) << c.what;
}

}  // namespace

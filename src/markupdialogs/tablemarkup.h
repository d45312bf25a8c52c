#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

#include "html/markupfragments.h"

namespace qv {

// The tables the Table tool bar and the table wizard write. Element names follow the
// lower-case option; attribute names are always lower case; lines end with CR LF.

// An empty table of columns x rows; the caret lands right after the start tag.
MarkupPair tableSkeleton(int columns, int rows, bool lowerCase);
// One more row; the caret or the selection lands in its first cell.
MarkupPair tableRowSkeleton(int columns, bool lowerCase);
// A header row of one cell spanning every column.
MarkupPair tableHeaderSkeleton(int columns, bool lowerCase);
// The colour attributes to put inside a table's start tag.
QString tableColorAttributes();

// Everything the wizard knows when the user presses OK.
struct TableLayout {
  // cells[0] is the header row, cells[1..] the body rows; each row holds one text per column.
  QVector<QStringList> cells;
  QString width, height, spacing, padding, border;
  QString backgroundAddress;  // already relative to the document
  QString align;
  QString backColor, borderColor, lightBorderColor, darkBorderColor;
  bool lowerCase = false;
};

// The whole table: attributes in a fixed order, a header row only when a header cell holds
// text (empty header cells then read "&nbsp;"), then the body rows.
QString buildTable(const TableLayout &layout);

}  // namespace qv

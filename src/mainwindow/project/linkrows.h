#pragma once
#include <QColor>
#include <QString>

#include "project/linkcheck.h"

#include <functional>

class QAction;
class QDialog;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv {

// What the link checker windows share about their rows: how a verdict looks, how the columns
// fit, and the report they copy.
namespace linkrows {

// The list "lvLinks" with these columns, starting in the order the rows are added; clicking a
// header sorts by it, clicking it again turns the order round. A click or Return on a row
// shows it.
QTreeWidget *makeList(QDialog *window, const QStringList &columns,
                      const std::function<void(QTreeWidgetItem *)> &show);
// The tool bar "tbCheck": the check button (given back), "Copy Report" and "Close Window".
QToolBar *makeToolBar(QDialog *window, const QString &checkCaption, const QString &checkTip,
                      QAction *&checkButton, const std::function<QString()> &report);

QColor verdictColour(LinkVerdict verdict);
// Bold in the verdict's colour, every column.
void paint(QTreeWidgetItem *row, const QColor &colour);
// Sizes the columns to their contents, then narrows the widest of the others until the
// verdict column shows whole in the list's width.
void fitColumns(QTreeWidget *list, int verdictColumn);
// A header line of the column captions, then one line per row in the order shown, the cells
// separated by tabs.
QString report(const QTreeWidget *list);
// Gives every row whose URL is url this verdict; the number of rows changed.
int setVerdict(QTreeWidget *list, int urlColumn, int verdictColumn, const QString &url,
               const QString &comment, const QColor &colour);

}  // namespace linkrows
}  // namespace qv

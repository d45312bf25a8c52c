#pragma once
#include <QColor>
#include <QObject>
#include <QString>

#include "internet/externallinks.h"
#include "project/linkcheck.h"

#include <functional>

class QAction;
class QCheckBox;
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
               const QString &comment, const QColor &colour, bool broken);
// Whether a row's link does not work, as its verdict column records it.
void markBroken(QTreeWidgetItem *row, int verdictColumn, bool broken);
int brokenCount(const QTreeWidget *list, int verdictColumn);

// The tick box "Check external links" at the end of the tool bar, as it was left last time.
QCheckBox *addExternalBox(QToolBar *tools);

// Asks the web addresses of a list's rows whether they still answer, and gives each row its
// answer as it comes: broken in red, moved as a warning, found as OK.
class ExternalRows : public QObject {
  Q_OBJECT
 public:
  ExternalRows(QTreeWidget *list, int urlColumn, int verdictColumn);

  // Hands every http and https address of the rows to the checker; how many it handed.
  int start();
  void cancel();
  bool running() const { return m_checker.isRunning(); }
  int total() const { return m_total; }
  int answered() const { return m_answered; }
  // What the status line says about the run, while it goes and once it has ended.
  QString status() const;
  ExternalLinkChecker &checker() { return m_checker; }

 signals:
  void answer();
  void finished();

 private:
  QTreeWidget *m_list;
  int m_urlColumn, m_verdictColumn;
  int m_total = 0, m_answered = 0;
  bool m_cancelled = false;
  ExternalLinkChecker m_checker;
};

}  // namespace linkrows
}  // namespace qv

/*
 * Helpers that the link-check windows build on: a list of links, a toolbar with Check, Copy Report
 * and Close, verdict colours, column fitting, a tab-separated report and the external-links box.
 * The broken flag lives in a data role of the verdict column, so brokenCount counts what
 * markBroken and setVerdict wrote. ExternalRows collects the distinct http and https addresses in
 * the list and passes them to an ExternalLinkChecker. For each answer it writes the verdict into
 * every row with that address before it emits answer, and it passes on the checker's finished as
 * its own.
 */
#include "mainwindow/project/linkrows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

#include "core/errorreport.h"
#include "core/settingkeys.h"

namespace qv::linkrows {

QTreeWidget *makeList(QDialog *window, const QStringList &columns,
                      const std::function<void(QTreeWidgetItem *)> &show) {
  auto *list = new QTreeWidget(window);
  list->setObjectName(QStringLiteral("lvLinks"));
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setHeaderLabels(columns);
  list->setSortingEnabled(true);
  // Unsorted at first; the indicator shows only after a header has been clicked.
  list->header()->setSortIndicatorShown(false);
  list->sortByColumn(-1, Qt::AscendingOrder);
  QObject::connect(list->header(), &QHeaderView::sectionClicked, list,
                   [list] { list->header()->setSortIndicatorShown(true); });
  // A click and an activation both call show with the row.
  QObject::connect(list, &QTreeWidget::itemClicked, window, show);
  // From the keyboard: the arrows choose a row, Return shows its link.
  QObject::connect(list, &QTreeWidget::itemActivated, window, show);
  return list;
}

QToolBar *makeToolBar(QDialog *window, const QString &checkCaption, const QString &checkTip,
                      QAction *&checkButton, const std::function<QString()> &report) {
  auto *tools = new QToolBar(window);
  tools->setObjectName(QStringLiteral("tbCheck"));
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QStyle *style = window->style();
  checkButton = tools->addAction(style->standardIcon(QStyle::SP_BrowserReload), checkCaption);
  checkButton->setObjectName(QStringLiteral("Check"));
  checkButton->setToolTip(checkTip);
  QAction *copyButton =
      tools->addAction(style->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Copy Report"));
  copyButton->setObjectName(QStringLiteral("CopyReport"));
  copyButton->setToolTip(QStringLiteral("Copy the list as tab-separated text"));
  QObject::connect(copyButton, &QAction::triggered, window,
                   [report] { QApplication::clipboard()->setText(report()); });
  QAction *closeButton =
      tools->addAction(style->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Close Window"));
  closeButton->setObjectName(QStringLiteral("Close"));
  closeButton->setToolTip(QStringLiteral("Close this window"));
  // reject goes through done, so a window that cancels in done also cancels when this is clicked.
  QObject::connect(closeButton, &QAction::triggered, window, &QDialog::reject);
  return tools;
}

QColor verdictColour(LinkVerdict verdict) {
  // FileNotFound, TargetNotFound and any value not listed fall out of the switch and get red.
  switch (verdict) {
    case LinkVerdict::Ok:
      return QColor(0, 170, 0);
    case LinkVerdict::CaseDiffers:
      return QColor(160, 160, 0);
    case LinkVerdict::Skipped:
      return QColor(0, 0, 255);
    case LinkVerdict::NotChecked:
      return QColor(128, 128, 128);
    case LinkVerdict::FileNotFound:
    case LinkVerdict::TargetNotFound:
      break;
  }
  return QColor(255, 0, 0);
}

void paint(QTreeWidgetItem *row, const QColor &colour) {
  // Built from column 0's font and applied bold to every column.
  QFont bold = row->font(0);
  bold.setBold(true);
  for (int column = 0; column < row->columnCount(); ++column) {
    row->setFont(column, bold);
    row->setForeground(column, colour);
  }
}

// Sizes every column to its contents, then, while their sum exceeds the room, narrows the widest
// column that is not the verdict column, by at most a quarter of its width each pass, never below
// six M's. Example: room 500, total 700, widest 400: cut is 200, step 100, so that column becomes
// 300 and the total 600.
void fitColumns(QTreeWidget *list, int verdictColumn) {
  QHeaderView *header = list->header();
  const int columns = list->columnCount();
  for (int column = 0; column < columns; ++column) list->resizeColumnToContents(column);
  // The list may not be laid out yet; its own width is the most the columns can share then.
  const int room =
      qMax(list->viewport()->width(), list->width() - list->verticalScrollBar()->sizeHint().width()) -
      2 * list->frameWidth();
  int total = 0;
  for (int column = 0; column < columns; ++column) total += header->sectionSize(column);
  // A column keeps at least this much, so that what it holds is still recognisable.
  const int least = header->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM"));
  while (total > room) {
    int widest = -1;
    for (int column = 0; column < columns; ++column)
      if (column != verdictColumn && header->sectionSize(column) > least &&
          (widest < 0 || header->sectionSize(column) > header->sectionSize(widest)))
        widest = column;
    // Every other column is already at the least width, so the columns stay wider than the room.
    if (widest < 0) break;
    const int cut = qMin(total - room, header->sectionSize(widest) - least);
    // Narrowing the widest a step at a time shares the cut among the wide columns.
    const int step = qMax(1, qMin(cut, header->sectionSize(widest) / 4));
    header->resizeSection(widest, header->sectionSize(widest) - step);
    total -= step;
  }
}

// A header line, then one line per row, with tabs between the cells and a newline after every
// line; with 7 columns each line has 6 tabs.
QString report(const QTreeWidget *list) {
  const auto clean = [](QString cell) {
    // Tabs and line breaks inside a cell become spaces, so no cell can shift the columns or split
    // a line.
    for (const QChar c : {QLatin1Char('\t'), QLatin1Char('\r'), QLatin1Char('\n')})
      cell.replace(c, QLatin1Char(' '));
    return cell;
  };
  QStringList lines;
  QStringList cells;
  const QTreeWidgetItem *header = list->headerItem();
  for (int column = 0; column < list->columnCount(); ++column) cells << clean(header->text(column));
  lines << cells.join(QLatin1Char('\t'));
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem *row = list->topLevelItem(i);
    cells.clear();
    for (int column = 0; column < list->columnCount(); ++column) cells << clean(row->text(column));
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

namespace {
// One above UserRole, which the project window uses in other columns.
const int kBrokenRole = Qt::UserRole + 1;
}  // namespace

void markBroken(QTreeWidgetItem *row, int verdictColumn, bool broken) {
  row->setData(verdictColumn, kBrokenRole, broken);
}

int brokenCount(const QTreeWidget *list, int verdictColumn) {
  int broken = 0;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->data(verdictColumn, kBrokenRole).toBool()) ++broken;
  return broken;
}

int setVerdict(QTreeWidget *list, int urlColumn, int verdictColumn, const QString &url,
               const QString &comment, const QColor &colour, bool broken) {
  // Found first: a list sorted on the verdict moves a row as its verdict changes.
  QList<QTreeWidgetItem *> rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->text(urlColumn) == url) rows << list->topLevelItem(i);
  for (QTreeWidgetItem *row : rows) {
    row->setText(verdictColumn, comment);
    paint(row, colour);
    markBroken(row, verdictColumn, broken);
  }
  // The number of rows changed, 0 when no row has this address.
  return int(rows.size());
}

QCheckBox *addExternalBox(QToolBar *tools) {
  auto *box = new QCheckBox(QStringLiteral("Check &external links"), tools);
  box->setObjectName(QStringLiteral("chkExternal"));
  box->setToolTip(QStringLiteral("Also ask every web address whether it still answers"));
  Procedure proc(QStringLiteral("linkrows"), QStringLiteral("addExternalBox"));
  // Starts from the stored setting, and each toggle writes the new state back; both run inside
  // Procedure steps.
  proc.step([&] { box->setChecked(keys::CheckExternalLinks.flag()); });
  QObject::connect(box, &QCheckBox::toggled, box, [](bool on) {
    Procedure quiet(QStringLiteral("linkrows"), QStringLiteral("externalBox"));
    quiet.step([&] { keys::CheckExternalLinks.write(on ? 1L : 0L); });
  });
  tools->addSeparator();
  tools->addWidget(box);
  return box;
}

ExternalRows::ExternalRows(QTreeWidget *list, int urlColumn, int verdictColumn)
    : QObject(list), m_list(list), m_urlColumn(urlColumn), m_verdictColumn(verdictColumn) {
  connect(&m_checker, &ExternalLinkChecker::checked, this,
          [this](const QString &address, const QString &verdict, bool broken) {
            // Counted before the rows change, so the status shown after answer includes this
            // address.
            ++m_answered;
            // Broken gives red; a verdict of exactly "OK." gives green; any other gives the
            // CaseDiffers colour.
            const QColor colour = broken                            ? verdictColour(LinkVerdict::FileNotFound)
                                  : verdict == QLatin1String("OK.") ? verdictColour(LinkVerdict::Ok)
                                                                    : verdictColour(LinkVerdict::CaseDiffers);
            setVerdict(m_list, m_urlColumn, m_verdictColumn, address, verdict, colour, broken);
            emit answer();
          });
  connect(&m_checker, &ExternalLinkChecker::finished, this, &ExternalRows::finished);
}

int ExternalRows::start() {
  // Any earlier check is stopped before the counts start again.
  cancel();
  QStringList addresses;
  for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
    const QString address = m_list->topLevelItem(i)->text(m_urlColumn);
    const QString scheme = QUrl(address).scheme().toLower();
    // Each address is asked once: three rows with the same https address and one mailto row give a
    // total of 1.
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !addresses.contains(address))
      addresses << address;
  }
  m_total = int(addresses.size());
  m_answered = 0;
  m_cancelled = false;
  // With no addresses the checker is not started, and 0 is returned.
  if (!addresses.isEmpty()) m_checker.check(addresses);
  return m_total;
}

void ExternalRows::cancel() {
  // Only a running check is marked as cancelled, so the status of a finished one does not read as
  // cancelled.
  if (!m_checker.isRunning()) return;
  m_cancelled = true;
  m_checker.cancel();
}

QString ExternalRows::status() const {
  // Three states: running, cancelled, or done.
  if (running())
    return QStringLiteral("Checking external links: %1 of %2 answered...").arg(m_answered).arg(m_total);
  if (m_cancelled)
    return QStringLiteral("External links cancelled after %1 of %2.").arg(m_answered).arg(m_total);
  return QStringLiteral("%1 external links checked.").arg(m_total);
}

}  // namespace qv::linkrows

/*
 * Checks the links of every page that m_source supplies on a worker thread, lists each link as a
 * row, and, if the external box is ticked, goes on to ask the web addresses through ExternalRows.
 * check takes the pages, builds a shared Run and starts the thread, which calls CheckProjectLinks
 * and posts its progress back through the event loop; when the thread ends, showReport fills the
 * list. m_busy stays true from check until endRun, across both the page phase and the web phase,
 * and stops a second start. cancel sets the Run's flag, which the worker reads, and cancels the
 * web check; showLink opens a row's page through m_open and selects the address in it.
 */
#include "mainwindow/project/frmcheckprojectlinks.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <atomic>

#include "controls/twips.h"
#include "core/errorreport.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/project/linkrows.h"
#include "project/projectlinkcheck.h"

namespace qv {

namespace {
// Passed to each Procedure below, together with the name of the method.
const QString kModule = QStringLiteral("frmCheckProjectLinks");
const QString kCaption = QStringLiteral("Check Links in Project");
}  // namespace

// One run of the check: what the worker fills and the window reads once it has ended.
struct frmCheckProjectLinks::Run {
  // The pages as taken at the start; showReport uses them for the common folder, the total and the
  // problems-first sort.
  QStringList pages;
  // Set on the window's thread by cancel and the destructor, and read by the worker's progress
  // callback, which returns its negation; atomic because both threads touch it.
  std::atomic<bool> cancelled{false};
  // Written only by the worker and read by showReport after the thread's finished signal, so the
  // two never use it at the same time.
  ProjectLinkReport report;
};

frmCheckProjectLinks::frmCheckProjectLinks(QWidget *owner, PageSource source, PageOpener opener)
    : QDialog(owner), m_source(std::move(source)), m_open(std::move(opener)) {
  setObjectName(QStringLiteral("frmCheckProjectLinks"));
  setWindowTitle(kCaption);
  // makeToolBar fills m_checkButton through its reference parameter, so the connect on the next
  // line must come after this call.
  QToolBar *tools = linkrows::makeToolBar(this, QStringLiteral("Check Project"),
                                          QStringLiteral("Check every page of the project now"),
                                          m_checkButton, [this] { return report(); });
  connect(m_checkButton, &QAction::triggered, this, &frmCheckProjectLinks::check);
  m_list = linkrows::makeList(
      this,
      {QStringLiteral("Page"), QStringLiteral("Line"), QStringLiteral("Name"), QStringLiteral("URL"),
       QStringLiteral("Comment"), QStringLiteral("Type"), QStringLiteral("Whole Path")},
      [this](QTreeWidgetItem *row) { showLink(row); });
  m_externalBox = linkrows::addExternalBox(tools);
  // Parented to the list, so it goes when the list goes; it reads addresses from ColUrl and writes
  // each answer into ColComment.
  m_external = new linkrows::ExternalRows(m_list, ColUrl, ColComment);
  // Ticked after a run, the rows listed are asked at once; during one, once its rows are in.
  connect(m_externalBox, &QCheckBox::toggled, this, [this](bool on) {
    if (on && !m_busy) checkExternal();
  });
  // Both an answer and the end of the web check refresh the bar and status; after finished,
  // showExternal sees the checker stopped and ends the run.
  connect(m_external, &linkrows::ExternalRows::answer, this, &frmCheckProjectLinks::showExternal);
  connect(m_external, &linkrows::ExternalRows::finished, this, &frmCheckProjectLinks::showExternal);

  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("lblStatus"));
  m_progress = new QProgressBar(this);
  m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
  m_cancel->setObjectName(QStringLiteral("cmdCancel"));
  connect(m_cancel, &QPushButton::clicked, this, &frmCheckProjectLinks::cancel);
  auto *bottom = new QHBoxLayout;
  bottom->setContentsMargins(6, 4, 6, 4);
  bottom->addWidget(m_status, 1);
  bottom->addWidget(m_progress, 1);
  bottom->addWidget(m_cancel);
  // The bar and Cancel are shown only while a run is busy.
  m_progress->hide();
  m_cancel->hide();

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tools);
  layout->addWidget(m_list, 1);
  layout->addLayout(bottom);
  // 12000 by 6000 twips, converted to pixels.
  resize(TwipsToPixels(12000), TwipsToPixels(6000));
}

frmCheckProjectLinks::~frmCheckProjectLinks() {
  if (!m_worker) return;
  // The thread captures this and run; waiting here keeps it from running on after the window it
  // refers to is gone.
  m_run->cancelled = true;
  m_worker->wait();
}

void frmCheckProjectLinks::check() {
  // Does nothing while busy, or when proc.step reports that the source failed.
  if (m_busy) return;
  Procedure proc(kModule, QStringLiteral("check"));
  Pages input;
  if (!proc.step([&] { input = m_source(); })) return;
  // A fresh Run for each call: the thread and the finished handler hold it by shared_ptr, so a
  // later run replacing m_run does not take it from under them.
  auto run = std::make_shared<Run>();
  run->pages = input.pages;
  m_run = run;
  m_busy = true;
  // Old rows go at once; new rows arrive only in showReport, when the thread has ended.
  m_list->clear();
  setWindowTitle(kCaption);
  m_status->setText(QStringLiteral("Checking %1 pages...").arg(input.pages.size()));
  // qMax keeps the range from collapsing: with 0 pages it is 0 to 1 rather than 0 to 0.
  m_progress->setRange(0, qMax(1, int(input.pages.size())));
  m_progress->setValue(0);
  m_progress->show();
  m_cancel->show();
  m_cancel->setFocus();
  m_checkButton->setEnabled(false);
  m_list->setCursor(Qt::BusyCursor);
  // The worker tells its progress through the event loop; a report that comes after the
  // window has gone is dropped with it.
  m_worker = QThread::create([this, run, texts = input.openTexts] {
    // The callback gets the number of pages done (its second argument is unused), queues that to
    // the bar, and returns false once the flag is set.
    run->report = CheckProjectLinks(run->pages, texts, [this, run](int done, int) {
      QMetaObject::invokeMethod(
          this, [this, done] { m_progress->setValue(done); }, Qt::QueuedConnection);
      return !run->cancelled;
    });
  });
  // Runs on the window's thread once the worker ends; m_worker is cleared first, so the destructor
  // no longer waits on a thread that has ended.
  connect(m_worker, &QThread::finished, this, [this, run] {
    m_worker->deleteLater();
    m_worker = nullptr;
    showReport(run);
  });
  m_worker->start();
}

void frmCheckProjectLinks::cancel() {
  // With no run yet, only the web check is cancelled; ExternalRows::cancel returns at once when
  // nothing runs.
  if (m_run) m_run->cancelled = true;
  m_external->cancel();
}

void frmCheckProjectLinks::showReport(const std::shared_ptr<Run> &run) {
  // A copy, so the sort leaves the Run's report as the worker wrote it.
  QList<PageLink> links = run->report.links;
  SortProblemsFirst(links, run->pages);
  const QString root = CommonFolder(run->pages);
  const QIcon local = style()->standardIcon(QStyle::SP_FileLinkIcon);
  const QIcon external = style()->standardIcon(QStyle::SP_DriveNetIcon);
  QList<QTreeWidgetItem *> rows;
  rows.reserve(links.size());
  for (const PageLink &found : std::as_const(links)) {
    const CheckedLink &link = found.link;
    auto *row = new QTreeWidgetItem;
    // The first root.size() characters are cut off: with a 6-character root "/site/",
    // "/site/a.htm" shows as "a.htm"; the full path stays in UserRole for showLink and in the
    // tooltip.
    row->setText(ColPage, found.page.mid(root.size()));
    row->setData(ColPage, Qt::UserRole, found.page);
    row->setToolTip(ColPage, found.page);
    // A number, so that line 10 sorts after line 9.
    row->setData(ColLine, Qt::DisplayRole, link.line);
    // The column is kept beside the line; showLink reads both to find the address in the page.
    row->setData(ColLine, Qt::UserRole, link.column);
    row->setText(ColName, link.name);
    row->setText(ColUrl, link.url);
    row->setText(ColComment, VerdictText(link.verdict));
    row->setText(ColType, link.type);
    row->setText(ColWholePath, link.wholePath);
    // The columns share the window's width; what they cut short shows in full on hovering.
    for (const int column : {ColName, ColUrl, ColWholePath}) row->setToolTip(column, row->text(column));
    row->setIcon(ColPage, link.kind == LinkClass::External ? external : local);
    linkrows::paint(row, linkrows::verdictColour(link.verdict));
    // This flag, not the colour, is what brokenCount counts for the caption.
    linkrows::markBroken(row, ColComment, IsBroken(link.verdict));
    rows << row;
  }
  // A new report starts in the order above until a header is clicked.
  m_list->setSortingEnabled(false);
  // -1 clears the indicator, so no column appears sorted.
  m_list->header()->setSortIndicator(-1, Qt::AscendingOrder);
  m_list->header()->setSortIndicatorShown(false);
  // All rows are added in one call rather than one at a time.
  m_list->addTopLevelItems(rows);
  m_list->setSortingEnabled(true);
  linkrows::fitColumns(m_list, ColComment);
  showCaption();
  const int total = int(run->pages.size());
  // Kept, so that showExternal can put the web status after it.
  m_pagesStatus =
      run->report.cancelled
          ? QStringLiteral("Cancelled after %1 of %2 pages.").arg(run->report.pagesChecked).arg(total)
          : QStringLiteral("%1 pages checked.").arg(total);
  m_status->setText(m_pagesStatus);
  if (!rows.isEmpty()) m_list->setCurrentItem(m_list->topLevelItem(0));
  m_list->setFocus();
  // A run cancelled while reading the pages stops there; otherwise the web addresses follow,
  // answered one by one while the rows can already be read.
  if (!run->report.cancelled && m_externalBox->isChecked() && checkExternal()) return;
  // Reached after a cancel, with the box unticked, or when checkExternal did not begin.
  endRun();
}

bool frmCheckProjectLinks::checkExternal() {
  // Returns false and leaves the window as it is when a web check is already running or no row
  // holds an http or https address (start returns 0).
  if (m_external->running() || m_external->start() == 0) return false;
  // Takes over the busy state; endRun clears it once the checker stops.
  m_busy = true;
  // The range is the number of distinct addresses, not the number of rows.
  m_progress->setRange(0, m_external->total());
  m_progress->show();
  m_cancel->show();
  m_checkButton->setEnabled(false);
  showExternal();
  return true;
}

void frmCheckProjectLinks::showExternal() {
  // Ignores signals that arrive when no run is busy.
  if (!m_busy) return;
  showCaption();
  m_progress->setValue(m_external->answered());
  m_status->setText(m_pagesStatus + QLatin1Char(' ') + m_external->status());
  // Once the checker is no longer running, the run ends.
  if (!m_external->running()) endRun();
}

// Ends either phase: after the pages alone, or after the web addresses.
void frmCheckProjectLinks::endRun() {
  m_busy = false;
  m_progress->hide();
  m_cancel->hide();
  m_checkButton->setEnabled(true);
  m_list->unsetCursor();
  m_list->setFocus();
  emit checked();
}

void frmCheckProjectLinks::showCaption() {
  // For example: "Check Links in Project - [120 Links found, 3 broken]".
  setWindowTitle(QStringLiteral("%1 - [%2 Links found, %3 broken]")
                     .arg(kCaption)
                     .arg(m_list->topLevelItemCount())
                     .arg(linkrows::brokenCount(m_list, ColComment)));
}

QString frmCheckProjectLinks::report() const { return linkrows::report(m_list); }

int frmCheckProjectLinks::setVerdict(const QString &url, const QString &comment, const QColor &colour,
                                     bool broken) {
  const int rows = linkrows::setVerdict(m_list, ColUrl, ColComment, url, comment, colour, broken);
  // The broken count may have changed, so the caption is worked out again.
  showCaption();
  return rows;
}

void frmCheckProjectLinks::showLink(QTreeWidgetItem *row) {
  Procedure proc(kModule, QStringLiteral("showLink"));
  // Returns quietly for a null row, a page that failed to open, or a row without an address.
  proc.step([&] {
    if (!row) return;
    frmDocument *page = m_open(row->data(ColPage, Qt::UserRole).toString());
    if (!page) return;
    const QString url = row->text(ColUrl);
    if (url.isEmpty()) return;
    htmText *editor = page->editor();
    // The list's line is 1-based; the editor's is 0-based.
    const int line = row->data(ColLine, Qt::DisplayRole).toInt() - 1;
    int column = row->data(ColLine, Qt::UserRole).toInt();
    // The page may have changed since the check: the address is looked for on its line, then
    // anywhere in the page.
    const QString text = editor->GetLine(line);
    // Example: the line now reads see <a href="x.htm"> and the stored column misses; indexOf finds
    // x.htm at 13.
    if (text.mid(column, url.size()) != url) column = int(text.indexOf(url));
    if (column < 0) {
      // Not on its line: the whole page is searched instead.
      page->Find(url);
      return;
    }
    // Selects the address on its line, e.g. columns 13 to 18 for x.htm.
    editor->SetSel(htmRange{line, column, line, column + int(url.size())});
  });
}

void frmCheckProjectLinks::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Fitted again here, because the list has its real width only once shown.
  linkrows::fitColumns(m_list, ColComment);
}

void frmCheckProjectLinks::done(int result) {
  // Any way of closing cancels the page and web checks; the thread is waited for only in the
  // destructor.
  cancel();
  QDialog::done(result);
}

}  // namespace qv

#include "mainwindow/frame/outputpane.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/twips.h"
#include "core/errorreport.h"

namespace qv {

namespace {
// A page keeps this many of its last lines, so a program that never stops writing cannot take
// all the memory.
constexpr int kMaxLines = 100000;
// Text waiting to be shown is cut back to its last part beyond this; the page would drop the
// older lines anyway.
constexpr qsizetype kMaxPending = 16 * 1024 * 1024;
// One turn of the event loop shows text for about this long, a piece at a time.
constexpr qint64 kBatchMs = 8;
constexpr qsizetype kPiece = 16 * 1024;
// Text that comes in many small reads is gathered this long before it is shown.
constexpr int kGatherMs = 25;

constexpr OutputPage kPages[] = {OutputPage::Console, OutputPage::SearchResults, OutputPage::Check};

QPlainTextEdit *makePage(const char *objectName) {
  auto *page = new QPlainTextEdit;
  page->setObjectName(QLatin1String(objectName));
  page->setReadOnly(true);
  // A caret the arrow keys move, so a keyboard user can reach a line and open it with Return.
  page->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  page->setLineWrapMode(QPlainTextEdit::NoWrap);
  page->setMaximumBlockCount(kMaxLines);
  return page;
}

// The first piece of the text, ended after a line end when one is near.
qsizetype pieceLength(const QString &text) {
  if (text.size() <= kPiece) return text.size();
  const qsizetype lineEnd = text.lastIndexOf(QLatin1Char('\n'), kPiece - 1);
  return lineEnd > kPiece / 2 ? lineEnd + 1 : kPiece;
}
}  // namespace

OutputPane::OutputPane(QWidget *parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("picOutput"));
  setWindowTitle(QStringLiteral("Outputwindow"));
  setMovable(false);
  setFloatable(false);

  m_panel = new QWidget;
  m_panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_panel->setFixedHeight(TwipsToPixels(1700));
  auto *column = new QVBoxLayout(m_panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  m_handle = new QWidget(m_panel);
  m_handle->setObjectName(QStringLiteral("picDrag"));
  m_handle->setFixedHeight(5);
  m_handle->setCursor(Qt::SizeVerCursor);
  m_handle->installEventFilter(this);
  column->addWidget(m_handle);

  auto *grid = new QGridLayout;
  grid->setContentsMargins(1, 0, 1, 0);
  grid->setSpacing(2);
  m_pages = new QStackedWidget(m_panel);
  m_console = makePage("txtOut");
  m_results = makePage("txtFindFiles");
  m_check = makePage("txtCheck");
  for (QPlainTextEdit *page : {m_console, m_results, m_check}) {
    m_pages->addWidget(page);
    page->installEventFilter(this);
    page->viewport()->installEventFilter(this);
  }
  grid->addWidget(m_pages, 0, 0);

  auto *buttons = new QVBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(2);
  m_close = new QToolButton(m_panel);
  m_close->setObjectName(QStringLiteral("cmdOut"));
  m_close->setToolTip(QStringLiteral("Close"));
  m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  m_close->setAutoRaise(true);
  buttons->addWidget(m_close);
  m_stop = new QToolButton(m_panel);
  m_stop->setObjectName(QStringLiteral("cmdStop"));
  m_stop->setToolTip(QStringLiteral("Stop"));
  m_stop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
  m_stop->setAutoRaise(true);
  m_stop->setEnabled(false);
  buttons->addWidget(m_stop);
  buttons->addStretch(1);
  grid->addLayout(buttons, 0, 1);

  m_batches = new QTimer(this);
  m_batches->setSingleShot(true);
  connect(m_batches, &QTimer::timeout, this, &OutputPane::showPending);

  m_pageTabs = new QTabBar(m_panel);
  m_pageTabs->setObjectName(QStringLiteral("tabOutput"));
  m_pageTabs->setShape(QTabBar::RoundedSouth);
  m_pageTabs->setDrawBase(false);
  m_pageTabs->addTab(QStringLiteral("Console"));
  m_pageTabs->addTab(QStringLiteral("Serachresults"));
  m_pageTabs->addTab(QStringLiteral("Check"));
  grid->addWidget(m_pageTabs, 1, 0, Qt::AlignLeft);
  column->addLayout(grid, 1);
  addWidget(m_panel);

  connect(m_close, &QToolButton::clicked, this, &QWidget::hide);
  connect(m_pageTabs, &QTabBar::currentChanged, this, [this](int index) {
    Procedure quiet(QStringLiteral("frmMain"), QStringLiteral("OutputPane"), Procedure::Mode::Quiet);
    quiet.step([&] { m_pages->setCurrentIndex(index); });
  });
}

QPlainTextEdit *OutputPane::pageText(OutputPage page) const {
  switch (page) {
    case OutputPage::Console:
      return m_console;
    case OutputPage::SearchResults:
      return m_results;
    case OutputPage::Check:
      break;
  }
  return m_check;
}

OutputPage OutputPane::currentPage() const { return kPages[qBound(0, m_pageTabs->currentIndex(), 2)]; }

void OutputPane::selectPage(OutputPage page) { m_pageTabs->setCurrentIndex(indexOf(page)); }

bool OutputPane::hasText(OutputPage page) const {
  return !m_pending[indexOf(page)].isEmpty() || !pageText(page)->document()->isEmpty();
}

QPlainTextEdit *OutputPane::currentPageText() const { return pageText(currentPage()); }

void OutputPane::append(OutputPage page, const QString &text) {
  if (text.isEmpty()) return;
  PageState &pageState = state(page);
  QString lines = text;
  // Programs end their lines in CR LF, LF or CR, and a pipe may split a CR LF between two
  // pieces; each must end exactly one line of the page.
  if (pageState.pendingReturn && lines.startsWith(QLatin1Char('\n'))) lines.remove(0, 1);
  pageState.pendingReturn = lines.endsWith(QLatin1Char('\r'));
  lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QString &pending = m_pending[indexOf(page)];
  pending += lines;
  if (pending.size() > kMaxPending) {
    const qsizetype keepFrom = pending.indexOf(QLatin1Char('\n'), pending.size() - kMaxPending / 2);
    pending.remove(0, keepFrom < 0 ? pending.size() - kMaxPending / 2 : keepFrom + 1);
  }
  if (!m_batches->isActive()) m_batches->start(kGatherMs);
}

void OutputPane::showPending() {
  QElapsedTimer spent;
  spent.start();
  bool more = false;
  for (const OutputPage page : kPages) {
    QString &pending = m_pending[indexOf(page)];
    while (!pending.isEmpty() && !spent.hasExpired(kBatchMs)) {
      const qsizetype length = pieceLength(pending);
      insertAtEnd(page, pending.left(length));
      pending.remove(0, length);
    }
    more = more || !pending.isEmpty();
  }
  if (more) m_batches->start(0);
}

void OutputPane::showAllPending(OutputPage page) const {
  QString &pending = m_pending[indexOf(page)];
  if (pending.isEmpty()) return;
  insertAtEnd(page, pending);
  pending.clear();
}

void OutputPane::insertAtEnd(OutputPage page, const QString &text) const {
  QPlainTextEdit *edit = pageText(page);
  QScrollBar *bar = edit->verticalScrollBar();
  const bool following = bar->value() == bar->maximum();
  // A cursor of its own: what the user selected in the page stays selected.
  QTextCursor end(edit->document());
  end.movePosition(QTextCursor::End);
  end.insertText(text);
  if (following) bar->setValue(bar->maximum());
}

void OutputPane::clear(OutputPage page) {
  m_pending[indexOf(page)].clear();
  pageText(page)->clear();
  state(page).pendingReturn = false;
}

QString OutputPane::text(OutputPage page) const {
  showAllPending(page);
  return pageText(page)->toPlainText();
}

void OutputPane::showPage(OutputPage page) {
  show();
  selectPage(page);
}

void OutputPane::setLineHandler(OutputPage page, LineHandler handler) {
  state(page).lineHandler = std::move(handler);
}

void OutputPane::lineChosen(OutputPage page, QTextCursor line) {
  QPlainTextEdit *edit = pageText(page);
  line.movePosition(QTextCursor::StartOfBlock);
  line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  edit->setTextCursor(line);
  edit->horizontalScrollBar()->setValue(0);
  if (const LineHandler &handler = state(page).lineHandler) handler(line.block().text());
}

int OutputPane::paneHeight() const { return m_panel->minimumHeight(); }

void OutputPane::setPaneHeight(int pixels) { m_panel->setFixedHeight(qMax(1, pixels)); }

bool OutputPane::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_handle) return dragHandleEvent(event);
  for (const OutputPage page : kPages) {
    if (watched == pageText(page) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
      return pageKeyEvent(page, event);
    if (watched != pageText(page)->viewport() || event->type() != QEvent::MouseButtonDblClick) continue;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton) break;
    Procedure quiet(QStringLiteral("frmMain"), QStringLiteral("OutputPane"), Procedure::Mode::Quiet);
    quiet.step([&] { lineChosen(page, pageText(page)->cursorForPosition(mouse->position().toPoint())); });
    // The whole line stays selected, not the word the click was on.
    return true;
  }
  return QToolBar::eventFilter(watched, event);
}

bool OutputPane::pageKeyEvent(OutputPage page, QEvent *event) {
  const auto *key = static_cast<QKeyEvent *>(event);
  const bool clearKey = key->key() == Qt::Key_Delete && key->modifiers() == Qt::ShiftModifier;
  const bool openKey =
      (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
  if (!clearKey && !openKey) return false;
  // The keys are the page's own, not the editor's Cut or a command's.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  if (clearKey) {
    clear(page);
  } else {
    Procedure quiet(QStringLiteral("frmMain"), QStringLiteral("OutputPane"), Procedure::Mode::Quiet);
    quiet.step([&] { lineChosen(page, pageText(page)->textCursor()); });
  }
  return true;
}

bool OutputPane::dragHandleEvent(QEvent *event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return QToolBar::eventFilter(m_handle, event);
  // The handle sees every kind of event; only these three are mouse events.
  const auto *mouse = static_cast<QMouseEvent *>(event);
  switch (type) {
    case QEvent::MouseButtonPress:
      if (mouse->button() == Qt::LeftButton) m_sizing = true;
      return true;
    case QEvent::MouseMove:
      if (m_sizing) {
        const int y = qRound(mouse->position().y());
        const int height = paneHeight();
        if (height > TwipsToPixels(80) || y < 0) {
          // Never push the rest of the frame off the screen.
          const int limit = window() ? qMax(TwipsToPixels(80), window()->height() - 150) : height - y;
          setPaneHeight(qMin(height - y, limit));
        }
      }
      return true;
    case QEvent::MouseButtonRelease:
      if (mouse->button() == Qt::LeftButton) m_sizing = false;
      return true;
    default:
      return QToolBar::eventFilter(m_handle, event);
  }
}

}  // namespace qv

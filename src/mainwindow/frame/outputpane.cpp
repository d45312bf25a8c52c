#include "mainwindow/frame/outputpane.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/twips.h"
#include "core/errorreport.h"

namespace qv {

namespace {
QPlainTextEdit *makePage(const char *objectName) {
  auto *page = new QPlainTextEdit;
  page->setObjectName(QLatin1String(objectName));
  page->setReadOnly(true);
  page->setLineWrapMode(QPlainTextEdit::NoWrap);
  return page;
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
  m_pages->addWidget(m_console);
  m_pages->addWidget(m_results);
  for (QPlainTextEdit *page : {m_console, m_results}) page->viewport()->installEventFilter(this);
  grid->addWidget(m_pages, 0, 0);

  m_close = new QToolButton(m_panel);
  m_close->setObjectName(QStringLiteral("cmdOut"));
  m_close->setToolTip(QStringLiteral("Close"));
  m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  m_close->setAutoRaise(true);
  grid->addWidget(m_close, 0, 1, Qt::AlignTop);

  m_pageTabs = new QTabBar(m_panel);
  m_pageTabs->setObjectName(QStringLiteral("tabOutput"));
  m_pageTabs->setShape(QTabBar::RoundedSouth);
  m_pageTabs->setDrawBase(false);
  m_pageTabs->addTab(QStringLiteral("Console"));
  m_pageTabs->addTab(QStringLiteral("Serachresults"));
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
  return page == OutputPage::Console ? m_console : m_results;
}

OutputPage OutputPane::currentPage() const {
  return m_pageTabs->currentIndex() == 0 ? OutputPage::Console : OutputPage::SearchResults;
}

void OutputPane::selectPage(OutputPage page) { m_pageTabs->setCurrentIndex(static_cast<int>(page) - 1); }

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
  QPlainTextEdit *edit = pageText(page);
  edit->moveCursor(QTextCursor::End);
  edit->insertPlainText(lines);
}

void OutputPane::clear(OutputPage page) {
  pageText(page)->clear();
  state(page).pendingReturn = false;
}

QString OutputPane::text(OutputPage page) const { return pageText(page)->toPlainText(); }

void OutputPane::showPage(OutputPage page) {
  show();
  selectPage(page);
}

void OutputPane::setLineHandler(OutputPage page, LineHandler handler) {
  state(page).lineHandler = std::move(handler);
}

void OutputPane::lineDoubleClicked(OutputPage page, const QPoint &at) {
  QPlainTextEdit *edit = pageText(page);
  QTextCursor line = edit->cursorForPosition(at);
  line.movePosition(QTextCursor::StartOfBlock);
  line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  edit->setTextCursor(line);
  edit->horizontalScrollBar()->setValue(0);
  if (const LineHandler &handler = state(page).lineHandler) handler(line.block().text().left(255));
}

int OutputPane::paneHeight() const { return m_panel->minimumHeight(); }

void OutputPane::setPaneHeight(int pixels) { m_panel->setFixedHeight(qMax(1, pixels)); }

bool OutputPane::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_handle) return dragHandleEvent(event);
  for (const OutputPage page : {OutputPage::Console, OutputPage::SearchResults}) {
    if (watched != pageText(page)->viewport() || event->type() != QEvent::MouseButtonDblClick) continue;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton) break;
    Procedure quiet(QStringLiteral("frmMain"), QStringLiteral("OutputPane"), Procedure::Mode::Quiet);
    quiet.step([&] { lineDoubleClicked(page, mouse->position().toPoint()); });
    // The whole line stays selected, not the word the click was on.
    return true;
  }
  return QToolBar::eventFilter(watched, event);
}

bool OutputPane::dragHandleEvent(QEvent *event) {
  const auto *mouse = static_cast<QMouseEvent *>(event);
  switch (event->type()) {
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

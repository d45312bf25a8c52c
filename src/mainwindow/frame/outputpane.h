#pragma once
#include <QElapsedTimer>
#include <QTextCursor>
#include <QToolBar>

#include "core/outputpages.h"

class QPlainTextEdit;
class QStackedWidget;
class QTabBar;
class QTimer;
class QToolButton;

namespace qv {

// The output pane above the window bar: the "Console", "Serachresults" and "Check" pages, a
// close and a stop button, and a handle along the top edge that drags the pane's height.
// Programs write to it as OutputPages.
class OutputPane : public QToolBar, public OutputPages {
  Q_OBJECT
 public:
  explicit OutputPane(QWidget *parent = nullptr);

  QPlainTextEdit *console() const { return m_console; }
  QPlainTextEdit *searchResults() const { return m_results; }
  QPlainTextEdit *checkMessages() const { return m_check; }
  QTabBar *pageTabs() const { return m_pageTabs; }
  QWidget *dragHandle() const { return m_handle; }
  QToolButton *closeButton() const { return m_close; }
  QToolButton *stopButton() const { return m_stop; }
  // Text shown or still waiting to be shown.
  bool hasText(OutputPage page) const;

  QPlainTextEdit *pageText(OutputPage page) const;
  // The tab only; the pane stays as shown or hidden as it is.
  void selectPage(OutputPage page);
  QPlainTextEdit *currentPageText() const;

  // OutputPages
  void append(OutputPage page, const QString &text) override;
  void clear(OutputPage page) override;
  QString text(OutputPage page) const override;
  void showPage(OutputPage page) override;
  OutputPage currentPage() const override;
  void setLineHandler(OutputPage page, LineHandler handler) override;

  // Height of the pane itself, in pixels.
  int paneHeight() const;
  void setPaneHeight(int pixels);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  struct PageState {
    LineHandler lineHandler;
    // A CR that ended the last piece, so the LF that may open the next ends no second line.
    bool pendingReturn = false;
  };
  static int indexOf(OutputPage page) { return static_cast<int>(page) - 1; }
  PageState &state(OutputPage page) { return m_states[indexOf(page)]; }
  bool dragHandleEvent(QEvent *event);
  bool pageKeyEvent(OutputPage page, QEvent *event);
  // A double click on the line or Return with the caret in it: the line is selected and its
  // page's handler told.
  void lineChosen(OutputPage page, QTextCursor line);
  // Shows one batch of waiting text of every page; more waits for the next turn of the event
  // loop, so the window answers between batches however fast a program writes.
  void showPending();
  void showAllPending(OutputPage page) const;
  void insertAtEnd(OutputPage page, const QString &text) const;

  QWidget *m_panel;
  QWidget *m_handle;
  QStackedWidget *m_pages;
  QPlainTextEdit *m_console;
  QPlainTextEdit *m_results;
  QPlainTextEdit *m_check;
  QTabBar *m_pageTabs;
  QToolButton *m_close;
  QToolButton *m_stop;
  QTimer *m_batches;
  bool m_sizing = false;
  PageState m_states[3];
  // Text appended and not yet shown, by page; asking for a page's text shows it first.
  mutable QString m_pending[3];
};

}  // namespace qv

#pragma once
#include <QToolBar>

#include "core/outputpages.h"

class QPlainTextEdit;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace qv {

// The output pane above the window bar: the "Console" and "Serachresults" pages, a close
// button, and a handle along the top edge that drags the pane's height. Programs write to it
// as OutputPages.
class OutputPane : public QToolBar, public OutputPages {
  Q_OBJECT
 public:
  explicit OutputPane(QWidget *parent = nullptr);

  QPlainTextEdit *console() const { return m_console; }
  QPlainTextEdit *searchResults() const { return m_results; }
  QTabBar *pageTabs() const { return m_pageTabs; }
  QWidget *dragHandle() const { return m_handle; }
  QToolButton *closeButton() const { return m_close; }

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
  PageState &state(OutputPage page) { return m_states[page == OutputPage::Console ? 0 : 1]; }
  bool dragHandleEvent(QEvent *event);
  void lineDoubleClicked(OutputPage page, const QPoint &at);

  QWidget *m_panel;
  QWidget *m_handle;
  QStackedWidget *m_pages;
  QPlainTextEdit *m_console;
  QPlainTextEdit *m_results;
  QTabBar *m_pageTabs;
  QToolButton *m_close;
  bool m_sizing = false;
  PageState m_states[2];
};

}  // namespace qv

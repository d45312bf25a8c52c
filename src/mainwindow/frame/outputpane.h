#pragma once
#include <QToolBar>

class QPlainTextEdit;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace qv {

// The output pane above the window bar: the "Console" and "Serachresults" pages, a close
// button, and a handle along the top edge that drags the pane's height.
class OutputPane : public QToolBar {
  Q_OBJECT
 public:
  explicit OutputPane(QWidget *parent = nullptr);

  QPlainTextEdit *console() const { return m_console; }
  QPlainTextEdit *searchResults() const { return m_results; }
  QTabBar *pageTabs() const { return m_pageTabs; }
  QWidget *dragHandle() const { return m_handle; }
  QToolButton *closeButton() const { return m_close; }

  // 1 "Console", 2 "Serachresults".
  int currentPage() const;
  void selectPage(int page);
  QPlainTextEdit *currentPageText() const;

  // Height of the pane itself, in pixels.
  int paneHeight() const;
  void setPaneHeight(int pixels);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QWidget *m_panel;
  QWidget *m_handle;
  QStackedWidget *m_pages;
  QPlainTextEdit *m_console;
  QPlainTextEdit *m_results;
  QTabBar *m_pageTabs;
  QToolButton *m_close;
  bool m_sizing = false;
};

}  // namespace qv

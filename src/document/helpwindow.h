#pragma once
#include <QMainWindow>
#include <QTextBrowser>
#include <QUrl>

class QHelpEngine;
class QLineEdit;
class QTabWidget;

namespace qv {

// The manual's pages, read from the help engine; links to other places go to the desktop.
class HelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  HelpBrowser(QHelpEngine &engine, QWidget *parent);
  QVariant loadResource(int type, const QUrl &name) override;

 private:
  QHelpEngine &m_engine;
};

// The program's manual: its contents, its index and a full-text search beside the page, with
// back and forward. The manual is registered into a help collection of the user's own, so an
// installed program folder stays read-only and the search index has somewhere to live.
class frmHelp : public QMainWindow {
  Q_OBJECT
 public:
  // collectionFile: the user's collection, made when missing; manual: the compressed help file.
  frmHelp(const QString &collectionFile, const QString &manual, QWidget *parent = nullptr);

  // False when the manual has no page for the topic ("topic.N").
  bool showTopic(int topic);
  // The first page the index names for the word, as written or in upper case; false when the
  // index has none, and the index is shown at the nearest entries.
  bool showKeyword(const QString &word);
  // The contents page.
  void showContents();
  void showPage(const QUrl &url);

  QHelpEngine *engine() const { return m_engine; }
  HelpBrowser *browser() const { return m_browser; }
  QTabWidget *sideTabs() const { return m_tabs; }
  // Whether the manual could be registered and has pages.
  bool hasManual() const { return m_ready; }

  // Brings the window to the front where the user can reach it: above a dialog that holds the
  // keyboard, which otherwise blocks every other window.
  void present();

 private:
  void registerManual(const QString &manual);
  void updateTitle();
  void search();

  QHelpEngine *m_engine = nullptr;
  HelpBrowser *m_browser = nullptr;
  QTabWidget *m_tabs = nullptr;
  QLineEdit *m_lookFor = nullptr;
  QString m_namespace;
  bool m_ready = false;
};

}  // namespace qv

#pragma once
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class QPrinter;
class QVBoxLayout;

namespace qv {

class BrowserEngine;

// Page view of a document window: a browser view made only when the page view is first shown,
// with navigation, history, an offline switch that keeps every request local, and printing.
class webDoc : public QWidget {
  Q_OBJECT

 public:
  // Command numbers of CommandStateChange.
  enum Command { CommandForward = 1, CommandBack = 2 };
  // ExecWB: the print command and its options.
  enum { ExecPrint = 6, PrintAskUser = 1, PrintDirect = 2 };

  // Sets up the printer for one print job; ask is true when the user chooses the printer in the
  // print dialog. False cancels the job. Tests replace it to print into a file.
  using PrinterChooser = std::function<bool(QPrinter &printer, bool ask, QWidget *parent)>;

  explicit webDoc(QWidget *parent = nullptr);
  ~webDoc() override;

  // address: "about:blank", a local path (blanks may be written "%20") or a URL; a URL without a
  // scheme is taken as a web address. Before the view exists the address is kept and loaded
  // when the page view is first shown.
  void Navigate(const QString &address);
  // Shows a page made of html, its relative addresses taken from base.
  void setHtml(const QString &html, const QUrl &base);
  void GoBack();
  void GoForward();
  void Stop();
  void Refresh();

  // On: every request that is not for a local file (file:, data:, about:, blob:) is refused.
  bool Offline() const;
  void setOffline(bool on);

  // Off: a page shown from a local file may not read other local files (a page that came from
  // the web). On by default; applies to the view from when it is made.
  bool localFileAccess() const { return m_localFileAccess; }
  void setLocalFileAccess(bool on);

  // Address of the page shown (or to be shown once the view exists), blanks written "%20".
  QString LocationURL() const;
  QString title() const;
  bool canGoBack() const;
  bool canGoForward() const;

  // ExecWB(ExecPrint, PrintAskUser) prints after the print dialog, ExecWB(ExecPrint, PrintDirect)
  // to the default printer. Other commands are ignored. True when a print job was started;
  // PrintFinished reports its end.
  bool ExecWB(int command, int option);

  // Whether the page view shows our notice that the engine's page process ended, in place of
  // the page.
  bool showsStoppedNotice() const;
  // Loads the page again after the page process ended: what "Try Again" on the notice does.
  void tryAgain();

  // Where the page is scrolled to, in CSS pixels; nothing before the view exists.
  QPointF scrollPosition() const;
  // Scrolls the page there once it has loaded.
  void scrollTo(const QPointF &position);

  // Whether the browser view has been made; a page view never shown has none.
  bool hasView() const;
  // The browser view (a QWebEngineView), nullptr until the page view is first shown.
  QWidget *view() const;

  static void setPrinterChooser(PrinterChooser chooser);
  static PrinterChooser printerChooser();

 signals:
  void StatusTextChange(const QString &text);
  void TitleChange(const QString &text);
  void CommandStateChange(int command, bool enabled);
  void DocumentComplete(const QString &address);
  // A load ended, finished or not (another load took its place, the page failed).
  void LoadEnded(bool ok);
  void PrintFinished(bool success);
  // Pointer moves over the rendered page, in the view's pixels; watched from the first load on.
  void PageMouseMove(const QPoint &pos);

 protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void createView();
  void watchRenderWidget();
  void reportHistory();
  void showStoppedNotice();
  void showNotice(const QString &heading, const QString &text, bool offerTryAgain);
  void leaveStoppedNotice();
  void onLoadFinished(bool ok);

  QVBoxLayout *m_layout = nullptr;
  std::unique_ptr<BrowserEngine> m_engine;
  QWidget *m_view = nullptr;
  QWidget *m_stopped = nullptr;
  // Shared with the engine's network thread, which asks it for every request.
  std::shared_ptr<std::atomic<bool>> m_offline;
  std::unique_ptr<QPrinter> m_printer;
  QPointer<QWidget> m_renderWidget;
  QString m_pending;
  bool m_htmlPending = false;
  QString m_html;
  QUrl m_htmlBase;
  bool m_canBack = false;
  bool m_canForward = false;
  bool m_localFileAccess = true;
};

}  // namespace qv

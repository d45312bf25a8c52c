// The browser engine module: everything that links Qt WebEngine. Loaded by the page view when it
// is first shown.
#include <QPointer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "document/browserengine.h"

namespace qv {
namespace {

// Hands each request address to the program's callback and blocks the request when the callback
// says so. An unset callback lets everything through.
class Interceptor : public QWebEngineUrlRequestInterceptor {
 public:
  explicit Interceptor(std::function<bool(const QUrl &)> refuse) : m_refuse(std::move(refuse)) {}
  void interceptRequest(QWebEngineUrlRequestInfo &info) override {
    if (m_refuse && m_refuse(info.requestUrl())) info.block(true);
  }

 private:
  std::function<bool(const QUrl &)> m_refuse;
};

// Wraps a QWebEngineView behind the plain interface and forwards the page's signals to the
// BrowserEvents callbacks.
class WebEngine final : public BrowserEngine {
 public:
  WebEngine(QWidget *parent, BrowserEvents events)
      : m_events(std::move(events)),
        m_interceptor(m_events.refuseRequest),
        m_view(new QWebEngineView(parent)) {
    QWebEnginePage *page = m_view->page();
    page->setUrlRequestInterceptor(&m_interceptor);
    // Unset callbacks are skipped, so the owner sets only the events it wants.
    const auto report = [](const auto &callback, auto... values) {
      if (callback) callback(values...);
    };
    // Every connection uses m_view as its context, so none of them fires once the view is deleted,
    // even though the lambdas capture this.
    QObject::connect(page, &QWebEnginePage::titleChanged, m_view,
                     [this, report](const QString &t) { report(m_events.titleChanged, t); });
    QObject::connect(page, &QWebEnginePage::linkHovered, m_view,
                     [this, report](const QString &a) { report(m_events.linkHovered, a); });
    QObject::connect(page, &QWebEnginePage::urlChanged, m_view,
                     [this, report] { report(m_events.historyChanged); });
    // Both an address change and the start of a load can change back/forward availability, so both
    // report historyChanged.
    QObject::connect(page, &QWebEnginePage::loadStarted, m_view,
                     [this, report] { report(m_events.historyChanged); });
    QObject::connect(page, &QWebEnginePage::loadFinished, m_view,
                     [this, report](bool ok) { report(m_events.loadFinished, ok); });
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, m_view,
                     [this, report](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                       // Normal ends are not reported, and the exit code is ignored.
                       if (status != QWebEnginePage::NormalTerminationStatus)
                         report(m_events.pageProcessEnded);
                     });
    QObject::connect(m_view, &QWebEngineView::printFinished, m_view,
                     [this, report](bool success) { report(m_events.printFinished, success); });
  }

  ~WebEngine() override {
    // The page asks the interceptor until it is gone, so the view goes first.
    delete m_view.data();
  }

  QWidget *widget() const override { return m_view; }
  void load(const QUrl &url) override { m_view->load(url); }
  void setHtml(const QString &html, const QUrl &base) override { m_view->setHtml(html, base); }
  void back() override { m_view->back(); }
  void forward() override { m_view->forward(); }
  void stop() override { m_view->stop(); }
  void reload() override { m_view->reload(); }
  QUrl url() const override { return m_view->url(); }
  QUrl requestedUrl() const override { return m_view->page()->requestedUrl(); }
  QString title() const override { return m_view->title(); }
  bool canGoBack() const override { return m_view->history()->canGoBack(); }
  bool canGoForward() const override { return m_view->history()->canGoForward(); }
  void print(QPrinter *printer) override { m_view->print(printer); }
  void setLocalFileAccess(bool on) override {
    m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, on);
  }
  QPointF scrollPosition() const override { return m_view->page()->scrollPosition(); }
  void runScript(const QString &script) override { m_view->page()->runJavaScript(script); }

 private:
  BrowserEvents m_events;
  Interceptor m_interceptor;
  // A QPointer is used because the parent widget also owns the view and may delete it first.
  QPointer<QWebEngineView> m_view;
};

}  // namespace
}  // namespace qv

// The extern "C" name is unmangled so that it matches kMakeBrowserEngineSymbol when resolved. The
// module keeps no reference to the returned object, so the caller deletes it through
// BrowserEngine's virtual destructor.
extern "C" Q_DECL_EXPORT qv::BrowserEngine *qv_make_browser_engine(QWidget *parent,
                                                                   qv::BrowserEvents events) {
  return new qv::WebEngine(parent, std::move(events));
}

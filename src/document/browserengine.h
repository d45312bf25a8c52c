#pragma once
#include <QPointF>
#include <QString>
#include <QUrl>
#include <functional>

class QPrinter;
class QWidget;

namespace qv {

// The browser engine lives in a module of its own, loaded when the first page view is shown:
// its libraries hold more memory than the rest of the program, and most runs show no page.
// Only this header is shared between the program and the module, so it holds plain C++ and
// Qt value types and no signals: the module has no link to the program's libraries.

// What the engine reports to the page view that owns it.
struct BrowserEvents {
  std::function<void(const QString &title)> titleChanged;
  std::function<void(const QString &address)> linkHovered;
  // The history may have changed (a load started or the address changed).
  std::function<void()> historyChanged;
  std::function<void(bool ok)> loadFinished;
  // The page's process ended before its time.
  std::function<void()> pageProcessEnded;
  std::function<void(bool success)> printFinished;
  // Asked for every request of the page, from the engine's own thread: true refuses it.
  std::function<bool(const QUrl &url)> refuseRequest;
};

class BrowserEngine {
 public:
  virtual ~BrowserEngine() = default;
  // The view, a child of the parent given at creation; it goes with this object.
  virtual QWidget *widget() const = 0;
  virtual void load(const QUrl &url) = 0;
  virtual void setHtml(const QString &html, const QUrl &base) = 0;
  virtual void back() = 0;
  virtual void forward() = 0;
  virtual void stop() = 0;
  virtual void reload() = 0;
  virtual QUrl url() const = 0;
  // The address last asked for, which differs from url() while a load has not committed.
  virtual QUrl requestedUrl() const = 0;
  virtual QString title() const = 0;
  virtual bool canGoBack() const = 0;
  virtual bool canGoForward() const = 0;
  // The printer stays the caller's until printFinished.
  virtual void print(QPrinter *printer) = 0;
  // Whether a page loaded from a local file may read other local files.
  virtual void setLocalFileAccess(bool on) = 0;
  // Where the page is scrolled to, in CSS pixels, as last reported by the page.
  virtual QPointF scrollPosition() const = 0;
  // Runs a script in the page, its result unused.
  virtual void runScript(const QString &script) = 0;
};

// The module's one entry point.
using MakeBrowserEngine = BrowserEngine *(*)(QWidget *parent, BrowserEvents events);
inline constexpr char kMakeBrowserEngineSymbol[] = "qv_make_browser_engine";
inline constexpr char kBrowserEngineModule[] = "libqvbrowser.so";

}  // namespace qv

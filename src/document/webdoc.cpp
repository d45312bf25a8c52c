/*
 * webDoc stores what it should show until it is first shown. That is either m_pending, an address,
 * or m_html with its base, and m_htmlPending says which. The first show loads the engine module
 * and makes the view, which then loads the stored content. From then on Navigate and setHtml go
 * straight to the engine. The engine reports back through BrowserEvents callbacks, which become
 * signals, history flags and the stopped notice. The notice widget takes the view's place when the
 * page process ends or the module cannot load, and leaves again when a new page is asked for.
 */
#include "document/webdoc.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/browserengine.h"
#include "document/webaddress.h"

namespace qv {

namespace {

// What the preview shows for an address it did not load because it is offline.
QString OfflinePageHtml(const QString &address) {
  // The address is HTML-escaped, so text in it cannot add markup to the page.
  return QStringLiteral(
             "<html><head><title>Offline</title></head>"
             "<body style=\"font-family: sans-serif; margin: 2em\">"
             "<h2>The preview is offline</h2>"
             "<p>The address <b>%1</b> is not on this computer, so the preview did not load it.</p>"
             "<p>To load pages from the network, clear the check box <b>Offline</b> on the Browser tool "
             "bar and load the page again.</p></body></html>")
      .arg(address.toHtmlEscaped());
}

bool choosePrinter(QPrinter &printer, bool ask, QWidget *parent) {
  // Set whether or not the dialog is shown, so direct printing uses the same resolution.
  printer.setResolution(300);
  if (!ask) return true;
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

// A function-local static, made on first use, so setPrinterChooser can replace it for every webDoc
// at once.
webDoc::PrinterChooser &chooserSlot() {
  static webDoc::PrinterChooser chooser = choosePrinter;
  return chooser;
}

// The engine module's entry point, loaded from beside the program, or from the build's program
// folder for a program run from the build tree. Looked up once; why it failed is kept.
MakeBrowserEngine browserEngineMaker(QString *why) {
  static QString failure;
  // The lambda runs once. Later calls get the same maker, or nullptr, and the same failure text.
  static const MakeBrowserEngine maker = [] {
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef QV_BROWSER_MODULE_DIR
    folders << QStringLiteral(QV_BROWSER_MODULE_DIR);
#endif
    for (const QString &folder : folders) {
      QLibrary module(QDir(folder).filePath(QLatin1String(kBrowserEngineModule)));
      if (auto make = reinterpret_cast<MakeBrowserEngine>(module.resolve(kMakeBrowserEngineSymbol)))
        return make;
      // Only the first folder's error is kept.
      if (failure.isEmpty()) failure = module.errorString();
    }
    return MakeBrowserEngine(nullptr);
  }();
  if (why) *why = failure;
  return maker;
}

}  // namespace

// The view starts offline, with about:blank as the pending address.
webDoc::webDoc(QWidget *parent)
    : QWidget(parent),
      m_offline(std::make_shared<std::atomic<bool>>(true)),
      m_pending(QStringLiteral("about:blank")) {
  m_layout = new QVBoxLayout(this);
  m_layout->setContentsMargins(0, 0, 0, 0);
}

webDoc::~webDoc() = default;

void webDoc::Navigate(const QString &address) {
  // Clearing m_htmlPending makes this address, not older html, what a later createView or tryAgain
  // loads.
  m_pending = address;
  m_htmlPending = false;
  leaveStoppedNotice();
  // With no engine and the widget hidden, the address is only stored; showEvent loads it later.
  if (m_engine)
    m_engine->load(AddressToUrl(address));
  else if (isVisible())
    createView();
}

void webDoc::setHtml(const QString &html, const QUrl &base) {
  m_htmlPending = true;
  m_html = html;
  m_htmlBase = base;
  leaveStoppedNotice();
  if (m_engine)
    m_engine->setHtml(html, base);
  else if (isVisible())
    createView();
}

void webDoc::GoBack() {
  if (m_engine) m_engine->back();
}

void webDoc::GoForward() {
  if (m_engine) m_engine->forward();
}

void webDoc::Stop() {
  if (m_engine) m_engine->stop();
}

void webDoc::Refresh() {
  // A page whose process ended cannot be reloaded in place, so Refresh does what Try Again does.
  if (showsStoppedNotice())
    tryAgain();
  else if (m_engine)
    m_engine->reload();
}

bool webDoc::Offline() const { return m_offline->load(); }

void webDoc::setOffline(bool on) { m_offline->store(on); }

void webDoc::setLocalFileAccess(bool on) {
  m_localFileAccess = on;
  if (m_engine) m_engine->setLocalFileAccess(on);
}

QString webDoc::LocationURL() const {
  return UrlToLocation(m_engine ? m_engine->url() : AddressToUrl(m_pending));
}

QString webDoc::title() const { return m_engine ? m_engine->title() : QString(); }

bool webDoc::canGoBack() const { return m_canBack; }

bool webDoc::canGoForward() const { return m_canForward; }

bool webDoc::ExecWB(int command, int option) {
  // m_printer stays set while a job runs and is cleared when PrintFinished is emitted, so only one
  // job runs at a time.
  if (command != ExecPrint || !m_engine || m_printer) return false;
  m_printer = std::make_unique<QPrinter>();
  // Every option other than PrintDirect shows the print dialog.
  if (!chooserSlot()(*m_printer, option != PrintDirect, this)) {
    // A cancelled dialog frees the printer, so the next ExecWB can start.
    m_printer.reset();
    return false;
  }
  m_engine->print(m_printer.get());
  return true;
}

// m_stopped is only made by showNotice, so before any notice this is false.
bool webDoc::showsStoppedNotice() const { return m_stopped && !m_stopped->isHidden(); }

void webDoc::leaveStoppedNotice() {
  // A page asked for anew starts a new page process: the view comes back for it.
  if (!m_engine || !showsStoppedNotice()) return;
  m_stopped->hide();
  m_view->show();
  setFocusProxy(m_view);
}

void webDoc::tryAgain() {
  if (!m_engine || !showsStoppedNotice()) return;
  leaveStoppedNotice();
  // A page that never got a process has no address of its own to reload yet.
  const QUrl shown = m_engine->url();
  if (shown.isEmpty() || shown == QUrl(QStringLiteral("about:blank"))) {
    // Falls back on the content asked for last: html or the pending address.
    if (m_htmlPending)
      m_engine->setHtml(m_html, m_htmlBase);
    else
      m_engine->load(AddressToUrl(m_pending));
  } else {
    m_engine->reload();
  }
}

void webDoc::showStoppedNotice() {
  showNotice(QStringLiteral("The page view stopped"),
             QStringLiteral("The browser engine's process that draws this page ended before its time. "
                            "The document and its text are not affected."),
             true);
}

void webDoc::showNotice(const QString &heading, const QString &text, bool offerTryAgain) {
  // A widget of ours rather than a page: the engine that would show a page is what failed.
  if (!m_stopped) {
    m_stopped = new QWidget(this);
    m_stopped->setObjectName(QStringLiteral("pageViewStopped"));
    m_stopped->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(m_stopped);
    layout->setContentsMargins(24, 24, 24, 24);
    auto *title = new QLabel(m_stopped);
    title->setObjectName(QStringLiteral("heading"));
    // The heading is built escaped below. The body text is plain, so engine error text shows as
    // written.
    title->setTextFormat(Qt::RichText);
    auto *words = new QLabel(m_stopped);
    words->setObjectName(QStringLiteral("text"));
    words->setTextFormat(Qt::PlainText);
    words->setWordWrap(true);
    auto *again = new QPushButton(QStringLiteral("&Try Again"), m_stopped);
    again->setObjectName(QStringLiteral("tryAgain"));
    connect(again, &QPushButton::clicked, this, &webDoc::tryAgain);
    layout->addWidget(title);
    layout->addWidget(words);
    layout->addWidget(again, 0, Qt::AlignLeft);
    layout->addStretch();
    m_layout->addWidget(m_stopped);
  }
  // The labels are found again by object name, so repeat notices reuse the widget made the first
  // time.
  m_stopped->findChild<QLabel *>(QStringLiteral("heading"))
      ->setText(QStringLiteral("<h3>%1</h3>").arg(heading.toHtmlEscaped()));
  m_stopped->findChild<QLabel *>(QStringLiteral("text"))->setText(text);
  auto *again = m_stopped->findChild<QPushButton *>(QStringLiteral("tryAgain"));
  again->setVisible(offerTryAgain);
  // Read before the view is hidden, since hiding a focused widget moves the keyboard away. The
  // keyboard may be on this widget, its proxy, or the view's render widget.
  const bool hadFocus = hasFocus() || (focusProxy() && focusProxy()->hasFocus()) ||
                        (m_view && m_view->focusProxy() && m_view->focusProxy()->hasFocus());
  if (m_view) m_view->hide();
  m_stopped->show();
  // The keyboard goes to Try Again when it is offered, else to the notice.
  setFocusProxy(offerTryAgain ? static_cast<QWidget *>(again) : m_stopped);
  if (hadFocus) setFocus();
}

QPointF webDoc::scrollPosition() const { return m_engine ? m_engine->scrollPosition() : QPointF(); }

void webDoc::scrollTo(const QPointF &position) {
  // The null point (0, 0) is not sent.
  if (m_engine && !position.isNull())
    m_engine->runScript(QStringLiteral("window.scrollTo(%1, %2);").arg(position.x()).arg(position.y()));
}

bool webDoc::hasView() const { return m_view != nullptr; }

QWidget *webDoc::view() const { return m_view; }

void webDoc::setPrinterChooser(PrinterChooser chooser) {
  // An empty chooser restores the default one.
  chooserSlot() = chooser ? std::move(chooser) : PrinterChooser(choosePrinter);
}

webDoc::PrinterChooser webDoc::printerChooser() { return chooserSlot(); }

void webDoc::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // The view is made once. Later shows find m_view set.
  if (!m_view) createView();
}

bool webDoc::eventFilter(QObject *watched, QEvent *event) {
  // The event is passed on, so the page still gets the move.
  if (watched == m_renderWidget && event->type() == QEvent::MouseMove)
    emit PageMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
  return QWidget::eventFilter(watched, event);
}

void webDoc::createView() {
  QString why;
  const MakeBrowserEngine make = browserEngineMaker(&why);
  // Without Try Again, since loading again would fail the same way. m_view stays null, so the next
  // showEvent calls createView again.
  if (!make) {
    showNotice(QStringLiteral("The page view is not available"),
               QStringLiteral("The browser engine could not be loaded: %1").arg(why), false);
    return;
  }
  BrowserEvents events;
  events.titleChanged = [this](const QString &text) { emit TitleChange(text); };
  events.linkHovered = [this](const QString &text) { emit StatusTextChange(text); };
  events.historyChanged = [this] { reportHistory(); };
  events.loadFinished = [this](bool ok) { onLoadFinished(ok); };
  events.pageProcessEnded = [this] { showStoppedNotice(); };
  events.printFinished = [this](bool success) {
    // The view may still hold the printer while it reports; let it go once it is done.
    QMetaObject::invokeMethod(
        this,
        [this, success] {
          m_printer.reset();
          emit PrintFinished(success);
        },
        Qt::QueuedConnection);
  };
  // Captures the shared flag, not this, and reads it atomically on each request.
  events.refuseRequest = [offline = m_offline](const QUrl &url) {
    return offline->load() && !IsLocalRequest(url);
  };
  // m_engine takes ownership of the engine that make returns.
  m_engine.reset(make(this, std::move(events)));
  m_engine->setLocalFileAccess(m_localFileAccess);
  m_view = m_engine->widget();
  m_layout->addWidget(m_view);
  // The page view is made on first show, often just after the document asked for the
  // keyboard: the page takes it over.
  setFocusProxy(m_view);
  // Loads what was asked for before the view existed.
  if (m_htmlPending)
    m_engine->setHtml(m_html, m_htmlBase);
  else
    m_engine->load(AddressToUrl(m_pending));
}

void webDoc::onLoadFinished(bool ok) {
  emit LoadEnded(ok);
  reportHistory();
  // From the first load on, mouse moves over the page are watched.
  watchRenderWidget();
  // A page refused because the view is offline gets a word of ours instead of the engine's
  // error page; its address stays the one the user asked for.
  const QUrl requested = m_engine->requestedUrl();
  if (!ok && Offline() && !IsLocalRequest(requested)) {
    // The offline page gets the requested address as its base, and DocumentComplete is not emitted
    // for the refused load.
    m_engine->setHtml(OfflinePageHtml(requested.toString()), requested);
    return;
  }
  emit DocumentComplete(LocationURL());
}

void webDoc::watchRenderWidget() {
  // The widget that draws the page changes when a page moves to another renderer.
  QWidget *render = m_view->focusProxy();
  if (render == m_renderWidget) return;
  // m_renderWidget is a QPointer, so a render widget already destroyed reads null here and is
  // skipped.
  if (m_renderWidget) m_renderWidget->removeEventFilter(this);
  m_renderWidget = render;
  if (render) {
    // Without mouse tracking, moves arrive only while a button is held.
    render->setMouseTracking(true);
    render->installEventFilter(this);
  }
}

void webDoc::reportHistory() {
  const bool forward = m_engine->canGoForward();
  const bool back = m_engine->canGoBack();
  // Signals are emitted only on a change, forward before back.
  if (forward != m_canForward) {
    m_canForward = forward;
    emit CommandStateChange(CommandForward, forward);
  }
  if (back != m_canBack) {
    m_canBack = back;
    emit CommandStateChange(CommandBack, back);
  }
}

}  // namespace qv
